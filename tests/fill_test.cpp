// The one-pixel column fill and the short row fill must lay down exactly the
// bytes SDL_FillRect does.
#include <gtest/gtest.h>

#include <random>

#include "harness.h"
#include "surface/fill.h"

using namespace harness;
using dux::detail::Box;

namespace {

// Random columns (or rows) through dux and through SDL_FillRect, on two
// surfaces that start alike, must leave them alike.
void expectFillsMatchSdl(SDL_Surface *ours, SDL_Surface *sdl, unsigned seed, bool rows) {
    ASSERT_TRUE(dux::detail::column_fill_applies(ours));
    std::mt19937 rng(seed);
    const auto below = [&rng](int n) {
        return static_cast<int>(rng() % static_cast<unsigned>(n));
    };
    for (int i = 0; i < 300; ++i) {
        const Uint32 colour = i == 0 ? 0u : static_cast<Uint32>(rng());
        Box box;
        if (rows) {
            const int y = below(ours->h), x1 = below(ours->w), x2 = below(ours->w);
            box = Box::spanning(x1, y, x2, y);
            dux::detail::fill_row(ours, box, colour);
        } else {
            const int x = below(ours->w), y1 = below(ours->h), y2 = below(ours->h);
            box = Box::spanning(x, y1, x, y2);
            dux::detail::fill_column(ours, box, colour);
        }
        SDL_Rect r{static_cast<Sint16>(box.left), static_cast<Sint16>(box.top),
                   static_cast<Uint16>(box.width()), static_cast<Uint16>(box.height())};
        // SDL documents its fill colour as a pixel of the surface's format.
        SDL_FillRect(sdl, &r, dux::detail::one_pixel_of(sdl->format, colour));
        ASSERT_TRUE(sameSurface(ours, sdl)) << (rows ? "row " : "column ") << i;
    }
}

} // namespace

TEST(RowFill, WritesTheBytesSdlFillRectWritesOnEveryFormat) {
    for (Format f : kAllFormats) {
        SCOPED_TRACE(name(f));
        SurfacePtr ours = make(f, 70, 9), sdl = make(f, 70, 9);
        randomise(ours.get(), 4);
        randomise(sdl.get(), 4);
        expectFillsMatchSdl(ours.get(), sdl.get(), 21, true);
    }
}

TEST(ColumnFill, WritesTheBytesSdlFillRectWritesOnEveryFormat) {
    for (Format f : kAllFormats) {
        SCOPED_TRACE(name(f));
        SurfacePtr ours = make(f, 13, 17), sdl = make(f, 13, 17);
        expectFillsMatchSdl(ours.get(), sdl.get(), 11, false);
    }
    // 24 bits with red in the low byte.
    SurfacePtr ours(SDL_CreateRGBSurface(0, 13, 17, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0));
    SurfacePtr sdl(SDL_CreateRGBSurface(0, 13, 17, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0));
    expectFillsMatchSdl(ours.get(), sdl.get(), 12, false);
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
