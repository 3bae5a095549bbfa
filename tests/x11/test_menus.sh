# Menus open as pop-up windows of their own, bare and above the main window
# (override-redirect), right under the menu bar; a click on the main window's
# text outside the menu closes it, so do a click outside every window of the
# program and Esc; a click on an item chooses it.
source "$(dirname "$0")/lib.sh" "$1" "$2"

printf '(some text)\n' >"$(zx_file menus.lsp)"
zx_start menus.lsp
zx_wait_until zx_text_top >/dev/null || zx_fail "no text area drawn"
top=$(zx_text_top)

open_menu() {
    zx_key "$1"
    zx_wait_until zx_shown POPUP_MENU || zx_fail "$1 opened no menu"
    menu=$(zx_window_of POPUP_MENU)
}
closed() { zx_wait_until zx_gone POPUP_MENU || zx_fail "the menu stayed open after $1"; }

open_menu alt+f
[[ $(zx_property "$menu" override-redirect) == 1 ]] || zx_fail "the menu is managed by the window manager"
[[ $(zx_property "$menu" transient-for) == "$ZX_WIN" ]] || zx_fail "the menu belongs to $(zx_property "$menu" transient-for)"
[[ $(zx_property "$menu" geometry) == 237,$((134 + top)),* ]] || zx_fail "the menu is at $(zx_property "$menu" geometry)"
[[ $("$ZX_PROBE" windows | tail -1) == "$menu "* ]] || zx_fail "the menu is not on top: $("$ZX_PROBE" windows)"
# Drawn with its border: the left edge is not the face's colour.
zx_wait_until bash -c '[[ $("$0" pixel "$1" 0 10) != $("$0" pixel "$1" 4 10) ]]' "$ZX_PROBE" "$menu" ||
    zx_fail "the menu has no border"

# A click on the text, outside the menu.
xdotool mousemove --window "$ZX_WIN" --sync 300 300 click 1
closed "a click on the text"
[[ $(zx_property "$ZX_WIN" focused) == 1 ]] || zx_fail "the main window lost the keyboard"

# A click outside every window of the program.
open_menu alt+e
xdotool mousemove --sync 10 10 click 1
closed "a click outside the program"

open_menu alt+o
zx_key Escape
closed "Esc"

# A click on an item chooses it: Help's first item opens the About box.
open_menu alt+h
read -r x y _ < <(zx_property "$menu" geometry | tr ',x' '  ')
xdotool mousemove --sync $((x + 20)) $((y + 8)) click 1
closed "choosing an item"
zx_wait_until zx_shown DIALOG || zx_fail "the item's command did not run"
zx_key Return
zx_wait_until zx_gone DIALOG || zx_fail "the About box stayed"

# Nothing was typed into the text: the close asks nothing.
zx_close
zx_wait_ended
zx_expect_status 0
