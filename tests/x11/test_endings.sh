# A signal, or the loss of the display, ends the program with modified text:
# the text is kept in a recovery file whose name is told on standard error,
# and the program ends by the signal (the display's loss is a hang-up). No
# brackets are typed: their half-second highlight would hold the keys after.
source "$(dirname "$0")/lib.sh" "$1" "$2"

zx_start
zx_capture "$ZX_META/before.png"
zx_type "defun keep-me"
zx_wait_settled "$ZX_META/before.png"
zx_signal TERM
zx_wait_ended
zx_expect_status $((128 + 15))
[[ $(cat "$(zx_file zornpad.save)" 2>/dev/null) == "defun keep-me" ]] || zx_fail "text not kept: $(od -c "$(zx_file zornpad.save)")"
grep -q "zornpad.save" "$ZX_META/stderr" || zx_fail "the recovery file was not named: $(cat "$ZX_META/stderr")"

rm -f "$(zx_file zornpad.save)"
zx_start
zx_capture "$ZX_META/before.png"
zx_type "defun keep-me-too"
zx_wait_settled "$ZX_META/before.png"
kill "$ZX_XVFB_PID"
wait "$ZX_XVFB_PID" 2>/dev/null
ZX_XVFB_PID=""
zx_wait_ended
zx_expect_status $((128 + 1))
[[ $(cat "$(zx_file zornpad.save)" 2>/dev/null) == "defun keep-me-too" ]] ||
    zx_fail "text not kept when the display was lost: $(ls -A "$ZX_WORK")"
grep -q "zornpad.save" "$ZX_META/stderr" || zx_fail "the recovery file was not named: $(cat "$ZX_META/stderr")"
