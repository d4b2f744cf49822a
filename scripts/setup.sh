#!/usr/bin/env bash
# Installs what building and testing Orvane needs, from Debian's packages, then fetches the
# kit's fonts. Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  libicu-dev libplist-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  hyperfine time
  # The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6
  # Qt Quick, its QML modules and the shader effects of the visual kit.
  qt6-declarative-dev qt6-declarative-dev-tools qt6-5compat-dev
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-shapes
  qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qt5compat-graphicaleffects
  # OpenGL without a display: Mesa's software rasteriser under Xvfb, for the effects.
  xvfb xauth libgl1-mesa-dri qt6-qpa-plugins
  # The window as a screen reader reads it: a private session bus, the accessibility bus and
  # the AT-SPI library with its Python bindings, for Debian's own python3.
  dbus-daemon at-spi2-core python3 python3-gi python3-pyatspi gir1.2-atspi-2.0
  # The kit's fonts: fetched from npm, renamed with fontTools.
  python3-fonttools
)
# A Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

fetch_fonts() {
  # Without them the app draws in fallback fonts; building and testing need none.
  bash scripts/fetch-fonts.sh || echo "warning: the kit's fonts are missing; run scripts/fetch-fonts.sh again later" >&2
}

if [ ${#missing[@]} -eq 0 ]; then
  fetch_fonts
  exit 0
fi

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "error: installing ${missing[*]} needs root" >&2
    exit 1
  fi
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run_as_root apt-get update -qq
run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fetch_fonts
