/*
 * Circles: outlines (rings) and filled discs, by the circle walk
 * (circle_walk.h), in every form of conic_forms.h.
 *
 * A radius below 0 is taken as 0, the smallest circle there is: the centre
 * point (visited eight times by the outline, filled as one pixel by the disc).
 *
 * A disc is filled one span per row. Each step (cx, cy) of the walk gives the
 * rows y - cx and y + cx, cy either side of the centre, and, at the first
 * step of each cy, the rows y - cy and y + cy, cx either side:
 *
 *     r = 3    step (0, 3): rows +-3 half 0;  row 0 half 3
 *              step (1, 3):                   rows +-1 half 3
 *              step (2, 2): rows +-2 half 2   (cx = cy: drawn above)
 *
 * so for r >= 1 every row from y - r to y + r is filled exactly once, and for
 * r = 0 the centre row twice (a blended disc of radius 0 blends its pixel
 * twice).
 */
#include "dux.h"
#include "surface/map_rgb.h"
#include "walks/circle_walk.h"
#include "primitives/conic_forms.h"

using namespace dux::detail;

namespace {

Conic circle(Sint16 x, Sint16 y, const CircleWalk &walk) {
    return {x, y, walk.radius(), walk.radius()};
}

// span(dy, half) for the disc's rows, in the order described above, leaving
// out steps whose rows all miss the window.
template <class Span> void disc_rows(const CircleWalk &walk, const Window &window, Span &&span) {
    walk.each_row_step_seen(window, [&](int cx, int cy, bool new_cy) {
        if (new_cy) {
            span(cy, cx);
            span(-cy, cx);
        }
        if (cx != cy) {
            if (cx != 0) {
                span(-cx, cy);
                span(cx, cy);
            } else {
                span(0, cy);
            }
        }
    });
}

} // namespace

void dux_RingEach(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour,
                  dux_PointFunc point) {
    const CircleWalk walk(r);
    each_conic_point(surface, circle(x, y, walk), colour, point,
                     [&](const Window &w, auto visit) { walk.each_point(w, visit); });
}

void dux_RingEachRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                     Uint8 blue, dux_PointFunc point) {
    if (surface == nullptr)
        return;
    dux_RingEach(surface, x, y, r, SDL_MapRGB(surface->format, red, green, blue), point);
}

void dux_Ring(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour) {
    const CircleWalk walk(r);
    store_conic(surface, circle(x, y, walk), colour,
                [&](const Window &w, auto visit) { walk.each_point(w, visit); });
}

void dux_RingRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                 Uint8 blue) {
    dux_Ring(surface, x, y, r, map_rgb(surface, red, green, blue));
}

void dux_RingAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour, Uint8 alpha) {
    const CircleWalk walk(r);
    blend_conic(surface, circle(x, y, walk), colour, alpha,
                [&](const Window &w, auto visit) { walk.each_point(w, visit); });
}

void dux_RingAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                      Uint8 blue, Uint8 alpha) {
    dux_RingAlpha(surface, x, y, r, map_rgb(surface, red, green, blue), alpha);
}

void dux_Disc(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour) {
    const CircleWalk walk(r);
    fill_conic(surface, circle(x, y, walk), colour,
               [&](const Window &w, auto span) { disc_rows(walk, w, span); });
}

void dux_DiscRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                 Uint8 blue) {
    dux_Disc(surface, x, y, r, map_rgb(surface, red, green, blue));
}

void dux_DiscAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour, Uint8 alpha) {
    const CircleWalk walk(r);
    blend_filled_conic(surface, circle(x, y, walk), colour, alpha,
                       [&](const Window &w, auto span) { disc_rows(walk, w, span); });
}

void dux_DiscAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                      Uint8 blue, Uint8 alpha) {
    dux_DiscAlpha(surface, x, y, r, map_rgb(surface, red, green, blue), alpha);
}
