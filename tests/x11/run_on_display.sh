# Runs a command under a virtual X server of its own: the unit tests that need a display.
#   run_on_display.sh ZORNPAD X11_PROBE COMMAND [ARGS...]
source "$(dirname "$0")/lib.sh" "$1" "$2"
shift 2
zx_start_server
"$@"
