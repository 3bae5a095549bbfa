# Helpers for tests that run the real program in tmux, as a person would.
# A test script sources this file with the program's path as $1:
#
#   source "$(dirname "$0")/lib.sh" "$1"
#   zp_start 100 30              # the program in a fresh directory, 100x30
#   zp_wait_for "zornPAD"        # polls the screen; fails after a timeout
#   zp_keys M-h a                # tmux key names
#   zp_type "(défun)"            # literal text
#   zp_wait_ended; zp_expect_status 0; zp_expect_restored
#
# Each test gets its own tmux server (a private socket) and temporary
# directory, both removed when the script ends. No fixed sleeps: every check
# waits for what it expects, up to ZP_TIMEOUT seconds.

set -u

ZP_BIN=$(realpath "${1:?usage: $0 path-to-zornpad}")
ZP_TIMEOUT=${ZP_TIMEOUT:-20}
# No dot in the path: a saved name without one takes the file type's extension.
ZP_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/zp-tmux-XXXXXX")
ZP_WORK=$ZP_ROOT/work   # the program's current directory: its files and ZPD.INI
ZP_META=$ZP_ROOT/meta   # what the wrapper records: status, terminal modes
ZP_SOCKET=zp-$$-$RANDOM
ZP_STARTS=0
ZP_TARGET=zp:0.0
mkdir -p "$ZP_WORK" "$ZP_META"
export LANG=C.UTF-8
# These are the terminal's tests: a display would open the window instead.
unset DISPLAY

zp_tmux() { tmux -u -L "$ZP_SOCKET" -f /dev/null "$@"; }

zp_cleanup() {
    zp_tmux kill-server >/dev/null 2>&1
    rm -rf "$ZP_ROOT"
}
trap zp_cleanup EXIT

zp_fail() {
    echo "FAIL: $*" >&2
    echo "---- screen ----" >&2
    zp_screen >&2 2>/dev/null
    echo "----------------" >&2
    exit 1
}

# zp_start COLS ROWS [ARGS...]: starts the program in a new tmux server with
# a COLS x ROWS terminal (ending any earlier one). A wrapper records the
# terminal modes before and after, the program's pid and its exit status, then
# prints ZP-ENDED and keeps the pane open. ZP_ENV (shell lines run before the
# program) and ZP_REDIRECT (redirections of the program) change its setting.
zp_start() {
    local cols=$1 rows=$2
    shift 2
    # A server being killed may still take a connection and then drop it
    # ("server exited unexpectedly"): each start gets a server of its own.
    zp_tmux kill-server >/dev/null 2>&1
    ZP_SOCKET=zp-$$-$RANDOM-$((++ZP_STARTS))
    rm -f "$ZP_META"/*
    local args=""
    for arg in "$@"; do args+=" $(printf '%q' "$arg")"; done
    cat >"$ZP_META/run.sh" <<SCRIPT
export TERM=xterm-256color LANG=C.UTF-8 HOME=$(printf '%q' "$ZP_WORK")
unset COLORTERM LINES COLUMNS
ulimit -c 0
cd $(printf '%q' "$ZP_WORK") || exit 1
stty -g >$(printf '%q' "$ZP_META/stty_before")
${ZP_ENV:-}
# The shell's own notes (such as the name of a fatal signal) go to a file;
# the program keeps the terminal as its standard error.
exec 3>&2 2>>$(printf '%q' "$ZP_META/shell_notes")
$(printf '%q' "$ZP_META/launch")$args ${ZP_REDIRECT:-}
echo \$? >$(printf '%q' "$ZP_META/status.tmp")
exec 2>&3 3>&-
stty -g >$(printf '%q' "$ZP_META/stty_after")
mv $(printf '%q' "$ZP_META/status.tmp") $(printf '%q' "$ZP_META/status")
printf 'ZP-ENDED\n'
exec sleep 100000
SCRIPT
    cat >"$ZP_META/launch" <<SCRIPT
#!/bin/sh
echo \$\$ >$(printf '%q' "$ZP_META/pid")
exec $(printf '%q' "$ZP_BIN") "\$@" 2>&3 3>&-
SCRIPT
    chmod +x "$ZP_META/launch"
    zp_tmux new-session -d -s zp -x "$cols" -y "$rows" "bash --norc --noprofile $(printf '%q' "$ZP_META/run.sh")" ||
        zp_fail "tmux could not start"
}

zp_screen() { zp_tmux capture-pane -p -t "$ZP_TARGET"; }

# zp_row N: row N (from 0) of the screen.
zp_row() { zp_screen | sed -n "$(($1 + 1))p"; }

# zp_style ROW TEXT: "fg bg attributes" of the first character of TEXT in
# row ROW, as the terminal shows it (colours as SGR numbers, e.g. 5;244).
zp_style() {
    zp_tmux capture-pane -p -e -t "$ZP_TARGET" | sed -n "$(($1 + 1))p" | LC_ALL=C awk -v text="$2" '
        function reset() { fg = "default"; bg = "default"; delete attr }
        function sgr(params,   n, p, i, k) {
            n = split(params, p, ";")
            if (n == 0) { reset(); return }
            for (i = 1; i <= n; i++) {
                k = p[i] + 0
                if (p[i] == "" || k == 0) reset()
                else if (k == 38 || k == 48) {
                    value = (p[i + 1] == 5) ? "5;" p[i + 2] : "2;" p[i + 2] ";" p[i + 3] ";" p[i + 4]
                    if (k == 38) fg = value; else bg = value
                    i += (p[i + 1] == 5) ? 2 : 4
                }
                else if (k == 39) fg = "default"
                else if (k == 49) bg = "default"
                else if ((k >= 30 && k <= 37) || (k >= 90 && k <= 97)) fg = k
                else if ((k >= 40 && k <= 47) || (k >= 100 && k <= 107)) bg = k
                else if (k >= 1 && k <= 9) attr[k] = 1
                else if (k >= 21 && k <= 29) delete attr[k == 22 ? 1 : k - 20]
            }
        }
        {
            reset(); plain = ""; line = $0
            while (length(line) > 0) {
                if (substr(line, 1, 2) == "\033[" && match(line, /^\033\[[0-9;:]*[A-Za-z]/)) {
                    seq = substr(line, 3, RLENGTH - 3)
                    if (substr(line, RLENGTH, 1) == "m") sgr(seq)
                    line = substr(line, RLENGTH + 1)
                    continue
                }
                plain = plain substr(line, 1, 1)
                a = ""; for (k = 1; k <= 9; k++) if (k in attr) a = a k
                style[length(plain)] = fg " " bg " " (a == "" ? "-" : a)
                line = substr(line, 2)
            }
            at = index(plain, text)
            if (at > 0) print style[at]
        }'
}

# zp_keys KEY...: tmux key names (a, Enter, Escape, C-c, M-h, F4, M-F4, ...).
# After Escape wait for its effect before the next key, or the two may arrive
# together and read as Alt+key.
zp_keys() { zp_tmux send-keys -t "$ZP_TARGET" "$@"; }

# zp_type TEXT: the characters of TEXT, typed.
zp_type() { zp_tmux send-keys -t "$ZP_TARGET" -l -- "$1"; }

# zp_send_bytes HEX...: raw bytes as if the terminal sent them.
zp_send_bytes() { zp_tmux send-keys -t "$ZP_TARGET" -H "$@"; }

# zp_paste TEXT: TEXT through the terminal's bracketed paste.
zp_paste() {
    zp_tmux set-buffer -b zp -- "$1"
    zp_tmux paste-buffer -p -b zp -t "$ZP_TARGET"
}

# zp_click COL ROW [BUTTON-CODE]: an SGR mouse press and release on a cell (from 0).
zp_click() {
    local code=${3:-0}
    zp_mouse "$code" "$1" "$2" M
    zp_mouse "$code" "$1" "$2" m
}

# zp_double_click COL ROW: two clicks sent in one write, so a loaded machine
# cannot stretch them past the double-click time.
zp_double_click() {
    local seq="" hex=() i
    for kind in M m M m; do seq+=$(printf '\033[<0;%d;%d%s' "$(($1 + 1))" "$(($2 + 1))" "$kind"); done
    for ((i = 0; i < ${#seq}; i++)); do hex+=("$(printf '%02x' "'${seq:i:1}")"); done
    zp_send_bytes "${hex[@]}"
}

# zp_mouse CODE COL ROW M|m: one SGR mouse report.
zp_mouse() {
    local seq hex=()
    seq=$(printf '\033[<%d;%d;%d%s' "$1" "$(($2 + 1))" "$(($3 + 1))" "$4")
    for ((i = 0; i < ${#seq}; i++)); do hex+=("$(printf '%02x' "'${seq:i:1}")"); done
    zp_send_bytes "${hex[@]}"
}

zp_resize() { zp_tmux resize-window -t zp -x "$1" -y "$2"; }

# zp_wait_until COMMAND...: runs COMMAND every 0.1 s until it succeeds.
zp_wait_until() {
    local deadline=$((SECONDS + ZP_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

zp_screen_has() { zp_screen | grep -qF -- "$1"; }
zp_screen_lacks() { ! zp_screen | grep -qF -- "$1"; }
zp_row_has() { zp_row "$1" | grep -qF -- "$2"; }

zp_wait_for() { zp_wait_until zp_screen_has "$1" || zp_fail "never saw: $1"; }
zp_wait_gone() { zp_wait_until zp_screen_lacks "$1" || zp_fail "still see: $1"; }
# zp_wait_row N TEXT: row N shows TEXT.
zp_wait_row() { zp_wait_until zp_row_has "$1" "$2" || zp_fail "row $1 never showed: $2"; }

# zp_text_row N: row N without the vertical scroll bar at its right end.
zp_text_row() { zp_row "$1" | sed 's/ *[▲█░▼]$//'; }

zp_expect_screen_has() { zp_screen_has "$1" || zp_fail "screen lacks: $1"; }
zp_expect_screen_lacks() { zp_screen_lacks "$1" || zp_fail "screen shows: $1"; }

zp_ended() { [[ -f $ZP_META/status ]]; }
zp_wait_ended() { zp_wait_until zp_ended || zp_fail "the program did not end"; }
zp_running() { ! zp_ended; }

zp_status() { cat "$ZP_META/status"; }

# zp_pid: the program's process id (it is started through exec).
zp_pid() { cat "$ZP_META/pid"; }

# zp_signal SIG: sends the program a signal.
zp_signal() { kill -s "$1" "$(zp_pid)"; }
zp_expect_status() {
    local got
    got=$(zp_status)
    [[ $got == "$1" ]] || zp_fail "exit status $got, expected $1"
}

zp_pane_flags() {
    zp_tmux display -p -t "$ZP_TARGET" \
        'alt=#{alternate_on} mouse=#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_all_flag}#{mouse_sgr_flag} cursor=#{cursor_flag}'
}

# After the program ended: the terminal's modes are those it had before, the
# normal screen is back with nothing left of the program on it, no mouse
# reporting, the cursor shown.
zp_expect_restored() {
    zp_wait_for "ZP-ENDED"
    cmp -s "$ZP_META/stty_before" "$ZP_META/stty_after" ||
        zp_fail "terminal modes not restored: $(cat "$ZP_META/stty_before") -> $(cat "$ZP_META/stty_after")"
    local flags
    flags=$(zp_pane_flags)
    [[ $flags == "alt=0 mouse=00000 cursor=1" ]] || zp_fail "terminal state after the end: $flags"
    local leftover
    leftover=$(zp_screen | grep -v '^ *$' | grep -vx 'ZP-ENDED')
    [[ -z $leftover ]] || zp_fail "left on the screen after the end: $leftover"
}

# Alt+F4, "No" to saving the text, and a clean ending with status 0.
zp_exit_without_saving() {
    zp_keys M-F4
    zp_wait_for "Save Edit ?"
    zp_keys n
    zp_wait_ended
    zp_expect_status 0
    zp_expect_restored
}

# zp_file NAME: the path of a file in the program's directory.
zp_file() { echo "$ZP_WORK/$1"; }
