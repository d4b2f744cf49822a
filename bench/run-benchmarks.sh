#!/usr/bin/env bash
# Measures `orvane --scan <tree> --json` against orvane-bare-floor, which makes only the bare
# system calls of the same work, on generated trees of 1,000, 10,000 and 50,000 bundles, with a
# warm file cache; and the peak memory (maximum resident set size) of the JSON and the text
# report on the largest tree. Prints a table and writes the figures to bench/results/.
#
#   bench/run-benchmarks.sh [--floor-only]
#
# Environment: ORVANE_BENCH_SIZES (default "1000 10000 50000"), ORVANE_BENCH_RUNS (7),
# ORVANE_BENCH_WARMUP (2), ORVANE_BENCH_THREADS (threads of the parallel floor: the cores, at
# most 8), ORVANE_BENCH_PEAK_RUNS (runs of each report whose median peak is given, 5),
# ORVANE_BENCH_BUILD_DIR (build-bench).
# Needs cmake and ninja; uses hyperfine and GNU time (/usr/bin/time) when installed (Debian
# packages hyperfine and time), else times a plain loop and leaves out the peak memory.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${ORVANE_BENCH_BUILD_DIR:-build-bench}
read -r -a sizes <<<"${ORVANE_BENCH_SIZES:-1000 10000 50000}"
runs=${ORVANE_BENCH_RUNS:-7}
warmup=${ORVANE_BENCH_WARMUP:-2}
peak_runs=${ORVANE_BENCH_PEAK_RUNS:-5}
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

((${#sizes[@]} > 0)) || die "ORVANE_BENCH_SIZES names no tree size"
for n in "${sizes[@]}" "$runs" "$warmup" "$peak_runs"; do
  [[ "$n" =~ ^[0-9]+$ ]] || die "not a whole number: $n"
done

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

# A tree is reused only when the generator finished it with the same seed and count, and has
# not been rebuilt since.
for n in "${sizes[@]}"; do
  tree=$(tree_for "$n")
  marker=$tree/.orvane-bench-tree
  if [[ "$(cat "$marker" 2>/dev/null || true)" != "$(printf 'seed %s\nbundles %s' "$seed" "$n")" ||
    "$generator" -nt "$marker" ]]; then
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

# Prints "<median wall seconds> <mean CPU seconds>" of a command; the CPU time (user + system)
# is "-" when neither hyperfine nor GNU time can tell it.
measure() {
  local label=$1 n=$2
  shift 2
  if $has_hyperfine; then
    local csv=$results/$label-$n.csv
    hyperfine -N --warmup "$warmup" --runs "$runs" --export-json "$results/$label-$n.json" --export-csv "$csv" \
      --command-name "$label $n" "$*" >"$results/$label-$n.log" 2>&1 || die "hyperfine failed, see $results/$label-$n.log"
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
             { print $column["median"], $column["user"] + $column["system"] }' "$csv"
    return
  fi
  local i start end cpu=- times=() cpus=()
  for ((i = 0; i < warmup; i++)); do "$@" >/dev/null; done
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    if $has_time; then
      /usr/bin/time -f '%U %S' -o "$results/$label-$n.cpu" "$@" >/dev/null
    else
      "$@" >/dev/null
    fi
    end=$(date +%s%N)
    times+=("$((end - start))")
    if $has_time; then cpus+=("$(awk '{ print $1 + $2 }' "$results/$label-$n.cpu")"); fi
  done
  printf '%s\n' "${times[@]}" >"$results/$label-$n.times"
  if $has_time; then cpu=$(printf '%s\n' "${cpus[@]}" | awk '{ s += $1 } END { print s / NR }'); fi
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v cpu="$cpu" '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.9f %s\n", m / 1e9, cpu }'
}

# The parallel floor reads with as many threads as orvane inspects with (the cores, at most 8).
threads=${ORVANE_BENCH_THREADS:-$(($(nproc) < 8 ? $(nproc) : 8))}

rows=()
for n in "${sizes[@]}"; do
  tree=$(tree_for "$n")
  note "timing $n bundles"
  floor_figures=$(measure floor "$n" "$floor" "$tree")
  parallel_figures=$(measure floor-parallel "$n" "$floor" --threads "$threads" "$tree")
  orvane_figures="- -"
  $floor_only || orvane_figures=$(measure orvane "$n" "$orvane" --scan "$tree" --json)
  rows+=("$n $orvane_figures $floor_figures $parallel_figures")
done

# Prints the median peak (maximum resident set size, KiB) of a report over $peak_runs runs.
peak_of() {
  local label=$1 n=$2
  shift 2
  local i peaks=()
  for ((i = 0; i < peak_runs; i++)); do
    /usr/bin/time -v "$@" >/dev/null 2>"$results/time-$label-$n.txt" || die "$* failed, see $results/time-$label-$n.txt"
    peaks+=("$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$results/time-$label-$n.txt")")
  done
  printf '%s\n' "${peaks[@]}" | sort -n | awk '{ p[NR] = $1 } END { print p[int((NR + 1) / 2)] }'
}

peak_n=${sizes[-1]}
peak_kb=-
peak_text_kb=-
if ! $floor_only && $has_time && ((peak_runs > 0)); then
  note "peak memory at $peak_n bundles"
  peak_kb=$(peak_of json "$peak_n" "$orvane" --scan "$(tree_for "$peak_n")" --json)
  peak_text_kb=$(peak_of text "$peak_n" "$orvane" --scan "$(tree_for "$peak_n")")
fi

summary=$results/summary.txt
{
  printf 'Orvane scan benchmark, %s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
  printf 'Machine: %s, %s cores; warm cache; median of %s runs after %s warm-up runs (%s)\n\n' \
    "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || uname -m)" "$(nproc)" "$runs" "$warmup" \
    "$($has_hyperfine && echo hyperfine || echo plain loop)"
  printf '%8s %10s %9s %10s %8s %8s %12s %12s %12s\n' bundles "orvane ms" "floor ms" "par ms" "x floor" "x par" \
    "orvane us/b" "CPU us/b" "floor CPU/b"
  for row in "${rows[@]}"; do
    awk -v row="$row" 'function f(v, scale, width, digits) {
                         return v == "-" ? sprintf("%" width "s", "-") : sprintf("%" width "." digits "f", v * scale) }
      BEGIN {
        split(row, v, " "); n = v[1]; o = v[2]; oc = v[3]; b = v[4]; bc = v[5]; p = v[6]
        printf "%8d %s %s %s %s %s %s %s %s\n", n, f(o, 1e3, 10, 1), f(b, 1e3, 9, 1), f(p, 1e3, 10, 1),
          (o == "-" ? sprintf("%8s", "-") : sprintf("%8.2f", o / b)), (o == "-" ? sprintf("%8s", "-") : sprintf("%8.2f", o / p)),
          f(o, 1e6 / n, 12, 1), f(oc, 1e6 / n, 12, 1), f(bc, 1e6 / n, 12, 1)
      }'
  done
  printf '\nfloor: orvane-bare-floor, the same system calls on one thread; par: the same on %s threads.\n' "$threads"
  printf 'x floor, x par: orvane wall time over theirs. us/b: wall time per bundle in microseconds;\n'
  printf 'CPU: user + system time per bundle (mean of the runs).\n'
  if [[ "$peak_kb" != "-" ]]; then
    printf '\nPeak memory at %s bundles (maximum resident set size, median of %s runs):\n' "$peak_n" "$peak_runs"
    awk -v j="$peak_kb" -v t="$peak_text_kb" 'BEGIN {
      printf "  --json %.1f MiB, text report %.1f MiB, text over JSON %.2fx (targets: under 60 MiB, at most 1.25x)\n",
        j / 1024, t / 1024, t / j }'
  fi
  read -r _ _ last_cpu _ last_floor_cpu _ <<<"${rows[-1]}"
  if [[ "$last_cpu" != "-" && "$last_floor_cpu" != "-" ]]; then
    awk -v n="$peak_n" -v o="$last_cpu" -v f="$last_floor_cpu" 'BEGIN {
      printf "CPU per bundle at %d bundles: orvane %.1f us, floor %.1f us, %.2fx the floor (target: at most 2x)\n",
        n, o * 1e6 / n, f * 1e6 / n, o / f }'
  fi
} >"$summary"

# The same figures for machines; absent figures are null.
json_number() { if [[ "$1" == "-" ]]; then echo null; else echo "$1"; fi; }
{
  printf '{\n  "runs": %s,\n  "warmup": %s,\n  "floorThreads": %s,\n  "peakResidentKiB": %s,\n  "peakTextResidentKiB": %s,\n  "peakAtBundles": %s,\n' \
    "$runs" "$warmup" "$threads" "$(json_number "$peak_kb")" "$(json_number "$peak_text_kb")" "$peak_n"
  printf '  "sizes": [\n'
  for i in "${!rows[@]}"; do
    read -r n o oc b bc p pc <<<"${rows[$i]}"
    separator=,
    if ((i == ${#rows[@]} - 1)); then separator=; fi
    printf '    {"bundles": %s, "orvaneMedianSeconds": %s, "orvaneCpuSeconds": %s, "floorMedianSeconds": %s, ' \
      "$n" "$(json_number "$o")" "$(json_number "$oc")" "$(json_number "$b")"
    printf '"floorCpuSeconds": %s, "parallelFloorMedianSeconds": %s, "parallelFloorCpuSeconds": %s}%s\n' \
      "$(json_number "$bc")" "$(json_number "$p")" "$(json_number "$pc")" "$separator"
  done
  printf '  ]\n}\n'
} >"$results/summary.json"

cat "$summary"
