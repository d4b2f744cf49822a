# bash completion for orvane

_orvane() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local IFS=$'\n'
  if [ "$COMP_CWORD" -eq 1 ]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W $'--scan\n--render-preview\n--help\n-h\n--version\n-V' -- "$cur"))
    fi
    return
  fi
  case ${COMP_WORDS[1]} in
    --scan)
      if [[ $cur == --* ]]; then
        COMPREPLY=($(compgen -W $'--all\n--json' -- "$cur"))
      else
        COMPREPLY=($(compgen -d -- "$cur"))
        compopt -o filenames 2>/dev/null
      fi
      ;;
    --render-preview)
      if [ "$COMP_CWORD" -eq 2 ]; then
        COMPREPLY=($(compgen -f -X '!*.png' -- "$cur") $(compgen -d -- "$cur"))
        compopt -o filenames 2>/dev/null
      elif [ "$COMP_CWORD" -eq 3 ]; then
        COMPREPLY=($(compgen -W $'results\nrows\nabout' -- "$cur"))
      fi
      ;;
  esac
}
complete -F _orvane orvane
