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
      local previous=${COMP_WORDS[COMP_CWORD-1]}
      if [[ $previous == --fail-on ]]; then
        COMPREPLY=($(compgen -W $'lost\naffected' -- "$cur"))
      elif [[ $previous == --volume ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
        compopt -o filenames 2>/dev/null
      elif [[ $cur == --* ]]; then
        COMPREPLY=($(compgen -W $'--all\n--json\n--csv\n--volume\n--fail-on\n--' -- "$cur"))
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
