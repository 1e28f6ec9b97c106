/*
 * General lines between int end points: what the figures drawn as chains of
 * lines (curves, polygon outlines) share with the public line operations.
 *
 * Each gives exactly the pixels of its public form for end points that fit 16
 * bits, and takes the wider points a curve's samples may reach without
 * wrapping them. None locks or refreshes.
 */
#ifndef DUX_PRIMITIVES_SEGMENT_H
#define DUX_PRIMITIVES_SEGMENT_H

#include <SDL.h>

#include <cassert>
#include <cstddef>

#include "walks/clip_segment.h"
#include "walks/line_walk.h"
#include "surface/clip.h"
#include "surface/compiler.h"
#include "surface/depth.h"

namespace dux::detail {

// The points of the line from (x1, y1) to (x2, y2), all inside pixel memory
// starting at `pixels`, stored in one colour a run at a time. Kept out of
// line: a caller picks it per depth, and stays small.
template <class Px>
DUX_NOINLINE void store_segment(Uint8 *pixels, int pitch, Px px, Uint32 colour, int x1, int y1,
                                int x2, int y2) {
    Uint8 *const first = pixels + static_cast<std::ptrdiff_t>(y1) * pitch + x1 * Px::kBytes;
    LineWalk(x1, y1, x2, y2).each_pixel_in_runs(first, Px::kBytes, pitch, [px, colour](Uint8 *p) {
        px.store(p, colour);
    });
}

// dux_SegmentRaw with the depth, clip rectangle and colour fixed once, for
// figures drawn as many lines: line(x1, y1, x2, y2). A line with both ends
// inside the clip rectangle needs no clipping; any other is clipped once, and
// then every point of the walk lies inside, so the walk stores straight into
// pixel memory with byte steps fixed for the depth, a run of points at a time.
template <class Px> class SegmentStore {
  public:
    SegmentStore(SDL_Surface *s, Px px, Uint32 colour)
        : pixels_(static_cast<Uint8 *>(s->pixels)), pitch_(s->pitch), px_(px),
          clip_(clip_box_of(s)), colour_(colour) {}

    void operator()(int x1, int y1, int x2, int y2) const {
        // The common case apart: a line that is clipped goes through memory.
        if (inside(x1, y1) && inside(x2, y2)) {
            store_segment(pixels_, pitch_, px_, colour_, x1, y1, x2, y2);
            return;
        }
        Segment line{x1, y1, x2, y2};
        if (!clip_segment(clip_, line))
            return;
        assert(inside(line.x1, line.y1) && inside(line.x2, line.y2));
        store_segment(pixels_, pitch_, px_, colour_, line.x1, line.y1, line.x2, line.y2);
    }

  private:
    bool inside(int x, int y) const { return clip_.contains(x, y); }

    Uint8 *pixels_;
    int pitch_;
    Px px_;
    Box clip_;
    Uint32 colour_;
};

// Whether a blended line draws the pixel of its last end point (x2, y2), as
// every line on its own does, or leaves it to the next line of a chain,
// which starts there, so that a joint is blended once.
enum class LastPoint { Drawn, LeftOut };

// dux_SegmentRaw: clipped once, then walked in pixel memory.
void segment_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour);

// dux_SegmentAlphaRaw: stores the pending alpha, blends every point of the
// walk, each clipped on its own; with LeftOut, every point but the last.
void segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour, Uint8 alpha,
                       LastPoint last = LastPoint::Drawn);

// dux_SmoothSegmentAlphaRaw: the anti-aliased line, or the plain or blended
// line where there is nothing to anti-alias; with LeftOut, all of it but the
// pixel at (x2, y2).
void smooth_segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour,
                              Uint8 alpha, LastPoint last = LastPoint::Drawn);

} // namespace dux::detail

#endif
