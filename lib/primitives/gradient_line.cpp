/*
 * Gradient lines: the colour runs from one end point's towards the other's.
 *
 * Each channel is a 16.16 fixed-point value that starts at the first colour
 * and steps by (difference * 65536) / n, truncated, n being the number of
 * steps the line takes: the points of the line walk for the plain forms, so
 * the last point stops one step short of the second colour,
 *
 *     red 0 to 255 over (0, 0)-(3, 0): step 255 * 65536 / 4 = 63.75
 *     point        0     1      2      3
 *     red          0    63    127    191
 *
 * and the major extent D for the anti-aliased form, whose interior pair k
 * (1 to D - 1) takes k steps while its two end points are set in their own
 * colours exactly. The anti-aliased walk runs from the upper end point down,
 * so there the upper end's colour is the start.
 *
 * Colours are mapped per point with RgbMap, SDL_MapRGB's result without a
 * call per pixel, and only for points inside the clip rectangle: mapping has
 * no effect but its cost, which on a palette surface is a nearest-colour
 * search. The points are clipped one by one (plot.h); a line
 * whose bounding box misses the clip rectangle is not walked, and one whose
 * box lies wholly inside it walks pixel memory with byte steps and no clip
 * test, giving the same pixels. There the opaque line maps its colours a
 * block at a time, ahead of the walk that stores them: a loop of mappings
 * alone, each independent of the last, runs several to a vector register.
 */
#include "dux.h"
#include "walks/line_walk.h"
#include "surface/plot.h"
#include "walks/smooth_walk.h"
#include "surface/blend_kit.h"
#include "surface/clip.h"
#include "surface/compiler.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"
#include "surface/map_rgb.h"

using namespace dux::detail;

namespace {

struct Rgb {
    Uint8 r, g, b;
};

// Three channels in 16.16 fixed point stepping from `from` towards `to` in
// `steps` steps.
class ChannelRamp {
  public:
    ChannelRamp(Rgb from, Rgb to, int steps)
        : at_{from.r << 16, from.g << 16, from.b << 16}, step_{step(from.r, to.r, steps),
                                                               step(from.g, to.g, steps),
                                                               step(from.b, to.b, steps)} {}

    void advance() {
        for (int k = 0; k < 3; ++k)
            at_[k] += step_[k];
    }
    // Maps the colours of the next `count` points into `out` and advances past
    // them. The points are independent of one another, so the compiler runs
    // this loop on several points at once; kept out of line, so that the walk
    // around it leaves it the registers to do so.
    template <class Map> DUX_NOINLINE void map_run(const Map &map, Uint32 *out, int count) {
        int r = at_[0], g = at_[1], b = at_[2];
        const int step_r = step_[0], step_g = step_[1], step_b = step_[2];
        for (int k = 0; k < count; ++k) {
            out[k] = map.from_fixed(r, g, b);
            r += step_r;
            g += step_g;
            b += step_b;
        }
        at_[0] = r;
        at_[1] = g;
        at_[2] = b;
    }
    template <class Map> Uint32 mapped(const Map &map) const {
        return map(channel(0), channel(1), channel(2));
    }

  private:
    static int step(Uint8 from, Uint8 to, int steps) { return ((to - from) * 65536) / steps; }
    Uint8 channel(int k) const { return static_cast<Uint8>(at_[k] >> 16); }

    int at_[3];
    int step_[3];
};

// visit(x, y, ramp) for every point of the walk from (x1, y1) to (x2, y2),
// the ramp holding that point's colour. Visitors map it only for points they
// draw: on a palette surface mapping is a nearest-colour search.
template <class Visit>
void walk_gradient(int x1, int y1, int x2, int y2, Rgb from, Rgb to, Visit &&visit) {
    const LineWalk walk(x1, y1, x2, y2);
    ChannelRamp ramp(from, to, walk.points());
    walk.each_point([&](int x, int y) {
        visit(x, y, static_cast<const ChannelRamp &>(ramp));
        ramp.advance();
    });
}

// The opaque gradient line over pixel memory, for a line that lies wholly
// inside the clip rectangle: the same pixels and colours as the point-by-point
// path. The colours are mapped a block at a time, ahead of the walk that
// stores them. Out of line, so that the walk has the registers to itself.
template <class Px, class Map>
DUX_NOINLINE void store_gradient(const LineWalk &walk, Uint8 *first, int pitch, Px px,
                                 const Map &map, ChannelRamp ramp) {
    // Each block costs the mapping loop's set-up: 512 colours (2 KiB of stack)
    // cover most lines on a screen in one.
    constexpr int kBlock = 512;
    Uint32 colours[kBlock];
    walk.each_pixel_in_blocks(
        first, Px::kBytes, pitch, kBlock, [&](int count) { ramp.map_run(map, colours, count); },
        [&](Uint8 *p, int i) { px.store(p, colours[i]); });
}

// The blended gradient line over pixel memory, as store_gradient(): every
// point blended at `alpha` through the kit of its colour.
template <class Map, class MakeKit>
DUX_NOINLINE void blend_gradient(const LineWalk &walk, Uint8 *first, int pitch,
                                 const MakeKit &make, const Map &map, ChannelRamp ramp,
                                 Uint8 alpha) {
    constexpr int kBlock = 512;
    Uint32 colours[kBlock];
    const int bytes = decltype(make(0))::Depth::kBytes;
    walk.each_pixel_in_blocks(
        first, bytes, pitch, kBlock, [&](int count) { ramp.map_run(map, colours, count); },
        [&](Uint8 *p, int i) { make(colours[i]).blend(p, alpha); });
}

// The anti-aliased gradient line over pixel memory: the end points in their
// own colours at `alpha`, each pair between in the ramp's colour shared out
// by its weight.
template <class Map, class MakeKit>
DUX_NOINLINE void blend_smooth_gradient(const SmoothWalk &walk, SDL_Surface *s,
                                        const MakeKit &make, const Map &map, ChannelRamp ramp,
                                        Uint8 *first, Uint32 first_colour, Uint8 *last,
                                        Uint32 last_colour, Uint8 alpha) {
    const int bytes = decltype(make(0))::Depth::kBytes;
    const Intensity scaled(alpha);
    make(first_colour).blend(first, alpha);
    walk.each_pixel_pair(pixel_address(s, walk.start_x(), walk.start_y()), bytes, s->pitch,
                         [&](Uint8 *near, Uint8 *far, Uint8 w) {
                             ramp.advance();
                             const auto kit = make(ramp.mapped(map));
                             kit.blend(near, scaled(255 - w));
                             kit.blend(far, scaled(w));
                         });
    make(last_colour).blend(last, alpha);
}

// An end point of a line, in its own colour.
struct EndPoint {
    int x, y;
    Uint32 colour;
};

// The anti-aliased gradient line point by point, each pixel clipped on its
// own: the same pixels as blend_smooth_gradient() where that may run.
void blend_smooth_gradient_clipped(SDL_Surface *s, const SmoothWalk &walk, const RgbMap &map,
                                   ChannelRamp ramp, EndPoint first, EndPoint last, Uint8 alpha) {
    const Intensity scaled(alpha);
    const PlotTarget target(s);
    with_rim_kit_maker(s, [&](const auto &make) {
        using Px = typename decltype(make(0))::Depth;
        const auto blend = [&](int x, int y, Uint32 colour, Uint8 a) {
            if (target.inside(x, y))
                make(colour).blend(target.address<Px>(x, y), a);
        };
        // A blend at 255 is a store, so the end points need no case of their own.
        blend(first.x, first.y, first.colour, alpha);
        walk.each_pair([&](int near_x, int near_y, int far_x, int far_y, Uint8 w) {
            ramp.advance();
            if (!target.inside(near_x, near_y) && !target.inside(far_x, far_y))
                return;
            const Uint32 colour = ramp.mapped(map);
            blend(near_x, near_y, colour, scaled(255 - w));
            blend(far_x, far_y, colour, scaled(w));
        });
        blend(last.x, last.y, last.colour, alpha);
    });
}

} // namespace

void dux_GradientSegmentEach(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                             Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2,
                             dux_PointFunc point) {
    if (surface == nullptr || point == nullptr)
        return;
    const RgbMap map(surface->format);
    // Every point lies between the end points, so it fits in 16 bits.
    walk_gradient(
        x1, y1, x2, y2, {r1, g1, b1}, {r2, g2, b2}, [&](int x, int y, const ChannelRamp &ramp) {
            point(surface, static_cast<Sint16>(x), static_cast<Sint16>(y), ramp.mapped(map));
        });
}

void dux_GradientSegment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                         Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2) {
    draw_and_refresh(surface, Box::spanning(x1, y1, x2, y2), [&] {
        const Box clip = clip_box_of(surface), bounds = Box::spanning(x1, y1, x2, y2);
        if (!overlaps(clip, bounds))
            return;
        const RgbMap map(surface->format);
        const LineWalk walk(x1, y1, x2, y2);
        ChannelRamp ramp({r1, g1, b1}, {r2, g2, b2}, walk.points());
        if (use_portable_shortcuts() && contains(clip, bounds)) {
            with_depth(surface->format, [&](auto px) {
                with_rgb_map(surface->format, [&](auto fixed_map) {
                    store_gradient(walk, pixel_address(surface, x1, y1), surface->pitch, px,
                                   fixed_map, ramp);
                });
            });
            return;
        }
        const PlotTarget target(surface);
        with_depth(surface->format, [&](auto px) {
            walk.each_point([&](int x, int y) {
                if (target.inside(x, y))
                    px.store(target.address<decltype(px)>(x, y), ramp.mapped(map));
                ramp.advance();
            });
        });
    });
}

void dux_GradientSegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                              Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2,
                              Uint8 alpha) {
    draw_and_refresh(surface, Box::spanning(x1, y1, x2, y2), [&] {
        dux_pendingAlpha = alpha;
        const Box clip = clip_box_of(surface), bounds = Box::spanning(x1, y1, x2, y2);
        if (!overlaps(clip, bounds))
            return;
        const LineWalk walk(x1, y1, x2, y2);
        ChannelRamp ramp({r1, g1, b1}, {r2, g2, b2}, walk.points());
        if (use_portable_shortcuts() && contains(clip, bounds)) {
            with_rim_kit_maker(surface, [&](const auto &make) {
                with_rgb_map(surface->format, [&](auto fixed_map) {
                    blend_gradient(walk, pixel_address(surface, x1, y1), surface->pitch, make,
                                   fixed_map, ramp, alpha);
                });
            });
            return;
        }
        const RgbMap map(surface->format);
        const PlotTarget target(surface);
        with_rim_kit_maker(surface, [&](const auto &make) {
            using Px = typename decltype(make(0))::Depth;
            walk.each_point([&](int x, int y) {
                if (target.inside(x, y))
                    make(ramp.mapped(map)).blend(target.address<Px>(x, y), alpha);
                ramp.advance();
            });
        });
    });
}

void dux_SmoothGradientSegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2,
                                    Sint16 y2, Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2,
                                    Uint8 b2, Uint8 alpha) {
    const SmoothWalk walk(x1, y1, x2, y2);
    if (walk.straight()) {
        dux_GradientSegmentAlpha(surface, x1, y1, x2, y2, r1, g1, b1, r2, g2, b2, alpha);
        return;
    }
    draw_and_refresh(surface, Box::spanning(x1, y1, x2, y2), [&] {
        const Box clip = clip_box_of(surface), bounds = Box::spanning(x1, y1, x2, y2);
        if (!overlaps(clip, bounds))
            return;
        const Rgb first{r1, g1, b1}, second{r2, g2, b2};
        ChannelRamp ramp(walk.reversed() ? second : first, walk.reversed() ? first : second,
                         walk.span());
        const RgbMap map(surface->format);
        if (use_portable_shortcuts() && contains(clip, bounds)) {
            with_rim_kit_maker(surface, [&](const auto &make) {
                with_rgb_map(surface->format, [&](auto fixed_map) {
                    blend_smooth_gradient(walk, surface, make, fixed_map, ramp,
                                          pixel_address(surface, x1, y1), map(r1, g1, b1),
                                          pixel_address(surface, x2, y2), map(r2, g2, b2), alpha);
                });
            });
            return;
        }
        blend_smooth_gradient_clipped(surface, walk, map, ramp, {x1, y1, map(r1, g1, b1)},
                                      {x2, y2, map(r2, g2, b2)}, alpha);
    });
}

void dux_SmoothGradientSegment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2) {
    dux_SmoothGradientSegmentAlpha(surface, x1, y1, x2, y2, r1, g1, b1, r2, g2, b2, 255);
}
