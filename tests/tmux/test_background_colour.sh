# Option, Background color: a colour picked in the dialog colours the editor
# on screen and is kept in ZPD.INI in the start directory.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "text"
zp_wait_row 2 "text"
before=$(zp_style 2 "text")
zp_keys M-o
zp_wait_for "Background color"
zp_keys b
zp_wait_for "OK"
zp_keys Left
zp_keys Left
zp_keys Enter
zp_wait_gone "Define Custom"
zp_wait_until bash -c '[[ -f "$0" ]]' "$(zp_file ZPD.INI)" || zp_fail "no ZPD.INI written"
grep -q "^Background=" "$(zp_file ZPD.INI)" || zp_fail "ZPD.INI lacks the background: $(cat "$(zp_file ZPD.INI)")"
changed() { [[ "$(zp_style 2 "text")" != "$before" ]]; }
zp_wait_until changed || zp_fail "the editor's colours did not change ($before)"
