/*
 * Ellipses: outlines and filled ovals, by the ellipse walk (oval_walk.h), in
 * every form of conic_forms.h. Radii below 1 are raised to 1, for drawing and
 * for the refreshed rectangle alike.
 *
 * An outline group (a, b) is the point (a, b) and those of its mirrors that
 * differ from it: (-a, b) unless a = 0, (a, -b) unless b = 0, and (-a, -b)
 * unless either is 0. A row pair (n, half) is the row n below and the row n
 * above the centre, or the centre row alone when n = 0, each from -half to
 * half.
 */
#include "dux.h"
#include "surface/map_rgb.h"
#include "primitives/conic_forms.h"
#include "walks/oval_walk.h"

using namespace dux::detail;

namespace {

Conic oval(Sint16 x, Sint16 y, const OvalWalk &walk) { return {x, y, walk.rx(), walk.ry()}; }

// Leaves out at most steps that light nothing in the window.
template <class Visit>
void oval_points(const OvalWalk &walk, const Window &window, Visit &&visit) {
    walk.each_group_seen(window, [&](long long a, long long b) {
        visit(a, b);
        if (a != 0)
            visit(-a, b);
        if (b != 0) {
            visit(a, -b);
            if (a != 0)
                visit(-a, -b);
        }
    });
}

// Leaves out at most row pairs that miss the window.
template <class Span> void oval_rows(const OvalWalk &walk, const Window &window, Span &&span) {
    walk.each_row_pair_seen(window, [&](long long n, long long half) {
        if (n == 0) {
            span(0, half);
        } else {
            span(-n, half);
            span(n, half);
        }
    });
}

} // namespace

void dux_OvalEach(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                  dux_PointFunc point) {
    const OvalWalk walk(rx, ry);
    each_conic_point(surface, oval(x, y, walk), colour, point,
                     [&](const Window &w, auto visit) { oval_points(walk, w, visit); });
}

void dux_OvalEachRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                     Uint8 green, Uint8 blue, dux_PointFunc point) {
    if (surface == nullptr)
        return;
    dux_OvalEach(surface, x, y, rx, ry, SDL_MapRGB(surface->format, red, green, blue), point);
}

void dux_Oval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour) {
    const OvalWalk walk(rx, ry);
    store_conic(surface, oval(x, y, walk), colour,
                [&](const Window &w, auto visit) { oval_points(walk, w, visit); });
}

void dux_OvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red, Uint8 green,
                 Uint8 blue) {
    dux_Oval(surface, x, y, rx, ry, map_rgb(surface, red, green, blue));
}

void dux_OvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                   Uint8 alpha) {
    const OvalWalk walk(rx, ry);
    blend_conic(surface, oval(x, y, walk), colour, alpha,
                [&](const Window &w, auto visit) { oval_points(walk, w, visit); });
}

void dux_OvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                      Uint8 green, Uint8 blue, Uint8 alpha) {
    dux_OvalAlpha(surface, x, y, rx, ry, map_rgb(surface, red, green, blue), alpha);
}

void dux_FilledOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour) {
    const OvalWalk walk(rx, ry);
    fill_conic(surface, oval(x, y, walk), colour,
               [&](const Window &w, auto span) { oval_rows(walk, w, span); });
}

void dux_FilledOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                       Uint8 green, Uint8 blue) {
    dux_FilledOval(surface, x, y, rx, ry, map_rgb(surface, red, green, blue));
}

void dux_FilledOvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                         Uint8 alpha) {
    const OvalWalk walk(rx, ry);
    blend_filled_conic(surface, oval(x, y, walk), colour, alpha,
                       [&](const Window &w, auto span) { oval_rows(walk, w, span); });
}

void dux_FilledOvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha) {
    dux_FilledOvalAlpha(surface, x, y, rx, ry, map_rgb(surface, red, green, blue), alpha);
}
