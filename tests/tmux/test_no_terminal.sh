# Without a usable terminal the program cannot start: it writes one line to
# standard error and ends with status 1, before the program runs, writing
# nothing to standard output and no file.
source "$(dirname "$0")/lib.sh" "$1"

# Standard input not a terminal (as in CI).
out=$("$ZP_BIN" some file </dev/null 2>"$ZP_META/err")
status=$?
((status == 1)) || zp_fail "status $status without a terminal"
[[ -z $out ]] || zp_fail "wrote to standard output: $out"
(($(wc -l <"$ZP_META/err") == 1)) || zp_fail "not one line on standard error: $(cat "$ZP_META/err")"
grep -q "terminal" "$ZP_META/err" || zp_fail "unclear message: $(cat "$ZP_META/err")"

# In a terminal, but with TERM unusable or standard output elsewhere.
cases=("unset TERM" "export TERM=" "export TERM=dumb" "export TERM=no-such-terminal-here" "export TERM=\$'\\e[2J'")
redirects=("" "" "" "" "")
cases+=("true")
redirects+=(">out.txt")
for i in "${!cases[@]}"; do
    ZP_ENV=${cases[i]} ZP_REDIRECT=${redirects[i]} zp_start 100 10
    zp_wait_ended
    zp_expect_status 1
    zp_wait_for "ZP-ENDED"
    screen=$(zp_screen | grep -v '^ *$')
    [[ $(echo "$screen" | head -1) == "zornpad: cannot start: "* && $(echo "$screen" | wc -l) -eq 2 ]] ||
        zp_fail "${cases[i]} ${redirects[i]}: not one line of explanation"
    cmp -s "$ZP_META/stty_before" "$ZP_META/stty_after" || zp_fail "${cases[i]}: terminal modes changed"
    if [[ -n ${redirects[i]} ]]; then
        [[ ! -s $ZP_WORK/out.txt ]] || zp_fail "wrote to standard output: $(cat -v "$ZP_WORK/out.txt")"
        rm -f "$ZP_WORK/out.txt"
    fi
    [[ -z $(ls -A "$ZP_WORK") ]] || zp_fail "${cases[i]}: files written: $(ls -A "$ZP_WORK")"
done
