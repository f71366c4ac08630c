# Sourced by scripts/test and CI: the classic SDL 1.2 library, which cannot be installed beside
# sdl12-compat, unpacked into a folder of the build's, with the libraries it loads installed.

# unpack_classic_sdl FOLDER: downloads libsdl1.2-dev and libsdl1.2debian and unpacks them under
# FOLDER/root; sets CLASSIC_SDL_LIBDIR to the folder that then holds libSDL-1.2.so.0.
unpack_classic_sdl() {
    classic=$1
    rm -rf "$classic" && mkdir -p "$classic/debs"
    ensure_packages libasound2 libcaca0 libpulse0 libx11-6 libxext6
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
