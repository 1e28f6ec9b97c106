#!/bin/sh
# Builds the unit tests for another processor and runs them under qemu's user
# emulation: s390x (big-endian, 64-bit), arm64 (little-endian, 64-bit) or
# armhf (little-endian, 32-bit), so that byte order and word size are tested
# where they differ from the host's.
#
#   scripts/cross-test.sh ARCH [BUILD_DIR]      (default build-ARCH)
#
# Needs Debian: the cross compiler and qemu come from its packages, and the
# target's libraries (SDL 1.2, SDL_image, FreeType, GoogleTest and what they
# need) are unpacked by mmdebstrap into a sysroot kept under
# $DUX_CROSS_CACHE (default ~/.cache/dux-cross), made once and reused while
# its package list is the same. Only the test program is built, and it runs
# once, whole, under the emulator (not test by test through ctest, which
# would start the emulator a thousand times). Arguments after `--` go to the
# test program, e.g. -- --gtest_filter='Ring*'.
set -eu
cd "$(dirname "$0")/.."

arch="${1:?usage: scripts/cross-test.sh s390x|arm64|armhf [BUILD_DIR] [-- test arguments]}"
shift
build="build-$arch"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    build="$1"
    shift
fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
jobs="${JOBS:-2}"

case "$arch" in
s390x) triple=s390x-linux-gnu qemu=qemu-s390x-static ;;
arm64) triple=aarch64-linux-gnu qemu=qemu-aarch64-static ;;
armhf) triple=arm-linux-gnueabihf qemu=qemu-arm-static ;;
*)
    echo "unknown processor: $arch (s390x, arm64 or armhf)" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh "cross-$arch" "$triple"

cache="${DUX_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dux-cross}"
sysroot="$cache/$arch"
suite=bookworm
include="libc6-dev,libstdc++-12-dev,libsdl1.2-dev,libsdl-image1.2-dev,libfreetype-dev,libgtest-dev"
stamp="$suite $include"
if [ ! -f "$sysroot/.dux-sysroot" ] || [ "$(cat "$sysroot/.dux-sysroot")" != "$stamp" ]; then
    echo "== unpacking the $arch libraries into $sysroot"
    mkdir -p "$cache"
    rm -rf "$sysroot.new"
    # extract: the packages are unpacked, never configured or run.
    mmdebstrap --quiet --variant=extract --architectures="$arch" --include="$include" \
        "$suite" "$sysroot.new"
    # The linker and the emulator look inside the sysroot, where a link to an
    # absolute path would lead out of it, to the host's own files.
    find "$sysroot.new" -type l | while read -r link; do
        target=$(readlink "$link")
        case "$target" in
        /*) ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.new$target")" "$link" ;;
        esac
    done
    echo "$stamp" >"$sysroot.new/.dux-sysroot"
    rm -rf "$sysroot"
    mv "$sysroot.new" "$sysroot"
fi

echo "== building the tests for $arch in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/cross.cmake" \
    -DDUX_CROSS_TRIPLE="$triple" -DDUX_CROSS_SYSROOT="$sysroot" -DDUX_CROSS_QEMU="$qemu" \
    -DDUX_TOOLS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target dux_tests

echo "== running the tests on $arch under $qemu"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_LD_PREFIX="$sysroot" \
    "$qemu" -L "$sysroot" "$build/tests/dux_tests" "$@"
