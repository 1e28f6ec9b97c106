/*
 * General lines between int end points: what the figures drawn as chains of
 * lines (curves) share with the public line operations.
 *
 * Each gives exactly the pixels of its public form for end points that fit 16
 * bits, and takes the wider points a curve's samples may reach without
 * wrapping them. None locks or refreshes.
 */
#ifndef DUX_PRIMITIVES_SEGMENT_H
#define DUX_PRIMITIVES_SEGMENT_H

#include <SDL.h>

#include <cassert>

#include "primitives/clip_segment.h"
#include "primitives/line_walk.h"
#include "surface/clip.h"
#include "surface/depth.h"

namespace dux::detail {

// dux_SegmentRaw with the depth, clip rectangle and colour fixed once, for
// figures drawn as many lines: line(x1, y1, x2, y2). A line with both ends
// inside the clip rectangle needs no clipping; any other is clipped once, and
// then every point of the walk lies inside, so the walk stores straight into
// pixel memory with byte steps fixed for the depth, in two halves at once.
template <class Px> class SegmentStore {
  public:
    SegmentStore(SDL_Surface *s, Px px, Uint32 colour)
        : s_(s), px_(px), clip_(clip_box_of(s)), colour_(colour) {}

    void operator()(int x1, int y1, int x2, int y2) const {
        Segment line{x1, y1, x2, y2};
        if (!(inside(x1, y1) && inside(x2, y2)) && !clip_segment(clip_, line))
            return;
        assert(inside(line.x1, line.y1) && inside(line.x2, line.y2));
        LineWalk(line.x1, line.y1, line.x2, line.y2)
            .each_pixel_two_walks(pixel_address(s_, line.x1, line.y1), Px::kBytes, s_->pitch,
                                  [px = px_, colour = colour_](Uint8 *p) { px.store(p, colour); });
    }

  private:
    bool inside(int x, int y) const { return clip_.contains(x, y); }

    SDL_Surface *s_;
    Px px_;
    Box clip_;
    Uint32 colour_;
};

// dux_SegmentRaw: clipped once, then walked in pixel memory.
void segment_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour);

// dux_SegmentAlphaRaw: stores the pending alpha, blends every point of the
// walk, each clipped on its own.
void segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour, Uint8 alpha);

// dux_SmoothSegmentAlphaRaw: the anti-aliased line, or the plain or blended
// line where there is nothing to anti-alias.
void smooth_segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour,
                              Uint8 alpha);

} // namespace dux::detail

#endif
