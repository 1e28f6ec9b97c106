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
#include "walks/smooth_walk.h"
#include "surface/clip.h"
#include "surface/compiler.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"
#include "surface/plot.h"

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
        if (holds(x1, y1, x2, y2)) {
            store_segment(pixels_, pitch_, px_, colour_, x1, y1, x2, y2);
            return;
        }
        Segment line{x1, y1, x2, y2};
        if (!clip_segment(clip_, line))
            return;
        assert(inside(line.x1, line.y1) && inside(line.x2, line.y2));
        store_segment(pixels_, pitch_, px_, colour_, line.x1, line.y1, line.x2, line.y2);
    }

    // Whether both end points lie inside the clip rectangle, where every
    // point of the line does.
    bool holds(int x1, int y1, int x2, int y2) const { return inside(x1, y1) && inside(x2, y2); }
    Uint8 *address(int x, int y) const {
        return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + x * Px::kBytes;
    }
    int pitch() const { return pitch_; }
    auto store() const {
        return [px = px_, colour = colour_](Uint8 *p) { px.store(p, colour); };
    }

  private:
    bool inside(int x, int y) const { return clip_.contains(x, y); }

    Uint8 *pixels_;
    int pitch_;
    Px px_;
    Box clip_;
    Uint32 colour_;
};

// SegmentStore for the many short lines of a chain (a curve, an outline):
// chain(x1, y1, x2, y2) for each line, finish() after the last. A line with
// both ends inside the clip rectangle waits for another, and the two are
// walked side by side (LineWalk::side_by_side), which a store of one colour
// cannot tell from one after the other; any other line is SegmentStore's.
// On lines of a few pixels at random slopes the per-line set-up and the
// minor step, a coin toss for a branch predictor, cost more than the stores:
// the pair walk overlaps two lines' step chains and has no such branch. It
// is a portable shortcut (fast_paths.h): with it off every line is
// SegmentStore's.
template <class Px> class ChainStore {
  public:
    ChainStore(SDL_Surface *s, Px px, Uint32 colour) : single_(s, px, colour) {}

    void operator()(int x1, int y1, int x2, int y2) {
        if (!pairs_ || !single_.holds(x1, y1, x2, y2)) {
            single_(x1, y1, x2, y2);
            return;
        }
        if (!waiting_) {
            held_ = Segment{x1, y1, x2, y2};
            waiting_ = true;
            return;
        }
        LineWalk::side_by_side(LineWalk(held_.x1, held_.y1, held_.x2, held_.y2),
                               single_.address(held_.x1, held_.y1), LineWalk(x1, y1, x2, y2),
                               single_.address(x1, y1), Px::kBytes, single_.pitch(),
                               single_.store());
        waiting_ = false;
    }

    void finish() {
        if (waiting_)
            LineWalk(held_.x1, held_.y1, held_.x2, held_.y2)
                .each_pixel_unbranched(single_.address(held_.x1, held_.y1), Px::kBytes,
                                       single_.pitch(), single_.store());
        waiting_ = false;
    }

  private:
    SegmentStore<Px> single_;
    bool pairs_ = use_portable_shortcuts();
    Segment held_{};
    bool waiting_ = false;
};

// Whether a blended line draws the pixel of its last end point (x2, y2), as
// every line on its own does, or leaves it to the next line of a chain,
// which starts there, so that a joint is blended once.
enum class LastPoint { Drawn, LeftOut };

// From this many points on, a blended line's blender at one alpha repays the
// set-up that makes each point cheaper (the 5-6-5 tables, from about two
// dozen: measured with the ellipse outlines, whose pixels cost the same).
constexpr int kManyLinePoints = 24;

// The points of the blended line's walk from (x1, y1) to (x2, y2), less the
// last with LeftOut, each inside the target's clip rectangle handed to
// blend(pixel); Px names the depth. A blended line cannot be clipped by
// moving its end points (the clipper's truncation may light other pixels
// than the whole line's walk); a line crossing the rectangle's edge keeps
// the stretch of its own walk that lies inside (LineWalk::keep_inside), so
// it costs what it draws, and every line walks pixel memory with no test per
// point.
template <class Px, class Blend>
void blend_segment(const PlotTarget &target, int x1, int y1, int x2, int y2, LastPoint last,
                   const Blend &blend) {
    const Box &clip = target.clip();
    const Box bounds = Box::spanning(x1, y1, x2, y2);
    if (!overlaps(clip, bounds))
        return;
    LineWalk walk(x1, y1, x2, y2);
    if (last == LastPoint::LeftOut)
        walk.leave_out_last();
    if (!contains(clip, bounds) && !walk.keep_inside(clip.left, clip.top, clip.right, clip.bottom))
        return;
    walk.each_pixel(target.address<Px>(walk.start_x(), walk.start_y()), Px::kBytes, target.pitch(),
                    blend);
}

// The anti-aliased line of a walk that is not straight, through a rim kit
// (blend_kit.h): its end points at `alpha`, the second left out with LeftOut,
// and the pairs between them at their weights scaled by `alpha` (scaled(w),
// Intensity's value or IntensityTable's). A line crossing the edge of the
// target's clip rectangle walks only the steps that reach it
// (SmoothWalk::keep_inside) and tests each of their pixels; one whose box
// lies inside tests none.
//
// The kit comes by value: a copy no pointer reaches lets the compiler keep
// its fields in registers across the pixel stores, which could otherwise
// alias them.
template <class Kit, class Scaled>
void smooth_segment(const Kit kit, const PlotTarget &target, const SmoothWalk &walk, int x1,
                    int y1, int x2, int y2, Uint8 alpha, const Scaled &scaled, LastPoint last) {
    using Px = typename Kit::Depth;
    const Box bounds = Box::spanning(x1, y1, x2, y2);
    if (!overlaps(target.clip(), bounds))
        return;
    if (contains(target.clip(), bounds)) {
        kit.blend(target.address<Px>(x1, y1), alpha);
        walk.each_pixel_pair(target.address<Px>(walk.start_x(), walk.start_y()), Px::kBytes,
                             target.pitch(), [&](Uint8 *near, Uint8 *far, Uint8 w) {
                                 kit.blend(near, scaled(255 - w));
                                 kit.blend(far, scaled(w));
                             });
        if (last == LastPoint::Drawn)
            kit.blend(target.address<Px>(x2, y2), alpha);
        return;
    }
    const KitPlot<Kit> plot(target, kit);
    // A blend at 255 is a store, so the end points need no case of their own.
    plot(x1, y1, alpha);
    const Box &clip = target.clip();
    SmoothWalk inside = walk;
    if (inside.keep_inside(clip.left, clip.top, clip.right, clip.bottom))
        inside.each_pair([&](int near_x, int near_y, int far_x, int far_y, Uint8 w) {
            plot(near_x, near_y, scaled(255 - w));
            plot(far_x, far_y, scaled(w));
        });
    if (last == LastPoint::Drawn)
        plot(x2, y2, alpha);
}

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
