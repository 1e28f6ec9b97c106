// The one classification of formats, and the blending kit built from it:
// every blender the kit hands out gives exactly the general blend.
#include <gtest/gtest.h>

#include <random>

#include "harness.h"
#include "surface/blend_kit.h"
#include "surface/fast_paths.h"
#include "surface/pixel_family.h"

using namespace harness;
using namespace dux::detail;

namespace {

// Formats are written out by hand: the class is read off the format's fields
// alone, and some SDLs replace unusual masks with a layout of their own when
// they make a surface.
SDL_PixelFormat formatWith(int bits, int bytes, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    SDL_PixelFormat f{};
    f.BitsPerPixel = static_cast<Uint8>(bits);
    f.BytesPerPixel = static_cast<Uint8>(bytes);
    f.Rmask = r;
    f.Gmask = g;
    f.Bmask = b;
    f.Amask = a;
    const auto place = [](Uint32 m, Uint8 &shift, Uint8 &loss) {
        shift = m == 0 ? 0 : static_cast<Uint8>(__builtin_ctz(m));
        int width = 0;
        for (Uint32 v = m >> shift; v & 1; v >>= 1)
            ++width;
        loss = static_cast<Uint8>(8 - width);
    };
    place(r, f.Rshift, f.Rloss);
    place(g, f.Gshift, f.Gloss);
    place(b, f.Bshift, f.Bloss);
    place(a, f.Ashift, f.Aloss);
    return f;
}

struct ClassCase {
    const char *name;
    SDL_PixelFormat format;
    PixelFamily fast, generic;
    RgbLayout layout;
};

using F = PixelFamily;
using L = RgbLayout;

const ClassCase kClasses[] = {
    {"Palette8", formatWith(8, 1, 0, 0, 0, 0), F::Palette, F::Palette, L::Other},
    {"FourBits", formatWith(4, 1, 0, 0, 0, 0), F::Unwritable, F::Unwritable, L::Other},
    {"FiveBytes", formatWith(40, 5, 0xFF, 0xFF00, 0xFF0000, 0), F::Unwritable, F::Unwritable,
     L::Other},
    {"Rgb565", formatWith(16, 2, 0xF800, 0x07E0, 0x001F, 0), F::Fixed565, F::Masked16, L::Rgb565},
    {"Bgr565", formatWith(16, 2, 0x001F, 0x07E0, 0xF800, 0), F::Packed16, F::Masked16, L::Other},
    {"Rgb555", formatWith(15, 2, 0x7C00, 0x03E0, 0x001F, 0), F::Packed16, F::Masked16, L::Other},
    {"Argb4444", formatWith(16, 2, 0x0F00, 0x00F0, 0x000F, 0xF000), F::Packed16, F::Masked16,
     L::Other},
    // A channel of 9 bits, and one split in two, are beyond the packed kernels.
    {"Wide16", formatWith(16, 2, 0xFF80, 0x007C, 0x0003, 0), F::Masked16, F::Masked16, L::Other},
    {"Split16", formatWith(16, 2, 0xF00F, 0x0FF0, 0, 0), F::Masked16, F::Masked16, L::Other},
    // A layout names the pixel value, whatever bytes hold it.
    {"Rgb24", formatWith(24, 3, 0xFF0000, 0xFF00, 0xFF, 0), F::Bytes24, F::Bytes24, L::Xrgb8888},
    // A 3-byte format naming a fourth byte cannot be addressed.
    {"Rgba24", formatWith(24, 3, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), F::Unwritable, F::Unwritable,
     L::Other},
    {"Xrgb8888", formatWith(32, 4, 0xFF0000, 0xFF00, 0xFF, 0), F::WholeBytes32, F::Masked32,
     L::Xrgb8888},
    {"Argb8888", formatWith(32, 4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), F::WholeBytes32,
     F::Masked32, L::Argb8888},
    {"Abgr8888", formatWith(32, 4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000), F::WholeBytes32,
     F::Masked32, L::Abgr8888},
    {"Rgba8888", formatWith(32, 4, 0xFF000000, 0xFF0000, 0xFF00, 0xFF), F::WholeBytes32,
     F::Masked32, L::Other},
    // Two channels in one byte are not whole bytes of their own.
    {"SharedByte32", formatWith(32, 4, 0xFF, 0xFF, 0xFF00, 0), F::Masked32, F::Masked32, L::Other},
    {"Argb2101010", formatWith(32, 4, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000), F::Masked32,
     F::Masked32, L::Other},
};

TEST(ClassifyFormat, NamesTheFamilyAndLayoutOfEveryKindOfFormat) {
    for (const ClassCase &k : kClasses) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(classify_format(&k.format, true).family, k.fast);
        EXPECT_EQ(classify_format(&k.format, false).family, k.generic);
        EXPECT_EQ(rgb_layout_of(&k.format, true), k.layout);
        EXPECT_EQ(rgb_layout_of(&k.format, false), RgbLayout::Other);
    }
}

// The groups each take channels at least 8 clear bits apart, so that one
// multiply blends all of a group's channels.
TEST(ClassifyFormat, GroupsChannelsThatCannotDisturbEachOther) {
    const SDL_PixelFormat argb = formatWith(32, 4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    const MaskGroups whole = classify_format(&argb, false).groups;
    EXPECT_EQ(whole.count, 2);
    EXPECT_EQ(whole.mask[0], 0x00FF00FFu);
    EXPECT_EQ(whole.mask[1], 0xFF00FF00u);
    const SDL_PixelFormat rgb565 = formatWith(16, 2, 0xF800, 0x07E0, 0x001F, 0);
    const MaskGroups three = classify_format(&rgb565, false).groups;
    EXPECT_EQ(three.count, 3);
    EXPECT_TRUE(three.fits_32());
    EXPECT_EQ(three.mask[0] | three.mask[1] | three.mask[2], 0xFFFFu);
}

// Fast families follow the run-time switch: under GenericPathsOnly even
// their own formats are classed generic, and in a build that keeps them they
// come back once the scope ends.
TEST(ClassifyFormat, FollowsTheRunTimeSwitchForFastPaths) {
    const SDL_PixelFormat rgb565 = formatWith(16, 2, 0xF800, 0x07E0, 0x001F, 0);
    const SDL_PixelFormat xrgb = formatWith(32, 4, 0xFF0000, 0xFF00, 0xFF, 0);
    {
        const GenericPathsOnly generic;
        EXPECT_EQ(classify_format(&rgb565).family, F::Masked16);
        EXPECT_EQ(classify_format(&xrgb).family, F::Masked32);
        EXPECT_FALSE(classify_format(&xrgb).fast);
    }
    EXPECT_EQ(classify_format(&rgb565).family, kUseFastPaths ? F::Fixed565 : F::Masked16);
    EXPECT_EQ(classify_format(&xrgb).family, kUseFastPaths ? F::WholeBytes32 : F::Masked32);
}

// The word-wise blenders against the general masked blend, over 200000
// random pixels (bits outside the masks included, which the blend clears),
// colours and alphas.
class WordBlender : public testing::TestWithParam<Layout> {};

template <class Make> void expectSameAsGeneral(SDL_PixelFormat *f, const Make &make) {
    const Uint32 bits = f->BytesPerPixel == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    std::mt19937 rng(17);
    for (int i = 0; i < 200000; ++i) {
        const Uint32 old = static_cast<Uint32>(rng()) & bits;
        const Uint32 colour = static_cast<Uint32>(rng()) & bits;
        const int alpha = i < 512 ? (i < 256 ? i : 255) : static_cast<int>(rng() % 256);
        ASSERT_EQ(make(colour).blend(old, alpha), MaskedBlender<Px32>(f, colour).blend(old, alpha))
            << std::hex << old << " " << colour << std::dec << " alpha " << alpha;
    }
}

TEST_P(WordBlender, GivesTheBitsOfTheGeneralBlend) {
    const Layout &l = GetParam();
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, l.bits, l.r, l.g, l.b, l.a));
    ASSERT_TRUE(s);
    SDL_PixelFormat *f = s->format;
    if (l.bits == 16) {
        ASSERT_EQ(classify_format(f, true).family, F::Fixed565);
        expectSameAsGeneral(f, [](Uint32 c) { return Blend565(c); });
    } else {
        ASSERT_EQ(classify_format(f, true).family, F::WholeBytes32);
        const Uint32 keep = f->Rmask | f->Gmask | f->Bmask | f->Amask;
        expectSameAsGeneral(f, [keep](Uint32 c) { return ByteLaneBlender(keep, c); });
    }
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

// Every blender a kit hands out (a pixel at its own alpha, pixels at the
// figure's one alpha for few pixels and for many, and the rim kit's), on the
// fast and the generic classes, puts into a pixel exactly what blend.h's
// blender of the depth puts there (the colour itself at 255), over every
// alpha and random pixels and colours, bits outside the masks included.
class EveryBlender : public testing::TestWithParam<Layout> {};

template <class Px> void expectEveryBlenderExact(Px px, SDL_PixelFormat *f, const PixelClass &c) {
    std::mt19937 rng(29);
    const Uint32 bits = Px::kBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * Px::kBytes)) - 1;
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int i = 0; i < 300; ++i) {
            const Uint32 old = static_cast<Uint32>(rng()) & bits;
            const Uint32 colour = static_cast<Uint32>(rng()) & bits;
            Uint8 expected[4] = {};
            px.store(expected, old);
            if (alpha == 255)
                px.store(expected, colour);
            else
                blender_for(px, f, colour)(expected, alpha);
            const auto check = [&](const char *what, const auto &blend) {
                Uint8 p[4] = {};
                px.store(p, old);
                blend(p);
                ASSERT_EQ(px.load(p), px.load(expected))
                    << what << " " << std::hex << old << " " << colour << std::dec << " alpha "
                    << alpha;
            };
            for (PixelCount count : {PixelCount::Few, PixelCount::Many}) {
                ASSERT_TRUE(with_blend_kit(f, c, colour, alpha, count, [&](const auto &kit) {
                    check("one alpha", [&](Uint8 *p) { kit.blend(p); });
                    check("own alpha", [&](Uint8 *p) { kit.blend(p, alpha); });
                }));
            }
            ASSERT_TRUE(with_kit_row(c.family, [&](auto row) {
                decltype(row)::with_pixel(f, c, [&](auto, const auto &make) {
                    check("rim",
                          [&](Uint8 *p) { BlendKit(px, colour, make(colour)).blend(p, alpha); });
                });
            }));
        }
    }
}

TEST_P(EveryBlender, PutsTheBitsOfTheGeneralBlend) {
    const SurfacePtr s = makeLayout(GetParam(), 1, 1);
    if (!s)
        GTEST_SKIP() << "this SDL stores the layout another way";
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "generic");
        const PixelClass c = classify_format(s->format, fast);
        with_depth(s->format, [&](auto px) { expectEveryBlenderExact(px, s->format, c); });
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryBlender, testing::ValuesIn(kMaskLayouts), layoutName);

} // namespace
