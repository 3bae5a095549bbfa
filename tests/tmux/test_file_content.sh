# Escape sequences and control bytes in a file's text are shown as text, never
# sent to the terminal: the title, the screen mode, colours and the screen
# itself stay the program's.
source "$(dirname "$0")/lib.sh" "$1"

printf 'before\033]0;PWNED\007\033[?1049l\033[2J\033[31mred\033[0m\r\nC1\302\233 2J\033P+q\033\\ end\r\nafter\r\n' >"$(zp_file evil.lsp)"
zp_start 100 30 evil.lsp
zp_wait_row 0 "evil.lsp"
zp_wait_row 4 "after"
zp_text_row 2 | grep -q "^before.*red" || zp_fail "first line not shown as text: $(zp_text_row 2)"
zp_text_row 3 | grep -q "^C1.*end" || zp_fail "second line not shown as text: $(zp_text_row 3)"
title=$(zp_tmux display -p -t "$ZP_TARGET" '#{pane_title}')
[[ $title != *PWNED* ]] || zp_fail "the file set the terminal's title"
[[ $(zp_pane_flags) == alt=1* ]] || zp_fail "the file left the alternate screen: $(zp_pane_flags)"
[[ $(zp_style 2 "red") != 31* ]] || zp_fail "the file coloured the text"
zp_keys M-F4
zp_wait_ended
zp_expect_status 0
zp_expect_restored
