# Under a reparenting window manager (openbox): the main window stays where
# the program put it, a move by the window manager is known to the program
# (its menus open under its menu bar at the new place), dialogs take the
# keyboard and give it back, typing reaches the text, and the close button
# ends the program.
source "$(dirname "$0")/lib.sh" "$1" "$2"

zx_start_window_manager
zx_start
[[ $(zx_property "$ZX_WIN" geometry) == 237,134,550x500 ]] || zx_fail "placed at $(zx_property "$ZX_WIN" geometry)"
zx_wait_until zx_text_top >/dev/null || zx_fail "no text area drawn"
top=$(zx_text_top)

menu_under_bar_at() {  # X Y: the File menu opens right under the bar of a window at X,Y
    zx_key alt+f
    zx_wait_until zx_shown POPUP_MENU || zx_fail "no menu opened"
    [[ $(zx_property "$(zx_window_of POPUP_MENU)" geometry) == $1,$(($2 + top)),* ]] ||
        zx_fail "the menu opened at $(zx_property "$(zx_window_of POPUP_MENU)" geometry), the window is at $1,$2"
    zx_key Escape
    zx_wait_until zx_gone POPUP_MENU || zx_fail "the menu stayed"
}
menu_under_bar_at 237 134

xdotool windowmove --sync "$ZX_WIN" 100 60
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep geometry=) == geometry=100,60,* ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "not moved: $(zx_property "$ZX_WIN" geometry)"
menu_under_bar_at 100 60

zx_key alt+h a
zx_wait_until zx_shown DIALOG || zx_fail "no About box"
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$(zx_window_of DIALOG)" ||
    zx_fail "the About box has not the keyboard"
zx_key Return
zx_wait_until zx_gone DIALOG || zx_fail "the About box stayed"
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "the main window did not get the keyboard back"

zx_capture "$ZX_META/before.png"
zx_type "typed"
zx_wait_settled "$ZX_META/before.png"
zx_close_saving_as typed.lsp
cmp -s <(printf 'typed') "$(zx_file typed.lsp)" || zx_fail "typed.lsp holds: $(od -c "$(zx_file typed.lsp)")"
