// Blended and anti-aliased lines: the pair weights of the anti-aliased walk,
// their scaling by alpha, the fall-back of straight lines to the plain forms,
// the pending alpha, refreshes and locking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr Uint32 kWhite32 = 0x00FFFFFF;

// A pixel of the anti-aliased line from (0, 0) to (10, 3) and the intensity
// it is owed, opaque and at alpha 128 (weight * 128 / 255, truncated).
struct Weighted {
    int x, y;
    Uint8 opaque, half;
};
const Weighted kTenByThree[] = {
    {1, 0, 179, 89},  {1, 1, 76, 38},   {2, 0, 102, 51},  {2, 1, 153, 76}, {3, 0, 25, 12},
    {3, 1, 230, 115}, {4, 1, 204, 102}, {4, 2, 51, 25},   {5, 1, 128, 64}, {5, 2, 127, 63},
    {6, 1, 51, 25},   {6, 2, 204, 102}, {7, 2, 230, 115}, {7, 3, 25, 12},  {8, 2, 153, 76},
    {8, 3, 102, 51},  {9, 2, 76, 38},   {9, 3, 179, 89},
};

// The picture the line should leave on a random background: each listed
// pixel blended once with its intensity, the end points with `ends`.
std::vector<Uint8> expectedTenByThree(Format f, bool half, Uint32 colour) {
    SurfacePtr s = make(f, 16, 8);
    randomise(s.get(), 3);
    const Uint8 ends = half ? 128 : 255;
    dux_StorePixelAlpha(s.get(), 0, 0, colour, ends);
    for (const Weighted &p : kTenByThree)
        dux_StorePixelAlpha(s.get(), p.x, p.y, colour, half ? p.half : p.opaque);
    dux_StorePixelAlpha(s.get(), 10, 3, colour, ends);
    return snapshot(s.get());
}

class SmoothSegmentOnFormat : public testing::TestWithParam<Format> {};

// Both directions share out the same pixels with the same weights: the walk
// always starts at the upper end.
TEST_P(SmoothSegmentOnFormat, SharesTheTenByThreeLineAsWorkedOutInBothDirections) {
    for (const bool half : {false, true}) {
        for (const bool reversed : {false, true}) {
            SurfacePtr s = make(GetParam(), 16, 8);
            randomise(s.get(), 3);
            const Uint32 colour = SDL_MapRGB(s->format, 250, 140, 30);
            const Sint16 x1 = reversed ? 10 : 0, y1 = reversed ? 3 : 0;
            dux_SmoothSegmentAlpha(s.get(), x1, y1, static_cast<Sint16>(10 - x1),
                                   static_cast<Sint16>(3 - y1), colour, half ? 128 : 255);
            EXPECT_TRUE(sameSurface(s.get(), expectedTenByThree(GetParam(), half, colour)))
                << (half ? "alpha 128" : "opaque") << (reversed ? ", reversed" : "");
        }
    }
}

// A steep line is the flat one with x and y exchanged: column pairs instead
// of row pairs, the same weights.
TEST_P(SmoothSegmentOnFormat, SharesASteepLineByColumnPairs) {
    SurfacePtr s = make(GetParam(), 8, 16);
    randomise(s.get(), 5);
    SurfacePtr expected = make(GetParam(), 8, 16);
    randomise(expected.get(), 5);
    const Uint32 colour = SDL_MapRGB(s->format, 20, 240, 100);
    dux_SmoothSegment(s.get(), 3, 10, 0, 0, colour);
    // From (0, 0), the upper end, down to (3, 10): (0, 0)-(10, 3) transposed.
    dux_StorePixelAlpha(expected.get(), 3, 10, colour, 255);
    for (const Weighted &p : kTenByThree)
        dux_StorePixelAlpha(expected.get(), p.y, p.x, colour, p.opaque);
    dux_StorePixelAlpha(expected.get(), 0, 0, colour, 255);
    EXPECT_TRUE(sameSurface(s.get(), expected.get()));
}

// A line whose bounding box lies inside the clip rectangle is walked in pixel
// memory with no clip test; one reaching beyond it is clipped point by point.
// The two must light the same pixels: each random line is drawn once with the
// whole surface as clip rectangle and once with the first column of its box
// cut off, and the pictures must agree everywhere but in that column, which
// the second leaves alone.
TEST_P(SmoothSegmentOnFormat, LinesInsideTheClipRectangleMatchThePointByPointPath) {
    using Draw = void (*)(SDL_Surface *, const Sint16(&l)[4], Uint8 alpha);
    const Draw forms[] = {
        [](SDL_Surface *s, const Sint16(&l)[4], Uint8 a) {
            dux_SegmentAlpha(s, l[0], l[1], l[2], l[3], SDL_MapRGB(s->format, 40, 200, 90), a);
        },
        [](SDL_Surface *s, const Sint16(&l)[4], Uint8 a) {
            dux_SmoothSegmentAlpha(s, l[0], l[1], l[2], l[3], SDL_MapRGB(s->format, 240, 9, 90),
                                   a);
        },
        [](SDL_Surface *s, const Sint16(&l)[4], Uint8) {
            dux_GradientSegment(s, l[0], l[1], l[2], l[3], 10, 200, 30, 250, 0, 180);
        },
        [](SDL_Surface *s, const Sint16(&l)[4], Uint8 a) {
            dux_SmoothGradientSegmentAlpha(s, l[0], l[1], l[2], l[3], 10, 200, 30, 250, 0, 180, a);
        },
    };
    constexpr int kW = 48, kH = 40;
    std::mt19937 rng(31);
    for (int form = 0; form < 4; ++form) {
        for (int i = 0; i < 150; ++i) {
            const Sint16 l[4] = {Sint16(rng() % kW), Sint16(rng() % kH), Sint16(rng() % kW),
                                 Sint16(rng() % kH)};
            const Uint8 alpha = i % 4 == 0 ? 255 : static_cast<Uint8>(rng());
            const int left = std::min(l[0], l[2]);
            if (left == std::max(l[0], l[2]))
                continue;
            SurfacePtr whole = make(GetParam(), kW, kH), cut = make(GetParam(), kW, kH);
            randomise(whole.get(), static_cast<unsigned>(i));
            randomise(cut.get(), static_cast<unsigned>(i));
            SDL_Rect clip{static_cast<Sint16>(left + 1), 0, static_cast<Uint16>(kW - left - 1),
                          kH};
            SDL_SetClipRect(cut.get(), &clip);
            std::vector<Uint32> column;
            for (int y = 0; y < kH; ++y)
                column.push_back(pixel(cut.get(), left, y));
            forms[form](whole.get(), l, alpha);
            forms[form](cut.get(), l, alpha);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    ASSERT_EQ(pixel(cut.get(), x, y), x == left ? column[static_cast<size_t>(y)]
                                                                : pixel(whole.get(), x, y))
                        << "form " << form << " (" << l[0] << ", " << l[1] << ")-(" << l[2] << ", "
                        << l[3] << ") alpha " << int(alpha) << " at (" << x << ", " << y << ")";
        }
    }
}

std::string formatName(const testing::TestParamInfo<Format> &info) { return name(info.param); }

INSTANTIATE_TEST_SUITE_P(AllFormats, SmoothSegmentOnFormat, testing::ValuesIn(kAllFormats),
                         formatName);

// Straight and exactly diagonal lines have nothing to share out: opaque they
// are dux_Segment, blended dux_SegmentAlpha, clipping included.
TEST(SmoothSegment, StraightAndDiagonalLinesAreThePlainLines) {
    const Sint16 lines[][4] = {{2, 5, 30, 5},    {30, 5, 2, 5},    {7, 1, 7, 40},  {7, 40, 7, 1},
                               {-5, -5, 20, 20}, {20, 20, -5, -5}, {40, 2, 2, 40}, {3, 3, 3, 3},
                               {-50, 9, 50, 9},  {12, 60, 12, -60}};
    SDL_Rect clip{1, 2, 25, 20};
    for (const auto &l : lines) {
        for (const Uint8 alpha : {Uint8{255}, Uint8{100}}) {
            SurfacePtr smooth = make(Format::Rgb565, 32, 32), plain = make(Format::Rgb565, 32, 32);
            for (SDL_Surface *s : {smooth.get(), plain.get()}) {
                randomise(s, 9);
                SDL_SetClipRect(s, &clip);
            }
            dux_SmoothSegmentAlpha(smooth.get(), l[0], l[1], l[2], l[3], 0xF81F, alpha);
            if (alpha == 255)
                dux_Segment(plain.get(), l[0], l[1], l[2], l[3], 0xF81F);
            else
                dux_SegmentAlpha(plain.get(), l[0], l[1], l[2], l[3], 0xF81F, alpha);
            EXPECT_TRUE(sameSurface(smooth.get(), plain.get()))
                << "(" << l[0] << ", " << l[1] << ")-(" << l[2] << ", " << l[3] << ") alpha "
                << int(alpha);
        }
    }
}

// A line across most of the 16-bit plane: its minor extent times 65536 no
// longer fits 32 bits, yet the pairs must still follow the line. On a 64 x 64
// surface, the part of the line from (-32468, -19968) to (32532, 20032) that
// crosses it (through (32, 32), slope 8 / 13) lights only pixels within two
// rows of the true line (the step is truncated to 16 bits of fraction, which
// over 32500 steps puts the pairs up to half a row behind), and lights some in
// every column.
TEST(SmoothSegment, ALineAcrossThePlaneStaysOnItsCourse) {
    for (const bool reversed : {false, true}) {
        SurfacePtr s = make(Format::Xrgb8888, 64, 64);
        if (reversed)
            dux_SmoothSegment(s.get(), 32532, 20032, -32468, -19968, kWhite32);
        else
            dux_SmoothSegment(s.get(), -32468, -19968, 32532, 20032, kWhite32);
        std::vector<bool> columnLit(64, false);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (pixel(s.get(), x, y) == 0)
                    continue;
                const double onLine = 32 + (x - 32) * 8.0 / 13.0;
                EXPECT_LT(std::abs(y - onLine), 2.0) << "(" << x << ", " << y << ")";
                columnLit[static_cast<size_t>(x)] = true;
            }
        }
        EXPECT_EQ(std::count(columnLit.begin(), columnLit.end(), true), 64);
    }
}

// ---- Blended lines -------------------------------------------------------------

class SegmentAlphaOnFormat : public testing::TestWithParam<Format> {};

// The blended line blends every point of the walk once, each clipped on its
// own: the same picture as walking the line through dux_BlendPendingPixel,
// for lines inside, across and outside a clip rectangle smaller than the
// surface.
TEST_P(SegmentAlphaOnFormat, BlendsEveryPointOfTheWalkOnceClippedPointByPoint) {
    SurfacePtr viaLine = make(GetParam(), 48, 40), viaPoints = make(GetParam(), 48, 40);
    SDL_Rect clip{5, 4, 30, 25};
    for (SDL_Surface *s : {viaLine.get(), viaPoints.get()}) {
        randomise(s, 21);
        SDL_SetClipRect(s, &clip);
    }
    std::mt19937 rng(5);
    auto coordinate = [&] { return static_cast<Sint16>(static_cast<int>(rng() % 70) - 10); };
    for (int i = 0; i < 300; ++i) {
        const Sint16 x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        const Uint32 colour =
            SDL_MapRGB(viaLine->format, Uint8(rng()), Uint8(rng()), Uint8(rng()));
        const Uint8 alpha = i % 10 == 0 ? 255 : static_cast<Uint8>(rng());
        dux_SegmentAlpha(viaLine.get(), x1, y1, x2, y2, colour, alpha);
        dux_pendingAlpha = alpha;
        dux_SegmentEach(viaPoints.get(), x1, y1, x2, y2, colour, dux_BlendPendingPixel);
    }
    EXPECT_TRUE(sameSurface(viaLine.get(), viaPoints.get()));
}

INSTANTIATE_TEST_SUITE_P(AllFormats, SegmentAlphaOnFormat, testing::ValuesIn(kAllFormats),
                         formatName);

TEST(SegmentAlpha, Alpha255StoresTheColourAlpha0ChangesNothingAndThePendingAlphaStays) {
    SurfacePtr s = make(Format::Argb8888, 20, 20);
    randomise(s.get(), 4);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_SegmentAlphaRaw(s.get(), 1, 2, 17, 9, 0x80123456, 0);
    EXPECT_TRUE(sameSurface(s.get(), before));
    EXPECT_EQ(dux_pendingAlpha, 0);
    dux_SegmentAlphaRaw(s.get(), 1, 2, 17, 9, 0x80123456, 255);
    EXPECT_EQ(dux_pendingAlpha, 255);
    // (1, 2) to (17, 9): 17 points, the minor step late.
    for (int k = 0; k <= 16; ++k)
        EXPECT_EQ(pixel(s.get(), 1 + k, 2 + k * 8 / 17), 0x80123456u) << "point " << k;
    dux_SegmentAlphaRaw(s.get(), 1, 2, 17, 9, 0x80123456, 77);
    EXPECT_EQ(dux_pendingAlpha, 77);
}

// ---- Refreshes and locks ---------------------------------------------------------

struct LineForm {
    const char *name;
    void (*draw)(SDL_Surface *, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2);
};
void PrintTo(const LineForm &f, std::ostream *os) { *os << f.name; }
std::string lineFormName(const testing::TestParamInfo<LineForm> &i) { return i.param.name; }

const LineForm kLockingForms[] = {
    {"SegmentAlpha", [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2,
                        Sint16 y2) { dux_SegmentAlpha(s, x1, y1, x2, y2, 0xFFFF, 128); }},
    {"SegmentAlphaRgb",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_SegmentAlphaRgb(s, x1, y1, x2, y2, 255, 255, 255, 128);
     }},
    {"SmoothSegment", [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2,
                         Sint16 y2) { dux_SmoothSegment(s, x1, y1, x2, y2, 0xFFFF); }},
    {"SmoothSegmentRgb",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_SmoothSegmentRgb(s, x1, y1, x2, y2, 255, 255, 255);
     }},
    {"SmoothSegmentAlpha",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_SmoothSegmentAlpha(s, x1, y1, x2, y2, 0xFFFF, 128);
     }},
    {"SmoothSegmentAlphaRgb",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_SmoothSegmentAlphaRgb(s, x1, y1, x2, y2, 255, 255, 255, 128);
     }},
    {"GradientSegment",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_GradientSegment(s, x1, y1, x2, y2, 255, 0, 0, 0, 0, 255);
     }},
    {"GradientSegmentAlpha",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_GradientSegmentAlpha(s, x1, y1, x2, y2, 255, 0, 0, 0, 0, 255, 128);
     }},
    {"SmoothGradientSegment",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_SmoothGradientSegment(s, x1, y1, x2, y2, 255, 0, 0, 0, 0, 255);
     }},
    {"SmoothGradientSegmentAlpha",
     [](SDL_Surface *s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
         dux_SmoothGradientSegmentAlpha(s, x1, y1, x2, y2, 255, 0, 0, 0, 0, 255, 128);
     }},
};

class LockingLine : public testing::TestWithParam<LineForm> {};

// Each refreshes the bounding box of its unclipped end points, once, in
// whichever order they come, straight lines included; with updates off it
// refreshes nothing.
TEST_P(LockingLine, RefreshesTheUnclippedBoundingBoxOnce) {
    SDL_Surface *screen = openScreen();
    const Sint16 lines[][4] = {{-20, 40, 30, 7}, {30, 7, -20, 40}, {400, 5, 400, 500}};
    const SDL_Rect boxes[] = {{0, 7, 51, 34}, {0, 7, 51, 34}, {400, 5, 1, 325}};
    for (int i = 0; i < 3; ++i) {
        recorder().clear();
        GetParam().draw(screen, lines[i][0], lines[i][1], lines[i][2], lines[i][3]);
        EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>{boxes[i]}) << "line " << i;
    }
    recorder().clear();
    dux_AutoUpdateOff();
    GetParam().draw(screen, 1, 1, 20, 9);
    dux_AutoUpdateOn();
    EXPECT_TRUE(recorder().updates.empty());
}

// A must-lock surface: drawn under one lock, or not at all when the lock fails
// (and then the pending alpha is not touched either).
TEST_P(LockingLine, DrawsUnderOneLockAndNothingWhenTheLockFails) {
    SurfacePtr s = makeMustLock(Format::Rgb565, 40, 30);
    std::vector<Uint8> before;
    {
        const RealLock held(s.get());
        before = snapshot(s.get());
    }
    recorder().clear();
    recorder().failLocks = true;
    dux_pendingAlpha = 7;
    GetParam().draw(s.get(), 2, 3, 30, 20);
    recorder().failLocks = false;
    EXPECT_EQ(dux_pendingAlpha, 7);
    EXPECT_EQ(recorder().unlocks, 0);
    {
        const RealLock held(s.get());
        EXPECT_TRUE(sameSurface(s.get(), before));
    }
    recorder().clear();
    GetParam().draw(s.get(), 2, 3, 30, 20);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    const RealLock held(s.get());
    EXPECT_NE(snapshot(s.get()), before);
}

INSTANTIATE_TEST_SUITE_P(BlendedSmoothAndGradient, LockingLine, testing::ValuesIn(kLockingForms),
                         lineFormName);

// The Raw forms draw under the caller's lock: no lock, no refresh.
TEST(SmoothSegmentAlphaRaw, NeitherLocksNorRefreshes) {
    SDL_Surface *screen = openScreen();
    SDL_FillRect(screen, nullptr, 0);
    recorder().clear();
    dux_SmoothSegmentAlphaRaw(screen, 0, 0, 10, 3, 0xFFFF, 255);
    dux_SegmentAlphaRaw(screen, 0, 5, 10, 9, 0xFFFF, 255);
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_EQ(recorder().locks, 0);
    EXPECT_EQ(pixel(screen, 10, 3), 0xFFFFu);
    EXPECT_EQ(pixel(screen, 10, 9), 0xFFFFu);
}

} // namespace
