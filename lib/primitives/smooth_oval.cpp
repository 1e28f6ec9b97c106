/*
 * Anti-aliased ellipses and circles, outline and filled, by the walk of
 * smooth_oval_walk.h. Circles are ellipses with equal radii.
 *
 * Every step lights its main and companion pixels and their mirrors in the
 * other three quarters, eight blends in this order:
 *
 *     first region                     second region
 *     (px, py)   (-px, py)   main      (px, py)   (-px, py)   main
 *     (px, cr)   (-px, cr)   comp.     (cc, py)   (-cc, py)   comp.
 *     (px, -py)  (-px, -py)  main      (px, -py)  (-px, -py)  main
 *     (px, -cr)  (-px, -cr)  comp.     (cc, -py)  (-cc, -py)  comp.
 *
 * (offsets from the centre; cr the companion row, cc the companion column).
 * Where mirrors coincide, on the centre row, the pixel is blended twice.
 *
 * The weights. The outline gives the companion f1 = f + 0.1 and the main
 * pixel f2 = (1 - f1) + 0.2, each at most 1 (the offsets brighten a thin
 * rim); with f = 0 that is 255 and 25, with f = 0.25, 216 and 89. The filled
 * form gives plain 1 - f and f (255 and 0, 191 and 63): its inner pixel is
 * painted over by the interior fills anyway, since those start one pixel
 * inside the main and the companion pixel, so only the outer one keeps its
 * weight. An intensity is the integer part of weight x 255; the outline's
 * alpha scales it by alpha / 255, truncated again.
 */
#include <algorithm>
#include <cstdlib>

#include "dux.h"
#include "primitives/conic_forms.h"
#include "primitives/smooth_oval_walk.h"

using namespace dux::detail;

namespace {

// blend(dx, dy, intensity) for the eight pixels of a step, in order.
template <class Blend> void blend_step(const SmoothStep &s, Intensities in, Blend &&blend) {
    if (s.first_region) {
        blend(s.px, s.py, in.main);
        blend(-s.px, s.py, in.main);
        blend(s.px, s.companion, in.companion);
        blend(-s.px, s.companion, in.companion);
        blend(s.px, -s.py, in.main);
        blend(-s.px, -s.py, in.main);
        blend(s.px, -s.companion, in.companion);
        blend(-s.px, -s.companion, in.companion);
    } else {
        blend(s.px, s.py, in.main);
        blend(-s.px, s.py, in.main);
        blend(s.companion, s.py, in.companion);
        blend(-s.companion, s.py, in.companion);
        blend(s.px, -s.py, in.main);
        blend(-s.px, -s.py, in.main);
        blend(s.companion, -s.py, in.companion);
        blend(-s.companion, -s.py, in.companion);
    }
}

// The interior a step uncovers, one pixel inside its main and its companion
// pixel: in the first region the columns px and -px, from the row after each
// pixel to its mirror; in the second the rows py and -py, from the column
// after each pixel to its mirror. Each such span is symmetric about the
// centre, |offset| <= |p + 1| for a pixel at offset p (its ends come in
// reverse order next to the centre of a narrow shape), so of the main's and
// the companion's spans on one line the wider holds the other, and filling it
// alone leaves the same pixels.
long long interior_reach(long long main, long long companion) {
    return std::max(std::llabs(main + 1), std::llabs(companion + 1));
}

void fill_step_interior(SDL_Surface *s, const Conic &c, const SmoothStep &st, Uint32 colour) {
    const auto at = [](int centre, long long offset) { return to_int_range(centre + offset); };
    const long long reach = interior_reach(st.first_region ? st.py : st.px, st.companion);
    if (st.first_region) {
        for (long long column : {st.px, -st.px})
            fill_column_span(s, at(c.x, column), at(c.y, -reach), at(c.y, reach), colour);
    } else {
        for (long long row : {st.py, -st.py})
            fill_span(s, at(c.y, row), at(c.x, -reach), at(c.x, reach), colour);
    }
}

void smooth_oval(SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour, Uint8 alpha) {
    const SmoothOvalWalk walk(rx, ry);
    const Conic c{x, y, walk.rx(), walk.ry()};
    draw_conic(s, c, [&] {
        with_plotters(s, colour, [&](const auto &, const auto &plot) {
            const auto blend = [&](long long dx, long long dy, Uint8 a) {
                plot(to_int_range(c.x + dx), to_int_range(c.y + dy), a);
            };
            for (int twice = 0; twice < 2; ++twice) {
                blend(0, -c.ry, alpha);
                blend(0, c.ry, alpha);
            }
            walk.each_step([&](const SmoothStep &st) {
                blend_step(st, outline_intensities(st.f, alpha), blend);
                return true;
            });
        });
    });
}

void smooth_filled_oval(SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour) {
    const SmoothOvalWalk walk(rx, ry);
    const Conic c{x, y, walk.rx(), walk.ry()};
    // Under the lock, blend(dx, dy, intensity) for what draw() asks; false
    // when the lock fails.
    const auto locked = [&](auto &&draw) {
        const ConventionLock lock(s);
        if (!lock.held())
            return false;
        with_plotters(s, colour, [&](const auto &, const auto &plot) {
            draw([&](long long dx, long long dy, Uint8 a) {
                plot(to_int_range(c.x + dx), to_int_range(c.y + dy), a);
            });
        });
        return true;
    };
    const bool ends_drawn = locked([&](auto &&blend) {
        for (int twice = 0; twice < 2; ++twice) {
            blend(0, -c.ry, 255);
            blend(0, c.ry, 255);
        }
    });
    if (!ends_drawn)
        return;
    fill_column_span(s, c.x, to_int_range(static_cast<long long>(c.y) - c.ry + 1),
                     to_int_range(static_cast<long long>(c.y) + c.ry - 1), colour);
    bool held = true;
    walk.each_step([&](const SmoothStep &st) {
        held = locked([&](auto &&blend) { blend_step(st, filled_intensities(st.f), blend); });
        if (held)
            fill_step_interior(s, c, st, colour);
        return held;
    });
    if (held)
        refresh_conic(s, c.x, c.y, c.rx, c.ry);
}

} // namespace

void dux_SmoothOvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                         Uint8 alpha) {
    smooth_oval(surface, x, y, rx, ry, colour, alpha);
}

void dux_SmoothOvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha) {
    smooth_oval(surface, x, y, rx, ry, SDL_MapRGB(surface->format, red, green, blue), alpha);
}

void dux_SmoothOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour) {
    smooth_oval(surface, x, y, rx, ry, colour, 255);
}

void dux_SmoothOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                       Uint8 green, Uint8 blue) {
    smooth_oval(surface, x, y, rx, ry, SDL_MapRGB(surface->format, red, green, blue), 255);
}

void dux_SmoothRingAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour,
                         Uint8 alpha) {
    smooth_oval(surface, x, y, r, r, colour, alpha);
}

void dux_SmoothRingAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha) {
    smooth_oval(surface, x, y, r, r, SDL_MapRGB(surface->format, red, green, blue), alpha);
}

void dux_SmoothRing(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour) {
    smooth_oval(surface, x, y, r, r, colour, 255);
}

void dux_SmoothRingRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                       Uint8 blue) {
    smooth_oval(surface, x, y, r, r, SDL_MapRGB(surface->format, red, green, blue), 255);
}

void dux_SmoothFilledOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry,
                          Uint32 colour) {
    smooth_filled_oval(surface, x, y, rx, ry, colour);
}

void dux_SmoothFilledOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                             Uint8 green, Uint8 blue) {
    smooth_filled_oval(surface, x, y, rx, ry, SDL_MapRGB(surface->format, red, green, blue));
}

void dux_SmoothDisc(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour) {
    smooth_filled_oval(surface, x, y, r, r, colour);
}

void dux_SmoothDiscRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                       Uint8 blue) {
    smooth_filled_oval(surface, x, y, r, r, SDL_MapRGB(surface->format, red, green, blue));
}
