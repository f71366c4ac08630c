#!/bin/sh
# Builds the parsers' fuzz targets with Clang's libFuzzer and the address and undefined-
# behaviour sanitizers, the whole tree instrumented, in build-fuzz, and runs each for SECONDS
# (60 unless given) from its seeds in tests/fuzz/seeds. A crash or a sanitizer's report fails
# it, and the input that found it is named: add it to the target's seeds once mended.
#   tests/fuzz/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/../.."
seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAYMAZE_FUZZ=ON -DRAYMAZE_TESTS=OFF \
    -DRAYMAZE_BENCHMARKS=OFF -DRAYMAZE_WEB=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_walk fuzz_moment
work=$(mktemp -d "${TMPDIR:-/tmp}/raymaze-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
for target in walk moment; do
    # The seeds are copied, so that what the run adds to its corpus stays out of the tree.
    mkdir "$work/$target"
    cp tests/fuzz/seeds/"$target"/* "$work/$target/"
    echo "== fuzz_$target for $seconds s"
    if ! "./$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$PWD/$build/fuzz_$target-" \
        -print_final_stats=1 "$work/$target" 2>"$work/$target.log"; then
        cat "$work/$target.log" >&2
        echo "fuzz: fuzz_$target failed; the input that found it is $PWD/$build/fuzz_$target-*" >&2
        exit 1
    fi
    grep -E "^(stat::number_of_executed_units|Done)" "$work/$target.log" || true
done
