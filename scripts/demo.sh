#!/usr/bin/env bash
# Builds Orvane, writes the demo plugin tree into demo/ and scans it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh build-demo -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF

# The generator prints the folders it filled, one per line.
mapfile -t roots < <(build-demo/tools/orvane-demo-tree demo)

echo "\$ orvane --scan ${roots[*]} --all"
echo
build-demo/Orvane/orvane --scan "${roots[@]}" --all
