# Sourced by scripts/test and CI: the classic SDL 1.2 library, which cannot be installed beside
# sdl12-compat, unpacked into a folder of the build's, with the libraries it loads installed.

# unpack_classic_sdl FOLDER: where this release's libsdl1.2debian is the classic library
# (Debian 12; from Debian 13 on it is built from sdl12-compat), downloads it and its -dev,
# unpacks them under FOLDER/root and sets CLASSIC_SDL_LIBDIR to the folder that then holds
# libSDL-1.2.so.0. Elsewhere it says so and leaves CLASSIC_SDL_LIBDIR empty.
unpack_classic_sdl() {
    classic=$1
    CLASSIC_SDL_LIBDIR=""
    rm -rf "$classic"
    source=$(apt-cache show libsdl1.2debian 2>/dev/null | sed -n 's/^Source: \([^ ]*\).*/\1/p' | head -n 1)
    if [ "$source" != libsdl1.2 ]; then
        echo "raymaze: libsdl1.2debian here is built from ${source:-nothing apt knows}, not the classic SDL 1.2;" \
            "the tests that measure the classic library are skipped"
        return 0
    fi
    mkdir -p "$classic/debs"
    # What the classic library loads, named as it depends on them.
    ensure_packages $(apt-cache show libsdl1.2debian | sed -n 's/^Depends: //p' | head -n 1 |
        tr ',' '\n' | sed 's/^ *//; s/[ :(].*//' | grep -v '^libc6$')
    if ! (cd "$classic/debs" && apt-get download -q libsdl1.2-dev libsdl1.2debian) >"$classic/download.log" 2>&1; then
        echo "raymaze: could not download the classic SDL 1.2 packages:" >&2
        cat "$classic/download.log" >&2
        exit 1
    fi
    for package in libsdl1.2-dev libsdl1.2debian; do
        set -- "$classic"/debs/"${package}"_*.deb
        if [ ! -f "$1" ]; then
            echo "raymaze: apt-get download reported success but left no $package package in $classic/debs" >&2
            exit 1
        fi
        dpkg -x "$1" "$classic/root"
    done
    CLASSIC_SDL_LIBDIR="$classic/root/usr/lib/$(gcc -print-multiarch)"
}

# unpacked_classic_sdl FOLDER: the folder of libSDL-1.2.so.0 that unpack_classic_sdl left under
# FOLDER, on standard output; nothing when it left none.
unpacked_classic_sdl() {
    libdir="$1/root/usr/lib/$(gcc -print-multiarch)"
    if [ -e "$libdir/libSDL-1.2.so.0" ]; then echo "$libdir"; fi
}
