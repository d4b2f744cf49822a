#!/usr/bin/env bash
# Builds the app model, its tests and the core tests with ThreadSanitizer into build-tsan and
# runs the model tests and the core's scan and read-ahead tests; any report fails the run.
# ORVANE_STRESS_ROUNDS sets the rounds of the model stress test (60 here by default).
set -euo pipefail
cd "$(dirname "$0")/.."

folder=build-tsan
model_tests=()
# The model's tests and the trace's. (The platform's tests fork a D-Bus daemon from a threaded
# process, which ThreadSanitizer does not support, so they stay out.)
for source in tests/Orvane/Model/*Tests.cpp tests/Orvane/Base/*Tests.cpp; do
  model_tests+=("$(basename "$source" .cpp)")
done

cmake -S . -B "$folder" -G Ninja -DORVANE_WARNINGS_AS_ERRORS=ON -DORVANE_SANITIZE_THREAD=ON \
  -DORVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$folder" --target OrvaneCoreTests orvane-trace-probe "${model_tests[@]}"

# Qt is not built with ThreadSanitizer; the suppressions name Qt-internal reports only.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 exitcode=66 suppressions=$PWD/scripts/tsan.supp"
export ORVANE_STRESS_ROUNDS=${ORVANE_STRESS_ROUNDS:-60}
pattern="^($(IFS='|'; echo "${model_tests[*]}")|Scan\\..*|RecordWindow\\..*|ReadAhead[A-Za-z]*\\..*)\$"
ctest --test-dir "$folder" -R "$pattern" --output-on-failure -j "$(nproc)"
