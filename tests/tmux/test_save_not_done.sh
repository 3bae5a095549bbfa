# Ending with "Save Edit ?" answered Yes, then the save dialog cancelled: the
# program stays, with its text, and asks again at the next ending.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "(keep me)"
zp_wait_row 2 "(keep me)"
zp_keys M-F4
zp_wait_for "Save Edit ?"
zp_keys y
zp_wait_for "File Name:"
zp_keys Escape
zp_wait_gone "File Name:"
zp_running || zp_fail "the program ended after a cancelled save"
zp_wait_row 2 "(keep me)"
# The same through the Exit command.
zp_keys M-f
zp_wait_for "Exit"
zp_keys x
zp_wait_for "Save Edit ?"
zp_keys y
zp_wait_for "File Name:"
zp_keys Escape
zp_wait_gone "File Name:"
zp_running || zp_fail "Exit ended after a cancelled save"
zp_wait_row 2 "(keep me)"
zp_exit_without_saving
