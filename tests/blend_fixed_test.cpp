// The word-wise blenders give exactly the general masked blend on every
// format they take, and with_blender picks one only for such a format.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <type_traits>

#include "harness.h"
#include "surface/plot.h"
#include "surface/blend_fixed.h"
#include "surface/fast_paths.h"

using namespace harness;
using namespace dux::detail;

namespace {

class WordBlender : public testing::TestWithParam<Layout> {};

template <class Fast> void expectSameAsGeneral(SDL_PixelFormat *f) {
    ASSERT_TRUE(Fast::fits(f));
    const Uint32 bits = f->BytesPerPixel == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    std::mt19937 rng(17);
    for (int i = 0; i < 200000; ++i) {
        // Old pixels keep their bits outside the masks, which the blend clears.
        const Uint32 old = static_cast<Uint32>(rng()) & bits;
        const Uint32 colour = static_cast<Uint32>(rng()) & bits;
        const int alpha = i < 512 ? (i < 256 ? i : 255) : static_cast<int>(rng() % 256);
        ASSERT_EQ(Fast(f, colour).blend(old, alpha),
                  MaskedBlender<Px32>(f, colour).blend(old, alpha))
            << std::hex << old << " " << colour << std::dec << " alpha " << alpha;
    }
}

TEST_P(WordBlender, GivesTheBitsOfTheGeneralBlend) {
    const Layout &l = GetParam();
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, l.bits, l.r, l.g, l.b, l.a));
    ASSERT_TRUE(s);
    if (l.bits == 16)
        expectSameAsGeneral<Blend565>(s->format);
    else
        expectSameAsGeneral<ByteLaneBlender>(s->format);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WordBlender,
    testing::Values(Layout{"R5G6B5", 16, 0xF800, 0x07E0, 0x001F, 0},
                    Layout{"X8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, 0},
                    Layout{"A8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                    Layout{"R8G8B8X8", 32, 0xFF000000, 0xFF0000, 0xFF00, 0},
                    Layout{"R8G8B8A8", 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF},
                    Layout{"A8B8G8R8", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000}),
    layoutName);

// The blender is chosen from the masks alone. Those formats are written out
// by hand: some SDLs replace unusual masks with a layout of their own when
// they make a surface.
SDL_PixelFormat formatWithMasks(int bits, Uint32 r, Uint32 g, Uint32 b) {
    SDL_PixelFormat f{};
    f.BitsPerPixel = static_cast<Uint8>(bits);
    f.BytesPerPixel = static_cast<Uint8>((bits + 7) / 8);
    f.Rmask = r;
    f.Gmask = g;
    f.Bmask = b;
    return f;
}

// Formats outside the two families get the grouped sums of their depth.
TEST(WithBlender, FallsBackToTheGeneralBlenderForOtherFormats) {
    SDL_PixelFormat rgb555 = formatWithMasks(16, 0x7C00, 0x03E0, 0x001F);
    SDL_PixelFormat wide = formatWithMasks(32, 0x3FF00000, 0xFFC00, 0x3FF);
    const SurfacePtr rgb24 = make(Format::Rgb24, 1, 1);
    bool general = false;
    with_blender(Px16{}, &rgb555, 0, [&](auto b) {
        general = std::is_same_v<decltype(b), GroupedBlender<Px16, Uint32, 3>>;
    });
    EXPECT_TRUE(general);
    with_blender(Px32{}, &wide, 0, [&](auto b) {
        general = std::is_same_v<decltype(b), GroupedBlender<Px32, Uint64, 2>>;
    });
    EXPECT_TRUE(general);
    with_blender(Px24{rgb24->format}, rgb24->format, 0,
                 [&](auto b) { general = std::is_same_v<decltype(b), Bytes24Blender>; });
    EXPECT_TRUE(general);
}

// The word-wise blenders are fast paths like any other: with them switched
// off at run time, even their own formats get the general blender, and in a
// build that keeps them they come back once the scope ends.
TEST(WithBlender, FollowsTheRunTimeSwitchForFastPaths) {
    SDL_PixelFormat rgb565 = formatWithMasks(16, 0xF800, 0x07E0, 0x001F);
    SDL_PixelFormat xrgb = formatWithMasks(32, 0xFF0000, 0xFF00, 0xFF);
    bool general16 = false, general32 = false;
    const auto pick = [&] {
        with_blender(Px16{}, &rgb565, 0, [&](auto b) {
            general16 = std::is_same_v<decltype(b), GroupedBlender<Px16, Uint32, 3>>;
        });
        with_blender(Px32{}, &xrgb, 0, [&](auto b) {
            general32 = std::is_same_v<decltype(b), GroupedBlender<Px32, Uint64, 2>>;
        });
    };
    {
        const GenericPathsOnly generic;
        pick();
        EXPECT_TRUE(general16);
        EXPECT_TRUE(general32);
    }
    pick();
    EXPECT_EQ(general16, !kUseFastPaths);
    EXPECT_EQ(general32, !kUseFastPaths);
}

// Every blender with_blender() and with_blend_at() (for few pixels and for
// many) hand out, on the fast and
// the generic path, puts into a pixel exactly what blend.h's blender of the
// depth puts there (the colour itself at 255 for with_blend_at), over every
// alpha and random pixels and colours, bits outside the masks included.
class EveryBlender : public testing::TestWithParam<Layout> {};

template <class Px> void expectEveryBlenderExact(Px px, SDL_PixelFormat *f) {
    std::mt19937 rng(29);
    const Uint32 bits = Px::kBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * Px::kBytes)) - 1;
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int i = 0; i < 300; ++i) {
            const Uint32 old = static_cast<Uint32>(rng()) & bits;
            const Uint32 colour = static_cast<Uint32>(rng()) & bits;
            Uint8 expected[4] = {}, perPixel[4] = {}, atAlpha[4] = {}, atAlphaMany[4] = {};
            px.store(expected, old);
            px.store(perPixel, old);
            px.store(atAlpha, old);
            px.store(atAlphaMany, old);
            if (alpha == 255)
                px.store(expected, colour);
            else
                blender_for(px, f, colour)(expected, alpha);
            with_blender(px, f, colour, [&](const auto &blend) {
                store_or_blend(px, perPixel, colour, blend, static_cast<Uint8>(alpha));
            });
            with_blend_at(px, f, colour, alpha, PixelCount::Few,
                          [&](const auto &blend) { blend(atAlpha); });
            with_blend_at(px, f, colour, alpha, PixelCount::Many,
                          [&](const auto &blend) { blend(atAlphaMany); });
            ASSERT_EQ(px.load(perPixel), px.load(expected))
                << std::hex << old << " " << colour << std::dec << " alpha " << alpha;
            ASSERT_EQ(px.load(atAlpha), px.load(expected))
                << std::hex << old << " " << colour << std::dec << " alpha " << alpha;
            ASSERT_EQ(px.load(atAlphaMany), px.load(expected))
                << std::hex << old << " " << colour << std::dec << " alpha " << alpha;
        }
    }
}

TEST_P(EveryBlender, PutsTheBitsOfTheGeneralBlend) {
    const SurfacePtr s = makeLayout(GetParam(), 1, 1);
    if (!s)
        GTEST_SKIP() << "this SDL stores the layout another way";
    const auto check = [&] {
        with_depth(s->format, [&](auto px) { expectEveryBlenderExact(px, s->format); });
    };
    check();
    const GenericPathsOnly generic;
    check();
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryBlender, testing::ValuesIn(kMaskLayouts), layoutName);

} // namespace
