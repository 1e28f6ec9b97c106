/*
 * Polygon outlines and polylines held to the segments they are made of: the
 * opaque forms to dux_Segment edge by edge, the blended forms to the points
 * of dux_SegmentEach with each segment's last point left to the next one,
 * and the anti-aliased forms to dux_SmoothSegmentAlpha with the pixel at
 * each segment's far end put back as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"

namespace {

using harness::Format;
using harness::Pt;
using harness::SurfacePtr;

// The x and y vectors run in parallel. n() counts x alone, so both vectors must have the same
// length.
struct Poly {
    std::vector<Sint16> x, y;
    int n() const { return static_cast<int>(x.size()); }
};

// keepsLast marks an edge whose end point is drawn by that edge itself rather than left to the
// next edge.
struct Edge {
    int x1, y1, x2, y2;
    bool keepsLast; // the open polyline's final edge
};

// The edges in drawing order; a closed outline through one point is that
// point alone, drawn whole.
std::vector<Edge> edgesOf(const Poly &p, bool closed) {
    // Only closed figures can collapse to one spot. The loop needs every vertex to equal the
    // first. For example, four copies of (20, 15) become one edge from (20, 15) to (20, 15) that
    // keeps its point.
    bool oneSpot = closed;
    for (int i = 1; i < p.n(); ++i)
        oneSpot = oneSpot && p.x[i] == p.x[0] && p.y[i] == p.y[0];
    if (oneSpot)
        return {{p.x[0], p.y[0], p.x[0], p.y[0], true}};
    std::vector<Edge> edges;
    // A closed figure has n edges, and the modulo wraps the last one back to vertex 0. For n = 3
    // these are 0-1, 1-2 and 2-0. An open figure has n - 1 edges.
    const int count = closed ? p.n() : p.n() - 1;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % p.n();
        // Only the last edge of an open figure keeps its end point. A closed figure's wrap edge
        // ends at vertex 0, which the first edge already starts from.
        edges.push_back({p.x[i], p.y[i], p.x[j], p.y[j], !closed && j == p.n() - 1});
    }
    return edges;
}

// collect takes no user data, so the points go through this global. walkOf points it at its own
// local vector before each walk.
std::vector<Pt> *collected = nullptr;

// Ignores the surface and the colour, and records each point in the order the walk visits it.
void collect(SDL_Surface *, Sint16 x, Sint16 y, Uint32) { collected->push_back({x, y}); }

// The points of dux_SegmentEach's walk.
std::vector<Pt> walkOf(const Edge &e) {
    std::vector<Pt> points;
    collected = &points;
    // A null surface is passed, since collect never uses it.
    dux_SegmentEach(nullptr, static_cast<Sint16>(e.x1), static_cast<Sint16>(e.y1),
                    static_cast<Sint16>(e.x2), static_cast<Sint16>(e.y2), 0, collect);
    return points;
}

// Every point the blended outline visits, in order: each edge's walk less
// its last point, unless the edge keeps it.
std::vector<Pt> blendedVisits(const Poly &p, bool closed) {
    std::vector<Pt> visits;
    for (const Edge &e : edgesOf(p, closed)) {
        // Dropping the last point leaves each joint to the next edge's first point, so a joint is
        // blended once, not twice.
        std::vector<Pt> walk = walkOf(e);
        if (!e.keepsLast)
            walk.pop_back();
        visits.insert(visits.end(), walk.begin(), walk.end());
    }
    return visits;
}

// The harness::randomCoordinate bounds, -12 to 76 for x and -12 to 60 for y, reach past the clip
// rectangle and past the surface's top-left corner.
Poly randomPoly(std::mt19937 &rng, int n) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        p.x.push_back(harness::randomCoordinate(rng, -12, 76));
        p.y.push_back(harness::randomCoordinate(rng, -12, 60));
    }
    return p;
}

// Two copies of one random picture, clipped alike to a rectangle that
// random and fixed figures reach past.
struct Pair {
    // drawn receives the figure under test. expected is built from the reference calls.
    SurfacePtr drawn, expected;
};

Pair picturePair(Format f, unsigned seed) {
    // The clip rectangle {4, 3, 52, 38} covers x 4..55 and y 3..40 on both copies.
    Pair pair{harness::make(f), harness::make(f)};
    SDL_Rect clip{4, 3, 52, 38};
    for (SDL_Surface *s : {pair.drawn.get(), pair.expected.get()}) {
        // Both copies use the same seed, so they start identical.
        harness::randomise(s, seed);
        SDL_SetClipRect(s, &clip);
    }
    return pair;
}

// A colour with every bit of the pixel that no channel uses set, as a raw
// value may have: a store keeps those bits and a blend clears them, so a
// pixel stored again after a blend of its own colour shows.
Uint32 colourOn(SDL_Surface *s) {
    // Palette surfaces get the mapped index alone, since every bit of the index has meaning.
    const SDL_PixelFormat *f = s->format;
    const Uint32 mapped = SDL_MapRGB(s->format, 240, 120, 30);
    if (f->palette != nullptr)
        return mapped;
    // Four bytes are a special case because 1u << 32 is undefined. Two bytes give 0xFFFF and three
    // give 0xFFFFFF.
    const Uint32 pixel = f->BytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * f->BytesPerPixel)) - 1;
    return mapped | (pixel & ~(f->Rmask | f->Gmask | f->Bmask | f->Amask));
}

// Picks the closed blended form or the open one, so each test can run both.
int polygonAlpha(SDL_Surface *s, const Poly &p, bool closed, Uint32 colour, Uint8 alpha) {
    return closed ? dux_PolygonAlpha(s, p.x.data(), p.y.data(), p.n(), colour, alpha)
                  : dux_PolylineAlpha(s, p.x.data(), p.y.data(), p.n(), colour, alpha);
}

// Figures whose segments meet only at their shared vertices.
struct Named {
    const char *name;
    Poly poly;
    bool closed;
};
// The list includes degenerate figures: one spot, repeated vertices that make zero-length edges,
// and an open line of two equal vertices.
const Named kApart[] = {
    {"pentagon", {{30, 50, 42, 18, 10}, {4, 18, 40, 40, 18}}, true},
    {"straight and diagonal sides", {{8, 40, 40, 20}, {6, 6, 30, 30}}, true},
    {"reaching past the clip", {{-20, 70, 30}, {10, 20, 60}}, true},
    {"all vertices at one spot", {{20, 20, 20, 20}, {15, 15, 15, 15}}, true},
    {"repeated vertices", {{10, 10, 45, 45, 45, 30}, {8, 8, 12, 12, 12, 35}}, true},
    {"open zigzag", {{6, 18, 30, 42, 54}, {30, 14, 30, 14, 30}}, false},
    {"open, two vertices at one spot", {{33, 33}, {21, 21}}, false},
};

// Each TEST_P runs once per format in harness::kAllFormats.
class PolygonOutlineTest : public testing::TestWithParam<Format> {};

TEST_P(PolygonOutlineTest, PlainIsTheUnionOfItsEdgesSegments) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        // There are 3 to 10 vertices per round. Edges may overlap freely, since storing a pixel
        // twice with the same colour changes nothing.
        const Poly p = randomPoly(rng, 3 + round % 8);
        for (bool closed : {true, false}) {
            // The seed changes with the round, so every round starts from a different picture.
            Pair pair = picturePair(GetParam(), 200 + round);
            const Uint32 colour = colourOn(pair.drawn.get());
            for (const Edge &e : edgesOf(p, closed))
                dux_Segment(pair.expected.get(), static_cast<Sint16>(e.x1),
                            static_cast<Sint16>(e.y1), static_cast<Sint16>(e.x2),
                            static_cast<Sint16>(e.y2), colour);
            const int result =
                closed ? dux_Polygon(pair.drawn.get(), p.x.data(), p.y.data(), p.n(), colour)
                       : dux_Polyline(pair.drawn.get(), p.x.data(), p.y.data(), p.n(), colour);
            // A successful draw returns 0.
            ASSERT_EQ(result, 0);
            ASSERT_TRUE(harness::sameSurface(pair.drawn.get(), pair.expected.get()))
                << "round " << round << (closed ? " closed" : " open");
        }
    }
}

// Edges that cross: every visit is one blend, where it falls.
TEST_P(PolygonOutlineTest, BlendedBlendsEachVisitOfTheWalksLessTheirLastPoints) {
    std::mt19937 rng(23);
    for (int round = 0; round < 40; ++round) {
        // There are 2 to 10 vertices per round. Closed figures below 3 vertices are skipped,
        // because the closed forms refuse them.
        const Poly p = randomPoly(rng, 2 + round % 9);
        for (bool closed : {true, false}) {
            if (closed && p.n() < 3)
                continue;
            Pair pair = picturePair(GetParam(), 300 + round);
            const Uint32 colour = colourOn(pair.drawn.get());
            // Every visit is blended in order, so a crossing blended twice compounds exactly as
            // the drawn figure's would.
            for (const Pt &v : blendedVisits(p, closed))
                dux_StorePixelAlpha(pair.expected.get(), v.first, v.second, colour, 128);
            // Setting 7 first proves that the call itself leaves dux_pendingAlpha at the alpha it
            // drew with.
            dux_pendingAlpha = 7;
            ASSERT_EQ(polygonAlpha(pair.drawn.get(), p, closed, colour, 128), 0);
            EXPECT_EQ(dux_pendingAlpha, 128);
            ASSERT_TRUE(harness::sameSurface(pair.drawn.get(), pair.expected.get()))
                << "round " << round << (closed ? " closed" : " open");
        }
    }
}

// Segments that meet only at vertices: every pixel of every segment's whole
// walk blended exactly once, joints and the open end included.
TEST_P(PolygonOutlineTest, BlendedBlendsEveryPixelOfSeparateSegmentsOnce) {
    for (const Named &c : kApart) {
        Pair pair = picturePair(GetParam(), 17);
        const Uint32 colour = colourOn(pair.drawn.get());
        // A joint appears in two walks. Gathering all walks in pixels before blending gives each
        // pixel its single blend.
        harness::PixelSet pixels;
        for (const Edge &e : edgesOf(c.poly, c.closed))
            for (const Pt &v : walkOf(e))
                pixels.insert(v);
        for (const Pt &v : pixels)
            dux_StorePixelAlpha(pair.expected.get(), v.first, v.second, colour, 128);
        ASSERT_EQ(polygonAlpha(pair.drawn.get(), c.poly, c.closed, colour, 128), 0);
        EXPECT_TRUE(harness::sameSurface(pair.drawn.get(), pair.expected.get())) << c.name;
    }
}

// Each edge drawn by dux_SmoothSegmentAlpha, with the pixel at its far end
// put back afterwards unless the edge keeps it.
TEST_P(PolygonOutlineTest, SmoothIsItsSegmentsLessEachLastEndPoint) {
    // The three extra cases add crossings, a closing edge into a shared first vertex, and straight
    // sides clipped away.
    std::vector<Named> cases(std::begin(kApart), std::end(kApart));
    cases.push_back({"crossing, every slope",
                     {{2, 58, 30, 30, 8, 50, 20, 44}, {2, 44, 44, -6, 20, 8, 40, 16}},
                     true});
    // The edge (10, 19)-(30, 22) shares (20, 20) out with (20, 21); the
    // closing edge, straight, must not store that first vertex again.
    cases.push_back({"a straight closing edge into a crossed first vertex",
                     {{20, 20, 10, 30, 20}, {20, 5, 19, 22, 40}},
                     true});
    cases.push_back(
        {"straight sides cut by the clip", {{-9, 70, 70, -9, -9}, {3, 3, 50, 50, 20}}, false});
    for (const Named &c : cases)
        for (int alpha : {255, 100}) {
            Pair pair = picturePair(GetParam(), 29);
            SDL_Surface *t = pair.expected.get();
            const Uint32 colour = colourOn(t);
            for (const Edge &e : edgesOf(c.poly, c.closed)) {
                // The far end is saved and restored only when it lies on the surface, since
                // harness::pixel and setPixel address raw memory.
                const bool onSurface = e.x2 >= 0 && e.x2 < t->w && e.y2 >= 0 && e.y2 < t->h;
                const Uint32 farEnd = onSurface ? harness::pixel(t, e.x2, e.y2) : 0;
                dux_SmoothSegmentAlpha(t, static_cast<Sint16>(e.x1), static_cast<Sint16>(e.y1),
                                       static_cast<Sint16>(e.x2), static_cast<Sint16>(e.y2),
                                       colour, static_cast<Uint8>(alpha));
                // Putting the far end back after each edge leaves that pixel as the previous edges
                // drew it. For a closed figure this includes vertex 0 after the closing edge.
                if (onSurface && !e.keepsLast)
                    harness::setPixel(t, e.x2, e.y2, farEnd);
            }
            const Poly &p = c.poly;
            const int result =
                c.closed ? dux_SmoothPolygonAlpha(pair.drawn.get(), p.x.data(), p.y.data(), p.n(),
                                                  colour, static_cast<Uint8>(alpha))
                         : dux_SmoothPolylineAlpha(pair.drawn.get(), p.x.data(), p.y.data(), p.n(),
                                                   colour, static_cast<Uint8>(alpha));
            ASSERT_EQ(result, 0);
            EXPECT_TRUE(harness::sameSurface(pair.drawn.get(), t)) << c.name << " alpha " << alpha;
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, PolygonOutlineTest, testing::ValuesIn(harness::kAllFormats),
                         harness::formatName);

// ---- The other forms --------------------------------------------------------

const Sint16 kX[] = {-10, 50, 20}, kY[] = {5, 400, 30};

using Form = std::function<int(SDL_Surface *)>;
// form is the call under test, and same is the call it must match pixel for pixel.
struct FormPair {
    const char *name;
    Form form, same;
};

// The Rgb forms draw their mapped colour, the triangles the three-vertex
// polygon, and the forms without alpha their Alpha form at 255.
TEST(PolygonOutline, RgbTriangleAndOpaqueSmoothFormsDrawAsTheFormsTheyName) {
    // The colour is mapped on an Rgb565 probe, matching the format every pair below draws on.
    const Uint8 r = 240, g = 120, b = 30, a = 90;
    SurfacePtr probe = harness::make(Format::Rgb565);
    const Uint32 c = SDL_MapRGB(probe->format, r, g, b);
    // The vertices (-10, 5), (50, 400) and (20, 30) reach off the surface on two sides.
    const FormPair pairs[] = {
        {"PolygonRgb", [&](SDL_Surface *s) { return dux_PolygonRgb(s, kX, kY, 3, r, g, b); },
         [&](SDL_Surface *s) { return dux_Polygon(s, kX, kY, 3, c); }},
        {"PolygonAlphaRgb",
         [&](SDL_Surface *s) { return dux_PolygonAlphaRgb(s, kX, kY, 3, r, g, b, a); },
         [&](SDL_Surface *s) { return dux_PolygonAlpha(s, kX, kY, 3, c, a); }},
        {"SmoothPolygon", [&](SDL_Surface *s) { return dux_SmoothPolygon(s, kX, kY, 3, c); },
         [&](SDL_Surface *s) { return dux_SmoothPolygonAlpha(s, kX, kY, 3, c, 255); }},
        {"SmoothPolygonRgb",
         [&](SDL_Surface *s) { return dux_SmoothPolygonRgb(s, kX, kY, 3, r, g, b); },
         [&](SDL_Surface *s) { return dux_SmoothPolygon(s, kX, kY, 3, c); }},
        {"SmoothPolygonAlphaRgb",
         [&](SDL_Surface *s) { return dux_SmoothPolygonAlphaRgb(s, kX, kY, 3, r, g, b, a); },
         [&](SDL_Surface *s) { return dux_SmoothPolygonAlpha(s, kX, kY, 3, c, a); }},
        {"PolylineRgb", [&](SDL_Surface *s) { return dux_PolylineRgb(s, kX, kY, 3, r, g, b); },
         [&](SDL_Surface *s) { return dux_Polyline(s, kX, kY, 3, c); }},
        {"PolylineAlphaRgb",
         [&](SDL_Surface *s) { return dux_PolylineAlphaRgb(s, kX, kY, 3, r, g, b, a); },
         [&](SDL_Surface *s) { return dux_PolylineAlpha(s, kX, kY, 3, c, a); }},
        {"SmoothPolyline", [&](SDL_Surface *s) { return dux_SmoothPolyline(s, kX, kY, 3, c); },
         [&](SDL_Surface *s) { return dux_SmoothPolylineAlpha(s, kX, kY, 3, c, 255); }},
        {"SmoothPolylineRgb",
         [&](SDL_Surface *s) { return dux_SmoothPolylineRgb(s, kX, kY, 3, r, g, b); },
         [&](SDL_Surface *s) { return dux_SmoothPolyline(s, kX, kY, 3, c); }},
        {"SmoothPolylineAlphaRgb",
         [&](SDL_Surface *s) { return dux_SmoothPolylineAlphaRgb(s, kX, kY, 3, r, g, b, a); },
         [&](SDL_Surface *s) { return dux_SmoothPolylineAlpha(s, kX, kY, 3, c, a); }},
        {"Triangle",
         [&](SDL_Surface *s) {
             return dux_Triangle(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], c);
         },
         [&](SDL_Surface *s) { return dux_Polygon(s, kX, kY, 3, c); }},
        {"TriangleRgb",
         [&](SDL_Surface *s) {
             return dux_TriangleRgb(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], r, g, b);
         },
         [&](SDL_Surface *s) { return dux_Polygon(s, kX, kY, 3, c); }},
        {"TriangleAlpha",
         [&](SDL_Surface *s) {
             return dux_TriangleAlpha(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], c, a);
         },
         [&](SDL_Surface *s) { return dux_PolygonAlpha(s, kX, kY, 3, c, a); }},
        {"TriangleAlphaRgb",
         [&](SDL_Surface *s) {
             return dux_TriangleAlphaRgb(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], r, g, b, a);
         },
         [&](SDL_Surface *s) { return dux_PolygonAlpha(s, kX, kY, 3, c, a); }},
        {"SmoothTriangle",
         [&](SDL_Surface *s) {
             return dux_SmoothTriangle(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], c);
         },
         [&](SDL_Surface *s) { return dux_SmoothPolygon(s, kX, kY, 3, c); }},
        {"SmoothTriangleRgb",
         [&](SDL_Surface *s) {
             return dux_SmoothTriangleRgb(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], r, g, b);
         },
         [&](SDL_Surface *s) { return dux_SmoothPolygon(s, kX, kY, 3, c); }},
        {"SmoothTriangleAlpha",
         [&](SDL_Surface *s) {
             return dux_SmoothTriangleAlpha(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], c, a);
         },
         [&](SDL_Surface *s) { return dux_SmoothPolygonAlpha(s, kX, kY, 3, c, a); }},
        {"SmoothTriangleAlphaRgb",
         [&](SDL_Surface *s) {
             return dux_SmoothTriangleAlphaRgb(s, kX[0], kY[0], kX[1], kY[1], kX[2], kY[2], r, g,
                                               b, a);
         },
         [&](SDL_Surface *s) { return dux_SmoothPolygonAlpha(s, kX, kY, 3, c, a); }},
    };
    // Both surfaces are randomised with seed 5, so they start identical.
    for (const FormPair &p : pairs) {
        SurfacePtr drawn = harness::make(Format::Rgb565), expected = harness::make(Format::Rgb565);
        harness::randomise(drawn.get(), 5);
        harness::randomise(expected.get(), 5);
        ASSERT_EQ(p.form(drawn.get()), 0) << p.name;
        ASSERT_EQ(p.same(expected.get()), 0) << p.name;
        EXPECT_TRUE(harness::sameSurface(drawn.get(), expected.get())) << p.name;
    }
}

struct NamedForm {
    const char *name;
    // This is the smallest vertex count the form accepts.
    int fewest; // vertices
    std::function<int(SDL_Surface *, const Sint16 *, const Sint16 *, int)> draw;
};

// Every form draws 0xFFFF, and the blended ones use alpha 128.
const NamedForm kForms[] = {
    {"Polygon", 3,
     [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int n) {
         return dux_Polygon(s, x, y, n, 0xFFFF);
     }},
    {"PolygonAlpha", 3,
     [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int n) {
         return dux_PolygonAlpha(s, x, y, n, 0xFFFF, 128);
     }},
    {"SmoothPolygonAlpha", 3,
     [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int n) {
         return dux_SmoothPolygonAlpha(s, x, y, n, 0xFFFF, 128);
     }},
    {"Polyline", 2,
     [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int n) {
         return dux_Polyline(s, x, y, n, 0xFFFF);
     }},
    {"PolylineAlpha", 2,
     [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int n) {
         return dux_PolylineAlpha(s, x, y, n, 0xFFFF, 128);
     }},
    {"SmoothPolylineAlpha", 2,
     [](SDL_Surface *s, const Sint16 *x, const Sint16 *y, int n) {
         return dux_SmoothPolylineAlpha(s, x, y, n, 0xFFFF, 128);
     }},
};

// Bad input draws, refreshes and stores nothing and says why; good input
// refreshes the vertex box once, unclipped, whatever the form.
TEST(PolygonOutline, RefusesBadInputAndRefreshesTheVertexBoxOnce) {
    SDL_Surface *screen = harness::openScreen();
    struct Bad {
        SDL_Surface *s;
        const Sint16 *x, *y;
        // INT_MAX is a marker that turns the count into INT_MIN below.
        int fewer; // vertices short of the fewest
        const char *error;
    };
    // Each bad entry has exactly one fault. A fewer of 0 keeps the count valid, so only the null
    // input is wrong.
    const Bad bad[] = {
        {nullptr, kX, kY, 0, "DUX - Null surface"},
        {screen, nullptr, kY, 0, "DUX - Null vertex array"},
        {screen, kX, nullptr, 0, "DUX - Null vertex array"},
        {screen, kX, kY, 1, "DUX - Too few vertices"},
        {screen, kX, kY, INT_MAX, "DUX - Too few vertices"},
    };
    const std::vector<Uint8> before = harness::snapshot(screen);
    for (const NamedForm &f : kForms)
        for (const Bad &b : bad) {
            // The message is reset first, so matching b.error proves this call set its own
            // message.
            SDL_SetError("untouched");
            dux_pendingAlpha = 7;
            // For example, Polygon with fewer 1 gets n = 2. The INT_MAX marker gets the most
            // negative count, INT_MIN.
            const int n = b.fewer == INT_MAX ? INT_MIN : f.fewest - b.fewer;
            EXPECT_EQ(f.draw(b.s, b.x, b.y, n), -1) << f.name << " " << b.error;
            EXPECT_STREQ(SDL_GetError(), b.error) << f.name;
            // A refused call must leave dux_pendingAlpha as it was.
            EXPECT_EQ(dux_pendingAlpha, 7) << f.name << " " << b.error;
        }
    EXPECT_EQ(dux_Triangle(nullptr, 1, 2, 3, 4, 5, 6, 0xFFFF), -1);
    EXPECT_STREQ(SDL_GetError(), "DUX - Null surface");
    // The screen must match its snapshot, and no refresh may have been recorded by any refused
    // call.
    EXPECT_TRUE(harness::sameSurface(screen, before));
    EXPECT_TRUE(harness::recorder().updates.empty());

    // The vertex box (-10, 5, 61, 396) as dux_RefreshRect cuts it to the
    // screen, once per figure.
    const SDL_Rect box{0, 5, 61, 325};
    for (const NamedForm &f : kForms) {
        // The recorder is cleared for each form, so the list below holds only that form's
        // refreshes.
        harness::recorder().clear();
        ASSERT_EQ(f.draw(screen, kX, kY, 3), 0) << f.name;
        // Exactly one rectangle is expected, equal to box.
        EXPECT_EQ(harness::updatedRects(), std::vector<SDL_Rect>{box}) << f.name;
    }
}

// One lock for the whole figure; a failed one draws nothing and reports it.
TEST(PolygonOutline, LocksOnceAndAFailedLockDrawsNothing) {
    SurfacePtr s = harness::makeMustLock(Format::Xrgb8888);
    const Sint16 vx[] = {2, 40, 20, 60, 5}, vy[] = {2, 10, 30, 40, 44};
    for (const NamedForm &f : kForms) {
        harness::recorder().clear();
        // A five-vertex figure still takes one lock and one unlock, not one per edge.
        ASSERT_EQ(f.draw(s.get(), vx, vy, 5), 0) << f.name;
        EXPECT_EQ(harness::recorder().locks, 1) << f.name;
        EXPECT_EQ(harness::recorder().unlocks, 1) << f.name;

        const std::vector<Uint8> before = harness::snapshot(s.get());
        dux_pendingAlpha = 7;
        // Locks fail only for the next draw, and are switched back before the next form runs.
        harness::recorder().failLocks = true;
        EXPECT_EQ(f.draw(s.get(), vx, vy, 5), -1) << f.name;
        harness::recorder().failLocks = false;
        EXPECT_TRUE(harness::sameSurface(s.get(), before)) << f.name;
        // A failed lock also leaves dux_pendingAlpha untouched.
        EXPECT_EQ(dux_pendingAlpha, 7) << f.name;
    }
}

} // namespace
