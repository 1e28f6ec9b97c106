/*
 * Rectangles given by two opposite corners, both included, in any order.
 *
 * Plain boxes and outlines are filled by SDL (fill_box), which locks as it
 * needs; they refresh what they were asked to draw, unclipped.
 *
 * The blended box is the library's one routine that blends a whole area in
 * place: the box is clipped once, the surface locked once, the kernels of
 * blend_box.h blend it row by row, and only the clipped box is refreshed. A
 * box wholly outside the clip rectangle is not even locked. Blended lines
 * parallel to the axes are one-row and one-column blended boxes, and the
 * blended outline draws its four sides as such boxes under a single lock, so
 * each corner pixel, belonging to two sides, is blended twice.
 *
 * An outline is refreshed in four pieces computed from its ordered corners:
 *
 *     T T T T T R      T  top row, one pixel short of the right column
 *     L . . . . R      L  left column, one pixel short of the bottom row
 *     L . . . . R      R  right column, as short as the left
 *     B B B B B B      B  bottom row, full width
 *
 * For an outline one pixel wide the top piece is empty (and the two columns
 * coincide), for one a pixel high both columns are empty: empty pieces are
 * dropped, and the rest still cover every drawn pixel.
 */
#include "dux.h"
#include "surface/span.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/fill.h"
#include "surface/map_rgb.h"

using namespace dux::detail;

namespace {

// The four pieces drawn above; refresh_area drops the empty ones.
void refresh_outline(SDL_Surface *s, const Box &b) {
    const int w = b.right - b.left, h = b.bottom - b.top;
    refresh_area(s, b.left, b.top, w, 1);
    refresh_area(s, b.left, b.bottom, w + 1, 1);
    refresh_area(s, b.left, b.top, 1, h);
    refresh_area(s, b.right, b.top, 1, h);
}

void filled_box_alpha(SDL_Surface *s, Box box, Uint32 colour, Uint8 alpha) {
    if (!clip_box(s, box))
        return;
    draw_and_refresh(s, box, [&] { blend_box(s, box, colour, alpha); });
}

// A side of a blended outline: a blended box under the lock the outline holds.
void outline_side(BlendSpans &sides, int x1, int y1, int x2, int y2) {
    Box side = Box::spanning(x1, y1, x2, y2);
    sides.box(side);
}

} // namespace

void dux_FilledBox(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                   Uint32 colour) {
    const Box box = Box::spanning(x1, y1, x2, y2);
    fill_box(surface, box, colour);
    refresh_area(surface, box.left, box.top, box.width(), box.height());
}

void dux_FilledBoxRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                      Uint8 g, Uint8 b) {
    dux_FilledBox(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b));
}

void dux_Box(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    fill_box(surface, Box::spanning(x1, y1, x2, y1), colour);
    fill_box(surface, Box::spanning(x1, y2, x2, y2), colour);
    fill_box(surface, Box::spanning(x1, y1, x1, y2), colour);
    fill_box(surface, Box::spanning(x2, y1, x2, y2), colour);
    refresh_outline(surface, Box::spanning(x1, y1, x2, y2));
}

void dux_BoxRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g,
                Uint8 b) {
    dux_Box(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b));
}

void dux_FilledBoxAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                        Uint32 colour, Uint8 alpha) {
    filled_box_alpha(surface, Box::spanning(x1, y1, x2, y2), colour, alpha);
}

void dux_FilledBoxAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                           Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    dux_FilledBoxAlpha(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b), alpha);
}

void dux_BoxAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour,
                  Uint8 alpha) {
    const bool drawn = draw_locked(surface, [&] {
        BlendSpans sides(surface, colour, alpha);
        outline_side(sides, x1, y1, x2, y1);
        outline_side(sides, x1, y2, x2, y2);
        outline_side(sides, x1, y1, x1, y2);
        outline_side(sides, x2, y1, x2, y2);
    });
    if (drawn)
        refresh_outline(surface, Box::spanning(x1, y1, x2, y2));
}

void dux_BoxAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r,
                     Uint8 g, Uint8 b, Uint8 alpha) {
    dux_BoxAlpha(surface, x1, y1, x2, y2, map_rgb(surface, r, g, b), alpha);
}

void dux_HorizLineAlpha(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour,
                        Uint8 alpha) {
    dux_FilledBoxAlpha(surface, x1, y, x2, y, colour, alpha);
}

void dux_HorizLineAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g,
                           Uint8 b, Uint8 alpha) {
    dux_HorizLineAlpha(surface, x1, x2, y, map_rgb(surface, r, g, b), alpha);
}

void dux_HorizLineAlphaRaw(SDL_Surface *surface, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour,
                           Uint8 alpha) {
    const SwitchesOff off;
    dux_HorizLineAlpha(surface, x1, x2, y, colour, alpha);
}

void dux_VertLineAlpha(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour,
                       Uint8 alpha) {
    dux_FilledBoxAlpha(surface, x, y1, x, y2, colour, alpha);
}

void dux_VertLineAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint8 r, Uint8 g,
                          Uint8 b, Uint8 alpha) {
    dux_VertLineAlpha(surface, x, y1, y2, map_rgb(surface, r, g, b), alpha);
}

void dux_VertLineAlphaRaw(SDL_Surface *surface, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour,
                          Uint8 alpha) {
    const SwitchesOff off;
    dux_VertLineAlpha(surface, x, y1, y2, colour, alpha);
}
