# The main window opens mapped, 550x500 and centred on the screen: a normal
# top-level window with the keyboard, titled "zornPAD" with the program's
# icon, its menu bar drawn across the top (the caption is the window
# manager's); the window manager's close button on an unmodified text ends
# the program at once with status 0.
source "$(dirname "$0")/lib.sh" "$1" "$2"

zx_start
geometry=$(xdotool getwindowgeometry --shell "$ZX_WIN")
grep -qx "WIDTH=550" <<<"$geometry" || zx_fail "not 550 wide: $geometry"
grep -qx "HEIGHT=500" <<<"$geometry" || zx_fail "not 500 high: $geometry"
grep -qx "X=237" <<<"$geometry" || zx_fail "not centred across: $geometry"
grep -qx "Y=134" <<<"$geometry" || zx_fail "not centred down: $geometry"
[[ $(zx_property "$ZX_WIN" geometry) == 237,134,550x500 ]] || zx_fail "placed at $(zx_property "$ZX_WIN" geometry)"
[[ $(zx_property "$ZX_WIN" override-redirect) == 0 ]] || zx_fail "the main window bypasses the window manager"
[[ $(zx_property "$ZX_WIN" transient-for) == 0x0 ]] || zx_fail "the main window is transient"
[[ $(zx_property "$ZX_WIN" focused) == 1 ]] || zx_fail "the main window has not the keyboard"
zx_wait_until bash -c '[[ $(xdotool getwindowname "$0") == zornPAD ]]' "$ZX_WIN" ||
    zx_fail "title: $(xdotool getwindowname "$ZX_WIN")"
[[ $("$ZX_PROBE" icon "$ZX_WIN") == 32x32 ]] || zx_fail "no 32x32 icon"
# The window manager is asked to keep it where it was put.
[[ $(zx_property "$ZX_WIN" position-hint) == 237,134 ]] || zx_fail "no position for the window manager"
# Only the program's one window is shown.
(($("$ZX_PROBE" windows | wc -l) == 1)) || zx_fail "more windows: $("$ZX_PROBE" windows)"

# The menu bar runs across the top in one colour that is not the text's white.
zx_wait_until bash -c '[[ $("$0" pixel "$1" 275 4) != ffffff ]]' "$ZX_PROBE" "$ZX_WIN" || zx_fail "no menu bar drawn"
bar=$(zx_pixel 275 4)
[[ $(zx_pixel 540 4) == "$bar" ]] || zx_fail "the menu bar does not reach the right edge"

zx_close
zx_wait_ended
zx_expect_status 0
[[ -z $(ls -A "$ZX_WORK") ]] || zx_fail "files written: $(ls -A "$ZX_WORK")"
