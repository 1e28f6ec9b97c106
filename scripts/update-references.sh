#!/bin/sh
# Redraws every reference picture on purpose, after a change to what the
# library draws has been looked at and accepted: the family scenes in
# tests/references/ (written by the test binary itself) and the gallery
# posters in docs/ (the README shows the 32-bit one). Run it on SDL 1.2.15,
# from any folder; `make references` does the same. Never part of make test.
#
# The posters are written as BMP by the gallery and stored as PNG, which
# SDL 1.2 cannot save: Python's standard library converts them here, at
# authoring time only.
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${JOBS:-2}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$jobs" --target dux_tests gallery

SDL_VIDEODRIVER=dummy DUX_UPDATE_REFERENCES=1 \
    "$build/tests/dux_tests" --gtest_filter='Families/ReferencePicture.*'

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=dummy "$build/examples/gallery/gallery" "$tmp/gallery.bmp"
python3 - "$tmp" docs <<'PY'
import struct, sys, zlib

def read_bmp(path):
    """The rows of a bottom-up 24-bit BMP as SDL 1.2 saves it, as RGB bytes."""
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    if bits != 24:
        sys.exit("%s: %d bits, expected 24" % (path, bits))
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride: offset + y * stride + width * 3]
        rows.append(bytes(b for i in range(0, len(row), 3) for b in (row[i + 2], row[i + 1], row[i])))
    return width, height, rows

def write_png(path, width, height, rows):
    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

tmp, docs = sys.argv[1], sys.argv[2]
for name in ("gallery", "gallery-16"):
    write_png("%s/%s.png" % (docs, name), *read_bmp("%s/%s.bmp" % (tmp, name)))
    print("wrote %s/%s.png" % (docs, name))
PY
