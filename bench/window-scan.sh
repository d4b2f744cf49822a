#!/usr/bin/env bash
# Measures the window's scan against the terminal's on the same tree and cores: Mesa's
# software OpenGL under a private X server, the trace on. For each run of the window it takes
# the scan thread's time ("scan thread running" to "scan done on thread"), the wait of the
# outcome on the main thread ("scan done on thread" to "finish on main"), and the time from
# start to the first frame of the results screen on screen ("results presented"), from start
# to "scan done on thread" as well; the terminal's `--scan --json` is timed on the same cores.
# Both quiet and with a load beside them: another terminal scan of the tree in a loop, on the
# same cores. Prints medians (and the worst run) and the window/terminal ratio.
#
#   bench/window-scan.sh [bundles] [cores]
#     bundles   size of the generated tree (default 10000), kept in bench/trees/bundles-<n>
#     cores     how many cores, 0 to n-1, both scans may use (default 8; "all" for every core)
# Environment: ORVANE_BENCH_RUNS (window runs per setting, default 5), ORVANE_BENCH_SHADER_CACHE
# ("warm", the default: the shader caches one untimed run has filled; "empty": emptied before
# each run), ORVANE_WINDOW_BUILD_DIR (default build-window).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source bench/private-display.sh

bundles=${1:-10000}
cores=${2:-8}
runs=${ORVANE_BENCH_RUNS:-5}
shader_cache=${ORVANE_BENCH_SHADER_CACHE:-warm}
build_dir=${ORVANE_WINDOW_BUILD_DIR:-build-window}
orvane=$build_dir/Orvane/orvane
tree=bench/trees/bundles-$bundles
results=bench/results

die() { echo "error: $*" >&2; exit 1; }
[[ $shader_cache == warm || $shader_cache == empty ]] || die "ORVANE_BENCH_SHADER_CACHE is warm or empty"
[[ $bundles =~ ^[0-9]+$ && $runs =~ ^[0-9]+$ ]] || die "usage: bench/window-scan.sh [bundles] [cores|all]"
[[ $cores == all ]] && cores=$(nproc)
[[ $cores =~ ^[0-9]+$ ]] || die "usage: bench/window-scan.sh [bundles] [cores|all]"
((cores <= $(nproc))) || die "this machine has $(nproc) cores"
for tool in Xvfb taskset perl; do command -v "$tool" >/dev/null || die "$tool is missing"; done
core_list=0-$((cores - 1))

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_APP=ON -DORVANE_BUILD_TESTS=OFF \
  -DORVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" --target orvane orvane-bench-tree >/dev/null
mkdir -p "$results" bench/trees
if ! tail -n1 "$tree/.orvane-bench-tree" 2>/dev/null | grep -q complete; then
  "$build_dir/bench/orvane-bench-tree" "$tree" "$bundles" >/dev/null
fi

work=$(mktemp -d)
load_pid=
stop_load() {
  if [[ -n $load_pid ]]; then kill "$load_pid" 2>/dev/null || true; wait "$load_pid" 2>/dev/null || true; fi
  load_pid=
}
trap 'stop_load; kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_private_display 1600x1000

root=$(cd "$tree" && pwd)
mkdir -p "$work/home/.config/Orvane"
printf '[General]\nscanRoots="@ByteArray([{\\"exists\\":true,\\"isEnabled\\":true,\\"path\\":\\"%s\\"}])"\n' "$root" \
  >"$work/home/.config/Orvane/Orvane.conf"

now_ms() { perl -MTime::HiRes=time -e 'printf "%.1f\n", time * 1000'; }
# Stamps each line of standard error with the wall-clock milliseconds it arrived at.
stamp() { perl -MTime::HiRes=time -ne 'BEGIN { $| = 1 } printf "%.1f %s", time * 1000, $_'; }

start_load() {
  (while :; do taskset -c "$core_list" "$orvane" --scan "$root" --json >/dev/null 2>&1; done) &
  load_pid=$!
  sleep 1
}

# One window run: prints "thread done_to_finish start_to_results start_to_done", in ms.
window_run() {
  local log=$work/window.log start pid
  [[ $shader_cache == empty ]] && rm -rf "$work/home/.cache"
  start=$(now_ms)
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" DISPLAY="$display" \
    LIBGL_ALWAYS_SOFTWARE=1 ORVANE_TRACE=1 taskset -c "$core_list" "$orvane" 2> >(stamp >"$log") &
  pid=$!
  for _ in $(seq 600); do grep -q "results presented" "$log" 2>/dev/null && break; sleep 0.05; done
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v s="$start" '
    / scan thread running$/ { running = $1 }
    / scan done on thread$/ { done = $1 }
    / finish on main$/ { finish = $1 }
    / results presented$/ && !presented { presented = $1 }
    END {
      if (!running || !done || !finish || !presented) { print "? ? ? ?"; exit }
      printf "%.0f %.0f %.0f %.0f\n", done - running, finish - done, presented - s, done - s
    }' "$log"
}

terminal_run() {
  local start end
  start=$(now_ms)
  taskset -c "$core_list" "$orvane" --scan "$root" --json >/dev/null 2>&1 || true
  end=$(now_ms)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f\n", e - s }'
}

# The median and the largest of the numbers on standard input.
summary() { sort -n | awk '{ v[NR] = $1 } END { if (!NR) { print "?"; exit } printf "%s (worst %s)", v[int((NR + 1) / 2)], v[NR] }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "?" }'; }

measure() {
  local label=$1 rows=$work/rows terminal_times=$work/terminal
  : >"$rows"
  : >"$terminal_times"
  for ((i = 0; i < runs; i++)); do
    window_run >>"$rows"
    terminal_run >>"$terminal_times"
  done
  local thread terminal
  thread=$(awk '{ print $1 }' "$rows" | median)
  terminal=$(median <"$terminal_times")
  printf '%-6s scan thread %s ms   terminal scan %s ms   window/terminal %s\n' "$label" \
    "$(awk '{ print $1 }' "$rows" | summary)" "$(summary <"$terminal_times")" \
    "$(awk -v w="$thread" -v t="$terminal" 'BEGIN { if (t > 0 && w != "?") printf "%.2f", w / t; else print "?" }')"
  printf '       done→finish %s ms   start→results frame %s ms   start→scan done %s ms\n' \
    "$(awk '{ print $2 }' "$rows" | summary)" "$(awk '{ print $3 }' "$rows" | summary)" \
    "$(awk '{ print $4 }' "$rows" | summary)"
  printf '       results frame after scan done: %s ms\n' "$(awk '$3 != "?" { print $3 - $4 }' "$rows" | summary)"
}

# Mesa's and Qt's shader caches, in the private home only.
[[ $shader_cache == warm ]] && window_run >/dev/null

{
  echo "window scan of $tree on $cores of $(nproc) cores, $runs runs each, $shader_cache shader cache;" \
    "load: $(uptime | sed 's/.*load average: //')"
  measure quiet
  start_load
  measure busy
  stop_load
} | tee "$results/window-scan-$bundles-$cores.txt"
