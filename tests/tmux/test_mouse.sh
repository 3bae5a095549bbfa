# The mouse (xterm SGR reports): a click on the menu bar opens a menu and a
# click elsewhere closes it; clicks place the caret, a drag and a Shift+click
# select; the wheel scrolls; reports outside the window do no harm.
source "$(dirname "$0")/lib.sh" "$1"

line_is() { [[ $(zp_text_row "$1") == "$2" ]]; }
wait_line() { zp_wait_until line_is "$1" "$2" || zp_fail "row $1: '$(zp_text_row "$1")', expected '$2'"; }

zp_start 100 30
zp_wait_row 1 "Help"

menu_row=$(zp_row 1)
before=${menu_row%%Edit*}
zp_click "${#before}" 1
zp_wait_for "Find"
zp_click 60 20
zp_wait_gone "Find"

zp_type "abc def"
wait_line 2 "abc def"
zp_click 1 2
zp_type "X"
wait_line 2 "aXbc def"

# Drag from the start over four characters, then type over the selection.
zp_mouse 0 0 2 M
zp_mouse 32 2 2 M
zp_mouse 32 4 2 M
zp_mouse 0 4 2 m
zp_type "Z"
wait_line 2 "Z def"

# Shift+click extends from the caret.
zp_click 0 2
zp_click 2 2 4
zp_type "Y"
wait_line 2 "Ydef"

# Reports far outside the window, and with buttons nobody uses.
zp_mouse 0 900 900 M
zp_mouse 0 900 900 m
zp_mouse 2 5 5 M
zp_mouse 2 5 5 m
zp_type "!"
wait_line 2 "Y!def"
zp_running || zp_fail "ended by a mouse report"

# Enough lines to scroll; the wheel brings the first one back into view.
lines=""
for i in $(seq -w 1 60); do lines+="line$i"$'\n'; done
zp_keys C-End
zp_paste "$lines"
zp_wait_for "line60"
zp_expect_screen_lacks "line01"
for _ in $(seq 30); do zp_mouse 64 20 10 M; done
zp_wait_for "line01"
for _ in $(seq 30); do zp_mouse 65 20 10 M; done
zp_wait_for "line60"

zp_exit_without_saving
