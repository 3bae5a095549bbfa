#!/usr/bin/env bash
# Runs the X front end's benchmark on a virtual X server of its own.
#   bench/x11/run.sh BUILD-DIRECTORY
set -u
build=$(realpath "${1:?usage: $0 build-directory}")
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (./scripts/install-deps installs it)"; exit 1; }
for ((n = 90; n < 190; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    server=$!
    trap 'kill $server 2>/dev/null' EXIT
    for ((i = 0; i < 100; i++)); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.05; done
    DISPLAY=":$n" "$build/bench/x11_bench" "$build/zornpad" "${@:2}"
    exit $?
done
echo "no free display number" >&2
exit 1
