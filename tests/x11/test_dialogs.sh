# Dialogs are windows of their own, transient for the main window and of the
# dialog type: the About box and the message boxes modal, the find dialog not,
# so a click on the main window and typing there go on beside it. The window manager's close
# on a modified text asks "Save Edit ?" in such a window; it offers Yes and
# No only, so Esc and the box's own close leave it standing; No ends the
# program with nothing written.
source "$(dirname "$0")/lib.sh" "$1" "$2"

dialog_is() {  # WINDOW TITLE STATE
    [[ $(zx_property "$1" transient-for) == "$ZX_WIN" ]] || zx_fail "$2: transient for $(zx_property "$1" transient-for)"
    [[ $(zx_property "$1" override-redirect) == 0 ]] || zx_fail "$2: not managed by the window manager"
    [[ $(zx_property "$1" state) == "$3" ]] || zx_fail "$2: state '$(zx_property "$1" state)', expected '$3'"
    zx_wait_until bash -c '[[ $(xdotool getwindowname "$0") == "$1" ]]' "$1" "$2" ||
        zx_fail "title '$(xdotool getwindowname "$1")', expected '$2'"
}

zx_start

# About: modal, it has the keyboard; Enter closes it and the main window has the keyboard again.
zx_key alt+h a
zx_wait_until zx_shown DIALOG || zx_fail "no About box"
about=$(zx_window_of DIALOG)
dialog_is "$about" "About zornPAD" MODAL
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$about" ||
    zx_fail "the About box has not the keyboard"
# The main window is held while it is open: its close is refused.
zx_close
sleep 0.3
zx_shown DIALOG && ! zx_ended || zx_fail "the main window closed under the About box"
zx_key Return
zx_wait_until zx_gone DIALOG || zx_fail "Enter did not close the About box"
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "the main window did not get the keyboard back"
# The box's own close button closes it too.
zx_key alt+h a
zx_wait_until zx_shown DIALOG || zx_fail "no About box the second time"
"$ZX_PROBE" close "$(zx_window_of DIALOG)"
zx_wait_until zx_gone DIALOG || zx_fail "the window manager's close did not close the About box"

# Find: modeless; it has the keyboard until the main window is clicked, then
# the text takes what is typed.
zx_key alt+e f
zx_wait_until zx_shown DIALOG || zx_fail "no find dialog"
find=$(zx_window_of DIALOG)
dialog_is "$find" "Find" ""
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$find" ||
    zx_fail "the find dialog has not the keyboard"
xdotool mousemove --window "$ZX_WIN" --sync 40 300 click 1
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$ZX_WIN" ||
    zx_fail "the clicked main window has not the keyboard"
zx_capture "$ZX_META/before.png"
zx_type "typed beside"
zx_wait_settled "$ZX_META/before.png"
[[ $(zx_window_of DIALOG) == "$find" ]] || zx_fail "the find dialog went away"

# The close on the modified text: the question in a modal dialog window.
zx_close
zx_wait_until bash -c '[[ $(xdotool getwindowname "$("$0" windows | awk '"'"'$2 == "DIALOG" { w = $1 } END { print w }'"'"')") == Exit ]]' "$ZX_PROBE" ||
    zx_fail "no question asked"
box=$(zx_window_of DIALOG)
dialog_is "$box" Exit MODAL
zx_key Escape
"$ZX_PROBE" close "$box"
sleep 0.3
! zx_ended && [[ $(zx_window_of DIALOG) == "$box" ]] || zx_fail "the question did not stay"
zx_key n
zx_wait_ended
zx_expect_status 0
[[ -z $(ls -A "$ZX_WORK") ]] || zx_fail "files written: $(ls -A "$ZX_WORK")"

# Yes saves what was typed beside the find dialog, the keyboard given to the
# main window from outside this time (as a window manager's switch does).
zx_start
zx_key alt+e f
zx_wait_until zx_shown DIALOG || zx_fail "no find dialog"
find=$(zx_window_of DIALOG)
zx_wait_until bash -c '[[ $("$0" describe "$1" | grep focused=) == focused=1 ]]' "$ZX_PROBE" "$find" ||
    zx_fail "the find dialog has not the keyboard"
xdotool windowfocus --sync "$ZX_WIN"
zx_capture "$ZX_META/before.png"
zx_type "kept text"
zx_wait_settled "$ZX_META/before.png"
zx_close_saving_as kept.lsp
cmp -s <(printf 'kept text') "$(zx_file kept.lsp)" || zx_fail "kept.lsp holds: $(od -c "$(zx_file kept.lsp)")"
