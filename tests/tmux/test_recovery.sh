# A signal or the loss of the terminal ends the program with modified text:
# the text is kept in a recovery file that replaces nothing, the terminal is
# put back and the file's name is told on the standard error.
source "$(dirname "$0")/lib.sh" "$1"

# The program's standard error goes to a file (it is the terminal otherwise).
ZP_REDIRECT="3>$(printf '%q' "$ZP_META/stderr")"

# SIGTERM at the editor, with a recovery file there already.
zp_start 100 30
zp_wait_row 1 "Help"
echo "older copy" >"$(zp_file zornpad.save)"
zp_type "(defun keep-me ())"
zp_wait_row 2 "(defun keep-me ())"
zp_signal TERM
zp_wait_ended
zp_expect_status $((128 + 15))
zp_expect_restored
[[ $(cat "$(zp_file zornpad.save)") == "older copy" ]] || zp_fail "an older recovery file was replaced"
[[ $(cat "$(zp_file zornpad.save.1)") == "(defun keep-me ())" ]] || zp_fail "text not kept in zornpad.save.1"
grep -qxF "zornPAD: the unsaved text was kept in $(zp_file zornpad.save.1)" "$ZP_META/stderr" ||
    zp_fail "recovery file not named on stderr: $(cat "$ZP_META/stderr")"
rm -f "$(zp_file zornpad.save)" "$(zp_file zornpad.save.1)"

# SIGTERM while the question "Save Edit ?" waits for an answer.
zp_start 100 30
zp_wait_row 1 "Help"
zp_type "asked"
zp_wait_row 2 "asked"
zp_keys M-F4
zp_wait_for "Save Edit ?"
zp_signal TERM
zp_wait_ended
zp_expect_restored
[[ $(cat "$(zp_file zornpad.save)") == "asked" ]] || zp_fail "text not kept while a box was open"
rm -f "$(zp_file zornpad.save)"

# SIGTERM during the half-second highlight of a matching bracket: the ending
# waits for the highlight, then comes.
zp_start 100 30
zp_wait_row 1 "Help"
zp_type "(a"
zp_wait_row 2 "(a"
zp_type ")"
zp_signal TERM
zp_wait_ended
zp_expect_status $((128 + 15))
zp_expect_restored
kept=$(cat "$(zp_file zornpad.save)")
[[ $kept == "(a" || $kept == "(a)" ]] || zp_fail "text not kept during the highlight: $kept"
rm -f "$(zp_file zornpad.save)"

# An unmodified text leaves nothing behind.
zp_start 100 30
zp_wait_row 1 "Help"
zp_signal TERM
zp_wait_ended
zp_expect_restored
[[ ! -e $(zp_file zornpad.save) ]] || zp_fail "a recovery file for an unmodified text"
[[ ! -s $ZP_META/stderr ]] || zp_fail "something on stderr: $(cat "$ZP_META/stderr")"

# The terminal window closed: tmux kills the pane, the program gets a hang-up.
zp_start 100 30
zp_wait_row 1 "Help"
zp_type "closed window"
zp_wait_row 2 "closed window"
pid=$(zp_pid)
zp_tmux kill-pane -t "$ZP_TARGET"
zp_wait_until test -e "$(zp_file zornpad.save)" || zp_fail "no recovery file after the pane was killed"
zp_wait_until bash -c "! kill -0 $pid 2>/dev/null" || zp_fail "the program outlived its terminal"
[[ $(cat "$(zp_file zornpad.save)") == "closed window" ]] || zp_fail "wrong text kept after the pane was killed"
leftovers=$(ls -A "$ZP_WORK" | grep -v -x -e zornpad.save -e ZPD.INI)
[[ -z $leftovers ]] || zp_fail "files left beside the recovery file: $leftovers"
echo PASS
