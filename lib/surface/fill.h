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

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "surface/clip.h"
#include "surface/depth.h"
#include "surface/vector.h"

namespace dux::detail {

// The colour as one pixel holds it: its low BytesPerPixel bytes. SDL 1.2.15
// fills with those alone, but other SDL 1.2s spread every bit of the colour
// into the word they repeat, so bits beyond the pixel would stripe the fill.
// Every colour the library hands to SDL_FillRect is cut to the pixel first.
inline Uint32 one_pixel_of(const SDL_PixelFormat *f, Uint32 colour) {
    return f->BytesPerPixel >= 4 ? colour : colour & ((Uint32{1} << (8 * f->BytesPerPixel)) - 1);
}

// Sets n elements (n >= 0) from e to v. Runs of up to 16 bytes, the rows of
// small figures and the runs of ragged regions, are two overlapping stores
// of a word holding v in every element (8 or 4 bytes; single elements below
// that); longer runs are 16-byte stores, the last one laid over the run's
// end. Stores that overlap write the same bytes, so the result is the same
// as setting one element at a time.
template <class Element> inline void fill_elements(Element *e, int n, Element v) {
    const size_t bytes = static_cast<size_t>(n) * sizeof(Element);
    Uint8 *p = reinterpret_cast<Uint8 *>(e);
    const Uint64 word = Uint64{v} * (~Uint64{0} / std::numeric_limits<Element>::max());
    if (bytes >= 16) {
        if constexpr (kVectorCode) {
            const Bytes16 vector = repeat64(word);
            Uint8 *const last = p + bytes - 16;
            for (; p < last; p += 16)
                store16(p, vector);
            store16(last, vector);
        } else {
            std::fill(e, e + n, v);
        }
    } else if (bytes >= 8) {
        std::memcpy(p, &word, 8);
        std::memcpy(p + bytes - 8, &word, 8);
    } else if (bytes >= 4) {
        const auto half = static_cast<Uint32>(word);
        std::memcpy(p, &half, 4);
        std::memcpy(p + bytes - 4, &half, 4);
    } else {
        for (int i = 0; i < n; ++i)
            e[i] = v;
    }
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

// The pieces of one figure (the rows of a disc, the columns and rows inside
// an anti-aliased shape) in one colour: the clip box, the depth and whether
// the pixels may be written directly are settled once for all of them, so a
// piece costs its clip and its stores. Rows and columns are written directly
// where fill_column() may stand in for SDL (the row kernel lays down the same
// bytes at any width, and in a figure's rows SDL's set-up per call outweighs
// its wider stores); anything else goes to SDL_FillRect.
class BoxFiller {
  public:
    BoxFiller(SDL_Surface *s, Uint32 colour);

    // Fills the part of `box` inside the clip rectangle.
    void operator()(Box box) const {
        if (!clip_to(clip_, box))
            return;
        if (box.width() != 1 && box.height() != 1)
            return fill_by_sdl(box);
        switch (bytes_) {
        case 1:
            return fill_direct<Px8>(box);
        case 2:
            return fill_direct<Px16>(box);
        case 3:
            return fill_direct_24(box);
        case 4:
            return fill_direct<Px32>(box);
        default:
            return fill_by_sdl(box);
        }
    }

  private:
    template <class Px> void fill_direct(const Box &box) const {
        using Element = std::conditional_t<Px::kBytes == 1, Uint8,
                                           std::conditional_t<Px::kBytes == 2, Uint16, Uint32>>;
        Uint8 *first = pixels_ + static_cast<long>(box.top) * pitch_ +
                       static_cast<long>(box.left) * Px::kBytes;
        const auto value = static_cast<Element>(colour_);
        if (box.height() == 1)
            return fill_elements(reinterpret_cast<Element *>(first), box.width(), value);
        for (int rows = box.height(); rows > 0; --rows, first += pitch_)
            *reinterpret_cast<Element *>(first) = value;
    }
    void fill_direct_24(const Box &box) const;
    void fill_by_sdl(const Box &box) const;

    SDL_Surface *s_;
    Uint32 colour_;
    Box clip_;
    int bytes_; // 0: every piece through SDL_FillRect
    Uint8 *pixels_;
    int pitch_;
};

} // namespace dux::detail

#endif
