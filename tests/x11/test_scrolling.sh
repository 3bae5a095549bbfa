# Scrolled a line at a time (Down past the last row, Up past the first), the
# window shows what it shows when every line is drawn afresh (after a resize
# there and back): moving the drawn lines loses and misplaces nothing.
source "$(dirname "$0")/lib.sh" "$1" "$2"

for i in $(seq 1 120); do printf '(defun line-%03d (x) (+ x %d))\n' "$i" "$i"; done >"$(zx_file lines.lsp)"
zx_start lines.lsp
zx_wait_until bash -c '[[ $(xdotool getwindowname "$0") == *lines.lsp* ]]' "$ZX_WIN" ||
    zx_fail "title: $(xdotool getwindowname "$ZX_WIN")"
zx_shot_settled "$ZX_META/start.png"
size=$(zx_property "$ZX_WIN" geometry | sed 's/.*,//')

# Down past the bottom, then Up past the top of the view, with a selection part of the way.
zx_key $(printf 'Down %.0s' $(seq 1 45))
zx_key $(printf 'shift+Down %.0s' $(seq 1 4))
zx_shot_settled "$ZX_META/down.png" "$ZX_META/start.png"
zx_key $(printf 'Up %.0s' $(seq 1 40))
zx_shot_settled "$ZX_META/scrolled.png" "$ZX_META/down.png"

xdotool windowsize "$ZX_WIN" 700 600
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep geometry=) == *,700x600 ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "not sized: $(zx_property "$ZX_WIN" geometry)"
xdotool windowsize "$ZX_WIN" "${size%x*}" "${size#*x}"
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep geometry=) == *,"$2" ]]' "$ZX_PROBE" "$ZX_WIN" "$size" ||
    zx_fail "not sized back: $(zx_property "$ZX_WIN" geometry)"
zx_shot_settled "$ZX_META/repainted.png"
"$ZX_PROBE" compare "$ZX_META/scrolled.png" "$ZX_META/repainted.png" "$ZX_META/scroll.diff.png" ||
    zx_fail "scrolled a line at a time, the window differs from a full repaint ($ZX_META/scroll.diff.png)"
cmp -s "$ZX_META/scrolled.png" "$ZX_META/start.png" && zx_fail "the view did not scroll"
zx_close
zx_wait_ended
