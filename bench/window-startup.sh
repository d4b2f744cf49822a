#!/usr/bin/env bash
# Measures the window under a private X server with Mesa's software OpenGL: the time from
# start to the first frame and to "finish on main" for a scan of a 10,000-bundle tree, and the
# CPU the idle window uses over 10 seconds with the backdrop drifting and with Reduce Motion;
# then the same scan with 100,000 stored folders (the tree and 99,999 that are not there): the
# first frame, the memory, and how soon SIGTERM ends the app.
#
#   bench/window-startup.sh [tree]      (default bench/trees/bundles-10000, made by run-benchmarks.sh)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source bench/private-display.sh

tree=${1:-bench/trees/bundles-10000}
build_dir=${ORVANE_WINDOW_BUILD_DIR:-build-window}
orvane=$build_dir/Orvane/orvane
results=bench/results
[[ -d $tree ]] || { echo "error: $tree is missing; run bench/run-benchmarks.sh first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "error: Xvfb is missing (Debian package xvfb)" >&2; exit 1; }
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_APP=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target orvane >/dev/null
mkdir -p "$results"

work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_private_display 1600x1000

root=$(cd "$tree" && pwd)
mkdir -p "$work/home/.config/Orvane"
# The stored folder list: the tree, and then `extra` folders that are not there.
store_roots() {
  local extra=$1
  {
    printf '[General]\nscanRoots="@ByteArray([{\\"exists\\":true,\\"isEnabled\\":true,\\"path\\":\\"%s\\"}' "$root"
    for ((i = 0; i < extra; i++)); do
      printf ',{\\"exists\\":true,\\"isEnabled\\":true,\\"path\\":\\"/Volumes/Disk %d/Plug-Ins\\"}' "$i"
    done
    printf '])"\n'
  } >"$work/home/.config/Orvane/Orvane.conf"
}
store_roots 0

# Stamps every line of standard error with the time it arrived, in nanoseconds.
stamp() { while IFS= read -r line; do printf '%s %s\n' "$(date +%s%N)" "$line"; done; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

run_once() {
  local label=$1 reduce=$2 log=$work/$1.log
  local start
  start=$(date +%s%N)
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 \
    ORVANE_TRACE=1 ORVANE_REDUCE_MOTION="$reduce" QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" \
    "$orvane" 2> >(stamp >"$log") &
  local pid=$!
  for _ in $(seq 600); do grep -q "finish on main" "$log" 2>/dev/null && break; sleep 0.05; done
  sleep 2
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  local first_frame finish idle
  first_frame=$(awk -v s="$start" '/[Ff]rame rendered|[Ff]rame prepared/ { printf "%.0f", ($1 - s) / 1e6; exit }' "$log")
  finish=$(awk -v s="$start" '/finish on main/ { printf "%.0f", ($1 - s) / 1e6; exit }' "$log")
  idle=$(awk -v b="$before" -v a="$after" -v hz="$hz" 'BEGIN { printf "%.1f", (a - b) / hz / 10 * 100 }')
  printf '%-14s first frame %6s ms   finish on main %6s ms   idle CPU %5s %% of one core\n' \
    "$label" "${first_frame:-?}" "${finish:-?}" "$idle"
}

run_long_list() {
  local log=$work/long-list.log
  store_roots 99999
  local start
  start=$(date +%s%N)
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 \
    ORVANE_TRACE=1 QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" \
    "$orvane" 2> >(stamp >"$log") &
  local pid=$!
  for _ in $(seq 1200); do grep -q "results appeared" "$log" 2>/dev/null && break; sleep 0.05; done
  sleep 1
  local rss asked ended
  rss=$(awk '/VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status")
  asked=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  ended=$(date +%s%N)
  local first_frame finish
  first_frame=$(awk -v s="$start" '/[Ff]rame rendered|[Ff]rame prepared/ { printf "%.0f", ($1 - s) / 1e6; exit }' "$log")
  finish=$(awk -v s="$start" '/finish on main/ { printf "%.0f", ($1 - s) / 1e6; exit }' "$log")
  printf '%-14s first frame %6s ms   finish on main %6s ms   memory %5s MiB   ended %4s ms after SIGTERM\n' \
    "100k folders" "${first_frame:-?}" "${finish:-?}" "${rss:-?}" "$(((ended - asked) / 1000000))"
  store_roots 0
}

{
  echo "window under Xvfb, $(nproc) cores, tree $tree"
  run_once drifting 0
  run_once reduce-motion 1
  run_long_list
} | tee "$results/window.txt"
