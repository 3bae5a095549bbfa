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
