#!/usr/bin/env python3
"""zornPAD beside nano and mg in tmux, as a user sees them.

Each editor runs at 100x30 on the same 30 KB Lisp file of distinct lines and
gets one key per event: the key is sent, the screen is read until it shows
the key's effect, then the next key goes. The editors run side by side and
take turns, one event each, so that the shared machine's changing load
falls on all of them alike. Per event it reports the process's
CPU time (the scheduler's own per-task count, /proc/PID/task/*/schedstat)
and the bytes it wrote to the terminal (/proc/PID/io wchar), for a typed
key (a letter, then Backspace, at a line's end) and for a one-line scroll
(Down on the last row); then its CPU use over 10 idle seconds and its peak
memory (VmHWM).

Usage: bench/terminal_compare.py path/to/zornpad [typed keys, 100 by default] [--before path/to/older/zornpad]
                                  [--floor path/to/floor_editor]
With --before, an older build runs in the same session too, for a fair before and after.
With --floor, bench/floor/floor_editor.cpp runs too: what waking a process,
reading a key and writing a few bytes cost on this machine. An editor's
figure less the floor's is what its own work costs.
Needs tmux, nano and mg (installed with apt-get when missing, as root).
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

COLS, ROWS = 100, 30
SOCKET = "zpcompare%d" % os.getpid()
TIMEOUT = 10.0


def tmux(*args):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null"] + list(args),
                          check=True, capture_output=True, text=True).stdout


def screen(name):
    return tmux("capture-pane", "-p", "-t", name).split("\n")


def wait_until(name, test, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        rows = screen(name)
        if test(rows):
            return rows
        time.sleep(0.005)
    raise SystemExit("%s: timed out waiting for %s\n%s" % (name, what, "\n".join(screen(name))))


def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            total += int(f.read().split()[0])
    return total


def written(pid):
    with open("/proc/%d/io" % pid) as f:
        for line in f:
            if line.startswith("wchar:"):
                return int(line.split()[1])
    return 0


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def make_text(path):
    words = ["car", "cdr", "cons", "lambda", "let", "defun", "mapcar", "list", "apply", "setq", "cond"]
    lines, size, i = [], 0, 0
    while size < 30000:
        line = "%s(%s %s (%s %d %s))  ; line %d" % ("  " * (i % 4), words[i % 11], words[i * 7 % 11],
                                                     words[i * 3 % 11], i, words[i * 5 % 11], i)
        lines.append(line)
        size += len(line) + 1
        i += 1
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def has_line(rows, n, suffix=""):
    pattern = re.compile(r"; line %d%s(\s|$|[^\w])" % (n, re.escape(suffix)))
    return any(pattern.search(r) for r in rows)


def cursor_row(name):
    return int(tmux("display", "-p", "-t", name, "#{cursor_y}").strip())


class Measure:
    def __init__(self, pid):
        self.pid, self.cpu, self.bytes = pid, [], []

    def event(self, send, settle):
        cpu, out = cpu_ns(self.pid), written(self.pid)
        send()
        settle()
        time.sleep(0.02)  # what the editor does after the screen changed counts too
        self.cpu.append(cpu_ns(self.pid) - cpu)
        self.bytes.append(written(self.pid) - out)


def session(name, command, events, scrolls, down_key, end, results):
    """One editor's part of the run: yields after each measured event, so
    that the editors take turns event by event and a change in the machine's
    load falls on all of them alike."""
    tmux("new-session", "-d", "-s", name, "-x", str(COLS), "-y", str(ROWS),
         "exec env TERM=xterm-256color LANG=C.UTF-8 " + command)
    pid = int(tmux("display", "-p", "-t", name, "#{pane_pid}").strip())
    wait_until(name, lambda rows: has_line(rows, 0), "the text")
    time.sleep(0.5)
    keys = lambda *k: tmux("send-keys", "-t", name, *k)

    # Typing: a letter at the end of the line on the screen's middle row, then Backspace.
    line = 12
    for _ in range(line):
        keys(down_key)
    keys(end)
    wait_until(name, lambda rows: cursor_row(name) > 5, "the caret to move")
    time.sleep(0.3)
    typing = Measure(pid)
    for i in range(events):
        if i % 2 == 0:
            typing.event(lambda: keys("-l", "x"), lambda: wait_until(name, lambda r: has_line(r, line, "x"), "x"))
        else:
            typing.event(lambda: keys("BSpace"), lambda: wait_until(name, lambda r: not has_line(r, line, "x"), "Backspace"))
        yield

    # Scrolling: Down with the caret on the last row of the text. Where an
    # editor moves the caret off that row when it scrolls (mg recentres), the
    # Downs that bring it back are not measured.
    def top():
        return min(int(n) for n in re.findall(r"; line (\d+)", "\n".join(screen(name))))

    def down():
        nonlocal line
        keys(down_key)
        line += 1
        wait_until(name, lambda r: has_line(r, line), "line %d" % line)
        time.sleep(0.02)

    bottom = None
    while bottom is None:
        row, first = cursor_row(name), top()
        down()
        if top() != first:
            bottom = row
    scroll = Measure(pid)
    while len(scroll.cpu) < scrolls:
        if cursor_row(name) != bottom:
            while cursor_row(name) != bottom:
                down()
            # The others take their turns before the measured event, as they
            # do for every other: an editor's own Downs just before it would
            # leave its caches warm for it.
            yield
        nxt = line + 1
        scroll.event(lambda: keys(down_key), lambda: wait_until(name, lambda r: has_line(r, nxt), "line %d" % nxt))
        line = nxt
        yield
    if os.environ.get("ZP_COMPARE_EVENTS"):
        print(name, "typing", typing.bytes, typing.cpu, "\n", name, "scroll", scroll.bytes, scroll.cpu, file=sys.stderr)
    results[name] = (pid, typing, scroll)


def run(editors, events, scrolls):
    """Runs every editor's session in turns; then their idle CPU over the
    same 10 seconds, and their peak memory."""
    results = {}
    turns = [session(name, command, events, scrolls, down, end, results) for name, command, down, end in editors]
    while turns:
        for turn in list(turns):
            if next(turn, StopIteration) is StopIteration:
                turns.remove(turn)
    time.sleep(1)
    idle_before = {name: cpu_ns(r[0]) for name, r in results.items()}
    time.sleep(10)
    rows = []
    for name, _, _, _ in editors:
        pid, typing, scroll = results[name]
        idle = (cpu_ns(pid) - idle_before[name]) / 10e9 * 100
        rows.append((name, typing, scroll, idle, peak_kb(pid)))
        tmux("kill-session", "-t", name)
    return rows


def main():
    args = sys.argv[1:]
    def option(name):
        if name not in args:
            return None
        at = args.index(name)
        if at + 1 >= len(args):
            raise SystemExit(__doc__)
        value = os.path.realpath(args[at + 1])
        del args[at:at + 2]
        return value
    before, floor = option("--before"), option("--floor")
    if not args:
        raise SystemExit(__doc__)
    zornpad = os.path.realpath(args[0])
    events = int(args[1]) if len(args) > 1 else 100
    # mg scrolls half a screen at a time: its 686 lines allow about 40.
    scrolls = min(events, 40)
    for tool in ("nano", "mg"):
        if not shutil.which(tool):
            subprocess.run(["apt-get", "install", "-y", "-qq", tool], check=True, capture_output=True)
    work = tempfile.mkdtemp()
    os.chdir(work)
    make_text("text.lsp")
    # mg knows the arrows but not the End key: its own keys for both.
    editors = [("zornpad", zornpad + " text.lsp", "Down", "End"), ("nano", "nano text.lsp", "Down", "End"),
               ("mg", "mg text.lsp", "C-n", "C-e")]
    if before:
        editors.insert(1, ("before", before + " text.lsp", "Down", "End"))
    if floor:
        editors.append(("floor", floor + " text.lsp", "Down", "End"))
    try:
        # One server for every editor: a server that quits when a session ends
        # may still hold the socket when the next session starts, which fails.
        tmux("start-server", ";", "set-option", "-g", "exit-empty", "off")
        results = run(editors, events, scrolls)
    finally:
        subprocess.run(["tmux", "-L", SOCKET, "kill-server"], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)

    print("%d typed keys, %d scrolls, tmux %dx%d, 30 KB Lisp text; mean (median) per event" % (events, scrolls, COLS, ROWS))
    print("%-8s %22s %18s %22s %18s %10s %9s" % ("", "typed key: CPU us", "bytes", "one-line scroll: CPU us",
                                                 "bytes", "idle CPU", "peak MB"))
    for name, typing, scroll, idle, peak in results:
        def pair(values, scale):
            return "%.1f (%.1f)" % (statistics.mean(values) / scale, statistics.median(values) / scale)
        print("%-8s %22s %18s %22s %18s %9.2f%% %9.1f" % (name, pair(typing.cpu, 1000), pair(typing.bytes, 1),
                                                          pair(scroll.cpu, 1000), pair(scroll.bytes, 1), idle,
                                                          peak / 1024))


if __name__ == "__main__":
    main()
