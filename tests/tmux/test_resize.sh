# Resizing the terminal resizes the main window: the title stays centred,
# the menu bar and scroll bars follow. Resizes during a menu and a message
# box, down to 1x1 and up to 500x200, crash nothing and leave no garbage.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "(resize me)"
zp_wait_row 2 "(resize me)"

zp_resize 60 20
zp_wait_until eval '[[ $(zp_screen | wc -l) -eq 20 ]]' || zp_fail "screen not 20 rows"
title_column() {
    local row0
    row0=$(zp_row 0)
    [[ $row0 == *zornPAD* ]] || return 1
    row0=${row0%%zornPAD*}
    ((${#row0} >= $1 && ${#row0} <= $2))
}
zp_wait_until title_column 24 28 || zp_fail "title not centred in 60 columns: $(zp_row 0)"
zp_wait_until eval '[[ $(zp_row 19) == "◄"*"►" ]]' || zp_fail "horizontal scroll bar not at the new bottom: $(zp_row 19)"
zp_wait_until eval '[[ $(zp_row 2) == *"▲" ]]' || zp_fail "vertical scroll bar not at the new right edge: $(zp_row 2)"
zp_expect_screen_has "(resize me)"

# During a menu and during a message box.
zp_keys M-f
zp_wait_for "Exit"
zp_resize 40 12
zp_wait_until eval '[[ $(zp_screen | wc -l) -eq 12 ]]' || zp_fail "screen not 12 rows"
zp_running || zp_fail "ended during a resize with a menu open"
zp_keys Escape
zp_wait_gone "Exit"
zp_keys M-F4
zp_wait_for "Save Edit ?"
for size in "1 1" "2 3" "500 200" "7 4" "100 30"; do
    zp_resize $size
    zp_wait_until eval '[[ $(zp_screen | wc -l) -eq ${size#* } ]]' || zp_fail "screen not ${size#* } rows"
done
zp_running || zp_fail "ended during resizes"
zp_wait_for "Save Edit ?"
zp_wait_until title_column 44 48 || zp_fail "title not centred in 100 columns: $(zp_row 0)"
zp_wait_row 1 "Help"

zp_keys n
zp_wait_ended
zp_expect_status 0
zp_expect_restored

# Starting on the smallest and a very large terminal.
for size in "1 1" "500 200"; do
    zp_start $size
    zp_wait_until eval '[[ -s $ZP_META/pid ]]' || zp_fail "not started at $size"
    zp_wait_until zp_screen_has "[" || zp_fail "nothing shown at $size"
    zp_running || zp_fail "ended at $size"
    zp_keys M-F4
    zp_wait_ended
    zp_expect_status 0
    zp_resize 80 24
    zp_expect_restored
done
