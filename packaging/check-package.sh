#!/bin/sh
# Checks the Debian package the way Debian's tools do, then installs it, runs the installed
# program in a real window, removes it and sees that nothing is left. Needs root, a build of
# the window tests in BUILD, and the package:
#   check-package.sh BUILD PACKAGE.deb
set -eu
if [ $# -ne 2 ] || [ ! -f "$2" ] || [ ! -x "$1/tests/test_window_app" ]; then
    echo "usage: check-package.sh BUILD PACKAGE.deb (BUILD holding the built window tests)" >&2
    exit 2
fi
build=$1
deb=$(realpath "$2")
here=$(dirname "$0")
fail() { echo "check-package: $*" >&2; exit 1; }

echo "-- desktop-file-validate"
desktop-file-validate "$here/raymaze.desktop"

echo "-- the menu entry's Exec"
# lintian only warns when the program the menu entry starts is not in the package: a bare name
# must be a file of the package in a folder of the usual PATH, a path a file of the package.
program=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/raymaze.desktop |
    sed -n 's/^Exec=\([^ ]*\).*/\1/p')
[ -n "$program" ] || fail "the menu entry has no Exec"
contents=$(dpkg-deb --contents "$deb" | awk '{ print substr($6, 2) }')
case $program in
    /*) candidates=$program ;;
    *) candidates="/usr/local/bin/$program /usr/bin/$program /bin/$program /usr/local/games/$program /usr/games/$program" ;;
esac
found=""
for candidate in $candidates; do
    if printf '%s\n' "$contents" | grep -qxF "$candidate"; then found=$candidate; fi
done
[ -n "$found" ] || fail "the menu entry's Exec=$program names no program the package installs"
echo "Exec=$program is $found"

echo "-- lintian"
# Errors fail the check; every warning left is named in the README.
lintian --fail-on error "$deb"

echo "-- man --warnings"
manual=$(mktemp)
trap 'rm -f "$manual" /tmp/raymaze-files.*' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man6/raymaze.6.gz | gunzip >"$manual"
warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"

echo "-- install, run, remove"
before=$(mktemp /tmp/raymaze-files.XXXXXX)
after=$(mktemp /tmp/raymaze-files.XXXXXX)
find /usr -xdev | sort >"$before"
apt-get install -y -q "$deb" >/dev/null
[ -x /usr/games/raymaze ] || fail "the package put no program in /usr/games"
RAYMAZE_PROGRAM=/usr/games/raymaze "$build/tests/test_window_app" \
    --gtest_filter=WindowApp.OpensA320By200WindowThatStaysOpenAndClosesCleanly
apt-get remove -y -q raymaze >/dev/null
find /usr -xdev | sort >"$after"
if ! cmp -s "$before" "$after"; then
    diff "$before" "$after" >&2 || true
    fail "apt-get remove left /usr other than it was before the install"
fi
echo "check-package: the package passes"
