#!/bin/sh
# Builds and runs examples/consumer the two ways a program outside this tree
# uses an installed dux (CMake's find_package, and a plain compiler line
# through pkg-config) against a static and a shared build of the library,
# each installed into a staging prefix of its own under $1 (default
# build-consumer). The shared build must carry its soname, and a consumer of
# the static one must not need any libdux at run time.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
work="${1:-build-consumer}"
jobs="${JOBS:-2}"
cxx="${CXX:-c++}"
case "$work" in /*) ;; *) work="$root/$work" ;; esac

for kind in static shared; do
    echo "== consumer of the $kind library"
    shared=OFF
    [ "$kind" = shared ] && shared=ON
    lib_build="$work/$kind/library"
    stage="$work/$kind/stage"
    cmake -S . -B "$lib_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
        -DDUX_TESTS=OFF -DDUX_TOOLS=OFF >/dev/null
    cmake --build "$lib_build" -j "$jobs" --target dux
    rm -rf "$stage"
    cmake --install "$lib_build" --prefix "$stage" >/dev/null
    pc=$(find "$stage" -name dux.pc)
    libdir=$(dirname "$(dirname "$pc")")

    if [ "$kind" = shared ]; then
        soname=$(objdump -p "$libdir/libdux.so" | awk '$1 == "SONAME" { print $2 }')
        [ "$soname" = libdux.so.0.1 ] || { echo "libdux.so has soname '$soname'"; exit 1; }
    else
        [ -z "$(find "$stage" -name 'libdux.so*')" ] || { echo "a shared libdux in the static install"; exit 1; }
    fi

    cmake -S examples/consumer -B "$work/$kind/cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$stage" >/dev/null
    cmake --build "$work/$kind/cmake" -j "$jobs"
    "$work/$kind/cmake/consumer" "$work/$kind/cmake.bmp"

    # Strict warnings as errors: the public header must stay clean in a
    # consumer that asks for them.
    # shellcheck disable=SC2046
    "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror \
        -o "$work/$kind/pkgconfig-consumer" examples/consumer/consumer.cpp \
        $(PKG_CONFIG_PATH="$(dirname "$pc")" pkg-config --cflags --libs dux)
    LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        "$work/$kind/pkgconfig-consumer" "$work/$kind/pkgconfig.bmp"
done
