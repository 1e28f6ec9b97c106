/*
 * A font with bitmap strikes, built in memory for the tests: an OpenType file
 * whose glyphs are 1-bit images in EBLC/EBDT tables. Without outlines FreeType
 * opens it as a face with fixed sizes only; with outlines (a square for "A", a
 * triangle for "B") it is scalable, and FreeType takes the embedded 1-bit
 * images instead of the outlines at the strikes' sizes.
 *
 * It maps "A" and "B" to glyphs 1 and 2. Strike k has kPpem[k] pixels per em;
 * its line metrics (ascender kPpem - 1, descender -kPpem / 4) make its height
 * differ from its pixels per em. Each glyph image is glyph_width(k) columns by
 * glyph_rows(k) rows, drawn at bearing (0, glyph_rows - 1) with advance
 * glyph_width + 1; pixel_set() says which of its pixels are set.
 */
#ifndef DUX_TESTS_STRIKE_FONT_H
#define DUX_TESTS_STRIKE_FONT_H

#include <cstdint>
#include <vector>

namespace strike_font {

constexpr int kStrikes = 3;
constexpr int kPpem[kStrikes] = {8, 12, 16};

inline int glyph_width(int strike) { return kPpem[strike] / 2 + 1; }
inline int glyph_rows(int strike) { return kPpem[strike] - 2; }

// 'A': the top row and the left column; 'B': a checkerboard.
bool pixel_set(char letter, int column, int row);

// The font file's bytes.
std::vector<std::uint8_t> build(bool outlines = false);

} // namespace strike_font

#endif
