#!/bin/sh
# Runs every fuzz target built in $1 (default build-fuzz): first each file of
# its seed corpus once, then fuzzing for FUZZ_SECONDS (default 60). New inputs
# go to a scratch folder, never into the repository's corpus; a crash leaves
# its input in build-fuzz/findings/<target>/ and fails the run.
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

found=0
for exe in "$build"/fuzz/*_fuzz; do
    [ -x "$exe" ] || continue
    found=1
    target=$(basename "$exe")
    name=${target%_fuzz}
    seeds="fuzz/corpus/$name"
    mkdir -p "$seeds"
    scratch="$build/scratch/$name"
    findings="$build/findings/$name"
    rm -rf "$scratch" "$findings"
    mkdir -p "$scratch" "$findings"
    echo "== $target: replaying $(ls "$seeds" | wc -l) seed inputs"
    "$exe" -runs=0 "$seeds"
    echo "== $target: fuzzing for $seconds s"
    "$exe" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$scratch" "$seeds" 2>&1 | grep -E "^(stat::number_of_executed_units|#[0-9]+ *DONE|==[0-9]+==ERROR|SUMMARY)" || true
    # libFuzzer also leaves inputs that merely ran slowly (slow-unit-*) and
    # inputs that ran past 30 s (timeout-*). The image loaders we call (SDL's
    # BMP reader, libpng) can spend that long on a small file that declares
    # a huge image; such inputs are listed, not counted: crashes, leaks and
    # sanitizer reports are.
    if ls "$findings" | grep -q '^timeout-'; then
        echo "$target: inputs that ran past 30 s: $(ls "$findings" | grep '^timeout-' | tr '\n' ' ')"
    fi
    if ls "$findings" | grep -qv -e '^slow-unit-' -e '^timeout-'; then
        echo "$target: findings in $findings" >&2
        exit 1
    fi
done
[ "$found" = 1 ] || { echo "no fuzz targets built in $build" >&2; exit 1; }
