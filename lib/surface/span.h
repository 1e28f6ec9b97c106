/*
 * Spans: one row of pixels, from one column to another, both included.
 *
 * Filled figures (discs, filled ovals, the insides of anti-aliased shapes)
 * are drawn as spans, one or a few per row, and blended outlines of boxes as
 * one-row or one-column boxes. Every such piece goes through this layer: the
 * piece is clipped once as a box, then either filled (BoxFiller of
 * surface/fill.h, directly or by SDL, which locks as it needs) or blended by
 * the area kernels of blend_box.h with the exact per-depth blend and no
 * shortcut at alpha 255.
 *
 * The layer has no drawing convention of its own: it never takes the
 * library's lock and never refreshes. A blended piece must be drawn while the
 * caller holds the lock the convention asks for; the figure refreshes its own
 * bounding box once, when it is done.
 */
#ifndef DUX_SURFACE_SPAN_H
#define DUX_SURFACE_SPAN_H

#include <SDL.h>

#include "surface/blend_box.h"
#include "surface/clip.h"

namespace dux::detail {

// The blended pieces of one figure: one surface, one colour, one alpha, with
// the blend's path and tables, the clip box and the addressing set up once
// for all of them. Rows are gathered and handed to the blender a batch at a
// time, in the order drawn; a box, or the end of the figure, sends what is
// gathered first, so every pixel sees its blends in the order drawn.
class BlendSpans {
  public:
    BlendSpans(SDL_Surface *s, Uint32 colour, Uint8 alpha)
        : BlendSpans(s, classify_format(s->format), colour, alpha) {}
    // For a target already classified.
    BlendSpans(SDL_Surface *s, const PixelClass &c, Uint32 colour, Uint8 alpha)
        : s_(s), blend_(s->format, c, colour, alpha), clip_(clip_box_of(s)),
          pixels_(static_cast<Uint8 *>(s->pixels)), pitch_(s->pitch),
          bytes_(s->format->BytesPerPixel) {}
    ~BlendSpans() { flush(); }
    BlendSpans(const BlendSpans &) = delete;
    BlendSpans &operator=(const BlendSpans &) = delete;

    // Blends the part of `box` inside the clip rectangle and leaves `box`
    // clipped; false, touching nothing, when no part is inside.
    bool box(Box &box);
    // The row y from column left to column right (left <= right).
    void row(int y, int left, int right) {
        Box r{left, y, right, y};
        if (!clip_to(clip_, r))
            return;
        row_inside(y, r.left, r.right);
    }
    // The same for a row the caller knows lies wholly inside the clip
    // rectangle: no clip test.
    void row_inside(int y, int left, int right) {
        rows_[held_++] = {pixels_ + static_cast<long>(y) * pitch_ +
                              static_cast<long>(left) * bytes_,
                          right - left + 1};
        if (held_ == kBatch)
            flush();
    }

  private:
    void flush() {
        blend_.rows(rows_, held_);
        held_ = 0;
    }

    static constexpr int kBatch = 64;
    SDL_Surface *s_;
    AreaBlender blend_;
    Box clip_;
    Uint8 *pixels_;
    int pitch_, bytes_;
    PixelRow rows_[kBatch];
    int held_ = 0;
};

// One blended box, as BlendSpans::box.
bool blend_box(SDL_Surface *s, Box &box, Uint32 colour, Uint8 alpha);

} // namespace dux::detail

#endif
