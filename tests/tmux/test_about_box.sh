# Help, About opens the About box over the editor; OK (Enter) and Esc close
# it, and the editor takes keys again.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"

for closer in Enter Escape; do
    zp_keys M-h
    zp_wait_for "About zornPAD"
    zp_keys a
    zp_wait_for "Version"
    zp_expect_screen_has "OK"
    zp_keys "$closer"
    zp_wait_gone "Version"
done
zp_type "x"
zp_wait_row 2 "x"

zp_exit_without_saving
