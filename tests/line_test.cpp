// Lines: the line walk, the clipper, axis-parallel and general lines, their
// refreshes and locking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

// ---- Point recorder for the Each forms --------------------------------------

struct Visit {
    SDL_Surface *surface;
    int x, y;
    Uint32 colour;
};
std::vector<Visit> visits;

void recordPoint(SDL_Surface *s, Sint16 x, Sint16 y, Uint32 colour) {
    visits.push_back({s, x, y, colour});
}

std::vector<Pt> walkOf(int x1, int y1, int x2, int y2) {
    visits.clear();
    dux_SegmentEach(nullptr, static_cast<Sint16>(x1), static_cast<Sint16>(y1),
                    static_cast<Sint16>(x2), static_cast<Sint16>(y2), 0, recordPoint);
    std::vector<Pt> points;
    for (const Visit &v : visits)
        points.emplace_back(v.x, v.y);
    return points;
}

// Every pixel of `s` is `colour` where listed and 0 elsewhere.
void expectOnly(SDL_Surface *s, const std::set<Pt> &lit, Uint32 colour) {
    ASSERT_NE(colour, 0u);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            EXPECT_EQ(pixel(s, x, y), lit.count({x, y}) ? colour : 0u)
                << "at (" << x << ", " << y << ")";
}

// ---- The line walk ------------------------------------------------------------

struct WalkCase {
    int x1, y1, x2, y2;
    std::vector<Pt> points;
};

void PrintTo(const WalkCase &c, std::ostream *os) {
    *os << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
}

class LineWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(LineWalk, VisitsExactlyThesePointsInOrder) {
    const WalkCase c = GetParam();
    EXPECT_EQ(walkOf(c.x1, c.y1, c.x2, c.y2), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineWalk,
    testing::Values(
        // The minor coordinate steps late, not centred.
        WalkCase{0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        WalkCase{0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        // Equal counts are x-major: one point per column.
        WalkCase{0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        // Backwards is not the same line.
        WalkCase{0, 0, 2, 1, {{0, 0}, {1, 0}, {2, 1}}},
        WalkCase{2, 1, 0, 0, {{2, 1}, {1, 1}, {0, 0}}}, WalkCase{5, 5, 5, 5, {{5, 5}}},
        WalkCase{3, 2, 3, -1, {{3, 2}, {3, 1}, {3, 0}, {3, -1}}},
        WalkCase{4, 0, 0, 0, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        WalkCase{0, 0, -2, 5, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 5}}}));

TEST(SegmentEach, HandsEveryPointToTheCallerAlsoOffTheSurface) {
    SurfacePtr s = make(Format::Rgb565, 4, 4);
    visits.clear();
    dux_SegmentEach(s.get(), -2, -1, 1, 0, 0x1234, recordPoint);
    ASSERT_EQ(visits.size(), 4u);
    const Pt expected[] = {{-2, -1}, {-1, -1}, {0, 0}, {1, 0}};
    for (size_t i = 0; i < visits.size(); ++i) {
        EXPECT_EQ(visits[i].surface, s.get());
        EXPECT_EQ(Pt(visits[i].x, visits[i].y), expected[i]);
        EXPECT_EQ(visits[i].colour, 0x1234u);
    }
    EXPECT_EQ(pixel(s.get(), 0, 0), 0u) << "the Each form draws nothing itself";
}

TEST(SegmentEach, RgbFormMapsTheColourOnTheSurfaceFormat) {
    for (Format f : {Format::Palette8, Format::Rgb565, Format::Rgba8888}) {
        SurfacePtr s = make(f, 4, 4);
        visits.clear();
        dux_SegmentEachRgb(s.get(), 0, 0, 1, 0, 200, 100, 50, recordPoint);
        ASSERT_EQ(visits.size(), 2u) << name(f);
        EXPECT_EQ(visits[1].colour, SDL_MapRGB(s->format, 200, 100, 50)) << name(f);
    }
}

// Lines longer than 32767 pixels: differences, counts and the error term need
// more than 16 bits.
struct LongCase {
    int x1, y1, x2, y2;
    size_t count;
    int minorSteps; // |minor difference|
};

TEST(SegmentEach, WalksLinesAcrossTheWholeSixteenBitRange) {
    const LongCase cases[] = {
        {-30000, -5, 30000, 5, 60001, 10},
        {30000, 5, -30000, -5, 60001, 10},
        {-32768, -32768, 32767, 32767, 65536, 65535},
        {32767, -32768, -32768, 32767, 65536, 65535},
        {7, -32768, -7, 32767, 65536, 14},
    };
    for (const LongCase &c : cases) {
        const std::vector<Pt> points = walkOf(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(points.size(), c.count);
        EXPECT_EQ(points.front(), Pt(c.x1, c.y1));
        EXPECT_EQ(points.back(), Pt(c.x2, c.y2));
        // Unit steps; the major coordinate moves every time, the minor one
        // exactly minorSteps times.
        int minorMoves = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            const int ax = std::abs(points[i].first - points[i - 1].first);
            const int ay = std::abs(points[i].second - points[i - 1].second);
            ASSERT_EQ(std::max(ax, ay), 1);
            minorMoves += std::min(ax, ay);
            if (std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1))
                ASSERT_EQ(ax, 1);
            else
                ASSERT_EQ(ay, 1);
        }
        EXPECT_EQ(minorMoves, c.minorSteps);
    }
}

// ---- Region codes and the clipper ----------------------------------------------

TEST(ClipCode, CodesEachRegionAroundAnInclusiveRectangle) {
    struct {
        int x, y, code;
    } const cases[] = {{10, 20, 0},  {30, 40, 0}, {20, 30, 0}, {9, 30, 1},
                       {31, 30, 2},  {20, 41, 4}, {20, 19, 8}, {9, 19, 9},
                       {31, 19, 10}, {9, 41, 5},  {31, 41, 6}, {-32768, 32767, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(dux_ClipCode(c.x, c.y, 10, 20, 30, 40), c.code) << c.x << ", " << c.y;
}

struct ClipCase {
    SDL_Rect clip;
    Sint16 x1, y1, x2, y2;
    int visible;
    Sint16 cx1, cy1, cx2, cy2; // the clipped ends when visible
};

void PrintTo(const ClipCase &c, std::ostream *os) {
    *os << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ") in " << c.clip;
}

class ClipSegment : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipSegment, ClipsToTheseEnds) {
    const ClipCase c = GetParam();
    SurfacePtr s = make(Format::Rgb565, 200, 150);
    s->clip_rect = c.clip;
    Sint16 x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(dux_ClipSegment(s.get(), &x1, &y1, &x2, &y2), c.visible);
    if (c.visible) {
        EXPECT_EQ(x1, c.cx1);
        EXPECT_EQ(y1, c.cy1);
        EXPECT_EQ(x2, c.cx2);
        EXPECT_EQ(y2, c.cy2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSegment,
    testing::Values(ClipCase{{0, 0, 100, 100}, 1, 1, 5, 5, 1, 1, 1, 5, 5},
                    // Slope -1/3: trunc(-1/3) is 0, so y stays 10 (floor would give 9).
                    ClipCase{{0, 0, 100, 100}, -1, 10, 2, 9, 1, 0, 10, 2, 9},
                    ClipCase{{0, 0, 100, 100}, -10, 0, 10, 20, 1, 0, 10, 10, 20},
                    // Only the second point is outside: exchanged, and it is the one moved.
                    ClipCase{{0, 0, 100, 100}, 10, 10, 200, 15, 1, 99, 13, 10, 10},
                    // Vertical, both ends beyond opposite edges: the full height.
                    ClipCase{{0, 0, 100, 100}, 50, -20, 50, 300, 1, 50, 99, 50, 0},
                    // Wholly left, and passing outside a corner.
                    ClipCase{{0, 0, 100, 100}, -5, 10, -1, 50, 0, 0, 0, 0, 0},
                    ClipCase{{0, 0, 100, 100}, -10, 5, 5, -10, 0, 0, 0, 0, 0},
                    // An offset clip rectangle: both points move, each to its own edges.
                    ClipCase{{10, 20, 30, 40}, 0, 0, 100, 100, 1, 39, 39, 20, 20},
                    // End points at the 16-bit limits.
                    ClipCase{{0, 0, 100, 100}, -32768, 50, 32767, 50, 1, 99, 50, 0, 50},
                    // Differences beyond 16 bits: a wrapped dx of 60000 (-5536) would
                    // tilt this line away and reject it, and the next one, which misses,
                    // would be moved back and forth for ever.
                    ClipCase{{0, 0, 100, 100}, -30000, 50, 30000, 60, 1, 99, 56, 0, 55},
                    ClipCase{{0, 0, 100, 100}, 4938, 9446, -32758, -16401, 0, 0, 0, 0, 0},
                    // An empty clip rectangle shows nothing.
                    ClipCase{{10, 20, 0, 0}, 0, 30, 50, 30, 0, 0, 0, 0, 0}));

// ---- Raw general lines on every depth ------------------------------------------

struct RawCase {
    const char *what;
    SDL_Rect clip;
    Sint16 x1, y1, x2, y2;
    std::set<Pt> lit;
};

const RawCase kRawCases[] = {
    {"late minor step", {0, 0, 12, 12}, 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
    {"walked backwards", {0, 0, 12, 12}, 2, 1, 0, 0, {{2, 1}, {1, 1}, {0, 0}}},
    // The forward walk of (0, 0)-(4, 2) lights (1, 0); clipping exchanges the
    // ends and walks (2, 1)-(0, 0), which lights (1, 1) instead.
    {"exchanged ends", {0, 0, 3, 3}, 0, 0, 4, 2, {{2, 1}, {1, 1}, {0, 0}}},
    {"truncated move", {0, 0, 12, 12}, -1, 10, 2, 9, {{0, 10}, {1, 10}, {2, 9}}},
    {"vertical, full clip height", {0, 2, 12, 7}, 4, -20, 4, 30, boxPixels(4, 2, 4, 8)},
    {"wholly left", {0, 0, 12, 12}, -5, 2, -1, 8, {}},
    {"beyond the surface", {0, 0, 12, 12}, -30000, 11, 30000, 11, boxPixels(0, 11, 11, 11)},
};

class LineOnFormat : public testing::TestWithParam<Format> {};

TEST_P(LineOnFormat, SegmentRawLightsExactlyTheClippedWalk) {
    for (const RawCase &c : kRawCases) {
        SCOPED_TRACE(c.what);
        SurfacePtr s = make(GetParam(), 12, 12);
        s->clip_rect = c.clip;
        const Uint32 colour = SDL_MapRGB(s->format, 200, 100, 50);
        dux_SegmentRaw(s.get(), c.x1, c.y1, c.x2, c.y2, colour);
        expectOnly(s.get(), c.lit, colour);
    }
}

TEST_P(LineOnFormat, RgbFormsMapTheColour) {
    SurfacePtr s = make(GetParam(), 12, 12);
    const Uint32 colour = SDL_MapRGB(s->format, 10, 220, 130);
    dux_SegmentRgb(s.get(), 1, 1, 4, 2, 10, 220, 130);
    dux_HorizLineRgb(s.get(), 8, 6, 5, 10, 220, 130);
    dux_VertLineRgb(s.get(), 10, 9, 7, 10, 220, 130);
    std::set<Pt> lit = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {6, 5}, {7, 5}, {8, 5}};
    for (int y = 7; y <= 9; ++y)
        lit.insert({10, y});
    expectOnly(s.get(), lit, colour);
}

TEST_P(LineOnFormat, AxisParallelLinesFillOnlyInsideTheClipRectangle) {
    SurfacePtr s = make(GetParam(), 16, 12);
    SDL_Rect clip{2, 3, 10, 5}; // columns 2..11, rows 3..7
    SDL_SetClipRect(s.get(), &clip);
    const Uint32 colour = SDL_MapRGB(s->format, 200, 100, 50);
    dux_HorizLine(s.get(), 32000, -32000, 4, colour); // 64001 wide
    dux_HorizLineRaw(s.get(), -5, 20, 2, colour);     // above the clip rectangle
    dux_VertLine(s.get(), 9, -32768, 32767, colour);
    dux_VertLineRaw(s.get(), 0, 0, 11, colour); // left of it
    std::set<Pt> lit = boxPixels(2, 4, 11, 4);
    for (const Pt &p : boxPixels(9, 3, 9, 7))
        lit.insert(p);
    expectOnly(s.get(), lit, colour);
}

// A run-length encoded surface has pixels to read or write only while locked.
void expectOnlyWhileLocked(SDL_Surface *s, const std::set<Pt> &lit, Uint32 colour) {
    ASSERT_EQ(SDL_LockSurface(s), 0);
    expectOnly(s, lit, colour);
    SDL_UnlockSurface(s);
}

TEST_P(LineOnFormat, SegmentOnAMustLockSurfaceLocksOnceAndDrawsNothingIfTheLockFails) {
    SurfacePtr s = makeMustLock(GetParam(), 12, 12);
    const Uint32 colour = SDL_MapRGB(s->format, 200, 100, 50);
    const std::set<Pt> lit = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    dux_Segment(s.get(), 0, 0, 3, 1, colour);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    expectOnlyWhileLocked(s.get(), lit, colour);

    recorder().clear();
    recorder().failLocks = true;
    dux_Segment(s.get(), 0, 5, 11, 5, colour);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 0);
    recorder().failLocks = false;
    expectOnlyWhileLocked(s.get(), lit, colour);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, LineOnFormat, testing::ValuesIn(kAllFormats), formatName);

TEST(SegmentRaw, LeavesLockingToItsCaller) {
    SurfacePtr s = makeMustLock(Format::Rgb565, 12, 12);
    ASSERT_EQ(SDL_LockSurface(s.get()), 0);
    dux_SegmentRaw(s.get(), 0, 5, 11, 5, 0xF800);
    EXPECT_EQ(pixel(s.get(), 11, 5), 0xF800u);
    SDL_UnlockSurface(s.get());
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
}

TEST(SegmentRaw, WritesNothingOnADepthItCannotWrite) {
    SurfacePtr s = make(Format::Xrgb8888, 8, 8);
    const std::vector<Uint8> before = snapshot(s.get());
    const Uint8 realDepth = s->format->BytesPerPixel;
    s->format->BytesPerPixel = 5;
    dux_SegmentRaw(s.get(), 0, 0, 7, 7, 0xFFFFFFFF);
    s->format->BytesPerPixel = realDepth;
    EXPECT_TRUE(sameSurface(s.get(), before));
}

// ---- Refreshes on the screen -----------------------------------------------------

enum class Op { Horiz, HorizRaw, Vert, VertRaw, Segment, SegmentRaw };

struct ScreenCase {
    const char *what;
    Op op;
    Sint16 a, b, c, d; // HorizLine: x1, x2, y; VertLine: x, y1, y2; Segment: x1, y1, x2, y2
    std::vector<SDL_Rect> refreshed;
};

void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.what; }

void draw(SDL_Surface *s, const ScreenCase &c, Uint32 colour) {
    switch (c.op) {
    case Op::Horiz:
        dux_HorizLine(s, c.a, c.b, c.c, colour);
        break;
    case Op::HorizRaw:
        dux_HorizLineRaw(s, c.a, c.b, c.c, colour);
        break;
    case Op::Vert:
        dux_VertLine(s, c.a, c.b, c.c, colour);
        break;
    case Op::VertRaw:
        dux_VertLineRaw(s, c.a, c.b, c.c, colour);
        break;
    case Op::Segment:
        dux_Segment(s, c.a, c.b, c.c, c.d, colour);
        break;
    case Op::SegmentRaw:
        dux_SegmentRaw(s, c.a, c.b, c.c, c.d, colour);
        break;
    }
}

class LineOnScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(LineOnScreen, RefreshesTheUnclippedLine) {
    draw(SDL_GetVideoSurface(), GetParam(), 0xFFFF);
    EXPECT_EQ(updatedRects(), GetParam().refreshed);
}

// The screen is 410 x 330. Refreshes are clipped to it as dux_RefreshRect
// does, but read width and height as int: 40001 is not a negative 16-bit
// width.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOnScreen,
    testing::Values(
        ScreenCase{"horizontal, ends in any order", Op::Horiz, 10, 5, 7, 0, {{5, 7, 6, 1}}},
        ScreenCase{"horizontal raw", Op::HorizRaw, 10, 5, 7, 0, {}},
        ScreenCase{"vertical", Op::Vert, 20, 12, 3, 0, {{20, 3, 1, 10}}},
        ScreenCase{"vertical raw", Op::VertRaw, 20, 12, 3, 0, {}},
        ScreenCase{"horizontal, 40001 long", Op::Horiz, -20000, 20000, 9, 0, {{0, 9, 410, 1}}},
        ScreenCase{"vertical, 65536 long", Op::Vert, 5, -32768, 32767, 0, {{5, 0, 1, 330}}},
        ScreenCase{"segment", Op::Segment, 30, 40, 10, 50, {{10, 40, 21, 11}}},
        ScreenCase{"segment, 40001 long", Op::Segment, -20000, 3, 20000, 4, {{0, 3, 410, 2}}},
        // Nothing visible is drawn, but the bounding box is still refreshed.
        ScreenCase{"segment off screen", Op::Segment, -50, -50, -10, -10, {{0, 0, 41, 41}}},
        ScreenCase{"segment raw", Op::SegmentRaw, 30, 40, 10, 50, {}}));

TEST(Segment, DrawsButRefreshesNothingWithUpdatesOff) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, 0);
    dux_AutoUpdateOff();
    dux_Segment(screen, 1, 2, 3, 2, 0xF800);
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_EQ(pixel(screen, 1, 2), 0xF800u);
    EXPECT_EQ(pixel(screen, 3, 2), 0xF800u);
}

TEST(Segment, FailedLockOnTheScreenDrawsAndRefreshesNothing) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, 0);
    const std::vector<Uint8> before = snapshot(screen);
    // A non-zero offset makes SDL's must-lock rule hold for the screen.
    screen->offset = 4;
    recorder().failLocks = true;
    dux_Segment(screen, 1, 2, 30, 20, 0xF800);
    screen->offset = 0;
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_TRUE(sameSurface(screen, before));
}

} // namespace
