# A termination signal or a crash puts the terminal back before the program
# ends by that same signal, even with a menu or a message box open. An ending
# signal keeps the modified text first; after a crash nothing can be trusted.
source "$(dirname "$0")/lib.sh" "$1"

ZP_REDIRECT="3>$(printf '%q' "$ZP_META/stderr")"
for sig in TERM HUP INT QUIT USR1 ALRM SEGV ABRT; do
    rm -f "$(zp_file zornpad.save)"
    zp_start 100 30
    zp_wait_row 1 "Help"
    zp_type "(x"
    zp_wait_row 2 "(x"
    if [[ $sig == HUP || $sig == ABRT ]]; then
        zp_keys M-F4
        zp_wait_for "Save Edit ?"
    else
        zp_keys M-e
        zp_wait_for "Find"
    fi
    zp_signal "$sig"
    zp_wait_ended
    zp_expect_status $((128 + $(kill -l "$sig")))
    zp_expect_restored
    if [[ $sig == SEGV || $sig == ABRT ]]; then
        [[ ! -e $(zp_file zornpad.save) ]] || zp_fail "SIG$sig: a recovery file after a crash"
    else
        [[ $(cat "$(zp_file zornpad.save)") == "(x" ]] || zp_fail "SIG$sig: text not kept"
    fi
done

# A file-size limit (SIGXFSZ) fails the save instead of ending the program.
ZP_ENV="ulimit -f 1"
zp_start 100 30
zp_wait_row 1 "Help"
zp_paste "$(printf '%03000d' 7)"
zp_wait_row 2 "0000"
zp_keys M-f
zp_wait_for "Save As"
zp_keys a
zp_wait_for "File Name:"
zp_keys Home
zp_keys S-End
zp_type "big.lsp"
zp_keys Enter
zp_wait_for "Cannot open file."
zp_keys Enter
zp_wait_gone "Cannot open file."
zp_running || zp_fail "the program ended during the save"
[[ ! -e $(zp_file big.lsp) ]] || zp_fail "a cut file was left"
leftovers=$(ls -A "$ZP_WORK" | grep -v -x -e ZPD.INI)
[[ -z $leftovers ]] || zp_fail "files left by the failed save: $leftovers"
zp_signal TERM
zp_wait_ended
zp_expect_restored
ZP_ENV=""
