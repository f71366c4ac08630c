#!/bin/sh
# Writes the Debian changelog for the package from CHANGELOG.md: one entry for each of its
# "## VERSION (YYYY-MM-DD)" sections, newest first as there, each "- " item a bullet, wrapped
# to fit 80 columns. An "## Unreleased" section at the top is passed over: no release holds it.
#   changelog.sh CHANGELOG.md DEBIAN_REVISION MAINTAINER OUTPUT
set -eu
if [ $# -ne 4 ] || [ ! -f "$1" ]; then
    echo "usage: changelog.sh CHANGELOG.md DEBIAN_REVISION MAINTAINER OUTPUT" >&2
    exit 2
fi
changes=$1
revision=$2
maintainer=$3
output=$4
# Dates are those of the sections, so the file depends on nothing but its source.
LC_ALL=C awk -v revision="$revision" -v maintainer="$maintainer" '
function flush_item() {
    if (item == "") return
    n = split(item, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78) { print line; line = "   " }
        line = line " " words[i]
    }
    print line
    item = ""
}
function close_entry() {
    flush_item()
    if (version == "") return
    cmd = "date -R -u -d " date " 2>/dev/null"
    stamp = ""
    cmd | getline stamp
    close(cmd)
    if (stamp == "") { print "changelog.sh: not a date: " date > "/dev/stderr"; failed = 1; exit 1 }
    printf "\n -- %s  %s\n", maintainer, stamp
    version = ""
}
/^## Unreleased$/ && entries == 0 && version == "" { next }
/^## / {
    close_entry()
    if (match($0, /^## [0-9][0-9.]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/) == 0) {
        print "changelog.sh: a section heading must read \"## VERSION (YYYY-MM-DD)\": " $0 > "/dev/stderr"
        failed = 1
        exit 1
    }
    version = $2
    date = substr($3, 2, 10)
    if (entries++ > 0) print ""
    printf "raymaze (%s-%s) unstable; urgency=medium\n\n", version, revision
    next
}
version == "" { next }
/^- / { flush_item(); item = substr($0, 3); gsub(/`/, "", item); next }
/^  [^ ]/ && item != "" { line = $0; gsub(/`/, "", line); item = item " " substr(line, 3); next }
/^[ \t]*$/ { flush_item(); next }
END {
    if (failed) exit 1
    close_entry()
    if (entries == 0) { print "changelog.sh: no \"## VERSION (YYYY-MM-DD)\" section" > "/dev/stderr"; exit 1 }
}' "$changes" >"$output"
