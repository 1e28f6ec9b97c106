// Bitmap fonts: creation flags and ownership, both layouts, drawing and
// measuring, formatted text, colour and alpha.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

// Lets FontPtr release fonts through the library's own close call rather than delete.
struct FontClose {
    void operator()(dux_BitmapFont *f) const { dux_CloseBitmapFont(f); }
};
using FontPtr = std::unique_ptr<dux_BitmapFont, FontClose>;

// ---- Fixed-grid fixture ----------------------------------------------------
// 2048 x 4 pixels in the screen's 16-bit format: cells 8 wide, so the display
// conversion copies every value as it is.

constexpr int kCell = 8, kGridHeight = 4;

// Pixel (c, r) of cell n: distinct and non-zero for every cell, column and row.
Uint32 gridValue(int n, int c, int r) { return static_cast<Uint32>(1 + (n << 5) + (c << 2) + r); }

// Cell n spans columns 8n to 8n + 7, so a code's cell is found from its position alone.
SurfacePtr gridImage() {
    SurfacePtr s = make(Format::Rgb565, 256 * kCell, kGridHeight);
    // The largest value, 1 + 255 * 32 + 7 * 4 + 3 = 8192, fits a 16-bit pixel. The column and row
    // fields never overlap, since c << 2 stays below 32 and r below 4.
    for (int n = 0; n < 256; ++n)
        for (int r = 0; r < kGridHeight; ++r)
            for (int c = 0; c < kCell; ++c)
                setPixel(s.get(), n * kCell + c, r, gridValue(n, c, r));
    return s;
}

// The temporary image is destroyed when this statement ends. Without DUX_FONT_ADOPT the font works
// from its own image, which the flag tests check is never the source.
FontPtr gridFont(int flags = 0) { return FontPtr(dux_CreateBitmapFont(gridImage().get(), flags)); }

// Expects the cells of `text` side by side from (x, y).
void expectCells(SDL_Surface *s, const std::string &text, int x, int y) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast through unsigned char makes codes 128 to 255 pick cells 128 to 255 instead of
        // going negative.
        const int n = static_cast<unsigned char>(text[i]);
        for (int r = 0; r < kGridHeight; ++r)
            for (int c = 0; c < kCell; ++c)
                ASSERT_EQ(pixel(s, x + static_cast<int>(i) * kCell + c, y + r), gridValue(n, c, r))
                    << "code " << n << " at column " << c << ", row " << r;
    }
}

// ---- Marked fixture --------------------------------------------------------
// Row 0 from a pattern: 'M' the marker colour (red), anything else green.

SurfacePtr markedImage(Format f, const std::string &row, int height) {
    // Only row 0 is written here; the rows below stay as make() created them.
    SurfacePtr s = make(f, static_cast<int>(row.size()), height);
    const Uint32 marker = SDL_MapRGB(s->format, 255, 0, 0);
    const Uint32 clear = SDL_MapRGB(s->format, 0, 255, 0);
    for (size_t x = 0; x < row.size(); ++x)
        setPixel(s.get(), static_cast<int>(x), 0, row[x] == 'M' ? marker : clear);
    return s;
}

// The worked example: runs at columns 0-1, 7-8 and 12-13 of a 15 x 4 32-bit
// image whose glyph rows hold a distinct value per pixel, except the
// background (bottom-left) and a hole at (5, 2), both 0.
const char *const kExampleRow = "MM.....MM...MM.";

// The zero at (0, 3) is the image's bottom-left pixel, which the font takes as its background and
// keys out. Other pixels are nonzero: (7, 1), for one, holds 0x711.
Uint32 exampleValue(int c, int r) {
    const bool background = (c == 0 && r == 3) || (c == 5 && r == 2);
    return background ? 0 : static_cast<Uint32>(0x100 * c + 0x10 + r);
}

void paintExampleGlyphs(SDL_Surface *s) {
    // Row 0 is left alone because it carries the markers.
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 15; ++c)
            setPixel(s, c, r, exampleValue(c, r));
}

SurfacePtr exampleImage() {
    SurfacePtr s = markedImage(Format::Xrgb8888, kExampleRow, 4);
    paintExampleGlyphs(s.get());
    return s;
}

std::vector<int> marksOf(const dux_BitmapFont *f) {
    // marks holds two ints per glyph, so 2 * glyph_count of them are copied for comparison.
    return std::vector<int>(f->marks, f->marks + 2 * f->glyph_count);
}

} // namespace

// ---- Fixed grid ------------------------------------------------------------

TEST(BitmapGrid, DrawsEachCodesCellAtThePenAndRefreshesTheReturnedRectangle) {
    FontPtr font = gridFont();
    ASSERT_TRUE(font);
    SDL_Surface *screen = SDL_GetVideoSurface();
    // The codes are 1, 32, 65, 200 and 255.
    const std::string text = "\x01 A\xC8\xFF"; // control code, space, letter, 200, 255
    const SDL_Rect r = dux_BitmapTextOut(screen, font.get(), text.c_str(), 7, 9);
    // One cell more than the five cells' advance.
    EXPECT_EQ(r, (SDL_Rect{7, 9, 6 * kCell, kGridHeight}));
    expectCells(screen, text, 7, 9);
    // Checks the column just left of the pen, the column after five cells, and the row below the
    // cells, all of which must stay untouched.
    EXPECT_EQ(pixel(screen, 6, 9), 0u);
    EXPECT_EQ(pixel(screen, 7 + 5 * kCell, 9), 0u);
    EXPECT_EQ(pixel(screen, 7, 9 + kGridHeight), 0u);
    // On the screen the library refreshes exactly the rectangle it returned, once.
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>{r});
    EXPECT_EQ(recorder().updates.size(), 1u);
}

TEST(BitmapGrid, EveryCodeHasItsCellAndOtherSurfacesAreNotRefreshed) {
    FontPtr font = gridFont();
    std::string all;
    // 255 codes from 1 upwards, plus the one extra cell, give 256 cells: exactly the target's
    // width.
    for (int n = 1; n < 256; ++n)
        all += static_cast<char>(n);
    SurfacePtr target = make(Format::Rgb565, 256 * kCell, kGridHeight);
    EXPECT_EQ(dux_BitmapTextOut(target.get(), font.get(), all.c_str(), 0, 0),
              (SDL_Rect{0, 0, 256 * kCell, kGridHeight}));
    expectCells(target.get(), all, 0, 0);
    // The target is not the screen, so nothing is refreshed.
    EXPECT_TRUE(recorder().updates.empty());
}

TEST(BitmapGrid, DrawsOnTheScreenWithoutRefreshWhenUpdatesAreOff) {
    FontPtr font = gridFont();
    dux_AutoUpdateOff();
    dux_BitmapTextOut(SDL_GetVideoSurface(), font.get(), "Q", 30, 40);
    expectCells(SDL_GetVideoSurface(), "Q", 30, 40);
    EXPECT_TRUE(recorder().updates.empty());
}

TEST(BitmapGrid, MeasuresWithoutDrawing) {
    FontPtr font = gridFont();
    const std::vector<Uint8> before = snapshot(SDL_GetVideoSurface());
    // "AB" is two cells plus one, 24 wide; the empty string still measures one cell.
    EXPECT_EQ(dux_BitmapTextSize(font.get(), "AB"), (SDL_Rect{0, 0, 24, kGridHeight}));
    EXPECT_EQ(dux_BitmapTextSize(font.get(), ""), (SDL_Rect{0, 0, kCell, kGridHeight}));
    // With a null surface, TextOut only measures, and places the rectangle at the pen.
    EXPECT_EQ(dux_BitmapTextOut(nullptr, font.get(), "", -5, 6),
              (SDL_Rect{-5, 6, kCell, kGridHeight}));
    EXPECT_EQ(dux_BitmapFontWidth(font.get()), kCell);
    EXPECT_EQ(dux_BitmapFontHeight(font.get()), kGridHeight);
    EXPECT_TRUE(sameSurface(SDL_GetVideoSurface(), before));
    EXPECT_TRUE(recorder().updates.empty());
}

TEST(BitmapGrid, StartsAtTheTargetsRightAndBottomEdgesButNotBeyond) {
    FontPtr font = gridFont();
    SDL_Surface *screen = SDL_GetVideoSurface();
    struct Case {
        int x, y;
        SDL_Rect expected;
    };
    // The first two cases start exactly at the right or bottom edge and still get their rectangle;
    // one pixel further gives the empty rectangle.
    const Case cases[] = {
        {410, 0, {410, 0, 16, kGridHeight}},
        {0, 330, {0, 330, 16, kGridHeight}},
        {411, 0, {0, 0, 0, 0}},
        {0, 331, {0, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dux_BitmapTextOut(screen, font.get(), "A", c.x, c.y), c.expected)
            << c.x << ", " << c.y;
    // The first two lie wholly off the screen: nothing to refresh.
    EXPECT_TRUE(recorder().updates.empty());

    dux_BitmapTextOut(screen, font.get(), "A", 409, 0);
    // From 409 only one column lies on the screen, so the refresh is clipped to a width of 1.
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{409, 0, 1, kGridHeight}}));
}

TEST(BitmapGrid, PositionsBeyondSixteenBitsNeverWrapAround) {
    FontPtr font = gridFont();
    SDL_Surface *screen = SDL_GetVideoSurface();
    // The 8193rd cell lies at 65536, which as a 16-bit position would be 0.
    const std::string longText = std::string(8192, 'A') + "B";
    // 8193 cells plus one would be 65552 wide; the returned width stops at 65535.
    EXPECT_EQ(dux_BitmapTextOut(screen, font.get(), longText.c_str(), 0, 0),
              (SDL_Rect{0, 0, 65535, kGridHeight}));
    expectCells(screen, "A", 0, 0);
    // The refresh is clipped to the screen's 410 columns.
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{0, 0, 410, kGridHeight}}));

    SDL_FillRect(screen, nullptr, 0);
    const std::vector<Uint8> blank = snapshot(screen);
    // A pen at -65536 comes back at -32768 rather than wrapping to 0, and nothing reaches the
    // screen.
    EXPECT_EQ(dux_BitmapTextOut(screen, font.get(), "B", -65536, 10),
              (SDL_Rect{-32768, 10, 2 * kCell, kGridHeight}));
    EXPECT_EQ(dux_BitmapTextOut(screen, font.get(), "B", 10, -65536 + 10),
              (SDL_Rect{10, -32768, 2 * kCell, kGridHeight}));
    EXPECT_TRUE(sameSurface(screen, blank));
}

// ---- Marked layout ---------------------------------------------------------

TEST(BitmapMarked, FindsRunsOnEveryDepth) {
    struct Case {
        const char *row;
        std::vector<int> marks;
    };
    // Each run gives its first column and the column after its last, but never more than the
    // image's last column. Thus a run at 12-13 in a 15-wide row gives 12, 14, while in a 14-wide
    // row it gives 12, 13.
    const Case cases[] = {
        {kExampleRow, {0, 2, 7, 9, 12, 14}},
        {"MM.....MM...MM", {0, 2, 7, 9, 12, 13}}, // the last run reaches the last column
        {"M.M", {0, 1, 2, 2}},
        {"MMMM", {0, 3}},
        {"M", {0, 0}},
    };
    // Runs must be found in every pixel format the harness makes.
    for (Format f : kAllFormats)
        for (const Case &c : cases) {
            FontPtr font(dux_CreateBitmapFont(markedImage(f, c.row, 3).get(), DUX_FONT_MARKED));
            ASSERT_TRUE(font);
            EXPECT_EQ(marksOf(font.get()), c.marks) << name(f) << " " << c.row;
        }
}

TEST(BitmapMarked, RecordsAtMost256Runs) {
    std::string row;
    // 300 runs at the even columns; only the first 256 are kept.
    for (int k = 0; k < 300; ++k)
        row += "M.";
    FontPtr font(
        dux_CreateBitmapFont(markedImage(Format::Palette8, row, 2).get(), DUX_FONT_MARKED));
    ASSERT_TRUE(font);
    ASSERT_EQ(font->glyph_count, 256);
    EXPECT_EQ(font->marks[0], 0);
    // The 256th run, at column 510, is recorded as 510 and 511.
    EXPECT_EQ(font->marks[510], 510);
    // The font's height is the image's 2 rows less the marker row.
    EXPECT_EQ(font->marks[511], 511);
    // Code 255 is glyph 222, between runs 222 and 223: advance 1, width 2.
    EXPECT_EQ(dux_BitmapTextSize(font.get(), "\xFF"), (SDL_Rect{0, 0, 3, 1}));
}

TEST(BitmapMarked, CutsPlacesAndAdvancesGlyphsBetweenRuns) {
    FontPtr font(dux_CreateBitmapFont(exampleImage().get(), DUX_FONT_MARKED));
    ASSERT_TRUE(font);
    // No glyph has been cut yet, so the width is still 0.
    EXPECT_EQ(font->cell_width, 0);
    // Four image rows less the marker row.
    EXPECT_EQ(dux_BitmapFontHeight(font.get()), 3);

    SurfacePtr target = make(Format::Xrgb8888, 40, 10);
    SDL_FillRect(target.get(), nullptr, 0x777777);
    // "!" is cut from columns 1-7 and drawn from 19; the pen moves 20 -> 25.
    // '"' is cut from columns 8-12 and drawn from 24; the pen moves to 28.
    // '#' has no run after its own and advances as a space, by 5.
    EXPECT_EQ(dux_BitmapTextOut(target.get(), font.get(), "!\"#", 20, 5),
              (SDL_Rect{20, 5, 13 + 5, 3}));
    // cell_width is now the width of the last glyph cut, '"' from columns 8 to 12.
    EXPECT_EQ(font->cell_width, 5);
    for (int ty = 0; ty < 10; ++ty)
        for (int tx = 0; tx < 40; ++tx) {
            int column = -1; // source column drawn at tx
            // '"' is drawn after "!" and covers x 24 and 25, where columns 6 and 7 of "!" fell.
            // The '"' range is therefore tested first.
            if (tx >= 24 && tx <= 28)
                column = tx - 16;
            else if (tx >= 19 && tx <= 23)
                column = tx - 18;
            Uint32 expected = 0x777777;
            // Rows 1-3 of the image land on rows 5-7; background pixels are
            // keyed out, (5, 2) among them.
            if (column >= 0 && ty >= 5 && ty <= 7 && exampleValue(column, ty - 4) != 0)
                expected = exampleValue(column, ty - 4);
            ASSERT_EQ(pixel(target.get(), tx, ty), expected) << tx << ", " << ty;
        }
    EXPECT_TRUE(recorder().updates.empty());
}

TEST(BitmapMarked, PlacesAGlyphHalfItsRunLeftOfThePenTruncatedTowardZero) {
    // Run 0 is three columns wide, so "!" (columns 1-7) starts 1.5 columns
    // left of the pen: at 2 for a pen at 4, at -4 (not -5) for a pen at -3.
    SurfacePtr image = markedImage(Format::Xrgb8888, "MMM....MM.", 2);
    for (int c = 1; c < 10; ++c)
        setPixel(image.get(), c, 1, 0x100u + static_cast<Uint32>(c));
    FontPtr font(dux_CreateBitmapFont(image.get(), DUX_FONT_MARKED));
    SurfacePtr target = make(Format::Xrgb8888, 12, 1);
    struct Case {
        int pen, firstColumn, firstSource;
    };
    // For the pen at -3, source column 1 falls at x -4, so the first visible column, x 0, shows
    // source column 5.
    for (const Case &c : {Case{4, 2, 1}, Case{-3, 0, 5}}) {
        SDL_FillRect(target.get(), nullptr, 0x777777);
        dux_BitmapTextOut(target.get(), font.get(), "!", c.pen, 0);
        for (int x = 0; x < 12; ++x) {
            const int source = x - c.firstColumn + c.firstSource;
            // The glyph ends at source column 7; beyond it the fill colour remains.
            const Uint32 expected = x >= c.firstColumn && source <= 7
                                        ? 0x100u + static_cast<Uint32>(source)
                                        : 0x777777u;
            EXPECT_EQ(pixel(target.get(), x, 0), expected) << "pen " << c.pen << ", x " << x;
        }
    }
}

TEST(BitmapMarked, CodesWithoutAGlyphAdvanceByTheFirstGap) {
    FontPtr font(dux_CreateBitmapFont(exampleImage().get(), DUX_FONT_MARKED));
    // cell_width is still 0: only the advance counts.
    for (const char *text : {" ", "\x01", "#", "\xC8"})
        EXPECT_EQ(dux_BitmapTextSize(font.get(), text), (SDL_Rect{0, 0, 5, 3}))
            << static_cast<int>(static_cast<unsigned char>(text[0]));
    // Measuring cuts too: cell_width follows the last glyph.
    EXPECT_EQ(dux_BitmapTextSize(font.get(), "!"), (SDL_Rect{0, 0, 5 + 7, 3}));
    EXPECT_EQ(dux_BitmapFontWidth(font.get()), 7);
    // '"' advances 3 and the space 5, and the width adds 5 for '"', the last glyph cut.
    EXPECT_EQ(dux_BitmapTextSize(font.get(), "\" "), (SDL_Rect{0, 0, 3 + 5 + 5, 3}));
    EXPECT_EQ(dux_BitmapFontWidth(font.get()), 5);
}

TEST(BitmapMarked, FewerThanTwoRunsNeitherDrawNorAdvance) {
    SurfacePtr image = markedImage(Format::Xrgb8888, "M...", 3);
    FontPtr font(dux_CreateBitmapFont(image.get(), DUX_FONT_MARKED));
    // A single run can bound no glyph.
    ASSERT_EQ(font->glyph_count, 1);
    SurfacePtr target = make(Format::Xrgb8888, 10, 4);
    SDL_FillRect(target.get(), nullptr, 0x777777);
    const std::vector<Uint8> before = snapshot(target.get());
    // Width 0 because nothing advances; height 2 is three rows less the marker row.
    EXPECT_EQ(dux_BitmapTextOut(target.get(), font.get(), " !\"\x01", 1, 1),
              (SDL_Rect{1, 1, 0, 2}));
    EXPECT_TRUE(sameSurface(target.get(), before));
}

// ---- Creation flags and ownership ------------------------------------------

TEST(BitmapFontFlags, ChooseTheImageFormatAndTheColourKeyAndNeverTouchTheSource) {
    struct Case {
        int flags;
        Format source;
        int bitsPerPixel;
        bool keyed;
    };
    // Without DUX_FONT_KEEP_FORMAT or DUX_FONT_MARKED the image becomes the 16-bit display format.
    // Either flag keeps the source depth. DUX_FONT_MARKED keys the image even without
    // DUX_FONT_KEYED.
    const Case cases[] = {
        {0, Format::Xrgb8888, 16, false},
        {DUX_FONT_KEYED, Format::Xrgb8888, 16, true},
        {DUX_FONT_KEEP_FORMAT, Format::Rgb24, 24, false},
        {DUX_FONT_KEEP_FORMAT | DUX_FONT_KEYED, Format::Palette8, 8, true},
        {DUX_FONT_MARKED, Format::Argb8888, 32, true},
        // Two colours only come with the display conversion.
        {DUX_FONT_KEEP_FORMAT | DUX_FONT_TWO_COLOUR, Format::Rgba8888, 32, false},
        {DUX_FONT_MARKED | DUX_FONT_TWO_COLOUR, Format::Rgb565, 16, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", " << name(c.source));
        SurfacePtr source = make(c.source, 512, 3);
        randomise(source.get(), 7);
        const std::vector<Uint8> bytes = snapshot(source.get());
        const Uint32 flags = source->flags, key = source->format->colorkey;

        FontPtr font(dux_CreateBitmapFont(source.get(), c.flags));
        ASSERT_TRUE(font);
        SDL_Surface *image = font->surface;
        EXPECT_NE(image, source.get());
        EXPECT_EQ(image->format->BitsPerPixel, c.bitsPerPixel);
        // The background is the bottom-left pixel; the image is 3 rows high, so that is row 2.
        EXPECT_EQ(font->background, pixel(image, 0, 2));
        EXPECT_EQ((image->flags & SDL_SRCCOLORKEY) != 0, c.keyed);
        if (c.keyed) {
            EXPECT_EQ(image->format->colorkey, font->background);
        }
        if ((c.flags & DUX_FONT_MARKED) == 0) {
            EXPECT_EQ(font->marks, nullptr);
            EXPECT_EQ(font->glyph_count, 256);
            EXPECT_EQ(font->top_row, 0);
            // 512 columns shared among 256 codes gives cells 2 wide and 3 high.
            EXPECT_EQ(font->cell_width, 2);
            EXPECT_EQ(font->cell_height, 3);
        }
        if ((c.flags & (DUX_FONT_KEEP_FORMAT | DUX_FONT_MARKED)) != 0) {
            // The bytes match the source while the pointer differs.
            EXPECT_TRUE(sameSurface(image, bytes)); // a copy
        }

        // The source's pixels, flags and colour key must all come through creation unchanged.
        EXPECT_TRUE(sameSurface(source.get(), bytes));
        EXPECT_EQ(source->flags, flags);
        EXPECT_EQ(source->format->colorkey, key);
    }
}

TEST(BitmapFontFlags, TwoColoursMakeBackgroundIndexZeroAndTheRestIndexOne) {
    SurfacePtr source = make(Format::Xrgb8888, 256, 2);
    SDL_FillRect(source.get(), nullptr, 0x102030); // the background
    // Compared after conversion to the display format: 0x102031 is the
    // background there, 0x102038 is not.
    const Uint32 others[] = {0x000000, 0xFFFFFF, 0x102038, 0x102031};
    for (int k = 0; k < 4; ++k)
        setPixel(source.get(), 10 + k, 0, others[k]);

    FontPtr font(dux_CreateBitmapFont(source.get(), DUX_FONT_TWO_COLOUR | DUX_FONT_KEYED));
    ASSERT_TRUE(font);
    SDL_Surface *image = font->surface;
    ASSERT_EQ(image->format->BitsPerPixel, 8);
    const SDL_Color *palette = image->format->palette->colors;
    EXPECT_EQ((Rgb{palette[0].r, palette[0].g, palette[0].b}), (Rgb{0, 0, 0}));
    EXPECT_EQ((Rgb{palette[1].r, palette[1].g, palette[1].b}), (Rgb{255, 255, 255}));
    EXPECT_EQ(font->background, 0u);
    EXPECT_EQ(image->format->colorkey, 0u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool glyph = y == 0 && x >= 10 && x <= 12;
            // Each cell is one column wide, so x 10 to 12 are the three glyph pixels, and x 13
            // counts as background.
            ASSERT_EQ(pixel(image, x, y), glyph ? 1u : 0u) << x << ", " << y;
        }

    // The glyphs take the colour, the background stays transparent.
    SurfacePtr target = make(Format::Xrgb8888, 8, 2);
    SDL_FillRect(target.get(), nullptr, 0x777777);
    dux_SetBitmapFontColour(font.get(), 255, 128, 0);
    // Codes 10 to 13 draw cells 10 to 13. Index 0 is keyed out, so code 13 leaves the target's
    // grey showing.
    dux_BitmapTextOut(target.get(), font.get(), "\x0A\x0B\x0C\x0D", 0, 0);
    const Uint32 expected[] = {0xFF8000, 0xFF8000, 0xFF8000, 0x777777};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixel(target.get(), x, 0), expected[x]) << x;
        EXPECT_EQ(pixel(target.get(), x, 1), 0x777777u) << x;
    }
}

TEST(BitmapFontFlags, AdoptUsesTheSurfaceAsItIsOrFreesItAfterConversion) {
    SDL_Surface *kept = make(Format::Rgb24, 256, 2).release();
    FontPtr direct(dux_CreateBitmapFont(kept, DUX_FONT_KEEP_FORMAT | DUX_FONT_ADOPT));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->surface, kept);

    // A second reference shows the library's SDL_FreeSurface.
    for (int flags : {int{DUX_FONT_ADOPT}, DUX_FONT_ADOPT | DUX_FONT_TWO_COLOUR}) {
        SurfacePtr source = make(Format::Xrgb8888, 256, 2);
        // The count is raised to 2 so that the library's free drops it to 1 without destroying the
        // surface; SurfacePtr still frees it at the end.
        ++source->refcount;
        FontPtr font(dux_CreateBitmapFont(source.get(), flags));
        ASSERT_TRUE(font);
        EXPECT_NE(font->surface, source.get());
        // A count of 1 shows that the library freed the source exactly once after making its own
        // image.
        EXPECT_EQ(source->refcount, 1) << flags;
    }
}

TEST(BitmapFontFlags, ReadsAnImageThatMustBeLockedUnderItsLock) {
    // Such an image may have no pixels to read until it is locked.
    SurfacePtr model = exampleImage();
    // The pixels are copied from the 15 x 4 worked example, so the runs must be found at its
    // columns.
    SurfacePtr source = makeMustLock(Format::Xrgb8888, 15, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 15; ++x)
            setPixel(source.get(), x, y, pixel(model.get(), x, y));
    ASSERT_TRUE(SDL_MUSTLOCK(source.get()));

    FontPtr font(dux_CreateBitmapFont(source.release(), DUX_FONT_MARKED | DUX_FONT_ADOPT));
    ASSERT_TRUE(font);
    EXPECT_EQ(marksOf(font.get()), (std::vector<int>{0, 2, 7, 9, 12, 14}));
    EXPECT_EQ(font->background, 0u);
    EXPECT_EQ(font->surface->format->colorkey, 0u);
    EXPECT_GE(recorder().locks, 1);
    // Every lock taken while reading the runs and background is released.
    EXPECT_EQ(recorder().locks, recorder().unlocks);
}

TEST(BitmapFontFlags, AnImageThatCannotBeLockedGivesAFontWithoutRunsBackgroundOrKey) {
    SurfacePtr source = makeMustLock(Format::Xrgb8888, 15, 4);
    const Uint32 sourceKey = 0x123456;
    SDL_SetColorKey(source.get(), SDL_SRCCOLORKEY, sourceKey);
    // Every lock fails during creation and is allowed again right after, so only creation sees the
    // failure.
    recorder().failLocks = true;
    FontPtr font(dux_CreateBitmapFont(source.release(), DUX_FONT_MARKED | DUX_FONT_ADOPT));
    recorder().failLocks = false;
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyph_count, 0);
    EXPECT_EQ(font->background, 0u);
    // The source's own key stays, because no background could be read to replace it.
    EXPECT_EQ(font->surface->format->colorkey, sourceKey);
    // With no glyphs, nothing advances: width 0, height 4 less the marker row.
    EXPECT_EQ(dux_BitmapTextSize(font.get(), "! \""), (SDL_Rect{0, 0, 0, 3}));
}

// ---- Files -----------------------------------------------------------------

TEST(BitmapFontOpen, MissingFileFailsNamingThePath) {
    const char *path = "/nonexistent/dux/font.bmp";
    EXPECT_EQ(dux_OpenBitmapFont(path, 0), nullptr);
    EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't load font file: /nonexistent/dux/font.bmp");
}

TEST(BitmapFontOpen, LoadsAnImageFileWithTheGivenFlags) {
    const std::string path = testing::TempDir() + "dux_bitmap_font_grid.bmp";
    ASSERT_EQ(SDL_SaveBMP(gridImage().get(), path.c_str()), 0);
    FontPtr font(dux_OpenBitmapFont(path.c_str(), DUX_FONT_KEYED));
    // The file is removed before the assertions, so it goes even when loading fails.
    std::remove(path.c_str());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->surface->format->BitsPerPixel, 16);
    EXPECT_EQ(font->cell_width, kCell);
    // The bottom-left pixel of the grid is cell 0, column 0, row 3.
    EXPECT_EQ(font->background, gridValue(0, 0, kGridHeight - 1));
    EXPECT_EQ(font->surface->format->colorkey, font->background);
    SurfacePtr target = make(Format::Rgb565, 16, kGridHeight);
    dux_BitmapTextOut(target.get(), font.get(), "Z", 0, 0);
    expectCells(target.get(), "Z", 0, 0);
}

// ---- Formatted text --------------------------------------------------------

TEST(BitmapPrintf, FormatsAndDrawsLikeTextOut) {
    FontPtr font = gridFont();
    SurfacePtr target = make(Format::Rgb565, 64, kGridHeight);
    // "42x" is three cells, plus the one extra cell.
    EXPECT_EQ(dux_BitmapPrintf(target.get(), font.get(), 3, 0, "%d%c", 42, 'x'),
              (SDL_Rect{3, 0, 4 * kCell, kGridHeight}));
    expectCells(target.get(), "42x", 3, 0);
}

TEST(BitmapPrintf, KeepsTheFirst255Characters) {
    FontPtr font = gridFont();
    // 254 'A's, then "BCDE", then 42 'F's: 300 characters.
    const std::string text = std::string(254, 'A') + "BCDE" + std::string(42, 'F'); // 300
    SurfacePtr target = make(Format::Rgb565, 300 * kCell, kGridHeight);
    EXPECT_EQ(dux_BitmapPrintf(target.get(), font.get(), 0, 0, "%s", text.c_str()),
              (SDL_Rect{0, 0, 256 * kCell, kGridHeight}));
    expectCells(target.get(), "AB", 253 * kCell, 0);
    // Cell 255 would hold 'C'; it stays blank.
    EXPECT_EQ(pixel(target.get(), 255 * kCell, 0), 0u);
}

// ---- Colour and alpha ------------------------------------------------------

class BitmapFontColour : public testing::TestWithParam<Format> {};

TEST_P(BitmapFontColour, RecoloursEveryNonBackgroundPixelOrThePalette) {
    SurfacePtr source = make(GetParam(), 256, 3);
    randomise(source.get(), 11);
    const Uint32 background = pixel(source.get(), 0, 2);
    // Every third pixel of row 1 is set to the background so that both kinds of pixel occur in
    // glyph rows.
    for (int x = 0; x < 256; x += 3)
        setPixel(source.get(), x, 1, background);
    FontPtr font(dux_CreateBitmapFont(source.get(), DUX_FONT_KEEP_FORMAT));
    ASSERT_TRUE(font);
    SDL_Surface *image = font->surface;
    const std::vector<Uint8> before = snapshot(image);

    dux_SetBitmapFontColour(font.get(), 10, 200, 30);
    const Uint8 bytes = image->format->BytesPerPixel;
    // Eight-bit images are recoloured through the palette: index 0 black, index 1 the colour.
    if (bytes == 1) {
        const SDL_Color *palette = image->format->palette->colors;
        EXPECT_EQ((Rgb{palette[0].r, palette[0].g, palette[0].b}), (Rgb{0, 0, 0}));
        EXPECT_EQ((Rgb{palette[1].r, palette[1].g, palette[1].b}), (Rgb{10, 200, 30}));
    }
    // Pixels of 1- and 3-byte images are left as they are.
    if (bytes == 1 || bytes == 3) {
        EXPECT_TRUE(sameSurface(image, before));
        return;
    }
    const Uint32 colour = SDL_MapRGB(image->format, 10, 200, 30);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x) {
            // With DUX_FONT_KEEP_FORMAT the image started as a byte copy of the source, so the
            // source gives each pixel's old value.
            const Uint32 old = pixel(source.get(), x, y);
            ASSERT_EQ(pixel(image, x, y), old == background ? background : colour)
                << x << ", " << y;
        }
    EXPECT_TRUE(recorder().updates.empty());
}

namespace {} // namespace

INSTANTIATE_TEST_SUITE_P(AllFormats, BitmapFontColour, testing::ValuesIn(kAllFormats), formatName);

TEST(BitmapFontColourAndAlpha, AlphaFlagsAndRecolouringAfterAnAlphaBlit) {
    SurfacePtr source = make(Format::Xrgb8888, 256, 2);
    // Cells are one column wide, so 'A' is column 65; the rest stays 0, the bottom-left
    // background.
    setPixel(source.get(), 'A', 0, 0xFFFFFF);
    FontPtr font(dux_CreateBitmapFont(source.get(), DUX_FONT_KEEP_FORMAT | DUX_FONT_KEYED));
    dux_SetBitmapFontAlpha(font.get(), 77);
    SDL_Surface *image = font->surface;
    EXPECT_EQ(image->flags & SDL_SRCALPHA, Uint32{SDL_SRCALPHA});
    EXPECT_EQ(image->format->alpha, 77);

    // An SDL that run-length encodes the keyed, blended image on its first
    // blit leaves it with pixels only while locked; recolouring must then
    // lock it, and must not lock an image that SDL does not ask to be locked.
    SurfacePtr target = make(Format::Xrgb8888, 4, 2);
    dux_BitmapTextOut(target.get(), font.get(), "A", 0, 0);
    // Whether SDL now asks for a lock depends on the SDL in use; the recorder is cleared so that
    // only recolouring's locks are counted.
    const bool mustLock = SDL_MUSTLOCK(image);
    recorder().clear();
    dux_SetBitmapFontColour(font.get(), 0, 0, 255);
    EXPECT_EQ(recorder().locks, mustLock ? 1 : 0);
    EXPECT_EQ(recorder().unlocks, recorder().locks);
    EXPECT_EQ(pixel(image, 'A', 0), 0x0000FFu);
    EXPECT_EQ(pixel(image, 'A', 1), 0u);
    // Background pixels, in 'A''s own row 1 and in 'B''s cell, keep 0.
    EXPECT_EQ(pixel(image, 'B', 0), 0u);
}

// The locking switch is about the caller's targets; the font's own image is
// locked whenever SDL says it must be. SDL 1.2.15 run-length encodes the image
// once it is drawn with alpha, which other SDLs never do; there the
// asynchronous blit flag makes it a must-lock image.
TEST(BitmapFontColourAndAlpha, OwnImagesAreLockedWithTheLockingSwitchOff) {
    SDL_Surface *source = dux_NewRgbaSurface(SDL_SWSURFACE, 256, 8);
    setPixel(source, 'A', 0, 0xFFFFFFFF);
    FontPtr font(dux_CreateBitmapFont(source, DUX_FONT_KEEP_FORMAT | DUX_FONT_ADOPT));
    ASSERT_TRUE(font);
    dux_SetBitmapFontAlpha(font.get(), 128);
    SurfacePtr target = make(Format::Xrgb8888, 4, 8);
    dux_BitmapTextOut(target.get(), font.get(), "A", 0, 0);
    if (!SDL_MUSTLOCK(font->surface))
        font->surface->flags |= SDL_ASYNCBLIT;
    ASSERT_TRUE(SDL_MUSTLOCK(font->surface));

    // Switching off locking must not keep the font's own image from being locked.
    dux_LockingOff();
    dux_SetBitmapFontColour(font.get(), 0, 0, 255);
    EXPECT_EQ(pixel(font->surface, 'A', 0), 0x0000FFFFu);
    EXPECT_EQ(pixel(font->surface, 'A', 1), 0u);

    // Created from an encoded image, the runs and the background are read
    // under the image's lock as well.
    SurfacePtr model = exampleImage();
    SurfacePtr encoded = makeMustLock(Format::Xrgb8888, 15, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 15; ++x)
            setPixel(encoded.get(), x, y, pixel(model.get(), x, y));
    FontPtr marked(dux_CreateBitmapFont(encoded.release(),
                                        DUX_FONT_MARKED | DUX_FONT_KEEP_FORMAT | DUX_FONT_ADOPT));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marksOf(marked.get()), (std::vector<int>{0, 2, 7, 9, 12, 14}));
    EXPECT_EQ(marked->surface->format->colorkey, 0u);
    // Reading the runs and background under the image's lock leaves locks and unlocks balanced.
    EXPECT_EQ(recorder().locks, recorder().unlocks);
}

// An empty clip rectangle on a keyed, encoded source is not handed to SDL's
// conversion: the whole image is converted and the caller's rectangle kept.
TEST(BitmapFontFlags, ConvertsTheWholeOfAnEncodedSourceWithAnEmptyClipRectangle) {
    for (Format f : kAllFormats)
        for (int flags : {0, int{DUX_FONT_KEEP_FORMAT}, int{DUX_FONT_KEYED}}) {
            SurfacePtr source = makeMustLock(f, 256, 3);
            {
                // The source is must-lock, so its pixels are written under a real lock.
                RealLock lock(source.get());
                randomise(source.get(), 7);
            }
            const Uint32 key = source->format->colorkey;
            std::vector<Uint32> before;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 256; ++x)
                    before.push_back(pixel(source.get(), x, y));
            // A zero-size clip at (40, 1) would limit a clipped conversion to nothing.
            SDL_Rect empty{40, 1, 0, 0};
            SDL_SetClipRect(source.get(), &empty);
            const SDL_Rect clip = source->clip_rect;

            FontPtr font(dux_CreateBitmapFont(source.get(), flags));
            ASSERT_TRUE(font) << name(f) << " " << flags << ": " << SDL_GetError();
            // The caller's clip rectangle is restored after creation.
            EXPECT_EQ(source->clip_rect, clip);
            // Pixels equal to the key are transparent, whatever they hold.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 256; ++x) {
                    const Uint32 was = before[static_cast<size_t>(y * 256 + x)];
                    if (was == key)
                        continue;
                    // The colour as the font's format holds it.
                    const SDL_Color c = dux_PixelToColour(source.get(), was);
                    // The expected colour is the source colour passed through the font's own
                    // format, so depths that lose bits still compare equal.
                    const SDL_Color held = dux_PixelToColour(
                        font->surface, SDL_MapRGB(font->surface->format, c.r, c.g, c.b));
                    ASSERT_EQ(rgbAt(font->surface, x, y), (Rgb{held.r, held.g, held.b}))
                        << name(f) << " " << flags << " at " << x << ", " << y;
                }
        }
}

// ---- Null fonts ------------------------------------------------------------

TEST(BitmapFontNull, TextOperationsReturnTheEmptyRectangleAndTheRestDoNothing) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    const SDL_Rect empty{0, 0, 0, 0};
    // A null font draws nothing and returns the empty rectangle, not a rectangle at the pen.
    EXPECT_EQ(dux_BitmapTextOut(screen, nullptr, "A", 5, 5), empty);
    EXPECT_EQ(dux_BitmapTextSize(nullptr, "A"), empty);
    EXPECT_EQ(dux_BitmapPrintf(screen, nullptr, 5, 5, "%d", 1), empty);
    EXPECT_EQ(dux_BitmapFontHeight(nullptr), 0);
    EXPECT_EQ(dux_BitmapFontWidth(nullptr), 0);
    dux_SetBitmapFontColour(nullptr, 1, 2, 3);
    dux_CloseBitmapFont(nullptr);
    EXPECT_TRUE(recorder().updates.empty());
}
