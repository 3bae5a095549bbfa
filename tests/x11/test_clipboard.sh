# The CLIPBOARD selection both ways: Copy serves the text as UTF8_STRING,
# STRING (Latin-1) and TARGETS, a large text through INCR; text another
# program copied is pasted, as ownership passed to it is noticed.
source "$(dirname "$0")/lib.sh" "$1" "$2"
command -v xclip >/dev/null || { echo "SKIP: xclip is not installed (./scripts/install-deps installs it)"; exit 77; }

clip() { xclip -o -selection clipboard "$@" 2>/dev/null; }

: >"$(zx_file clip.lsp)"
zx_start clip.lsp
zx_type "(copy me é)"
zx_key shift+Home ctrl+c
zx_wait_until bash -c '[[ $(xclip -o -selection clipboard 2>/dev/null) == "(copy me é)" ]]' ||
    zx_fail "the clipboard holds: $(clip)"
targets=$(clip -t TARGETS)
for target in UTF8_STRING STRING TARGETS; do
    grep -qx "$target" <<<"$targets" || zx_fail "$target not offered: $targets"
done
cmp -s <(printf '(copy me \xe9)') <(clip -t STRING) || zx_fail "STRING gives: $(clip -t STRING | od -c)"

# Another program copies: its text is what the paste key and Edit > Paste bring.
printf '(from outside)' | xclip -selection clipboard -i
zx_key End ctrl+v
zx_key alt+e p
zx_close_saving_as saved.lsp
cmp -s <(printf '(copy me \xc3\xa9)(from outside)(from outside)') "$(zx_file saved.lsp)" ||
    zx_fail "saved.lsp holds: $(od -c "$(zx_file saved.lsp)" | head)"

# A text larger than one request's chunk goes out in pieces.
for ((i = 0; i < 400; i++)); do printf '(line %03d with some text to make it longer than a chunk)\n' "$i"; done >"$(zx_file big.lsp)"
zx_start big.lsp
zx_key ctrl+Home shift+ctrl+End ctrl+c
zx_wait_until bash -c '[[ $(xclip -o -selection clipboard 2>/dev/null | wc -c) -ge 20000 ]]' ||
    zx_fail "the large text was not served: $(clip | wc -c) bytes"
cmp -s "$(zx_file big.lsp)" <(clip | tr -d '\r') || zx_fail "the large text came out changed"
# A requester that goes away in the middle: the editor serves the next one.
[[ $(timeout 10 "$ZX_PROBE" vanish) == incr ]] || zx_fail "the large text was not sent in chunks"
cmp -s "$(zx_file big.lsp)" <(clip | tr -d '\r') || zx_fail "the large text is not served after a requester went away"
zx_close
zx_key n  # Ctrl+C is a character message: the text counts as modified
zx_wait_ended
zx_expect_status 0
