# Closing through the system menu (Alt+Space, Close) asks "Save Edit ?" when
# the text is modified, then ends with status 0.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "x"
zp_wait_row 2 "x"
zp_keys M-Space
zp_wait_for "Close"
zp_keys Enter
zp_wait_for "Save Edit ?"
zp_keys n
zp_wait_ended
zp_expect_status 0
zp_expect_restored

