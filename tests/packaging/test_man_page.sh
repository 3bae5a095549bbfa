# The manual page renders without a single warning from groff or man, and
# covers what a user looks for in it.
set -u
page=${1:?usage: $0 path-to-zornpad.1}
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[[ -z $warnings ]] || fail "groff warns: $warnings"
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man failed: $warnings"
    [[ -z $warnings ]] || fail "man warns: $warnings"
fi

text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$page" 2>/dev/null | sed 's/.\x08//g')
for heading in NAME SYNOPSIS DESCRIPTION "COMMAND LINE" KEYS FILES "EXIT STATUS"; do
    grep -q "^$heading\$" <<<"$text" || fail "no section $heading"
done
for phrase in "zornpad [file]" ZPD.INI F10 Alt+F4 Ctrl+V "128+n"; do
    grep -qF -- "$phrase" <<<"$text" || fail "the page never says: $phrase"
done
