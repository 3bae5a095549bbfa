# A typed ")" shows its partner highlighted for the half second before it is
# inserted: the highlight reaches the screen (shots are taken until the screen
# settles), and it looks like its reviewed reference image.
source "$(dirname "$0")/lib.sh" "$1" "$2"
zx_use_test_fonts

printf '(defun square (x)\n  (* x x' >"$(zx_file square.lsp)"
zx_start square.lsp
xdotool mousemove 0 0
zx_shot_settled "$ZX_META/start.png"
zx_key ctrl+End
zx_shot_settled "$ZX_META/before.png" "$ZX_META/start.png"

zx_key parenright
shown=$("$ZX_PROBE" flash "$ZX_META/flash.png" "$ZX_WIN" "$ZX_META/before.png" "$ZX_TIMEOUT") ||
    zx_fail "no highlight came and went: $shown"
# Only a state that lasts is caught between shots a few milliseconds apart.
# How long it showed, told for the log, is not judged: while the program
# waits busily the X server may draw it late on a loaded machine.
read -r least most <<<"$shown"
echo "the highlight showed for $least to $most ms"
zx_expect_image bracket_flash "$ZX_META/flash.png"
zx_expect_images_alike

# Afterwards the bracket is in the text and the highlight gone.
zx_shot_settled "$ZX_META/after.png"
cmp -s "$ZX_META/after.png" "$ZX_META/flash.png" && zx_fail "the highlight stayed"
cmp -s "$ZX_META/after.png" "$ZX_META/before.png" && zx_fail "the bracket was not inserted"
zx_close
zx_key n
zx_wait_ended
zx_expect_status 0
