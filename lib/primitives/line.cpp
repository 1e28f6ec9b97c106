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
#include <cassert>

#include "dux.h"
#include "primitives/clip_segment.h"
#include "primitives/line_walk.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/fill.h"
#include "surface/depth.h"

using namespace dux::detail;

namespace {

// Kernel: the colour on every point of the walk, all of which lie inside the
// pixel memory that starts at `first`.
template <class Px>
void store_line(Px px, Uint8 *first, int pitch, const LineWalk &walk, Uint32 colour) {
    walk.each_pixel(first, Px::kBytes, pitch, [&](Uint8 *p) { px.store(p, colour); });
}

// Picks the kernel for a line whose end points lie inside the clip rectangle.
void store_clipped(SDL_Surface *s, const Segment &l, Uint32 colour) {
    assert(in_clip(s, l.x1, l.y1) && in_clip(s, l.x2, l.y2));
    const LineWalk walk(l.x1, l.y1, l.x2, l.y2);
    with_depth(s->format, [&](auto px) {
        store_line(px, pixel_address(s, l.x1, l.y1), s->pitch, walk, colour);
    });
}

} // namespace

void dux_HorizLineRaw(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
    fill_box(surface, Box::spanning(x1, y, x2, y), colour);
}

void dux_HorizLine(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
    dux_FilledBox(surface, x1, y, x2, y, colour);
}

void dux_HorizLineRgb(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g,
                      Uint8 b) {
    dux_HorizLine(surface, x1, x2, y, SDL_MapRGB(surface->format, r, g, b));
}

void dux_VertLineRaw(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
    fill_box(surface, Box::spanning(x, y1, x, y2), colour);
}

void dux_VertLine(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
    dux_FilledBox(surface, x, y1, x, y2, colour);
}

void dux_VertLineRgb(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint8 r, Uint8 g,
                     Uint8 b) {
    dux_VertLine(surface, x, y1, y2, SDL_MapRGB(surface->format, r, g, b));
}

void dux_SegmentEach(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                     Uint32 colour, dux_PointFunc point) {
    assert(point != nullptr);
    // Every point lies between the end points, so it fits in 16 bits.
    LineWalk(x1, y1, x2, y2).each_point([&](int x, int y) {
        point(surface, static_cast<Sint16>(x), static_cast<Sint16>(y), colour);
    });
}

void dux_SegmentEachRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                        Uint8 g, Uint8 b, dux_PointFunc point) {
    dux_SegmentEach(surface, x1, y1, x2, y2, SDL_MapRGB(surface->format, r, g, b), point);
}

void dux_SegmentRaw(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                    Uint32 colour) {
    Segment line{x1, y1, x2, y2};
    if (clip_segment(clip_box_of(surface), line))
        store_clipped(surface, line, colour);
}

void dux_Segment(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    const Box bounds = Box::spanning(x1, y1, x2, y2);
    draw_and_refresh(surface, bounds.left, bounds.top, bounds.width(), bounds.height(),
                     [&] { dux_SegmentRaw(surface, x1, y1, x2, y2, colour); });
}

void dux_SegmentRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                    Uint8 g, Uint8 b) {
    dux_Segment(surface, x1, y1, x2, y2, SDL_MapRGB(surface->format, r, g, b));
}
