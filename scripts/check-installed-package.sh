#!/usr/bin/env bash
# Installs the Orvane package with apt-get and uses it as a user would: the terminal report, the
# window and the preview under an X server, no display, the man page, the completions, the
# desktop entry, the AppStream file, then removes it. scripts/check-package.sh runs it as root
# inside a fresh Debian 12 root; the checks install only the tools they need (an X server, man,
# the validators), none of which the package depends on.
#   check-installed-package.sh <orvane_<version>_amd64.deb>
set -uo pipefail
deb=$1
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
pass() { echo "ok   $1"; }
fail() {
  echo "FAIL $1"
  shift
  for detail in "$@"; do printf '%s\n' "$detail" | head -n 20 | sed 's/^/     /'; done
  failures=$((failures + 1))
}
# expect <name> <status> <stdout> <stderr> -- <command…>: the whole outputs, compared exactly.
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -eq "$status" ] && [ "$(cat "$work/out")" = "$out" ] && [ "$(cat "$work/err")" = "$err" ]; then
    pass "$name"
  else
    fail "$name" "status $got (wanted $status)" "stdout: $(cat "$work/out")" "stderr: $(cat "$work/err")"
  fi
}
png_size() { od -A n -t u1 -j 16 -N 8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'; }

if apt-get update -qq >"$work/apt.log" 2>&1 && apt-get install -y -qq "$deb" >>"$work/apt.log" 2>&1; then
  pass "apt-get install ./$(basename "$deb") ($(dpkg-query -W -f='${Version}' orvane), $(dpkg-query -W -f='${Package}\n' | wc -l) packages on the machine)"
else
  fail "apt-get install ./$(basename "$deb")" "$(tail -n 20 "$work/apt.log")"
  echo "package on a fresh machine: $failures failed"
  exit 1
fi
version=$(dpkg-query -W -f='${Version}' orvane)
tools=$(dpkg-query -W -f='${Package}\n' | grep -E -e '-dev$' -e '^(gcc|g\+\+|cpp|clang|cmake|ninja-build|build-essential)(-[0-9]+)?$')
[ -z "$tools" ] && pass "nothing to build with came along (no compiler, no -dev package)" ||
  fail "nothing to build with came along" "$tools"

expect "orvane --version" 0 "orvane $version" "" -- orvane --version
# The window library comes with the package; the executable itself maps no Qt library.
window=$(dpkg -L orvane | grep '/orvane/liborvane-window\.so$')
[ -n "$window" ] && [ -f "$window" ] && pass "the window library is installed ($window)" || fail "the window library is installed"
qt=$(ldd /usr/bin/orvane | grep -o 'libQt6[^ ]*')
[ -z "$qt" ] && pass "orvane links no Qt library" || fail "orvane links no Qt library" "$qt"
expect "orvane -V" 0 "orvane $version" "" -- orvane -V
orvane -h >"$work/usage"
[ "$(sed -n 5p "$work/usage")" = "  orvane --scan [<folder>…] [--all] [--json]" ] && cmp -s "$work/usage" <(orvane --help) &&
  pass "orvane -h is orvane --help; its line 5 names the command orvane" || fail "orvane -h" "$(cat "$work/usage")"

# Two plugins in the user's standard folder: an Intel-only VST2 and an Apple-silicon VST3.
plugins=$HOME/Library/Audio/Plug-Ins
bundle() { # bundle <folder> <name> <Mach-O header bytes as printf escapes>
  mkdir -p "$1/Contents/MacOS"
  printf "$3" >"$1/Contents/MacOS/$2"
  cat >"$1/Contents/Info.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleName</key><string>$2</string><key>CFBundleExecutable</key><string>$2</string></dict></plist>
PLIST
}
thin() { printf '\\xcf\\xfa\\xed\\xfe%s\\x08\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00' "$1"; }
bundle "$plugins/VST/Old Delay.vst" "Old Delay" "$(thin '\x07\x00\x00\x01\x03\x00\x00\x00')"
bundle "$plugins/VST3/New Synth.vst3" "New Synth" "$(thin '\x0c\x00\x00\x01\x00\x00\x00\x00')"

expect "orvane --scan: the report of the standard folders" 0 "Orvane — plugin scan, $(date -u +%F)
2 plugins · 1 lost · 0 Intel-only with a native version installed · 1 fine
Folders: ~/Library/Audio/Plug-Ins

LOST — Intel-only, no native version installed. Stops after macOS 27.
  Old Delay · VST2 · x86_64

1 universal or Apple-silicon plugins not listed (add --all to see them)." "" -- orvane --scan
orvane --scan "$plugins" --json >"$work/json" 2>"$work/err"
grep -q '"verdict": "native"' "$work/json" && grep -q '"verdict": "intel"' "$work/json" && [ ! -s "$work/err" ] &&
  pass "orvane --scan <folder> --json" || fail "orvane --scan <folder> --json" "$(cat "$work/json" "$work/err")"

no_display="error: no display to open the window on; \`orvane --scan\` prints the report in the terminal"
expect "the window without a display: one line, status 1" 1 "" "$no_display" -- env -u DISPLAY -u WAYLAND_DISPLAY orvane
expect "the window with a display that does not answer" 1 "" "$no_display" -- env DISPLAY=:5731 orvane

# An X server for the window, as a desktop would have; the package itself needs none.
if apt-get install -y -qq --no-install-recommends xvfb xauth man-db appstream desktop-file-utils >"$work/apt.log" 2>&1; then
  pass "the checks' own tools installed (xvfb, man-db, appstream, desktop-file-utils)"
else
  fail "the checks' own tools installed" "$(tail -n 20 "$work/apt.log")"
fi
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1600x1000x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do grep -q . "$work/display" && break; sleep 0.1; done
display=:$(head -n 1 "$work/display")

ORVANE_TRACE=1 DISPLAY=$display orvane 2>"$work/trace" &
app=$!
for _ in $(seq 600); do grep -q 'finish on main' "$work/trace" && break; kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
sleep 1
kill -TERM "$app" 2>/dev/null
wait "$app"
status=$?
others=$(grep -v '^trace +' "$work/trace")
if [ "$status" -eq 0 ] && grep -q 'ms finish on main' "$work/trace" && grep -q 'ms startScan' "$work/trace" && [ -z "$others" ]; then
  pass "the window opens, scans, finishes and closes; standard error holds trace lines only"
else
  fail "the window" "status $status" "$(cat "$work/trace")"
fi

expect "orvane --render-preview with a display" 0 "wrote $work/shot.png" "" -- env DISPLAY="$display" orvane --render-preview "$work/shot.png"
[ "$(png_size "$work/shot.png" 2>/dev/null)" = "2480x1640" ] && pass "the preview is 2480x1640" ||
  fail "the preview is 2480x1640" "$(png_size "$work/shot.png" 2>/dev/null)"
expect "orvane --render-preview about without a display" 0 "wrote $work/about.png" "" -- \
  env -u DISPLAY orvane --render-preview "$work/about.png" about
[ "$(png_size "$work/about.png" 2>/dev/null)" = "920x1040" ] && pass "the About picture is 920x1040" ||
  fail "the About picture is 920x1040" "$(png_size "$work/about.png" 2>/dev/null)"

MANWIDTH=100 man -P cat orvane >"$work/man" 2>"$work/err"
grep -q -- '--render-preview' "$work/man" && grep -q 'EXIT STATUS' "$work/man" && grep -q 'ORVANE_REDUCE_MOTION' "$work/man" &&
  [ ! -s "$work/err" ] && pass "man orvane" || fail "man orvane" "$(cat "$work/err")" "$(head -n 5 "$work/man")"

offers=$(bash -c 'source /usr/share/bash-completion/completions/orvane; COMP_WORDS=(orvane --scan --); COMP_CWORD=2; _orvane; echo "${COMPREPLY[*]}"')
[ "$offers" = "--all --json --csv --volume --fail-on --" ] && pass "bash completion: orvane --scan --<Tab>" || fail "bash completion" "$offers"
[ -f /usr/share/zsh/vendor-completions/_orvane ] && [ -f /usr/share/fish/vendor_completions.d/orvane.fish ] &&
  pass "zsh and fish completions where the shells look for them" || fail "zsh and fish completions"

out=$(desktop-file-validate /usr/share/applications/orvane.desktop 2>&1)
[ -z "$out" ] && pass "desktop-file-validate /usr/share/applications/orvane.desktop" || fail "desktop-file-validate" "$out"
out=$(appstreamcli validate --no-net /usr/share/metainfo/app.orvane.Orvane.metainfo.xml 2>&1) &&
  pass "appstreamcli validate --no-net /usr/share/metainfo/app.orvane.Orvane.metainfo.xml" || fail "appstreamcli validate" "$out"
for size in 48x48 64x64 128x128 256x256 512x512; do
  [ "$(png_size "/usr/share/icons/hicolor/$size/apps/orvane.png")" = "$size" ] || fail "the $size icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/orvane.svg ] && pass "the icons, 48 to 512 and scalable" || fail "the scalable icon"
ls /usr/share/orvane/Fonts/*.ttf /usr/share/orvane/Fonts/*-OFL.txt /usr/share/doc/orvane/copyright >/dev/null 2>&1 &&
  pass "the fonts with their OFL texts, and the licence" || fail "the fonts and the licence" "$(ls -R /usr/share/orvane)"

if apt-get purge -y -qq orvane >"$work/apt.log" 2>&1 && [ ! -e /usr/bin/orvane ] && [ ! -e /usr/share/orvane ]; then
  pass "apt-get purge orvane leaves nothing of it"
else
  fail "apt-get purge orvane" "$(tail -n 5 "$work/apt.log")" "$(ls /usr/share/orvane 2>&1)"
fi

echo "package on a fresh machine: $failures failed"
[ "$failures" -eq 0 ]
