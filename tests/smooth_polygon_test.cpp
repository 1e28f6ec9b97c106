/*
 * Anti-aliased filled polygons against a model worked out apart from the
 * library: the exact area of a simple polygon inside each pixel's square,
 * in double precision, by cutting the polygon to the square (Sutherland and
 * Hodgman) and taking the area of what is left.
 *
 * Intensities are read from a surface with 10-bit channels: blending 0
 * towards 1023 at intensity e leaves floor(1023 e / 256) = 4e - 1 for e from
 * 1 to 255 and a store 1023 at 255, so (v + 1) / 4, at most 255, gives every
 * intensity back, which no 8-bit channel can (it folds 0 and 1 together).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "dux.h"
#include "failing_allocation.h"
#include "harness.h"
#include "walks/polygon_coverage.h"

namespace {

using dux::detail::Box;
using dux::detail::FillRule;
using dux::detail::intensity_of;
using dux::detail::kFullCoverage;
using dux::detail::PolygonCoverage;
using harness::Format;
using harness::SurfacePtr;

struct Poly {
    std::vector<Sint16> x, y;
    int n() const { return static_cast<int>(x.size()); }
    Poly reversed() const {
        return {std::vector<Sint16>(x.rbegin(), x.rend()),
                std::vector<Sint16>(y.rbegin(), y.rend())};
    }
};

// ---- The model --------------------------------------------------------------

using Point = std::array<double, 2>;

// The part of the polygon on one side of the line where coordinate `axis`
// equals `bound`: the side above it when `above`.
std::vector<Point> cut(const std::vector<Point> &in, int axis, double bound, bool above) {
    std::vector<Point> out;
    const auto inside = [&](const Point &p) {
        return above ? p[axis] >= bound : p[axis] <= bound;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const Point &a = in[(i + in.size() - 1) % in.size()], &b = in[i];
        if (inside(a) != inside(b)) {
            const double t = (bound - a[axis]) / (b[axis] - a[axis]);
            out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
        }
        if (inside(b))
            out.push_back(b);
    }
    return out;
}

// The area of the simple polygon inside the square of pixel (x, y).
double areaInPixel(const Poly &p, int x, int y) {
    std::vector<Point> q;
    for (int i = 0; i < p.n(); ++i)
        q.push_back({double(p.x[i]), double(p.y[i])});
    q = cut(cut(q, 0, x - 0.5, true), 0, x + 0.5, false);
    q = cut(cut(q, 1, y - 0.5, true), 1, y + 0.5, false);
    double twice = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        const Point &a = q[i], &b = q[(i + 1) % q.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return std::fabs(twice) / 2;
}

// The edges whose bounding boxes meet the closed square of pixel (x, y).
int edgesNear(const Poly &p, int x, int y) {
    int k = 0;
    for (int i = 0; i < p.n(); ++i) {
        const int j = (i + 1) % p.n();
        if (std::min(p.x[i], p.x[j]) <= x + 0.5 && std::max(p.x[i], p.x[j]) >= x - 0.5 &&
            std::min(p.y[i], p.y[j]) <= y + 0.5 && std::max(p.y[i], p.y[j]) >= y - 0.5)
            ++k;
    }
    return k;
}

// How far a drawn intensity may lie from 255 x the true area. The walk
// follows each edge through points rounded to 1/256 of a pixel along one
// axis, so within 1/512 of the true line; what it counts in a pixel differs
// from the truth only between the edge and that polyline, inside a strip
// 2/512 wide about the edge, and a strip of width w meets a unit square in
// at most w sqrt 2. That is sqrt(2) / 256 of a pixel for each edge that
// reaches the pixel (within its bounding box), and rounding to the nearest
// intensity adds half a step.
double allowedError(int edges) { return 0.5 + 255.0 * edges * std::sqrt(2.0) / 256 + 1e-9; }

// A star-shaped polygon about (cx, cy): n vertices in order of angle, each
// gap at least half the even one (rounding to whole pixels moves a vertex at
// radius 6 or more by under a quarter of that), clockwise or not; convex,
// but for that rounding, when all share one radius.
Poly starPolygon(std::mt19937 &rng, int n, double cx, double cy, double radius, bool convex) {
    std::uniform_real_distribution<double> jitter(-0.25, 0.25), reach(0.3, 1.0);
    const double gap = 2 * 3.14159265358979 / n, r0 = radius * reach(rng);
    Poly p;
    for (int i = 0; i < n; ++i) {
        const double a = (i + jitter(rng)) * gap,
                     r = convex ? r0 : std::max(6.0, radius * reach(rng));
        p.x.push_back(static_cast<Sint16>(std::lround(cx + r * std::cos(a))));
        p.y.push_back(static_cast<Sint16>(std::lround(cy + r * std::sin(a))));
    }
    return rng() % 2 ? p : p.reversed();
}

// ---- Reading intensities ----------------------------------------------------

constexpr Uint32 kRed10 = 0x3FF00000;

SurfacePtr tenBitSurface(int w = 64, int h = 48) {
    return harness::makeWithMasks(w, h, 32, kRed10, 0x000FFC00, 0x000003FF, 0);
}

int intensityAt(SDL_Surface *s, int x, int y) {
    const int v = static_cast<int>((harness::pixel(s, x, y) & kRed10) >> 20);
    return std::min((v + 1) / 4, 255);
}

// Every pixel's coverage, straight from the walk, over the whole surface.
struct Coverage {
    int w, h;
    std::vector<int> at;
    int &operator()(int x, int y) { return at[static_cast<size_t>(y * w + x)]; }
    int operator()(int x, int y) const { return at[static_cast<size_t>(y * w + x)]; }
};

Coverage coverageOf(const Poly &p, FillRule rule, int w, int h) {
    Coverage c{w, h, std::vector<int>(static_cast<size_t>(w * h), 0)};
    PolygonCoverage walk(p.x.data(), p.y.data(), p.n(), Box{0, 0, w - 1, h - 1});
    walk.each_row(
        rule, [&](int y, int x, int coverage) { c(x, y) = coverage; },
        [&](int y, int left, int right, int coverage) {
            for (int x = left; x <= right; ++x)
                c(x, y) = coverage;
        });
    return c;
}

TEST(SmoothFilledPolygon, TheTenBitReaderGivesEveryIntensityBack) {
    SurfacePtr s = tenBitSurface(256, 1);
    if (!s)
        GTEST_SKIP() << "this SDL stores 10-bit channels another way";
    for (int e = 0; e < 256; ++e)
        dux_StorePixelAlpha(s.get(), e, 0, kRed10, static_cast<Uint8>(e));
    for (int e = 0; e < 256; ++e)
        EXPECT_EQ(intensityAt(s.get(), e, 0), e);
}

// ---- Geometry ---------------------------------------------------------------

// Random convex and star-shaped polygons, some reaching past the surface,
// and polygons at the ends of the 16-bit range: every pixel within the
// bound of the model; and drawn inside a clip rectangle, exactly the
// unclipped pixels inside it and nothing outside.
TEST(SmoothFilledPolygon, MatchesTheAreaModelWithinTheRoundingBound) {
    std::mt19937 rng(17);
    std::vector<Poly> cases = {
        {{-32768, 32767, 0}, {-32768, -32768, 32767}},      // the whole 16-bit plane
        {{-32768, 32767, 32767, -32768}, {20, 21, 24, 23}}, // long and thin, across
        {{32767, -32768, 40}, {3, 30, -32768}},             // far ends, one edge steep
    };
    for (int round = 0; round < 40; ++round) {
        std::uniform_real_distribution<double> centre(-10, 74);
        cases.push_back(starPolygon(rng, 3 + round % 10, centre(rng), centre(rng) * 0.75,
                                    round % 4 == 0 ? 60 : 24, round % 2 == 0));
    }
    const SDL_Rect clip = {9, 7, 37, 29};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Poly &p = cases[i];
        const int rule = i % 2 ? DUX_NON_ZERO : DUX_EVEN_ODD;
        SurfacePtr whole = tenBitSurface(), clipped = tenBitSurface();
        if (!whole)
            GTEST_SKIP() << "this SDL stores 10-bit channels another way";
        SDL_SetClipRect(clipped.get(), &clip);
        ASSERT_EQ(
            dux_SmoothFilledPolygon(whole.get(), p.x.data(), p.y.data(), p.n(), rule, 0xFFFFFFFF),
            0);
        ASSERT_EQ(dux_SmoothFilledPolygon(clipped.get(), p.x.data(), p.y.data(), p.n(), rule,
                                          0xFFFFFFFF),
                  0);
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x) {
                const int drawn = intensityAt(whole.get(), x, y);
                const double truth = 255 * areaInPixel(p, x, y);
                ASSERT_LE(std::fabs(drawn - truth), allowedError(edgesNear(p, x, y)))
                    << "case " << i << " pixel (" << x << ", " << y << ")";
                const bool shown = harness::inRect(clip, x, y);
                ASSERT_EQ(intensityAt(clipped.get(), x, y), shown ? drawn : 0)
                    << "case " << i << " pixel (" << x << ", " << y << ")";
            }
    }
}

// The walk steps from row to row and from column to column boundary, exactly,
// and computes only where an edge starts or enters the window; so a window
// of one pixel, where everything is computed, gives that pixel the coverage
// the whole surface's walk gives it. The edges of 768 rows and an odd number
// of columns (or the other way round) cross every third boundary exactly
// half a unit from a whole one, where rounding goes up and where a step
// carries its remainder exactly up to the divisor.
TEST(SmoothFilledPolygon, APixelsCoverageIsTheSameInAnyWindow) {
    std::mt19937 rng(9);
    const Poly cases[] = {
        {{20, 21, 59}, {-400, 368, 368}}, // ties on rows
        {{-400, 368, 367}, {3, 40, 800}}, // ties on columns
        starPolygon(rng, 9, 30, 20, 40, false),
    };
    for (const Poly &p : cases)
        for (FillRule rule : {FillRule::EvenOdd, FillRule::NonZero}) {
            const Coverage whole = coverageOf(p, rule, 64, 48);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    int alone = 0;
                    PolygonCoverage walk(p.x.data(), p.y.data(), p.n(), Box{x, y, x, y});
                    walk.each_row(
                        rule, [&](int, int, int coverage) { alone = coverage; },
                        [&](int, int, int, int coverage) { alone = coverage; });
                    ASSERT_EQ(alone, whole(x, y)) << "(" << x << ", " << y << ")";
                }
        }
}

// A jittered grid of quads, each cut along a diagonal into two triangles
// that keep its turn, tiles a rectangle: the triangles' coverages add up in
// every pixel to the rectangle's, exactly (whole inside, half along its
// sides, a quarter at its corners). Drawn, the two triangles of each quad
// give every pixel the quad covers whole intensities adding up to 255 give
// or take one.
TEST(SmoothFilledPolygon, TrianglesSharingEdgesAddUpToTheWholePixel) {
    std::mt19937 rng(5);
    constexpr int kCells = 5, kStep = 11, kLeft = 2, kTop = 3, kW = 64, kH = 64;
    SurfacePtr first = tenBitSurface(kW, kH), second = tenBitSurface(kW, kH);
    if (!first)
        GTEST_SKIP() << "this SDL stores 10-bit channels another way";
    for (int round = 0; round < 6; ++round) {
        std::uniform_int_distribution<int> jitter(-4, 4);
        Sint16 gx[kCells + 1][kCells + 1], gy[kCells + 1][kCells + 1];
        for (int i = 0; i <= kCells; ++i)
            for (int j = 0; j <= kCells; ++j) {
                const bool edgeX = i == 0 || i == kCells, edgeY = j == 0 || j == kCells;
                gx[i][j] = static_cast<Sint16>(kLeft + i * kStep + (edgeX ? 0 : jitter(rng)));
                gy[i][j] = static_cast<Sint16>(kTop + j * kStep + (edgeY ? 0 : jitter(rng)));
            }
        std::vector<long long> sum(kW * kH, 0);
        const bool turnedBack = round % 2 == 1;
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j) {
                Poly quad{{gx[i][j], gx[i + 1][j], gx[i + 1][j + 1], gx[i][j + 1]},
                          {gy[i][j], gy[i + 1][j], gy[i + 1][j + 1], gy[i][j + 1]}};
                // The diagonal from corner d keeps the turn when both of its
                // triangles turn as the quad does: at least one does.
                auto turn = [&](int a, int b, int c) {
                    return (quad.x[b] - quad.x[a]) * (quad.y[c] - quad.y[a]) -
                           (quad.y[b] - quad.y[a]) * (quad.x[c] - quad.x[a]);
                };
                int d = static_cast<int>(rng() % 2);
                if (turn(d, d + 1, (d + 2) % 4) <= 0 || turn((d + 2) % 4, (d + 3) % 4, d) <= 0)
                    d = 1 - d;
                Poly a{{quad.x[d], quad.x[d + 1], quad.x[(d + 2) % 4]},
                       {quad.y[d], quad.y[d + 1], quad.y[(d + 2) % 4]}};
                Poly b{{quad.x[(d + 2) % 4], quad.x[(d + 3) % 4], quad.x[d]},
                       {quad.y[(d + 2) % 4], quad.y[(d + 3) % 4], quad.y[d]}};
                if (turnedBack) {
                    a = a.reversed();
                    b = b.reversed();
                }
                const Coverage ca = coverageOf(a, FillRule::NonZero, kW, kH),
                               cb = coverageOf(b, FillRule::EvenOdd, kW, kH);
                for (size_t k = 0; k < sum.size(); ++k)
                    sum[k] += ca.at[k] + cb.at[k];

                SDL_FillRect(first.get(), nullptr, 0);
                SDL_FillRect(second.get(), nullptr, 0);
                ASSERT_EQ(dux_SmoothFilledTriangle(first.get(), a.x[0], a.y[0], a.x[1], a.y[1],
                                                   a.x[2], a.y[2], kRed10),
                          0);
                ASSERT_EQ(dux_SmoothFilledTriangle(second.get(), b.x[0], b.y[0], b.x[1], b.y[1],
                                                   b.x[2], b.y[2], kRed10),
                          0);
                for (size_t k = 0; k < sum.size(); ++k) {
                    if (ca.at[k] + cb.at[k] != kFullCoverage)
                        continue;
                    const int x = static_cast<int>(k) % kW, y = static_cast<int>(k) / kW;
                    const int both =
                        intensityAt(first.get(), x, y) + intensityAt(second.get(), x, y);
                    ASSERT_LE(std::abs(both - 255), 1) << "(" << x << ", " << y << ")";
                }
            }
        const int right = kLeft + kCells * kStep, bottom = kTop + kCells * kStep;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto share = [](int v, int low, int high) {
                    return v < low || v > high ? 0 : v == low || v == high ? 1 : 2;
                };
                const long long expected =
                    kFullCoverage / 4 * share(x, kLeft, right) * share(y, kTop, bottom);
                ASSERT_EQ(sum[static_cast<size_t>(y * kW + x)], expected)
                    << "round " << round << " (" << x << ", " << y << ")";
            }
    }
}

// The rules part where the winding number passes 1: a pentagram's middle
// (winding 2) is empty by even-odd and full by non-zero, its points full by
// both. A square wound twice sums the signed areas of both turns: non-zero
// caps them at the whole pixel, even-odd folds 2 to 0, and along the sides,
// where each turn covers half a pixel, both rules see one whole pixel.
TEST(SmoothFilledPolygon, EvenOddAndNonZeroPartWhereTheWindingPassesOne) {
    const Poly star{{32, 44, 13, 51, 20}, {2, 40, 16, 16, 40}};
    const struct {
        int x, y, evenOdd, nonZero;
    } starPixels[] = {{32, 24, 0, kFullCoverage},
                      {32, 8, kFullCoverage, kFullCoverage},
                      {20, 17, kFullCoverage, kFullCoverage},
                      {5, 5, 0, 0}};
    Coverage even = coverageOf(star, FillRule::EvenOdd, 64, 48),
             nonZero = coverageOf(star, FillRule::NonZero, 64, 48);
    for (const auto &p : starPixels) {
        EXPECT_EQ(even(p.x, p.y), p.evenOdd) << "(" << p.x << ", " << p.y << ")";
        EXPECT_EQ(nonZero(p.x, p.y), p.nonZero) << "(" << p.x << ", " << p.y << ")";
    }

    const Poly twice{{8, 40, 40, 8, 8, 40, 40, 8}, {8, 8, 40, 40, 8, 8, 40, 40}};
    even = coverageOf(twice, FillRule::EvenOdd, 64, 48);
    nonZero = coverageOf(twice, FillRule::NonZero, 64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool in = x >= 8 && x <= 40 && y >= 8 && y <= 40;
            const bool side = x == 8 || x == 40 || y == 8 || y == 40;
            const bool corner = (x == 8 || x == 40) && (y == 8 || y == 40);
            const int edge = corner ? kFullCoverage / 2 : kFullCoverage;
            EXPECT_EQ(nonZero(x, y), !in ? 0 : side ? edge : kFullCoverage) << x << ", " << y;
            EXPECT_EQ(even(x, y), !in ? 0 : side ? edge : 0) << x << ", " << y;
        }
}

// ---- Pixels -----------------------------------------------------------------

// On every format, with part of the polygon off the surface and a clip
// rectangle cutting it: each pixel holds exactly what blending it alone at
// its intensity leaves (the colour stored where that is 255), so the runs
// stored or blended as areas and the pixels blended one by one agree with
// the single-pixel blend; pixels the polygon covers whole hold the stored
// colour at alpha 255. Alpha 0 leaves every pixel as it was.
class SmoothFilledPolygonFormats : public testing::TestWithParam<Format> {};

TEST_P(SmoothFilledPolygonFormats, EachPixelIsItsIntensityBlendedAlone) {
    const Poly p{{-6, 30, 90, 52, 20}, {10, -5, 20, 40, 40}}; // a level side: a run of halves
    const SDL_Rect clip = {3, 2, 55, 41};
    for (int rule : {DUX_EVEN_ODD, DUX_NON_ZERO}) {
        const Coverage c =
            coverageOf(p, rule == DUX_NON_ZERO ? FillRule::NonZero : FillRule::EvenOdd, 64, 48);
        for (int alpha : {255, 128, 0}) {
            SurfacePtr drawn = harness::make(GetParam()), expected = harness::make(GetParam());
            harness::randomise(drawn.get(), 3);
            harness::randomise(expected.get(), 3);
            SDL_SetClipRect(drawn.get(), &clip);
            const Uint32 colour = SDL_MapRGB(drawn->format, 240, 120, 30);
            int whole = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const int i = intensity_of(c(x, y));
                    const int e = alpha == 255 ? i : i * alpha / 255;
                    if (e == 0 || !harness::inRect(clip, x, y))
                        continue;
                    dux_StorePixelAlpha(expected.get(), x, y, colour, static_cast<Uint8>(e));
                    if (e == 255) {
                        ++whole;
                        ASSERT_EQ(harness::pixel(expected.get(), x, y),
                                  harness::storedValue(expected.get(), colour));
                    }
                }
            if (alpha == 255) {
                ASSERT_GT(whole, 500);
            }
            ASSERT_EQ(dux_SmoothFilledPolygonAlpha(drawn.get(), p.x.data(), p.y.data(), p.n(),
                                                   rule, colour, static_cast<Uint8>(alpha)),
                      0);
            EXPECT_TRUE(harness::sameSurface(drawn.get(), expected.get()))
                << "rule " << rule << " alpha " << alpha;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SmoothFilledPolygonFormats,
                         testing::ValuesIn(harness::kAllFormats), harness::formatName);

// Below 255 each intensity becomes floor(I x alpha / 255).
TEST(SmoothFilledPolygon, AlphaScalesEachIntensityDown) {
    const Poly p{{3, 40, 25}, {2, 9, 30}};
    SurfacePtr full = tenBitSurface(), part = tenBitSurface();
    if (!full)
        GTEST_SKIP() << "this SDL stores 10-bit channels another way";
    ASSERT_EQ(dux_SmoothFilledPolygon(full.get(), p.x.data(), p.y.data(), 3, DUX_EVEN_ODD, kRed10),
              0);
    for (int alpha : {1, 100, 254}) {
        SDL_FillRect(part.get(), nullptr, 0);
        ASSERT_EQ(dux_SmoothFilledPolygonAlpha(part.get(), p.x.data(), p.y.data(), 3, DUX_EVEN_ODD,
                                               kRed10, static_cast<Uint8>(alpha)),
                  0);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(intensityAt(part.get(), x, y),
                          intensityAt(full.get(), x, y) * alpha / 255)
                    << "alpha " << alpha << " (" << x << ", " << y << ")";
    }
}

// ---- The convention ---------------------------------------------------------

// Bad input, and memory that runs out at any of the figure's allocations,
// draw and refresh nothing and say why.
TEST(SmoothFilledPolygon, RefusesBadInputAndFailedAllocations) {
    SDL_Surface *screen = harness::openScreen();
    const Sint16 vx[] = {-10, 50, 20}, vy[] = {5, 400, 30};
    struct Bad {
        SDL_Surface *s;
        const Sint16 *x, *y;
        int n, rule;
        const char *error;
    };
    const Bad bad[] = {
        {nullptr, vx, vy, 3, DUX_EVEN_ODD, "DUX - Null surface"},
        {screen, nullptr, vy, 3, DUX_EVEN_ODD, "DUX - Null vertex array"},
        {screen, vx, nullptr, 3, DUX_EVEN_ODD, "DUX - Null vertex array"},
        {screen, vx, vy, 2, DUX_EVEN_ODD, "DUX - Too few vertices"},
        {screen, vx, vy, -5, DUX_NON_ZERO, "DUX - Too few vertices"},
        {screen, vx, vy, 3, 2, "DUX - Unknown fill rule"},
    };
    const std::vector<Uint8> before = harness::snapshot(screen);
    for (const Bad &b : bad) {
        SDL_SetError("untouched");
        EXPECT_EQ(dux_SmoothFilledPolygon(b.s, b.x, b.y, b.n, b.rule, 0xFFFF), -1) << b.error;
        EXPECT_STREQ(SDL_GetError(), b.error);
        EXPECT_EQ(dux_SmoothFilledPolygonAlpha(b.s, b.x, b.y, b.n, b.rule, 0xFFFF, 0), -1)
            << b.error;
        EXPECT_STREQ(SDL_GetError(), b.error);
    }
    EXPECT_EQ(dux_SmoothFilledTriangle(nullptr, 0, 0, 9, 0, 0, 9, 0xFFFF), -1);
    EXPECT_STREQ(SDL_GetError(), "DUX - Null surface");
    EXPECT_TRUE(harness::sameSurface(screen, before));
    EXPECT_TRUE(harness::recorder().updates.empty());

    // Off the screen, whose refreshes the recorder keeps in memory of its own.
    SurfacePtr s = harness::make(Format::Xrgb8888);
    const std::vector<Uint8> blank = harness::snapshot(s.get());
    long failed = 0;
    for (;; ++failed) {
        int result = 0;
        {
            const harness::FailAllocation failing(failed + 1);
            result = dux_SmoothFilledPolygon(s.get(), vx, vy, 3, DUX_EVEN_ODD, 0xFFFFFF);
        }
        if (result == 0)
            break;
        ASSERT_STREQ(SDL_GetError(), "DUX - Out of memory") << "allocation " << failed + 1;
        ASSERT_TRUE(harness::sameSurface(s.get(), blank)) << "allocation " << failed + 1;
    }
    EXPECT_GT(failed, 0);
    EXPECT_EQ(harness::pixel(s.get(), 15, 40), 0xFFFFFFu); // well inside
}

// A polygon locks once and refreshes its vertex box unclipped (at alpha 0
// too, having drawn nothing and taken no lock); a failed lock draws
// nothing.
TEST(SmoothFilledPolygon, LocksOnceAndRefreshesTheVertexBox) {
    SDL_Surface *screen = harness::openScreen();
    const Sint16 vx[] = {-10, 50, 20}, vy[] = {5, 400, 30};

    ASSERT_EQ(dux_SmoothFilledPolygonAlpha(screen, vx, vy, 3, DUX_EVEN_ODD, 0xFFFF, 128), 0);
    ASSERT_EQ(dux_SmoothFilledPolygonAlpha(screen, vx, vy, 3, DUX_NON_ZERO, 0xFFFF, 0), 0);
    ASSERT_EQ(dux_SmoothFilledTriangleRgb(screen, -10, 5, 50, 400, 20, 30, 1, 2, 3), 0);
    const Sint16 offX[] = {1000, 1010, 1005}, offY[] = {-50, -50, -40};
    ASSERT_EQ(dux_SmoothFilledPolygon(screen, offX, offY, 3, DUX_EVEN_ODD, 0xFFFF), 0);
    // The vertex box (-10, 5, 61, 396) as dux_RefreshRect cuts it to the
    // screen, three times; the polygon off the screen refreshes nothing SDL
    // would see.
    const std::vector<SDL_Rect> expected(3, SDL_Rect{0, 5, 61, 325});
    EXPECT_EQ(harness::updatedRects(), expected);

    SurfacePtr locked = harness::makeMustLock(Format::Xrgb8888);
    const Sint16 tx[] = {2, 40, 20}, ty[] = {2, 10, 30};
    for (int alpha : {128, 255, 0}) {
        harness::recorder().clear();
        ASSERT_EQ(dux_SmoothFilledPolygonAlpha(locked.get(), tx, ty, 3, DUX_EVEN_ODD, 0xFFFFFF,
                                               static_cast<Uint8>(alpha)),
                  0);
        EXPECT_EQ(harness::recorder().locks, alpha == 0 ? 0 : 1) << alpha;
        EXPECT_EQ(harness::recorder().unlocks, alpha == 0 ? 0 : 1) << alpha;
    }
    const std::vector<Uint8> drawn = harness::snapshot(locked.get());
    harness::recorder().failLocks = true;
    EXPECT_EQ(dux_SmoothFilledPolygon(locked.get(), tx, ty, 3, DUX_EVEN_ODD, 0), -1);
    harness::recorder().failLocks = false;
    EXPECT_TRUE(harness::sameSurface(locked.get(), drawn));
}

} // namespace
