#!/usr/bin/env bash
# Measures `orvane --scan <tree> --json` against orvane-bare-floor, which makes only the bare
# system calls of the same work, on generated trees of 1,000, 10,000 and 50,000 bundles, with a
# warm file cache. Prints a table and writes the figures to bench/results/.
#
#   bench/run-benchmarks.sh [--floor-only]
#
# Environment: ORVANE_BENCH_SIZES (default "1000 10000 50000"), ORVANE_BENCH_RUNS (7),
# ORVANE_BENCH_WARMUP (2), ORVANE_BENCH_BUILD_DIR (build-bench).
# Needs cmake and ninja; uses hyperfine and GNU time (/usr/bin/time) when installed (Debian
# packages hyperfine and time), else times a plain loop and leaves out the peak memory.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${ORVANE_BENCH_BUILD_DIR:-build-bench}
read -r -a sizes <<<"${ORVANE_BENCH_SIZES:-1000 10000 50000}"
runs=${ORVANE_BENCH_RUNS:-7}
warmup=${ORVANE_BENCH_WARMUP:-2}
seed=20260101
trees=bench/trees
results=bench/results
orvane=$build_dir/Orvane/orvane
floor=$build_dir/bench/orvane-bare-floor
generator=$build_dir/bench/orvane-bench-tree

floor_only=false
for argument in "$@"; do
  case $argument in
    --floor-only) floor_only=true ;;
    *) echo "usage: bench/run-benchmarks.sh [--floor-only]" >&2; exit 1 ;;
  esac
done

note() { printf '%s\n' "$*" >&2; }
die() { note "error: $*"; exit 1; }

for tool in cmake ninja; do
  command -v "$tool" >/dev/null || die "$tool is missing (Debian package $([[ $tool == ninja ]] && echo ninja-build || echo cmake))"
done
has_hyperfine=false
if command -v hyperfine >/dev/null; then has_hyperfine=true; else note "note: hyperfine is missing (Debian package hyperfine); timing with a plain loop"; fi
has_time=false
if [[ -x /usr/bin/time ]]; then has_time=true; else note "note: /usr/bin/time is missing (Debian package time); peak memory not measured"; fi

mkdir -p "$results" "$trees"
rm -f "$results"/floor-* "$results"/orvane-* "$results"/time-* "$results"/check.*
build_log=$results/build.log

note "building Release in $build_dir (log: $build_log)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF >"$build_log" 2>&1 ||
  die "configuring failed, see $build_log"
ninja -C "$build_dir" orvane-bench-tree orvane-bare-floor >>"$build_log" 2>&1 || die "building the tools failed, see $build_log"
if ! $floor_only && ! ninja -C "$build_dir" orvane >>"$build_log" 2>&1; then
  note "warning: orvane does not build (see $build_log); measuring the floor only"
  floor_only=true
fi

tree_for() { printf '%s/bundles-%s' "$trees" "$1"; }

# A tree is reused only when the generator finished it with the same seed and count.
for n in "${sizes[@]}"; do
  tree=$(tree_for "$n")
  if [[ "$(cat "$tree/.orvane-bench-tree" 2>/dev/null || true)" != "$(printf 'seed %s\nbundles %s' "$seed" "$n")" ]]; then
    note "generating $tree"
    "$generator" "$tree" "$n" "$seed" >/dev/null
  fi
  found=$("$floor" "$tree")
  [[ "$found" == "$n" ]] || die "$tree holds $found bundles, not $n; delete it and run again"
done

# orvane must scan and agree with the floor on the number of bundles before it is timed.
if ! $floor_only; then
  tree=$(tree_for "${sizes[0]}")
  if ! "$orvane" --scan "$tree" --json >"$results/check.json" 2>"$results/check.err"; then
    note "warning: orvane --scan --json fails (see $results/check.err); measuring the floor only"
    floor_only=true
  else
    listed=$(grep -c '"bundleName"' "$results/check.json" || true)
    [[ "$listed" == "${sizes[0]}" ]] || note "warning: orvane lists $listed plugins in $tree, the floor finds ${sizes[0]}"
  fi
fi

note "warming the file cache"
for n in "${sizes[@]}"; do
  tree=$(tree_for "$n")
  "$floor" "$tree" >/dev/null
  "$floor" "$tree" >/dev/null
  $floor_only || "$orvane" --scan "$tree" --json >/dev/null
done

# Median wall time in seconds of a command, from hyperfine or from a plain loop.
median_of() {
  local label=$1 n=$2
  shift 2
  if $has_hyperfine; then
    local csv=$results/$label-$n.csv
    hyperfine -N --warmup "$warmup" --runs "$runs" --export-json "$results/$label-$n.json" --export-csv "$csv" \
      --command-name "$label $n" "$*" >"$results/$label-$n.log" 2>&1 || die "hyperfine failed, see $results/$label-$n.log"
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") column = i; next } { print $column }' "$csv"
    return
  fi
  local i start end times=()
  for ((i = 0; i < warmup; i++)); do "$@" >/dev/null; done
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=("$((end - start))")
  done
  printf '%s\n' "${times[@]}" >"$results/$label-$n.times"
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.9f\n", m / 1e9 }'
}

rows=()
for n in "${sizes[@]}"; do
  tree=$(tree_for "$n")
  note "timing $n bundles"
  floor_s=$(median_of floor "$n" "$floor" "$tree")
  orvane_s=-
  $floor_only || orvane_s=$(median_of orvane "$n" "$orvane" --scan "$tree" --json)
  rows+=("$n $orvane_s $floor_s")
done

peak_n=${sizes[-1]}
peak_kb=-
if ! $floor_only && $has_time; then
  note "peak memory at $peak_n bundles"
  /usr/bin/time -v "$orvane" --scan "$(tree_for "$peak_n")" --json >/dev/null 2>"$results/time-$peak_n.txt"
  peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$results/time-$peak_n.txt")
fi

summary=$results/summary.txt
{
  printf 'Orvane scan benchmark, %s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
  printf 'Machine: %s, %s cores; warm cache; median of %s runs after %s warm-up runs (%s)\n' \
    "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || uname -m)" "$(nproc)" "$runs" "$warmup" \
    "$($has_hyperfine && echo hyperfine || echo plain loop)"
  printf '\n%9s  %12s  %11s  %6s  %12s  %11s  %12s\n' bundles "orvane (ms)" "floor (ms)" ratio \
    "orvane µs/b" "floor µs/b" "extra µs/b"
  for row in "${rows[@]}"; do
    awk -v row="$row" 'BEGIN {
      split(row, f, " "); n = f[1]; o = f[2]; b = f[3]
      if (o == "-") printf "%9d  %12s  %11.1f  %6s  %12s  %11.1f  %12s\n", n, "-", b * 1e3, "-", "-", b * 1e6 / n, "-"
      else printf "%9d  %12.1f  %11.1f  %6.2f  %12.1f  %11.1f  %12.1f\n", n, o * 1e3, b * 1e3, o / b, o * 1e6 / n,
        b * 1e6 / n, (o - b) * 1e6 / n
    }'
  done
  if [[ "$peak_kb" != "-" ]]; then
    printf '\nPeak memory of orvane at %s bundles: %.1f MiB (maximum resident set size %s KiB)\n' \
      "$peak_n" "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')" "$peak_kb"
  fi
} >"$summary"

# The same figures for machines.
{
  printf '{\n  "runs": %s,\n  "warmup": %s,\n  "peakResidentKiB": %s,\n  "peakAtBundles": %s,\n  "sizes": [\n' \
    "$runs" "$warmup" "$([[ "$peak_kb" == "-" ]] && echo null || echo "$peak_kb")" "$peak_n"
  for i in "${!rows[@]}"; do
    read -r n o b <<<"${rows[$i]}"
    if [[ "$o" == "-" ]]; then o=null; fi
    separator=,
    if ((i == ${#rows[@]} - 1)); then separator=; fi
    printf '    {"bundles": %s, "orvaneMedianSeconds": %s, "floorMedianSeconds": %s}%s\n' "$n" "$o" "$b" "$separator"
  done
  printf '  ]\n}\n'
} >"$results/summary.json"

cat "$summary"
