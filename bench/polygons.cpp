/*
 * Rows for polygons and triangles beside SDL_gfx's, from the same vertices in
 * the same colour.
 *
 * A polygon of n vertices is star-shaped round a centre: its vertices at
 * rising angles, each at a random distance between half the radius and the
 * radius, so it is simple but far from convex, as drawn shapes are. One call
 * draws a fixed set of them spread over the surface, some cut by its edges:
 * 200 polygons of 5 vertices (radius 40), 40 of 50 (radius 80) and 4 of
 * 1000 (radius 200), and 200 triangles. The blended rows use alpha 128 on
 * both sides. Outlines and anti-aliased fills are drawn round the polygons
 * of 50 vertices.
 */
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <dux.h>

#include <cmath>
#include <random>
#include <string>

namespace bench {
namespace {

// Alpha 128 for every blended row, on the dux calls and the SDL_gfx calls alike.
constexpr Uint8 kHalf = 128;
// Alpha 255 on the SDL_gfx side, so its opaque rows write the colour outright as the plain dux
// calls do.
constexpr Uint8 kOpaque = 255;

// Vertex coordinates kept as two parallel arrays because both libraries take separate x and y
// pointers; n() is the vertex count, read from x alone.
struct Polygon {
    std::vector<Sint16> x, y;
    int n() const { return static_cast<int>(x.size()); }
};

// Builds count polygons, each a star of n vertices round a random centre, from a generator seeded
// with seed, so a given seed yields the same vertices every run.
std::vector<Polygon> star_polygons(int count, int n, int radius, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> reach(0.5, 1.0), unit(0.0, 1.0);
    std::vector<Polygon> list(static_cast<size_t>(count));
    for (Polygon &p : list) {
        // Centres fall anywhere on the surface, so polygons near its border reach past it and
        // exercise both libraries' clipping.
        const double cx = unit(rng) * kWidth, cy = unit(rng) * kHeight;
        for (int i = 0; i < n; ++i) {
            // Vertex i lies in its own sector, between 2πi/n and 2π(i+0.9)/n, so angles strictly
            // rise and edges never cross; the radius lies between radius/2 and radius, e.g. 20 to
            // 40 for the 5-vertex size.
            const double angle = 2 * M_PI * (i + unit(rng) * 0.9) / n, r = radius * reach(rng);
            p.x.push_back(static_cast<Sint16>(std::lround(cx + r * std::cos(angle))));
            p.y.push_back(static_cast<Sint16>(std::lround(cy + r * std::sin(angle))));
        }
    }
    return list;
}

struct Size {
    int count, n, radius;
};
// Counts, vertex counts and radii of the three filled-polygon sizes; polygons() indexes its cache
// by position in this array, so order matters there.
constexpr Size kSizes[] = {{200, 5, 40}, {40, 50, 80}, {4, 1000, 200}};

// Builds all three lists on first call, each seeded with its vertex count, then returns the one
// for size.
const std::vector<Polygon> &polygons(const Size &size) {
    static std::vector<std::vector<Polygon>> lists;
    if (lists.empty())
        for (const Size &z : kSizes)
            lists.push_back(star_polygons(z.count, z.n, z.radius, static_cast<unsigned>(z.n)));
    // The index is the pointer difference from kSizes, so size must be an element of kSizes
    // itself, never a copy: kSizes[1] gives index 1, the 40 polygons of 50 vertices.
    return lists[static_cast<size_t>(&size - kSizes)];
}

// Each polygon of the list through f(surface, vx, vy, n).
template <class F> Draw each_polygon(const Size &size, F f) {
    // size is captured by reference; this holds because every caller passes an element of the
    // static kSizes, which outlives every registered benchmark.
    return [&size, f](const Target &t) {
        for (const Polygon &p : polygons(size))
            f(t.surface, p.x.data(), p.y.data(), p.n());
    };
}

// Two rows per size, opaque and alpha, named with the vertex count, e.g. "dux_FilledPolygon n5".
std::vector<Row> filled_rows() {
    std::vector<Row> rows;
    // size must stay a reference into kSizes here, since each_polygon captures it and polygons()
    // indexes by its address.
    for (const Size &size : kSizes) {
        const std::string n = " n" + std::to_string(size.n);
        rows.push_back(
            {"dux_FilledPolygon" + n,
             each_polygon(size,
                          [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                              dux_FilledPolygon(s, x, y, k, DUX_EVEN_ODD, test_colour(s));
                          }),
             {{"filledPolygonRGBA",
               each_polygon(size, [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                   filledPolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kOpaque);
               })}}});
        rows.push_back(
            {"dux_FilledPolygonAlpha" + n,
             each_polygon(size,
                          [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                              dux_FilledPolygonAlpha(s, x, y, k, DUX_EVEN_ODD, test_colour(s),
                                                     kHalf);
                          }),
             {{"filledPolygonRGBA",
               each_polygon(size, [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                   filledPolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kHalf);
               })}}});
    }
    return rows;
}

// The least an opaque outline can cost here: its edges' points in walk order
// (StoreOffsets).
StoreOffsets &outline_offsets() {
    // One store shared by every surface of the outline row; its ready_for check decides whether
    // collecting runs again.
    static StoreOffsets o;
    return o;
}

// The prepare step of the plain outline row, run before timing; it records every point
// dux_SegmentEach visits along each edge of the 50-vertex polygons, and "stores alone" later
// writes just those points.
void collect_outline_offsets(SDL_Surface *s) {
    if (outline_offsets().ready_for(s))
        return;
    for (const Polygon &p : polygons(kSizes[1]))
        for (int i = 0; i < p.n(); ++i) {
            // The closing edge wraps: with 50 vertices, i = 49 gives j = 0.
            const int j = (i + 1) % p.n();
            // The colour argument is 0 and the callback ignores its Uint32, so only positions are
            // recorded.
            dux_SegmentEach(s, p.x[i], p.y[i], p.x[j], p.y[j], 0,
                            [](SDL_Surface *surface, Sint16 x, Sint16 y, Uint32) {
                                // The callback captures nothing and reaches the store through
                                // outline_offsets().
                                outline_offsets().add(surface, x, y);
                            });
        }
}

// Outlines of the 50-vertex polygons: plain beside polygonRGBA and its own
// stores alone, blended at alpha 128 beside polygonRGBA too, anti-aliased
// beside aapolygonRGBA.
std::vector<Row> outline_rows() {
    // A reference into kSizes, as polygons() requires; this picks the 50-vertex list.
    const Size &size = kSizes[1];
    return {
        {"dux_Polygon n50",
         each_polygon(size, [](SDL_Surface *s, const Sint16 *x, const Sint16 *y,
                               int k) { dux_Polygon(s, x, y, k, test_colour(s)); }),
         {{"polygonRGBA",
           each_polygon(size,
                        [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                            polygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kOpaque);
                        })},
          {"stores alone",
           [](const Target &t) { outline_offsets().store(t.surface, test_colour(t.surface)); }}},
         0,
         collect_outline_offsets},
        {"dux_PolygonAlpha n50",
         each_polygon(size, [](SDL_Surface *s, const Sint16 *x, const Sint16 *y,
                               int k) { dux_PolygonAlpha(s, x, y, k, test_colour(s), kHalf); }),
         {{"polygonRGBA",
           each_polygon(size,
                        [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                            polygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kHalf);
                        })}}},
        {"dux_SmoothPolygon n50",
         each_polygon(size, [](SDL_Surface *s, const Sint16 *x, const Sint16 *y,
                               int k) { dux_SmoothPolygon(s, x, y, k, test_colour(s)); }),
         {{"aapolygonRGBA",
           each_polygon(size,
                        [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                            aapolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kOpaque);
                        })}}},
        // SDL_gfx has no anti-aliased fill: its users fill, then draw the
        // anti-aliased outline over the fill's edges.
        {"dux_SmoothFilledPolygon n50",
         each_polygon(size,
                      [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                          dux_SmoothFilledPolygon(s, x, y, k, DUX_EVEN_ODD, test_colour(s));
                      }),
         {{"filledPolygon+aapolygon",
           each_polygon(size,
                        [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                            // Both calls get the same alpha, so at alpha 128 the outline blends
                            // again over edge pixels the fill already covered.
                            filledPolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kOpaque);
                            aapolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kOpaque);
                        })}}},
        {"dux_SmoothFilledPolygonAlpha n50",
         each_polygon(size,
                      [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                          dux_SmoothFilledPolygonAlpha(s, x, y, k, DUX_EVEN_ODD, test_colour(s),
                                                       kHalf);
                      }),
         {{"filledPolygon+aapolygon",
           each_polygon(size,
                        [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                            filledPolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kHalf);
                            aapolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kHalf);
                        })}}},
        {"dux_SmoothPolygonAlpha n50",
         each_polygon(size,
                      [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                          dux_SmoothPolygonAlpha(s, x, y, k, test_colour(s), kHalf);
                      }),
         {{"aapolygonRGBA",
           each_polygon(size,
                        [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int k) {
                            aapolygonRGBA(s, x, y, k, kRed, kGreen, kBlue, kHalf);
                        })}}},
    };
}

const std::vector<Polygon> &triangles() {
    // 200 triangles of radius 60, seeded with 3 like the polygon lists are seeded with their
    // vertex count.
    static const std::vector<Polygon> list = star_polygons(200, 3, 60, 3);
    return list;
}

// Unpacks each triangle's three vertices into the six coordinates that both triangle calls take.
template <class F> Draw each_triangle(F f) {
    return [f](const Target &t) {
        for (const Polygon &p : triangles())
            f(t.surface, p.x[0], p.y[0], p.x[1], p.y[1], p.x[2], p.y[2]);
    };
}

std::vector<Row> triangle_rows() {
    return {
        {"dux_FilledTriangle",
         each_triangle(
             [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3) {
                 dux_FilledTriangle(s, x1, y1, x2, y2, x3, y3, test_colour(s));
             }),
         {{"filledTrigonRGBA", each_triangle([](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2,
                                                Sint16 y2, Sint16 x3, Sint16 y3) {
               filledTrigonRGBA(s, x1, y1, x2, y2, x3, y3, kRed, kGreen, kBlue, kOpaque);
           })}}},
        {"dux_FilledTriangleAlpha",
         each_triangle(
             [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3) {
                 dux_FilledTriangleAlpha(s, x1, y1, x2, y2, x3, y3, test_colour(s), kHalf);
             }),
         {{"filledTrigonRGBA", each_triangle([](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2,
                                                Sint16 y2, Sint16 x3, Sint16 y3) {
               filledTrigonRGBA(s, x1, y1, x2, y2, x3, y3, kRed, kGreen, kBlue, kHalf);
           })}}},
    };
}

} // namespace

std::vector<Row> polygon_rows() {
    // Rows appear in order: filled polygons by size, then outlines, then triangles; each group's
    // rows are moved across.
    std::vector<Row> rows = filled_rows();
    for (auto group : {outline_rows(), triangle_rows()})
        for (Row &r : group)
            rows.push_back(std::move(r));
    return rows;
}

} // namespace bench
