// Outline text: measuring, rendering in the three modes, styles on the page,
// byte-order marks, the write operations on a target, and texts too long for
// a surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fonts/outline_font.h"
#include "outline_fixture.h"

using namespace outline;
using harness::pixel;

namespace {

// Both colours carry alpha 0, and the tests only compare or pack their r, g and b, so with kBlack
// the background bits packed in the blended test are all zero.
const SDL_Color kWhite{255, 255, 255, 0}, kBlack{0, 0, 0, 0};

// Render mode and swap default are process-wide: every test starts from the
// defaults and leaves them so.
class OutlineText : public ::testing::Test {
  protected:
    // Resetting in both SetUp and TearDown means a test that stops early on a failed ASSERT still
    // hands the defaults (shaded mode, swap flag 0) to the next test.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        dux_OutlineShadedMode();
        dux_OutlineSwapUnicode(0);
    }

    // Each test opens its own 12-point font, so styles set with dux_OutlineSetStyle and the glyph
    // cache counted by font->loads start fresh in every test.
    FontPtr font = open(kSans, 12);

    // Goes through dux_OutlineRenderAlpha so that one helper serves all three modes; level 255 is
    // the blended default of full opacity. The text is passed as a bare pointer, so it must carry
    // its own terminating 0. A failed render yields a null SurfacePtr, which the tests compare
    // with nullptr.
    SurfacePtr render(const std::vector<Uint16> &text, SDL_Color fg = kWhite,
                      SDL_Color bg = kBlack, int level = 255) {
        return SurfacePtr(dux_OutlineRenderAlpha(font.get(), text.data(), fg, bg, level));
    }
    SurfacePtr render(const char *text) { return render(unicode(text)); }
};

using Image = std::vector<std::vector<int>>;

// Copies every pixel value into rows indexed [y][x], so two surfaces compare with EXPECT_EQ and a
// mismatch prints the values. On 8-bit surfaces these are palette indices (0 to 255 coverage when
// shaded, 0 or 1 when solid); on 32-bit surfaces they are whole packed pixels.
Image pixels(SDL_Surface *s) {
    Image image(static_cast<size_t>(s->h), std::vector<int>(static_cast<size_t>(s->w)));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            image[y][x] = static_cast<int>(pixel(s, x, y));
    return image;
}

TEST_F(OutlineText, NothingToDrawHasZeroWidth) {
    // The three texts are empty, a native byte-order mark alone, and a swapped mark followed by a
    // native one; none has a drawable character.
    const std::vector<std::vector<Uint16>> texts = {{0}, {0xFEFF, 0}, {0xFFFE, 0xFEFF, 0}};
    for (const auto &text : texts) {
        EXPECT_EQ(dux_OutlineMeasure(font.get(), text.data()).w, 0);
        // Planting a different message first proves that the zero-width error comes from this
        // render and was not left over from earlier.
        SDL_SetError("none");
        EXPECT_EQ(render(text), nullptr);
        EXPECT_STREQ(SDL_GetError(), "DUX - Text has zero width");
    }
}

// Every glyph lands where FreeType puts its own bitmap: the pen advancing by
// the rounded-up advance, the image at the rounded-down bearing, its top row
// `ascent` - bitmap top rows down; the first glyph's negative left bearing
// ('j') shifts the whole text right so that nothing is cut off.
TEST_F(OutlineText, GlyphsLandWhereFreeTypePutsThem) {
    // The text starts with 'j' for its negative left bearing, and 'g' reaches below the baseline.
    // The space advances the pen without drawing anything.
    const char *text = "jHg W";
    const SurfacePtr s = render(text);
    ASSERT_TRUE(s);
    Reference ref(kSans, 12);
    const int ascent = dux_OutlineAscent(font.get());
    EXPECT_EQ(s->h, dux_OutlineHeight(font.get()));

    // Neighbouring glyph boxes can overlap, and overlapping coverage is combined with |=; the
    // rendered pixels must match that combination exactly.
    Image expected(static_cast<size_t>(s->h), std::vector<int>(static_cast<size_t>(s->w)));
    int x = 0;
    for (const char *c = text; *c; ++c) {
        const FT_GlyphSlot slot = ref.render(static_cast<Uint16>(*c));
        if (c == text) {
            ASSERT_LT(slot->bitmap_left, 0) << "the fixture needs a negative left bearing";
            // Starting the pen at minus the bearing puts the first glyph's leftmost column at x =
            // 0; for example, bitmap_left -1 gives pen 1 and column 1 + (-1) = 0.
            x = -slot->bitmap_left;
        }
        const FT_Bitmap &b = slot->bitmap;
        for (unsigned r = 0; r < b.rows; ++r)
            for (unsigned k = 0; k < b.width; ++k)
                expected[ascent - slot->bitmap_top + static_cast<int>(r)]
                        [x + slot->bitmap_left + static_cast<int>(k)] |=
                    b.buffer[r * static_cast<unsigned>(b.pitch) + k];
        // The advance is in 26.6 fixed point and is rounded up: 448 gives 7 pixels, while 449
        // gives (449 + 63) / 64 = 8.
        x += static_cast<int>((slot->advance.x + 63) / 64);
    }
    EXPECT_EQ(pixels(s.get()), expected);
    // The width from measuring alone must agree with the width of the rendered surface.
    EXPECT_EQ(dux_OutlineMeasure(font.get(), unicode(text).data()).w, s->w);
}

TEST_F(OutlineText, ByteOrderMarksAndTheSwapDefault) {
    const SurfacePtr plain = render("A");
    ASSERT_TRUE(plain);
    struct Case {
        int swap_default;
        std::vector<Uint16> text;
    };
    // Under swap default 0, 0xFFFE makes the following 0x4100 read as 0x0041 'A'. Swap default 1
    // swaps unmarked text, and 0xFEFF switches back to native order. When 0xFFFE is followed by
    // 0xFEFF, the later mark wins. In every case the marks themselves draw nothing, so each text
    // must match the plain 'A'.
    const Case cases[] = {
        {0, {0xFFFE, 0x4100, 0}},
        {1, {0x4100, 0}},
        {1, {0xFEFF, 0x0041, 0}},
        {0, {0xFFFE, 0xFEFF, 0x0041, 0}},
    };
    for (const Case &c : cases) {
        dux_OutlineSwapUnicode(c.swap_default);
        const SurfacePtr s = render(c.text);
        ASSERT_TRUE(s);
        // The message names the failing case by its first code unit and its swap default.
        EXPECT_EQ(pixels(s.get()), pixels(plain.get())) << c.text[0] << " swap " << c.swap_default;
    }
}

// Solid is the shaded coverage cut at 128; the palette is background, then
// foreground.
TEST_F(OutlineText, SolidCutsCoverageAt128) {
    // Rendered first, in the default shaded mode, to serve as the coverage reference that the
    // solid picture is cut from.
    const SurfacePtr shaded = render("Wavy jig");
    dux_OutlineSolidMode();
    // Distinct foreground and background colours make the two palette entries impossible to
    // confuse.
    const SDL_Color fg{10, 200, 30, 0}, bg{90, 80, 70, 0};
    const SurfacePtr solid = render(unicode("Wavy jig"), fg, bg);
    ASSERT_TRUE(shaded && solid);
    ASSERT_EQ(solid->format->BitsPerPixel, 8);
    const SDL_Color *palette = solid->format->palette->colors;
    EXPECT_EQ((harness::Rgb{palette[0].r, palette[0].g, palette[0].b}),
              (harness::Rgb{90, 80, 70}));
    EXPECT_EQ((harness::Rgb{palette[1].r, palette[1].g, palette[1].b}),
              (harness::Rgb{10, 200, 30}));
    Image cut = pixels(shaded.get());
    bool saw_127 = false, saw_128 = false;
    for (auto &row : cut)
        for (int &v : row) {
            saw_127 |= v == 127;
            saw_128 |= v == 128;
            // Coverage 128 or more becomes index 1, the foreground; 127 or less becomes index 0,
            // the background.
            v = v >= 128 ? 1 : 0;
        }
    EXPECT_EQ(pixels(solid.get()), cut);
    // The comparison only tests the threshold if the shaded picture holds values on both sides of
    // it.
    EXPECT_TRUE(saw_127 && saw_128) << "the fixture should cover both sides of the cut";
}

TEST_F(OutlineText, ShadedPaletteRunsFromBackgroundToForeground) {
    struct Case {
        SDL_Color fg, bg;
        Uint8 entry128;
    };
    // Entry 128 is 128 for white on black, and 255 - 128 = 127 when the ramp runs down from a
    // white background to a black foreground.
    for (const Case &c : {Case{kWhite, kBlack, 128}, Case{kBlack, kWhite, 127}}) {
        const SurfacePtr s = render(unicode("x"), c.fg, c.bg);
        ASSERT_TRUE(s);
        const SDL_Color *p = s->format->palette->colors;
        EXPECT_EQ((harness::Rgb{p[128].r, p[128].g, p[128].b}),
                  (harness::Rgb{c.entry128, c.entry128, c.entry128}));
        EXPECT_EQ(p[0].r, c.bg.r);
        EXPECT_EQ(p[255].r, c.fg.r);
    }
}

// Blended alpha is the coverage (scaled by level / 255 below 255); the
// foreground colour bits are ORed with the background's, which uncovered
// pixels keep at alpha 0 (outside the glyphs' boxes, every one of them).
TEST_F(OutlineText, BlendedAlphaAndColourBits) {
    // Shaded coverage of the same glyph gives the expected alpha for each pixel.
    const SurfacePtr shaded = render("W");
    ASSERT_TRUE(shaded);
    const Image coverage = pixels(shaded.get());
    dux_OutlineBlendedMode();
    // The foreground bits are chosen to differ from the third case's background bits, so ORing
    // them shows up: 0x81|0x10 = 0x91, 0x42|0x20 = 0x62, 0x24|0x40 = 0x64.
    const SDL_Color fg{0x81, 0x42, 0x24, 0};
    struct Case {
        SDL_Color bg;
        int level;
    };
    for (const Case &c :
         {Case{kBlack, 255}, Case{kBlack, 128}, Case{{0x10, 0x20, 0x40, 0}, 255}}) {
        SCOPED_TRACE(c.level);
        const SurfacePtr s = render(unicode("W"), fg, c.bg, c.level);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->format->BitsPerPixel, 32);
        // R sits in the top byte and alpha in the low byte, which matches the shifts used for
        // bg_bits and fg_bits and the & 0xFF used for alpha.
        EXPECT_EQ(s->format->Rmask, 0xFF000000u);
        EXPECT_EQ(s->format->Amask, 0x000000FFu);
        const Uint32 bg_bits = Uint32{c.bg.r} << 24 | Uint32{c.bg.g} << 16 | Uint32{c.bg.b} << 8;
        const Uint32 fg_bits = Uint32{fg.r} << 24 | Uint32{fg.g} << 16 | Uint32{fg.b} << 8;
        int top_alpha = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p = pixel(s.get(), x, y);
                const int v = coverage[y][x];
                // Below 255 the scaling uses integer division: at level 128, coverage 255 gives
                // 128, and coverage 100 gives 12800 / 255 = 50.
                ASSERT_EQ(static_cast<int>(p & 0xFF), c.level == 255 ? v : v * c.level / 255);
                if (v > 0) {
                    ASSERT_EQ(p & 0xFFFFFF00u, fg_bits | bg_bits);
                } else if ((p & 0xFFFFFF00u) != (fg_bits | bg_bits)) { // inside a glyph's box
                    ASSERT_EQ(p & 0xFFFFFF00u, bg_bits) << x << ", " << y;
                }
                top_alpha = std::max(top_alpha, static_cast<int>(p & 0xFF));
            }
        // Scaling full coverage gives 255 * level / 255 = level, so the maximum alpha equals the
        // level.
        EXPECT_EQ(top_alpha, c.level);            // 'W' has fully covered pixels
        EXPECT_EQ(pixel(s.get(), 0, 0), bg_bits); // above the glyph's box
    }
    // Levels outside 0 to 255 are clamped: their excess never reaches the
    // colour bits.
    const SurfacePtr opaque = render(unicode("W"), fg, kBlack, 255);
    const SurfacePtr clear = render(unicode("W"), fg, kBlack, 0);
    const SurfacePtr over = render(unicode("W"), fg, kBlack, 300);
    const SurfacePtr under = render(unicode("W"), fg, kBlack, -5);
    // Level 300 clamps to 255 and -5 clamps to 0, so each must equal the in-range surface bit for
    // bit.
    EXPECT_TRUE(harness::sameSurface(over.get(), opaque.get()));
    EXPECT_TRUE(harness::sameSurface(under.get(), clear.get()));
}

// Bold: each glyph's image is smeared one column right (bold_extra 1 at 16
// pixels per em) and the pen moves one more per glyph.
TEST_F(OutlineText, BoldSmearsAndAdvancesFurther) {
    int advance = 0, max_x = 0;
    // Only max_x and the advance are needed here; the other outputs are passed as nullptr.
    dux_OutlineGlyphBox(font.get(), 'l', nullptr, &max_x, nullptr, nullptr, &advance);
    // The smeared column must still fall inside the advance, so the width grows only through the
    // extra pen step.
    ASSERT_LE(max_x + 1, advance) << "the fixture needs the advance to decide the width";
    const SurfacePtr plain = render("l");
    // Measured before the style changes, so the bold measurement can be compared against it.
    const int plain_width = dux_OutlineMeasure(font.get(), unicode("lll").data()).w;
    dux_OutlineSetStyle(font.get(), DUX_OUTLINE_BOLD);
    const SurfacePtr bold = render("l");
    ASSERT_TRUE(plain && bold);
    // Each of the three glyphs moves the pen one more pixel, which adds 3.
    EXPECT_EQ(dux_OutlineMeasure(font.get(), unicode("lll").data()).w, plain_width + 3);
    ASSERT_EQ(bold->w, plain->w + 1);
    const Image p = pixels(plain.get());
    Image smeared(p.size(), std::vector<int>(static_cast<size_t>(bold->w)));
    for (size_t y = 0; y < p.size(); ++y)
        for (int x = 0; x < bold->w; ++x) {
            const int here = x < plain->w ? p[y][x] : 0;
            const int left = x > 0 ? p[y][x - 1] : 0;
            // The smear adds each pixel's left neighbour and clamps the sum: 200 + 100 gives 255.
            smeared[y][x] = std::min(255, here + left);
        }
    EXPECT_EQ(pixels(bold.get()), smeared);
}

TEST_F(OutlineText, UnderlineRowsAcrossTheWholeWidth) {
    const SurfacePtr plain = render("a b");
    dux_OutlineSetStyle(font.get(), DUX_OUTLINE_UNDERLINE);
    const SurfacePtr underlined = render("a b");
    ASSERT_TRUE(plain && underlined);
    // The first underline row is ascent - underline_top - 1; for example, ascent 11 and
    // underline_top 1 give row 9.
    const int first = font->ascent - font->underline_top - 1;
    Image expected = pixels(plain.get());
    for (int r = first; r < first + font->underline_rows; ++r)
        std::fill(expected[r].begin(), expected[r].end(), 255);
    EXPECT_EQ(pixels(underlined.get()), expected);
}

// The baseline at y = 50 with ascent 12 puts the top row at 38; only the
// foreground reaches the target, and the rectangle is refreshed once.
TEST_F(OutlineText, WriteAtTheBaseline) {
    SDL_Surface *screen = harness::openScreen();
    const FontPtr small = open(kSans, 9, 72);
    // The assertion pins the ascent so that the top row is 50 - 12 = 38.
    ASSERT_EQ(dux_OutlineAscent(small.get()), 12);
    dux_OutlineSolidMode();
    const std::vector<Uint16> text = unicode("Nest");
    // The solid render of the same text, with the same font, is the mask of pixels that should
    // receive the ink.
    const SurfacePtr solid(dux_OutlineRender(small.get(), text.data(), kWhite, kBlack));
    ASSERT_TRUE(solid);
    const Uint32 paper = SDL_MapRGB(screen->format, 0, 0, 255);
    const Uint32 ink = SDL_MapRGB(screen->format, 255, 255, 255);
    SDL_FillRect(screen, nullptr, paper);
    // The recorder is cleared after the fill, so only the write's own refresh is recorded.
    harness::recorder().clear();

    const SDL_Rect r = dux_OutlineWriteUnicode(screen, small.get(), text.data(), 20, 50, ink,
                                               SDL_MapRGB(screen->format, 0, 0, 0), 255);
    EXPECT_EQ(r, (SDL_Rect{20, 38, static_cast<Uint16>(solid->w), static_cast<Uint16>(solid->h)}));
    EXPECT_EQ(harness::updatedRects(), std::vector<SDL_Rect>{r});
    // The scan extends ten pixels beyond the rectangle on each side, so any stray pixel outside it
    // also fails.
    for (int y = 30; y < 70; ++y)
        for (int x = 10; x < 20 + solid->w + 10; ++x) {
            const bool inside = x >= 20 && x < 20 + solid->w && y >= 38 && y < 38 + solid->h;
            // Index 1 is the foreground in the solid palette; index-0 pixels must leave the paper
            // untouched, which means the black background never reaches the screen.
            const bool set = inside && pixel(solid.get(), x - 20, y - 38) == 1;
            ASSERT_EQ(pixel(screen, x, y), set ? ink : paper) << x << ", " << y;
        }
}

// The byte-text and colour forms draw what the 16-bit form draws.
TEST_F(OutlineText, EveryWriteFormDrawsTheSameText) {
    SDL_Surface *screen = harness::openScreen();
    // 0xE9 has the same value in Latin-1 and in 16-bit text; in UTF-8 it is the two bytes C3 A9.
    const std::vector<Uint16> text = {'A', 0xE9, '!', 0};
    const Uint32 fg = SDL_MapRGB(screen->format, 255, 255, 0), bg = 0;
    SDL_FillRect(screen, nullptr, 0);
    const SDL_Rect expected =
        dux_OutlineWriteUnicode(screen, font.get(), text.data(), 5, 40, fg, bg, 255);
    // The picture drawn by the 16-bit form is the reference that every other form is compared
    // against.
    const std::vector<Uint8> picture = harness::snapshot(screen);
    ASSERT_GT(expected.w, 0);
    const std::vector<std::function<SDL_Rect()>> forms = {
        [&] {
            return dux_OutlineWriteUnicodeRgb(screen, font.get(), text.data(), 5, 40, 255, 255, 0,
                                              0, 0, 0, 255);
        },
        [&] { return dux_OutlineWriteLatin1(screen, font.get(), "A\xE9!", 5, 40, fg, bg, 255); },
        [&] {
            return dux_OutlineWriteLatin1Rgb(screen, font.get(), "A\xE9!", 5, 40, 255, 255, 0, 0,
                                             0, 0, 255);
        },
        [&] { return dux_OutlineWriteUtf8(screen, font.get(), "A\xC3\xA9!", 5, 40, fg, bg, 255); },
        [&] {
            return dux_OutlineWriteUtf8Rgb(screen, font.get(), "A\xC3\xA9!", 5, 40, 255, 255, 0, 0,
                                           0, 0, 255);
        },
        [&] {
            // "%c\xE9%s" with 'A' and "!" expands to the same three Latin-1 bytes as the other
            // forms.
            return dux_OutlineWriteFormat(screen, font.get(), 5, 40, 255, 255, 0, 0, 0, 0, 255,
                                          "%c\xE9%s", 'A', "!");
        },
    };
    for (size_t k = 0; k < forms.size(); ++k) {
        // Clearing before each form means each picture is judged on its own.
        SDL_FillRect(screen, nullptr, 0);
        EXPECT_EQ(forms[k](), expected) << k;
        EXPECT_TRUE(harness::sameSurface(screen, picture)) << k;
    }
    EXPECT_EQ(dux_OutlineMeasureLatin1(font.get(), "A\xE9!"),
              dux_OutlineMeasure(font.get(), text.data()));
}

TEST_F(OutlineText, FormatKeepsTheFirst255Characters) {
    SDL_Surface *screen = harness::openScreen();
    // 300 characters are more than the formatted text keeps, so truncation has to show up.
    const std::string long_text(300, 'i');
    const SDL_Rect r = dux_OutlineWriteFormat(screen, font.get(), 0, 20, 255, 255, 255, 0, 0, 0,
                                              255, "%s", long_text.c_str());
    EXPECT_EQ(r.w, dux_OutlineMeasureLatin1(font.get(), long_text.substr(0, 255).c_str()).w);
    // This check proves the full text really is wider, so the equality above is not a coincidence.
    EXPECT_NE(r.w, dux_OutlineMeasureLatin1(font.get(), long_text.c_str()).w);
}

TEST_F(OutlineText, NothingWrittenGivesTheEmptyRectangle) {
    SDL_Surface *screen = harness::openScreen();
    const std::vector<Uint8> before = harness::snapshot(screen);
    harness::recorder().clear();
    // An empty text gives the all-zero rectangle and sets the zero-width error, without drawing or
    // refreshing anything.
    EXPECT_EQ(dux_OutlineWriteLatin1(screen, font.get(), "", 10, 10, 1, 0, 255),
              (SDL_Rect{0, 0, 0, 0}));
    EXPECT_STREQ(SDL_GetError(), "DUX - Text has zero width");
    EXPECT_TRUE(harness::sameSurface(screen, before));
    EXPECT_TRUE(harness::recorder().updates.empty());
}

// Too wide for a surface: a million characters measure and render to an
// error, not to a wrapped size; a text that measures within 16 bits but wider
// than SDL makes surfaces (16383) renders to the error in every mode.
TEST_F(OutlineText, TextsTooWideForASurface) {
    // A million 16-pixel 'W's come to 16,000,000 pixels, far beyond a 16-bit width.
    std::vector<Uint16> million(1000000, 'W');
    million.push_back(0);
    SDL_SetError("none");
    EXPECT_EQ(dux_OutlineMeasure(font.get(), million.data()), (SDL_Rect{0, 0, 0, 0}));
    EXPECT_STREQ(SDL_GetError(), "DUX - Out of memory");
    EXPECT_EQ(render(million), nullptr);
    EXPECT_STREQ(SDL_GetError(), "DUX - Out of memory");

    // 1500 * 16 = 24000 fits in a 16-bit width but exceeds 16383.
    std::vector<Uint16> wide(1500, 'W'); // 16 pixels each
    wide.push_back(0);
    EXPECT_EQ(dux_OutlineMeasure(font.get(), wide.data()).w, 1500 * 16);
    // The three mode setters are iterated as plain function pointers, so each one switches the
    // process-wide mode before its render.
    for (auto mode : {dux_OutlineSolidMode, dux_OutlineShadedMode, dux_OutlineBlendedMode}) {
        mode();
        SDL_SetError("none");
        EXPECT_EQ(render(wide), nullptr);
        EXPECT_STREQ(SDL_GetError(), "DUX - Out of memory");
    }
}

// Text beyond Latin-1 comes from the cache as Latin-1 does: rendered warm it
// is the same picture as rendered by a fresh font.
TEST_F(OutlineText, CyrillicWarmEqualsCold) {
    // Cyrillic letters, a space, Greek omega and Cyrillic zhe, all above 0xFF.
    const std::vector<Uint16> text = {0x41F, 0x440, 0x438, 0x432, 0x435, 0x442, 0x20,
                                      0x43C, 0x438, 0x440, 0x3A9, 0x416, 0};
    dux_OutlineBlendedMode();
    const SurfacePtr cold = render(text);
    // An unchanged load count after the second render means every glyph came from the cache.
    const unsigned long loads = font->loads;
    const SurfacePtr warm = render(text);
    EXPECT_EQ(font->loads, loads);
    // The fresh font starts with an empty cache; it still renders blended, since the mode is
    // process-wide.
    const FontPtr fresh = open(kSans, 12);
    const SurfacePtr other(dux_OutlineRender(fresh.get(), text.data(), kWhite, kBlack));
    ASSERT_TRUE(cold && warm && other);
    EXPECT_TRUE(harness::sameSurface(warm.get(), cold.get()));
    EXPECT_TRUE(harness::sameSurface(other.get(), cold.get()));
}

} // namespace
