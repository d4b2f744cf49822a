#!/usr/bin/env bash
# Renders the AppStream screenshot, packaging/screenshots/orvane-results.png, with the preview
# mode: the results screen over the demo plugin tree, at two pixels per point, under Xvfb so
# that the full look is drawn. The image is committed; the product site publishes it at the
# address the AppStream file names. Run it again when the results screen changes.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh build-demo -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The preview reads the standard folders; here they are all in the home folder of a made-up user.
mapfile -t roots < <(build-demo/tools/orvane-demo-tree "$work/demo")
plugins="$work/home/Library/Audio/Plug-Ins"
mkdir -p "$plugins"
for root in "${roots[@]}"; do cp -a "$root/." "$plugins/"; done

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1600x1000x24" build-demo/Orvane/orvane --render-preview "$work/shot.png" results >/dev/null
mv "$work/shot.png" packaging/screenshots/orvane-results.png
echo "wrote packaging/screenshots/orvane-results.png"
