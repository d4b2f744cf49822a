#!/usr/bin/env bash
# Measures a scan on a slow mount: a generated tree of 3,000 bundles behind orvane-slow-fs, a
# FUSE passthrough that answers every request of the kernel after a delay (1 ms), as a disk on
# a slow bus or a network share does. Times `orvane --scan <mount> --json` and
# orvane-bare-floor, which makes only the bare system calls of the same work, with one call in
# flight and with N calls in flight, each run on a fresh mount (a cold cache). Prints a table
# and writes it to bench/results/slow-mount.txt (and .json).
#
#   bench/slow-mount.sh
#
# Environment: ORVANE_SLOW_BUNDLES (3000), ORVANE_SLOW_DELAY_US (1000), ORVANE_SLOW_IN_FLIGHT
# (calls in flight of the parallel floor, "8 16 32 64"), ORVANE_SLOW_RUNS (3; the floor with one
# call in flight runs ORVANE_SLOW_SERIAL_RUNS times, 1, as it takes about 40 s),
# ORVANE_BENCH_BUILD_DIR (build-bench).
# Needs root (the mount), /dev/fuse, cmake and ninja.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${ORVANE_BENCH_BUILD_DIR:-build-bench}
bundles=${ORVANE_SLOW_BUNDLES:-3000}
delay_us=${ORVANE_SLOW_DELAY_US:-1000}
read -r -a in_flight <<<"${ORVANE_SLOW_IN_FLIGHT:-8 16 32 64}"
runs=${ORVANE_SLOW_RUNS:-3}
serial_runs=${ORVANE_SLOW_SERIAL_RUNS:-1}
seed=20260101
trees=bench/trees
results=bench/results
tree=$trees/bundles-$bundles
mount_point=$trees/slow-mount
orvane=$build_dir/Orvane/orvane
floor=$build_dir/bench/orvane-bare-floor
generator=$build_dir/bench/orvane-bench-tree
slow_fs=$build_dir/bench/orvane-slow-fs

note() { printf '%s\n' "$*" >&2; }
die() { note "error: $*"; exit 1; }

(($# == 0)) || { echo "usage: bench/slow-mount.sh" >&2; exit 1; }
for n in "$bundles" "$delay_us" "$runs" "$serial_runs" "${in_flight[@]}"; do
  [[ "$n" =~ ^[0-9]+$ ]] || die "not a whole number: $n"
done
((runs > 0 && serial_runs > 0)) || die "ORVANE_SLOW_RUNS and ORVANE_SLOW_SERIAL_RUNS must be at least 1"
[[ "$(id -u)" == 0 ]] || die "the slow mount needs root (mount(2)); run it with sudo"
[[ -c /dev/fuse ]] || die "/dev/fuse is missing (modprobe fuse)"
for tool in cmake ninja; do
  command -v "$tool" >/dev/null || die "$tool is missing (Debian package $([[ $tool == ninja ]] && echo ninja-build || echo cmake))"
done

mkdir -p "$results" "$trees" "$mount_point"
build_log=$results/slow-mount-build.log
note "building Release in $build_dir (log: $build_log)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF >"$build_log" 2>&1 ||
  die "configuring failed, see $build_log"
ninja -C "$build_dir" orvane orvane-bench-tree orvane-bare-floor orvane-slow-fs >>"$build_log" 2>&1 ||
  die "building failed, see $build_log"

is_mounted() { [[ "$(stat -c %d "$mount_point" 2>/dev/null)" != "$(stat -c %d "$trees")" ]]; }
unmount() { if is_mounted; then umount "$mount_point"; fi; }
trap unmount EXIT
unmount

marker=$tree/.orvane-bench-tree
if [[ "$(cat "$marker" 2>/dev/null || true)" != "$(printf 'seed %s\nbundles %s' "$seed" "$bundles")" ||
  "$generator" -nt "$marker" ]]; then
  note "generating $tree"
  rm -rf "$tree"
  "$generator" "$tree" "$bundles" "$seed" >/dev/null
fi

# A fresh mount per run, so every run starts with nothing in the kernel's caches; the
# requests the run made are left in $results/slow-stats.txt.
mount_fresh() {
  unmount
  "$slow_fs" --delay-us "$delay_us" --stats-file "$results/slow-stats.txt" "$tree" "$mount_point"
}

# Runs a command once on a fresh mount; prints "<seconds> <requests> <peak in flight>" and
# leaves its standard output in $results/slow-out.txt.
run_once() {
  mount_fresh
  local start end
  start=$(date +%s%N)
  "$@" >"$results/slow-out.txt"
  end=$(date +%s%N)
  umount "$mount_point"
  # The file system writes its counts as it ends, just after the unmount.
  local i
  for ((i = 0; i < 100; i++)); do
    grep -q '^peak-in-flight' "$results/slow-stats.txt" 2>/dev/null && break
    sleep 0.05
  done
  awk -v seconds="$(((end - start) / 1000))" '
    /^peak-in-flight/ { peak = $2; next } { requests += $2 }
    END { printf "%.3f %d %d\n", seconds / 1e6, requests, peak }' "$results/slow-stats.txt"
}

# Prints "<median seconds> <requests> <peak in flight>" over `count` runs, and checks that each
# run found every bundle (`kind` floor prints a count; orvane prints the JSON records).
measure() {
  local count=$1 kind=$2
  shift 2
  local i figures=() found
  for ((i = 0; i < count; i++)); do
    figures+=("$(run_once "$@")")
    if [[ $kind == floor ]]; then found=$(cat "$results/slow-out.txt"); else found=$(grep -c '"bundleName"' "$results/slow-out.txt" || true); fi
    [[ "$found" == "$bundles" ]] || die "$* found $found bundles, not $bundles"
  done
  printf '%s\n' "${figures[@]}" | sort -n |
    awk '{ t[NR] = $1; r[NR] = $2; p[NR] = $3 } END { m = int((NR + 1) / 2); printf "%s %s %s\n", t[m], r[m], p[m] }'
}

labels=()
rows=()
note "timing the floor with one call in flight ($serial_runs run)"
labels+=("floor, 1 call in flight")
rows+=("1 $(measure "$serial_runs" floor "$floor" "$mount_point")")
for n in "${in_flight[@]}"; do
  note "timing the floor with $n calls in flight"
  labels+=("floor, $n calls in flight")
  rows+=("$n $(measure "$runs" floor "$floor" --threads "$n" --parallel-walk "$mount_point")")
done
note "timing orvane --scan --json"
labels+=("orvane --scan --json")
rows+=("- $(measure "$runs" orvane "$orvane" --scan "$mount_point" --json)")
rm -f "$results/slow-out.txt" "$results/slow-stats.txt"

read -r _ serial_seconds _ _ <<<"${rows[0]}"
read -r _ orvane_seconds _ orvane_peak <<<"${rows[-1]}"
summary=$results/slow-mount.txt
{
  printf 'Orvane slow-mount benchmark, %s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
  printf '%s bundles behind orvane-slow-fs, %s us per request, a fresh mount (cold cache) per run;\n' "$bundles" "$delay_us"
  printf 'median of %s runs (%s with one call in flight); %s cores, load %s\n\n' "$runs" "$serial_runs" "$(nproc)" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
  printf '%-28s %9s %9s %10s %10s %10s\n' "" seconds requests "peak" "x 1 call" "orvane/it"
  for i in "${!rows[@]}"; do
    read -r _ seconds requests peak <<<"${rows[$i]}"
    awk -v label="${labels[$i]}" -v s="$seconds" -v r="$requests" -v p="$peak" -v one="$serial_seconds" -v o="$orvane_seconds" \
      'BEGIN { printf "%-28s %9.2f %9d %10d %10.2f %10.2f\n", label, s, r, p, one / s, o / s }'
  done
  printf '\nrequests: requests the kernel sent the file system in the run; peak: the most that waited\n'
  printf 'at one time; x 1 call: how many times faster than the floor with one call in flight;\n'
  printf 'orvane/it: orvane'"'"'s time over the row'"'"'s (orvane kept up to %s requests in flight).\n' "$orvane_peak"
  printf 'Target: at least 8x faster than one call in flight, and within 1.5x of the floor with the\n'
  printf 'same number of calls in flight.\n'
} >"$summary"

{
  printf '{\n  "bundles": %s,\n  "delayMicroseconds": %s,\n  "runs": %s,\n  "serialRuns": %s,\n  "rows": [\n' \
    "$bundles" "$delay_us" "$runs" "$serial_runs"
  for i in "${!rows[@]}"; do
    read -r n seconds requests peak <<<"${rows[$i]}"
    separator=,
    if ((i == ${#rows[@]} - 1)); then separator=; fi
    printf '    {"label": "%s", "callsInFlight": %s, "medianSeconds": %s, "requests": %s, "peakInFlight": %s}%s\n' \
      "${labels[$i]}" "$([[ $n == - ]] && echo null || echo "$n")" "$seconds" "$requests" "$peak" "$separator"
  done
  printf '  ]\n}\n'
} >"$results/slow-mount.json"

cat "$summary"
