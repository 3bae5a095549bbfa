# The program's screens in the X window look like their reviewed reference
# images (tests/x11/images): the main window after start on a small file,
# the File menu open, the About box and the find dialog.
source "$(dirname "$0")/lib.sh" "$1" "$2"
zx_use_test_fonts

printf '(defun greet (name)\n  (format t "Hello, ~a!~%%" name))\n' >"$(zx_file greet.lsp)"
zx_start greet.lsp
xdotool mousemove 0 0  # the pointer off the program's screen
zx_wait_until bash -c '[[ $(xdotool getwindowname "$0") == *greet.lsp* ]]' "$ZX_WIN" ||
    zx_fail "title: $(xdotool getwindowname "$ZX_WIN")"
zx_shot_settled "$ZX_META/main.png"
zx_expect_image main_window "$ZX_META/main.png"

# Each screen is left as it came, so the next starts from the main window again.
zx_shot_back_to_main() {
    zx_shot_settled "$ZX_META/back.png" "$1"
    cmp -s "$ZX_META/back.png" "$ZX_META/main.png" || zx_fail "$2 left the screen changed"
}

zx_key alt+f
zx_shot_settled "$ZX_META/file_menu.png" "$ZX_META/main.png"
zx_expect_image file_menu "$ZX_META/file_menu.png"
zx_key Escape
zx_shot_back_to_main "$ZX_META/file_menu.png" "the File menu"

zx_key alt+h a
zx_shot_settled "$ZX_META/about.png" "$ZX_META/main.png"
zx_expect_image about "$ZX_META/about.png"
zx_key Return
zx_shot_back_to_main "$ZX_META/about.png" "the About box"

zx_key alt+e f
zx_shot_settled "$ZX_META/find.png" "$ZX_META/main.png"
zx_expect_image find "$ZX_META/find.png"
zx_key Escape
zx_shot_back_to_main "$ZX_META/find.png" "the find dialog"

zx_expect_images_alike
zx_close
zx_wait_ended
zx_expect_status 0
