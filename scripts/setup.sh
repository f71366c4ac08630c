# Sourced by the other scripts: installs what a build needs, on Debian and Ubuntu with
# apt-get (through sudo when not root); elsewhere it names the packages and stops.

# Debian packages the build needs; those the walk tool's pictures need (--png, --gif), which
# either command installs; and those the tests need besides.
BUILD_PACKAGES="cmake g++ make pkg-config"
PICTURE_PACKAGES="libpng-dev libgif-dev"
# The face the page names first, so that its pictures come out the same on any machine.
PAGE_FONT_PACKAGES="fonts-dejavu-core"
# The page's browser suite runs in three engines: Chromium, Firefox ESR and WebKitGTK's MiniBrowser.
TEST_PACKAGES="$PICTURE_PACKAGES libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev valgrind nodejs emscripten esbuild chromium chromium-driver firefox-esr webkit2gtk-driver python3-selenium"

installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# announce_install PACKAGE...: says how many packages installing these brings, how much apt
# will fetch and what it will take on disk, as apt works it out without installing anything.
announce_install() {
    plan=$(LC_ALL=C $sudo apt-get install --assume-no --no-install-recommends "$@" 2>/dev/null || true)
    count=$(printf '%s\n' "$plan" | sed -n 's/.* \([0-9][0-9]*\) newly installed.*/\1/p')
    fetch=$(printf '%s\n' "$plan" | sed -n 's/^Need to get \(.*\) of archives\.$/\1/p')
    disk=$(printf '%s\n' "$plan" | sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p')
    if [ -n "$count" ]; then
        [ "$count" = 1 ] && noun=package || noun=packages
        echo "raymaze: that is $count $noun to install, ${fetch:-nothing} to download, ${disk:-nothing more} on disk"
    fi
}

# ensure_npm: npm, for the auditors the page's tests take from its registry, unless one is here
# already (a Node.js from elsewhere brings its own, beside which Debian's cannot be installed).
ensure_npm() {
    command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# ensure_npm_registry FOLDER: npm reaches its registry, unless the auditors are in FOLDER
# already; else one line says so, what failed and what to try, and the script stops.
ensure_npm_registry() {
    [ -d "$1/node_modules" ] && return 0
    registry=$(npm config get registry 2>/dev/null || echo "npm's registry")
    if ! why=$(npm ping --fetch-timeout=30000 --fetch-retries=1 2>&1); then
        why=$(printf '%s\n' "$why" | grep -m1 -i 'err' | sed 's/^npm [A-Za-z]*!* *//')
        echo "raymaze: npm cannot reach $registry (${why:-no answer}), from which the page's tests take their auditors and Firefox's driver: check the network, and that npm trusts the registry's certificate (NODE_EXTRA_CA_CERTS, npm config get cafile)" >&2
        exit 2
    fi
}

# ensure_packages PACKAGE...: installs those missing. The SDL 1.2 API may come from either
# sdl12-compat or the classic library; libsdl1.2-compat-dev stands for both.
ensure_packages() {
    if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
        echo "raymaze: this script installs packages with apt-get (Debian, Ubuntu), which is not here." >&2
        echo "Install these, or your system's equivalents, and run it again:" >&2
        echo "    $* (any library that provides the SDL 1.2 API through pkg-config module 'sdl')" >&2
        exit 1
    fi
    missing=""
    for package in "$@"; do
        if [ "$package" = libsdl1.2-compat-dev ] && installed libsdl1.2-dev; then continue; fi
        installed "$package" || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "raymaze: installing$missing"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo="sudo"
    else
        echo "raymaze: not root and no sudo; install as root:$missing" >&2
        exit 1
    fi
    $sudo apt-get update -q
    announce_install $missing
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}
