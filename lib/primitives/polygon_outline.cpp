/*
 * Polygon outlines, polylines and triangle outlines: the library's own
 * segments from each vertex to the next, under one lock, with one refresh of
 * the vertex box.
 *
 * Joints. Segment i runs from vertex i to vertex i + 1, and both are points
 * of its walk, so segments drawn whole meet twice at every vertex. A stored
 * pixel does not mind; a blended one would be blended twice. So each blended
 * segment leaves its last point to the next segment, which starts with it
 * (LastPoint::LeftOut): around a closed outline every vertex pixel is then
 * the first point of exactly one segment, and an open polyline's last
 * segment, with nothing after it, keeps its last point. A zero-length edge
 * (a repeated vertex) is one point, left out, so it adds nothing. A closed
 * outline whose vertices all coincide would so lose its only pixel; it is
 * drawn as that one point.
 *
 * Leaving the last point out is not shortening the line: the line walk's
 * minor steps follow the whole line's extents, so the first n - 1 points of
 * a line are in general not the walk of the line to its next-to-last point
 * (line_walk.h). The walks themselves leave the point out.
 *
 * The opaque forms store, where leaving out gains nothing: each segment is
 * dux_Segment's, clipped once as a line, with the depth and colour fixed once
 * for the whole figure and short inside edges walked in pairs (ChainStore).
 *
 * Cost. Each segment is the library's own, drawn with what all of them
 * share set up once per figure: the depth and colour, or the blending kit
 * (blend_kit.h). A segment whose box misses the clip rectangle is skipped
 * before its walk begins, and any other walks only its stretch that reaches
 * the rectangle: a figure costs a test per edge plus what it draws.
 */
#include "dux.h"
#include "primitives/polygon_forms.h"
#include "primitives/segment.h"
#include "surface/blend_kit.h"
#include "surface/depth.h"
#include "surface/map_rgb.h"

#include <algorithm>
#include <cstdlib>

using namespace dux::detail;

namespace {

enum class Shape { Closed, Open };

int fewest_vertices(Shape shape) { return shape == Shape::Closed ? 3 : 2; }

bool all_coincide(const Sint16 *vx, const Sint16 *vy, int n) {
    for (int i = 1; i < n; ++i)
        if (vx[i] != vx[0] || vy[i] != vy[0])
            return false;
    return true;
}

// segment(x1, y1, x2, y2, last) for each edge in order, `last` saying
// whether the edge draws its last point (see the top of the file).
template <class Segment>
void each_edge(const Sint16 *vx, const Sint16 *vy, int n, Shape shape, Segment &&segment) {
    if (shape == Shape::Closed && all_coincide(vx, vy, n)) {
        segment(vx[0], vy[0], vx[0], vy[0], LastPoint::Drawn);
        return;
    }
    const int edges = shape == Shape::Closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        const bool final_open = shape == Shape::Open && j == n - 1;
        segment(vx[i], vy[i], vx[j], vy[j], final_open ? LastPoint::Drawn : LastPoint::LeftOut);
    }
}

// The polygon convention around draw(): the arguments checked, one lock,
// the vertex box refreshed. -1, having drawn and refreshed nothing, when the
// arguments or the lock fail.
template <class Draw>
int draw_outline(SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n, Shape shape,
                 Draw &&draw) {
    if (check_vertices(s, vx, vy, n, fewest_vertices(shape)) != 0)
        return -1;
    if (!draw_locked(s, draw))
        return -1;
    refresh_vertex_box(s, vx, vy, n);
    return 0;
}

int outline(SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n, Shape shape,
            Uint32 colour) {
    return draw_outline(s, vx, vy, n, shape, [&] {
        with_depth(s->format, [&](auto px) {
            ChainStore store(s, px, colour);
            each_edge(vx, vy, n, shape,
                      [&](int x1, int y1, int x2, int y2, LastPoint) { store(x1, y1, x2, y2); });
            store.finish();
        });
    });
}

// Points an outline's walks visit, at most (each edge whole).
long outline_points(const Sint16 *vx, const Sint16 *vy, int n, Shape shape) {
    long points = 0;
    each_edge(vx, vy, n, shape, [&](int x1, int y1, int x2, int y2, LastPoint) {
        points += std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1;
    });
    return points;
}

int outline_alpha(SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n, Shape shape,
                  Uint32 colour, Uint8 alpha) {
    return draw_outline(s, vx, vy, n, shape, [&] {
        dux_pendingAlpha = alpha;
        const PlotTarget target(s);
        if (!overlaps(target.clip(), vertex_box(vx, vy, n)))
            return;
        const PixelCount count = outline_points(vx, vy, n, shape) >= kManyLinePoints
                                     ? PixelCount::Many
                                     : PixelCount::Few;
        with_blend_kit(s, colour, alpha, count, [&](const auto &kit) {
            using Px = decltype(kit.px());
            const auto blend = [kit](Uint8 *p) { kit.blend(p); };
            each_edge(vx, vy, n, shape, [&](int x1, int y1, int x2, int y2, LastPoint last) {
                blend_segment<Px>(target, x1, y1, x2, y2, last, blend);
            });
        });
    });
}

// Each edge as smooth_segment_alpha_raw() draws it, through one rim kit: a
// straight edge's points blended at `alpha` (a store at 255, which is what
// the opaque line stores: a straight line's clipped walk is the walk's
// visible points), any other anti-aliased.
int smooth_outline(SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n, Shape shape,
                   Uint32 colour, Uint8 alpha) {
    return draw_outline(s, vx, vy, n, shape, [&] {
        const PlotTarget target(s);
        const IntensityTable scaled(alpha);
        with_rim_kit(s, colour, [&](const auto &kit) {
            using Px = decltype(kit.px());
            const auto blend = [kit, alpha](Uint8 *p) { kit.blend(p, alpha); };
            each_edge(vx, vy, n, shape, [&](int x1, int y1, int x2, int y2, LastPoint last) {
                const SmoothWalk walk(x1, y1, x2, y2);
                if (!walk.straight()) {
                    smooth_segment(kit, target, walk, x1, y1, x2, y2, alpha, scaled, last);
                    return;
                }
                if (alpha < 255)
                    dux_pendingAlpha = alpha; // as the blended segment sets it
                blend_segment<Px>(target, x1, y1, x2, y2, last, blend);
            });
        });
    });
}

} // namespace

// ---- Closed outlines --------------------------------------------------------

int dux_Polygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint32 colour) {
    return outline(surface, vx, vy, n, Shape::Closed, colour);
}

int dux_PolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                   Uint8 g, Uint8 b) {
    return dux_Polygon(surface, vx, vy, n, map_rgb(surface, r, g, b));
}

int dux_PolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                     Uint32 colour, Uint8 alpha) {
    return outline_alpha(surface, vx, vy, n, Shape::Closed, colour, alpha);
}

int dux_PolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                        Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_PolygonAlpha(surface, vx, vy, n, map_rgb(surface, r, g, b), alpha);
}

int dux_SmoothPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                      Uint32 colour) {
    return dux_SmoothPolygonAlpha(surface, vx, vy, n, colour, 255);
}

int dux_SmoothPolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                         Uint8 g, Uint8 b) {
    return dux_SmoothPolygon(surface, vx, vy, n, map_rgb(surface, r, g, b));
}

int dux_SmoothPolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                           Uint32 colour, Uint8 alpha) {
    return smooth_outline(surface, vx, vy, n, Shape::Closed, colour, alpha);
}

int dux_SmoothPolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                              Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_SmoothPolygonAlpha(surface, vx, vy, n, map_rgb(surface, r, g, b), alpha);
}

// ---- Open polylines ---------------------------------------------------------

int dux_Polyline(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint32 colour) {
    return outline(surface, vx, vy, n, Shape::Open, colour);
}

int dux_PolylineRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                    Uint8 g, Uint8 b) {
    return dux_Polyline(surface, vx, vy, n, map_rgb(surface, r, g, b));
}

int dux_PolylineAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                      Uint32 colour, Uint8 alpha) {
    return outline_alpha(surface, vx, vy, n, Shape::Open, colour, alpha);
}

int dux_PolylineAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                         Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_PolylineAlpha(surface, vx, vy, n, map_rgb(surface, r, g, b), alpha);
}

int dux_SmoothPolyline(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                       Uint32 colour) {
    return dux_SmoothPolylineAlpha(surface, vx, vy, n, colour, 255);
}

int dux_SmoothPolylineRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, Uint8 r,
                          Uint8 g, Uint8 b) {
    return dux_SmoothPolyline(surface, vx, vy, n, map_rgb(surface, r, g, b));
}

int dux_SmoothPolylineAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                            Uint32 colour, Uint8 alpha) {
    return smooth_outline(surface, vx, vy, n, Shape::Open, colour, alpha);
}

int dux_SmoothPolylineAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                               Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_SmoothPolylineAlpha(surface, vx, vy, n, map_rgb(surface, r, g, b), alpha);
}

// ---- Triangle outlines ------------------------------------------------------

int dux_Triangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                 Sint16 y3, Uint32 colour) {
    const Sint16 vx[] = {x1, x2, x3}, vy[] = {y1, y2, y3};
    return dux_Polygon(surface, vx, vy, 3, colour);
}

int dux_TriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                    Sint16 y3, Uint8 r, Uint8 g, Uint8 b) {
    return dux_Triangle(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b));
}

int dux_TriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                      Sint16 y3, Uint32 colour, Uint8 alpha) {
    const Sint16 vx[] = {x1, x2, x3}, vy[] = {y1, y2, y3};
    return dux_PolygonAlpha(surface, vx, vy, 3, colour, alpha);
}

int dux_TriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                         Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_TriangleAlpha(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b), alpha);
}

int dux_SmoothTriangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                       Sint16 y3, Uint32 colour) {
    return dux_SmoothTriangleAlpha(surface, x1, y1, x2, y2, x3, y3, colour, 255);
}

int dux_SmoothTriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b) {
    return dux_SmoothTriangle(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b));
}

int dux_SmoothTriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                            Sint16 x3, Sint16 y3, Uint32 colour, Uint8 alpha) {
    const Sint16 vx[] = {x1, x2, x3}, vy[] = {y1, y2, y3};
    return dux_SmoothPolygonAlpha(surface, vx, vy, 3, colour, alpha);
}

int dux_SmoothTriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_SmoothTriangleAlpha(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b),
                                   alpha);
}
