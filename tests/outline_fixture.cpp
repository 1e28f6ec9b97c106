/*
 * Test helpers: reading a whole file into bytes, widening ASCII to zero-terminated 16-bit text,
 * and a FreeType library and face opened at a given size as the reference, freed face first on
 * destruction.
 */
#include "outline_fixture.h"

#include <fstream>
#include <iterator>

namespace outline {

std::vector<std::uint8_t> readFile(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Uint16> unicode(const char *text) {
    std::vector<Uint16> units;
    // The cast keeps bytes above 127 positive.
    for (; *text; ++text)
        units.push_back(static_cast<unsigned char>(*text));
    // The terminating 0, so "AB" becomes {65, 66, 0}.
    units.push_back(0);
    return units;
}

Reference::Reference(const char *path, int points, int dpi) {
    // Char size is in 26.6 units, so 12 points is 768. The || stops at the first failure, leaving
    // later handles null.
    if (FT_Init_FreeType(&library_) || FT_New_Face(library_, path, 0, &face_) ||
        FT_Set_Char_Size(face_, 0, points * 64, static_cast<FT_UInt>(dpi),
                         static_cast<FT_UInt>(dpi)))
        ADD_FAILURE() << "FreeType cannot open " << path;
}

Reference::~Reference() {
    // Either handle may still be null if the constructor failed.
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
}

FT_GlyphSlot Reference::render(Uint16 code) {
    EXPECT_EQ(FT_Load_Char(face_, code, FT_LOAD_RENDER), 0);
    return face_->glyph;
}

} // namespace outline
