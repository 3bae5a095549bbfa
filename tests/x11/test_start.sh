# Where the program runs: in a window when a display opens, else in the
# terminal (DISPLAY= forces it); with neither, one line on standard error
# and status 1.
source "$(dirname "$0")/lib.sh" "$1" "$2"

# Neither a display nor a terminal.
for display in "" ":189.7"; do
    out=$(cd "$ZX_WORK" && DISPLAY=$display "$ZX_BIN" some file </dev/null 2>"$ZX_META/err")
    status=$?
    ((status == 1)) || zx_fail "DISPLAY='$display' without a terminal: status $status"
    [[ -z $out ]] || zx_fail "wrote to standard output: $out"
    (($(wc -l <"$ZX_META/err") == 1)) || zx_fail "not one line on standard error: $(cat "$ZX_META/err")"
    grep -q "^zornpad: cannot start: .*terminal" "$ZX_META/err" || zx_fail "unclear message: $(cat "$ZX_META/err")"
done
[[ -z $(ls -A "$ZX_WORK") ]] || zx_fail "files written: $(ls -A "$ZX_WORK")"

command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
zx_start_server
socket=zx-$$-$RANDOM
starts=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; zx_cleanup' EXIT
# A server being killed may still take a connection and then drop it
# ("server exited unexpectedly"): each start gets a server of its own.
in_terminal() {
    tmux -L "$socket" kill-server 2>/dev/null
    socket=zx-$$-$RANDOM-$((++starts))
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 24 \
        "cd $(printf '%q' "$ZX_WORK") && TERM=xterm-256color DISPLAY=$1 $(printf '%q' "$ZX_BIN"); sleep 100000" || zx_fail "tmux did not start"
}
screen() { tmux -L "$socket" capture-pane -p; }

# Started from a terminal with the display unset or unusable: the terminal editor.
for display in "" ":189.7"; do
    in_terminal "$display"
    zx_wait_until bash -c 'tmux -L "$0" capture-pane -p | grep -q "File  Edit"' "$socket" ||
        zx_fail "DISPLAY='$display': the terminal editor did not start: $(screen)"
    zx_find_window && zx_fail "DISPLAY='$display': a window opened"
    tmux -L "$socket" send-keys M-F4
    zx_wait_until bash -c '! tmux -L "$0" capture-pane -p | grep -q "File  Edit"' "$socket" ||
        zx_fail "the terminal editor did not end"
done

# From a terminal with a display: the window, and the terminal is left alone.
in_terminal "$DISPLAY"
zx_wait_until zx_find_window || zx_fail "no window opened from the terminal"
screen | grep -q "File  Edit" && zx_fail "the terminal shows the editor too"
zx_close
zx_wait_until bash -c '! xdotool search --onlyvisible --class Zornpad >/dev/null 2>&1' || zx_fail "the window did not close"
exit 0
