# The screen at start: caption bar with the system-menu box and the title
# centred, the menu bar with its mnemonic letters underlined; closing an
# unmodified editor with Alt+F4 asks nothing and gives the terminal back.
source "$(dirname "$0")/lib.sh" "$1"

zp_start 100 30
zp_wait_row 0 "zornPAD"
zp_wait_row 1 "Help"

title_row=$(zp_row 0)
[[ ${title_row:0:3} == "[≡]" ]] || zp_fail "no system-menu box at the left of the caption: $title_row"
before=${title_row%%zornPAD*}
col=${#before}
((col >= 44 && col <= 48)) || zp_fail "title not centred (column $col of 100)"

[[ $(zp_row 1) =~ File\ +Edit\ +Repeat\ +Option\ +Help ]] || zp_fail "menu bar: $(zp_row 1)"
for word in File Edit Repeat Option Help; do
    first=${word:0:1}
    [[ $(zp_style 1 "$word") == *" 4" ]] || zp_fail "mnemonic of $word not underlined: $(zp_style 1 "$word")"
    [[ $(zp_style 1 "${word:1}") == *" -" ]] || zp_fail "rest of $word marked: $(zp_style 1 "${word:1}")"
done

zp_keys M-F4
zp_wait_ended
zp_expect_status 0
zp_expect_restored
