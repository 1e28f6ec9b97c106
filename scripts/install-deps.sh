#!/bin/sh
# Installs the Debian packages the build needs, and nothing when they are all
# there already. Pass "bench" to add the benchmark peers, "fuzz" the fuzzing compiler.
set -eu

packages="cmake make g++ pkg-config libsdl1.2-dev libsdl-image1.2-dev libfreetype-dev libgtest-dev"
# The end-to-end test plays the game in a real window on a virtual X server.
packages="$packages xvfb xdotool libx11-dev"
# The outline font tests and benchmarks read DejaVu fonts.
packages="$packages fonts-dejavu-core"
case "${1:-}" in
bench) packages="$packages libbenchmark-dev libsdl-gfx1.2-dev libsdl-ttf2.0-dev" ;;
fuzz) packages="$packages clang libclang-rt-14-dev" ;;
esac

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
