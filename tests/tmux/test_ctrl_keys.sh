# Ctrl+C copies rather than ending the program, Ctrl+Z undoes rather than
# stopping it, and Ctrl+S, Ctrl+Q, Ctrl+\ neither freeze nor end it: the
# terminal's signal and flow-control keys reach the program as keys.
source "$(dirname "$0")/lib.sh" "$1"

process_state() { awk '{ print $3 }' "/proc/$(zp_pid)/stat"; }

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "word"
zp_wait_row 2 "word"
zp_keys S-Home
zp_keys C-c
zp_keys End
zp_keys C-v
zp_wait_row 2 "wordword"
zp_running || zp_fail "Ctrl+C ended the program"

zp_keys C-z
zp_wait_until eval '[[ $(zp_text_row 2) == word ]]' || zp_fail "Ctrl+Z did not undo the paste: $(zp_text_row 2)"
zp_keys C-s C-q 'C-\'
zp_type "!"
zp_wait_until eval '[[ $(zp_text_row 2) == word! ]]' || zp_fail "typing after Ctrl+S, Ctrl+Q: $(zp_text_row 2)"
zp_running || zp_fail "a control key ended the program"
[[ $(process_state) != T ]] || zp_fail "the program was stopped"

zp_exit_without_saving
