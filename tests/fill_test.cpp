// The one-pixel column fill and the short row fill must lay down exactly the
// bytes SDL_FillRect does.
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

void expectRowsMatchSdl(SDL_Surface *ours, SDL_Surface *sdl, unsigned seed) {
    ASSERT_TRUE(dux::detail::column_fill_applies(ours));
    std::mt19937 rng(seed);
    for (int i = 0; i < 300; ++i) {
        const int y = static_cast<int>(rng() % static_cast<unsigned>(ours->h));
        const int x1 = static_cast<int>(rng() % static_cast<unsigned>(ours->w));
        const int x2 = static_cast<int>(rng() % static_cast<unsigned>(ours->w));
        const Uint32 colour = i == 0 ? 0u : static_cast<Uint32>(rng());
        const Box row = Box::spanning(x1, y, x2, y);
        dux::detail::fill_row(ours, row, colour);
        SDL_Rect r{static_cast<Sint16>(row.left), static_cast<Sint16>(y),
                   static_cast<Uint16>(row.width()), 1};
        SDL_FillRect(sdl, &r, colour);
        ASSERT_EQ(snapshot(ours), snapshot(sdl)) << "row " << i;
    }
}

} // namespace

TEST(RowFill, WritesTheBytesSdlFillRectWritesOnEveryFormat) {
    for (Format f : kAllFormats) {
        SCOPED_TRACE(name(f));
        SurfacePtr ours = make(f, 70, 9), sdl = make(f, 70, 9);
        randomise(ours.get(), 4);
        randomise(sdl.get(), 4);
        expectRowsMatchSdl(ours.get(), sdl.get(), 21);
    }
}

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

TEST(ColumnFill, LeavesSurfacesThatNeedLockingOrOddLayoutsToSdl) {
    SurfacePtr locked = makeMustLock(Format::Rgb565);
    EXPECT_FALSE(dux::detail::column_fill_applies(locked.get()));
    SurfacePtr odd(SDL_CreateRGBSurface(0, 4, 4, 24, 0xFC0000, 0x03F000, 0x000FC0, 0));
    EXPECT_FALSE(dux::detail::column_fill_applies(odd.get()));
}
