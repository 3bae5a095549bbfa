# In an open drop-down Left and Right walk the bar, round and over Repeat; one
# click on Repeat runs it; a paste made while the menu bar is active arrives
# in the text once the menu has closed.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 1 "Help"

# Edit's drop-down, Right to Repeat (no drop-down, Down does nothing there),
# Right again to Option's drop-down, and back over Repeat to Edit's.
zp_keys M-e
zp_wait_for "Find ..."
zp_keys Right
zp_wait_gone "Find ..."
zp_keys Down
zp_keys Right
zp_wait_for "Background color"
zp_keys Left
zp_wait_gone "Background color"
zp_keys Left
zp_wait_for "Find ..."
zp_keys Escape
zp_wait_gone "Find ..."
# Round the ends: Left from File is Help, Right from Help is File.
zp_keys M-f
zp_wait_for "Exit"
zp_keys Left
zp_wait_for "About zornPAD"
zp_keys Right
zp_wait_for "Exit"
zp_keys Escape
zp_wait_gone "Exit"
# The menu had every key: nothing reached the text.
zp_type "ab"
zp_wait_row 2 "ab"
[[ $(zp_text_row 2) == "ab" ]] || zp_fail "keys of the menu reached the text: $(zp_text_row 2)"

# A Find of "a", then one click on Repeat runs it: no further "a", so the notice.
zp_keys C-Home
zp_keys M-e
zp_wait_for "Find ..."
zp_keys f
zp_wait_for "Find what:"
zp_type "a"
zp_keys Enter
zp_wait_gone "Find what:"
col=$(zp_row 1 | grep -ob "Repeat" | head -1 | cut -d: -f1)
zp_click $((col + 2)) 1
zp_wait_for '"a" not found.'
zp_keys Enter
zp_wait_gone "not found."
zp_click $((col + 2)) 1
zp_wait_for '"a" not found.'
zp_keys Enter
zp_wait_gone "not found."

# A paste while the bar is active waits for the menu to close.
zp_keys End
zp_keys F10
zp_wait_until zp_screen_has "Help" || zp_fail "no menu bar"
sleep 0.3
zp_paste "(pasted)"
sleep 0.3
[[ $(zp_text_row 2) == "ab" ]] || zp_fail "the paste came in while the menu was active: $(zp_text_row 2)"
zp_keys Escape
zp_wait_row 2 "ab(pasted)"

zp_exit_without_saving
