# Start on a file and edit it; Save As with the text filter and the name NOTES
# gives NOTES.TXT; Exit answering Yes to "Save Edit ?" saves.
source "$(dirname "$0")/lib.sh" "$1"

printf '(old text)\n' >"$(zp_file start.lsp)"
zp_start 100 30 start.lsp
zp_wait_row 2 "(old text)"
zp_type "new "
zp_wait_row 2 "new (old text)"
zp_keys M-f
zp_wait_for "Save As"
zp_keys a
zp_wait_for "File Name:"
zp_keys M-t
sleep 0.3
zp_keys Down
zp_wait_for "Text file (*.txt)"
zp_keys M-n
zp_keys Home
zp_keys S-End
zp_type "NOTES"
zp_keys Enter
zp_wait_until bash -c '[[ -f "$0" ]]' "$(zp_file NOTES.TXT)" || zp_fail "NOTES.TXT was not written"
cmp -s <(printf 'new (old text)\n') "$(zp_file NOTES.TXT)" || zp_fail "NOTES.TXT holds: $(od -c "$(zp_file NOTES.TXT)")"
zp_wait_row 0 "NOTES.TXT"

zp_keys C-Home
zp_type "more "
zp_wait_row 2 "more new"
zp_keys M-f
zp_wait_for "Exit"
zp_keys x
zp_wait_for "Save Edit ?"
zp_keys y
zp_wait_ended
zp_expect_status 0
cmp -s <(printf 'more new (old text)\n') "$(zp_file NOTES.TXT)" || zp_fail "Exit did not save: $(od -c "$(zp_file NOTES.TXT)")"
