#!/usr/bin/env bash
# Installs what building and testing Orvane needs, from Debian's packages, then fetches the
# kit's fonts. Safe to run again: it installs only what is missing.
#   setup.sh --list   prints the packages it installs, one per line, and installs nothing
set -euo pipefail
cd "$(dirname "$0")/.."

# Field N of each line that is not a comment: the QML module list has the package second.
listed() { sed -e 's/#.*//' "$1" | awk -v field="$2" 'NF { print $field }'; }

packages=(
  build-essential cmake ninja-build pkg-config git
  libicu-dev libplist-dev libpugixml-dev nlohmann-json3-dev libjemalloc-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  hyperfine time
  # The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  # Qt Quick and the shader effects of the visual kit.
  qt6-declarative-dev qt6-declarative-dev-tools qt6-5compat-dev
  # The kit's own shaders (the backdrop and the frosted glass), built with qsb.
  qt6-shadertools-dev
  # The QML module of the QML tests.
  qml6-module-qttest
  # OpenGL without a display: Mesa's software rasteriser under Xvfb, for the effects.
  xvfb xauth libgl1-mesa-dri qt6-qpa-plugins
  # The live-window checks: the window's pixels read back from the X server, keys and clicks
  # given through its test extension.
  libx11-dev libxtst-dev
  # The window as a screen reader reads it: a private session bus, the accessibility bus and
  # the AT-SPI library with its Python bindings, for Debian's own python3.
  dbus-daemon at-spi2-core python3 python3-gi python3-pyatspi gir1.2-atspi-2.0
  # The kit's fonts: fetched from npm, renamed with fontTools.
  python3-fonttools
  # The hicolor PNG icons, drawn from the SVG at build time.
  librsvg2-bin
  # The checks of what the package ships: the desktop entry, the AppStream file, the man page,
  # the shell completions.
  desktop-file-utils appstream groff-base zsh fish
)
# What the installed program needs at run time, as the Debian package declares it.
mapfile -t -O ${#packages[@]} packages < <(listed packaging/runtime-packages.txt 1; listed packaging/qml-modules.txt 2)
# A Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

fetch_fonts() {
  # Without them the app draws in fallback fonts; building and testing need none.
  bash scripts/fetch-fonts.sh || echo "warning: the kit's fonts are missing; run scripts/fetch-fonts.sh again later" >&2
}

if [ ${#missing[@]} -eq 0 ]; then
  fetch_fonts
  exit 0
fi

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "error: installing ${missing[*]} needs root" >&2
    exit 1
  fi
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run_as_root apt-get update -qq
run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fetch_fonts
