# The wait cursor while the program is busy, the I-beam over the text
# otherwise. The program loads its file from a slow disk (a library preloaded
# into it makes that file's first read wait); the probe tells the cursor the
# X server shows by its image (XFIXES), against the server's own watch and
# I-beam.
source "$(dirname "$0")/lib.sh" "$1" "$2"
shim=$(dirname "$ZX_PROBE")/x11_slow_read.so
[[ -f $shim ]] || zx_fail "the slow disk $shim was not built"

cursor_over_text() { "$ZX_PROBE" cursor "$ZX_WIN" 275 250; }
title() { xdotool getwindowname "$ZX_WIN"; }

printf '(slow to load)\n' >"$(zx_file busy.lsp)"
export ZX_SLOW_FILE=busy.lsp ZX_SLOW_MS=4000
LD_PRELOAD=$shim zx_start busy.lsp
unset ZX_SLOW_FILE ZX_SLOW_MS

zx_wait_until bash -c '[[ $("$0" cursor "$1" 275 250) == watch ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "no watch while the file loads: $(cursor_over_text)"
[[ $(title) != *busy.lsp* ]] || zx_fail "the watch showed only after the file was loaded"
zx_wait_until bash -c '[[ $(xdotool getwindowname "$0") == *busy.lsp* ]]' "$ZX_WIN" || zx_fail "title: $(title)"
zx_wait_until bash -c '[[ $("$0" cursor "$1" 275 250) == ibeam ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "after loading the cursor over the text is $(cursor_over_text)"

zx_close
zx_wait_ended
zx_expect_status 0
