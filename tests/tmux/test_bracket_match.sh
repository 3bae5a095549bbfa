# Typing a closing bracket shows its partner, then the bracket goes in; a
# double-click inside an expression selects the innermost one around it.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "(a b"
zp_wait_row 2 "(a b"
plain=$(zp_style 2 "(a b")
zp_type ")"
# During the half second the partner "(" is drawn selected.
highlighted() { [[ "$(zp_style 2 "(a b")" != "$plain" ]]; }
zp_wait_until highlighted || zp_fail "the partner bracket was never shown selected"
zp_type "x"
zp_wait_row 2 "(a b)x"

zp_keys Enter
zp_type "(a (b c) d)"
zp_wait_row 3 "(a (b c) d)"
zp_double_click 4 3
zp_type "X"
zp_wait_row 3 "(a X d)"
zp_running || zp_fail "the editor ended"
