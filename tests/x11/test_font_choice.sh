# A font chosen in Option > Font changes the text's pixels, as a user sees
# it: a bigger size makes taller glyphs, another face other ink; the choice
# is written to ZPD.INI and is there again after a restart.
source "$(dirname "$0")/lib.sh" "$1" "$2"
zx_use_test_fonts

# A background of its own marks the text area; the caret waits two lines below the text.
background=ffffc0
printf '[FONT]\r\nBackground=00C0FFFF\r\n' >"$(zx_file ZPD.INI)"
printf '(defun f (x) x)\n\n' >"$(zx_file font.lsp)"
setting() { tr -d '\r' <"$(zx_file ZPD.INI)" | sed -n "s/^$1=//p"; }

# start_at_end: the program on font.lsp, the caret at the text's end.
start_at_end() {
    zx_start font.lsp
    xdotool mousemove 0 0
    zx_shot_settled "$ZX_META/start.png"
    zx_key ctrl+End
    zx_shot_settled "$ZX_META/now.png" "$ZX_META/start.png"
}
# ink: the first line's ink as top, bottom, left, right and a hash of its pixels.
ink() { "$ZX_PROBE" ink "$ZX_META/now.png" "$background" || zx_fail "no text line found: $("$ZX_PROBE" ink "$ZX_META/now.png" "$background")"; }
height() { echo $(($2 - $1 + 1)); }
# choose_font KEYS...: Option > Font, the keys in the dialog, which ends with OK.
choose_font() {
    cp "$ZX_META/now.png" "$ZX_META/before.png"
    zx_key alt+o f
    zx_shot_settled "$ZX_META/dialog.png" "$ZX_META/before.png"
    zx_key "$@" Return
    zx_shot_settled "$ZX_META/now.png" "$ZX_META/dialog.png"
}

start_at_end
read -r -a fixedsys <<<"$(ink)"
echo "Fixedsys: ${fixedsys[*]}"

# The face list's first "D" face, the size list (two tab stops on) at 20.
choose_font d Tab Tab 2
read -r -a dejavu20 <<<"$(ink)"
echo "DejaVu Sans Mono 20: ${dejavu20[*]}"
[[ $(setting Name) == "DejaVu Sans Mono" && $(setting Size) == -27 ]] ||
    zx_fail "ZPD.INI holds: $(tr -d '\r' <"$(zx_file ZPD.INI)")"
(($(height "${dejavu20[@]}") * 2 >= $(height "${fixedsys[@]}") * 3)) ||
    zx_fail "20 points is not taller than Fixedsys: ${dejavu20[*]} against ${fixedsys[*]}"

# Another face at the same size: the size list keeps 20.
choose_font l
read -r -a liberation20 <<<"$(ink)"
echo "Liberation Mono 20: ${liberation20[*]}"
[[ $(setting Name) == "Liberation Mono" && $(setting Size) == -27 ]] ||
    zx_fail "ZPD.INI holds: $(tr -d '\r' <"$(zx_file ZPD.INI)")"
[[ ${liberation20[4]} != "${dejavu20[4]}" ]] || zx_fail "another face drew the same ink: ${liberation20[*]}"

zx_close
zx_wait_ended
zx_expect_status 0
start_at_end
read -r -a restarted <<<"$(ink)"
[[ ${restarted[*]} == "${liberation20[*]}" ]] ||
    zx_fail "after a restart the text looks otherwise: ${restarted[*]} against ${liberation20[*]}"
[[ $(setting Name) == "Liberation Mono" ]] || zx_fail "ZPD.INI holds: $(tr -d '\r' <"$(zx_file ZPD.INI)")"
zx_close
zx_wait_ended
zx_expect_status 0
