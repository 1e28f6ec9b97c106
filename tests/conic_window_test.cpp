// Circles and ellipses, outline and filled, walk only the steps that can
// reach the clip rectangle, and the filled anti-aliased forms paint their
// interior as rows rather than step by step: the pixels and the refreshes
// must be those of the whole walk (WholeWalksOnly), for centres far outside
// the surface and radii far beyond it, on every layout; radii too long to
// walk whole must fill what the shape covers; and rings whose arc crosses the
// surface from a centre tens of thousands of pixels away must light exactly
// the pixels of the midpoint rule, worked out here pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "walks/conic_window.h"

using namespace harness;
using dux::detail::WholeWalksOnly;

namespace {

struct Figure {
    Sint16 x, y;
    int rx, ry;
    Uint32 colour;
    Uint8 alpha;
};

std::ostream &operator<<(std::ostream &os, const Figure &f) {
    return os << "centre (" << f.x << ", " << f.y << ") radii " << f.rx << ", " << f.ry;
}

struct Operation {
    const char *name;
    void (*draw)(SDL_Surface *, const Figure &);
    // The whole walks of the filled forms, the reference here, cost in
    // proportion to the radius (a second at 2^22 for the anti-aliased ones),
    // so these forms are spared the radii past 2^19 in the random figures;
    // the tables further down take them beyond.
    bool slowWhole = false;
};

const Operation kOperations[] = {
    {"Ring", [](SDL_Surface *s, const Figure &f) { dux_Ring(s, f.x, f.y, f.rx, f.colour); }},
    {"RingAlpha",
     [](SDL_Surface *s, const Figure &f) { dux_RingAlpha(s, f.x, f.y, f.rx, f.colour, f.alpha); }},
    {"Disc", [](SDL_Surface *s, const Figure &f) { dux_Disc(s, f.x, f.y, f.rx, f.colour); }},
    {"DiscAlpha",
     [](SDL_Surface *s, const Figure &f) { dux_DiscAlpha(s, f.x, f.y, f.rx, f.colour, f.alpha); }},
    {"FilledOval",
     [](SDL_Surface *s, const Figure &f) { dux_FilledOval(s, f.x, f.y, f.rx, f.ry, f.colour); },
     true},
    {"FilledOvalAlpha",
     [](SDL_Surface *s, const Figure &f) {
         dux_FilledOvalAlpha(s, f.x, f.y, f.rx, f.ry, f.colour, f.alpha);
     },
     true},
    {"SmoothRing",
     [](SDL_Surface *s, const Figure &f) { dux_SmoothRing(s, f.x, f.y, f.rx, f.colour); }},
    {"SmoothOvalAlpha",
     [](SDL_Surface *s, const Figure &f) {
         dux_SmoothOvalAlpha(s, f.x, f.y, f.rx, f.ry, f.colour, f.alpha);
     }},
    {"SmoothFilledOval",
     [](SDL_Surface *s, const Figure &f) {
         dux_SmoothFilledOval(s, f.x, f.y, f.rx, f.ry, f.colour);
     },
     true},
    {"SmoothDisc",
     [](SDL_Surface *s, const Figure &f) { dux_SmoothDisc(s, f.x, f.y, f.rx, f.colour); }, true},
};

constexpr int kW = 97, kH = 61;
constexpr SDL_Rect kClip{7, 5, 80, 49};

Sint16 clamp16(double v) {
    return static_cast<Sint16>(std::max(-32768.0, std::min(32767.0, std::round(v))));
}

// A figure whose rim passes through a random point near the clip rectangle,
// from a centre up to `far` away in any direction; now and then a flat or a
// narrow ellipse of a radius past 2^19, whose walk runs in 128 bits.
Figure crossingFigure(std::mt19937 &rng, int far, bool huge = true) {
    const auto in = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    Figure f{};
    const double angle = std::uniform_real_distribution<double>(0, 6.2832)(rng);
    const int r = in(0, 3) == 0 ? in(1, 60) : in(60, far);
    const int px = in(-3, kW + 2), py = in(-3, kH + 2);
    f.x = clamp16(px - r * std::cos(angle));
    f.y = clamp16(py - r * std::sin(angle));
    f.rx = r;
    f.ry = in(0, 2) == 0 ? r : in(1, far);
    if (huge && in(0, 9) == 0) { // long and flat, or tall and narrow, centred near the surface
        f.x = static_cast<Sint16>(in(-40, kW + 40));
        f.y = static_cast<Sint16>(in(-40, kH + 40));
        f.rx = in(600000, 1500000);
        f.ry = in(1, 70);
        if (in(0, 1))
            std::swap(f.rx, f.ry);
    }
    f.colour = static_cast<Uint32>(rng());
    f.alpha = static_cast<Uint8>(rng());
    return f;
}

class WindowedConics : public testing::TestWithParam<Layout> {};

TEST_P(WindowedConics, LeaveTheWholeWalksBytes) {
    SurfacePtr windowed = makeLayout(GetParam(), kW, kH), whole = makeLayout(GetParam(), kW, kH);
    if (!windowed || !whole)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    SDL_SetClipRect(windowed.get(), &kClip);
    SDL_SetClipRect(whole.get(), &kClip);
    std::mt19937 rng(61);
    for (int i = 0; i < 60; ++i) {
        randomise(windowed.get(), static_cast<unsigned>(i));
        randomise(whole.get(), static_cast<unsigned>(i));
        for (const Operation &op : kOperations) {
            const Figure f = crossingFigure(rng, 3000, !op.slowWhole);
            op.draw(windowed.get(), f);
            {
                const WholeWalksOnly whole_only;
                op.draw(whole.get(), f);
            }
            ASSERT_TRUE(sameSurface(windowed.get(), whole.get())) << op.name << " " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowedConics, testing::ValuesIn(kMaskLayouts), layoutName);

// Whether drawing f on the screen refreshes the same rectangles windowed as
// by the whole walk.
testing::AssertionResult refreshesAsTheWholeWalk(SDL_Surface *screen, const Operation &op,
                                                 const Figure &f) {
    recorder().clear();
    op.draw(screen, f);
    const std::vector<SDL_Rect> windowed = updatedRects();
    recorder().clear();
    {
        const WholeWalksOnly whole_only;
        op.draw(screen, f);
    }
    const std::vector<SDL_Rect> whole = updatedRects();
    if (windowed == whole)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << op.name << " " << f << " refreshes " << testing::PrintToString(windowed)
           << " windowed, " << testing::PrintToString(whole) << " whole";
}

// On the screen, with a clip rectangle, each way refreshes the same.
TEST(WindowedConicsOnScreen, RefreshWhatTheWholeWalksRefresh) {
    SDL_Surface *screen = openScreen(kW, kH, 32);
    SDL_SetClipRect(screen, &kClip);
    std::mt19937 rng(5);
    for (int i = 0; i < 40; ++i)
        for (const Operation &op : kOperations)
            ASSERT_TRUE(
                refreshesAsTheWholeWalk(screen, op, crossingFigure(rng, 3000, !op.slowWhole)));
}

// The midpoint circle's pixels, decided pixel by pixel: step n of the walk
// has cy(n) = the largest m with m (m - 1) < r^2 - n^2, and is taken while
// n <= cy(n); the pixel (a, b) from the centre lies on the ring when one of
// |a|, |b| is such a step n and the other is cy(n).
long long cyAt(long long r, long long n) {
    const long long k = r * r - n * n;
    if (k <= 0)
        return -1;
    long long m = static_cast<long long>(std::sqrt(static_cast<double>(k))) + 2;
    while (m * (m - 1) >= k)
        --m;
    return m;
}

bool onMidpointCircle(long long r, long long a, long long b) {
    a = std::llabs(a);
    b = std::llabs(b);
    const auto step = [r](long long n, long long other) {
        const long long cy = cyAt(r, n);
        return n <= cy && other == cy;
    };
    return step(a, b) || step(b, a);
}

TEST(Ring, FarCentredArcsLightTheMidpointRulesPixels) {
    struct Case {
        Sint16 x, y;
        int r;
    };
    // Arcs crossing the surface from up to 42,500 pixels away, and radii from
    // 100,000 to INT_MAX that no pixel of it can reach from any centre.
    const Case cases[] = {{-30000, -30000, 42480},   {-32768, 100, 32815},
                          {32767, -32768, 46328},    {50, 32767, 32738},
                          {-20000, 25000, 32022},    {40, 30, 100000},
                          {-32768, -32768, 1000000}, {48, 30, INT_MAX}};
    for (const Format fmt : kAllFormats) {
        SurfacePtr s = make(fmt, kW, kH);
        SDL_SetClipRect(s.get(), &kClip);
        for (const Case &c : cases) {
            SDL_FillRect(s.get(), nullptr, 0);
            dux_Ring(s.get(), c.x, c.y, c.r, 1);
            int lit = 0;
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px) {
                    const bool on =
                        inRect(kClip, px, py) && onMidpointCircle(c.r, px - c.x, py - c.y);
                    ASSERT_EQ(pixel(s.get(), px, py), on ? 1u : 0u)
                        << name(fmt) << " r " << c.r << " at (" << px << ", " << py << ")";
                    lit += on;
                }
            EXPECT_EQ(lit > 0, c.r < 50000) << "r " << c.r << " lit " << lit;
        }
    }
}

} // namespace

namespace {

// Anti-aliased outlines of radius INT_MAX: the ring, far past the surface,
// leaves it untouched; the flat ellipse lights the ends of its short axis
// with the colour and stays within two rows of them near the centre.
TEST(SmoothOval, RadiusIntMaxDrawsOnlyWhatReachesTheSurface) {
    SurfacePtr s = make(Format::Xrgb8888, kW, kH);
    const std::vector<Uint8> blank = snapshot(s.get());
    dux_SmoothRing(s.get(), 48, 30, INT_MAX, 0xFFFFFF);
    EXPECT_TRUE(changedPixels(s.get(), blank).empty());
    dux_SmoothOval(s.get(), 48, 30, INT_MAX, 20, 0xFFFFFF);
    EXPECT_EQ(pixel(s.get(), 48, 10), 0xFFFFFFu);
    EXPECT_EQ(pixel(s.get(), 48, 50), 0xFFFFFFu);
    for (const Pt &p : changedPixels(s.get(), blank))
        ASSERT_TRUE(std::abs(std::abs(p.second - 30) - 20) <= 1)
            << "(" << p.first << ", " << p.second << ")";
}

} // namespace

namespace {

// Ellipse outlines jump the stretches of their walk that light nothing in the
// clip rectangle: flat, narrow and large ellipses whose rim crosses it from
// centres near and far, on every layout, and random ones, must leave the
// whole walk's bytes.
const Operation kOvalOperations[] = {
    {"Oval", [](SDL_Surface *s, const Figure &f) { dux_Oval(s, f.x, f.y, f.rx, f.ry, f.colour); }},
    {"OvalAlpha",
     [](SDL_Surface *s, const Figure &f) {
         dux_OvalAlpha(s, f.x, f.y, f.rx, f.ry, f.colour, f.alpha);
     }},
};

class WindowedOvals : public testing::TestWithParam<Layout> {};

TEST_P(WindowedOvals, LeaveTheWholeWalksBytes) {
    SurfacePtr windowed = makeLayout(GetParam(), kW, kH), whole = makeLayout(GetParam(), kW, kH);
    if (!windowed || !whole)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    SDL_SetClipRect(windowed.get(), &kClip);
    SDL_SetClipRect(whole.get(), &kClip);
    const Figure figures[] = {
        {48, 30, 1000000, 20, 0x5A3C96, 77},            // flat: top and bottom cross it
        {48, 30, 25, 1500000, 0x5A3C96, 77},            // narrow: both sides cross it
        {48, 30, 1500000, 1499990, 0x123456, 200},      // nearly a circle, all around it
        {-32768, 30, 32810, 15, 0x00FF80, 128},         // the right end of a flat one
        {48, -32768, 20, 32800, 0xFF0080, 128},         // the bottom end of a narrow one
        {-30000, -30000, 42480, 42470, 0x808080, 9},    // an arc far from both ends
        {-1138, -1563, 2003, 2003, 0x2040C0, 180},      // a circle's arc, off a corner
        {-20000, 20000, 28290, 28300, 0xABCDEF, 33},    // the diagonal, where the walk stops
        {32767, 32767, 46000, 46300, 0x0F0F0F, 250},    // from the far corner
        {5, 3, 30, 12, 0xFFFFFF, 128},                  // small, cut by two edges
        {90, 58, 3, 1, 0xFFFFFF, 128},                  // tiny, astride a corner
        {88, 1, 8, 8, 0x3366CC, 99},                    // stretches of a step, cut by two edges
        {-32768, -32768, 1000000, 900000, 0xFFFFFF, 1}, // misses it
    };
    std::vector<Figure> all(std::begin(figures), std::end(figures));
    std::mt19937 rng(17);
    for (int i = 0; i < 30; ++i)
        all.push_back(crossingFigure(rng, 3000));
    unsigned seed = 0;
    for (const Figure &f : all)
        for (const Operation &op : kOvalOperations) {
            randomise(windowed.get(), seed);
            randomise(whole.get(), seed++);
            op.draw(windowed.get(), f);
            {
                const WholeWalksOnly whole_only;
                op.draw(whole.get(), f);
            }
            ASSERT_TRUE(sameSurface(windowed.get(), whole.get())) << op.name << " " << f;
        }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowedOvals, testing::ValuesIn(kMaskLayouts), layoutName);

// Radius INT_MAX, too long to walk whole: next to the short axis the walk's
// long offset is far from its end, so the flat ellipse lights its top and
// bottom rows and the narrow one its two columns, across the clip rectangle
// and nothing else; the blended form blends each pixel once.
TEST(Oval, RadiusIntMaxLightsOnlyTheRimNearTheShortAxis) {
    struct Case {
        int rx, ry;
        PixelSet lit;
    };
    PixelSet rows = boxPixels(7, 10, 86, 10), columns = boxPixels(38, 5, 38, 53);
    for (const Pt &p : boxPixels(7, 50, 86, 50))
        rows.insert(p);
    for (const Pt &p : boxPixels(58, 5, 58, 53))
        columns.insert(p);
    const Case cases[] = {{INT_MAX, 20, rows}, {10, INT_MAX, columns}};
    SurfacePtr s = make(Format::Xrgb8888, kW, kH), once = make(Format::Xrgb8888, 1, 1);
    SDL_SetClipRect(s.get(), &kClip);
    dux_StorePixelAlpha(once.get(), 0, 0, 0xFFFFFF, 128);
    for (const Case &c : cases) {
        SDL_FillRect(s.get(), nullptr, 0);
        const std::vector<Uint8> blank = snapshot(s.get());
        dux_Oval(s.get(), 48, 30, c.rx, c.ry, 0xFFFFFF);
        EXPECT_EQ(changedPixels(s.get(), blank), c.lit) << c.rx << " x " << c.ry;
        for (const Pt &p : c.lit)
            ASSERT_EQ(pixel(s.get(), p.first, p.second), 0xFFFFFFu);
        SDL_FillRect(s.get(), nullptr, 0);
        dux_OvalAlpha(s.get(), 48, 30, c.rx, c.ry, 0xFFFFFF, 128);
        EXPECT_EQ(changedPixels(s.get(), blank), c.lit) << c.rx << " x " << c.ry;
        for (const Pt &p : c.lit)
            ASSERT_EQ(pixel(s.get(), p.first, p.second), pixel(once.get(), 0, 0));
    }
}

} // namespace

namespace {

// Anti-aliased filled shapes of radii where 64-bit walk terms would overflow
// (2 ry rx^2 passes 2^63 from about 1.66 million). A disc around the whole
// surface leaves every pixel in the colour. Near the short axis of a flat
// ellipse, the rim lies a billionth of a pixel inside the top and bottom rows,
// too little for single precision: those rows take the colour, the rows
// between are filled, and the rows beyond stay as they were.
TEST(SmoothFilledOval, RadiiPastTwoMillionFillExactly) {
    struct Case {
        int rx, ry;
        PixelSet lit;
    };
    const Case cases[] = {{2100000, 2100000, boxPixels(0, 0, kW - 1, kH - 1)},
                          {2100000, 20, boxPixels(0, 10, kW - 1, 50)},
                          {20, 2100000, boxPixels(28, 0, 68, kH - 1)}};
    SurfacePtr s = make(Format::Xrgb8888, kW, kH);
    for (const Case &c : cases) {
        SDL_FillRect(s.get(), nullptr, 0);
        const std::vector<Uint8> blank = snapshot(s.get());
        dux_SmoothFilledOval(s.get(), 48, 30, c.rx, c.ry, 0xFFFFFF);
        EXPECT_EQ(changedPixels(s.get(), blank), c.lit) << c.rx << " x " << c.ry;
        for (const Pt &p : c.lit)
            ASSERT_EQ(pixel(s.get(), p.first, p.second), 0xFFFFFFu)
                << c.rx << " x " << c.ry << " at (" << p.first << ", " << p.second << ")";
    }
}

} // namespace

namespace {

// The filled forms on a surface the size of a 640 x 480 screen, clipped
// inside: figures all around the surface, flat and narrow ones whose rims
// cross it, ones whose rows meet (where the ellipse walk's two kinds of row
// take turns) across it, centres tens of thousands of pixels off it, radii
// past the 32-bit walk (46341) and, for the plain and blended ellipses, far
// beyond; each must leave the whole walk's bytes on every format. The
// anti-aliased forms, whose whole walks cost most, take the figures up to
// radius 70000 here and two past 2^19 below. The forms are kOperations'.
const char *const kFilledForms[] = {"FilledOval", "FilledOvalAlpha", "SmoothFilledOval",
                                    "SmoothDisc"};

const Operation &operationNamed(const char *name) {
    const auto found =
        std::find_if(std::begin(kOperations), std::end(kOperations),
                     [name](const Operation &op) { return std::strcmp(op.name, name) == 0; });
    if (found == std::end(kOperations))
        throw std::logic_error(name);
    return *found;
}

constexpr int kScreenW = 640, kScreenH = 480;
constexpr SDL_Rect kScreenClip{24, 16, 600, 448};
constexpr int kSmoothWholeRadius = 70000;

// Whether the tables below spare this form the figure: the anti-aliased
// forms, whose whole walks cost most, take figures up to kSmoothWholeRadius.
bool wholeWalkTooSlow(const char *form, const Figure &f) {
    return std::strncmp(form, "Smooth", 6) == 0 && std::max(f.rx, f.ry) > kSmoothWholeRadius;
}

const Figure kFilledFigures[] = {
    {320, 240, 1 << 19, 1 << 19, 0x5A3C96, 77},    // all around the surface
    {320, 240, 1 << 19, 150, 0x123456, 200},       // flat: top and bottom cross it
    {320, 240, 150, 1 << 19, 0x00FF80, 128},       // narrow: both sides cross it
    {320, 240, 1 << 19, 20, 0xFF0080, 99},         // flat: its rows meet across it
    {320, -32768, 1 << 19, 1 << 19, 0xABCDEF, 9},  // far above: deep inside it
    {700, 240, 90, 1 << 19, 0x2040C0, 180},        // narrow, off the right edge
    {-30000, 240, 30300, 30290, 0x808080, 33},     // off the left: its right end
    {-20000, -20000, 28600, 28590, 0xFFFFFF, 250}, // the diagonal, where rows meet
    {-20000, -20000, 28590, 28600, 0x000080, 140}, // the same, turned
    {32767, 32767, 45800, 46100, 0x0F0F0F, 128},   // from the far corner
    {320, 240, 65536, 65530, 0x3366CC, 1},         // nearly a circle
    {320, 240, 65536, 90, 0xC0FFEE, 64},           // flat, smooth too
    {100, 240, 70, 65536, 0xBADA55, 190},          // narrow, smooth too
    {-32768, -32768, 40000, 40000, 0xFFFFFF, 1},   // misses
};

class WindowedFilledConics : public testing::TestWithParam<Format> {};

TEST_P(WindowedFilledConics, LeaveTheWholeWalksBytesOnAScreenSizedSurface) {
    SurfacePtr windowed = make(GetParam(), kScreenW, kScreenH),
               whole = make(GetParam(), kScreenW, kScreenH);
    SDL_SetClipRect(windowed.get(), &kScreenClip);
    SDL_SetClipRect(whole.get(), &kScreenClip);
    // One noise under all the figures, each drawn over those before it.
    randomise(windowed.get(), 7);
    randomise(whole.get(), 7);
    for (const Figure &f : kFilledFigures)
        for (const char *form : kFilledForms) {
            if (wholeWalkTooSlow(form, f))
                continue;
            const Operation &op = operationNamed(form);
            op.draw(windowed.get(), f);
            {
                const WholeWalksOnly whole_only;
                op.draw(whole.get(), f);
            }
            ASSERT_TRUE(sameSurface(windowed.get(), whole.get())) << op.name << " " << f;
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, WindowedFilledConics, testing::ValuesIn(kAllFormats),
                         formatName);

// The anti-aliased form past 2^19, where its walk runs in 128 bits: a flat
// and a narrow ellipse whose rims cross the surface, from a centre on it and
// one off it, on a surface that needs no lock (the interior's caps held back
// and filled as rows) and on one that must be locked (a lock for each step
// drawn).
TEST(WindowedFilledConics, AntiAliasedPast2To19LeaveTheWholeWalksBytes) {
    const Figure figures[] = {{320, 240, 600000, 150, 0x5A3C96, 0},
                              {320, -20000, 140, 600000, 0x00FF80, 0}};
    for (const bool mustLock : {false, true}) {
        const auto surface = [mustLock] {
            return mustLock ? makeMustLock(Format::Rgb565, kScreenW, kScreenH)
                            : make(Format::Xrgb8888, kScreenW, kScreenH);
        };
        SurfacePtr windowed = surface(), whole = surface();
        SDL_SetClipRect(windowed.get(), &kScreenClip);
        SDL_SetClipRect(whole.get(), &kScreenClip);
        for (const Figure &f : figures) {
            randomise(windowed.get(), 3);
            randomise(whole.get(), 3);
            dux_SmoothFilledOval(windowed.get(), f.x, f.y, f.rx, f.ry, f.colour);
            {
                const WholeWalksOnly whole_only;
                dux_SmoothFilledOval(whole.get(), f.x, f.y, f.rx, f.ry, f.colour);
            }
            ASSERT_TRUE(sameSurface(windowed.get(), whole.get()))
                << f << (mustLock ? ", must lock" : "");
        }
    }
}

// On the screen, with a clip rectangle, each way refreshes the same.
TEST(WindowedFilledConicsOnScreen, RefreshWhatTheWholeWalksRefresh) {
    SDL_Surface *screen = openScreen(kScreenW, kScreenH, 32);
    SDL_SetClipRect(screen, &kScreenClip);
    for (const Figure &f : kFilledFigures)
        for (const char *form : kFilledForms) {
            if (wholeWalkTooSlow(form, f))
                continue;
            ASSERT_TRUE(refreshesAsTheWholeWalk(screen, operationNamed(form), f));
        }
}

// Radius INT_MAX, whose whole walk would take minutes, fills what the shape
// covers. A circle around the surface covers the whole clip rectangle. A
// flat ellipse covers its rows within the short radius, ry = 20; the filled
// ellipse reaches its two end rows at the short axis alone (x^2 / rx^2 +
// y^2 / ry^2 <= 1 holds there only for x = 0), while the anti-aliased one,
// whose rim lies a billionth of a pixel inside them, gives them the colour
// too. A narrow ellipse covers its columns within rx = 20 the same way. The
// blended form blends each pixel once, and every form refreshes its
// rectangle, cut to the screen.
TEST(FilledConics, RadiusIntMaxFillsWhatTheShapeCovers) {
    constexpr int kLeft = kClip.x, kTop = kClip.y, kRight = kClip.x + kClip.w - 1,
                  kBottom = kClip.y + kClip.h - 1;
    const PixelSet clip = boxPixels(kLeft, kTop, kRight, kBottom);
    const PixelSet flatRows = boxPixels(kLeft, 11, kRight, 49);
    PixelSet flatRowsAndEnds = flatRows;
    flatRowsAndEnds.insert({48, 10});
    flatRowsAndEnds.insert({48, 50});
    const PixelSet smoothFlatRows = boxPixels(kLeft, 10, kRight, 50);
    const PixelSet columns = boxPixels(28, kTop, 68, kBottom);
    // The rectangles refreshed: the screen, the rows 10 to 50 and the
    // columns 28 to 68, or 27 to 69 for the anti-aliased form.
    const SDL_Rect screenRect{0, 0, kW, kH}, rowBand{0, 10, kW, 41}, columnBand{28, 0, 41, kH},
        smoothColumnBand{27, 0, 43, kH};
    struct Case {
        const char *name;
        std::function<void(SDL_Surface *)> draw;
        const PixelSet &lit;
        bool blended;
        SDL_Rect refreshed;
    };
    const Uint32 white = 0xFFFFFF;
    const Case cases[] = {
        {"FilledOval circle",
         [&](SDL_Surface *s) { dux_FilledOval(s, 48, 30, INT_MAX, INT_MAX, white); }, clip, false,
         screenRect},
        {"FilledOval circle far off",
         [&](SDL_Surface *s) { dux_FilledOval(s, -32768, 32767, INT_MAX, INT_MAX, white); }, clip,
         false, screenRect},
        {"FilledOval flat", [&](SDL_Surface *s) { dux_FilledOval(s, 48, 30, INT_MAX, 20, white); },
         flatRowsAndEnds, false, rowBand},
        {"FilledOval flat off the left",
         [&](SDL_Surface *s) { dux_FilledOval(s, -32768, 30, INT_MAX, 20, white); }, flatRows,
         false, rowBand},
        {"FilledOval narrow",
         [&](SDL_Surface *s) { dux_FilledOval(s, 48, 30, 20, INT_MAX, white); }, columns, false,
         columnBand},
        {"FilledOvalAlpha circle",
         [&](SDL_Surface *s) { dux_FilledOvalAlpha(s, 48, 30, INT_MAX, INT_MAX, white, 128); },
         clip, true, screenRect},
        {"FilledOvalAlpha flat",
         [&](SDL_Surface *s) { dux_FilledOvalAlpha(s, 48, 30, INT_MAX, 20, white, 128); },
         flatRowsAndEnds, true, rowBand},
        {"FilledOvalAlpha narrow off below",
         [&](SDL_Surface *s) { dux_FilledOvalAlpha(s, 48, 32767, 20, INT_MAX, white, 128); },
         columns, true, columnBand},
        {"SmoothDisc", [&](SDL_Surface *s) { dux_SmoothDisc(s, 48, 30, INT_MAX, white); }, clip,
         false, screenRect},
        {"SmoothDisc far off",
         [&](SDL_Surface *s) { dux_SmoothDisc(s, 32767, -32768, INT_MAX, white); }, clip, false,
         screenRect},
        {"SmoothFilledOval flat",
         [&](SDL_Surface *s) { dux_SmoothFilledOval(s, 48, 30, INT_MAX, 20, white); },
         smoothFlatRows, false, rowBand},
        {"SmoothFilledOval flat off the right",
         [&](SDL_Surface *s) { dux_SmoothFilledOval(s, 32767, 30, INT_MAX, 20, white); },
         smoothFlatRows, false, rowBand},
        {"SmoothFilledOval narrow",
         [&](SDL_Surface *s) { dux_SmoothFilledOval(s, 48, 30, 20, INT_MAX, white); }, columns,
         false, smoothColumnBand},
    };
    SDL_Surface *screen = openScreen(kW, kH, 32);
    SDL_SetClipRect(screen, &kClip);
    SurfacePtr once = make(Format::Xrgb8888, 1, 1);
    dux_StorePixelAlpha(once.get(), 0, 0, white, 128);
    for (const Case &c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        const std::vector<Uint8> blank = snapshot(screen);
        recorder().clear();
        c.draw(screen);
        EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>{c.refreshed}) << c.name;
        EXPECT_EQ(changedPixels(screen, blank), c.lit) << c.name;
        const Uint32 expected = c.blended ? pixel(once.get(), 0, 0) : white;
        for (const Pt &p : c.lit)
            ASSERT_EQ(pixel(screen, p.first, p.second), expected)
                << c.name << " at (" << p.first << ", " << p.second << ")";
    }
}

// On a surface that must be locked, a step of an anti-aliased filled shape
// that cannot reach the clip rectangle takes no lock: a circle of radius
// 40000 that passes by the surface locks once, for its two end pixels, and
// changes nothing.
TEST(SmoothLocking, StepsThatMissTheClipRectangleTakeNoLock) {
    SurfacePtr s = makeMustLock(Format::Rgb565, 30, 30);
    const std::vector<Uint8> before = snapshot(s.get());
    recorder().clear();
    dux_SmoothDisc(s.get(), -32768, -32768, 40000, 0xFFFF);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    EXPECT_TRUE(sameSurface(s.get(), before));
}

} // namespace
