# File, Exit: an unmodified editor ends at once; a modified one asks
# "Save Edit ?" first, and either way the status is 0 and the terminal is back.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_keys M-f
zp_wait_for "Exit"
zp_keys x
zp_wait_ended
zp_expect_status 0
zp_expect_restored

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "(modified)"
zp_wait_row 2 "(modified)"
zp_keys M-f
zp_wait_for "Exit"
zp_keys x
zp_wait_for "Save Edit ?"
zp_expect_screen_has "Yes"
zp_expect_screen_has "No"
zp_running || zp_fail "ended before the answer"
zp_keys n
zp_wait_ended
zp_expect_status 0
zp_expect_restored
