#!/usr/bin/env python3
"""What one event touches: distinct cache lines and pages of code and of data.

A key or a scroll wakes an editor on caches and address translations that
other programs have cooled, so what it costs follows what it touches more
than what it executes. This runs an editor under valgrind's lackey in tmux
(100x30, the Lisp text of terminal_compare.py), sends its events one at a
time (8 letters and their Backspaces, or 8 scrolls) and reports per event,
averaged: instructions, and the distinct 64-byte lines and 4 KB pages of code
per object, and of data.

Usage: bench/event_footprint.py path/to/editor type|scroll [down key] [end key]
  type: a letter then Backspace at a line's end, each an event;
  scroll: Down on the last row (mg recentres instead: compare with zornPAD's
  figures only for typing).
Needs tmux and valgrind. Slow: lackey runs the editor some hundred times slower.
"""
import bisect
import collections
import os
import shutil
import subprocess
import sys
import tempfile
import time

import terminal_compare

EVENTS = 8


def settle(log):
    # Lackey writes its trace as the editor runs: the event is over when the trace stops growing.
    size = -1
    while True:
        time.sleep(0.3)
        now = os.path.getsize(log) if os.path.exists(log) else 0
        if now == size:
            return now
        size = now


def trace(editor, mode, down, end, work):
    tmux, log = terminal_compare.tmux, os.path.join(work, "trace")
    terminal_compare.make_text(os.path.join(work, "text.lsp"))
    tmux("new-session", "-d", "-x", "100", "-y", "30",
         "cd %s && exec env HOME=%s TERM=xterm-256color LANG=C.UTF-8 valgrind --tool=lackey --trace-mem=yes "
         "--log-file=%s %s text.lsp" % (work, work, log, editor))
    try:
        time.sleep(3)
        settle(log)
        pid = int(tmux("list-panes", "-F", "#{pane_pid}").strip())
        with open("/proc/%d/maps" % pid) as f:
            maps = f.read()

        def send(*keys):
            tmux("send-keys", *keys)
            return settle(log)

        for _ in range(12 + (20 if mode == "scroll" else 0)):
            send(down)
        ends = [send(end)]
        for _ in range(EVENTS):
            if mode == "type":
                ends.append(send("-l", "x"))
                ends.append(send("BSpace"))
            else:
                ends.append(send(down))
    finally:
        subprocess.run(["tmux", "-L", terminal_compare.SOCKET, "kill-server"], capture_output=True)
    return log, maps, ends


def regions(maps):
    spans = []
    for line in maps.splitlines():
        fields = line.split()
        low, high = (int(x, 16) for x in fields[0].split("-"))
        spans.append((low, high, os.path.basename(fields[5]) if len(fields) > 5 else "[anonymous]"))
    spans.sort()
    return spans


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("type", "scroll"):
        raise SystemExit(__doc__)
    editor = os.path.realpath(sys.argv[1])
    down, end = (sys.argv[3:5] + ["Down", "End"][len(sys.argv[3:5]):])
    work = tempfile.mkdtemp()
    log, maps, ends = trace(editor, sys.argv[2], down, end, work)
    spans = regions(maps)
    starts = [s[0] for s in spans]

    def owner(address):
        i = bisect.bisect_right(starts, address) - 1
        return spans[i][2] if i >= 0 and address < spans[i][1] else "?"

    instructions, code_lines, code_pages = 0, collections.Counter(), collections.Counter()
    data_lines = data_pages = 0
    events = len(ends) - 1
    with open(log, "rb") as f:
        for begin, finish in zip(ends, ends[1:]):
            f.seek(begin)
            lines, pages, dlines, dpages = collections.defaultdict(set), collections.defaultdict(set), set(), set()
            for record in f.read(finish - begin).decode(errors="replace").splitlines():
                # "I  addr,size" for an instruction, " L|S|M addr,size" for data.
                if len(record) < 4 or record[0] not in "I ":
                    continue
                try:
                    address = int(record[3:].split(",")[0], 16)
                except ValueError:
                    continue
                if record[0] == "I":
                    instructions += 1
                    where = owner(address)
                    lines[where].add(address >> 6)
                    pages[where].add(address >> 12)
                else:
                    dlines.add(address >> 6)
                    dpages.add(address >> 12)
            for where in lines:
                code_lines[where] += len(lines[where])
                code_pages[where] += len(pages[where])
            data_lines += len(dlines)
            data_pages += len(dpages)
    shutil.rmtree(work, ignore_errors=True)

    print("%s, %s: %d events; per event, averaged" % (os.path.basename(editor), sys.argv[2], events))
    print("  instructions %d" % (instructions // events))
    print("  data: %.1f lines, %.1f pages" % (data_lines / events, data_pages / events))
    print("  code: %.1f lines, %.1f pages" % (sum(code_lines.values()) / events, sum(code_pages.values()) / events))
    for where, count in code_lines.most_common():
        print("    %-28s %6.1f lines %5.1f pages" % (where, count / events, code_pages[where] / events))


if __name__ == "__main__":
    main()
