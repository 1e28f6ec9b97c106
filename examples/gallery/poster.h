/*
 * The gallery poster: every public drawing operation of the library in a
 * tile of its own, named in the tile by the library's bitmap font, in seven
 * rows: pixels and lines; boxes and gradient lines; circles; ellipses;
 * curves and the seed fill; text, text objects and sprites; polygons.
 *
 * The poster is a pure function of its depth and its fonts, so a test can
 * draw it again and compare it byte for byte with the pictures in docs/.
 */
#ifndef DUX_EXAMPLES_GALLERY_POSTER_H
#define DUX_EXAMPLES_GALLERY_POSTER_H

#include <dux.h>

namespace gallery {

constexpr int kColumns = 7, kRows = 7;
constexpr int kTileW = 120, kTileH = 96; // label band 22 pixels, figure below
constexpr int kTitleH = 24;
constexpr int kWidth = kColumns * kTileW, kHeight = kTitleH + kRows * kTileH;

// Where the poster's fonts come from, relative to the repository root.
constexpr const char *kBitmapFontPath = "gfx/font.bmp";
constexpr const char *kOutlineFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Fonts {
    dux_BitmapFont *labels = nullptr; // the tile names, recoloured
    dux_BitmapFont *plain = nullptr;  // the bitmap text tiles, as the image has it
    dux_OutlineFont *outline = nullptr;
};

// Opens the fonts (starting the TrueType engine); false with SDL's error
// text set when one cannot be opened, the others then closed.
bool open_fonts(Fonts &fonts, const char *bitmap_path, const char *outline_path);
void close_fonts(Fonts &fonts);

// A software poster of kWidth x kHeight at 32 bits (8-8-8, no alpha) or 16
// bits (5-6-5), filled with black; null on failure.
SDL_Surface *new_poster(int bits);

// Draws every tile. The poster must not be the screen: nothing is refreshed.
void draw_poster(SDL_Surface *poster, const Fonts &fonts);

} // namespace gallery

#endif
