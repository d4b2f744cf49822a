#!/usr/bin/env bash
# Builds the Debian package of Orvane: a release build in build-package (or the folder given),
# then `cpack -G DEB` there. Prints the path of orvane_<version>_amd64.deb.
#   package.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-build-package}
bash scripts/setup.sh >&2
# A package without the kit's fonts would draw in fallback fonts: fetch them or stop here.
bash scripts/fetch-fonts.sh >&2
bash scripts/build.sh "$folder" -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >&2
rm -f "$folder"/orvane_*_amd64.deb
(cd "$folder" && cpack -G DEB >&2)
ls "$folder"/orvane_*_amd64.deb
