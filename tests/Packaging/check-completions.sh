#!/usr/bin/env bash
# Runs the bash, zsh and fish completions of orvane on command lines a user types and compares
# what they offer: the modes first, then the options and folders of --scan, then the image and
# the screen of --render-preview.
#   check-completions.sh <source folder>
set -uo pipefail
completions=$1/packaging/completions

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Plug-Ins"
touch "$work/shot.png" "$work/notes.txt"
cd "$work"

failures=0
check() { # check <shell> <command line> <expected, one offer per line> <actual>
  if [ "$3" = "$4" ]; then
    echo "ok   $1: '$2'"
  else
    echo "FAIL $1: '$2'"
    diff <(echo "$3") <(echo "$4") | grep '^[<>]' | sed 's/^/     /'
    failures=$((failures + 1))
  fi
}

modes=$'--help\n--render-preview\n--scan\n--version\n-V\n-h'

# bash: the completion function with the words as readline splits them.
bash_offers() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _orvane; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$completions/orvane.bash" "$@" | LC_ALL=C sort
}
check bash "orvane -" "$modes" "$(bash_offers orvane -)"
check bash "orvane --scan --" $'--\n--all\n--csv\n--fail-on\n--json\n--volume' "$(bash_offers orvane --scan --)"
check bash "orvane --scan --fail-on " $'affected\nlost' "$(bash_offers orvane --scan --fail-on "")"
check bash "orvane --scan --volume " "Plug-Ins" "$(bash_offers orvane --scan --volume "")"
check bash "orvane --scan Plu" "Plug-Ins" "$(bash_offers orvane --scan Plu)"
check bash "orvane --scan --all " "Plug-Ins" "$(bash_offers orvane --scan --all "")"
check bash "orvane --render-preview " $'Plug-Ins\nshot.png' "$(bash_offers orvane --render-preview "")"
check bash "orvane --render-preview shot.png " $'about\nresults\nrows' "$(bash_offers orvane --render-preview shot.png "")"
check bash "orvane --version " "" "$(bash_offers orvane --version "")"

# fish: its own completer, on the command line as typed.
fish_offers() {
  fish --no-config -c "source '$completions/orvane.fish'; complete -C '$1'" | cut -f1 | LC_ALL=C sort
}
check fish "orvane -" "$modes" "$(fish_offers "orvane -")"
check fish "orvane --scan --" $'--all\n--csv\n--fail-on\n--json\n--volume' "$(fish_offers "orvane --scan --")"
check fish "orvane --scan --fail-on " $'affected\nlost' "$(fish_offers "orvane --scan --fail-on ")"
check fish "orvane --scan " "Plug-Ins/" "$(fish_offers "orvane --scan ")"
check fish "orvane --render-preview " $'Plug-Ins/\nnotes.txt\nshot.png' "$(fish_offers "orvane --render-preview ")"
check fish "orvane --render-preview shot.png " $'about\nresults\nrows' "$(fish_offers "orvane --render-preview shot.png ")"

# zsh: the completion function with the completion system's helpers replaced by ones that
# print what they were asked to offer.
zsh_offers() {
  zsh -f -c '
    _describe() { local list=${@[-1]}; print -l -- ${${(P)list}%%:*}; }
    _arguments() { shift; print -l -- "$@"; }
    _files() { print -- "files $*"; }
    source "$1"
    shift
    words=("$@"); CURRENT=$#
    _orvane' _ "$completions/_orvane" "$@" | LC_ALL=C sort
}
zsh -n "$completions/_orvane" && echo "ok   zsh: the file parses" || { echo "FAIL zsh: the file parses"; failures=$((failures + 1)); }
check zsh "orvane " "$modes" "$(zsh_offers orvane "")"
check zsh "orvane --scan " $'*--all[list every plugin, the fine ones too]\n*--csv[print every plugin as CSV]\n*--fail-on[tell by the exit status whether anything needs attention]:what:(lost affected)\n*--json[print every plugin as JSON]\n*--volume[read the standard folders of a mounted Mac volume]:volume:_directories\n*:folder:_directories' \
  "$(zsh_offers orvane --scan "")"
check zsh "orvane --render-preview " "files -g *.png" "$(zsh_offers orvane --render-preview "")"
check zsh "orvane --render-preview shot.png " $'about\nresults\nrows' "$(zsh_offers orvane --render-preview shot.png "")"

echo "completions: $failures failed"
[ "$failures" -eq 0 ]
