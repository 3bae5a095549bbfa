# Resizing the X window resizes the editor: the caption and the scroll bars
# follow the new edges.
source "$(dirname "$0")/lib.sh" "$1" "$2"

zx_start
zx_wait_until bash -c '[[ $("$0" pixel "$1" 275 4) != ffffff ]]' "$ZX_PROBE" "$ZX_WIN" || zx_fail "no caption drawn"
caption=$(zx_pixel 275 4)
bottomRight=$(zx_pixel 545 495)
xdotool windowsize "$ZX_WIN" 700 600
zx_wait_until bash -c '[[ $("$0" pixel "$1" 690 4) == "$2" ]]' "$ZX_PROBE" "$ZX_WIN" "$caption" ||
    zx_fail "the caption did not follow the new width"
zx_wait_until bash -c '[[ $("$0" pixel "$1" 695 595) == "$2" ]]' "$ZX_PROBE" "$ZX_WIN" "$bottomRight" ||
    zx_fail "the bottom right corner did not follow the new size"
zx_close
zx_wait_ended
zx_expect_status 0
