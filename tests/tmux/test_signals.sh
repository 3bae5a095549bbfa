# A termination signal or a crash puts the terminal back before the program
# ends by that same signal, even with a menu or a message box open.
source "$(dirname "$0")/lib.sh" "$1"

for sig in TERM HUP INT SEGV ABRT; do
    zp_start 100 30
    zp_wait_row 1 "Help"
    zp_type "(x"
    zp_wait_row 2 "(x"
    if [[ $sig == HUP || $sig == ABRT ]]; then
        zp_keys M-F4
        zp_wait_for "Save Edit ?"
    else
        zp_keys M-e
        zp_wait_for "Find"
    fi
    zp_signal "$sig"
    zp_wait_ended
    zp_expect_status $((128 + $(kill -l "$sig")))
    zp_expect_restored
done
