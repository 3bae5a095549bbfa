# Option > Background color: the swatch chosen with the keys colours the text
# area in exactly its 24-bit colour, is written to ZPD.INI and is there again
# after a restart.
source "$(dirname "$0")/lib.sh" "$1" "$2"
zx_use_test_fonts

printf '(setq colour t)\n' >"$(zx_file colour.lsp)"
# Places in the text area, clear of the text, the scroll bars and the menu bar.
places=("275 250" "40 440" "500 120")
expect_background() {
    local place
    for place in "${places[@]}"; do
        # shellcheck disable=SC2086
        [[ $(zx_pixel $place) == "$1" ]] || zx_fail "the text area at $place is $(zx_pixel $place), not $1"
    done
}

zx_start colour.lsp
xdotool mousemove 0 0
zx_shot_settled "$ZX_META/start.png"
expect_background ffffff

zx_key alt+o b
zx_shot_settled "$ZX_META/dialog.png" "$ZX_META/start.png"
# White starts selected among the custom colours. Alt+B goes to the basic
# ones: Home to the first, the palest red, then down a row and right to a
# light orange, RGB(255, 192, 128).
zx_key alt+b Home Down Right Return
zx_shot_settled "$ZX_META/chosen.png" "$ZX_META/dialog.png"
expect_background ffc080
[[ $(tr -d '\r' <"$(zx_file ZPD.INI)" | sed -n 's/^Background=//p') == 80C0FF ]] ||
    zx_fail "ZPD.INI holds: $(cat "$(zx_file ZPD.INI)")"

zx_close
zx_wait_ended
zx_expect_status 0
zx_start colour.lsp
zx_shot_settled "$ZX_META/restarted.png"
expect_background ffc080
zx_close
zx_wait_ended
zx_expect_status 0
