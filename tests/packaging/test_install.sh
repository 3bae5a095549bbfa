# Installing puts the program and its manual page under the chosen prefix.
set -u
build=${1:?usage: $0 build-directory}
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zp-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

out=$(cmake --install "$build" --prefix "$prefix" 2>&1) || fail "cmake --install failed: $out"
[[ -x $prefix/bin/zornpad ]] || fail "no program at bin/zornpad: $(cd "$prefix" && find . -type f)"
[[ -f $prefix/share/man/man1/zornpad.1 ]] || fail "no page at share/man/man1/zornpad.1: $(cd "$prefix" && find . -type f)"
cmp -s "$prefix/bin/zornpad" "$build/zornpad" || fail "the installed program is not the one built"
grep -q '^\.TH ZORNPAD 1' "$prefix/share/man/man1/zornpad.1" || fail "the installed page is not the manual page"

# Where the X front end was built: the desktop entry and its 32x32 icon.
if grep -q '^X11LIBS_FOUND:INTERNAL=1' "$build/CMakeCache.txt"; then
    entry=$prefix/share/applications/zornpad.desktop
    icon=$prefix/share/icons/hicolor/32x32/apps/zornpad.png
    [[ -f $entry ]] || fail "no desktop entry: $(cd "$prefix" && find . -type f)"
    grep -qx 'Exec=zornpad %f' "$entry" || fail "the entry does not start zornpad: $(cat "$entry")"
    grep -qx 'Icon=zornpad' "$entry" || fail "the entry names no icon: $(cat "$entry")"
    [[ -f $icon ]] || fail "no icon: $(cd "$prefix" && find . -type f)"
    [[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the icon is no PNG"
    # IHDR: width and height 32, 8 bits, RGBA.
    [[ $(tail -c +17 "$icon" | head -c 10 | od -An -tx1 | tr -d ' \n') == 00000020000000200806 ]] ||
        fail "the icon is not 32x32 RGBA"
fi
