// Bezier curves: the level clamp, the samples and their truncation, the three
// ways of drawing the segments, the one refresh and the switches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "walks/curve_walk.h"

using namespace harness;
using dux::detail::CurveWalk;

namespace {

using Segment = std::tuple<int, int, int, int>;

std::vector<Segment> segmentsOf(const int (&x)[4], const int (&y)[4], int level) {
    std::vector<Segment> out;
    CurveWalk(x, y, level).each_segment([&](int xa, int ya, int xb, int yb) {
        out.emplace_back(xa, ya, xb, yb);
    });
    return out;
}

// An arch over (0, 0)..(16, 0): at level 1 its middle sample is exactly
// ((0 + 0 + 48 + 16) / 8, (0 + 48 + 48 + 0) / 8) = (8, 12).
constexpr Sint16 kArch[8] = {0, 0, 0, 16, 16, 16, 16, 0};

TEST(CurveWalk, ClampsTheLevelToTwoThrough32768Segments) {
    const int x[4] = {0, 100, 200, 300}, y[4] = {0, 50, 50, 0};
    const std::pair<int, int> cases[] = {{-7, 2},     {0, 2},      {1, 2},     {2, 4},
                                         {14, 16384}, {15, 32768}, {20, 32768}};
    for (const auto &c : cases)
        EXPECT_EQ(CurveWalk(x, y, c.first).segments(), c.second) << "level " << c.first;
}

TEST(CurveWalk, SamplesTruncateTowardZeroAndCoincidingEndsAreSkipped) {
    // The arch at level 1: two segments meeting at (8, 12).
    const int ax[4] = {0, 0, 16, 16}, ay[4] = {0, 16, 16, 0};
    EXPECT_EQ(segmentsOf(ax, ay, 0), (std::vector<Segment>{{0, 0, 8, 12}, {8, 12, 16, 0}}));
    // The middle sample of (-1, 0), (-1, 0), (0, 0), (0, 0) lies at x = -0.5,
    // which falls on column 0: the second segment, (0, 0) to (0, 0), is skipped.
    const int bx[4] = {-1, -1, 0, 0}, by[4] = {0, 0, 0, 0};
    EXPECT_EQ(segmentsOf(bx, by, 1), (std::vector<Segment>{{-1, 0, 0, 0}}));
    // Equal control points: every segment is skipped.
    const int cx[4] = {5, 5, 5, 5}, cy[4] = {9, 9, 9, 9};
    EXPECT_TRUE(segmentsOf(cx, cy, 6).empty());
}

// Control points at the far corners of the 16-bit plane: at level 20 the
// single-precision walk drifts a few pixels beyond the hull (its last sample
// lands on (32769, 32770), not P4). Samples are not wrapped to 16 bits, which
// would throw such a sample to the far side of the plane: the chain joins up
// from P1, no segment jumps, and no sample strays far.
TEST(CurveWalk, FarOutControlPointsDriftAFewPixelsButNeverWrap) {
    const int x[4] = {-32768, 32767, -32768, 32767}, y[4] = {32767, -32768, -32768, 32767};
    const std::vector<Segment> chain = segmentsOf(x, y, 20);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(std::get<0>(chain.front()), -32768);
    EXPECT_EQ(std::get<1>(chain.front()), 32767);
    EXPECT_EQ(chain.back(), Segment(32763, 32764, 32769, 32770));
    for (size_t i = 0; i < chain.size(); ++i) {
        const auto [xa, ya, xb, yb] = chain[i];
        for (int v : {xa, ya, xb, yb})
            ASSERT_TRUE(v >= -32768 - 16 && v <= 32767 + 16) << "segment " << i << ": " << v;
        ASSERT_TRUE(std::abs(xb - xa) < 64 && std::abs(yb - ya) < 64) << "segment " << i;
        if (i > 0) {
            ASSERT_EQ(std::make_pair(xa, ya),
                      std::make_pair(std::get<2>(chain[i - 1]), std::get<3>(chain[i - 1])));
        }
    }
}

// The three forms draw exactly the segments of the walk with their line
// operation; the blended and anti-aliased joints are blended twice.
TEST(Curve, DrawsTheSegmentsWithTheirLineOperation) {
    struct Form {
        const char *name;
        void (*curve)(SDL_Surface *, Uint8 alpha);
        void (*segment)(SDL_Surface *, Sint16, Sint16, Sint16, Sint16, Uint8 alpha);
    };
    const Form forms[] = {
        {"Curve",
         [](SDL_Surface *s, Uint8) {
             dux_Curve(s, kArch[0], kArch[1], kArch[2], kArch[3], kArch[4], kArch[5], kArch[6],
                       kArch[7], 0, 0x00FFFFFF);
         },
         [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8) {
             dux_SegmentRaw(s, x1, y1, x2, y2, 0x00FFFFFF);
         }},
        {"CurveAlpha",
         [](SDL_Surface *s, Uint8 a) {
             dux_CurveAlpha(s, kArch[0], kArch[1], kArch[2], kArch[3], kArch[4], kArch[5],
                            kArch[6], kArch[7], 1, 0x00FFFFFF, a);
         },
         [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 a) {
             dux_SegmentAlphaRaw(s, x1, y1, x2, y2, 0x00FFFFFF, a);
         }},
        {"SmoothCurveAlpha",
         [](SDL_Surface *s, Uint8 a) {
             dux_SmoothCurveAlpha(s, kArch[0], kArch[1], kArch[2], kArch[3], kArch[4], kArch[5],
                                  kArch[6], kArch[7], -3, 0x00FFFFFF, a);
         },
         [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 a) {
             dux_SmoothSegmentAlphaRaw(s, x1, y1, x2, y2, 0x00FFFFFF, a);
         }},
    };
    for (const Form &f : forms) {
        SurfacePtr viaCurve = make(Format::Xrgb8888, 20, 16);
        SurfacePtr viaLines = make(Format::Xrgb8888, 20, 16);
        f.curve(viaCurve.get(), 128);
        f.segment(viaLines.get(), 0, 0, 8, 12, 128);
        f.segment(viaLines.get(), 8, 12, 16, 0, 128);
        EXPECT_TRUE(sameSurface(viaCurve.get(), viaLines.get())) << f.name;
        if (f.curve != forms[0].curve) {
            // 0 -> 127 -> 191 per channel: the joint is blended twice.
            EXPECT_EQ(pixel(viaCurve.get(), 8, 12), 0x00BFBFBFu) << f.name;
            EXPECT_EQ(pixel(viaCurve.get(), 0, 0), 0x007F7F7Fu) << f.name;
        }
    }
}

// ---- Refreshes, locks and switches -------------------------------------------------

struct CurveForm {
    const char *name;
    void (*draw)(SDL_Surface *, const Sint16 (&p)[8]);
};
void PrintTo(const CurveForm &f, std::ostream *os) { *os << f.name; }
std::string curveFormName(const testing::TestParamInfo<CurveForm> &i) { return i.param.name; }

const CurveForm kCurveForms[] = {
    {"Curve",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_Curve(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 0xFFFF);
     }},
    {"CurveRgb",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_CurveRgb(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 255, 255, 255);
     }},
    {"CurveAlpha",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_CurveAlpha(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 0xFFFF, 128);
     }},
    {"CurveAlphaRgb",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_CurveAlphaRgb(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 255, 255, 255,
                           128);
     }},
    {"SmoothCurve",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_SmoothCurve(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 0xFFFF);
     }},
    {"SmoothCurveRgb",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_SmoothCurveRgb(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 255, 255, 255);
     }},
    {"SmoothCurveAlpha",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_SmoothCurveAlpha(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 0xFFFF, 128);
     }},
    {"SmoothCurveAlphaRgb",
     [](SDL_Surface *s, const Sint16 (&p)[8]) {
         dux_SmoothCurveAlphaRgb(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 4, 255, 255,
                                 255, 128);
     }},
};

class CurveRefresh : public testing::TestWithParam<CurveForm> {};

// One refresh: the box of P1 and of the segments drawn, not of the control
// points. Four equal control points draw nothing and refresh P1's pixel.
TEST_P(CurveRefresh, RefreshesTheBoxOfTheSegmentsOnce) {
    SDL_Surface *screen = openScreen();
    SDL_FillRect(screen, nullptr, 0);
    recorder().clear();
    const Sint16 arch[8] = {10, 100, 10, 20, 90, 20, 90, 100};
    GetParam().draw(screen, arch);
    // The samples reach y = 100 - 80 * 3 / 4 = 40 at the middle.
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{10, 40, 81, 61}}));

    SDL_FillRect(screen, nullptr, 0);
    recorder().clear();
    const Sint16 point[8] = {30, 7, 30, 7, 30, 7, 30, 7};
    GetParam().draw(screen, point);
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{30, 7, 1, 1}}));
    EXPECT_EQ(pixel(screen, 30, 7), 0u);

    recorder().clear();
    dux_AutoUpdateOff();
    GetParam().draw(screen, arch);
    EXPECT_EQ(dux_AutoUpdateState(), 0);
    dux_AutoUpdateOn();
    EXPECT_TRUE(recorder().updates.empty());
}

// Whatever the switches were, the curve leaves them so, drawn or not; it locks
// a must-lock surface once when locking is on and not at all when it is off.
TEST_P(CurveRefresh, LocksOnceAndLeavesBothSwitchesAsTheyWere) {
    const Sint16 arch[8] = {2, 25, 2, 2, 30, 2, 30, 25};
    for (const bool failLock : {false, true}) {
        for (const int switches : {0, 1, 2, 3}) {
            SurfacePtr s = makeMustLock(Format::Rgb565, 40, 30);
            const bool updates = switches & 1, locking = switches & 2;
            updates ? dux_AutoUpdateOn() : dux_AutoUpdateOff();
            locking ? dux_LockingOn() : dux_LockingOff();
            recorder().clear();
            recorder().failLocks = failLock;
            if (locking) {
                GetParam().draw(s.get(), arch);
            } else {
                // With locking off the caller holds the lock.
                const RealLock held(s.get());
                GetParam().draw(s.get(), arch);
            }
            recorder().failLocks = false;
            EXPECT_EQ(dux_AutoUpdateState(), updates ? 1 : 0) << switches << failLock;
            EXPECT_EQ(dux_LockingState(), locking ? 1 : 0) << switches << failLock;
            EXPECT_EQ(recorder().locks, locking ? 1 : 0) << switches << failLock;
            EXPECT_EQ(recorder().unlocks, locking && !failLock ? 1 : 0) << switches << failLock;
            const RealLock held(s.get());
            EXPECT_EQ(pixel(s.get(), 30, 25) != 0, !(locking && failLock)) << switches << failLock;
        }
    }
    dux_AutoUpdateOn();
    dux_LockingOn();
}

INSTANTIATE_TEST_SUITE_P(AllForms, CurveRefresh, testing::ValuesIn(kCurveForms), curveFormName);

} // namespace
