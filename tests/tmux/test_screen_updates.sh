# What the terminal shows is the text, after the screen was brought up to
# date the short ways: a character inserted or deleted within a line, and
# lines scrolled up and down by the terminal itself. Every text row is read
# back after each step, so a wrong shift or scroll shows as a wrong row.
source "$(dirname "$0")/lib.sh" "$1"

line() { printf '(line %03d (car cdr %d) "%s")' "$1" $(($1 * 7)) "$(printf '%*s' $(($1 % 9)) '' | tr ' ' x)"; }
for i in $(seq 0 199); do line "$i"; echo; done >"$(zp_file lines.lsp)"

# The 27 text rows (2 to 28) show lines first.. on, each row ending in the scroll bar.
rows_show() {  # first [line with its text changed] [its text]
    local first=$1 row want
    for row in $(seq 2 28); do
        want=$(line $((first + row - 2)))
        [[ $((first + row - 2)) == "${2:-}" ]] && want=$3
        [[ $(zp_text_row "$row") == "$want" ]] || return 1
        [[ $(zp_row "$row") =~ [▲█░▼]$ ]] || return 1
    done
}
expect_rows() {
    zp_wait_until rows_show "$@" || zp_fail "rows are not lines $1 on${2:+ with line $2 as '$3'}"
}

zp_start 100 30 lines.lsp
zp_wait_row 2 "$(line 0)"
expect_rows 0

# Inserted and deleted within a line: "(line 005 ..." becomes "(line XY005 ...",
# then "(line X005", "(line X5" and "(lineX5".
five=$(line 5)
rest=${five:6}
zp_keys Down Down Down Down Down Home Right Right Right Right Right Right
zp_type "XY"
expect_rows 0 5 "(line XY$rest"
zp_keys BSpace
expect_rows 0 5 "(line X$rest"
zp_keys Delete Delete
expect_rows 0 5 "(line X${rest:2}"
zp_keys Left BSpace
edited="(lineX${rest:2}"
expect_rows 0 5 "$edited"

# Down past the last row scrolls one line at a time, up again past the first.
for _ in $(seq 1 35); do zp_keys Down; done
expect_rows 14
zp_keys PageDown
expect_rows 40
for _ in $(seq 1 29); do zp_keys Up; done
expect_rows 37
zp_keys PageUp
expect_rows 11

# Typing in a scrolled view, at the start of a line and at its end.
eleven=$(line 11)
zp_keys Home
zp_type "(("
expect_rows 11 11 "((${eleven}"
zp_keys End
zp_type "))"
expect_rows 11 11 "((${eleven}))"

# A line emptied goes out as one erase to the line's end; the scroll bar's
# cell after the blanks is written again.
zp_keys Home S-End Delete
expect_rows 11 11 ""
zp_running || zp_fail "the editor ended"
zp_exit_without_saving
