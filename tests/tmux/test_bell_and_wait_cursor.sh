# MessageBeep rings the terminal's bell, as for a letter no menu item has.
# While a message box waits for an answer the hourglass of the wait cursor
# is not in the title row.
source "$(dirname "$0")/lib.sh" "$1"

bells() { tr -cd '\007' <"$ZP_META/output" | wc -c; }

zp_start 100 30
zp_wait_row 1 "Help"
: >"$ZP_META/output"
zp_tmux pipe-pane -o -t "$ZP_TARGET" "cat >>$(printf '%q' "$ZP_META/output")"
sleep 0.3
zp_type "x"
zp_wait_row 2 "x"
(($(bells) == 0)) || zp_fail "a bell before anything was refused"
zp_keys M-e
zp_wait_for "Find ..."
zp_type "z"
zp_wait_until [ "$(bells)" -ge 1 ] || zp_fail "no bell for a letter the menu does not have"
zp_keys Escape
zp_wait_gone "Find ..."
zp_tmux pipe-pane -t "$ZP_TARGET"
zp_exit_without_saving

# A file too big to load: the notice comes while loading, with the wait cursor set.
head -c 40000 /dev/zero | tr '\0' 'a' >"$(zp_file big.lsp)"
zp_start 100 30 big.lsp
zp_wait_for "too big"
sleep 0.3
zp_row 0 | grep -q "⧗" && zp_fail "the hourglass shows while the message box waits"
zp_keys Enter
zp_wait_gone "too big"
zp_keys M-F4
zp_wait_ended
zp_expect_status 0
zp_expect_restored
