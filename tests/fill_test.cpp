// The one-pixel column fill must lay down exactly the bytes SDL_FillRect does.
#include <gtest/gtest.h>

#include <random>

#include "harness.h"
#include "surface/fill.h"

using namespace harness;
using dux::detail::Box;

namespace {

void expectColumnsMatchSdl(SDL_Surface *ours, SDL_Surface *sdl, unsigned seed) {
    ASSERT_TRUE(dux::detail::column_fill_applies(ours));
    std::mt19937 rng(seed);
    for (int i = 0; i < 300; ++i) {
        const int x = static_cast<int>(rng() % static_cast<unsigned>(ours->w));
        const int y1 = static_cast<int>(rng() % static_cast<unsigned>(ours->h));
        const int y2 = static_cast<int>(rng() % static_cast<unsigned>(ours->h));
        const Uint32 colour = i == 0 ? 0u : static_cast<Uint32>(rng());
        const Box column = Box::spanning(x, y1, x, y2);
        dux::detail::fill_column(ours, column, colour);
        SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(column.top), 1,
                   static_cast<Uint16>(column.height())};
        SDL_FillRect(sdl, &r, colour);
        ASSERT_EQ(snapshot(ours), snapshot(sdl)) << "column " << i;
    }
}

} // namespace

TEST(ColumnFill, WritesTheBytesSdlFillRectWritesOnEveryFormat) {
    for (Format f : kAllFormats) {
        SCOPED_TRACE(name(f));
        SurfacePtr ours = make(f, 13, 17), sdl = make(f, 13, 17);
        expectColumnsMatchSdl(ours.get(), sdl.get(), 11);
    }
    // 24 bits with red in the low byte.
    SurfacePtr ours(SDL_CreateRGBSurface(0, 13, 17, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0));
    SurfacePtr sdl(SDL_CreateRGBSurface(0, 13, 17, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0));
    expectColumnsMatchSdl(ours.get(), sdl.get(), 12);
}

TEST(ColumnFill, LeavesSurfacesThatNeedLockingToSdl) {
    SurfacePtr locked = makeMustLock(Format::Rgb565);
    EXPECT_FALSE(dux::detail::column_fill_applies(locked.get()));
}

TEST(ColumnFill, LeavesThreeByteLayoutsWithoutWholeByteChannelsToSdl) {
    SurfacePtr odd = makeWithMasks(4, 4, 24, 0xFC0000, 0x03F000, 0x000FC0, 0);
    if (!odd)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    EXPECT_FALSE(dux::detail::column_fill_applies(odd.get()));
}
