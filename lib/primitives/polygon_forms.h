/*
 * What every polygon operation shares: its arguments checked in one order,
 * the box of its vertices (refreshed whole, whatever part was visible), and
 * the filled polygon's walk set up over the clip rectangle.
 *
 * Polygon operations return a status, unlike the older figures: their input
 * is arrays a caller builds, and a caller porting from SDL_gfx checks it.
 */
#ifndef DUX_PRIMITIVES_POLYGON_FORMS_H
#define DUX_PRIMITIVES_POLYGON_FORMS_H

#include "dux.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/short_text.h"
#include "walks/polygon_walk.h"

#include <new>
#include <type_traits>

namespace dux::detail {

inline constexpr const char *kNullVertexArray = "DUX - Null vertex array";
inline constexpr const char *kTooFewVertices = "DUX - Too few vertices";
inline constexpr const char *kUnknownFillRule = "DUX - Unknown fill rule";

// 0 when a figure of at least `fewest` vertices may be drawn; otherwise -1
// with the first fault's text, in the order the header gives them.
inline int check_vertices(const SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n,
                          int fewest) {
    if (s == nullptr)
        return fail_status(kNullSurface);
    if (vx == nullptr || vy == nullptr)
        return fail_status(kNullVertexArray);
    if (n < fewest)
        return fail_status(kTooFewVertices);
    return 0;
}

// The same for a filled polygon, whose rule is checked last.
inline int check_filled(const SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n,
                        int rule) {
    if (check_vertices(s, vx, vy, n, 3) != 0)
        return -1;
    if (rule != DUX_EVEN_ODD && rule != DUX_NON_ZERO)
        return fail_status(kUnknownFillRule);
    return 0;
}

inline FillRule fill_rule_of(int rule) {
    return rule == DUX_NON_ZERO ? FillRule::NonZero : FillRule::EvenOdd;
}

// The box of the n >= 1 vertices.
inline Box vertex_box(const Sint16 *vx, const Sint16 *vy, int n) {
    Box b{vx[0], vy[0], vx[0], vy[0]};
    for (int i = 1; i < n; ++i) {
        b.left = std::min<int>(b.left, vx[i]);
        b.right = std::max<int>(b.right, vx[i]);
        b.top = std::min<int>(b.top, vy[i]);
        b.bottom = std::max<int>(b.bottom, vy[i]);
    }
    return b;
}

inline void refresh_vertex_box(SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n) {
    const Box b = vertex_box(vx, vy, n);
    refresh_area(s, b.left, b.top, b.width(), b.height());
}

// draw(walk)'s status: its own when it returns one, 0 when it cannot fail.
template <class Draw, class Walk> int status_of_drawing(Draw &draw, Walk &walk) {
    if constexpr (std::is_void_v<decltype(draw(walk))>) {
        draw(walk);
        return 0;
    } else {
        return draw(walk);
    }
}

// The drawing convention around a figure drawn from a polygon walk (the
// plain one, or another built from the same arguments) over the part of the
// clip rectangle the vertices span: the walk is built first (it makes every
// allocation), then draw(walk) runs under the lock when `locked`, then the
// vertex box is refreshed. -1, having drawn and refreshed nothing, when
// memory or the lock fails; -1 and no refresh when draw(walk) returns a
// status other than 0, having set the error text.
template <class Walk = PolygonWalk, class Draw>
int draw_polygon_walk(SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n, bool locked,
                      Draw &&draw) {
    Box window = vertex_box(vx, vy, n);
    if (clip_box(s, window)) {
        try {
            Walk walk(vx, vy, n, window);
            if (!walk.empty()) {
                int status = 0;
                const auto run = [&] { status = status_of_drawing(draw, walk); };
                if (!locked)
                    run();
                else if (!draw_locked(s, run))
                    return -1;
                if (status != 0)
                    return -1;
            }
        } catch (const std::bad_alloc &) {
            return fail_status(kOutOfMemory);
        }
    }
    refresh_vertex_box(s, vx, vy, n);
    return 0;
}

} // namespace dux::detail

#endif
