# fish completion for orvane

function __orvane_mode
    set -l words (commandline -opc)
    test (count $words) -ge 2; and echo $words[2]
end

function __orvane_argument_count
    set -l words (commandline -opc)
    echo (math (count $words) - 1)
end

complete -c orvane -f
complete -c orvane -n 'test (__orvane_argument_count) -eq 0' -l scan -d 'Scan folders and print the report'
complete -c orvane -n 'test (__orvane_argument_count) -eq 0' -l render-preview -d 'Write one screen of the window as a PNG'
complete -c orvane -n 'test (__orvane_argument_count) -eq 0' -s h -l help -d 'Print the usage text'
complete -c orvane -n 'test (__orvane_argument_count) -eq 0' -s V -l version -d 'Print the version'

complete -c orvane -n 'test "$(__orvane_mode)" = --scan' -l all -d 'List every plugin, the fine ones too'
complete -c orvane -n 'test "$(__orvane_mode)" = --scan' -l json -d 'Print every plugin as JSON'
complete -c orvane -n 'test "$(__orvane_mode)" = --scan' -l csv -d 'Print every plugin as CSV'
complete -c orvane -n 'test "$(__orvane_mode)" = --scan' -l volume -x -a '(__fish_complete_directories)' -d 'Read the standard folders of a mounted Mac volume'
complete -c orvane -n 'test "$(__orvane_mode)" = --scan' -l fail-on -x -a 'lost affected' -d 'Tell by the exit status whether anything needs attention'
complete -c orvane -n 'test "$(__orvane_mode)" = --scan' -a '(__fish_complete_directories)'

complete -c orvane -n 'test "$(__orvane_mode)" = --render-preview; and test (__orvane_argument_count) -eq 1' -F
complete -c orvane -n 'test "$(__orvane_mode)" = --render-preview; and test (__orvane_argument_count) -eq 2' \
    -a 'results rows about' -d 'Screen'
