#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each one for a bounded time,
# all at once: fuzz.sh [--seconds N] (default 20 each) [--large] [--differential]. Exits
# non-zero when any target finds a crash, a leak, a timeout or runs out of memory; the inputs
# that did so are kept in build-fuzz/fuzz/findings. The corpora grow in build-fuzz/fuzz/corpus from run to run.
# --differential adds the XML property-list reader against libplist's, which meets libplist's
# own rules on malformed prologs and text sooner or later; the short run leaves it out.
# --large looks for slow inputs: inputs up to 4 MB, seeded with large arrays and dictionaries,
# each input allowed 2 seconds; its corpora grow apart, in build-fuzz/fuzz/corpus-large, so
# that the short run keeps its small inputs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
large=0
differential=0
while [ $# -gt 0 ]; do
  case "$1" in
    --large)
      large=1
      shift
      ;;
    --differential)
      differential=1
      shift
      ;;
    --seconds)
      seconds=${2:?--seconds needs a number}
      shift 2
      ;;
    *)
      echo "usage: scripts/fuzz.sh [--seconds N] [--large] [--differential]" >&2
      exit 1
      ;;
  esac
done

folder=build-fuzz
targets=(MachOHeaderFuzzer InspectionFuzzer VendorFuzzer PropertyListFuzzer RecordsJsonFuzzer)
if [ "$differential" -eq 1 ]; then
  targets+=(PlistDifferentialFuzzer)
fi

CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DORVANE_BUILD_FUZZERS=ON -DORVANE_BUILD_APP=OFF \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$folder" --target orvane-fuzzers

work="$folder/fuzz"
rm -rf "$work/seeds" "$work/logs"
mkdir -p "$work/logs" "$work/findings"
limits=(-timeout=10)
corpus="$work/corpus"
if [ "$large" -eq 1 ]; then
  "$work/make-seeds" --large "$work/seeds"
  limits=(-timeout=2 -max_len=4194304)
  corpus="$work/corpus-large"
else
  "$work/make-seeds" "$work/seeds"
fi

# Leaks count as findings; any sanitizer report stops the target.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

declare -A pids
start=$(date +%s)
for target in "${targets[@]}"; do
  mkdir -p "$corpus/$target"
  "$work/$target" -max_total_time="$seconds" "${limits[@]}" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$target-" "$corpus/$target" "$work/seeds/$target" \
    >"$work/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
printf '%-20s %12s %8s  %s\n' target executions seconds result
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log="$work/logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  # A target that stops early prints no "Done" line; its log was last written when it stopped.
  took=${took:-$(($(stat -c %Y "$log") - start))}
  result=ok
  if [ "$status" -ne 0 ]; then
    result="FAILED (exit $status, see $log)"
    failed=1
  fi
  printf '%-20s %12s %8s  %s\n' "$target" "${runs:-?}" "$took" "$result"
done
if [ "$failed" -ne 0 ]; then
  grep -h -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$work"/logs/*.log >&2 || true
  exit 1
fi
