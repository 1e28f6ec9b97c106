/*
 * Text objects: rendering once per change with either kind of font, the
 * surface's key, palette and alpha, the shape classes taking the rendered
 * surface, direct drawing, and what a failed rendering leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "dux.h"
#include "harness.h"
#include "outline_fixture.h"
#include "text_fixture.h"

using namespace harness;
using namespace text_fixture;

namespace {

SDL_Surface *screen() { return SDL_GetVideoSurface(); }

// Expects `s` to show `text` in the grid font from (x, y): each cell's
// left column in its glyph value, its right column `background`.
void expectGridText(SDL_Surface *s, const std::string &text, int x, int y, Uint32 background) {
    for (size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < kCellH; ++r) {
            const int cx = x + static_cast<int>(i) * kCellW;
            ASSERT_EQ(pixel(s, cx, y + r), glyphValue(static_cast<unsigned char>(text[i])))
                << "character " << i << " row " << r;
            ASSERT_EQ(pixel(s, cx + 1, y + r), background) << "character " << i << " row " << r;
        }
}

// A marked font with an alpha channel, which text objects draw directly.
// Runs at 0-1, 4-5 and 8-9: glyphs '!' and '"' two columns wide.
FontPtr markedAlphaFont() {
    SurfacePtr image = make(Format::Argb8888, 11, 3);
    const Uint32 marker = SDL_MapRGBA(image->format, 255, 0, 0, 255);
    const Uint32 ink = SDL_MapRGBA(image->format, 0, 0, 255, 255);
    for (int x : {0, 1, 4, 5, 8, 9})
        setPixel(image.get(), x, 0, marker);
    for (int x : {2, 3, 6, 7})
        for (int y = 1; y < 3; ++y)
            setPixel(image.get(), x, y, ink);
    return FontPtr(dux_CreateBitmapFont(image.get(), DUX_FONT_MARKED));
}

} // namespace

TEST(TextObject, WithoutAFontNothingRendersOrDraws) {
    dux_TextSurface text(screen(), "ab", 5, 6);
    SDL_FillRect(screen(), nullptr, 0x1234);
    const std::vector<Uint8> before = snapshot(screen());
    EXPECT_FALSE(text.rerender(true));
    text.paint();
    EXPECT_TRUE(sameSurface(screen(), before));
    EXPECT_EQ(text.position(), (SDL_Rect{5, 6, 0, 0}));
    EXPECT_EQ(text.lastDrawn(), (SDL_Rect{0, 0, 0, 0}));
    EXPECT_EQ(text.paintTextAt(screen(), 0, 0), (SDL_Rect{0, 0, 0, 0}));
    EXPECT_EQ(text.renderedSurface(false), nullptr);
}

TEST(TextObject, BitmapTextSurfaceIsTheMeasuredTextWithAKeyedBackground) {
    FontPtr font = gridFont();
    dux_TextSurface text(screen(), "ab", 5, 6);
    text.setCursorVisible(true);
    text.setBitmapFont(font.get());
    SDL_Surface *r = text.renderedSurface(false);
    ASSERT_NE(r, nullptr);
    const SDL_Rect size = dux_BitmapTextSize(font.get(), "ab|");
    EXPECT_EQ(r->w, size.w);
    EXPECT_EQ(r->h, size.h);
    EXPECT_TRUE(r->flags & SDL_SRCCOLORKEY);
    EXPECT_FALSE(r->flags & SDL_SRCALPHA); // surface alpha 255 sets none
    EXPECT_EQ(r->format->colorkey, 0u);
    expectGridText(r, "ab|", 0, 0, 0);
    EXPECT_EQ(text.getImage(), r);
    EXPECT_EQ(text.position(), (SDL_Rect{5, 6, size.w, size.h}));

    // Painted on a coloured screen, the key lets the background show.
    SDL_FillRect(screen(), nullptr, 0x00FF);
    recorder().clear();
    text.paint();
    expectGridText(screen(), "ab|", 5, 6, 0x00FF);
    EXPECT_EQ(text.lastDrawn(), (SDL_Rect{5, 6, size.w, size.h}));
    text.refreshScreen();
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{5, 6, size.w, size.h}}));

    // A copy is the caller's: same format and pixels, another surface.
    SurfacePtr copy(text.renderedSurface(true));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), r);
    EXPECT_TRUE(sameSurface(copy.get(), r));
}

TEST(TextObject, PaletteFontBackgroundIsTheTextColourShiftedBy100) {
    SurfacePtr image = make(Format::Palette8, 256 * kCellW, kCellH);
    SDL_Color ink{200, 10, 10, 0};
    SDL_SetColors(image.get(), &ink, 1, 1);
    for (int n = 0; n < 256; ++n)
        setPixel(image.get(), n * kCellW, 0, 1);
    FontPtr font(dux_CreateBitmapFont(image.get(), DUX_FONT_KEYED | DUX_FONT_KEEP_FORMAT));
    ASSERT_NE(font, nullptr);
    dux_text text;
    text.assignBytes("x");
    text.setBitmapFont(font.get());
    SDL_Surface *r = text.renderedSurface(false);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->format->palette, nullptr);
    const SDL_Color *c = r->format->palette->colors;
    EXPECT_EQ(Rgb({c[0].r, c[0].g, c[0].b}), Rgb({44, 110, 110}));
    EXPECT_EQ(Rgb({c[1].r, c[1].g, c[1].b}), Rgb({200, 10, 10}));
    EXPECT_EQ(r->format->colorkey, 0u);
    EXPECT_EQ(pixel(r, 0, 0), 1u);
    EXPECT_EQ(pixel(r, 1, 0), 0u);
}

TEST(TextObject, RendersOncePerChangeAndAlphaWaitsForTheNextChange) {
    FontPtr font = gridFont();
    dux_TextSurface text(screen(), "ab", 0, 0);
    text.setBitmapFont(font.get());
    EXPECT_FALSE(text.dirty);

    text.setCursorVisible(true);
    EXPECT_TRUE(text.dirty);
    text.paint();
    EXPECT_FALSE(text.dirty);
    expectGridText(text.renderedSurface(false), "ab|", 0, 0, 0);

    text.setCursorVisible(true); // no change: nothing to render
    EXPECT_FALSE(text.dirty);
    text.setSurfaceAlpha(100);
    EXPECT_FALSE(text.dirty);
    EXPECT_FALSE(text.rerender(false));
    text.paint(); // a rendering now would carry the new alpha
    EXPECT_FALSE(text.renderedSurface(false)->flags & SDL_SRCALPHA);

    ASSERT_TRUE(text.typeChar('c'));
    text.paint();
    SDL_Surface *r = text.renderedSurface(false);
    EXPECT_TRUE(r->flags & SDL_SRCALPHA);
    EXPECT_EQ(r->format->alpha, 100);
}

TEST(TextObject, TrueTypeBackgroundIsKeyedAndDirectPaintingKeepsTheRendering) {
    outline::FontPtr font = outline::open(outline::kSans, 14);
    ASSERT_TRUE(font);
    dux_TextSurface text(screen(), "Hi", 3, 4);
    text.setOutlineFont(font.get(), 250, 250, 250, 0, 0, 128);
    SDL_Surface *r = text.renderedSurface(false);
    ASSERT_NE(r, nullptr);
    const Uint32 key = SDL_MapRGB(r->format, 0, 0, 128);
    EXPECT_TRUE(r->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(r->format->colorkey, key);
    // Drawn over a colour, every background pixel of the text lets it show.
    SDL_FillRect(screen(), nullptr, SDL_MapRGB(screen()->format, 0, 255, 0));
    text.paint();
    int background = 0;
    for (int y = 0; y < r->h; ++y)
        for (int x = 0; x < r->w; ++x)
            if (pixel(r, x, y) == key) {
                ++background;
                ASSERT_EQ(rgbAt(screen(), 3 + x, 4 + y), Rgb({0, 255, 0}));
            }
    EXPECT_GT(background, 0);

    text.typeChar('!');
    const SDL_Rect drawn = text.paintTextAt(screen(), 50, 60);
    EXPECT_EQ(text.renderedSurface(false), r);
    EXPECT_TRUE(text.dirty);
    const SDL_Rect measured = dux_OutlineMeasureLatin1(font.get(), "Hi!");
    EXPECT_EQ(drawn, (SDL_Rect{50, 60, measured.w, measured.h}));
}

TEST(TextObject, FailedRenderingLeavesNoImageForTheShapeToDraw) {
    outline::FontPtr font = outline::open(outline::kSans, 14);
    ASSERT_TRUE(font);
    dux_TextSurface text(screen(), "a", 3, 4);
    text.setOutlineFont(font.get(), 255, 255, 255, 0, 0, 0);
    ASSERT_NE(text.renderedSurface(false), nullptr);
    text.paint();

    text.wipe(); // an empty text has no width: TrueType renders nothing
    SDL_FillRect(screen(), nullptr, 0x4321);
    const std::vector<Uint8> before = snapshot(screen());
    EXPECT_FALSE(text.rerender(false));
    EXPECT_EQ(text.renderedSurface(false), nullptr);
    EXPECT_EQ(text.getImage(), nullptr);
    EXPECT_TRUE(text.dirty);
    text.paint();
    text.dux_surface::paint(); // even the plain shape paint finds no image
    EXPECT_TRUE(sameSurface(screen(), before));

    text.typeChar('b'); // and the next change renders again
    text.paint();
    ASSERT_NE(text.renderedSurface(false), nullptr);
    EXPECT_EQ(text.getImage(), text.renderedSurface(false));
    EXPECT_FALSE(text.dirty);
}

TEST(TextObject, SpritesTakeTheRenderingAsTheirFirstFrame) {
    FontPtr font = gridFont();
    SurfacePtr other = make(Format::Rgb565, 7, 9);
    dux_TextSsprite shown(screen(), "ab", 1, 2);
    dux_TextSprite hidden(screen(), "ab", 1, 2);
    hidden.addFrame(other.get());
    hidden.setPlayRange(1, 1, DUX_PLAY_STILL); // shows the other frame

    shown.setBitmapFont(font.get());
    hidden.setBitmapFont(font.get());
    const SDL_Rect size = dux_BitmapTextSize(font.get(), "ab");

    EXPECT_EQ(shown.currentFrame()->image, shown.renderedSurface(false));
    EXPECT_EQ(shown.getImage(), shown.renderedSurface(false));
    EXPECT_EQ(shown.position(), (SDL_Rect{1, 2, size.w, size.h}));
    shown.paint();
    expectGridText(screen(), "ab", 1, 2, 0);

    EXPECT_EQ(hidden.getImage(), other.get());
    EXPECT_EQ(hidden.position(), (SDL_Rect{1, 2, 7, 9}));
    hidden.playAllFrames();
    EXPECT_EQ(hidden.getImage(), hidden.renderedSurface(false));
}

TEST(TextObject, MarkedFontWithAlphaDrawsStraightOntoTheTarget) {
    FontPtr font = markedAlphaFont();
    ASSERT_NE(font, nullptr);

    dux_TextSurface text(screen(), "!\"", 10, 20);
    text.setBitmapFont(font.get());
    ASSERT_TRUE(text.drawsDirectly());
    EXPECT_EQ(text.renderedSurface(false), nullptr);
    EXPECT_TRUE(text.rerender(true));
    const SDL_Rect size = dux_BitmapTextSize(font.get(), "!\"");
    EXPECT_EQ(text.position(), (SDL_Rect{10, 20, size.w, size.h}));

    SurfacePtr expected = make(Format::Rgb565, 410, 330);
    dux_BitmapTextOut(expected.get(), font.get(), "!\"", 10, 20);
    text.paint();
    EXPECT_TRUE(sameSurface(screen(), expected.get()));
    EXPECT_EQ(text.lastDrawn(), (SDL_Rect{10, 20, size.w, size.h}));
}

// Whatever order the fonts are switched in, the shape part names the live
// rendering, or nothing while the text is drawn directly: never a surface
// the object has freed, neither as its image nor as a sprite's first frame.
template <class Text> class TextShapeFontSwitches : public testing::Test {};
using TextShapes = testing::Types<dux_TextSurface, dux_TextSsprite, dux_TextSprite>;
TYPED_TEST_SUITE(TextShapeFontSwitches, TextShapes);

TYPED_TEST(TextShapeFontSwitches, TheShapeNamesTheLiveRenderingOrNothing) {
    FontPtr grid = gridFont();
    FontPtr direct = markedAlphaFont();
    outline::FontPtr sans = outline::open(outline::kSans, 12);
    ASSERT_TRUE(grid && direct && sans);
    enum Font { kOutline, kGrid, kDirect };
    const char *const names[] = {"outline", "grid", "direct"};
    // Every sequence of three switches, among them outline, direct, outline.
    for (int sequence = 0; sequence < 27; ++sequence) {
        TypeParam text(screen(), "!\"", 4, 5);
        std::string done;
        for (int k = 0, code = sequence; k < 3; ++k, code /= 3) {
            const Font font = static_cast<Font>(code % 3);
            done += std::string(done.empty() ? "" : ", ") + names[font];
            SCOPED_TRACE(done);
            if (font == kOutline)
                text.setOutlineFont(sans.get(), 255, 255, 255, 0, 0, 0);
            else
                text.setBitmapFont(font == kGrid ? grid.get() : direct.get());
            SDL_Surface *const live = font == kDirect ? nullptr : text.renderedSurface(false);
            ASSERT_EQ(live == nullptr, font == kDirect);
            EXPECT_EQ(text.getImage(), live);
            if constexpr (std::is_base_of_v<dux_ssprite, TypeParam>) {
                EXPECT_EQ(text.currentFrame()->image, live);
                text.showFirstFrame();
                text.stepFrames(1);
                EXPECT_EQ(text.getImage(), live);
            }
            if constexpr (std::is_base_of_v<dux_sprite, TypeParam>) {
                const Uint32 now = 1000u + 10u * static_cast<Uint32>(k);
                text.setFrameRate(1.0);
                text.stepTo(now);
                text.stepTo(now + 3); // three frames on, round the one frame
                EXPECT_EQ(text.getImage(), live);
            }
            text.paint();
        }
    }
}
