#!/bin/sh
# Writes a Debian changelog for VERSION from the history of the git checkout SOURCE, one entry
# a commit, newest first, to OUTPUT:
#   changelog.sh SOURCE VERSION MAINTAINER OUTPUT
set -eu
if [ $# -ne 4 ]; then
    echo "usage: changelog.sh SOURCE VERSION MAINTAINER OUTPUT" >&2
    exit 2
fi
source_dir=$1
version=$2
maintainer=$3
exec >"$4"
if log=$(git -C "$source_dir" log --format='%s' 2>/dev/null) && [ -n "$log" ]; then
    date=$(git -C "$source_dir" log -1 --format='%aD')
else
    log="Built from a source tree without its history."
    date=$(LC_ALL=C date -R -u -d "@${SOURCE_DATE_EPOCH:-0}")
fi
printf 'raymaze (%s) unstable; urgency=medium\n\n' "$version"
# Each subject a bullet, wrapped to fit 80 columns.
printf '%s\n' "$log" | awk '{
    n = split($0, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78) { print line; line = "   " }
        line = line " " words[i]
    }
    print line
}'
printf '\n -- %s  %s\n' "$maintainer" "$date"
