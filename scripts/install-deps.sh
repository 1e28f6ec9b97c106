#!/bin/sh
# Installs the Debian packages the build needs, and nothing when they are all
# there already. Pass "bench" to add the benchmark peers, "fuzz" the fuzzing
# compiler, "cross-ARCH TRIPLE" a cross compiler and emulator. On a system
# without apt-get it installs nothing: it names the pkg-config modules that
# are missing and stops, or stays silent when the libraries are all there.
set -eu

packages="cmake make g++ pkg-config libsdl1.2-dev libsdl-image1.2-dev libfreetype-dev libgtest-dev"
# The end-to-end test plays the game in a real window on a virtual X server.
packages="$packages xvfb xdotool libx11-dev"
# The tests run a second time on sdl12-compat, the SDL 1.2 on SDL 2.
packages="$packages libsdl1.2-compat"
# The outline font tests and benchmarks read DejaVu fonts.
packages="$packages fonts-dejavu-core"
# What the build asks pkg-config for (the top CMakeLists.txt and tests/e2e).
modules="sdl >= 1.2.15|SDL_image >= 1.2|freetype2|gtest|x11"
case "${1:-}" in
bench)
    packages="$packages libbenchmark-dev libsdl-gfx1.2-dev libsdl-ttf2.0-dev"
    modules="$modules|benchmark|SDL_gfx|SDL_ttf"
    ;;
# The sanitizer runtimes of the default clang, whichever version that is.
fuzz) packages="$packages clang libclang-rt-dev" ;;
# A build for another processor: its cross compiler, qemu's user emulation to
# run what it builds, and mmdebstrap to unpack its Debian libraries into a
# sysroot (scripts/cross-test.sh).
cross-*)
    triple="${2:?the GNU triple of the processor}"
    packages="$packages g++-$triple qemu-user-static mmdebstrap"
    ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    if ! command -v pkg-config >/dev/null 2>&1; then
        echo "pkg-config is missing; install it and these modules: $modules" | tr '|' ',' >&2
        exit 1
    fi
    missing=""
    IFS='|'
    for m in $modules; do
        # shellcheck disable=SC2086
        pkg-config --exists "$m" || missing="$missing, $m"
    done
    unset IFS
    [ -z "$missing" ] && exit 0
    echo "No apt-get here, so nothing is installed. Missing pkg-config modules:${missing#,}" >&2
    exit 1
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have stale or no package lists: refresh once on failure.
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends $missing; }
