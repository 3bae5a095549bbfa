#!/usr/bin/env bash
# CPU per typed character and idle CPU of zornPAD beside nano, both in tmux at
# 100x30 on the same Lisp text, 2,000 letters typed in its middle. The text is
# 30,750 bytes, so that with the letters it stays within the editor's 32,751-byte limit.
# Usage: bench/terminal_cpu.sh path/to/zornpad
set -euo pipefail
zornpad=$(realpath "${1:?usage: $0 path/to/zornpad}")
command -v nano >/dev/null || { apt-get install -y -qq nano >/dev/null 2>&1 || sudo apt-get install -y -qq nano; }
work=$(mktemp -d)
socket="zpbench$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

python3 - <<'EOF'
lines = ["(defun fact (n)\n", "  (if (<= n 1) 1 (* n (fact (- n 1)))))\n", ";; a comment with (brackets)\n",
         "(let ((a 1) (b \"str(\")) (list a b))\n", "(mapcar #'(lambda (x) (* x x)) '(1 2 3))\n"]
text, i = "", 0
while len(text) < 30750:
    text += lines[i % 5]; i += 1
open("text.lsp", "w").write(text[:30750])
EOF
middle_line=$(( $(wc -l < text.lsp) / 2 ))
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
pane_pid() { tmux -L "$socket" display -p -t "$1" '#{pane_pid}'; }
wait_for() {  # session text
    for _ in $(seq 1 300); do
        tmux -L "$socket" capture-pane -p -t "$1" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    echo "timed out waiting for '$2' in $1" >&2
    return 1
}

measure() {  # name command...
    local name=$1; shift
    tmux -L "$socket" new-session -d -s "$name" -x 100 -y 30 "$@"
    sleep 1
    local pid; pid=$(pane_pid "$name")
    wait_for "$name" "defun"
    if [ "$name" = zornpad ]; then
        tmux -L "$socket" send-keys -t "$name" C-Home
        for _ in $(seq 1 "$middle_line"); do tmux -L "$socket" send-keys -t "$name" Down; done
    fi
    sleep 1
    local before; before=$(cpu_ticks "$pid")
    for _ in $(seq 1 20); do
        tmux -L "$socket" send-keys -t "$name" -l "$(printf 'q%.0s' $(seq 1 99))z"
        sleep 0.05
    done
    wait_for "$name" "qqqqz"
    sleep 1
    local after; after=$(cpu_ticks "$pid")
    local idle_before; idle_before=$(cpu_ticks "$pid")
    sleep 10
    local idle_after; idle_after=$(cpu_ticks "$pid")
    awk -v n="$name" -v t=$((after - before)) -v i=$((idle_after - idle_before)) -v hz="$hz" 'BEGIN {
        printf "%-8s %8.2f us CPU per typed character   idle %.1f %% CPU over 10 s\n", n, t / hz * 1e6 / 2000, i / hz / 10 * 100 }'
    tmux -L "$socket" kill-session -t "$name"
}

export TERM=xterm-256color LANG=C.UTF-8
measure zornpad "$zornpad" text.lsp
measure nano nano "+$middle_line" text.lsp
