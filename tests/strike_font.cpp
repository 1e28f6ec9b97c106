/*
 * Builds the strike-only font of strike_font.h: the sfnt table directory, the
 * tables FreeType needs to open a face (head, hhea, hmtx, maxp, cmap, name,
 * post) and the embedded bitmaps (EBLC locates each strike's images in EBDT;
 * image format 1, small metrics and byte-aligned rows).
 */
#include "strike_font.h"

#include <algorithm>
#include <map>
#include <string>

namespace strike_font {
namespace {

using Bytes = std::vector<std::uint8_t>;

void u8(Bytes &b, int v) { b.push_back(static_cast<std::uint8_t>(v)); }
// Writes v big-endian, as every sfnt field is; only the low 16 bits of v count, so callers pass
// negative fields already masked, as 0xFFFC for -4.
void u16(Bytes &b, int v) {
    u8(b, (v >> 8) & 0xFF);
    u8(b, v & 0xFF);
}
void u32(Bytes &b, std::uint32_t v) {
    u16(b, static_cast<int>(v >> 16));
    u16(b, static_cast<int>(v & 0xFFFF));
}
// Glyph count shared by maxp, hhea's metric count, hmtx and the outlines; cmap and the bitmaps
// cover only glyphs 1 and 2, so glyph 0 has no image.
constexpr int kGlyphs = 3; // .notdef, A, B
// Drawn in this order, so kLetters[i] is glyph i + 1 in every strike.
const char kLetters[] = {'A', 'B'};

Bytes head() {
    Bytes b;
    u32(b, 0x00010000);
    u32(b, 0x00010000);
    u32(b, 0);          // checksum adjustment
    u32(b, 0x5F0F3CF5); // magic
    u16(b, 0x000B);
    u16(b, 16);                 // units per em
    for (int k = 0; k < 4; ++k) // created, modified
        u32(b, 0);
    u16(b, 0);
    u16(b, 0xFFFC); // yMin -4
    u16(b, 16);
    u16(b, 16);
    u16(b, 0); // mac style
    u16(b, 8); // lowest readable ppem
    u16(b, 2);
    u16(b, 0);
    u16(b, 0);
    return b;
}

Bytes hhea() {
    Bytes b;
    u32(b, 0x00010000);
    u16(b, 14);
    u16(b, 0xFFFC);
    u16(b, 0);
    u16(b, 16); // advance width max
    u16(b, 0);
    u16(b, 0);
    u16(b, 16);
    u16(b, 1);
    u16(b, 0);
    u16(b, 0);
    for (int k = 0; k < 4; ++k)
        u16(b, 0);
    u16(b, 0);
    // Number of hmtx entries; it equals kGlyphs, so hmtx holds one full advance and bearing pair
    // per glyph.
    u16(b, kGlyphs);
    return b;
}

Bytes hmtx() {
    Bytes b;
    for (int g = 0; g < kGlyphs; ++g) {
        u16(b, 10);
        u16(b, 0);
    }
    return b;
}

Bytes maxp(bool outlines) {
    Bytes b;
    // Version 0.5 is just the version and glyph count, the form for fonts without glyf; version
    // 1.0 adds the limit fields below.
    u32(b, outlines ? 0x00010000 : 0x00005000);
    u16(b, kGlyphs);
    if (outlines) {
        const int limits[] = {4, 1, 0, 0, 2, 0, 0, 0, 0, 64, 0, 0, 0};
        for (int v : limits)
            u16(b, v);
    }
    return b;
}

// Glyph 0 empty, 'A' a square and 'B' a triangle, each one closed contour of
// on-curve points with 16-bit coordinate deltas.
void outlines(Bytes &glyf, Bytes &loca) {
    const std::vector<std::vector<std::pair<int, int>>> shapes = {
        {}, {{2, 0}, {2, 10}, {10, 10}, {10, 0}}, {{1, 0}, {6, 12}, {11, 0}}};
    for (const auto &points : shapes) {
        // Short loca: each entry is the glyph's byte offset halved, which is why every glyph is
        // padded to an even length. Glyph 0 adds no bytes, so its entry equals the next one and it
        // is empty.
        u16(loca, static_cast<int>(glyf.size() / 2));
        if (points.empty())
            continue;
        // 99 starts the minimum above every coordinate in shapes, and 0 starts the maximum at or
        // below all of them.
        int x_min = 99, y_min = 99, x_max = 0, y_max = 0;
        for (auto [x, y] : points) {
            x_min = std::min(x_min, x);
            y_min = std::min(y_min, y);
            x_max = std::max(x_max, x);
            y_max = std::max(y_max, y);
        }
        u16(glyf, 1);
        u16(glyf, x_min);
        u16(glyf, y_min);
        u16(glyf, x_max);
        u16(glyf, y_max);
        u16(glyf, static_cast<int>(points.size()) - 1);
        u16(glyf, 0); // no instructions
        // Flag 0x01 alone means on-curve with neither short-vector nor repeat bits, so every
        // coordinate below is a full 16-bit delta.
        for (size_t k = 0; k < points.size(); ++k)
            u8(glyf, 0x01);
        int last = 0;
        for (auto point : points) {
            // Deltas from the previous point, the first from 0: the square's x deltas are 2, 0, 8,
            // 0 and its y deltas 0, 10, 0, -10 (written 0xFFF6).
            u16(glyf, (point.first - last) & 0xFFFF);
            last = point.first;
        }
        last = 0;
        for (auto point : points) {
            u16(glyf, (point.second - last) & 0xFFFF);
            last = point.second;
        }
        // The square takes 34 bytes, already even; the triangle's 29 become 30, so loca reads 0,
        // 0, 17, 32.
        glyf.resize((glyf.size() + 1) & ~size_t{1});
    }
    u16(loca, static_cast<int>(glyf.size() / 2));
}

Bytes cmap() {
    Bytes b;
    // Version 0 with one encoding record, whose subtable starts at byte 12, right after the 4-byte
    // header and the 8-byte record.
    u16(b, 0);
    u16(b, 1);
    u16(b, 3); // Windows, Unicode BMP
    u16(b, 1);
    u32(b, 12);
    // Format 4, two segments: 'A'..'B' to glyphs 1..2, and the closing 0xFFFF.
    u16(b, 4);
    // Length 32: a 14-byte header, then end codes (4), the reserved pad (2), start codes (4),
    // deltas (4) and range offsets (4).
    u16(b, 32);
    u16(b, 0);
    u16(b, 4); // segment count x 2
    // Search range 4, entry selector 1 and range shift 0 all follow from the two segments.
    u16(b, 4);
    u16(b, 1);
    u16(b, 0);
    u16(b, 'B');
    u16(b, 0xFFFF);
    u16(b, 0);
    u16(b, 'A');
    u16(b, 0xFFFF);
    // The delta 1 - 'A', taken modulo 65536, sends 'A' (65) to glyph 1 and 'B' to 2; the closing
    // segment's delta 1 sends 0xFFFF to 0.
    u16(b, (1 - 'A') & 0xFFFF);
    u16(b, 1);
    u16(b, 0);
    u16(b, 0);
    return b;
}

Bytes name() {
    const std::string names[] = {"Strike Test", "Regular"};
    Bytes b;
    u16(b, 0);
    u16(b, 2);
    // Strings start after the 6-byte header and two 12-byte records, at 30.
    u16(b, 6 + 12 * 2);
    int offset = 0;
    for (int id = 1; id <= 2; ++id) {
        // Stored as UTF-16BE, two bytes per ASCII character: "Strike Test" takes 22 bytes at
        // offset 0 and "Regular" 14 bytes at offset 22.
        const int length = static_cast<int>(names[id - 1].size()) * 2;
        u16(b, 3);
        u16(b, 1);
        u16(b, 0x409);
        u16(b, id);
        u16(b, length);
        u16(b, offset);
        offset += length;
    }
    for (const std::string &s : names)
        for (char c : s)
            u16(b, c);
    return b;
}

Bytes post() {
    Bytes b;
    // Version 3 lists no glyph names, so the table is only its 32-byte header.
    u32(b, 0x00030000);
    u32(b, 0);
    u16(b, 0xFFFE);
    u16(b, 1);
    for (int k = 0; k < 5; ++k)
        u32(b, 0);
    return b;
}

// EBDT with every strike's glyph images, and EBLC pointing at them.
void bitmaps(Bytes &eblc, Bytes &ebdt) {
    u32(ebdt, 0x00020000);
    u32(eblc, 0x00020000);
    u32(eblc, kStrikes);
    // The 48-byte size records come right after the EBLC header but point at index data appended
    // after them, so they are reserved now and filled in once each strike's array offset is known.
    const size_t sizes_at = eblc.size();
    eblc.resize(eblc.size() + 48 * kStrikes);
    for (int s = 0; s < kStrikes; ++s) {
        // Strike 0 has ppem 8, so w = 5, rows = 6 and each row fits one byte; strike 2 (ppem 16)
        // has w = 9 and a pitch of 2.
        const int w = glyph_width(s), rows = glyph_rows(s), pitch = (w + 7) / 8;
        const std::uint32_t image_start = static_cast<std::uint32_t>(ebdt.size());
        std::vector<std::uint32_t> offsets;
        for (char letter : kLetters) {
            // Relative to image_start, the strike's first image in EBDT; strike 0's images take 11
            // bytes each (5 metric bytes and 6 one-byte rows), giving offsets 0 and 11.
            offsets.push_back(static_cast<std::uint32_t>(ebdt.size()) - image_start);
            u8(ebdt, rows);
            u8(ebdt, w);
            u8(ebdt, 0);        // bearing x
            u8(ebdt, rows - 1); // bearing y
            u8(ebdt, w + 1);    // advance
            for (int r = 0; r < rows; ++r)
                for (int byte = 0; byte < pitch; ++byte) {
                    int bits = 0;
                    // Bits fill from the most significant end, column 0 as 0x80; columns at or
                    // past w stay clear, so for w = 9 the second byte holds column 8 alone.
                    for (int k = 0; k < 8; ++k) {
                        const int column = byte * 8 + k;
                        if (column < w && pixel_set(letter, column, r))
                            bits |= 0x80 >> k;
                    }
                    u8(ebdt, bits);
                }
        }
        // One offset past the last image closes glyph 2, since index format 1 needs one more entry
        // than there are glyphs; for strike 0 it is 22.
        offsets.push_back(static_cast<std::uint32_t>(ebdt.size()) - image_start);

        const std::uint32_t array_at = static_cast<std::uint32_t>(eblc.size());
        u16(eblc, 1); // glyphs 1 to 2
        u16(eblc, 2);
        u32(eblc, 8); // the subtable follows the one-entry array
        u16(eblc, 1); // index format 1: 32-bit offsets
        u16(eblc, 1); // image format 1
        u32(eblc, image_start);
        for (std::uint32_t o : offsets)
            u32(eblc, o);
        // Always 28 bytes: the 8-byte array entry, the 8-byte subtable header and three 4-byte
        // offsets.
        const std::uint32_t array_size = static_cast<std::uint32_t>(eblc.size()) - array_at;

        const int ppem = kPpem[s];
        Bytes size;
        // Array offset, its size, one index subtable and a zero colour reference.
        u32(size, array_at);
        u32(size, array_size);
        u32(size, 1);
        u32(size, 0);
        // The same line metrics are written for horizontal and vertical; for ppem 8 the descender
        // -2 is stored as 0xFE.
        for (int direction = 0; direction < 2; ++direction) {
            u8(size, ppem - 1);           // ascender
            u8(size, (-ppem / 4) & 0xFF); // descender
            u8(size, w + 1);              // width max
            u8(size, 1);
            u8(size, 0);
            u8(size, 0);
            u8(size, 0);
            u8(size, 0);
            u8(size, rows - 1);
            u8(size, 0);
            u8(size, 0);
            u8(size, 0);
        }
        // Glyph range 1 to 2, then the ppem in x and y; 16 + 24 + 8 bytes fill the 48 reserved.
        u16(size, 1);
        u16(size, 2);
        u8(size, ppem);
        u8(size, ppem);
        u8(size, 1); // bit depth
        u8(size, 1); // horizontal metrics
        std::copy(size.begin(), size.end(), eblc.begin() + static_cast<long>(sizes_at) + 48 * s);
    }
}

// Sums the table as big-endian 32-bit words, wrapping modulo 2^32; a trailing partial word counts
// as if zero-padded, so {1, 2, 3, 4, 5} sums to 0x01020304 + 0x05000000 = 0x06020304.
std::uint32_t checksum(const Bytes &table) {
    std::uint32_t sum = 0;
    for (size_t k = 0; k < table.size(); ++k)
        sum += static_cast<std::uint32_t>(table[k]) << (24 - 8 * (k % 4));
    return sum;
}

} // namespace

bool pixel_set(char letter, int column, int row) {
    // Any letter other than 'A' gets the checkerboard: (0, 0) is set and (1, 0) is not.
    if (letter == 'A')
        return row == 0 || column == 0;
    return (column + row) % 2 == 0;
}

std::vector<std::uint8_t> build(bool with_outlines) {
    std::map<std::string, Bytes> tables; // sorted by tag, as the directory must be
    // Uppercase tags sort before lowercase in byte order, so EBDT and EBLC lead the directory.
    bitmaps(tables["EBLC"], tables["EBDT"]);
    tables["cmap"] = cmap();
    tables["head"] = head();
    tables["hhea"] = hhea();
    tables["hmtx"] = hmtx();
    tables["maxp"] = maxp(with_outlines);
    if (with_outlines)
        outlines(tables["glyf"], tables["loca"]);
    tables["name"] = name();
    tables["post"] = post();

    // 9 tables without outlines, and 11 with glyf and loca.
    const int count = static_cast<int>(tables.size());
    Bytes font;
    u32(font, 0x00010000);
    u16(font, count);
    u16(font, 128); // search range for 8 to 15 tables
    u16(font, 3);
    // Range shift is count x 16 minus the search range: 16 for 9 tables, 48 for 11.
    u16(font, count * 16 - 128);
    // Table data starts after the 12-byte header and one 16-byte record per table.
    size_t offset = 12 + 16 * static_cast<size_t>(count);
    for (const auto &[tag, table] : tables) {
        for (char c : tag)
            u8(font, c);
        u32(font, checksum(table));
        u32(font, static_cast<std::uint32_t>(offset));
        u32(font, static_cast<std::uint32_t>(table.size()));
        // Lengths are recorded unpadded, but each table starts on a 4-byte boundary, matching the
        // padding added below.
        offset += (table.size() + 3) & ~size_t{3};
    }
    for (const auto &entry : tables) {
        const Bytes &table = entry.second;
        font.insert(font.end(), table.begin(), table.end());
        // Zero padding up to the next multiple of 4 keeps every later recorded offset true.
        font.resize((font.size() + 3) & ~size_t{3});
    }
    return font;
}

} // namespace strike_font
