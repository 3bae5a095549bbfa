# Typed text, ASCII and not, shows where it is typed; Backspace and Enter
# edit it; ending then asks "Save Edit ?", and No ends without writing.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"

zp_type "(defun square (x) (* x x))"
zp_wait_row 2 "(defun square (x) (* x x))"
zp_keys Enter
zp_type "(café «ü» € ÿ ẞ)"
zp_wait_row 3 "(café «ü» € ÿ ẞ)"
zp_keys BSpace BSpace
zp_wait_until zp_row_has 3 "(café «ü» € ÿ" || zp_fail "Backspace"
zp_wait_until eval '! zp_row_has 3 "ẞ"' || zp_fail "Backspace left the character"
[[ $(zp_row 2) == "(defun square (x) (* x x))"* ]] || zp_fail "first line moved: $(zp_row 2)"

zp_keys M-f
zp_wait_for "Exit"
zp_keys x
zp_wait_for "Save Edit ?"
zp_keys n
zp_wait_ended
zp_expect_status 0
zp_expect_restored
[[ -z $(ls -A "$ZP_WORK" | grep -v '^ZPD.INI$') ]] || zp_fail "files written: $(ls -A "$ZP_WORK")"
