/*
 * Blended and anti-aliased lines.
 *
 * A blended line is the line walk (line_walk.h) with every point blended
 * instead of stored. It cannot be clipped by moving its end points, as the
 * opaque line is, since the clipper's truncation may light other pixels than
 * the walk of the whole line. Its points inside the clip rectangle are one
 * stretch of its walk, though, found with a few divisions; the line walks
 * that stretch alone.
 *
 * An anti-aliased line is the pair walk of smooth_walk.h: its end points set
 * in full and the pixels between shared out pairwise, each clipped on its
 * own, over the stretch of steps whose pairs can reach the clip rectangle.
 * Lines with nothing to share out (straight or exactly diagonal) are drawn
 * as opaque or blended lines.
 *
 * Both kinds of line lie within the bounding box of their end points, so a
 * box that misses the clip rectangle draws nothing and is not walked at all;
 * and a line whose box lies wholly inside it walks pixel memory with byte
 * steps, as the opaque line does, with no clip test per point. Every such
 * shortcut gives exactly the pixels of testing each point of the whole walk.
 *
 * A line of a chain (a polygon outline) may leave the pixel of its last end
 * point to the next line, which starts there (LastPoint::LeftOut): the
 * blended walk stops one point short, the anti-aliased line skips its second
 * end point, and every other pixel is the whole line's.
 */
#include "dux.h"
#include "walks/line_walk.h"
#include "surface/plot.h"
#include "primitives/segment.h"
#include "walks/smooth_walk.h"
#include "surface/blend_kit.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/map_rgb.h"

using namespace dux::detail;

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

namespace dux::detail {

void segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour, Uint8 alpha,
                       LastPoint last) {
    dux_pendingAlpha = alpha;
    // A line that misses the clip rectangle sets no blender up.
    if (!overlaps(clip_box_of(s), Box::spanning(x1, y1, x2, y2)))
        return;
    const int points = LineWalk(x1, y1, x2, y2).points();
    const PixelCount count = points >= kManyLinePoints ? PixelCount::Many : PixelCount::Few;
    with_blend_kit(s, colour, alpha, count, [&](const auto &kit) {
        using Px = decltype(kit.px());
        blend_segment<Px>(PlotTarget(s), x1, y1, x2, y2, last, [&kit](Uint8 *p) { kit.blend(p); });
    });
}

void smooth_segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour,
                              Uint8 alpha, LastPoint last) {
    const SmoothWalk walk(x1, y1, x2, y2);
    if (walk.straight()) {
        if (alpha < 255)
            segment_alpha_raw(s, x1, y1, x2, y2, colour, alpha, last);
        else if (last == LastPoint::Drawn)
            segment_raw(s, x1, y1, x2, y2, colour);
        else if (x1 != x2 || y1 != y2)
            // A straight line steps the same way at every point, so its walk
            // less the last point is the walk of the line one step shorter,
            // which the opaque line clips once instead of point by point.
            segment_raw(s, x1, y1, x2 - sign(x2 - x1), y2 - sign(y2 - y1), colour);
        return;
    }
    if (!overlaps(clip_box_of(s), Box::spanning(x1, y1, x2, y2)))
        return;
    with_rim_kit(s, colour, [&](const auto &kit) {
        smooth_segment(kit, PlotTarget(s), walk, x1, y1, x2, y2, alpha, Intensity(alpha), last);
    });
}

} // namespace dux::detail

void dux_SegmentAlphaRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                         Uint32 colour, Uint8 alpha) {
    if (surface == nullptr)
        return;
    segment_alpha_raw(surface, x1, y1, x2, y2, colour, alpha);
}

void dux_SegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                      Uint32 colour, Uint8 alpha) {
    draw_and_refresh(surface, Box::spanning(x1, y1, x2, y2),
                     [&] { segment_alpha_raw(surface, x1, y1, x2, y2, colour, alpha); });
}

void dux_SegmentAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                         Uint8 g, Uint8 b, Uint8 alpha) {
    dux_SegmentAlpha(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b), alpha);
}

void dux_SmoothSegmentAlphaRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Uint32 colour, Uint8 alpha) {
    if (surface == nullptr)
        return;
    smooth_segment_alpha_raw(surface, x1, y1, x2, y2, colour, alpha);
}

void dux_SmoothSegmentAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                            Uint32 colour, Uint8 alpha) {
    draw_and_refresh(surface, Box::spanning(x1, y1, x2, y2),
                     [&] { smooth_segment_alpha_raw(surface, x1, y1, x2, y2, colour, alpha); });
}

void dux_SmoothSegmentAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    dux_SmoothSegmentAlpha(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b), alpha);
}

void dux_SmoothSegment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                       Uint32 colour) {
    dux_SmoothSegmentAlpha(surface, x1, y1, x2, y2, colour, 255);
}

void dux_SmoothSegmentRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Uint8 r, Uint8 g, Uint8 b) {
    dux_SmoothSegment(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b));
}
