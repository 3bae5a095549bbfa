# Edit, Paste is grey while the clipboard is empty and enabled once Copy has
# put text there; pasting then inserts the copied text.
source "$(dirname "$0")/lib.sh" "$1"

edit_menu_row() { zp_screen | grep -n "$1" | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }

zp_start 100 30
zp_wait_row 1 "Help"

zp_keys M-e
zp_wait_for "Find"
paste=$(zp_style "$(edit_menu_row Paste)" "aste")
find=$(zp_style "$(edit_menu_row Find)" "ind")
[[ -n $paste && $paste != "$find" ]] || zp_fail "Paste not grey with an empty clipboard: '$paste' vs Find '$find'"
zp_keys Escape
zp_wait_gone "Find"

zp_type "abc"
zp_wait_row 2 "abc"
zp_keys S-Home
zp_keys M-e
zp_wait_for "Find"
zp_keys c
zp_wait_gone "Find"

zp_keys M-e
zp_wait_for "Find"
paste=$(zp_style "$(edit_menu_row Paste)" "aste")
find=$(zp_style "$(edit_menu_row Find)" "ind")
[[ $paste == "$find" ]] || zp_fail "Paste still grey after Copy: '$paste' vs Find '$find'"
zp_keys Escape
zp_wait_gone "Find"

zp_keys End
zp_keys M-e
zp_wait_for "Find"
zp_keys p
zp_wait_row 2 "abcabc"

zp_exit_without_saving
