# Helpers for tests that run the real program in an X window on a virtual X
# server (Xvfb), driven with xdotool as a person would. A test script sources
# this file with the program's and the probe's paths:
#
#   source "$(dirname "$0")/lib.sh" "$1" "$2"
#   zx_start [ARGS...]        # Xvfb on a free display, the program in a fresh directory
#   zx_type "(défun)"; zx_key ctrl+c
#   zx_capture shot.png; zx_close; zx_wait_ended; zx_expect_status 0
#
# Each test gets its own X server and temporary directory, both removed when
# the script ends. No fixed sleeps where a state can be waited for: checks
# poll up to ZX_TIMEOUT seconds. Without Xvfb the test is skipped (status 77).

set -u

ZX_BIN=$(realpath "${1:?usage: $0 path-to-zornpad path-to-x11_probe}")
ZX_PROBE=$(realpath "${2:?usage: $0 path-to-zornpad path-to-x11_probe}")
ZX_TIMEOUT=${ZX_TIMEOUT:-40}
ZX_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/zp-x11-XXXXXX")
ZX_WORK=$ZX_ROOT/work
ZX_META=$ZX_ROOT/meta
ZX_XVFB_PID=""
ZX_WM_PID=""
ZX_PID=""
ZX_WIN=""
mkdir -p "$ZX_WORK" "$ZX_META"
export LANG=C.UTF-8

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./scripts/install-deps installs it)"
        rm -rf "$ZX_ROOT"
        exit 77
    fi
done

zx_cleanup() {
    [[ -n $ZX_PID ]] && kill "$ZX_PID" 2>/dev/null
    [[ -n ${ZX_WM_PID:-} ]] && kill "$ZX_WM_PID" 2>/dev/null
    [[ -n $ZX_XVFB_PID ]] && kill "$ZX_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$ZX_ROOT"
}
trap zx_cleanup EXIT

zx_fail() {
    echo "FAIL: $*" >&2
    if [[ -n $ZX_WIN ]] && "$ZX_PROBE" capture "$ZX_META/failed.png" "$ZX_WIN" 2>/dev/null; then
        mkdir -p "${TMPDIR:-/tmp}/zp-x11-failures"
        cp "$ZX_META/failed.png" "${TMPDIR:-/tmp}/zp-x11-failures/$(basename "$0" .sh).png"
        echo "(the window as it was: ${TMPDIR:-/tmp}/zp-x11-failures/$(basename "$0" .sh).png)" >&2
    fi
    [[ -s $ZX_META/stderr ]] && { echo "---- program's standard error ----" >&2; cat "$ZX_META/stderr" >&2; }
    # Which windows were up, and which had the keyboard, tell most waits that ran out.
    echo "---- the program's windows (window, type) and the keyboard's ----" >&2
    "$ZX_PROBE" windows >&2 2>/dev/null
    xdotool getwindowfocus >&2 2>/dev/null
    [[ -s $ZX_META/wm.log ]] && { echo "---- window manager ----" >&2; tail -5 "$ZX_META/wm.log" >&2; }
    [[ -s $ZX_META/xvfb.log ]] && { echo "---- X server on ${DISPLAY:-} ----" >&2; tail -5 "$ZX_META/xvfb.log" >&2; }
    exit 1
}

# zx_wait_until COMMAND...: runs COMMAND every 0.05 s until it succeeds.
zx_wait_until() {
    local deadline=$((SECONDS + ZX_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Starts Xvfb on the first display number that is free, 1024x768 in 24 bits.
# Xvfb chooses the number itself and tells it once it listens, so tests run
# side by side never take the same one.
zx_start_server() {
    # No reset when the last client goes: the next program started would find no server for a moment.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$ZX_META/display" >"$ZX_META/xvfb.log" 2>&1 &
    ZX_XVFB_PID=$!
    zx_wait_until bash -c '[[ -s $0 ]] || ! kill -0 "$1" 2>/dev/null' "$ZX_META/display" "$ZX_XVFB_PID"
    local number
    number=$(head -1 "$ZX_META/display" 2>/dev/null)
    [[ $number =~ ^[0-9]+$ ]] && kill -0 "$ZX_XVFB_PID" 2>/dev/null || zx_fail "no X server could be started"
    export DISPLAY=":$number"
    zx_wait_until xdotool getdisplaygeometry >/dev/null 2>&1 || zx_fail "the X server on $DISPLAY does not answer"
    # Keys of their own for the letters the tests type beyond ASCII:
    # xdotool would map them for a moment only, racing the program.
    "$ZX_PROBE" bind eacute || zx_fail "the keyboard could not be mapped"
}

# zx_start_window_manager: openbox on the test's X server, for what a
# reparenting window manager does to placement and focus; skips the test
# (status 77) where it is not installed.
zx_start_window_manager() {
    command -v openbox >/dev/null || { echo "SKIP: openbox is not installed (./scripts/install-deps installs it)"; exit 77; }
    [[ -n $ZX_XVFB_PID ]] || zx_start_server
    HOME=$ZX_META openbox --sm-disable >"$ZX_META/wm.log" 2>&1 &
    ZX_WM_PID=$!
    zx_wait_until "$ZX_PROBE" wm >/dev/null || zx_fail "the window manager did not start: $(cat "$ZX_META/wm.log")"
}

# zx_start [ARGS...]: the program in $ZX_WORK on the test's X server; waits
# for its window to be mapped and gives it the keyboard focus.
zx_start() {
    [[ -n $ZX_XVFB_PID ]] || zx_start_server
    rm -f "$ZX_META/status"
    (
        cd "$ZX_WORK" || exit 1
        HOME=$ZX_WORK "$ZX_BIN" "$@" </dev/null >"$ZX_META/stdout" 2>"$ZX_META/stderr" &
        echo $! >"$ZX_META/pid"
        wait $!
        echo $? >"$ZX_META/status.tmp"
        mv "$ZX_META/status.tmp" "$ZX_META/status"
    ) &
    ZX_PID=$!
    zx_wait_until zx_find_window || zx_fail "no window was mapped"
    xdotool windowfocus --sync "$ZX_WIN" 2>/dev/null || zx_fail "the window took no focus"
}

# The main window: of the program's windows the one of the normal type.
zx_find_window() {
    ZX_WIN=$(zx_window_of NORMAL)
    [[ -n $ZX_WIN ]]
}

# zx_window_of TYPE: the topmost of the program's viewable windows of a
# _NET_WM_WINDOW_TYPE (NORMAL, DIALOG, POPUP_MENU); nothing when none is shown.
zx_window_of() { "$ZX_PROBE" windows 2>/dev/null | awk -v type="$1" '$2 == type { w = $1 } END { if (w) print w }'; }
zx_shown() { [[ -n $(zx_window_of "$1") ]]; }
zx_gone() { [[ -z $(zx_window_of "$1") ]]; }
# zx_property WINDOW NAME: a line of `x11_probe describe` (geometry, type, state, ...).
zx_property() { "$ZX_PROBE" describe "$1" | sed -n "s/^$2=//p"; }
# The top of the main window's text: below the menu bar, the first white row.
zx_text_top() { "$ZX_PROBE" first "$ZX_WIN" 2 ffffff; }

# zx_type TEXT: the characters of TEXT, typed through the keyboard (XTEST).
zx_type() { xdotool type --delay 15 -- "$1"; }
# zx_key KEY...: xdotool key names (ctrl+c, shift+Home, alt+F4, Return, ...).
zx_key() { xdotool key --delay 15 "$@"; }

zx_capture() { "$ZX_PROBE" capture "$1" "$ZX_WIN" || zx_fail "could not capture the window"; }
zx_pixel() { "$ZX_PROBE" pixel "$ZX_WIN" "$1" "$2"; }
# The window manager's close button: WM_DELETE_WINDOW.
zx_close() { "$ZX_PROBE" close "$ZX_WIN"; }

# zx_close_saving_as NAME: the close button on a modified text, Yes to
# "Save Edit ?", the text saved under NAME; the program ends with status 0.
zx_close_saving_as() {
    zx_close
    zx_key y
    zx_type "$1"
    zx_key Return
    zx_wait_ended
    zx_expect_status 0
}

zx_file() { echo "$ZX_WORK/$1"; }

# zx_signal NAME: sends the signal to the program.
zx_signal() { kill -s "$1" "$(cat "$ZX_META/pid")"; }

zx_ended() { [[ -f $ZX_META/status ]]; }
zx_wait_ended() { zx_wait_until zx_ended || zx_fail "the program did not end"; }
zx_expect_status() {
    local status
    status=$(cat "$ZX_META/status")
    [[ $status == "$1" ]] || zx_fail "status $status, expected $1"
}

# zx_wait_changed FILE: the window's pixels differ from the capture in FILE.
zx_wait_changed() {
    zx_wait_until zx_differs "$1" || zx_fail "the window did not change"
}
zx_differs() {
    "$ZX_PROBE" capture "$ZX_META/now.png" "$ZX_WIN" && ! cmp -s "$1" "$ZX_META/now.png"
}

# zx_wait_settled FILE: the window differs from FILE and has stopped changing
# (two captures a quarter second apart are alike): typed keys are all shown.
zx_wait_settled() {
    zx_wait_changed "$1"
    cp "$ZX_META/now.png" "$ZX_META/settled.png"
    local deadline=$((SECONDS + ZX_TIMEOUT))
    while ((SECONDS < deadline)); do
        sleep 0.25
        "$ZX_PROBE" capture "$ZX_META/now.png" "$ZX_WIN" || break
        cmp -s "$ZX_META/now.png" "$ZX_META/settled.png" && return 0
        cp "$ZX_META/now.png" "$ZX_META/settled.png"
    done
    zx_fail "the window did not settle"
}

# ---- The screen compared with reviewed reference images ----
#
# zx_use_test_fonts before zx_start: the program sees only the fonts the
# README's install step installs, so its pixels do not hang on what else a
# machine has. zx_expect_image NAME FILE compares a shot with
# tests/x11/images/NAME.png (see x11/probe_compare.h for the tolerance). After a
# deliberate change of the look, write the references anew and look at each:
#
#   ZP_WRITE_IMAGES=1 ctest --test-dir build -R 'x11\.test_(reference_images|bracket_flash)'
#
# A screen that differs is left as NAME.seen.png beside NAME.diff.png (the
# reference faded, the differing pixels red) in ${TMPDIR:-/tmp}/zp-x11-failures.

ZX_IMAGES=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/images
ZX_FAILURES=${TMPDIR:-/tmp}/zp-x11-failures
ZX_IMAGES_DIFFERING=()

zx_use_test_fonts() {
    local file
    for file in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf \
        /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf; do
        [[ -f $file ]] && continue
        echo "SKIP: $file is missing (./scripts/install-deps installs fonts-dejavu-core and fonts-liberation)"
        exit 77
    done
    # The generic names chosen here, and one way of drawing them, whatever the machine's settings say.
    cat >"$ZX_META/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <cachedir>$ZX_ROOT/font-cache</cachedir>
  <alias binding="same"><family>sans</family><prefer><family>sans-serif</family></prefer></alias>
  <alias binding="same"><family>mono</family><prefer><family>monospace</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
CONF
    export FONTCONFIG_FILE=$ZX_META/fonts.conf
}

# zx_shot FILE: the program's screen area (its window and any menu or dialog over it).
zx_shot() { "$ZX_PROBE" shot "$1" "$ZX_WIN" || zx_fail "could not take a shot of the screen"; }

# zx_shot_settled FILE [BEFORE]: a shot once the screen differs from the shot
# BEFORE (when given) and has stopped changing (alike a third of a second later).
zx_shot_settled() {
    local deadline=$((SECONDS + ZX_TIMEOUT))
    zx_shot "$1"
    while [[ -n ${2:-} ]] && cmp -s "$1" "$2"; do
        ((SECONDS < deadline)) || zx_fail "the screen did not change"
        sleep 0.05
        zx_shot "$1"
    done
    while ((SECONDS < deadline)); do
        sleep 0.33
        zx_shot "$ZX_META/again.png"
        cmp -s "$1" "$ZX_META/again.png" && return 0
        mv "$ZX_META/again.png" "$1"
    done
    zx_fail "the screen did not settle"
}

# zx_expect_image NAME FILE: FILE looks like the reference NAME, or becomes it
# when ZP_WRITE_IMAGES is set. A difference is noted; zx_expect_images_alike
# ends the test on it, so one run shows every image that differs.
zx_expect_image() {
    local reference=$ZX_IMAGES/$1.png
    if [[ -n ${ZP_WRITE_IMAGES:-} ]]; then
        mkdir -p "$ZX_IMAGES"
        cp "$2" "$reference" || zx_fail "could not write $reference"
        echo "wrote $reference: look at it before committing it"
        return 0
    fi
    [[ -f $reference ]] || zx_fail "no reference image $reference (write it with ZP_WRITE_IMAGES=1, then look at it)"
    local verdict
    verdict=$("$ZX_PROBE" compare "$2" "$reference" "$ZX_META/$1.diff.png")
    case $? in
        0) echo "$1: $verdict" ;;
        1)
            mkdir -p "$ZX_FAILURES"
            cp "$2" "$ZX_FAILURES/$1.seen.png"
            [[ -f $ZX_META/$1.diff.png ]] && cp "$ZX_META/$1.diff.png" "$ZX_FAILURES/$1.diff.png"
            echo "$1 differs from $reference: $verdict" >&2
            echo "  (seen: $ZX_FAILURES/$1.seen.png, differences in red: $ZX_FAILURES/$1.diff.png)" >&2
            ZX_IMAGES_DIFFERING+=("$1")
            ;;
        *) zx_fail "could not compare $2 with $reference" ;;
    esac
}

zx_expect_images_alike() {
    ((${#ZX_IMAGES_DIFFERING[@]} == 0)) || zx_fail "screens unlike their references: ${ZX_IMAGES_DIFFERING[*]}"
}
