// Writes the seed fonts of fuzz/corpus/outline_font/: the tests' strike font
// with and without outlines, each behind the two control bytes of
// outline_font_fuzz.cpp; cut-short copies; copies whose head table claims 16
// units per em (with and without a bounding box of +-8191), which make each
// unit a pixel; and a small BDF font claiming size 65535 and 36399 pixels per
// em, whose bold smear is 3639 columns wide. Not part of the build; run by hand when the
// seeds should change:
//   c++ -std=c++17 fuzz/make_font_seeds.cpp tests/strike_font.cpp -Itests -o /tmp/seeds
//   /tmp/seeds fuzz/corpus/outline_font
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "strike_font.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The control bytes: point size, face index and resolution; style and resize.
// See outline_font_fuzz.cpp for the tables the fields index.
struct Control {
    int size, face, dpi, style, resize;
};

constexpr int kSize12 = 3, kSize99 = 4, kSize2400 = 6;
constexpr int kFace0 = 0, kFaceMinus1 = 2;
constexpr int kBold = 1, kItalic = 2, kUnderline = 4;

void write(const std::string &path, Control c, const Bytes &font, size_t length) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fputc(c.size | c.face << 3 | c.dpi << 5, f);
    std::fputc(c.style | c.resize << 3, f);
    std::fwrite(font.data(), 1, std::min(length, font.size()), f);
    std::fclose(f);
}

void write(const std::string &path, Control c, const Bytes &font) {
    write(path, c, font, font.size());
}

// The font with its head table's units per em set to 16 and, unless box is
// 0, its bounding box to +-box.
Bytes patched_head(Bytes font, int box) {
    auto u16at = [&](size_t at) { return font[at] << 8 | font[at + 1]; };
    auto put16 = [&](size_t at, int v) {
        font[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        font[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
    };
    for (int k = 0; k < u16at(4); ++k) {
        const size_t entry = 12 + 16 * static_cast<size_t>(k);
        if (std::memcmp(&font[entry], "head", 4) != 0)
            continue;
        const size_t head = static_cast<size_t>(u16at(entry + 8)) << 16 | u16at(entry + 10);
        put16(head + 18, 16);
        if (box != 0)
            for (int side = 0; side < 4; ++side)
                put16(head + 36 + 2 * side, side < 2 ? -box : box);
    }
    return font;
}

Bytes huge_bdf() {
    const std::string text = "STARTFONT 2.1\n"
                             "FONT huge\n"
                             "SIZE 65535 75 75\n"
                             "FONTBOUNDINGBOX 8 8 0 0\n"
                             "STARTPROPERTIES 3\n"
                             "PIXEL_SIZE 36399\n"
                             "FONT_ASCENT 8\n"
                             "FONT_DESCENT 0\n"
                             "ENDPROPERTIES\n"
                             "CHARS 1\n"
                             "STARTCHAR W\n"
                             "ENCODING 87\n"
                             "SWIDTH 500 0\n"
                             "DWIDTH 8 0\n"
                             "BBX 8 8 0 0\n"
                             "BITMAP\n"
                             "81\n81\n81\n81\n99\n99\nA5\n42\n"
                             "ENDCHAR\n"
                             "ENDFONT\n";
    return Bytes(text.begin(), text.end());
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2)
        return 1;
    const std::string folder = argv[1] + std::string("/");
    const Bytes strikes = strike_font::build(false);
    const Bytes outlines = strike_font::build(true);
    write(folder + "strikes", {kSize12, kFace0, 0, 0, 1}, strikes);
    write(folder + "strikes-bold-italic", {kSize99, kFace0, 0, kBold | kItalic, 2}, strikes);
    write(folder + "outlines", {kSize12, kFace0, 0, 0, 0}, outlines);
    write(folder + "outlines-underline", {kSize12, kFace0, 1, kUnderline, 5}, outlines);
    write(folder + "outlines-cut", {kSize12, kFace0, 0, 0, 0}, outlines, outlines.size() / 2);
    write(folder + "strikes-cut", {kSize12, kFace0, 0, 0, 0}, strikes, 200);
    // Reproducers: a strike face asked for with a negative index, hostile
    // head tables, a large bold size, and a bold BDF font of size 65535.
    write(folder + "strikes-negative-face", {kSize12, kFaceMinus1, 0, 0, 0}, strikes);
    write(folder + "outlines-16-units-box-8191", {kSize12, kFace0, 0, 0, 3},
          patched_head(outlines, 8191));
    write(folder + "outlines-16-units", {kSize12, kFace0, 0, kBold, 2}, patched_head(outlines, 0));
    write(folder + "outlines-bold-2400", {kSize2400, kFace0, 0, kBold, 0}, outlines);
    write(folder + "bdf-65535-bold", {kSize12, kFace0, 0, kBold, 0}, huge_bdf());
    return 0;
}
