/*
 * Textured polygons against a model built from two things held to their own
 * rules elsewhere: the filled polygon, drawn in one colour on a mask, names
 * the covered pixels, and each covered pixel of the expected picture is one
 * 1 x 1 SDL_UpperBlit of the texture pixel the tiling names. Conversion,
 * colour key and alpha are then SDL's own, pixel by pixel, and the texture
 * pixel is found by plain 64-bit remainders, apart from the library's
 * cutting of spans into pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dux.h"
#include "figure_catalogue.h"
#include "harness.h"
#include "surface/fast_paths.h"

namespace {

using harness::Format;
using harness::SurfacePtr;

constexpr int kWidth = 64, kHeight = 48;

struct Poly {
    std::vector<Sint16> x, y;
    int n() const { return static_cast<int>(x.size()); }
};

Poly randomPoly(std::mt19937 &rng, int n) {
    std::uniform_int_distribution<int> cx(-20, kWidth + 20), cy(-15, kHeight + 15);
    Poly p;
    for (int i = 0; i < n; ++i) {
        p.x.push_back(static_cast<Sint16>(cx(rng)));
        p.y.push_back(static_cast<Sint16>(cy(rng)));
    }
    return p;
}

struct Offset {
    int dx, dy;
};

// Offsets at both ends of int, where x + dx overflows 32 bits, beside plain
// ones; the last is drawn at random.
Offset offsetOf(std::mt19937 &rng, int round) {
    static const Offset fixed[] = {
        {0, 0}, {-7, 3}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {2000000011, -1999999973}};
    if (round % 6 < 5)
        return fixed[round % 6];
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    return {any(rng), any(rng)};
}

int wrapped(long long a, int m) { return static_cast<int>(((a % m) + m) % m); }

// The covered pixels of a surface of the target's size and clip, as 1s.
SurfacePtr coverage(const Poly &p, int rule, const SDL_Rect &clip) {
    SurfacePtr mask = harness::make(Format::Xrgb8888, kWidth, kHeight);
    SDL_Rect c = clip;
    SDL_SetClipRect(mask.get(), &c);
    EXPECT_EQ(dux_FilledPolygon(mask.get(), p.x.data(), p.y.data(), p.n(), rule, 1), 0);
    return mask;
}

// Each covered pixel of `target` blitted 1 x 1 from its texture pixel;
// false, with SDL's text, when SDL refuses the blit.
bool blitModel(SDL_Surface *target, SDL_Surface *mask, SDL_Surface *texture, Offset o) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (harness::pixel(mask, x, y) == 0)
                continue;
            SDL_Rect from{
                static_cast<Sint16>(wrapped(static_cast<long long>(x) + o.dx, texture->w)),
                static_cast<Sint16>(wrapped(static_cast<long long>(y) + o.dy, texture->h)), 1, 1};
            SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
            if (SDL_UpperBlit(texture, &from, target, &to) != 0)
                return false;
        }
    return true;
}

// ---- Textures ---------------------------------------------------------------

struct TextureKind {
    const char *name;
    std::function<SurfacePtr(int w, int h)> make;
};

// Every depth, a palette that is not the target's, an alpha channel that
// is not used (its byte is still not the target's), and per-pixel alpha.
const TextureKind kTextureKinds[] = {
    {"Palette8", [](int w, int h) { return harness::make(Format::Palette8, w, h); }},
    {"Palette8Reversed",
     [](int w, int h) {
         SurfacePtr t = harness::make(Format::Palette8, w, h);
         std::vector<SDL_Color> colours(t->format->palette->colors,
                                        t->format->palette->colors + 256);
         std::reverse(colours.begin(), colours.end());
         SDL_SetColors(t.get(), colours.data(), 0, 256);
         return t;
     }},
    {"Rgb565", [](int w, int h) { return harness::make(Format::Rgb565, w, h); }},
    {"Rgb24", [](int w, int h) { return harness::make(Format::Rgb24, w, h); }},
    {"Xrgb8888", [](int w, int h) { return harness::make(Format::Xrgb8888, w, h); }},
    {"Argb8888Unused",
     [](int w, int h) {
         SurfacePtr t = harness::make(Format::Argb8888, w, h);
         SDL_SetAlpha(t.get(), 0, SDL_ALPHA_OPAQUE);
         return t;
     }},
    {"Rgba", [](int w, int h) { return SurfacePtr(dux_NewRgbaSurface(SDL_SWSURFACE, w, h)); }},
};

enum class Mode { AsMade, Keyed, SurfaceAlpha };

// Random pixels, every third one the colour of pixel (0, 0), which the keyed
// mode makes the key.
SurfacePtr texture(const TextureKind &kind, int w, int h, Mode mode, unsigned seed) {
    SurfacePtr t = kind.make(w, h);
    harness::randomise(t.get(), seed);
    const Uint32 key = harness::pixel(t.get(), 0, 0);
    for (int i = 0; i < w * h; i += 3)
        harness::setPixel(t.get(), i % w, i / w, key);
    if (mode == Mode::Keyed)
        SDL_SetColorKey(t.get(), SDL_SRCCOLORKEY, key);
    if (mode == Mode::SurfaceAlpha)
        SDL_SetAlpha(t.get(), SDL_SRCALPHA, 100);
    return t;
}

// ---- Against the model ------------------------------------------------------

const Format kTargets[] = {Format::Palette8, Format::Rgb565, Format::Rgb24, Format::Xrgb8888};

class TexturedPolygonModel : public testing::TestWithParam<std::tuple<Format, int>> {};

TEST_P(TexturedPolygonModel, EachCoveredPixelIsItsTexturePixelBlitted) {
    const Format target = std::get<0>(GetParam());
    const TextureKind &kind = kTextureKinds[std::get<1>(GetParam())];
    // One pixel, odd sizes, and one larger than the target.
    static const std::pair<int, int> sizes[] = {{1, 1}, {7, 5}, {13, 9}, {3, 40}, {70, 50}};
    const SDL_Rect clips[] = {{0, 0, kWidth, kHeight}, {5, 4, 50, 36}};
    std::mt19937 rng(11);
    for (int round = 0; round < 12; ++round) {
        const Poly p = randomPoly(rng, 3 + round % 7);
        const int rule = round % 2 ? DUX_NON_ZERO : DUX_EVEN_ODD;
        const auto [w, h] = sizes[round % 5];
        const Offset o = offsetOf(rng, round);
        SDL_Rect clip = clips[round % 2];
        const SurfacePtr mask = coverage(p, rule, clip);
        for (Mode mode : {Mode::AsMade, Mode::Keyed, Mode::SurfaceAlpha}) {
            const SurfacePtr tex = texture(kind, w, h, mode, 50 + round);
            SurfacePtr drawn = harness::make(target), expected = harness::make(target);
            harness::randomise(drawn.get(), round);
            harness::randomise(expected.get(), round);
            SDL_SetClipRect(drawn.get(), &clip);
            // SDL blends no alpha into a palette from a palette: there its
            // refusal ends the drawing before the first pixel.
            const bool blits = blitModel(expected.get(), mask.get(), tex.get(), o);
            const std::string sdlText = blits ? "" : SDL_GetError();
            const int result = dux_TexturedPolygon(drawn.get(), p.x.data(), p.y.data(), p.n(),
                                                   rule, tex.get(), o.dx, o.dy);
            if (blits) {
                ASSERT_EQ(result, 0) << SDL_GetError();
            } else {
                ASSERT_EQ(result, -1);
                EXPECT_EQ(SDL_GetError(), sdlText);
            }
            ASSERT_TRUE(harness::sameSurface(drawn.get(), expected.get()))
                << "round " << round << " mode " << static_cast<int>(mode) << " texture " << w
                << "x" << h << " offset " << o.dx << ", " << o.dy;
        }
    }
}

std::string pairName(const testing::TestParamInfo<std::tuple<Format, int>> &pair) {
    return std::string(kTextureKinds[std::get<1>(pair.param)].name) + "On" +
           harness::name(std::get<0>(pair.param));
}

INSTANTIATE_TEST_SUITE_P(
    DepthPairs, TexturedPolygonModel,
    testing::Combine(testing::ValuesIn(kTargets),
                     testing::Range(0, static_cast<int>(std::size(kTextureKinds)))),
    pairName);

// Where the blit would only copy bytes, the pieces are copied directly: the
// same bytes as the blits (taken under GenericPathsOnly) and the same
// refreshes, on every layout, alpha channels copied as they are.
class TexturedPolygonCopy : public testing::TestWithParam<Format> {};

TEST_P(TexturedPolygonCopy, CopiesTheBytesTheBlitsWould) {
    std::mt19937 rng(3);
    SurfacePtr s = harness::make(GetParam());
    harness::randomise(s.get(), 1);
    for (int round = 0; round < 10; ++round) {
        SurfacePtr tex = harness::make(GetParam(), 5 + round, 9);
        harness::randomise(tex.get(), 20 + round);
        SDL_SetAlpha(tex.get(), 0, SDL_ALPHA_OPAQUE);
        const Poly p = randomPoly(rng, 3 + round % 6);
        const Offset o = offsetOf(rng, round);
        ASSERT_TRUE(harness::drawsAlikeUnder<dux::detail::GenericPathsOnly>(
            s.get(),
            [&](SDL_Surface *t) {
                EXPECT_EQ(dux_TexturedPolygon(t, p.x.data(), p.y.data(), p.n(), DUX_EVEN_ODD,
                                              tex.get(), o.dx, o.dy),
                          0);
            }))
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TexturedPolygonCopy, testing::ValuesIn(harness::kAllFormats),
                         harness::formatName);

// ---- Input, refresh and locks -----------------------------------------------

const Sint16 kVx[] = {-10, 50, 20}, kVy[] = {5, 400, 30};
// The vertex box (-10, 5, 61, 396) as dux_RefreshRect cuts it to the screen.
const SDL_Rect kVertexBoxOnScreen = {0, 5, 61, 325};

// An 8-bit surface over `pixels`, which may be wider than SDL makes one.
SurfacePtr over(std::vector<Uint8> &pixels, int w, int h) {
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    return SurfacePtr(SDL_CreateRGBSurfaceFrom(pixels.data(), w, h, 8, w, 0, 0, 0, 0));
}

TEST(TexturedPolygon, RefusesBadInputDrawingAndRefreshingNothing) {
    SDL_Surface *screen = harness::openScreen();
    const SurfacePtr tex = harness::make(Format::Rgb565, 10, 10);
    // SDL's rectangles reach no texture column or row past 32767.
    std::vector<Uint8> widePixels, highPixels;
    const SurfacePtr wide = over(widePixels, 32769, 1), high = over(highPixels, 1, 32769);
    const int unknown = 2;
    struct Bad {
        SDL_Surface *s;
        const Sint16 *x, *y;
        int n, rule;
        SDL_Surface *texture;
        const char *error;
    };
    std::vector<Bad> bad = {
        {nullptr, kVx, kVy, 3, DUX_EVEN_ODD, tex.get(), "DUX - Null surface"},
        {screen, nullptr, kVy, 3, DUX_EVEN_ODD, tex.get(), "DUX - Null vertex array"},
        {screen, kVx, nullptr, 3, DUX_EVEN_ODD, tex.get(), "DUX - Null vertex array"},
        {screen, kVx, kVy, 2, DUX_EVEN_ODD, tex.get(), "DUX - Too few vertices"},
        {screen, kVx, kVy, INT_MIN, DUX_NON_ZERO, tex.get(), "DUX - Too few vertices"},
        {screen, kVx, kVy, 3, unknown, tex.get(), "DUX - Unknown fill rule"},
        {screen, kVx, kVy, 3, DUX_EVEN_ODD, nullptr, "DUX - Null texture"},
    };
    // Some SDLs (sdl12-compat) make no surface that large at all.
    for (SDL_Surface *large : {wide.get(), high.get()})
        if (large != nullptr)
            bad.push_back({screen, kVx, kVy, 3, DUX_EVEN_ODD, large, "DUX - Texture too large"});
    harness::randomise(screen, 4);
    const std::vector<Uint8> before = harness::snapshot(screen);
    for (const Bad &b : bad) {
        SDL_SetError("untouched");
        EXPECT_EQ(dux_TexturedPolygon(b.s, b.x, b.y, b.n, b.rule, b.texture, 0, 0), -1) << b.error;
        EXPECT_STREQ(SDL_GetError(), b.error);
    }
    EXPECT_TRUE(harness::sameSurface(screen, before));
    EXPECT_TRUE(harness::recorder().updates.empty());
}

// A texture 32768 pixels across is the largest a blit reaches whole: its
// last column is drawn where the tiling puts it.
TEST(TexturedPolygon, ReachesTheLastColumnOfTheLargestTexture) {
    SurfacePtr s = harness::make(Format::Palette8);
    SDL_FillRect(s.get(), nullptr, 77);
    std::vector<Uint8> pixels;
    const SurfacePtr tex = over(pixels, 32768, 1);
    if (tex == nullptr)
        GTEST_SKIP() << "this SDL makes no surface 32768 pixels wide";
    SDL_SetColors(tex.get(), s->format->palette->colors, 0, 256);
    pixels[32767] = 9;
    SDL_SetColorKey(tex.get(), SDL_SRCCOLORKEY, 200); // through the blits
    const Sint16 vx[] = {0, 2, 2, 0}, vy[] = {0, 0, 1, 1};
    ASSERT_EQ(dux_TexturedPolygon(s.get(), vx, vy, 4, DUX_EVEN_ODD, tex.get(), 32767, 5), 0);
    EXPECT_EQ(harness::pixel(s.get(), 0, 0), 9u);
    EXPECT_EQ(harness::pixel(s.get(), 1, 0), 0u);
    EXPECT_EQ(harness::pixel(s.get(), 2, 0), 77u);
}

// A texture with no pixels draws nothing; the vertex box is refreshed as
// for any polygon drawn.
TEST(TexturedPolygon, RefreshesTheVertexBoxAndAnEmptyTextureDrawsNothing) {
    SDL_Surface *screen = harness::openScreen();
    harness::randomise(screen, 5);
    const std::vector<Uint8> before = harness::snapshot(screen);
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}}) {
        const SurfacePtr empty = harness::make(Format::Rgb565, w, h);
        EXPECT_EQ(dux_TexturedPolygon(screen, kVx, kVy, 3, DUX_EVEN_ODD, empty.get(), 0, 0), 0);
    }
    EXPECT_TRUE(harness::sameSurface(screen, before));
    const SurfacePtr tex = harness::make(Format::Xrgb8888, 10, 10);
    ASSERT_EQ(dux_TexturedPolygon(screen, kVx, kVy, 3, DUX_NON_ZERO, tex.get(), 0, 0), 0);
    const std::vector<SDL_Rect> expected(3, kVertexBoxOnScreen);
    EXPECT_EQ(harness::updatedRects(), expected);
}

// SDL refuses to blit to or from a surface someone holds locked: the first
// blit's failure ends the drawing with SDL's text, before any pixel or
// refresh, even where the texture's bytes could have been copied without a
// blit.
TEST(TexturedPolygon, AFailedBlitStopsWithSdlsText) {
    SDL_Surface *screen = harness::openScreen();
    const SurfacePtr tex = harness::make(Format::Rgb565, 10, 10);
    const SurfacePtr elsewhere = harness::make(Format::Rgb565, 10, 10);
    for (SDL_Surface *held : {tex.get(), screen}) {
        ASSERT_EQ(SDL_LockSurface(held), 0);
        ASSERT_LT(
            SDL_UpperBlit(tex.get(), nullptr, held == screen ? screen : elsewhere.get(), nullptr),
            0);
        const std::string sdlText = SDL_GetError();
        harness::recorder().clear();
        const std::vector<Uint8> before = harness::snapshot(screen);
        SDL_SetError("untouched");
        EXPECT_EQ(dux_TexturedPolygon(screen, kVx, kVy, 3, DUX_EVEN_ODD, tex.get(), 0, 0), -1);
        EXPECT_EQ(SDL_GetError(), sdlText);
        SDL_UnlockSurface(held);
        EXPECT_TRUE(harness::sameSurface(screen, before));
        EXPECT_TRUE(harness::recorder().updates.empty());
    }
}

// The blits lock a target that must be locked themselves, so the operation
// takes no lock of its own around them (SDL would refuse every blit) and
// draws there what it draws on a surface that needs none.
TEST(TexturedPolygon, DrawsOnAMustLockTargetWithoutHoldingItsLock) {
    SurfacePtr mustLock = harness::makeMustLock(Format::Rgb565);
    SurfacePtr plain = harness::make(Format::Rgb565);
    SurfacePtr tex = harness::make(Format::Rgb565, 7, 5);
    harness::randomise(tex.get(), 8);
    const Sint16 vx[] = {3, 60, 30, 5}, vy[] = {2, 10, 45, 30};
    ASSERT_EQ(dux_TexturedPolygon(plain.get(), vx, vy, 4, DUX_EVEN_ODD, tex.get(), 2, 3), 0);
    harness::recorder().clear();
    ASSERT_EQ(dux_TexturedPolygon(mustLock.get(), vx, vy, 4, DUX_EVEN_ODD, tex.get(), 2, 3), 0)
        << SDL_GetError();
    EXPECT_EQ(harness::recorder().locks, 0);
    EXPECT_TRUE(harness::sameSurface(mustLock.get(), harness::snapshot(plain.get())));
}

// SDL's blits map an 8-bit surface's colours through its palette unchecked,
// so a target or texture of 8 bits without one, or a target of a depth the
// library cannot write, draws nothing (and does not crash SDL).
TEST(TexturedPolygon, DrawsNothingWhereTheBlitsCannotMapColours) {
    const Sint16 vx[] = {3, 60, 30}, vy[] = {2, 10, 45};
    SurfacePtr target = harness::make(Format::Palette8),
               tex = harness::make(Format::Palette8, 4, 4);
    SurfacePtr packed(SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 4, 0, 0, 0, 0));
    ASSERT_NE(packed, nullptr);
    harness::randomise(target.get(), 9);
    harness::randomise(tex.get(), 10);
    for (SDL_Surface *without : {target.get(), tex.get()}) {
        const std::vector<Uint8> before = harness::snapshot(target.get());
        SDL_Palette *palette = without->format->palette;
        without->format->palette = nullptr;
        EXPECT_EQ(dux_TexturedPolygon(target.get(), vx, vy, 3, DUX_EVEN_ODD, tex.get(), 0, 0), 0);
        without->format->palette = palette;
        EXPECT_TRUE(harness::sameSurface(target.get(), before));
    }
    const std::vector<Uint8> before = harness::snapshot(packed.get());
    EXPECT_EQ(dux_TexturedPolygon(packed.get(), vx, vy, 3, DUX_EVEN_ODD, tex.get(), 0, 0), 0);
    EXPECT_TRUE(harness::sameSurface(packed.get(), before));
}

} // namespace
