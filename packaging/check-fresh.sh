#!/bin/sh
# Proves the package on fresh machines of both current Debian releases, 12 (bookworm) and 13
# (trixie). For each, in a new minimal root with only git added, clones this checkout (its
# committed state), runs scripts/play alone and has its walk tool write pictures, builds the
# package with scripts/package, then everything but the page
# in Release with warnings as errors on that release's compiler. Then installs that package
# into a second new root of the same release that holds nothing else, runs the installed
# program there in a real window (the X server and the window test run on this machine, the
# program in the root) and without a display, and removes it. Needs root, and a build of the
# window tests in BUILD:
#   check-fresh.sh BUILD [RELEASE...]       (bookworm and trixie unless named)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
checkout=$(cd "$here/.." && pwd)
if [ $# -lt 1 ] || [ ! -x "$1/tests/test_window_app" ]; then
    echo "usage: check-fresh.sh BUILD [RELEASE...] (BUILD holding the built window tests)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
releases=${*:-bookworm trixie}
fail() { echo "check-fresh: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "must run as root, to make the roots and enter them"
. "$checkout/scripts/setup.sh"
ensure_packages debootstrap

# Debian's own mirror, as this machine's apt sources name it for bookworm; no other host. The
# same archive holds every release.
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
    /^[ \t]*$/ { if (uris != "" && suites ~ /(^| )bookworm( |$)/ && mirror == "") mirror = uris; uris = ""; suites = ""; next }
    /^URIs:/ { uris = $2 }
    /^Suites:/ { $1 = ""; suites = $0 " " }
    END { if (uris != "" && suites ~ /(^| )bookworm( |$)/ && mirror == "") mirror = uris; print mirror }')
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
    mirror=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) break;
                                if ($(i + 1) == "bookworm") { print $i; exit } }' /etc/apt/sources.list)
fi
[ -n "$mirror" ] || fail "this machine's apt sources name no mirror for bookworm"

work=$(mktemp -d /var/tmp/raymaze-fresh.XXXXXX)
log="$work/log"
# Every mount this script makes is undone, on failure too; the roots are removed only when
# nothing is mounted in them any more.
cleanup() {
    status=$?
    for root in "$work"/*/build "$work"/*/run; do
        for point in tmp/.X11-unix dev sys proc; do
            if mountpoint -q "$root/$point" 2>/dev/null; then
                umount "$root/$point" || umount -l "$root/$point" || true
            fi
        done
    done
    if grep -q " $work/" /proc/mounts; then
        echo "check-fresh: something is still mounted under $work; left it in place" >&2
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# step WHAT COMMAND...: runs the command with its output in the log, and shows the log's end
# when it fails.
step() {
    what=$1
    shift
    echo "-- $what"
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        fail "$what failed"
    fi
}

# enter ROOT COMMAND: runs a shell command in a root as a fresh login would, with none of
# this machine's environment.
enter() {
    root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive /bin/sh -ec "$1"
}

mount_system() {
    mount -t proc proc "$1/proc"
    mount -t sysfs sysfs "$1/sys"
    mount --bind /dev "$1/dev"
}

# prove RELEASE: the package built, installed, run and removed on fresh roots of a release.
prove() {
    release=$1
    here_work="$work/$release"
    mkdir -p "$here_work"
    started=$(date +%s)
    step "debootstrap --variant=minbase $release from $mirror" \
        debootstrap --variant=minbase "$release" "$here_work/base" "$mirror"
    # What every installed system has and a bare root lacks: a name for this machine's
    # loopback, and the way to the mirror's name.
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$here_work/base/etc/hosts"
    cp /etc/resolv.conf "$here_work/base/etc/resolv.conf"
    cp -a "$here_work/base" "$here_work/build"
    cp -a "$here_work/base" "$here_work/run"
    rm -rf "$here_work/base"

    echo "-- the first $release root: git, a clone, scripts/package"
    mount_system "$here_work/build"
    git clone --quiet --bare "$checkout" "$here_work/build/srv/raymaze.git"
    step "apt-get install git" enter "$here_work/build" "apt-get update -q && apt-get install -y -q git"
    # scripts/play alone, with a display named that is not there: it installs, builds and
    # starts the program, which says there is no display; its walk tool then writes pictures.
    step "git clone, scripts/play alone, and its walk tool's pictures" \
        enter "$here_work/build" "git clone -q /srv/raymaze.git /root/raymaze && cd /root/raymaze && \
            status=0 && { DISPLAY=:99 scripts/play || status=\$?; } && test \$status -eq 1 && \
            build-release/tools/raymaze_walk --png /tmp/last.png --gif /tmp/walk.gif docs/walk.txt && \
            test -s /tmp/last.png && test -s /tmp/walk.gif"
    step "scripts/package" enter "$here_work/build" "cd /root/raymaze && scripts/package"
    grep '^raymaze: that is' "$log" || true
    tail -n 1 "$log"
    # The release's own compiler: a Release build of everything but the page, with warnings
    # as errors.
    step "a Release build with warnings as errors, its tests and benchmarks, on $release's compiler" \
        enter "$here_work/build" "apt-get install -y -q --no-install-recommends cmake g++ make pkg-config \
            libsdl1.2-compat-dev libgtest-dev libbenchmark-dev libpng-dev libgif-dev zlib1g-dev libx11-dev \
            libxtst-dev nodejs && cd /root/raymaze && g++ --version | head -n 1 && \
            cmake -S . -B build-werror -DCMAKE_BUILD_TYPE=Release -DRAYMAZE_WERROR=ON -DRAYMAZE_TESTS=ON \
                -DRAYMAZE_BENCHMARKS=ON -DRAYMAZE_WEB=OFF >/dev/null && cmake --build build-werror -j \$(nproc)"
    grep -m 1 '^g++ (' "$log" || true
    set -- "$here_work"/build/root/raymaze/build-package/raymaze_*.deb
    [ -f "$1" ] || fail "scripts/package made no package on $release"
    deb=$(basename "$1")
    cp "$1" "$here_work/run/root/$deb"

    echo "-- the second $release root: the package alone"
    mount_system "$here_work/run"
    mkdir -p "$here_work/run/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$here_work/run/tmp/.X11-unix"
    step "apt-get install ./$deb" enter "$here_work/run" "apt-get update -q && apt-get install -y -q ./root/$deb"
    grep -E '^(Setting up|Unpacking) (raymaze|libsdl)' "$log" || true
    [ -x "$here_work/run/usr/games/raymaze" ] || fail "the package put no program in /usr/games on $release"

    echo "-- the installed program in a window"
    # The window test starts the program through this: the same process, inside the root.
    cat >"$here_work/raymaze-in-root" <<EOF_
#!/bin/sh
exec chroot "$here_work/run" /usr/games/raymaze "\$@"
EOF_
    chmod +x "$here_work/raymaze-in-root"
    RAYMAZE_PROGRAM="$here_work/raymaze-in-root" "$build/tests/test_window_app" \
        --gtest_filter=WindowApp.OpensA320By200WindowThatStaysOpenAndClosesCleanly

    echo "-- the installed program without a display"
    for term in xterm ""; do
        status=0
        output=$(timeout 10 chroot "$here_work/run" /usr/bin/env -i TERM="$term" PATH=/usr/bin:/bin /usr/games/raymaze \
            </dev/null 2>&1) || status=$?
        case "$status:$output" in
            "1:Unable to init SDL: no display"*) echo "TERM=$term: status 1, $output" ;;
            *) fail "without a display (TERM=$term) on $release the program ended with status $status, saying: $output" ;;
        esac
    done

    step "apt-get remove raymaze" enter "$here_work/run" "apt-get remove -y -q raymaze"
    [ ! -e "$here_work/run/usr/games/raymaze" ] || fail "apt-get remove left /usr/games/raymaze on $release"
    echo "check-fresh: the package builds, installs, runs and is removed on fresh $release ($(($(date +%s) - started)) s)"
}

for release in $releases; do
    prove "$release"
done
