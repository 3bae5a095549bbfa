# The mouse in the window: a double-click selects the bracketed expression, a
# drag selects (also when the pointer leaves the window), Shift+click extends
# the selection, the wheel scrolls. What is selected is read back by copying.
source "$(dirname "$0")/lib.sh" "$1" "$2"
command -v xclip >/dev/null || { echo "SKIP: xclip is not installed (./scripts/install-deps installs it)"; exit 77; }
zx_use_test_fonts  # the cells below are DejaVu Sans Mono's

# The text's first cell: below the menu bar, cells of 8x15.
cell_x() { echo $(($1 * 8 + 1)); }  # the left of a cell: a click there is before its character
cell_y() { echo $((top + $1 * 15 + 7)); }
at() { xdotool mousemove --window "$ZX_WIN" --sync "$(cell_x "$1")" "$(cell_y "$2")"; }
copied_is() {
    xclip -selection clipboard -i </dev/null  # someone else's, so the copy below is seen anew
    zx_key ctrl+c
    zx_wait_until bash -c '[[ $(xclip -o -selection clipboard 2>/dev/null) == "$0" ]]' "$1" ||
        zx_fail "selected: '$(xclip -o -selection clipboard 2>/dev/null)', expected '$1'"
}

printf '(alpha beta) (gamma delta)\nsecond line\n' >"$(zx_file mouse.lsp)"
zx_start mouse.lsp
zx_wait_until zx_text_top >/dev/null || zx_fail "no text area drawn"
top=$(zx_text_top)

at 16 0
xdotool click --repeat 2 --delay 80 1
copied_is "(gamma delta)"

at 1 0
xdotool mousedown 1
at 6 0
xdotool mouseup 1
copied_is "alpha"

# Held beyond the window's right edge: the drag goes on to the line's end.
at 0 1
xdotool mousedown 1
xdotool mousemove --sync 1000 "$(($(xdotool getwindowgeometry --shell "$ZX_WIN" | sed -n 's/^Y=//p') + $(cell_y 1)))"
xdotool mouseup 1
copied_is "second line"
zx_key ctrl+Home  # the drag beyond the edge scrolled the text sideways: back to its start

# A click far from the last press first, so the next is no double-click.
at 20 1
xdotool click 1
at 0 0
xdotool click 1
at 12 0
xdotool keydown shift click 1 keyup shift
copied_is "(alpha beta)"

zx_close
zx_key n
zx_wait_ended
zx_expect_status 0

for ((i = 0; i < 200; i++)); do printf '(line %03d)\n' "$i"; done >"$(zx_file long.lsp)"
zx_start long.lsp
at 3 3
zx_capture "$ZX_META/top.png"
xdotool click --repeat 3 --delay 30 5
zx_wait_changed "$ZX_META/top.png"
zx_close
zx_wait_ended
zx_expect_status 0
