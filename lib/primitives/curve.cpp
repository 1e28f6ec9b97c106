/*
 * Bezier curves: the segments of the curve walk (curve_walk.h) drawn as
 * opaque, blended or anti-aliased lines under one lock, and refreshed as one
 * rectangle, the bounding box of P1 and of every segment drawn.
 *
 * The opaque and blended curves track that box only while automatic updates
 * are on, since with them off the refresh does nothing anyway. The
 * anti-aliased curve draws with both switches off, as an operation calling
 * other line operations under its own lock does; it switches them off only
 * inside the drawing, once its lock is taken (a lock taken after would read
 * the locking switch as off and never lock), and gives them back, saved
 * rather than switched on, before it refreshes.
 */
#include "dux.h"
#include "walks/curve_walk.h"
#include "walks/line_walk.h"
#include "primitives/segment.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"
#include "surface/map_rgb.h"

using namespace dux::detail;

namespace {

struct ControlPoints {
    int x[4], y[4];
};

void widen(Box &box, int x, int y) {
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
           std::max(box.bottom, y)};
}

// Draws every segment with draw(xa, ya, xb, yb) and returns the box of P1 and,
// when `track`, of the segments drawn.
template <class DrawSegment>
Box draw_segments(const ControlPoints &p, int level, bool track, DrawSegment &&draw) {
    Box box{p.x[0], p.y[0], p.x[0], p.y[0]};
    CurveWalk(p.x, p.y, level).each_segment([&](int xa, int ya, int xb, int yb) {
        draw(xa, ya, xb, yb);
        if (track) {
            widen(box, xa, ya);
            widen(box, xb, yb);
        }
    });
    return box;
}

// The opaque and blended curves: the segments under the convention's lock.
template <class DrawSegment>
void locked_curve(SDL_Surface *s, const ControlPoints &p, int level, DrawSegment &&draw) {
    const bool track = dux_AutoUpdateState() == 1;
    draw_and_refresh_found(s, [&] { return draw_segments(p, level, track, draw); });
}

// The opaque curve's fast path: the segments as SegmentStore draws them, the
// short ones inside the clip rectangle two at a time (ChainStore). The
// samples come a run at a time with their box (CurveWalk::each_run); the box
// of the runs is the box of P1 and of the segments drawn.
template <class Px>
Box store_curve(SDL_Surface *s, Px px, Uint32 colour, const ControlPoints &p, int level) {
    ChainStore<Px> chain(s, px, colour);
    Box box{p.x[0], p.y[0], p.x[0], p.y[0]};
    CurveWalk(p.x, p.y, level)
        .each_run([&](const int *xs, const int *ys, int count, const Box &run) {
            widen(box, run.left, run.top);
            widen(box, run.right, run.bottom);
            for (int k = 1; k <= count; ++k)
                if (xs[k] != xs[k - 1] || ys[k] != ys[k - 1])
                    chain(xs[k - 1], ys[k - 1], xs[k], ys[k]);
        });
    chain.finish();
    return box;
}

} // namespace

void dux_Curve(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
               Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour) {
    if (surface == nullptr)
        return;
    const ControlPoints p{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    const bool drawn = with_depth(surface->format, [&](auto px) {
        if (!use_fast_paths()) {
            locked_curve(surface, p, level, SegmentStore(surface, px, colour));
            return;
        }
        draw_and_refresh_found(surface,
                               [&] { return store_curve(surface, px, colour, p, level); });
    });
    // A depth the library cannot write: locked and refreshed all the same, as
    // a line on it is.
    if (!drawn)
        locked_curve(surface, p, level, [](int, int, int, int) {});
}

void dux_CurveRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                  Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r, Uint8 g, Uint8 b) {
    dux_Curve(surface, x1, y1, x2, y2, x3, y3, x4, y4, level, map_rgb(surface, r, g, b));
}

void dux_CurveAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                    Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour, Uint8 alpha) {
    if (surface == nullptr)
        return;
    dux_pendingAlpha = alpha;
    locked_curve(surface, {{x1, x2, x3, x4}, {y1, y2, y3, y4}}, level,
                 [&](int xa, int ya, int xb, int yb) {
                     segment_alpha_raw(surface, xa, ya, xb, yb, colour, alpha);
                 });
}

void dux_CurveAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                       Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r, Uint8 g, Uint8 b,
                       Uint8 alpha) {
    dux_CurveAlpha(surface, x1, y1, x2, y2, x3, y3, x4, y4, level, map_rgb(surface, r, g, b),
                   alpha);
}

void dux_SmoothCurveAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Sint16 x3, Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour,
                          Uint8 alpha) {
    draw_and_refresh_found(surface, [&] {
        const SwitchesOff off;
        return draw_segments({{x1, x2, x3, x4}, {y1, y2, y3, y4}}, level, true,
                             [&](int xa, int ya, int xb, int yb) {
                                 smooth_segment_alpha_raw(surface, xa, ya, xb, yb, colour, alpha);
                             });
    });
}

void dux_SmoothCurveAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                             Sint16 x3, Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r,
                             Uint8 g, Uint8 b, Uint8 alpha) {
    dux_SmoothCurveAlpha(surface, x1, y1, x2, y2, x3, y3, x4, y4, level, map_rgb(surface, r, g, b),
                         alpha);
}

void dux_SmoothCurve(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                     Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint32 colour) {
    dux_SmoothCurveAlpha(surface, x1, y1, x2, y2, x3, y3, x4, y4, level, colour, 255);
}

void dux_SmoothCurveRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                        Sint16 x3, Sint16 y3, Sint16 x4, Sint16 y4, int level, Uint8 r, Uint8 g,
                        Uint8 b) {
    dux_SmoothCurve(surface, x1, y1, x2, y2, x3, y3, x4, y4, level, map_rgb(surface, r, g, b));
}
