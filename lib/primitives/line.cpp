/*
 * Lines: axis-parallel lines and general lines.
 *
 * Axis-parallel lines are one-pixel-high or one-pixel-wide boxes, filled as
 * SDL_FillRect fills after clipping in int (a line 65536 pixels long would
 * wrap SDL_Rect's 16-bit width; see surface/fill.h), and refreshed unclipped.
 *
 * A general line follows the line walk (line_walk.h). Its Each form hands
 * every point of the unclipped walk to the caller. Its Raw form clips the end
 * points once (clip_segment.h), after which every point of the walk lies
 * inside the clip rectangle, and walks the pixel memory directly with byte
 * steps fixed for the depth: no per-pixel bounds test, no per-pixel dispatch.
 * Because clipping may exchange the end points, a line whose second point is
 * outside is walked from its far end, which can light other pixels than the
 * forward walk would.
 *
 * Refreshes use the unclipped bounding box with int extents, so that a line
 * longer than 32767 pixels still refreshes the screen.
 */

#include "dux.h"
#include "walks/clip_segment.h"
#include "walks/line_walk.h"
#include "primitives/segment.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/fill.h"
#include "surface/depth.h"
#include "surface/map_rgb.h"

using namespace dux::detail;

void dux_HorizLineRaw(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
    fill_box(surface, Box::spanning(x1, y, x2, y), colour);
}

void dux_HorizLine(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
    dux_FilledBox(surface, x1, y, x2, y, colour);
}

void dux_HorizLineRgb(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g,
                      Uint8 b) {
    dux_HorizLine(surface, x1, x2, y, map_rgb(surface, r, g, b));
}

void dux_VertLineRaw(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
    fill_box(surface, Box::spanning(x, y1, x, y2), colour);
}

void dux_VertLine(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
    dux_FilledBox(surface, x, y1, x, y2, colour);
}

void dux_VertLineRgb(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint8 r, Uint8 g,
                     Uint8 b) {
    dux_VertLine(surface, x, y1, y2, map_rgb(surface, r, g, b));
}

void dux_SegmentEach(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                     Uint32 colour, dux_PointFunc point) {
    if (point == nullptr)
        return;
    // Every point lies between the end points, so it fits in 16 bits.
    LineWalk(x1, y1, x2, y2).each_point([&](int x, int y) {
        point(surface, static_cast<Sint16>(x), static_cast<Sint16>(y), colour);
    });
}

void dux_SegmentEachRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                        Uint8 g, Uint8 b, dux_PointFunc point) {
    // No format to map on: no colour to hand over with the points.
    if (surface == nullptr)
        return;
    dux_SegmentEach(surface, x1, y1, x2, y2, SDL_MapRGB(surface->format, r, g, b), point);
}

namespace dux::detail {

void segment_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour) {
    with_depth(s->format, [=](auto px) { SegmentStore(s, px, colour)(x1, y1, x2, y2); });
}

} // namespace dux::detail

void dux_SegmentRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                    Uint32 colour) {
    if (surface == nullptr)
        return;
    segment_raw(surface, x1, y1, x2, y2, colour);
}

void dux_Segment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    draw_and_refresh(surface, Box::spanning(x1, y1, x2, y2),
                     [&] { dux_SegmentRaw(surface, x1, y1, x2, y2, colour); });
}

void dux_SegmentRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                    Uint8 g, Uint8 b) {
    dux_Segment(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b));
}
