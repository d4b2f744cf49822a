#!/usr/bin/env bash
# Frame times of the window on Mesa's software OpenGL (llvmpipe with 8 threads) under a private
# X server, at 1 and 2 pixels per point: the median and the 90th percentile of the render
# thread's frames (Qt's own frame timing) while idle, while typing in the search field over
# some 10,000 plugins, and while a screen change animates (a rescan: the scanning view comes
# and goes). Then the time from start to the results screen's first frame on screen for a
# 10,000-bundle tree, three runs with empty shader caches and three with warm ones.
#
#   bench/window-frames.sh
# Environment: ORVANE_WINDOW_BUILD_DIR (default build-window), ORVANE_BENCH_CORES (the cores the
# window may use, as taskset takes them; default 0-7).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source bench/private-display.sh

build_dir=${ORVANE_WINDOW_BUILD_DIR:-build-window}
core_list=${ORVANE_BENCH_CORES:-0-7}
orvane=$build_dir/Orvane/orvane
keys=$build_dir/bench/orvane-bench-keys
results=bench/results
# About 10,000 plugins: the generated trees hold some three bundles per plugin.
search_bundles=30000
die() { echo "error: $*" >&2; exit 1; }
for tool in Xvfb taskset perl; do command -v "$tool" >/dev/null || die "$tool is missing"; done

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_APP=ON -DORVANE_BUILD_TESTS=OFF \
  -DORVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" --target orvane orvane-bench-tree orvane-bench-keys >/dev/null
mkdir -p "$results" bench/trees
make_tree() {
  local tree=bench/trees/bundles-$1
  tail -n1 "$tree/.orvane-bench-tree" 2>/dev/null | grep -q complete || "$build_dir/bench/orvane-bench-tree" "$tree" "$1" >/dev/null
  echo "$tree"
}
search_tree=$(make_tree "$search_bundles")
start_tree=$(make_tree 10000)

work=$(mktemp -d)
xvfb=
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
# Room for the window at 2 pixels per point.
start_private_display 3000x2000

now_ms() { perl -MTime::HiRes=time -e 'printf "%.1f\n", time * 1000'; }
stamp() { perl -MTime::HiRes=time -ne 'BEGIN { $| = 1 } printf "%.1f %s", time * 1000, $_'; }

store_tree() {
  local root
  root=$(cd "$1" && pwd)
  mkdir -p "$work/home/.config/Orvane"
  printf '[General]\nscanRoots="@ByteArray([{\\"exists\\":true,\\"isEnabled\\":true,\\"path\\":\\"%s\\"}])"\n' "$root" \
    >"$work/home/.config/Orvane/Orvane.conf"
}

pid=
launch() {
  local scale=$1 log=$2
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" DISPLAY="$display" \
    LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=8 QT_SCALE_FACTOR="$scale" ORVANE_TRACE=1 \
    QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" taskset -c "$core_list" "$orvane" 2> >(stamp >"$log") &
  pid=$!
}
wait_for() {
  for _ in $(seq 1200); do grep -q "$1" "$2" 2>/dev/null && return 0; sleep 0.05; done
  return 1
}
end_app() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }

# Median and 90th percentile of the frames rendered between two wall-clock times.
frames_between() {
  awk -v from="$2" -v to="$3" '
    $1 >= from && $1 <= to && /frame rendered in/ {
      match($0, /frame rendered in [0-9]+ms/); print substr($0, RSTART + 18, RLENGTH - 20) + 0
    }' "$1" | sort -n | awk '
    { v[++n] = $1 }
    END {
      if (!n) { print "no frames"; exit }
      p90 = int(n * 0.9); if (p90 < n * 0.9) p90++
      printf "median %3d ms   90th %3d ms   (%d frames)", v[int((n + 1) / 2)], v[p90], n
    }'
}

measure_scale() {
  local scale=$1 log=$work/frames-$1.log from to
  store_tree "$search_tree"
  launch "$scale" "$log"
  wait_for "results presented" "$log" || die "the window showed no results (log: $log)"
  sleep 3
  from=$(now_ms); sleep 5; to=$(now_ms)
  printf '  %s px/pt idle            %s\n' "$scale" "$(frames_between "$log" "$from" "$to")"
  DISPLAY="$display" "$keys" 300 ctrl+f
  from=$(now_ms)
  DISPLAY="$display" "$keys" 250 s y n t h BackSpace BackSpace BackSpace BackSpace BackSpace c o m p BackSpace BackSpace BackSpace BackSpace
  to=$(now_ms)
  printf '  %s px/pt typing          %s\n' "$scale" "$(frames_between "$log" "$from" "$to")"
  DISPLAY="$display" "$keys" 200 Escape
  sleep 2
  from=$(now_ms)
  DISPLAY="$display" "$keys" 0 ctrl+r
  sleep 2.5
  to=$(now_ms)
  printf '  %s px/pt screen change   %s\n' "$scale" "$(frames_between "$log" "$from" "$to")"
  end_app
}

# Start to the results screen's first frame on screen, with the shader caches emptied before
# each run ("empty") or left as the run before filled them ("warm").
results_visible() {
  local caches=$1 log=$work/start.log start presented times=()
  store_tree "$start_tree"
  for _ in 1 2 3; do
    [[ $caches == warm ]] || rm -rf "$work/home/.cache"
    # The last run's log would answer the wait before this run writes its own.
    rm -f "$log"
    start=$(now_ms)
    launch 1 "$log"
    wait_for "results presented" "$log" || die "the window showed no results (log: $log)"
    end_app
    presented=$(awk '/ results presented$/ { print $1; exit }' "$log")
    times+=("$(awk -v s="$start" -v p="$presented" 'BEGIN { printf "%.0f", p - s }')")
  done
  printf '  results visible %s ms after start (10,000 bundles, %s shader caches)\n' "${times[*]}" "$caches"
}

{
  echo "window frames, llvmpipe with 8 threads on cores $core_list; load: $(uptime | sed 's/.*load average: //')"
  measure_scale 1
  measure_scale 2
  results_visible empty
  results_visible warm
} | tee "$results/window-frames.txt"
