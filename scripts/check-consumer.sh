#!/bin/sh
# Builds and runs the programs outside this tree's build against an installed
# dux, the two ways another project uses it (CMake's find_package, and a plain
# compiler line through pkg-config), for a static and a shared build of the
# library, each installed into a staging prefix of its own under $1 (default
# build-consumer):
#   examples/consumer     C++17
#   examples/consumer-c   C99 in a CMake project that enables C alone
#   examples/hello        the README's first program, C99, run headless, and
#                         run without its font, when it must say why it stops
# The shared build must carry its soname and its programs must start through
# the run path they were linked with; a program on the static one must not
# need any libdux at run time. The installed library must export every
# function of the header's C sections under its plain C name.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
work="${1:-build-consumer}"
jobs="${JOBS:-2}"
cxx="${CXX:-c++}"
cc="${CC:-cc}"
font="${DUX_TEST_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}"
case "$work" in /*) ;; *) work="$root/$work" ;; esac
strict_c="-std=c99 -Wall -Wextra -Werror -pedantic"

version_part() {
    sed -n "s/^#define DUX_$1 \([0-9][0-9]*\)$/\1/p" lib/dux.h
}
major=$(version_part MAJOR_VERSION)
minor=$(version_part MINOR_VERSION)
# Before 1.0 the soname carries the minor number too (see lib/CMakeLists.txt).
if [ "$major" = 0 ]; then expected_soname="libdux.so.$major.$minor"; else expected_soname="libdux.so.$major"; fi

# The functions declared in the header's C sections: every declaration that
# starts a line before the C++-only text editor section.
c_functions=$(sed -n '1,/^\/\* ==== Text editor/p' lib/dux.h |
    sed -n 's/^[A-Za-z_][A-Za-z0-9_ ]*[ *]\(dux_[A-Za-z0-9_]*\)(.*/\1/p' | sort -u)
[ "$(echo "$c_functions" | wc -l)" -gt 100 ] || { echo "found too few C functions in dux.h"; exit 1; }
mkdir -p "$work"
printf '%s\n' "$c_functions" >"$work/c_functions"

# Runs a program built against the $kind library: a shared one must resolve
# libdux from the staging prefix by itself, a static one not load libdux.
run() {
    program=$1
    shift
    if [ "$kind" = shared ]; then
        ldd "$program" | grep -q "=> $libdir/libdux.so" ||
            { echo "$program does not find libdux.so in $libdir by itself"; exit 1; }
    else
        ! ldd "$program" | grep -q libdux || { echo "$program needs a libdux at run time"; exit 1; }
    fi
    SDL_VIDEODRIVER=dummy "$program" "$@"
}

for kind in static shared; do
    echo "== consumers of the $kind library"
    shared=OFF
    [ "$kind" = shared ] && shared=ON
    lib_build="$work/$kind/library"
    stage="$work/$kind/stage"
    out="$work/$kind"
    cmake -S . -B "$lib_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
        -DDUX_TESTS=OFF -DDUX_TOOLS=OFF >/dev/null
    cmake --build "$lib_build" -j "$jobs" --target dux
    rm -rf "$stage"
    cmake --install "$lib_build" --prefix "$stage" >/dev/null
    pc=$(find "$stage" -name dux.pc)
    libdir=$(dirname "$(dirname "$pc")")
    pkg() { PKG_CONFIG_PATH="$(dirname "$pc")" pkg-config "$@"; }

    if [ "$kind" = shared ]; then
        library="$libdir/libdux.so"
        soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
        [ "$soname" = "$expected_soname" ] || { echo "libdux.so has soname '$soname', not $expected_soname"; exit 1; }
        exported=$(nm -D --defined-only "$library" | awk '{ print $3 }')
        rpath="-Wl,-rpath,$libdir"
    else
        library="$libdir/libdux.a"
        [ -z "$(find "$stage" -name 'libdux.so*')" ] || { echo "a shared libdux in the static install"; exit 1; }
        exported=$(nm -g --defined-only "$library" 2>/dev/null | awk 'NF == 3 { print $3 }')
        rpath=""
    fi
    missing=$(echo "$exported" | sort -u | comm -13 - "$work/c_functions")
    [ -z "$missing" ] || { echo "not exported under their C names from $library:" $missing; exit 1; }
    [ "$(pkg --modversion dux)" = "$major.$minor.$(version_part PATCHLEVEL)" ] ||
        { echo "dux.pc says version $(pkg --modversion dux)"; exit 1; }

    cmake -S examples/consumer -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$stage" >/dev/null
    cmake --build "$out/cmake" -j "$jobs"
    run "$out/cmake/consumer" "$out/cmake.bmp"

    cmake -S examples/consumer-c -B "$out/cmake-c" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$stage" >/dev/null
    cmake --build "$out/cmake-c" -j "$jobs"
    run "$out/cmake-c/c_consumer" "$font" "$out/cmake-c.bmp"

    # Strict warnings as errors: the public header must stay clean in a
    # consumer that asks for them, in C++ and in C.
    # shellcheck disable=SC2046
    "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror \
        -o "$out/pkgconfig-consumer" examples/consumer/consumer.cpp \
        $(pkg --cflags --libs dux) $rpath
    run "$out/pkgconfig-consumer" "$out/pkgconfig.bmp"

    # shellcheck disable=SC2046,SC2086
    "$cc" $strict_c -o "$out/pkgconfig-c-consumer" examples/consumer-c/consumer.c \
        $(pkg --cflags --libs dux) $rpath
    run "$out/pkgconfig-c-consumer" "$font" "$out/pkgconfig-c.bmp"
    # shellcheck disable=SC2046
    "$cc" -std=c11 -Wall -Wextra -Werror -pedantic -fsyntax-only examples/consumer-c/consumer.c \
        $(pkg --cflags dux)

    # shellcheck disable=SC2046,SC2086
    "$cc" $strict_c -o "$out/hello" examples/hello/hello.c $(pkg --cflags --libs dux) $rpath
    HELLO_NO_WAIT=1 run "$out/hello" "$font"
    # Started without a font argument, from a folder without the default font,
    # it must end with status 1 and say why in SDL's words.
    status=0
    message=$(cd "$out" && SDL_VIDEODRIVER=dummy ./hello 2>&1 >/dev/null) || status=$?
    [ "$status" = 1 ] || { echo "hello without a font ended with status $status, not 1"; exit 1; }
    case "$message" in
    "hello: no font (usage: hello FONT.ttf): "*DejaVuSans.ttf*) ;;
    *) echo "hello without a font said '$message'"; exit 1 ;;
    esac
done
echo "consumers: all built and checked"
