// The quick ways of drawing curves and gradient lines, held against the plain
// definitions on random input: the walks over pixel memory against the walk
// over coordinates, the opaque curve against its segments drawn one by one
// with dux_SegmentRaw, the gradient line against its callback form storing
// each point with dux_StorePixel, and the mapping of fixed-point channels
// against SDL_MapRGB. Every depth and byte order, clip rectangles smaller than
// the surface, figures inside, across and outside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "walks/clip_segment.h"
#include "walks/curve_walk.h"
#include "walks/line_walk.h"
#include "walks/smooth_walk.h"
#include "surface/convention.h"
#include "surface/map_rgb.h"

using namespace harness;
using dux::detail::CurveWalk;
using dux::detail::LineWalk;
using dux::detail::SmoothWalk;

namespace {

// ---- The walks over pixel memory ---------------------------------------------------

// Pixel memory of 64 x 64 one-byte pixels, addressed from its middle, where
// every walk between points within 31 of it stays.
constexpr int kSide = 64, kMiddle = 32;

std::vector<int> pointOffsets(const LineWalk &walk) {
    std::vector<int> offsets;
    walk.each_point([&](int x, int y) { offsets.push_back(y * kSide + x); });
    return offsets;
}

// The pixel walks visit the points of the coordinate walk in its order, and
// the unbranched and block walks return the last one's address; the block
// walk announces each block's length before its points and numbers them from
// 0 in each. Two lines side by side visit their points in an order of their
// own.
TEST(PixelWalks, VisitThePointsOfTheCoordinateWalk) {
    std::vector<Uint8> memory(kSide * kSide);
    Uint8 *const middle = memory.data() + kMiddle * kSide + kMiddle;
    std::mt19937 rng(5);
    auto coordinate = [&] { return static_cast<int>(rng() % 63) - 31; };
    for (int i = 0; i < 3000; ++i) {
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        const LineWalk walk(x1, y1, x2, y2);
        const std::vector<int> expected = pointOffsets(walk);
        Uint8 *first = middle + y1 * kSide + x1;
        auto offset = [&](Uint8 *p) { return static_cast<int>(p - middle); };

        std::vector<int> unbranched;
        Uint8 *last = walk.each_pixel_unbranched(
            first, 1, kSide, [&](Uint8 *p) { unbranched.push_back(offset(p)); });
        ASSERT_EQ(unbranched, expected) << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_EQ(offset(last), expected.back());

        std::vector<int> inRuns;
        walk.each_pixel_in_runs(first, 1, kSide, [&](Uint8 *p) { inRuns.push_back(offset(p)); });
        ASSERT_EQ(inRuns, expected) << x1 << "," << y1 << " " << x2 << "," << y2;

        // Beside another line, each visits its own points once.
        const LineWalk other(y2, x1, x2, y1);
        std::vector<int> both = pointOffsets(other), sideBySide;
        both.insert(both.end(), expected.begin(), expected.end());
        LineWalk::side_by_side(other, middle + x1 * kSide + y2, walk, first, 1, kSide,
                               [&](Uint8 *p) { sideBySide.push_back(offset(p)); });
        std::sort(both.begin(), both.end());
        std::sort(sideBySide.begin(), sideBySide.end());
        ASSERT_EQ(sideBySide, both) << x1 << "," << y1 << " " << x2 << "," << y2;

        for (const int block : {1, 3, 7, 128}) {
            std::vector<int> inBlocks;
            int announced = 0, numbered = 0;
            last = walk.each_pixel_in_blocks(
                first, 1, kSide, block,
                [&](int count) {
                    ASSERT_EQ(numbered, announced) << "a block began before the last ended";
                    ASSERT_TRUE(count >= 1 && count <= block);
                    announced += count;
                },
                [&](Uint8 *p, int k) {
                    ASSERT_EQ(k, numbered % block);
                    ++numbered;
                    inBlocks.push_back(offset(p));
                });
            ASSERT_EQ(inBlocks, expected)
                << x1 << "," << y1 << " " << x2 << "," << y2 << " blocks of " << block;
            ASSERT_EQ(announced, walk.points());
            ASSERT_EQ(offset(last), expected.back());
        }
    }
}

// The walk in runs visits the points of long lines in order too, whatever the
// slope: runs of every length its loops are written for, and longer.
TEST(PixelWalks, VisitLongLinesOfEverySlope) {
    constexpr int kBig = 512;
    std::vector<Uint8> memory(kBig * kBig);
    std::mt19937 rng(17);
    for (int i = 0; i < 300; ++i) {
        const int x1 = static_cast<int>(rng() % kBig), y1 = static_cast<int>(rng() % kBig);
        // Every fourth line nearly diagonal, where the minor steps crowd.
        const int x2 = static_cast<int>(rng() % kBig),
                  y2 = i % 4 == 0 ? std::clamp(y1 + (x2 - x1) + static_cast<int>(rng() % 5) - 2, 0,
                                               kBig - 1)
                                  : static_cast<int>(rng() % kBig);
        const LineWalk walk(x1, y1, x2, y2);
        std::vector<int> expected, inRuns;
        walk.each_point([&](int x, int y) { expected.push_back(y * kBig + x); });
        Uint8 *const first = memory.data() + y1 * kBig + x1;
        auto offset = [&](Uint8 *p) { return static_cast<int>(p - memory.data()); };
        walk.each_pixel_in_runs(first, 1, kBig, [&](Uint8 *p) { inRuns.push_back(offset(p)); });
        ASSERT_EQ(inRuns, expected) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

// A walk cut to a box visits exactly the points of the whole walk that lie in
// it, in order: the blended line's walk (its last point left out or not),
// and the anti-aliased walk's steps with a pixel of their pair in the box.
// End points near the box and anywhere in the 16-bit plane, boxes of one
// pixel and more.
TEST(ClippedWalks, KeepExactlyTheStepsInsideTheBox) {
    std::mt19937 rng(23);
    auto coordinate = [&](int i) {
        return i % 3 == 0 ? static_cast<int>(static_cast<Sint16>(rng()))
                          : static_cast<int>(rng() % 90) - 20;
    };
    for (int i = 0; i < 600; ++i) {
        const int x1 = coordinate(i), y1 = coordinate(i / 2), x2 = coordinate(i / 4),
                  y2 = coordinate(i / 8);
        const int left = static_cast<int>(rng() % 40), top = static_cast<int>(rng() % 40);
        const int right = left + static_cast<int>(rng() % 30),
                  bottom = top + static_cast<int>(rng() % 30);
        auto inBox = [&](int x, int y) {
            return x >= left && x <= right && y >= top && y <= bottom;
        };
        const std::string line = std::to_string(x1) + "," + std::to_string(y1) + " " +
                                 std::to_string(x2) + "," + std::to_string(y2) + " in " +
                                 std::to_string(left) + "," + std::to_string(top) + " " +
                                 std::to_string(right) + "," + std::to_string(bottom);

        for (const bool leaveOut : {false, true}) {
            LineWalk whole(x1, y1, x2, y2);
            if (leaveOut)
                whole.leave_out_last();
            std::vector<Pt> expected, kept;
            whole.each_point([&](int x, int y) {
                if (inBox(x, y))
                    expected.emplace_back(x, y);
            });
            LineWalk cut = whole;
            if (cut.keep_inside(left, top, right, bottom)) {
                ASSERT_FALSE(expected.empty()) << line;
                ASSERT_EQ(Pt(cut.start_x(), cut.start_y()), expected[0]) << line;
                cut.each_point([&](int x, int y) { kept.emplace_back(x, y); });
            }
            ASSERT_EQ(kept, expected) << line << (leaveOut ? " less its last point" : "");
        }

        const SmoothWalk whole(x1, y1, x2, y2);
        if (whole.straight())
            continue;
        using Pair = std::tuple<int, int, int, int, int>;
        std::vector<Pair> expected, kept;
        whole.each_pair([&](int nx, int ny, int fx, int fy, Uint8 w) {
            if (inBox(nx, ny) || inBox(fx, fy))
                expected.emplace_back(nx, ny, fx, fy, w);
        });
        SmoothWalk cut = whole;
        if (cut.keep_inside(left, top, right, bottom))
            cut.each_pair([&](int nx, int ny, int fx, int fy, Uint8 w) {
                kept.emplace_back(nx, ny, fx, fy, w);
            });
        ASSERT_EQ(kept, expected) << line << " anti-aliased";
    }
}

// ---- Surfaces of every layout --------------------------------------------------------

// A surface size and a clip rectangle smaller than the surface.
struct Stage {
    int w, h;
    SDL_Rect clip;
};
constexpr Stage kSmall{48, 40, {5, 4, 36, 30}};
// Lines longer than the gradient line's block of colours (512).
constexpr Stage kWide{1200, 24, {3, 2, 1190, 20}};

// Null when this SDL gives another layout for the masks. The surface holds
// random pixels and the stage's clip rectangle.
SurfacePtr makeStaged(const Layout &l, const Stage &stage, unsigned seed) {
    SurfacePtr s = makeLayout(l, stage.w, stage.h);
    if (s) {
        randomise(s.get(), seed);
        SDL_Rect c = stage.clip;
        SDL_SetClipRect(s.get(), &c);
    }
    return s;
}

// A point inside the clip rectangle, or one mostly around it (so that figures
// cross its edges or miss it) and sometimes anywhere in the 16-bit plane.
std::pair<Sint16, Sint16> pointNearClip(std::mt19937 &rng, const Stage &stage, bool inside) {
    const SDL_Rect &c = stage.clip;
    if (inside)
        return {static_cast<Sint16>(c.x + static_cast<int>(rng() % c.w)),
                static_cast<Sint16>(c.y + static_cast<int>(rng() % c.h))};
    return {randomCoordinate(rng, -8, stage.w + 8), randomCoordinate(rng, -8, stage.h + 8)};
}

class FastPaths : public testing::TestWithParam<Layout> {};

// The opaque curve gives the pixels of its segments drawn one by one with
// dux_SegmentRaw, and refreshes nothing on a surface that is not the screen.
TEST_P(FastPaths, CurveDrawsItsSegmentsWithSegmentRaw) {
    SurfacePtr viaCurve = makeStaged(GetParam(), kSmall, 3);
    SurfacePtr viaSegments = makeStaged(GetParam(), kSmall, 3);
    if (!viaCurve)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    std::mt19937 rng(11);
    for (int i = 0; i < 400; ++i) {
        // Half the curves have all four control points inside the clip
        // rectangle (their samples may still stray a pixel beyond it).
        const bool inside = i % 2 == 0;
        int x[4], y[4];
        for (int k = 0; k < 4; ++k)
            std::tie(x[k], y[k]) = pointNearClip(rng, kSmall, inside);
        const int level = i % 50 == 0 ? 12 : static_cast<int>(rng() % 10) - 1;
        const Uint32 colour = static_cast<Uint32>(rng());
        dux_Curve(viaCurve.get(), Sint16(x[0]), Sint16(y[0]), Sint16(x[1]), Sint16(y[1]),
                  Sint16(x[2]), Sint16(y[2]), Sint16(x[3]), Sint16(y[3]), level, colour);
        CurveWalk(x, y, level).each_segment([&](int xa, int ya, int xb, int yb) {
            dux_SegmentRaw(viaSegments.get(), Sint16(xa), Sint16(ya), Sint16(xb), Sint16(yb),
                           colour);
        });
        ASSERT_TRUE(sameSurface(viaCurve.get(), viaSegments.get()))
            << "curve " << i << " at level " << level;
    }
    EXPECT_TRUE(recorder().updates.empty());
}

// dux_SegmentRaw lights exactly the points of the coordinate walk of its
// clipped line, also on wide lines whose runs are longer than the walk's
// unrolled loops.
TEST_P(FastPaths, SegmentRawLightsTheWalkOfItsClippedLine) {
    for (const Stage &stage : {kSmall, kWide}) {
        SurfacePtr drawn = makeStaged(GetParam(), stage, 7);
        SurfacePtr walked = makeStaged(GetParam(), stage, 7);
        if (!drawn)
            GTEST_SKIP() << "this SDL has no surfaces of this layout";
        const dux::detail::Box clip{stage.clip.x, stage.clip.y, stage.clip.x + stage.clip.w - 1,
                                    stage.clip.y + stage.clip.h - 1};
        std::mt19937 rng(23);
        for (int i = 0; i < 300; ++i) {
            const auto [x1, y1] = pointNearClip(rng, stage, i % 2 == 0);
            const auto [x2, y2] = pointNearClip(rng, stage, i % 3 == 0);
            const Uint32 colour = static_cast<Uint32>(rng());
            dux_SegmentRaw(drawn.get(), x1, y1, x2, y2, colour);
            dux::detail::Segment line{x1, y1, x2, y2};
            if (dux::detail::clip_segment(clip, line))
                LineWalk(line.x1, line.y1, line.x2, line.y2).each_point([&](int x, int y) {
                    dux_StorePixel(walked.get(), Sint16(x), Sint16(y), colour);
                });
            ASSERT_TRUE(sameSurface(drawn.get(), walked.get()))
                << "line " << i << ": " << x1 << "," << y1 << " " << x2 << "," << y2;
        }
    }
}

// The gradient line gives the pixels of its callback form storing each point
// with dux_StorePixel, also on lines longer than a block of colours.
TEST_P(FastPaths, GradientSegmentStoresTheColoursOfItsCallbackForm) {
    for (const Stage &stage : {kSmall, kWide}) {
        SurfacePtr viaLine = makeStaged(GetParam(), stage, 4);
        SurfacePtr viaPoints = makeStaged(GetParam(), stage, 4);
        if (!viaLine)
            GTEST_SKIP() << "this SDL has no surfaces of this layout";
        std::mt19937 rng(12);
        for (int i = 0; i < 1000; ++i) {
            const bool inside = i % 3 != 0;
            const auto [x1, y1] = pointNearClip(rng, stage, inside);
            const auto [x2, y2] = pointNearClip(rng, stage, inside);
            Uint8 c[6];
            for (Uint8 &v : c)
                v = static_cast<Uint8>(rng());
            dux_GradientSegment(viaLine.get(), x1, y1, x2, y2, c[0], c[1], c[2], c[3], c[4], c[5]);
            dux_GradientSegmentEach(viaPoints.get(), x1, y1, x2, y2, c[0], c[1], c[2], c[3], c[4],
                                    c[5], [](SDL_Surface *t, Sint16 x, Sint16 y, Uint32 colour) {
                                        dux_StorePixel(t, x, y, colour);
                                    });
            ASSERT_TRUE(sameSurface(viaLine.get(), viaPoints.get()))
                << stage.w << " x " << stage.h << ", line " << i << ": (" << x1 << ", " << y1
                << ")-(" << x2 << ", " << y2 << ")";
        }
    }
}

// Mapping 16.16 fixed-point channels, by the general mapping and by the fixed
// one for the layout, is SDL_MapRGB of their bits 16 to 23, whatever the other
// bits hold; mapping those bytes themselves is too. (Channels wider than a
// byte, which the inline arithmetic cannot shift, go to SDL_MapRGB: under the
// sanitizer a shift by their loss is an error.)
TEST_P(FastPaths, FixedPointChannelsMapAsTheirIntegerBytes) {
    SurfacePtr s = makeStaged(GetParam(), kSmall, 5);
    if (!s)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    const dux::detail::RgbMap general(s->format);
    dux::detail::with_rgb_map(s->format, [&](auto fixed) {
        std::mt19937 rng(2);
        for (int i = 0; i < 5000; ++i) {
            const int r = static_cast<int>(rng()), g = static_cast<int>(rng()),
                      b = i % 2 ? static_cast<int>(rng() % (256 << 16)) : static_cast<int>(rng());
            const Uint32 sdl =
                SDL_MapRGB(s->format, Uint8(r >> 16), Uint8(g >> 16), Uint8(b >> 16));
            ASSERT_EQ(general.from_fixed(r, g, b), sdl) << r << ", " << g << ", " << b;
            ASSERT_EQ(general(Uint8(r >> 16), Uint8(g >> 16), Uint8(b >> 16)), sdl)
                << r << ", " << g << ", " << b;
            ASSERT_EQ(fixed.from_fixed(r, g, b), sdl) << r << ", " << g << ", " << b;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, FastPaths, testing::ValuesIn(kMaskLayouts), layoutName);

// On the screen the curve refreshes the box of P1 and of the segments it
// draws (as the one refresh routine sends it on), wherever they lie against
// the clip rectangle.
TEST(CurveFastPath, RefreshesTheBoxOfItsSegments) {
    SDL_Surface *screen = openScreen(120, 100, 16);
    SDL_Rect clip{10, 8, 90, 80};
    SDL_SetClipRect(screen, &clip);
    std::mt19937 rng(13);
    for (int i = 0; i < 300; ++i) {
        int x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = randomCoordinate(rng, 0, 119);
            y[k] = randomCoordinate(rng, 0, 99);
        }
        const int level = static_cast<int>(rng() % 8);
        int left = x[0], top = y[0], right = x[0], bottom = y[0];
        CurveWalk(x, y, level).each_segment([&](int xa, int ya, int xb, int yb) {
            left = std::min({left, xa, xb});
            top = std::min({top, ya, yb});
            right = std::max({right, xa, xb});
            bottom = std::max({bottom, ya, yb});
        });
        recorder().clear();
        dux::detail::refresh_area(screen, left, top, right - left + 1, bottom - top + 1);
        const std::vector<SDL_Rect> expected = updatedRects();
        recorder().clear();
        dux_Curve(screen, Sint16(x[0]), Sint16(y[0]), Sint16(x[1]), Sint16(y[1]), Sint16(x[2]),
                  Sint16(y[2]), Sint16(x[3]), Sint16(y[3]), level, 0xFFFF);
        ASSERT_EQ(updatedRects(), expected) << "curve " << i;
    }
}

} // namespace
