# Dialog controls as a user meets them: the find dialog's Find Next is grey
# and does nothing while "Find what" is empty; Tab reaches the file dialog's
# directory list and the cursor shows there; the type combo box has one
# arrow; the font dialog's lists show their choice without the focus, in an
# eight-colour terminal too.
source "$(dirname "$0")/lib.sh" "$1"

cursor() { zp_tmux display -p -t "$ZP_TARGET" '#{cursor_flag} #{cursor_x} #{cursor_y}'; }

zp_start 100 30
zp_wait_row 1 "Help"
zp_type "text"
zp_wait_row 2 "text"

# Find with nothing to find: Enter does nothing, the dialog stays.
zp_keys M-e
zp_wait_for "Find ..."
zp_keys f
zp_wait_for "Find what:"
row=$(zp_screen | grep -n "Find Next" | head -1 | cut -d: -f1)
grey=$(zp_style $((row - 1)) "Find Next")
[[ $grey == *" 5;"*" "* ]] || zp_fail "no style read for Find Next: '$grey'"
zp_keys Enter
sleep 0.5
zp_expect_screen_lacks "not found."
zp_expect_screen_has "Find what:"
zp_type "q"
zp_wait_until [ "$(zp_style $((row - 1)) "Find Next")" != "$grey" ] || zp_fail "Find Next stays as it was after typing"
zp_keys Enter
zp_wait_for '"q" not found.'
zp_keys Enter
zp_wait_gone "not found."

# The open dialog: Tab from the name reaches the file list, then the directory list.
mkdir -p "$ZP_WORK/sub"
zp_keys M-f
zp_wait_for "Exit"
zp_keys o
zp_wait_for "Save edit ?"
zp_keys n
zp_wait_for "Directories:"
type_row=$(zp_screen | grep -n "Lisp source" | head -1 | cut -d: -f1)
type_line=$(zp_row $((type_row - 1)))
[[ $type_line == *"▼"* && $type_line != *"▲"* ]] || zp_fail "the type box's arrow: $type_line"
zp_keys Tab Tab
dir_row=$(zp_screen | grep -n "\[sub\]" | head -1 | cut -d: -f1)
line=$(zp_row $((dir_row - 1)))
prefix=${line%%"[sub]"*}
list_col=${#prefix}
# The cursor stands on the directory list's first item.
zp_wait_until [ "$(cursor)" == "1 $list_col $((dir_row - 2))" ] ||
    zp_fail "no cursor in the directory list: $(cursor), list at $list_col,$((dir_row - 2))"
zp_keys Escape
zp_wait_gone "Directories:"
zp_exit_without_saving

# The font dialog in eight colours: after Tab the face list's choice still stands out.
ZP_ENV="export TERM=screen" zp_start 100 30
zp_wait_row 1 "Help"
zp_keys M-o
zp_wait_for "Background color"
zp_keys f
zp_wait_for "Font style:"
zp_keys Tab Tab Tab
sleep 0.5
face_row=$(zp_screen | grep -n "Fixedsys" | head -1 | cut -d: -f1)
other_row=$(zp_screen | grep -n "Courier" | head -1 | cut -d: -f1)
chosen=$(zp_style $((face_row - 1)) "Fixedsys")
other=$(zp_style $((other_row - 1)) "Courier")
[[ -n $chosen && $chosen != "$other" ]] || zp_fail "the chosen face does not show: '$chosen' vs '$other'"
regular_row=$(zp_screen | grep -n "Regular" | head -1 | cut -d: -f1)
italic_row=$(zp_screen | grep -n "Italic" | head -1 | cut -d: -f1)
regular=$(zp_style $((regular_row - 1)) "Regular")
italic=$(zp_style $((italic_row - 1)) "Italic")
[[ -n $regular && -n $italic && $regular != "$italic" ]] || zp_fail "the chosen style does not show: '$regular' vs '$italic'"
zp_keys Escape
zp_wait_gone "Font style:"
zp_keys M-F4
zp_wait_ended
zp_expect_status 0
zp_expect_restored
