#!/bin/sh
# Runs the tests of the build in $1 (default build), unit suite and end-to-end
# game alike, a second time on sdl12-compat: the SDL 1.2 that runs on SDL 2
# and that current distributions ship in place of SDL 1.2.15. Debian installs
# it beside 1.2.15, in the sdl12-compat folder of the multiarch library
# directory, so pointing the dynamic loader there swaps the SDL every test
# program (and the game it starts) runs on, without rebuilding anything.
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${JOBS:-2}"

dir=$(dpkg -L libsdl1.2-compat 2>/dev/null | sed -n 's|/libSDL-1\.2\.so\.0$||p' | head -n 1)
[ -n "$dir" ] || dir="/usr/lib/$(gcc -print-multiarch)/sdl12-compat"
if [ ! -e "$dir/libSDL-1.2.so.0" ]; then
    echo "sdl12-compat is not installed (no $dir/libSDL-1.2.so.0)" >&2
    exit 1
fi

# Make sure the switch takes: the test binary must now load SDL from there.
LD_LIBRARY_PATH="$dir" ldd "$build/tests/dux_tests" | grep -q "$dir/libSDL-1.2.so.0" ||
    { echo "the loader does not pick $dir/libSDL-1.2.so.0" >&2; exit 1; }

echo "== the tests again, on $dir/libSDL-1.2.so.0"
cd "$build"
LD_LIBRARY_PATH="$dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    ctest --output-on-failure -j "$jobs"
