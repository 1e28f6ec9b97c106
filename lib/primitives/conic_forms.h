/*
 * From a walk to the library's forms of a circle or an ellipse.
 *
 * A walk (circle_walk.h, oval_walk.h) yields points or rows as offsets from
 * the centre. The forms differ only in what they do with them:
 *
 *   Each       hand every point to the caller's point function, as signed
 *              16-bit coordinates, without clipping, locking or refreshing;
 *   plain      store the colour at every point inside the clip rectangle,
 *              under the drawing convention;
 *   Alpha      the same, blending with the alpha (left in dux_pendingAlpha,
 *              for callers of the Each forms); a point visited twice is
 *              blended twice;
 *   filled     fill every row through SDL_FillRect, which locks as it needs;
 *   filled Alpha  blend every row under one lock of the figure's own.
 *
 * Each form refreshes the rectangle (x - rx, y - ry, 2 rx + 1, 2 ry + 1),
 * whatever part of it was drawn. Radii are ints, so that rectangle is worked
 * out in 64 bits and brought into int range before refresh_area() sees it.
 * Positions are ints as well: a point beyond the 16-bit plane is simply
 * outside every clip rectangle, never wrapped onto the far side.
 */
#ifndef DUX_PRIMITIVES_CONIC_FORMS_H
#define DUX_PRIMITIVES_CONIC_FORMS_H

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <type_traits>

#include "dux.h"
#include "walks/conic_window.h"
#include "surface/blend_kit.h"
#include "surface/plot.h"
#include "surface/span.h"
#include "surface/compiler.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"
#include "surface/fill.h"

namespace dux::detail {

inline int to_int_range(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

inline void refresh_conic(SDL_Surface *s, int x, int y, int rx, int ry) {
    refresh_area(s, to_int_range(static_cast<long long>(x) - rx),
                 to_int_range(static_cast<long long>(y) - ry), to_int_range(2LL * rx + 1),
                 to_int_range(2LL * ry + 1));
}

// A figure centred on (x, y) with its radii as drawn (after any raising).
struct Conic {
    int x, y, rx, ry;
};

// Whether every offset up to `columns` across and `rows` down from the
// centre lies inside the clip rectangle, decided once per figure: then none
// of the figure's points or rows needs a clip test of its own. False under
// GenericPathsOnly, which tests the clipped path.
inline bool reach_inside_clip(const SDL_Surface *s, const Conic &c, long long columns,
                              long long rows) {
    if (!use_portable_shortcuts())
        return false;
    const Box clip = clip_box_of(s);
    return c.x - columns >= clip.left && c.x + columns <= clip.right && c.y - rows >= clip.top &&
           c.y + rows <= clip.bottom;
}

// The same for the figure's rectangle: every walk of circle_walk.h and
// oval_walk.h keeps its offsets within the radii.
inline bool conic_inside_clip(const SDL_Surface *s, const Conic &c) {
    return reach_inside_clip(s, c, c.rx, c.ry);
}

// Whether an outline has points enough to repay a blender's set-up: about
// 2.8 for each pixel of its radii together (5.7 r for a circle), and the
// 5-6-5 tables pay for themselves from about two dozen (measured).
inline PixelCount pixel_count(const Conic &c) {
    return static_cast<long long>(c.rx) + c.ry >= 8 ? PixelCount::Many : PixelCount::Few;
}

// Pixel memory addressed by offsets from a figure's centre. The centre may
// lie outside the surface (a figure partly seen), so an address is worked out
// from the first pixel: only the addresses of pixels inside are ever formed.
template <class Px> class CentreAddressed {
  public:
    CentreAddressed(SDL_Surface *s, const Conic &c)
        : pixels_(static_cast<Uint8 *>(s->pixels)), pitch_(s->pitch),
          centre_(c.y * pitch_ + static_cast<long long>(c.x) * Px::kBytes) {}

    Uint8 *operator()(long long dx, long long dy) const {
        return pixels_ + (centre_ + dy * pitch_ + dx * Px::kBytes);
    }

  private:
    Uint8 *pixels_;
    long long pitch_, centre_;
};

// Asks for the memory of a small figure inside the clip rectangle, both ends
// of each of its rows, before its walk. The walk jumps from row to row (each
// step lights up to eight rows), so otherwise each row's first point waits on
// memory in turn; asked for at once, the rows arrive together. `reach` is the
// bytes from the centre to either end of a row. Larger figures' rows lie too
// far apart for the two ends to cover them. Every row end lies inside.
template <class Px> void prefetch_small_figure(const CentreAddressed<Px> &at, int rx, int ry) {
    if (rx * Px::kBytes > 64 || ry > 32)
        return;
    for (long dy = -ry; dy <= ry; ++dy) {
        prefetch_for_write(at(-rx, dy));
        prefetch_for_write(at(rx, dy));
    }
}

// The drawing convention around draw(), refreshing the figure's rectangle.
template <class Draw> void draw_conic(SDL_Surface *s, const Conic &c, Draw &&draw) {
    if (draw_locked(s, draw))
        refresh_conic(s, c.x, c.y, c.rx, c.ry);
}

// `points(window, visit)` calls visit(dx, dy) with the offset of every point
// of the figure, leaving out at most steps with no point in the window. The
// callback form hands its caller every point, whatever the surface shows.
template <class Points>
void each_conic_point(SDL_Surface *s, const Conic &c, Uint32 colour, dux_PointFunc point,
                      Points &&points) {
    if (point == nullptr)
        return;
    points(whole_plane(), [&](long long dx, long long dy) {
        point(s, static_cast<Sint16>(c.x + dx), static_cast<Sint16>(c.y + dy), colour);
    });
}

template <class Points>
void store_conic(SDL_Surface *s, const Conic &c, Uint32 colour, Points &&points) {
    draw_conic(s, c, [&] {
        if (conic_inside_clip(s, c)) {
            // Every point is inside: stored straight into pixel memory,
            // addressed from the centre.
            with_depth(s->format, [&](auto px) {
                const CentreAddressed<decltype(px)> at(s, c);
                points(window_of(s, c.x, c.y),
                       [&](long long dx, long long dy) { px.store(at(dx, dy), colour); });
            });
            return;
        }
        with_store_plot(s, colour, [&](const auto &store) {
            points(window_of(s, c.x, c.y), [&](long long dx, long long dy) {
                store(to_int_range(c.x + dx), to_int_range(c.y + dy));
            });
        });
    });
}

template <class Points>
void blend_conic(SDL_Surface *s, const Conic &c, Uint32 colour, Uint8 alpha, Points &&points) {
    draw_conic(s, c, [&] {
        dux_pendingAlpha = alpha;
        // The kit has the alpha, and what it costs, settled once per figure;
        // it and everything below is taken by value, where no pixel store can
        // be taken to change it.
        with_blend_kit(s, colour, alpha, pixel_count(c), [&](const auto &kit) {
            const CentreAddressed<typename std::decay_t<decltype(kit)>::Depth> at(s, c);
            if (conic_inside_clip(s, c)) {
                // Every point is inside: blended with the whole walk (no
                // window to work out) and no test.
                prefetch_small_figure(at, c.rx, c.ry);
                points(whole_plane(),
                       [kit, at](long long dx, long long dy) { kit.blend(at(dx, dy)); });
                return;
            }
            // A point shows when its offsets lie in the window.
            const Window w = window_of(s, c.x, c.y);
            points(w, [kit, at, w](long long dx, long long dy) {
                if (w.holds(dx, dy))
                    kit.blend(at(dx, dy));
            });
        });
    });
}

// `rows(window, span)` calls span(dy, half) for every row: the row dy from
// the centre, from half (at least 0) left of the centre to half right of it,
// leaving out at most rows that miss the window.
template <class Rows> void fill_conic(SDL_Surface *s, const Conic &c, Uint32 colour, Rows &&rows) {
    const BoxFiller fill(s, colour);
    rows(window_of(s, c.x, c.y), [&](long long dy, long long half) {
        const int y = to_int_range(c.y + dy);
        fill(Box{to_int_range(c.x - half), y, to_int_range(c.x + half), y});
    });
    refresh_conic(s, c.x, c.y, c.rx, c.ry);
}

template <class Rows>
void blend_filled_conic(SDL_Surface *s, const Conic &c, Uint32 colour, Uint8 alpha, Rows &&rows) {
    draw_conic(s, c, [&] {
        BlendSpans spans(s, colour, alpha);
        if (conic_inside_clip(s, c)) {
            rows(window_of(s, c.x, c.y), [&](long long dy, long long half) {
                spans.row_inside(c.y + static_cast<int>(dy), c.x - static_cast<int>(half),
                                 c.x + static_cast<int>(half));
            });
            return;
        }
        rows(window_of(s, c.x, c.y), [&](long long dy, long long half) {
            spans.row(to_int_range(c.y + dy), to_int_range(c.x - half), to_int_range(c.x + half));
        });
    });
}

} // namespace dux::detail

#endif
