// Anti-aliased ellipses and circles: the weights, the radius-3 ring and disc
// intensity by intensity, alpha scaling, zero divisors, refreshes and locks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "walks/smooth_oval_walk.h"

using namespace harness;
using dux::detail::filled_intensities;
using dux::detail::Intensities;
using dux::detail::outline_intensities;

namespace {

constexpr Uint32 kWhite = 0xFFFFFF;

// White over black on Xrgb8888: the blue byte after blending the listed
// intensities in turn, each as dux_StorePixelAlpha would (255 stores).
Uint32 blended(const std::vector<int> &intensities) {
    int v = 0;
    for (int i : intensities)
        v = i == 255 ? 255 : v + ((255 - v) * i >> 8);
    return static_cast<Uint32>(v);
}

// Checks every pixel of the (2r + 3)-square around the centre (r + 1, r + 1)
// against the intensities blended into it, by offset; unlisted pixels stay 0.
void expectIntensities(SDL_Surface *s, int r, const std::map<Pt, std::vector<int>> &at) {
    for (int y = 0; y < 2 * r + 3; ++y)
        for (int x = 0; x < 2 * r + 3; ++x) {
            const auto it = at.find({x - r - 1, y - r - 1});
            const Uint32 expected = it == at.end() ? 0 : blended(it->second);
            EXPECT_EQ(pixel(s, x, y) & 0xFF, expected)
                << "offset (" << x - r - 1 << ", " << y - r - 1 << ")";
        }
}

// Puts `value` at every sign combination of (a, b), repeated `times`.
void mirrored(std::map<Pt, std::vector<int>> &at, int a, int b, std::vector<int> value) {
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            at[{sx * a, sy * b}] = value;
}

TEST(SmoothWeights, OffsetsLimitsAndZeroDivisors) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float f;
        int outlineMain, outlineCompanion, filledMain, filledCompanion;
    } cases[] = {
        {0.0f, 255, 25, 255, 0},    {0.25f, 216, 89, 191, 63},
        {0.5f, 152, 153, 127, 127}, // 0.6 in single precision is a hair short
        {inf, 0, 255, 0, 255},      // a zero divisor
        {nan, 0, 0, 0, 0},          // a zero divisor with err 0
    };
    for (const auto &c : cases) {
        const Intensities o = outline_intensities(c.f, 255), f = filled_intensities(c.f);
        EXPECT_EQ(o.main, c.outlineMain) << c.f;
        EXPECT_EQ(o.companion, c.outlineCompanion) << c.f;
        EXPECT_EQ(f.main, c.filledMain) << c.f;
        EXPECT_EQ(f.companion, c.filledCompanion) << c.f;
    }
    // Alpha 128 scales by 128/255 and truncates: 216 -> 108, 89 -> 44.
    const Intensities half = outline_intensities(0.25f, 128);
    EXPECT_EQ(half.main, 108);
    EXPECT_EQ(half.companion, 44);
}

TEST(SmoothRing, Radius3GivesTheRimItsIntensities) {
    SurfacePtr s = make(Format::Xrgb8888, 9, 9);
    dux_SmoothRing(s.get(), 4, 4, 3, kWhite);
    std::map<Pt, std::vector<int>> at;
    mirrored(at, 1, 3, {238});
    mirrored(at, 3, 1, {238});
    mirrored(at, 1, 2, {68});
    mirrored(at, 2, 1, {68});
    mirrored(at, 2, 2, {216});
    mirrored(at, 2, 3, {89});
    at[{0, -3}] = at[{0, 3}] = {255};
    at[{-3, 0}] = at[{3, 0}] = {255};
    at[{-2, 0}] = at[{2, 0}] = {25, 25}; // mirrors that coincide on the centre row
    expectIntensities(s.get(), 3, at);
}

TEST(SmoothRingAlpha, Alpha128ScalesEveryIntensityAndBlendsTheEndsTwice) {
    SurfacePtr s = make(Format::Xrgb8888, 9, 9);
    dux_SmoothRingAlpha(s.get(), 4, 4, 3, kWhite, 128);
    const auto scaled = [](int i) {
        return static_cast<int>(static_cast<float>(i) * (128 / 255.0f));
    };
    std::map<Pt, std::vector<int>> at;
    mirrored(at, 1, 3, {scaled(238)});
    mirrored(at, 3, 1, {scaled(238)});
    mirrored(at, 1, 2, {scaled(68)});
    mirrored(at, 2, 1, {scaled(68)});
    mirrored(at, 2, 2, {scaled(216)});
    mirrored(at, 2, 3, {scaled(89)});
    at[{0, -3}] = at[{0, 3}] = {128, 128};
    // The last step's main and companion pixels lie on the centre row, where
    // each coincides with its mirror: blended twice, which shows below 255.
    at[{-3, 0}] = at[{3, 0}] = {scaled(255), scaled(255)};
    at[{-2, 0}] = at[{2, 0}] = {scaled(25), scaled(25)};
    EXPECT_EQ(scaled(238), 119);
    EXPECT_EQ(scaled(25), 12);
    expectIntensities(s.get(), 3, at);
}

TEST(SmoothDisc, Radius3IsSolidInsideWithTheOuterRimBlended) {
    SurfacePtr s = make(Format::Xrgb8888, 9, 9);
    dux_SmoothDisc(s.get(), 4, 4, 3, kWhite);
    std::map<Pt, std::vector<int>> at;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            at[{dx, dy}] = {255};
    mirrored(at, 1, 3, {212});
    mirrored(at, 3, 1, {212});
    mirrored(at, 2, 3, {63});
    at[{0, -3}] = at[{0, 3}] = at[{-3, 0}] = at[{3, 0}] = {255};
    expectIntensities(s.get(), 3, at);
}

// A narrow ellipse meets a zero step size: the companion takes the whole
// colour, the main pixel none (blended with 0, it keeps its value).
TEST(SmoothOval, ZeroDivisorGivesTheCompanionEverything) {
    SurfacePtr s = make(Format::Xrgb8888, 5, 23);
    dux_SmoothOval(s.get(), 2, 11, 1, 10, kWhite);
    // Second-region steps at rows -9 and -8: main column 0, companion column 1.
    for (int dy : {-9, -8, 8, 9}) {
        EXPECT_EQ(pixel(s.get(), 2, 11 + dy), 0u) << dy;
        EXPECT_EQ(pixel(s.get(), 3, 11 + dy), kWhite) << dy;
        EXPECT_EQ(pixel(s.get(), 1, 11 + dy), kWhite) << dy;
    }
}

// A larger outline and filled shape as pictures: '#' the colour, '.' the
// background, '+' any blended intensity in between.
TEST(SmoothOval, OutlineAndFilledShapeAsPictures) {
    const auto draw = [](const std::function<void(SDL_Surface *)> &f) {
        SurfacePtr s = make(Format::Xrgb8888, 17, 11);
        f(s.get());
        // Every in-between grey becomes '+'.
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (pixel(s.get(), x, y) != 0 && pixel(s.get(), x, y) != kWhite)
                    setPixel(s.get(), x, y, 0x808080);
        return s;
    };
    const Legend legend{{'.', 0}, {'#', kWhite}, {'+', 0x808080}};
    SurfacePtr outline = draw([](SDL_Surface *s) { dux_SmoothOval(s, 8, 5, 7, 4, kWhite); });
    expectPicture(outline.get(), "smooth_oval_7_4",
                  {".................", "....+++###+++....", "..++++++.++++++..",
                   "..#+.........+#..", ".++...........++.", ".#+...........+#.",
                   ".++...........++.", "..#+.........+#..", "..++++++.++++++..",
                   "....+++###+++....", "................."},
                  legend);
    SurfacePtr filled = draw([](SDL_Surface *s) { dux_SmoothFilledOval(s, 8, 5, 7, 4, kWhite); });
    expectPicture(filled.get(), "smooth_filled_oval_7_4",
                  {".................", "....++++#++++....", "..++#########++..",
                   "..#############..", ".+#############+.", ".###############.",
                   ".+#############+.", "..#############..", "..++#########++..",
                   "....++++#++++....", "................."},
                  legend);
}

TEST(SmoothRefresh, EveryFormRefreshesItsRaisedRectangle) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    const struct {
        const char *name;
        std::function<void()> draw;
        SDL_Rect refresh;
    } cases[] = {
        {"SmoothRing", [&] { dux_SmoothRing(screen, 50, 40, 7, 0xFFFF); }, {42, 33, 17, 15}},
        {"SmoothRingAlphaRgb",
         [&] { dux_SmoothRingAlphaRgb(screen, 50, 40, 7, 1, 2, 3, 50); },
         {42, 33, 17, 15}},
        {"SmoothOval r 0", [&] { dux_SmoothOval(screen, 50, 40, 0, -4, 0xFFFF); }, {48, 39, 5, 3}},
        {"SmoothDisc", [&] { dux_SmoothDisc(screen, 50, 40, 7, 0xFFFF); }, {42, 33, 17, 15}},
        {"SmoothFilledOvalRgb",
         [&] { dux_SmoothFilledOvalRgb(screen, 50, 40, 9, 2, 9, 9, 9); },
         {40, 38, 21, 5}},
    };
    for (const auto &k : cases) {
        recorder().clear();
        k.draw();
        EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>{k.refresh}) << k.name;
    }
}

// Every pixel a shape lights lies in the rectangle it refreshes, also where
// a companion pixel lies one column beyond the radius across: flat
// ellipses, and radius 1.
TEST(SmoothRefresh, EveryLitPixelIsRefreshed) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    const std::pair<int, int> radii[] = {{1, 1}, {3, 2}, {10, 3}, {20, 2}, {7, 7}, {2, 9}};
    const std::function<void(int, int)> forms[] = {
        [&](int rx, int ry) { dux_SmoothOval(screen, 60, 50, rx, ry, 0xFFFF); },
        [&](int rx, int ry) { dux_SmoothOvalAlpha(screen, 60, 50, rx, ry, 0xFFFF, 200); },
        [&](int rx, int ry) { dux_SmoothFilledOval(screen, 60, 50, rx, ry, 0xFFFF); },
    };
    for (const auto &[rx, ry] : radii)
        for (const auto &draw : forms) {
            SDL_FillRect(screen, nullptr, 0);
            recorder().clear();
            draw(rx, ry);
            const std::vector<SDL_Rect> refreshed = updatedRects();
            ASSERT_EQ(refreshed.size(), 1u) << rx << " x " << ry;
            for (int y = 0; y < screen->h; ++y)
                for (int x = 0; x < screen->w; ++x) {
                    if (pixel(screen, x, y) != 0) {
                        ASSERT_TRUE(inRect(refreshed[0], x, y))
                            << "(" << x << ", " << y << ") lit outside " << refreshed[0]
                            << " for radii " << rx << " x " << ry;
                    }
                }
        }
}

TEST(SmoothLocking, OutlinesLockOnceFilledFormsOncePerStepAndAFailedLockDrawsNothing) {
    SurfacePtr s = makeMustLock(Format::Rgb565, 30, 30);
    dux_SmoothRing(s.get(), 10, 10, 3, 0xFFFF);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    recorder().clear();
    dux_SmoothDisc(s.get(), 10, 10, 3, 0xFFFF);
    EXPECT_EQ(recorder().locks, 5); // the four end pixels, then four steps
    EXPECT_EQ(recorder().unlocks, 5);

    SurfacePtr t = makeMustLock(Format::Rgb565, 30, 30);
    const std::vector<Uint8> before = snapshot(t.get());
    recorder().clear();
    recorder().failLocks = true;
    dux_SmoothOvalAlpha(t.get(), 10, 10, 5, 4, 0xFFFF, 100);
    dux_SmoothFilledOval(t.get(), 10, 10, 5, 4, 0xFFFF);
    EXPECT_EQ(recorder().locks, 2);
    EXPECT_EQ(recorder().unlocks, 0);
    EXPECT_TRUE(sameSurface(t.get(), before));
}

} // namespace

namespace {

// The filled form step by step as first described: eight blends, then four
// interior spans per step (two of which the library drops as held by the
// others). Both must leave the same pixels.
void literalFilledOval(SDL_Surface *s, int x, int y, int rx, int ry, Uint32 colour) {
    const dux::detail::SmoothOvalWalk walk(rx, ry);
    rx = walk.rx();
    ry = walk.ry();
    for (int i = 0; i < 2; ++i) {
        dux_StorePixel(s, x, y - ry, colour);
        dux_StorePixel(s, x, y + ry, colour);
    }
    const auto span = [&](int x1, int y1, int x2, int y2) {
        dux_FilledBox(s, static_cast<Sint16>(x1), static_cast<Sint16>(y1), static_cast<Sint16>(x2),
                      static_cast<Sint16>(y2), colour);
    };
    span(x, y - ry + 1, x, y + ry - 1);
    walk.each_step([&](const dux::detail::SmoothStep &st) {
        const Intensities in = filled_intensities(st.f);
        const int px = static_cast<int>(st.px), py = static_cast<int>(st.py),
                  c = static_cast<int>(st.companion);
        const auto blend = [&](int dx, int dy, Uint8 a) {
            dux_StorePixelAlpha(s, x + dx, y + dy, colour, a);
        };
        if (st.first_region) {
            for (int sy : {1, -1}) {
                blend(px, sy * py, in.main);
                blend(-px, sy * py, in.main);
                blend(px, sy * c, in.companion);
                blend(-px, sy * c, in.companion);
            }
            for (int row : {py, c}) {
                span(x + px, y + row + 1, x + px, y - row - 1);
                span(x - px, y + row + 1, x - px, y - row - 1);
            }
        } else {
            for (int sy : {1, -1}) {
                blend(px, sy * py, in.main);
                blend(-px, sy * py, in.main);
                blend(c, sy * py, in.companion);
                blend(-c, sy * py, in.companion);
            }
            for (int row : {py, -py})
                for (int column : {px, c})
                    span(x + column + 1, y + row, x - column - 1, y + row);
        }
        return true;
    });
}

TEST(SmoothFilledOval, LeavesThePixelsOfTheStepByStepFill) {
    dux_AutoUpdateOff();
    for (Format f : {Format::Palette8, Format::Rgb565, Format::Rgb24, Format::Argb8888}) {
        for (int rx = 1; rx <= 24; rx += 1)
            for (int ry : {1, 2, 3, 7, 15, 31}) {
                SurfacePtr ours = make(f, 64, 70), literal = make(f, 64, 70);
                randomise(ours.get(), static_cast<unsigned>(rx * 100 + ry));
                randomise(literal.get(), static_cast<unsigned>(rx * 100 + ry));
                const Uint32 colour = SDL_MapRGB(ours->format, 40, 200, 120);
                dux_SmoothFilledOval(ours.get(), 30, 34, rx, ry, colour);
                literalFilledOval(literal.get(), 30, 34, rx, ry, colour);
                ASSERT_TRUE(sameSurface(ours.get(), literal.get()))
                    << name(f) << " radii " << rx << ", " << ry;
            }
        // Large figures seen near the top of their rim, where the columns
        // held back beyond the second region's rows number more than 128.
        const struct {
            Sint16 x, y;
            int rx, ry;
        } large[] = {{-140, 290, 300, 300}, {-100, 200, 250, 190}, {-60, 260, 170, 240}};
        for (const auto &g : large) {
            SurfacePtr ours = make(f, 64, 70), literal = make(f, 64, 70);
            randomise(ours.get(), 7);
            randomise(literal.get(), 7);
            const Uint32 colour = SDL_MapRGB(ours->format, 40, 200, 120);
            dux_SmoothFilledOval(ours.get(), g.x, g.y, g.rx, g.ry, colour);
            literalFilledOval(literal.get(), g.x, g.y, g.rx, g.ry, colour);
            ASSERT_TRUE(sameSurface(ours.get(), literal.get()))
                << name(f) << " radii " << g.rx << ", " << g.ry;
        }
    }
    dux_AutoUpdateOn();
}

} // namespace
