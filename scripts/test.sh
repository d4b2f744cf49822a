#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; then runs the core and
# command-line tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# without Qt, which also shows that the core and the terminal report need none; then runs the
# model and scan-loop tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

bash scripts/build.sh build -DORVANE_WARNINGS_AS_ERRORS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-sanitize -DORVANE_WARNINGS_AS_ERRORS=ON -DORVANE_SANITIZE=ON \
  -DORVANE_BUILD_APP=OFF -DORVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

# The app model and the scan loop under ThreadSanitizer.
bash scripts/tsan.sh

# Each fuzz target for 20 s, all at once; scripts/fuzz.sh --seconds N runs them longer.
bash scripts/fuzz.sh
