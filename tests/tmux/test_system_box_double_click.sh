# A double-click on the system-menu box closes the window: an unmodified
# editor ends at once with status 0.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_double_click 1 0
zp_wait_ended
zp_expect_status 0
zp_expect_restored
