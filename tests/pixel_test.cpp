// Pixel access: stores, reads, rows, and the exact blend on every depth.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

// Each TEST_P below runs once for every format in harness::kAllFormats, because of the
// instantiation at the end of the pixel tests.
class EveryFormat : public testing::TestWithParam<Format> {};

// An independent model of the blend: each channel as a number, floored in
// double precision, then put back in place.
Uint32 modelBlend(SDL_Surface *s, Uint32 old, Uint32 colour, int alpha) {
    // Palette surfaces blend the RGB of the two palette entries and map the result back with
    // SDL_MapRGB. Direct-colour surfaces blend each masked channel in place. Example channel: old
    // 0x10, new 0xF0, alpha 64 gives 16 + floor(224 * 64 / 256) = 72 = 0x48.
    const SDL_PixelFormat *f = s->format;
    if (f->BytesPerPixel == 1) {
        const SDL_Color o = f->palette->colors[old], n = f->palette->colors[colour & 0xFF];
        auto ch = [&](Uint8 a, Uint8 b) {
            // (b - a) is a signed int, and floor rounds towards minus infinity, so the result
            // never passes b in either direction. Example: a 255, b 0, alpha 128 gives 255 +
            // floor(-127.5) = 127.
            return static_cast<Uint8>(a + std::floor((b - a) * alpha / 256.0));
        };
        return SDL_MapRGB(s->format, ch(o.r, n.r), ch(o.g, n.g), ch(o.b, n.b));
    }
    // out starts at zero and only masked channels are ORed in, so bits outside all four masks come
    // out zero.
    Uint32 out = 0;
    const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const Uint8 shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    for (int k = 0; k < 4; ++k) {
        // A channel with no mask, such as a missing alpha, contributes nothing.
        if (masks[k] == 0)
            continue;
        // The channel values are doubles, so (n - o) * alpha cannot overflow even for a channel at
        // shift 24.
        const double o = (old & masks[k]) >> shifts[k], n = (colour & masks[k]) >> shifts[k];
        out |= static_cast<Uint32>(o + std::floor((n - o) * alpha / 256.0)) << shifts[k];
    }
    return out;
}

} // namespace

// The clip rectangle {5, 2, 10, 6} covers x 5..14 and y 2..7. The first four stores land one step
// outside each edge and must leave the surface equal to a fresh one. The stores at (5, 2) and (14,
// 7) hit opposite inside corners.
TEST_P(EveryFormat, StoreIsClippedToTheClipRectangleAndUnclippedStoreIsNot) {
    SurfacePtr s = make(GetParam(), 20, 10);
    SDL_Rect clip{5, 2, 10, 6};
    SDL_SetClipRect(s.get(), &clip);
    const Uint32 c = 0x5A;             // a valid value on every depth
    dux_StorePixel(s.get(), 4, 3, c);  // one left of the clip rectangle
    dux_StorePixel(s.get(), 15, 3, c); // one right
    dux_StorePixel(s.get(), 6, 1, c);  // one above
    dux_StorePixel(s.get(), 6, 8, c);  // one below
    EXPECT_TRUE(sameSurface(s.get(), make(GetParam(), 20, 10).get()));
    dux_StorePixel(s.get(), 5, 2, c);
    dux_StorePixel(s.get(), 14, 7, c);
    // The unclipped store writes at (0, 0) even though that point is outside the clip rectangle.
    dux_StorePixelUnclipped(s.get(), 0, 0, c);
    EXPECT_EQ(pixel(s.get(), 5, 2), c);
    EXPECT_EQ(pixel(s.get(), 14, 7), c);
    EXPECT_EQ(pixel(s.get(), 0, 0), c);
}

TEST_P(EveryFormat, ReadPixelReturnsTheStoredValueAndZeroOutsideTheSurface) {
    SurfacePtr s = make(GetParam(), 8, 4);
    // The value fills every byte of the pixel, so a read that drops or misplaces a byte would
    // show.
    const Uint32 value = s->format->BytesPerPixel == 1   ? 0xA7
                         : s->format->BytesPerPixel == 2 ? 0xBEEF
                         : s->format->BytesPerPixel == 3 ? 0xABCDEF
                                                         : 0xFEDCBA98;
    setPixel(s.get(), 7, 3, value);
    setPixel(s.get(), 0, 0, value);
    // The clip rectangle does not limit reading.
    SDL_Rect clip{1, 1, 2, 2};
    // This clip rectangle excludes both (7, 3) and (0, 0), so reading them back proves that reads
    // ignore it.
    SDL_SetClipRect(s.get(), &clip);
    EXPECT_EQ(dux_ReadPixel(s.get(), 7, 3), value);
    EXPECT_EQ(dux_ReadPixel(s.get(), 0, 0), value);
    // Each of these points is one step past an edge of the 8x4 surface.
    EXPECT_EQ(dux_ReadPixel(s.get(), -1, 0), 0u);
    EXPECT_EQ(dux_ReadPixel(s.get(), 8, 0), 0u);
    EXPECT_EQ(dux_ReadPixel(s.get(), 0, -1), 0u);
    EXPECT_EQ(dux_ReadPixel(s.get(), 0, 4), 0u);
}

TEST_P(EveryFormat, BlendMatchesTheChannelModelForRandomPixels) {
    SurfacePtr s = make(GetParam(), 16, 16);
    std::mt19937 rng(7);
    // The first 255 rounds try alpha 0..254 once each. The later rounds pick a random alpha below
    // 255.
    for (int i = 0; i < 2000; ++i) {
        const Uint32 old = static_cast<Uint32>(rng()), colour = static_cast<Uint32>(rng());
        // Alpha 255 is a plain store, tested on its own.
        const int alpha = i < 255 ? i : static_cast<int>(rng() % 255);
        // The old value is cut to the pixel's width so setPixel gets a value that fits. colour
        // stays unmasked, so its stray high bits must not leak into the result.
        const Uint32 oldPixel = s->format->BytesPerPixel == 4   ? old
                                : s->format->BytesPerPixel == 3 ? old & 0xFFFFFF
                                : s->format->BytesPerPixel == 2 ? old & 0xFFFF
                                                                : old & 0xFF;
        setPixel(s.get(), 3, 5, oldPixel);
        dux_StorePixelAlpha(s.get(), 3, 5, colour, static_cast<Uint8>(alpha));
        // The model works from oldPixel rather than re-reading the surface, so it is independent
        // of the store that just ran.
        const Uint32 expected = modelBlend(s.get(), oldPixel, colour, alpha);
        ASSERT_EQ(pixel(s.get(), 3, 5), expected) << "old " << std::hex << oldPixel << " colour "
                                                  << colour << std::dec << " alpha " << alpha;
    }
}

// Alpha 255 must store the colour exactly, not blend it. The blend formula would fall short by
// one: old 0, new 255 gives 0 + floor(255 * 255 / 256) = 254.
TEST_P(EveryFormat, BlendAt255StoresTheColourAndAt0KeepsThePixel) {
    SurfacePtr s = make(GetParam(), 4, 4);
    const Uint32 old = SDL_MapRGB(s->format, 0x35, 0x99, 0xC0);
    const Uint32 colour = SDL_MapRGB(s->format, 0xE0, 0x10, 0x66);
    setPixel(s.get(), 1, 1, old);
    dux_StorePixelAlpha(s.get(), 1, 1, colour, 0);
    EXPECT_EQ(pixel(s.get(), 1, 1), old);
    dux_StorePixelAlpha(s.get(), 1, 1, colour, 255);
    EXPECT_EQ(pixel(s.get(), 1, 1), colour);
}

TEST_P(EveryFormat, DrawPixelLocksAMustLockSurfaceOnceAndDropsThePixelWhenLockingFails) {
    // The recorder counts the lock and unlock calls that this surface receives.
    SurfacePtr s = makeMustLock(GetParam(), 8, 8);
    dux_DrawPixel(s.get(), 2, 2, 0x11);
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
    EXPECT_EQ(pixel(s.get(), 2, 2), 0x11u);

    recorder().failLocks = true;
    // With locking failing, the draw stores nothing and calls no unlock, so unlocks stays at 1.
    dux_DrawPixelAlpha(s.get(), 3, 3, 0x22, 200);
    EXPECT_EQ(recorder().unlocks, 1);
    EXPECT_EQ(pixel(s.get(), 3, 3), 0u);

    // With locking off the caller holds the lock.
    recorder().failLocks = false;
    dux_LockingOff();
    {
        // RealLock holds the lock around the draw. The total checked afterwards leaves no room for
        // dux_DrawPixel to lock again.
        RealLock held(s.get());
        dux_DrawPixel(s.get(), 4, 4, 0x33);
    }
    EXPECT_EQ(recorder().locks, 2);
    EXPECT_EQ(pixel(s.get(), 4, 4), 0x33u);
}

// formatName supplies a readable suffix for each format's test name.
INSTANTIATE_TEST_SUITE_P(Pixel, EveryFormat, testing::ValuesIn(kAllFormats), formatName);

TEST(Blend, WhiteOverBlackAtHalfOn565GivesHalfOfEachChannelFloored) {
    SurfacePtr s = make(Format::Rgb565, 4, 4);
    // In 565, red and blue have 5 bits: 0 + floor(31 * 128 / 256) = 15. Green has 6 bits: floor(63
    // * 128 / 256) = 31.
    dux_StorePixelAlphaRgb(s.get(), 0, 0, 255, 255, 255, 128);
    EXPECT_EQ(pixel(s.get(), 0, 0), (15u << 11) | (31u << 5) | 15u);
}

TEST(Blend, ChannelInTheTopByteOfA32BitPixelDoesNotOverflow) {
    SurfacePtr s = make(Format::Rgbx8888, 4, 4);
    // Upwards into the top byte: 0 + floor(255 * 128 / 256) = 127, shifted back to bit 24.
    dux_StorePixelAlpha(s.get(), 0, 0, 0xFF000000, 128);
    EXPECT_EQ(pixel(s.get(), 0, 0), 127u << 24);
    // Downwards from the top byte: 255 + floor(-255 * 128 / 256) = 127.
    setPixel(s.get(), 1, 0, 0xFF000000);
    dux_StorePixelAlpha(s.get(), 1, 0, 0, 128);
    EXPECT_EQ(pixel(s.get(), 1, 0), 127u << 24);
}

TEST(Blend, BitsOutsideTheMasksBecomeZeroAndAlphaIsBlendedWhenMasked) {
    SurfacePtr x = make(Format::Xrgb8888, 4, 4);
    setPixel(x.get(), 0, 0, 0xAB102030);
    // All three colour channels are equal in old and new, so they stay. The top byte, 0xAB in the
    // pixel and 0xCD in the colour, is in no mask and becomes zero.
    dux_StorePixelAlpha(x.get(), 0, 0, 0xCD102030, 100);
    EXPECT_EQ(pixel(x.get(), 0, 0), 0x00102030u);

    SurfacePtr a = make(Format::Argb8888, 4, 4);
    setPixel(a.get(), 0, 0, 0x00000000);
    // Here the top byte is the alpha channel, so it blends like any other: 0 + floor(255 * 128 /
    // 256) = 0x7F.
    dux_StorePixelAlpha(a.get(), 0, 0, 0xFF000000, 128);
    EXPECT_EQ(pixel(a.get(), 0, 0), 0x7F000000u);
}

TEST(Blend, PaletteStoresTheIndexUnchangedAt255WithoutLookingItUp) {
    SurfacePtr s = make(Format::Palette8, 4, 4);
    // Entry 200 gets the colour of entry 10: a lookup would answer 10.
    SDL_Color twin = s->format->palette->colors[10];
    SDL_SetColors(s.get(), &twin, 200, 1);
    // Alpha 255 takes the plain store, so index 200 is written as given.
    dux_StorePixelAlpha(s.get(), 0, 0, 200, 255);
    EXPECT_EQ(pixel(s.get(), 0, 0), 200u);
}

TEST(Blend, ThreeByteComponentsStayBetweenOldAndNew) {
    SurfacePtr s = make(Format::Rgb24, 4, 4);
    setPixel(s.get(), 0, 0, 0x10F080);
    dux_StorePixelAlpha(s.get(), 0, 0, 0xF01090, 64);
    // red 0x10 -> 0xF0: +56; green 0xF0 -> 0x10: floor(-224 / 4) = -56; blue +4
    EXPECT_EQ(pixel(s.get(), 0, 0), 0x48B884u);
}

namespace {
// Selects which byte order the 24-bit tests expect, decided at compile time.
constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
using Bytes3 = std::array<Uint8, 3>;
// Copies three bytes in memory order so that std::array's == compares them.
Bytes3 bytes3(const Uint8 *p) { return {p[0], p[1], p[2]}; }
} // namespace

TEST(FixedDepthStores, WriteTheirElementWithoutChecks) {
    SurfacePtr s8 = make(Format::Palette8, 4, 4), s16 = make(Format::Rgb565, 4, 4),
               s24 = make(Format::Rgb24, 4, 4), s32 = make(Format::Xrgb8888, 4, 4);
    // Each fixed-depth store keeps only its element's width: 0x1FF becomes 0xFF, and 0x1ABCD
    // becomes 0xABCD.
    dux_StorePixel8(s8.get(), 3, 3, 0x1FF);
    dux_StorePixel16(s16.get(), 3, 3, 0x1ABCD);
    dux_StorePixel24(s24.get(), 3, 3, 0xFF123456);
    dux_StorePixel32(s32.get(), 3, 3, 0x89ABCDEF);
    EXPECT_EQ(pixel(s8.get(), 3, 3), 0xFFu);
    EXPECT_EQ(pixel(s16.get(), 3, 3), 0xABCDu);
    EXPECT_EQ(pixel(s32.get(), 3, 3), 0x89ABCDEFu);
    // The 24-bit pixel is the value's low three bytes in the machine's byte
    // order, as SDL lays it out: red (bits 16-23) in byte 2 on a
    // little-endian machine, in byte 0 on a big-endian one.
    const Uint8 *p = static_cast<Uint8 *>(s24->pixels) + 3 * s24->pitch + 9;
    const Bytes3 expected = kLittleEndian ? Bytes3{0x56, 0x34, 0x12} : Bytes3{0x12, 0x34, 0x56};
    EXPECT_EQ(bytes3(p), expected);
}

TEST(FixedDepthStores, TwentyFourBitsFollowTheFormatsShiftsNotAFixedOrder) {
    // Red sits in the low byte here. SDL_MapRGB(0x11, 0x22, 0x33) gives 0x332211, so a
    // little-endian store lays out 11 22 33.
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0));
    dux_StorePixel(s.get(), 1, 0, SDL_MapRGB(s->format, 0x11, 0x22, 0x33));
    const Uint8 *p = static_cast<Uint8 *>(s->pixels) + 3;
    const Bytes3 expected = kLittleEndian ? Bytes3{0x11, 0x22, 0x33} : Bytes3{0x33, 0x22, 0x11};
    EXPECT_EQ(bytes3(p), expected);
    EXPECT_EQ(dux_ReadPixel(s.get(), 1, 0), 0x332211u);
    // SDL reads the same colour back from those bytes.
    Uint8 r, g, b;
    SDL_GetRGB(pixel(s.get(), 1, 0), s->format, &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{0x11, 0x22, 0x33}));
}

TEST(Rows, RowIndexCountsElementsOfTheDepthAndStoreRowPixelClipsX) {
    // Bytes for 1 and 3 bytes per pixel, else elements of the pixel's size.
    const auto elementsPerRow = [](SDL_Surface *s) {
        const int b = s->format->BytesPerPixel;
        // For example, Rgb565 divides the pitch by 2, while Rgb24 keeps the pitch as a byte count.
        return b == 3 ? s->pitch : s->pitch / b;
    };
    for (Format f : {Format::Palette8, Format::Rgb565, Format::Rgb24, Format::Xrgb8888}) {
        SCOPED_TRACE(name(f));
        SurfacePtr s = make(f, 10, 6);
        SDL_Rect clip{2, 1, 5, 3};
        SDL_SetClipRect(s.get(), &clip);
        // The clip rectangle covers rows 1..3 and columns 2..6. Row 2 is inside it. Rows 0 and 4
        // are outside and give -1.
        const int row = dux_RowIndex(s.get(), 2);
        EXPECT_EQ(row, 2 * elementsPerRow(s.get()));
        EXPECT_EQ(dux_RowIndex(s.get(), 0), -1);
        EXPECT_EQ(dux_RowIndex(s.get(), 4), -1);
        dux_StoreRowPixel(s.get(), 6, row, 0x42);
        dux_StoreRowPixel(s.get(), 1, row, 0x42); // left of the clip rectangle
        dux_StoreRowPixel(s.get(), 7, row, 0x42); // right of it
        // Row index -1 stands for a clipped row, so this store must be ignored.
        dux_StoreRowPixel(s.get(), 3, -1, 0x42);
        EXPECT_EQ(pixel(s.get(), 6, 2), 0x42u);
        EXPECT_EQ(pixel(s.get(), 1, 2), 0u);
        EXPECT_EQ(pixel(s.get(), 7, 2), 0u);
    }
}

TEST(Rows, RowCopiesMoveOneWholeRow) {
    SurfacePtr s8 = make(Format::Palette8, 5, 3), s16 = make(Format::Rgb565, 5, 3),
               s32 = make(Format::Xrgb8888, 5, 3);
    const Uint8 b8[5] = {1, 2, 3, 4, 5};
    const Uint16 b16[5] = {100, 200, 300, 400, 500};
    const Uint32 b32[5] = {0x10000, 0x20000, 0x30000, 0x40000, 0x50000};
    // Each row store writes a different row of its surface. The loop below also checks that row 0
    // of s8 is still zero.
    dux_StoreRow8(s8.get(), b8, 1);
    dux_StoreRow16(s16.get(), b16, 2);
    dux_StoreRow32(s32.get(), b32, 0);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(pixel(s8.get(), x, 1), b8[x]);
        EXPECT_EQ(pixel(s16.get(), x, 2), b16[x]);
        EXPECT_EQ(pixel(s32.get(), x, 0), b32[x]);
        EXPECT_EQ(pixel(s8.get(), x, 0), 0u);
    }
    Uint8 l8[5];
    Uint16 l16[5];
    Uint32 l32[5];
    // Loading the same rows back must return the buffers unchanged.
    dux_LoadRow8(s8.get(), l8, 1);
    dux_LoadRow16(s16.get(), l16, 2);
    dux_LoadRow32(s32.get(), l32, 0);
    EXPECT_TRUE(std::equal(l8, l8 + 5, b8));
    EXPECT_TRUE(std::equal(l16, l16 + 5, b16));
    EXPECT_TRUE(std::equal(l32, l32 + 5, b32));
}

TEST(DrawPixel, RefreshesExactlyThatPixelOfTheScreen) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    dux_DrawPixelRgb(screen, 409, 0, 255, 255, 255);
    dux_DrawPixelAlphaRgb(screen, 5, 6, 255, 255, 255, 128);
    // Column 410 is past the screen's right edge, so it is neither drawn nor refreshed.
    dux_DrawPixel(screen, 410, 0, 0xFFFF); // outside: drawn nowhere, not refreshed
    EXPECT_EQ(pixel(screen, 409, 0), 0xFFFFu);
    // Half white in 565: (15 << 11) | (31 << 5) | 15 = 0x7BEF.
    EXPECT_EQ(pixel(screen, 5, 6), 0x7BEFu);
    const std::vector<SDL_Rect> expected{{409, 0, 1, 1}, {5, 6, 1, 1}};
    // Each drawn pixel adds one 1x1 rectangle, in call order.
    EXPECT_EQ(updatedRects(), expected);
    // After auto-update is turned off, the draw adds no rectangle, so the count stays at 2.
    dux_AutoUpdateOff();
    dux_DrawPixel(screen, 1, 1, 0xFFFF);
    EXPECT_EQ(updatedRects().size(), 2u);
}
