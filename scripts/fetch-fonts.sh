#!/usr/bin/env bash
# Puts the kit's four fonts and their licence texts (SIL Open Font License) into resources/Fonts
# (not committed): Space Grotesk and Archivo from their npm packages, at pinned versions, renamed
# with fontTools so that their family names are exactly the kit's font names. Safe to run
# again: files already there are kept, and the
# packages are fetched once into a cache folder (ORVANE_FONT_CACHE, else ~/.cache/orvane/fonts).
set -euo pipefail
cd "$(dirname "$0")/.."

fonts=resources/Fonts
cache=${ORVANE_FONT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane/fonts}
space_grotesk=@expo-google-fonts/space-grotesk@0.4.1
archivo=@expo-google-fonts/archivo@0.4.2

# The file written into resources/Fonts, the package it comes from, the file inside the package:
# the kit's fonts under its font names, and the fonts' licence texts, which go with them.
wanted=(
  "SpaceGroteskLumoraBody.ttf $space_grotesk 400Regular/SpaceGrotesk_400Regular.ttf"
  "SpaceGroteskLumoraMedium.ttf $space_grotesk 500Medium/SpaceGrotesk_500Medium.ttf"
  "ArchivoLumoraDisplay.ttf $archivo 800ExtraBold/Archivo_800ExtraBold.ttf"
  "ArchivoLumoraLabel.ttf $archivo 600SemiBold/Archivo_600SemiBold.ttf"
  "SpaceGrotesk-OFL.txt $space_grotesk LICENSE_FONT"
  "Archivo-OFL.txt $archivo LICENSE_FONT"
)

missing=()
for entry in "${wanted[@]}"; do
  read -r name _ _ <<<"$entry"
  [ -s "$fonts/$name" ] || missing+=("$entry")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "fonts: the four kit fonts and their licences are in $fonts"
  exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
  echo "error: npm is not installed, so the fonts cannot be fetched; scripts/setup.sh installs it" >&2
  exit 1
fi

# The first python3 on the PATH that has fontTools (Debian's python3-fonttools), which need not
# be the first python3 of all.
python=
IFS=: read -r -a path_folders <<<"$PATH"
for folder in "${path_folders[@]}"; do
  if [ -x "$folder/python3" ] && "$folder/python3" -c 'import fontTools' >/dev/null 2>&1; then
    python=$folder/python3
    break
  fi
done
if [ -z "$python" ]; then
  echo "error: no python3 with fontTools found; scripts/setup.sh installs python3-fonttools" >&2
  exit 1
fi

# npm pack names the file after the package: @scope/name@1.2.3 → scope-name-1.2.3.tgz.
tarball_of() {
  local name=${1#@}
  local version=${name##*@}
  name=${name%@*}
  echo "$cache/${name//\//-}-$version.tgz"
}

mkdir -p "$cache" "$fonts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for entry in "${missing[@]}"; do
  read -r name package file <<<"$entry"
  tarball=$(tarball_of "$package")
  if [ ! -s "$tarball" ]; then
    echo "fonts: fetching $package"
    if ! npm pack "$package" --pack-destination "$cache" --prefer-offline --fetch-retries=1 \
      --fetch-timeout=60000 --loglevel=error >/dev/null 2>"$work/npm.log"; then
      echo "error: npm could not fetch $package: the npm registry is unreachable or refused it." >&2
      head -n 4 "$work/npm.log" | sed "s/^/  /" >&2
      rm -f "$tarball"
      exit 1
    fi
  fi
  rm -rf "$work/package"
  if ! tar -xzf "$tarball" -C "$work" "package/$file"; then
    echo "error: $tarball has no $file; remove it and run again" >&2
    exit 1
  fi
  if [[ $name == *.ttf ]]; then
    "$python" scripts/rename-font.py "$work/package/$file" "$work/$name" "${name%.ttf}"
  else
    cp "$work/package/$file" "$work/$name"
  fi
  mv "$work/$name" "$fonts/$name"
  echo "fonts: $fonts/$name from $package ($file)"
done
