// Seed fill: what joins the region and what stops it, on every depth; the
// lock and the absence of a refresh; regions too large for a fixed stack.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dux.h"
#include "failing_allocation.h"
#include "harness.h"

using namespace harness;

namespace {

// Paints a picture onto the surface: '.' value 0, '#' value `wall`.
void paint(SDL_Surface *s, const Picture &p, Uint32 wall) {
    for (size_t y = 0; y < p.size(); ++y)
        for (size_t x = 0; x < p[y].size(); ++x)
            setPixel(s, static_cast<int>(x), static_cast<int>(y), p[y][x] == '#' ? wall : 0);
}

class SeedFillOnFormat : public testing::TestWithParam<Format> {};

// The inside of two outlines that touch at a corner: the fill stops at every
// side and corner and does not leak diagonally into the second box.
TEST_P(SeedFillOnFormat, StopsAtOutlinesAndTheirCorners) {
    SurfacePtr s = make(GetParam(), 14, 9);
    const Uint32 wall = SDL_MapRGB(s->format, 255, 255, 255);
    const Uint32 fill = SDL_MapRGB(s->format, 255, 0, 0);
    paint(s.get(),
          {"..............", ".#####........", ".#...#........", ".#...#........",
           ".#####........", "......######..", "......#....#..", "......######..",
           ".............."},
          wall);
    dux_SeedFill(s.get(), 3, 2, fill);
    expectPicture(s.get(), std::string("seed_fill_corners_") + name(GetParam()),
                  {"..............", ".#####........", ".#ooo#........", ".#ooo#........",
                   ".#####........", "......######..", "......#....#..", "......######..",
                   ".............."},
                  {{'.', 0}, {'#', wall}, {'o', fill}});
}

// dux_SeedFillAnyDepth, through the pixel operations, leaves exactly the
// pixels the direct fill leaves, on a random ragged region.
TEST_P(SeedFillOnFormat, AnyDepthFillsWhatTheDirectFillFills) {
    SurfacePtr direct = make(GetParam(), 40, 30), viaPixels = make(GetParam(), 40, 30);
    std::mt19937 rng(5);
    const Uint32 wall = SDL_MapRGB(direct->format, 0, 0, 255);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (rng() % 100 < 38) {
                setPixel(direct.get(), x, y, wall);
                setPixel(viaPixels.get(), x, y, wall);
            }
    const SDL_Rect clip{3, 2, 33, 25};
    SDL_SetClipRect(direct.get(), &clip);
    SDL_SetClipRect(viaPixels.get(), &clip);
    setPixel(direct.get(), 20, 15, 0);
    setPixel(viaPixels.get(), 20, 15, 0);
    const std::vector<Uint8> before = snapshot(direct.get());
    const Uint32 fill = SDL_MapRGB(direct->format, 0, 255, 0);
    dux_SeedFill(direct.get(), 20, 15, fill);
    dux_SeedFillAnyDepth(viaPixels.get(), 20, 15, fill);
    EXPECT_TRUE(sameSurface(direct.get(), viaPixels.get()));
    EXPECT_GT(changedPixels(direct.get(), before).size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, SeedFillOnFormat, testing::ValuesIn(kAllFormats), formatName);

TEST(SeedFill, StopsAtTheClipRectangle) {
    SurfacePtr s = make(Format::Rgb565, 12, 8);
    const SDL_Rect clip{2, 1, 6, 5};
    SDL_SetClipRect(s.get(), &clip);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_SeedFill(s.get(), 4, 3, 0x1234);
    EXPECT_EQ(changedPixels(s.get(), before), boxPixels(2, 1, 7, 5));
    // A seed outside the clip rectangle changes nothing.
    const std::vector<Uint8> filled = snapshot(s.get());
    dux_SeedFill(s.get(), 9, 3, 0x4321);
    dux_SeedFill(s.get(), 4, 6, 0x4321);
    EXPECT_TRUE(sameSurface(s.get(), filled));
}

// Matching is exact on raw values: a neighbour one unit away is a wall.
TEST(SeedFill, AOneUnitDifferenceIsAWall) {
    SurfacePtr s = make(Format::Xrgb8888, 6, 3);
    paint(s.get(), {"..#...", "..#...", "..#..."}, 1);
    dux_SeedFill(s.get(), 0, 0, 0xABCDEF);
    expectPicture(s.get(), "seed_fill_one_unit", {"oo#...", "oo#...", "oo#..."},
                  {{'.', 0}, {'#', 1}, {'o', 0xABCDEF}});
}

// A seed that already holds the colour changes nothing, and the lock taken
// for the fill is released; the fill never refreshes the screen.
TEST(SeedFill, LocksOnceUnlocksAlwaysAndNeverRefreshes) {
    SurfacePtr s = makeMustLock(Format::Rgb565, 10, 10);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_SeedFill(s.get(), 3, 3, 0);
    EXPECT_TRUE(sameSurface(s.get(), before));
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    EXPECT_EQ(s->locked, 0u);

    recorder().clear();
    dux_SeedFill(s.get(), 3, 3, 0x0F0F);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    EXPECT_EQ(pixel(s.get(), 9, 9), 0x0F0Fu);

    recorder().clear();
    recorder().failLocks = true;
    const std::vector<Uint8> filled = snapshot(s.get());
    dux_SeedFill(s.get(), 3, 3, 0x00F0);
    EXPECT_TRUE(sameSurface(s.get(), filled));
    EXPECT_EQ(recorder().unlocks, 0);

    recorder().clear();
    SDL_Surface *screen = SDL_GetVideoSurface();
    dux_SeedFillRgb(screen, 5, 5, 255, 255, 255);
    EXPECT_EQ(pixel(screen, 100, 100), 0xFFFFu);
    EXPECT_TRUE(recorder().updates.empty());
}

// A colour with bits the depth cannot hold is stored cut to the depth; when
// that is what the seed already holds, the fill has nothing to do, and ends.
TEST(SeedFill, AColourWiderThanTheDepthEnds) {
    SurfacePtr s = make(Format::Rgb565, 8, 8);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_SeedFill(s.get(), 1, 1, 0x10000);
    EXPECT_TRUE(sameSurface(s.get(), before));
    dux_SeedFill(s.get(), 1, 1, 0x1ABCD);
    EXPECT_EQ(pixel(s.get(), 7, 7), 0xABCDu);
}

// A comb: an open top row and thousands of open teeth hanging from it. Filled from the bottom of
// the first tooth, the top row leaks into every other tooth at once, far more segments than a
// fixed stack of 1000 holds.
SurfacePtr comb(int teeth, int h) {
    SurfacePtr s = make(Format::Palette8, 2 * teeth - 1, h);
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < s->w; x += 2)
            setPixel(s.get(), x, y, 7);
    return s;
}

TEST(SeedFill, FillsACombWithThousandsOfTeethWhole) {
    SurfacePtr s = comb(5000, 12);
    dux_SeedFill(s.get(), 0, s->h - 1, 3);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            ASSERT_EQ(pixel(s.get(), x, y), (y > 0 && x % 2 == 1) ? 7u : 3u)
                << "(" << x << ", " << y << ")";
}

// Only when the stack cannot grow does the fill stop short, and then it says
// so.
TEST(SeedFill, ReportsOutOfMemoryWhenTheStackCannotGrow) {
    SurfacePtr s = comb(5000, 12);
    SDL_ClearError();
    {
        const FailAllocation fail(1);
        dux_SeedFill(s.get(), 0, s->h - 1, 3);
    }
    EXPECT_STREQ(SDL_GetError(), "DUX - Out of memory");
    EXPECT_EQ(pixel(s.get(), 0, 0), 3u);
    EXPECT_EQ(pixel(s.get(), s->w - 1, s->h - 1), 0u); // the last tooth was never reached
}

} // namespace
