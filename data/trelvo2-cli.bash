# Bash completion for trelvo2-cli. The commands and their parameters come from
# `trelvo2-cli --list` and the options from `trelvo2-cli --help`, so everything the installed
# program takes is offered.
_trelvo2_cli() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  local list
  list=$("${COMP_WORDS[0]}" --list 2>/dev/null) || return

  case $prev in
    -c | --command)
      COMPREPLY=($(compgen -W "$(awk '/^[^ ]/ { print $1 }' <<<"$list")" -- "$cur"))
      return
      ;;
    -o)
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    # The parameters of the last command named so far, then the general options.
    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
      case ${COMP_WORDS[i]} in
        -c | --command) command=${COMP_WORDS[i + 1]} ;;
      esac
    done
    # The general options, as --help lists them: "-c, --command NAME" gives -c and --command,
    # "--open=MODE" gives --open=.
    local words
    words=$("${COMP_WORDS[0]}" --help 2>/dev/null | awk '/^  -/ {
        label = substr($0, 3); sub(/  .*/, "", label); n = split(label, names, ", ")
        for (k = 1; k <= n; k++) { name = names[k]; if (name ~ /=/) sub(/=.*/, "=", name)
          else sub(/ .*/, "", name); if (name != "--") print name } }')
    if [[ -n $command ]]; then
      words+=" $(awk -v c="$command" '/^[^ ]/ { on = ($1 == c) } /^$/ { on = 0 } on && /^    --/ {
        sub(/^    /, ""); sub(/=.*/, "="); print }' <<<"$list")"
    fi
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
    [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
    return
  fi
  COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _trelvo2_cli trelvo2-cli
