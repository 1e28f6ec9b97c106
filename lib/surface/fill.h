/*
 * Filling boxes of one colour.
 *
 * Boxes are filled through SDL_FillRect, which clips, locks and uses the
 * hardware where there is one. Two shapes are taken off it on a plain
 * software surface: a column one pixel wide, and a short row. SDL_FillRect sets each row up for
 * alignment before writing it, a cost that dominates when a row is a single
 * pixel, so a vertical line through it runs at a third of the speed of a
 * direct store per row. The column kernel writes exactly the bytes SDL would:
 *
 *   1 byte    the colour's low byte
 *   2 bytes   its low 16 bits
 *   3 bytes   its low 24 bits, low byte first in memory, which is the byte
 *             of each whole-byte channel (the only 24-bit formats taken here)
 *   4 bytes   all 32 bits
 */
#ifndef DUX_SURFACE_FILL_H
#define DUX_SURFACE_FILL_H

#include <SDL.h>

#include "surface/clip.h"

namespace dux::detail {

// The colour as one pixel holds it: its low BytesPerPixel bytes. SDL 1.2.15
// fills with those alone, but other SDL 1.2s spread every bit of the colour
// into the word they repeat, so bits beyond the pixel would stripe the fill.
// Every colour the library hands to SDL_FillRect is cut to the pixel first.
inline Uint32 one_pixel_of(const SDL_PixelFormat *f, Uint32 colour) {
    return f->BytesPerPixel >= 4 ? colour : colour & ((Uint32{1} << (8 * f->BytesPerPixel)) - 1);
}

// Fills the part of `box` inside the clip rectangle. Clipping first keeps
// extents of up to 65536 from wrapping in SDL_Rect's 16-bit fields.
void fill_box(SDL_Surface *s, Box box, Uint32 colour);

// Whether fill_column() may stand in for SDL_FillRect on this surface: one SDL
// would fill in memory, without locking work or hardware, at a depth whose
// bytes the column kernel lays out as SDL does.
bool column_fill_applies(const SDL_Surface *s);

// Fills the clipped column `box` (one pixel wide) directly.
void fill_column(SDL_Surface *s, const Box &box, Uint32 colour);

// Rows up to this many pixels wide are filled directly too: the spans of
// small discs and ellipses, where SDL's set-up per call costs more than the
// stores. Longer rows go to SDL_FillRect, whose wide stores win there.
constexpr int kShortRow = 64;

// Fills the clipped row `box` (one pixel high) directly.
void fill_row(SDL_Surface *s, const Box &box, Uint32 colour);

} // namespace dux::detail

#endif
