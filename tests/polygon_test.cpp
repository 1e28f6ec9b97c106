/*
 * Filled polygons against a small model of their pixel rule, worked out
 * apart from the library's scan: pixel (x, y) is in when the point nudged
 * right by e and down by d (d much smaller than e) has an odd (even-odd) or
 * non-zero winding number. The model counts, for each edge whose rows
 * top <= y < bottom hold the nudged point, whether the edge crosses to the
 * right of it, by the sign of a 64-bit cross product.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"

namespace {

using harness::Format;
using harness::SurfacePtr;

struct Poly {
    std::vector<Sint16> x, y;
    int n() const { return static_cast<int>(x.size()); }
};

int windingAt(const Poly &p, int px, int py) {
    int winding = 0;
    for (int i = 0; i < p.n(); ++i) {
        const int j = (i + 1) % p.n();
        long long x0 = p.x[i], y0 = p.y[i], x1 = p.x[j], y1 = p.y[j];
        int dir = 1;
        if (y0 == y1)
            continue;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1;
        }
        if (py < y0 || py >= y1)
            continue;
        // The crossing lies right of the nudged point exactly when it lies
        // right of (px, py) itself: one on the point falls left of it.
        if ((x0 - px) * (y1 - y0) + (py - y0) * (x1 - x0) > 0)
            winding += dir;
    }
    return winding;
}

bool modelCovers(const Poly &p, int rule, int x, int y) {
    const int w = windingAt(p, x, y);
    return rule == DUX_EVEN_ODD ? (w & 1) != 0 : w != 0;
}

Poly randomPoly(std::mt19937 &rng, int n, int low, int high) {
    std::uniform_int_distribution<int> c(low, high);
    Poly p;
    for (int i = 0; i < n; ++i) {
        p.x.push_back(static_cast<Sint16>(c(rng)));
        p.y.push_back(static_cast<Sint16>(c(rng) * 3 / 4));
    }
    return p;
}

// The background, and on a copy of it the model's pixels set one by one:
// stored in the colour, or blended once as a one-pixel blended box.
struct Expected {
    SurfacePtr drawn, expected;
};

Expected drawnAndModel(Format f, const Poly &p, int rule, Uint32 colour, int alpha,
                       unsigned seed) {
    Expected e{harness::make(f), harness::make(f)};
    harness::randomise(e.drawn.get(), seed);
    harness::randomise(e.expected.get(), seed);
    SDL_Surface *t = e.expected.get();
    for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x) {
            if (!modelCovers(p, rule, x, y))
                continue;
            if (alpha < 0)
                harness::setPixel(t, x, y, harness::storedValue(t, colour));
            else
                dux_FilledBoxAlpha(t, static_cast<Sint16>(x), static_cast<Sint16>(y),
                                   static_cast<Sint16>(x), static_cast<Sint16>(y), colour,
                                   static_cast<Uint8>(alpha));
        }
    return e;
}

class FilledPolygonTest : public testing::TestWithParam<Format> {};

TEST_P(FilledPolygonTest, MatchesTheModelOnRandomPolygons) {
    std::mt19937 rng(31);
    for (int round = 0; round < 60; ++round) {
        const int n = 3 + round % 9;
        // Mostly on the surface, a third reaching well past its edges.
        const Poly p = round % 3 == 0 ? randomPoly(rng, n, -40, 110) : randomPoly(rng, n, -4, 68);
        const int rule = round % 2 ? DUX_NON_ZERO : DUX_EVEN_ODD;
        for (int alpha : {-1, 128}) {
            SurfacePtr probe = harness::make(GetParam());
            const Uint32 colour = SDL_MapRGB(probe->format, 250, 90, 30);
            Expected e = drawnAndModel(GetParam(), p, rule, colour, alpha, 100 + round);
            const int result =
                alpha < 0
                    ? dux_FilledPolygon(e.drawn.get(), p.x.data(), p.y.data(), n, rule, colour)
                    : dux_FilledPolygonAlpha(e.drawn.get(), p.x.data(), p.y.data(), n, rule,
                                             colour, static_cast<Uint8>(alpha));
            ASSERT_EQ(result, 0);
            ASSERT_TRUE(harness::sameSurface(e.drawn.get(), e.expected.get()))
                << "round " << round << " n " << n << " rule " << rule << " alpha " << alpha;
        }
    }
}

// Degenerate and extreme polygons: each against the model, inside a clip
// rectangle that cuts them.
TEST_P(FilledPolygonTest, DegenerateAndFarPolygonsFollowTheRule) {
    const std::vector<Poly> cases = {
        {{5, 30, 55}, {5, 20, 35}},                           // collinear: zero area
        {{10, 10, 40, 40, 40}, {10, 10, 10, 30, 30}},         // repeated vertices
        {{10, 20, 30, 40, 30, 20}, {10, 10, 10, 10, 30, 30}}, // a collinear run along the top
        {{-32768, 32767, 0}, {-32768, -32768, 32767}},        // the whole 16-bit plane
        {{-32768, 32767, 32767, -32768}, {20, 21, 22, 23}},   // long and thin, across
        {{100, 200, 150}, {100, 100, 200}},                   // wholly outside
        {{0, 60, 0, 60}, {0, 40, 40, 0}},                     // a bow tie
        // A pentagram: even-odd leaves its middle empty, non-zero fills it.
        {{32, 44, 13, 51, 20}, {2, 40, 16, 16, 40}},
        // A square wound twice round: winding 2 everywhere inside.
        {{8, 40, 40, 8, 8, 40, 40, 8}, {8, 8, 40, 40, 8, 8, 40, 40}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        for (int rule : {DUX_EVEN_ODD, DUX_NON_ZERO}) {
            const Poly &p = cases[i];
            SurfacePtr probe = harness::make(GetParam());
            const Uint32 colour = SDL_MapRGB(probe->format, 255, 255, 255);
            Expected e = drawnAndModel(GetParam(), p, rule, colour, -1, 7);
            ASSERT_EQ(
                dux_FilledPolygon(e.drawn.get(), p.x.data(), p.y.data(), p.n(), rule, colour), 0);
            EXPECT_TRUE(harness::sameSurface(e.drawn.get(), e.expected.get()))
                << "case " << i << " rule " << rule;
        }
}

// A jittered grid of quads, each cut along a random diagonal into two
// triangles that keep the quad's turn, tiles the rectangle of the grid: drawn
// triangle by triangle at alpha 128 it leaves exactly what one blended box
// over the rectangle's pixels leaves.
TEST_P(FilledPolygonTest, TrianglesOfAMeshBlendEachPixelOnce) {
    std::mt19937 rng(5);
    constexpr int kCells = 5, kStep = 12, kLeft = -6, kTop = -4;
    for (int round = 0; round < 8; ++round) {
        std::uniform_int_distribution<int> jitter(-4, 4);
        Sint16 gx[kCells + 1][kCells + 1], gy[kCells + 1][kCells + 1];
        for (int i = 0; i <= kCells; ++i)
            for (int j = 0; j <= kCells; ++j) {
                const bool edgeX = i == 0 || i == kCells, edgeY = j == 0 || j == kCells;
                gx[i][j] = static_cast<Sint16>(kLeft + i * kStep + (edgeX ? 0 : jitter(rng)));
                gy[i][j] = static_cast<Sint16>(kTop + j * kStep + (edgeY ? 0 : jitter(rng)));
            }
        SurfacePtr drawn = harness::make(GetParam()), expected = harness::make(GetParam());
        harness::randomise(drawn.get(), 40 + round);
        harness::randomise(expected.get(), 40 + round);
        const Uint32 colour = SDL_MapRGB(drawn->format, 30, 200, 120);
        auto turn = [](Sint16 ax, Sint16 ay, Sint16 bx, Sint16 by, Sint16 cx, Sint16 cy) {
            return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        };
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j) {
                const Sint16 qx[] = {gx[i][j], gx[i + 1][j], gx[i + 1][j + 1], gx[i][j + 1]};
                const Sint16 qy[] = {gy[i][j], gy[i + 1][j], gy[i + 1][j + 1], gy[i][j + 1]};
                int d = static_cast<int>(rng() % 2);
                auto keepsTurn = [&](int k) {
                    return turn(qx[k], qy[k], qx[k + 1], qy[k + 1], qx[(k + 2) % 4],
                                qy[(k + 2) % 4]) > 0 &&
                           turn(qx[(k + 2) % 4], qy[(k + 2) % 4], qx[(k + 3) % 4], qy[(k + 3) % 4],
                                qx[k], qy[k]) > 0;
                };
                if (!keepsTurn(d))
                    d = 1 - d;
                ASSERT_TRUE(keepsTurn(d));
                const int a = d, b = d + 1, c = (d + 2) % 4, e = (d + 3) % 4;
                ASSERT_EQ(dux_FilledTriangleAlpha(drawn.get(), qx[a], qy[a], qx[b], qy[b], qx[c],
                                                  qy[c], colour, 128),
                          0);
                ASSERT_EQ(dux_FilledTriangleAlpha(drawn.get(), qx[c], qy[c], qx[e], qy[e], qx[a],
                                                  qy[a], colour, 128),
                          0);
            }
        dux_FilledBoxAlpha(expected.get(), kLeft, kTop, kLeft + kCells * kStep - 1,
                           kTop + kCells * kStep - 1, colour, 128);
        ASSERT_TRUE(harness::sameSurface(drawn.get(), expected.get())) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FilledPolygonTest, testing::ValuesIn(harness::kAllFormats),
                         harness::formatName);

// Bad input draws and refreshes nothing and says why; a good polygon
// refreshes its vertex box once, unclipped.
TEST(FilledPolygon, RefusesBadInputAndRefreshesTheVertexBox) {
    SDL_Surface *screen = harness::openScreen();
    const Sint16 vx[] = {-10, 50, 20}, vy[] = {5, 400, 30};
    const int unknown = 2;
    struct Bad {
        SDL_Surface *s;
        const Sint16 *x, *y;
        int n;
        int rule;
        const char *error;
    };
    const Bad bad[] = {
        {nullptr, vx, vy, 3, DUX_EVEN_ODD, "DUX - Null surface"},
        {screen, nullptr, vy, 3, DUX_EVEN_ODD, "DUX - Null vertex array"},
        {screen, vx, nullptr, 3, DUX_EVEN_ODD, "DUX - Null vertex array"},
        {screen, vx, vy, 2, DUX_EVEN_ODD, "DUX - Too few vertices"},
        {screen, vx, vy, -5, DUX_NON_ZERO, "DUX - Too few vertices"},
        {screen, vx, vy, 3, unknown, "DUX - Unknown fill rule"},
    };
    const std::vector<Uint8> before = harness::snapshot(screen);
    for (const Bad &b : bad) {
        SDL_SetError("untouched");
        EXPECT_EQ(dux_FilledPolygon(b.s, b.x, b.y, b.n, b.rule, 0xFFFF), -1) << b.error;
        EXPECT_STREQ(SDL_GetError(), b.error);
        EXPECT_EQ(dux_FilledPolygonAlpha(b.s, b.x, b.y, b.n, b.rule, 0xFFFF, 128), -1) << b.error;
        EXPECT_STREQ(SDL_GetError(), b.error);
    }
    EXPECT_TRUE(harness::sameSurface(screen, before));
    EXPECT_TRUE(harness::recorder().updates.empty());

    ASSERT_EQ(dux_FilledPolygonAlpha(screen, vx, vy, 3, DUX_EVEN_ODD, 0xFFFF, 128), 0);
    ASSERT_EQ(dux_FilledPolygon(screen, vx, vy, 3, DUX_NON_ZERO, 0xFFFF), 0);
    const Sint16 offX[] = {1000, 1010, 1005}, offY[] = {-50, -50, -40};
    ASSERT_EQ(dux_FilledPolygon(screen, offX, offY, 3, DUX_EVEN_ODD, 0xFFFF), 0);
    // The vertex box (-10, 5, 61, 396) as dux_RefreshRect cuts it to the
    // screen; the polygon off the screen refreshes nothing SDL would see.
    const std::vector<SDL_Rect> expected = {{0, 5, 61, 325}, {0, 5, 61, 325}};
    EXPECT_EQ(harness::updatedRects(), expected);
}

TEST(FilledPolygon, AFailedLockDrawsNothing) {
    SurfacePtr s = harness::makeMustLock(Format::Xrgb8888);
    const Sint16 vx[] = {2, 40, 20}, vy[] = {2, 10, 30};
    harness::recorder().failLocks = true;
    const std::vector<Uint8> before = harness::snapshot(s.get());
    EXPECT_EQ(dux_FilledPolygonAlpha(s.get(), vx, vy, 3, DUX_EVEN_ODD, 0xFFFFFF, 128), -1);
    harness::recorder().failLocks = false;
    EXPECT_TRUE(harness::sameSurface(s.get(), before));
}

} // namespace
