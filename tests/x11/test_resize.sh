# Resizing the X window from outside resizes the editor: the menu bar and the
# scroll bars follow the new edges. Moved from outside, the window's menus
# open under its menu bar where it now is.
source "$(dirname "$0")/lib.sh" "$1" "$2"

zx_start
zx_wait_until bash -c '[[ $("$0" pixel "$1" 275 4) != ffffff ]]' "$ZX_PROBE" "$ZX_WIN" || zx_fail "no menu bar drawn"
bar=$(zx_pixel 275 4)
bottomRight=$(zx_pixel 545 495)
xdotool windowsize "$ZX_WIN" 700 600
zx_wait_until bash -c '[[ $("$0" pixel "$1" 690 4) == "$2" ]]' "$ZX_PROBE" "$ZX_WIN" "$bar" ||
    zx_fail "the menu bar did not follow the new width"
zx_wait_until bash -c '[[ $("$0" pixel "$1" 695 595) == "$2" ]]' "$ZX_PROBE" "$ZX_WIN" "$bottomRight" ||
    zx_fail "the bottom right corner did not follow the new size"

top=$(zx_text_top)
xdotool windowmove --sync "$ZX_WIN" 100 50
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep geometry=) == geometry=100,50,700x600 ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "not moved: $(zx_property "$ZX_WIN" geometry)"
zx_key alt+f
zx_wait_until zx_shown POPUP_MENU || zx_fail "no menu opened"
[[ $(zx_property "$(zx_window_of POPUP_MENU)" geometry) == 100,$((50 + top)),* ]] ||
    zx_fail "the menu opened at $(zx_property "$(zx_window_of POPUP_MENU)" geometry), not under the bar at 100,50"
zx_key Escape
zx_wait_until zx_gone POPUP_MENU || zx_fail "the menu stayed"
zx_close
zx_wait_ended
zx_expect_status 0
