# On a terminal narrower than the find dialog its buttons are off the screen;
# the system menu's Move (arrows, Enter) or a drag of the caption brings them
# into view. Esc during a Move puts the dialog back.
source "$(dirname "$0")/lib.sh" "$1"

open_find() {
    zp_keys M-e
    zp_wait_for "Find ..."
    zp_keys f
    zp_wait_for "Find what:"
}

zp_start 45 20
zp_wait_row 1 "Help"
open_find
zp_expect_screen_lacks "Cancel"

# Alt+Space, Move, then Esc: the dialog stays where it was.
before=$(zp_screen)
zp_keys M-Space
zp_wait_for "Move"
zp_keys m
zp_wait_gone "Move"
zp_keys Left Left
zp_wait_until zp_screen_lacks "╔" || zp_fail "the arrows did not move the dialog"
zp_keys Escape
zp_wait_until zp_screen_has "╔" || zp_fail "Esc did not put the dialog back"
[[ $(zp_screen) == "$before" ]] || zp_fail "Esc left the dialog elsewhere"
zp_expect_screen_has "Find what:"  # the dialog is still open

# Move it left by 25 columns and keep it there with Enter.
zp_keys M-Space
zp_wait_for "Move"
zp_keys m
zp_wait_gone "Move"
for _ in $(seq 25); do zp_keys Left; done
zp_keys Enter
zp_wait_for "Cancel"
zp_wait_for "Find Next"
# The dialog still works: Esc there closes it.
zp_keys Escape
zp_wait_gone "Find what:"

# Dragging the caption (its title) 20 columns to the left.
open_find
row=$(zp_screen | grep -n " Find " | head -1 | cut -d: -f1)
row=$((row - 1))
line=$(zp_row "$row")
prefix=${line%%" Find "*}
col=${#prefix}
zp_expect_screen_lacks "Cancel"
zp_mouse 0 "$((col + 2))" "$row" M
zp_mouse 32 "$((col - 18))" "$row" M
zp_mouse 0 "$((col - 18))" "$row" m
zp_wait_for "Find Next"
zp_keys Escape
zp_wait_gone "Find what:"

zp_keys M-F4
zp_wait_ended
zp_expect_status 0
zp_expect_restored
