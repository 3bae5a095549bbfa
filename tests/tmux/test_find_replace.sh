# Find through Alt+E, F; Enter finds and selects; Repeat steps on; a missing
# string says so; Replace All through Alt+A in the replace dialog.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "abc abc abc"
zp_wait_row 2 "abc abc abc"
zp_keys C-Home
zp_keys M-e
zp_wait_for "Find ..."
zp_keys f
zp_wait_for "Find what:"
zp_type "abc"
zp_keys Enter
zp_wait_gone "Find what:"
zp_type "X"
zp_wait_row 2 "X abc abc"
zp_keys M-r
zp_type "Y"
zp_wait_row 2 "X Y abc"

zp_keys M-e
zp_wait_for "Find ..."
zp_keys f
zp_wait_for "Find what:"
zp_type "zzz"
zp_keys Enter
zp_wait_for "not found."
zp_expect_screen_has '"zzz" not found.'
zp_keys Enter
zp_wait_gone "not found."

zp_keys C-Home
zp_keys M-e
zp_wait_for "Replace ..."
zp_keys r
zp_wait_for "Replace with:"
zp_type "abc"
zp_keys Tab
zp_type "Q"
zp_keys M-a
zp_wait_gone "Replace with:"
zp_wait_row 2 "X Y Q"
