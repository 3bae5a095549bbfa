# A flood of keys loses nothing; broken and unknown escape sequences, stray
# bytes and invalid UTF-8 type nothing and leave no garbage.
source "$(dirname "$0")/lib.sh" "$1"


zp_start 100 30
zp_wait_row 1 "Help"

flood=""
for i in $(seq -w 1 20); do flood+="($i abcdefghijklmnopqrstuvwxyz 0123456789 ÄÖÜ äöü)"$'\r'; done
zp_type "$flood"
zp_wait_until eval '[[ $(zp_text_row 21) == "(20 abcdefghijklmnopqrstuvwxyz 0123456789 ÄÖÜ äöü)" ]]' || zp_fail "flood: last line"
for i in $(seq 1 20); do
    n=$(printf '%02d' "$i")
    [[ $(zp_text_row $((i + 1))) == "($n abcdefghijklmnopqrstuvwxyz 0123456789 ÄÖÜ äöü)" ]] || zp_fail "flood: line $n: $(zp_text_row $((i + 1)))"
done

zp_keys C-End
zp_send_bytes 1b 5b 39 39 39 3b 39 39 39 58   # an unknown sequence
zp_send_bytes 1b 5b 3f 31 3b 32 63           # a device report
zp_send_bytes ff fe c0 af ed a0 80           # invalid UTF-8
zp_send_bytes 1b 5b $(printf '31 %.0s' $(seq 200)) 6d   # an overlong sequence
zp_send_bytes 1b 5b 31 0d                    # a sequence broken by Enter
zp_type "ok"
zp_wait_until eval '[[ $(zp_text_row 23) == "ok" ]]' || zp_fail "typing after bad input: $(zp_screen | sed -n '21,24p')"
[[ -z $(zp_text_row 22) ]] || zp_fail "bad input typed something: $(zp_text_row 22)"
zp_wait_row 0 "zornPAD"
zp_wait_row 1 "Help"
zp_running || zp_fail "ended by bad input"

zp_exit_without_saving
