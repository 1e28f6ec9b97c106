/*
 * Rasterising a TrueType face into a fixed grid of 6 by 10 cells.
 *
 * At 10 pixels per em a face of the usual monospaced proportions advances 6
 * pixels per character and has capitals 7 pixels high. Rendered as bare
 * pixels (no grey levels) with the face's own hinting instructions, which
 * snap stems to whole pixels, its glyphs stay crisp at this size; grey edges
 * would turn into dark fringes once the game draws the font keyed over a
 * picture. Where the build of FreeType offers it, the classic instruction
 * interpreter (version 35) is chosen, as it applies those instructions in
 * both directions.
 *
 * Cell layout, rows from the top:
 *
 *     row 0       room for tall marks: brackets, "$", accents
 *     rows 1-7    capitals and ascenders; row 7 is the last above the baseline
 *     rows 8-9    descenders of g, j, p, q, y
 *
 * A glyph that would cross its cell's border is moved back inside, so far as
 * it fits, and only then clipped: nothing ever spills into a neighbour. With
 * DejaVu Sans Mono few glyphs move: "R" and the micro sign one column to the
 * left, capitals with accents a row or two down.
 *
 * One letter is drawn by hand: the "W" of a face of this width has two inner
 * strokes that six columns cannot resolve, and hinted it reads as an "H" with
 * a notch. Its hand-made cell follows the face's "M", strokes one pixel wide
 * in columns 1 to 5.
 *
 * Codes 0 to 31 and 127 to 159 are control codes and stay blank; 160 to 255
 * are taken as Latin-1, whose code points are the same in Unicode.
 */
#include "grid_font.h"

#include "dux.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>

namespace gfx {

namespace {

constexpr int kPixelsPerEm = 10;
constexpr int kBaselineRow = 7;

struct HandCell {
    int code;
    const char *rows[kCellHeight]; // '#' is ink
};

const HandCell kHandCells[] = {
    {'W',
     {"......", ".#...#", ".#...#", ".#...#", ".#.#.#", ".#.#.#", ".#.#.#", "..#.#.", "......",
      "......"}},
};

bool hand_made(int code) {
    for (const HandCell &c : kHandCells)
        if (c.code == code)
            return true;
    return false;
}

void draw_hand_cells(SDL_Surface *surface) {
    for (const HandCell &c : kHandCells)
        for (int y = 0; y < kCellHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x)
                if (c.rows[y][x] == '#')
                    dux_StorePixelRgb(surface, c.code * kCellWidth + x, y, 255, 255, 255);
}

bool printable(int code) { return (code >= 32 && code < 127) || code >= 160; }

// The first column or row at which a glyph of `size` pixels, wanted at
// `wanted`, lies inside a cell of `cell` pixels: moved back just enough, and
// left at 0 when it is too big, so that its far end is clipped.
int fit(int wanted, int size, int cell) { return std::max(0, std::min(wanted, cell - size)); }

bool ink_at(const FT_Bitmap &bitmap, int x, int y) {
    const unsigned char *row = bitmap.buffer + y * bitmap.pitch;
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

void draw_glyph(SDL_Surface *surface, const FT_GlyphSlot glyph, int cell) {
    const FT_Bitmap &bitmap = glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
    const int left = fit(glyph->bitmap_left, width, kCellWidth);
    const int top = fit(kBaselineRow + 1 - glyph->bitmap_top, rows, kCellHeight);
    for (int y = 0; y < rows && top + y < kCellHeight; ++y)
        for (int x = 0; x < width && left + x < kCellWidth; ++x)
            if (ink_at(bitmap, x, y))
                dux_StorePixelRgb(surface, cell * kCellWidth + left + x, top + y, 255, 255, 255);
}

// The classic interpreter hints in both directions; builds without it keep
// their default, which is fine too.
void prefer_classic_hinting(FT_Library library) {
    FT_UInt version = 35;
    FT_Property_Set(library, "truetype", "interpreter-version", &version);
}

bool draw_face(SDL_Surface *surface, FT_Face face, std::string &error) {
    if (FT_Set_Pixel_Sizes(face, kPixelsPerEm, kPixelsPerEm) != 0) {
        error = "the face cannot be set to 10 pixels per em";
        return false;
    }
    for (int code = 0; code < 256; ++code) {
        if (!printable(code) || hand_made(code))
            continue;
        const FT_ULong c = static_cast<FT_ULong>(code);
        if (FT_Get_Char_Index(face, c) == 0)
            continue;
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            continue;
        draw_glyph(surface, face->glyph, code);
    }
    draw_hand_cells(surface);
    return true;
}

} // namespace

bool draw_grid_font(SDL_Surface *surface, const char *font_path, std::string &error) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    prefer_classic_hinting(library);
    FT_Face face;
    bool done = false;
    if (FT_New_Face(library, font_path, 0, &face) != 0) {
        error = std::string("cannot read the font ") + font_path;
    } else {
        done = draw_face(surface, face, error);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return done;
}

} // namespace gfx
