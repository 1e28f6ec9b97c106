// BMP files that keep a surface's pixel bytes exactly.
#include "picture_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "harness.h"

namespace picture_file {

namespace {

// BMP layout (all little-endian): a 14-byte file header ("BM", file size,
// 4 reserved bytes, offset of the pixel rows), a 40-byte info header (its
// size, width, height, 1 plane, bits per pixel, compression, row bytes,
// resolutions, colours used, colours important), then 3 masks when the
// compression is 3 (bit fields) or 256 palette entries (blue, green, red, 0)
// for 8 bits, then the rows bottom-up, each padded to 4 bytes.
constexpr int kFileHeader = 14, kInfoHeader = 40;
constexpr Uint32 kPlainRows = 0, kBitFields = 3;

// Shifting rather than copying memory puts the least significant byte first whatever the machine's
// byte order.
void put16(std::vector<Uint8> &out, Uint32 v) {
    out.push_back(static_cast<Uint8>(v));
    out.push_back(static_cast<Uint8>(v >> 8));
}
// Low half first, so the four bytes come out little-endian, as BMP wants.
void put32(std::vector<Uint8> &out, Uint32 v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
Uint32 get16(const std::vector<Uint8> &in, size_t at) {
    return Uint32(in[at]) | Uint32(in[at + 1]) << 8;
}
// The inverse of put32; the caller must keep at + 3 inside `in`.
Uint32 get32(const std::vector<Uint8> &in, size_t at) {
    return get16(in, at) | get16(in, at + 2) << 16;
}

// Rounds the used bytes of a row up to a multiple of 4, e.g. 5 pixels at 3 bytes: 15 -> 18 & ~3 =
// 16.
int paddedRow(const Pixels &p) { return (p.w * p.bytesPerPixel + 3) & ~3; }

// Pixels rows carry no padding, so a pixel's first byte sits at (y * w + x) * bytesPerPixel.
Uint32 pixelAt(const Pixels &p, int x, int y) {
    const Uint8 *b = &p.rows[static_cast<size_t>((y * p.w + x) * p.bytesPerPixel)];
    Uint32 v = 0;
    for (int i = 0; i < p.bytesPerPixel; ++i)
        v |= Uint32(b[i]) << (8 * i); // rows hold values little-endian, as BMP does
    return v;
}

// Scales a mask's field to 0..255 by shifting down to the mask's lowest set bit and dividing by
// the field's largest value; for red 0xF800 the shift is 11 and top is 31, so a field of 16 gives
// 16 * 255 / 31 = 131.
Uint8 channel(Uint32 v, Uint32 mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const Uint32 top = mask >> shift;
    return static_cast<Uint8>(((v & mask) >> shift) * 255 / top);
}

// Eight-bit values index the palette, and an index past its end reads as black; wider values go
// through the red, green and blue masks.
SDL_Color colourAt(const Pixels &p, int x, int y) {
    const Uint32 v = pixelAt(p, x, y);
    if (p.bytesPerPixel == 1)
        return v < p.palette.size() ? p.palette[v] : SDL_Color{0, 0, 0, 0};
    return SDL_Color{channel(v, p.masks[0]), channel(v, p.masks[1]), channel(v, p.masks[2]), 0};
}

// The value of the pixel at b, stored as the machine and SDL store it.
Uint32 valueOf(const Uint8 *b, int bytesPerPixel) {
    // memcpy reads 2- and 4-byte values in the machine's own order, matching how SDL stores them;
    // any other width is taken as one byte.
    switch (bytesPerPixel) {
    case 2: {
        Uint16 v;
        std::memcpy(&v, b, 2);
        return v;
    }
    case 3:
        return harness::pixel24(b);
    case 4: {
        Uint32 v;
        std::memcpy(&v, b, 4);
        return v;
    }
    default:
        return *b;
    }
}

} // namespace

// Each pixel is read at the surface's pitch in native order and stored again least significant
// byte first, dropping row padding; `bytes` must cover h rows of pitch. The palette is copied only
// when the format has one.
Pixels pixelsOf(SDL_Surface *s, const std::vector<Uint8> &bytes) {
    Pixels p;
    p.w = s->w;
    p.h = s->h;
    p.bytesPerPixel = s->format->BytesPerPixel;
    p.masks[0] = s->format->Rmask;
    p.masks[1] = s->format->Gmask;
    p.masks[2] = s->format->Bmask;
    if (s->format->palette != nullptr)
        p.palette.assign(s->format->palette->colors,
                         s->format->palette->colors + s->format->palette->ncolors);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = valueOf(
                &bytes[static_cast<size_t>(y * s->pitch + x * p.bytesPerPixel)], p.bytesPerPixel);
            for (int i = 0; i < p.bytesPerPixel; ++i)
                p.rows.push_back(static_cast<Uint8>(v >> (8 * i)));
        }
    return p;
}

bool write(const std::string &path, const Pixels &p) {
    const bool fields = p.bytesPerPixel == 2 || p.bytesPerPixel == 4;
    // After the headers come 256 four-byte palette entries for 8 bits, 12 bytes of masks for 16
    // and 32 bits, or nothing for 24; an 8-bit file's rows start at 14 + 40 + 1024 = 1078.
    const int extra = p.bytesPerPixel == 1 ? 256 * 4 : fields ? 12 : 0;
    const int rowBytes = paddedRow(p);
    const Uint32 offset = kFileHeader + kInfoHeader + extra;
    std::vector<Uint8> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + static_cast<Uint32>(rowBytes * p.h));
    put32(out, 0);
    put32(out, offset);
    put32(out, kInfoHeader);
    put32(out, static_cast<Uint32>(p.w));
    // A positive height tells readers the rows run bottom-up, which is why the row loop below
    // counts down.
    put32(out, static_cast<Uint32>(p.h));
    put16(out, 1);
    put16(out, static_cast<Uint32>(p.bytesPerPixel * 8));
    put32(out, fields ? kBitFields : kPlainRows);
    put32(out, static_cast<Uint32>(rowBytes * p.h));
    put32(out, 2835); // 72 dots per inch, in dots per metre
    put32(out, 2835);
    put32(out, p.bytesPerPixel == 1 ? 256 : 0);
    put32(out, 0);
    if (fields)
        for (Uint32 mask : p.masks)
            put32(out, mask);
    if (p.bytesPerPixel == 1)
        for (size_t i = 0; i < 256; ++i) {
            const SDL_Color c = i < p.palette.size() ? p.palette[i] : SDL_Color{0, 0, 0, 0};
            out.insert(out.end(), {c.b, c.g, c.r, 0});
        }
    const size_t used = static_cast<size_t>(p.w * p.bytesPerPixel);
    for (int y = p.h - 1; y >= 0; --y) {
        const auto row = p.rows.begin() + static_cast<std::ptrdiff_t>(used * y);
        out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(used));
        // Each row is padded with zeros up to rowBytes.
        out.insert(out.end(), static_cast<size_t>(rowBytes) - used, 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(out.data()),
               static_cast<std::streamsize>(out.size()));
    // The stream's state after the write, so a file that could not be opened or fully written
    // yields false.
    return static_cast<bool>(file);
}

bool read(const std::string &path, Pixels &p) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<Uint8> in((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    // The whole file is in memory; anything shorter than both headers or not starting with "BM" is
    // refused.
    if (in.size() < kFileHeader + kInfoHeader || in[0] != 'B' || in[1] != 'M')
        return false;
    const Uint32 offset = get32(in, 10);
    p.w = static_cast<int>(get32(in, 18));
    p.h = static_cast<int>(get32(in, 22));
    // Depths below 8 bits give 0 here and are refused by the check below.
    p.bytesPerPixel = static_cast<int>(get16(in, 28) / 8);
    if (p.w <= 0 || p.h <= 0 || p.bytesPerPixel < 1 || p.bytesPerPixel > 4)
        return false;
    const size_t after = kFileHeader + kInfoHeader;
    p.palette.clear();
    for (Uint32 &mask : p.masks)
        mask = 0;
    // Masks are taken only when the compression is bit fields; 24-bit pictures get fixed masks and
    // 8-bit ones keep zero masks and read a full 256-entry palette.
    if (get32(in, 30) == kBitFields)
        for (size_t i = 0; i < 3; ++i)
            p.masks[i] = get32(in, after + 4 * i);
    if (p.bytesPerPixel == 3)
        p.masks[0] = 0xFF0000, p.masks[1] = 0x00FF00, p.masks[2] = 0x0000FF;
    if (p.bytesPerPixel == 1)
        for (size_t i = 0; i < 256; ++i) {
            const size_t at = after + 4 * i;
            p.palette.push_back(SDL_Color{in[at + 2], in[at + 1], in[at], 0});
        }
    const int rowBytes = paddedRow(p);
    // The file must hold every padded row from the pixel offset on, or nothing is read.
    if (in.size() < offset + static_cast<size_t>(rowBytes * p.h))
        return false;
    const size_t used = static_cast<size_t>(p.w * p.bytesPerPixel);
    p.rows.clear();
    // Output row y comes from file row h - 1 - y, turning the bottom-up file back into top-down
    // rows.
    for (int y = 0; y < p.h; ++y) {
        const auto row =
            in.begin() + offset + static_cast<std::ptrdiff_t>(rowBytes * (p.h - 1 - y));
        p.rows.insert(p.rows.end(), row, row + static_cast<std::ptrdiff_t>(used));
    }
    return true;
}

// Pixels are compared byte for byte at the actual picture's depth; an expected picture too short
// to hold a pixel counts as differing there.
Pixels differenceOf(const Pixels &actual, const Pixels &expected) {
    Pixels d;
    d.w = actual.w;
    d.h = actual.h;
    d.bytesPerPixel = 4;
    d.masks[0] = 0xFF0000, d.masks[1] = 0x00FF00, d.masks[2] = 0x0000FF;
    const size_t bpp = static_cast<size_t>(actual.bytesPerPixel);
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const size_t at = static_cast<size_t>(y * d.w + x) * bpp;
            const bool same = at + bpp <= expected.rows.size() &&
                              std::memcmp(&actual.rows[at], &expected.rows[at], bpp) == 0;
            const SDL_Color c = colourAt(actual, x, y);
            // Dividing the channel sum by 12 is the average at a quarter brightness: white gives
            // 765 / 12 = 63.
            const Uint8 grey = static_cast<Uint8>((c.r + c.g + c.b) / 12);
            // Under the masks set above, 0xFF00FF is full red and blue, i.e. magenta.
            const Uint32 v = same ? Uint32(grey) * 0x010101u : 0xFF00FFu;
            for (int i = 0; i < 4; ++i)
                d.rows.push_back(static_cast<Uint8>(v >> (8 * i)));
        }
    return d;
}

} // namespace picture_file
