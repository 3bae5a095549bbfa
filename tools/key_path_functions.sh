#!/usr/bin/env bash
# Lists the functions a typed key and a one-line scroll run through, for
# tools/key_path_functions.txt: an optimised build links them next to each
# other, so a key's work, which starts each time on caches and address
# translations other programs have cooled, touches fewer pages of code.
#
#   tools/key_path_functions.sh path/to/optimised/zornpad > tools/key_path_functions.txt
#
# Needs tmux and valgrind. Run it again when the road of a key or a scroll
# changes; a function missing from the list only lies where it would anyway.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
socket=keypath$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

for i in $(seq 450); do printf "(defun step-%d (x) (if (> x %d) (list x '(a b)) (* x %d)))\r\n" $i $i $((i + 1)); done > "$work/text.lsp"
tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 30 \
    "cd $work && exec env HOME=$work TERM=xterm-256color LANG=C.UTF-8 valgrind --tool=callgrind --demangle=no \
     --callgrind-out-file=$work/out $program $work/text.lsp"
send() { tmux -L "$socket" send-keys "$@"; sleep 0.15; }
sleep 6
valgrind=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
# Warm up, then count only what the keys and scrolls themselves run.
for i in $(seq 12); do send Down; done
send End
for i in $(seq 4); do send -l x; send BSpace; done
callgrind_control -z "$valgrind" >/dev/null 2>&1
for i in $(seq 20); do send -l x; send BSpace; done
for i in $(seq 20); do send Down; done
for i in $(seq 5); do send Up; done
callgrind_control -d "$valgrind" >/dev/null 2>&1
sleep 1

echo "# The functions a typed key, Backspace and a one-line scroll run through (written by"
echo "# tools/key_path_functions.sh); an optimised build links them side by side."
# Functions of the program itself that ran, without the suffixes of the
# compiler's copies (a list of names outlives the copies a build makes) or
# callgrind's marks of recursion.
python3 - "$work/out.1" "$program" <<'PY'
import re, sys
dump, program = sys.argv[1:3]
objects, functions, ran = {}, {}, set()
obj = current = None
for line in open(dump, errors="replace"):
    named = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
    if named:
        kind, ident, name = named.groups()
        table = objects if kind.endswith("ob") else functions
        if name:
            table[ident] = name
        if kind == "ob":
            obj = objects.get(ident)
        elif kind == "fn":
            current = functions.get(ident) if obj == program else None
    elif current and re.match(r"^[A-Za-z_]", current) and re.match(r"^[+*-]?\d*\s+[1-9]", line):
        ran.add(current)
print("\n".join(sorted({re.sub(r"(\.(lto_priv|isra|constprop|part|cold)\.\d+|\.cold|'\d+)+$", "", n) for n in ran})))
PY
