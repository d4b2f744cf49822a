#!/usr/bin/env bash
# Makes the Debian package of a build folder and checks it as a packager would: its control
# fields and dependencies (dpkg-deb -I), its files (dpkg-deb -c), and the files themselves: the
# executable runs, the desktop entry, the AppStream file and the man page validate, the icons
# have their sizes, the screenshot the AppStream file names is the one in packaging/.
#   check-deb.sh <build folder> <source folder> <version>
set -uo pipefail
build=$1
source=$2
version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $1"
  shift
  [ $# -gt 0 ] && printf '     %s\n' "$@"
  failures=$((failures + 1))
}
pass() { echo "ok   $1"; }

if ! cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  fail "cpack -G DEB" "$(tail -n 5 "$work/cpack.log")"
  exit 1
fi
deb="$work/out/orvane_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  fail "the package is named orvane_${version}_amd64.deb" "$(ls "$work/out")"
  exit 1
fi
pass "cpack -G DEB made orvane_${version}_amd64.deb"

# Control fields.
dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I"
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package: orvane" "Version: $version" "Architecture: amd64" "Section: sound"; do
  name=${expected%%:*}
  actual="$name: $(field "$name")"
  if [ "$actual" = "$expected" ]; then pass "$expected"; else fail "$expected" "found $actual"; fi
done
[ -n "$(field Description)" ] && [ -n "$(field Maintainer)" ] && pass "Description and Maintainer" ||
  fail "Description and Maintainer"

# Dependencies: exactly the runtime packages and the QML modules' packages, nothing to build with.
listed() { sed -e 's/#.*//' "$1" | awk -v f="$2" 'NF { print $f }'; }
expected=$( (listed "$source/packaging/runtime-packages.txt" 1; listed "$source/packaging/qml-modules.txt" 2) | sort -u)
actual=$(field Depends | tr ',' '\n' | sed -e 's/^ *//' -e 's/ *$//' | sort -u)
if [ "$actual" = "$expected" ]; then
  pass "Depends: exactly the runtime packages ($(echo "$actual" | wc -l))"
else
  fail "Depends: exactly the runtime packages" "$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
fi
build_tools=$(echo "$actual" | grep -E -e '-dev$' -e '^(gcc|g\+\+|clang|cmake|ninja-build|build-essential|pkg-config)' || true)
[ -z "$build_tools" ] && pass "no build tool or -dev package among the dependencies" ||
  fail "no build tool or -dev package among the dependencies" "$build_tools"

# Files: exactly these, all below /usr; the window library where GNUInstallDirs puts it.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$work/files"
sort >"$work/expected" <<LIST
usr/bin/orvane
usr/${libdir:-lib}/orvane/liborvane-window.so
usr/share/applications/orvane.desktop
usr/share/bash-completion/completions/orvane
usr/share/doc/orvane/copyright
usr/share/fish/vendor_completions.d/orvane.fish
usr/share/icons/hicolor/128x128/apps/orvane.png
usr/share/icons/hicolor/256x256/apps/orvane.png
usr/share/icons/hicolor/48x48/apps/orvane.png
usr/share/icons/hicolor/512x512/apps/orvane.png
usr/share/icons/hicolor/64x64/apps/orvane.png
usr/share/icons/hicolor/scalable/apps/orvane.svg
usr/share/man/man1/orvane.1.gz
usr/share/metainfo/app.orvane.Orvane.metainfo.xml
usr/share/orvane/AppInfo.json
usr/share/orvane/Fonts/Archivo-OFL.txt
usr/share/orvane/Fonts/ArchivoLumoraDisplay.ttf
usr/share/orvane/Fonts/ArchivoLumoraLabel.ttf
usr/share/orvane/Fonts/SpaceGrotesk-OFL.txt
usr/share/orvane/Fonts/SpaceGroteskLumoraBody.ttf
usr/share/orvane/Fonts/SpaceGroteskLumoraMedium.ttf
usr/share/zsh/vendor-completions/_orvane
LIST
if cmp -s "$work/files" "$work/expected"; then
  pass "the files: the program, its desktop entry, icons, fonts with their licences, man page, completions, AppStream file"
else
  fail "the files" "$(diff "$work/expected" "$work/files" | grep '^[<>]')" \
    "(< missing, > not expected; the fonts come from scripts/fetch-fonts.sh)"
fi

# The files themselves.
dpkg-deb -x "$deb" "$work/root"
root="$work/root"
out=$("$root/usr/bin/orvane" --version 2>&1)
[ "$out" = "orvane $version" ] && pass "usr/bin/orvane --version" || fail "usr/bin/orvane --version" "$out"
if file_info=$(readelf -S "$root/usr/bin/orvane" 2>&1) && ! grep -q '\.debug_info' <<<"$file_info"; then
  pass "usr/bin/orvane is stripped"
else
  fail "usr/bin/orvane is stripped"
fi
window="$root/usr/${libdir:-lib}/orvane/liborvane-window.so"
if file_info=$(readelf -S "$window" 2>&1) && ! grep -q '\.debug_info' <<<"$file_info"; then
  pass "the window library is stripped"
else
  fail "the window library is stripped"
fi
# The terminal report maps no Qt library: Qt comes with the window library, loaded on demand.
qt=$(readelf -d "$root/usr/bin/orvane" | grep -o 'libQt6[^]]*')
[ -z "$qt" ] && pass "usr/bin/orvane links no Qt library" || fail "usr/bin/orvane links no Qt library" "$qt"
# The installed executable finds the installed library: without a display, the window's own line.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_RUNTIME_DIR="$work" "$root/usr/bin/orvane" 2>&1)
expected="error: no display to open the window on; \`orvane --scan\` prints the report in the terminal"
[ "$out" = "$expected" ] && pass "usr/bin/orvane loads its window library (no display: one line)" ||
  fail "usr/bin/orvane loads its window library" "$out"

out=$(desktop-file-validate "$root/usr/share/applications/orvane.desktop" 2>&1)
[ -z "$out" ] && pass "desktop-file-validate: no error, warning or hint" || fail "desktop-file-validate" "$out"
# Audio is a main category that needs AudioVideo beside it; together they are one place in a menu.
categories=$(grep '^Categories=' "$root/usr/share/applications/orvane.desktop")
[ "$categories" = "Categories=AudioVideo;Audio;" ] && pass "one main category (AudioVideo, with Audio)" ||
  fail "one main category" "$categories"

metainfo="$root/usr/share/metainfo/app.orvane.Orvane.metainfo.xml"
if out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1); then
  pass "appstreamcli validate --no-net"
else
  fail "appstreamcli validate --no-net" "$out"
fi
grep -q "<release version=\"$version\"" "$metainfo" && pass "the AppStream release is $version" ||
  fail "the AppStream release is $version"

# PNG width and height: bytes 16 to 23, big-endian, of the IHDR chunk.
png_size() { od -A n -t u1 -j 16 -N 8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'; }
shot="$source/packaging/screenshots/orvane-results.png"
named=$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*\/\([^/<]*\)<\/image>.*/\1x\2 \3/p' "$metainfo")
if [ -f "$shot" ] && [ "$named" = "$(png_size "$shot") $(basename "$shot")" ]; then
  pass "the screenshot the AppStream file names is packaging/screenshots/$(basename "$shot") ($(png_size "$shot"))"
else
  fail "the screenshot the AppStream file names" "named: $named" "file: $(png_size "$shot" 2>/dev/null) $shot"
fi

for size in 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/orvane.png"
  [ -f "$icon" ] && [ "$(png_size "$icon")" = "${size}x${size}" ] && pass "icon ${size}x${size}" ||
    fail "icon ${size}x${size}" "$(png_size "$icon" 2>/dev/null)"
done

gunzip -c "$root/usr/share/man/man1/orvane.1.gz" >"$work/orvane.1"
out=$(groff -man -Tutf8 -ww -z "$work/orvane.1" 2>&1)
[ -z "$out" ] && pass "the man page formats without warnings" || fail "the man page formats without warnings" "$out"
page=$(groff -man -Tutf8 -P -cbou "$work/orvane.1" 2>/dev/null)
missing=()
for word in --scan --all --json --csv --volume --fail-on --render-preview --help -h --version -V "EXIT STATUS" DIAGNOSTICS ORVANE_TRACE \
  ORVANE_REDUCE_MOTION ORVANE_REDUCE_TRANSPARENCY "~/.config/Orvane/Orvane.conf" EXAMPLES "Orvane $version"; do
  grep -q -F -e "$word" <<<"$page" || missing+=("$word")
done
[ ${#missing[@]} -eq 0 ] && pass "the man page names every option, the exit statuses, the variables, the settings file" ||
  fail "the man page names every option" "missing: ${missing[*]}"

cmp -s "$root/usr/share/doc/orvane/copyright" "$source/LICENSE" && pass "the licence is the copyright file" ||
  fail "the licence is the copyright file"
for font in SpaceGrotesk Archivo; do
  grep -q "SIL Open Font License" "$root/usr/share/orvane/Fonts/$font-OFL.txt" 2>/dev/null &&
    pass "the OFL text of $font beside the fonts" || fail "the OFL text of $font beside the fonts"
done

echo "package check: $failures failed"
[ "$failures" -eq 0 ]
