#!/usr/bin/env bash
# Builds Orvane, writes the demo plugin tree into demo/ and scans it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF
build/tools/orvane-demo-tree demo >/dev/null

echo "\$ orvane --scan demo/Library/Audio/Plug-Ins demo/Avid --all"
echo
build/Orvane/orvane --scan demo/Library/Audio/Plug-Ins demo/Avid --all
