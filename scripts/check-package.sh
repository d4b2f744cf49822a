#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 machine and uses it there as a user would
# (scripts/check-installed-package.sh): a minimal root made with debootstrap from this
# machine's apt mirror (kept as a tar for the next run), nothing in it but the package and what
# apt-get installs with it, a clean environment. Needs root; a few minutes.
#   check-package.sh [orvane_<version>_amd64.deb]     (without one, scripts/package.sh makes it)
# ORVANE_FRESH_BASE names the tar of the minimal root (default /tmp/orvane-debian12-base.tar),
# ORVANE_FRESH_ROOT the folder it is unpacked in (default /tmp/orvane-package-root).
# Prints each check and ends "package on a fresh machine: N failed".
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "error: check-package.sh needs root (debootstrap, mount, chroot)" >&2
  exit 1
fi
deb=${1:-}
[ -n "$deb" ] || deb=$(bash scripts/package.sh)
if [ ! -f "$deb" ]; then
  echo "error: $deb does not exist" >&2
  exit 1
fi

base=${ORVANE_FRESH_BASE:-/tmp/orvane-debian12-base.tar}
root=${ORVANE_FRESH_ROOT:-/tmp/orvane-package-root}

if [ ! -f "$base" ]; then
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
  mirror=$(grep -hoE '^URIs: *\S+' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 | awk '{print $2}')
  [ -n "$mirror" ] || mirror=$(grep -hoE '^deb +\S+' /etc/apt/sources.list 2>/dev/null | head -n 1 | awk '{print $2}')
  staging=$(mktemp -d /tmp/orvane-debian12.XXXX)
  echo "making a minimal Debian 12 root from $mirror"
  debootstrap --variant=minbase bookworm "$staging" "$mirror" >/dev/null
  cp /etc/resolv.conf "$staging/etc/"
  # The machine's own certificate authorities, for a mirror behind a proxy of its own.
  mkdir -p "$staging/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/* "$staging/usr/local/share/ca-certificates/" 2>/dev/null || true
  mount -t proc proc "$staging/proc"
  chroot "$staging" bash -c 'DEBIAN_FRONTEND=noninteractive apt-get update -qq && apt-get install -y -qq ca-certificates >/dev/null && update-ca-certificates >/dev/null' || true
  umount "$staging/proc"
  # mktemp made the folder for its owner alone; a machine's / is open to every user.
  chmod 755 "$staging"
  tar -C "$staging" -cf "$base" .
  rm -rf "$staging"
fi

unmount() {
  for point in dev/shm dev/pts proc dev; do
    if mountpoint -q "$root/$point"; then umount "$root/$point"; fi
  done
}
# The root is removed only once nothing of this machine is mounted in it.
unmount
if grep -q -F " $root/" /proc/mounts; then
  echo "error: something is still mounted below $root; unmount it first" >&2
  exit 1
fi
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$base"
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/"
trap unmount EXIT
mount --bind /dev "$root/dev"
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"
mkdir -p "$root/dev/shm"
mount -t tmpfs tmpfs "$root/dev/shm"

cp "$deb" scripts/check-installed-package.sh "$root/root/"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  bash /root/check-installed-package.sh "/root/$(basename "$deb")"
