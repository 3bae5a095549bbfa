# Typed text shows in the window and reaches the file: the window manager's
# close on the modified text asks "Save Edit ?", and Yes saves (under a name
# asked for: a file named on the command line is loaded, not named).
source "$(dirname "$0")/lib.sh" "$1" "$2"

printf '(old text)\n' >"$(zx_file start.lsp)"
zx_start start.lsp
zx_wait_until bash -c '[[ $(xdotool getwindowname "$0") == *start.lsp* ]]' "$ZX_WIN" ||
    zx_fail "title: $(xdotool getwindowname "$ZX_WIN")"
zx_capture "$ZX_META/before.png"
zx_type "new (défun f (x) x) "
zx_wait_changed "$ZX_META/before.png"
zx_close_saving_as saved.lsp
cmp -s <(printf 'new (d\xc3\xa9fun f (x) x) (old text)\n') "$(zx_file saved.lsp)" ||
    zx_fail "saved.lsp holds: $(od -c "$(zx_file saved.lsp)")"
