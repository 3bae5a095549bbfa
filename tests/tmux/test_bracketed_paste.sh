# The terminal's paste arrives in one piece: the text is inserted as it was
# pasted, it becomes the clipboard's text, the modified flag rises, and escape
# sequences inside it show as harmless symbols.
source "$(dirname "$0")/lib.sh" "$1"

menu_row_of() { zp_screen | grep -n "$1" | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }

zp_start 100 30
zp_wait_row 1 "Help"

zp_paste "(defun twice (x)
  (* 2 x))"
zp_wait_until eval '[[ $(zp_text_row 3) == "  (* 2 x))" ]]' || zp_fail "pasted text: $(zp_screen | head -5)"
[[ $(zp_text_row 2) == "(defun twice (x)" ]] || zp_fail "first pasted line: $(zp_text_row 2)"

# The paste filled the clipboard, so Edit, Paste is enabled.
zp_keys M-e
zp_wait_for "Find"
[[ $(zp_style "$(menu_row_of Paste)" aste) == "$(zp_style "$(menu_row_of Find)" ind)" ]] ||
    zp_fail "Paste grey after a terminal paste"
zp_keys Escape
zp_wait_gone "Find"

zp_keys C-End Enter
zp_paste $'\e[2J\e]0;title\a\e[31mred\x7f(x)'
zp_wait_until eval '[[ $(zp_text_row 4) == "␛[2J␛]0;title␇␛[31mred␡(x)" ]]' || zp_fail "escapes in pasted text: $(zp_text_row 4)"
zp_expect_screen_has "zornPAD"
zp_wait_row 1 "Help"

zp_exit_without_saving
