// Outline fonts: the engine, opening from files and streams (and failing to),
// line and glyph metrics against FreeType's own, styles and the glyph cache,
// faces with bitmap strikes only, resizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "fonts/outline_font.h"
#include "outline_fixture.h"
#include "strike_font.h"

using namespace outline;

namespace {

// FreeType's 26.6 values in whole pixels, computed apart from the library.
int ceil_px(FT_Pos v) { return static_cast<int>(std::ceil(static_cast<double>(v) / 64.0)); }
int floor_px(FT_Pos v) { return static_cast<int>(std::floor(static_cast<double>(v) / 64.0)); }

TEST(OutlineEngine, StartsOnceAndRegistersOneExitHandler) {
    EXPECT_EQ(dux_OutlineEngineStart(), 0);
    EXPECT_EQ(dux_OutlineEngineStart(), 0);
    EXPECT_EQ(dux::detail::outline_exit_registrations(), 1);
}

TEST(OutlineEngine, OpeningBeforeTheStartFails) {
    dux::detail::outline_engine_stop();
    SDL_SetError("none");
    EXPECT_EQ(dux_OutlineOpenFile(kSans, 12), nullptr);
    EXPECT_STREQ(SDL_GetError(), "DUX - Freetype not initialized");
    // Starting again after the stop does not register a second handler.
    EXPECT_EQ(dux_OutlineEngineStart(), 0);
    EXPECT_EQ(dux::detail::outline_exit_registrations(), 1);
}

TEST(OutlineOpen, LineMetricsFollowFreeTypesScaledFaceValues) {
    const FontPtr font = open(kSans, 12);
    const Reference ref(kSans, 12);
    const FT_Face face = ref.face();
    const FT_Fixed s = face->size->metrics.y_scale;
    const int ascent = ceil_px(FT_MulFix(face->bbox.yMax, s));
    const int descent = ceil_px(FT_MulFix(face->bbox.yMin, s));
    EXPECT_EQ(dux_OutlineAscent(font.get()), ascent);
    EXPECT_EQ(dux_OutlineDescent(font.get()), descent);
    EXPECT_EQ(dux_OutlineHeight(font.get()), ascent - descent + 1);
    EXPECT_EQ(dux_OutlineLineStep(font.get()), ceil_px(FT_MulFix(face->height, s)));
    EXPECT_EQ(font->underline_top, floor_px(FT_MulFix(face->underline_position, s)));
    EXPECT_EQ(font->underline_rows,
              std::max(1, floor_px(FT_MulFix(face->underline_thickness, s))));
    // 12 points at 96 dpi is 16 pixels per em.
    EXPECT_EQ(face->size->metrics.y_ppem, 16);
    EXPECT_EQ(font->bold_extra, 1);
    EXPECT_FLOAT_EQ(font->slant, 0.207f * static_cast<float>(ascent - descent + 1));
}

TEST(OutlineOpen, NamesCountsAndFixedWidth) {
    const FontPtr sans = open(kSans, 12);
    const FontPtr mono = open(kMono, 12);
    EXPECT_STREQ(dux_OutlineFamily(sans.get()), "DejaVu Sans");
    EXPECT_STREQ(dux_OutlineStyleLabel(sans.get()), "Book");
    EXPECT_EQ(dux_OutlineFaceCount(sans.get()), 1);
    EXPECT_EQ(dux_OutlineIsMonospace(sans.get()), 0);
    EXPECT_NE(dux_OutlineIsMonospace(mono.get()), 0);
}

TEST(OutlineGlyphs, BoxesFollowFreeTypesGlyphMetrics) {
    const FontPtr font = open(kSans, 12);
    const Reference ref(kSans, 12);
    const int ascent = dux_OutlineAscent(font.get());
    for (Uint16 code : {Uint16{'A'}, Uint16{'g'}, Uint16{'j'}, Uint16{' '}, Uint16{0xE9},
                        Uint16{0x416}, Uint16{0x3A9}}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(FT_Load_Char(ref.face(), code, FT_LOAD_DEFAULT), 0);
        const FT_Glyph_Metrics &m = ref.face()->glyph->metrics;
        const int min_x = floor_px(m.horiBearingX);
        const int max_y = floor_px(m.horiBearingY);
        int box[5];
        ASSERT_EQ(
            dux_OutlineGlyphBox(font.get(), code, &box[0], &box[1], &box[2], &box[3], &box[4]), 0);
        EXPECT_EQ(box[0], min_x);
        EXPECT_EQ(box[1], min_x + ceil_px(m.width));
        EXPECT_EQ(box[2], max_y - ceil_px(m.height));
        EXPECT_EQ(box[3], max_y);
        EXPECT_EQ(box[4], ceil_px(m.horiAdvance));
        EXPECT_EQ(font->last_found->top_offset, ascent - max_y);
    }
}

TEST(OutlineGlyphs, BoxWithNoPointersStillLoadsTheGlyph) {
    const FontPtr font = open(kSans, 12);
    const unsigned long before = font->loads;
    EXPECT_EQ(dux_OutlineGlyphBox(font.get(), 'Q', nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(font->loads, before + 1);
    EXPECT_EQ(font->cache['Q'].have, DUX_GLYPH_METRICS);
    EXPECT_EQ(font->cache['Q'].code, 'Q');
}

// bold_extra is y pixels per em / 10: 0 at 9, 1 at 16. Setting the style
// empties the cache, and a bold glyph's box is wider by bold_extra.
TEST(OutlineGlyphs, BoldWidensByBoldExtraAfterTheStyleEmptiesTheCache) {
    struct Case {
        int points, dpi, bold_extra;
    };
    for (const Case c : {Case{9, 72, 0}, Case{12, 96, 1}}) {
        SCOPED_TRACE(c.points);
        const FontPtr font = open(kSans, c.points, c.dpi);
        EXPECT_EQ(font->bold_extra, c.bold_extra);
        int plain = 0, bold = 0;
        ASSERT_EQ(dux_OutlineGlyphBox(font.get(), 'H', nullptr, &plain, nullptr, nullptr, nullptr),
                  0);
        dux_OutlineSetStyle(font.get(), DUX_OUTLINE_BOLD);
        EXPECT_EQ(font->cache['H'].have, 0);
        EXPECT_EQ(dux_OutlineStyle(font.get()), DUX_OUTLINE_BOLD);
        ASSERT_EQ(dux_OutlineGlyphBox(font.get(), 'H', nullptr, &bold, nullptr, nullptr, nullptr),
                  0);
        EXPECT_EQ(bold, plain + c.bold_extra);
    }
}

TEST(OutlineGlyphs, ItalicWidensByTheSlantRoundedUp) {
    const FontPtr font = open(kSans, 12);
    int plain = 0, italic = 0;
    dux_OutlineGlyphBox(font.get(), 'l', nullptr, &plain, nullptr, nullptr, nullptr);
    dux_OutlineSetStyle(font.get(), DUX_OUTLINE_ITALIC);
    dux_OutlineGlyphBox(font.get(), 'l', nullptr, &italic, nullptr, nullptr, nullptr);
    EXPECT_EQ(italic, plain + static_cast<int>(std::ceil(font->slant)));
}

// Codes above 255 are cached too: alternating between two of them loads each
// once, and codes sharing a slot still give their own glyphs.
TEST(OutlineGlyphs, CodesAbove255AreCachedAndKeptApart) {
    const FontPtr font = open(kSans, 12);
    const Reference ref(kSans, 12);
    const unsigned long before = font->loads;
    for (int code : {300, 301, 300, 301})
        ASSERT_EQ(dux_OutlineGlyphBox(font.get(), static_cast<Uint16>(code), nullptr, nullptr,
                                      nullptr, nullptr, nullptr),
                  0);
    EXPECT_EQ(font->loads, before + 2);

    const Uint16 a = 0x416, b = static_cast<Uint16>(0x416 + kWideSlots); // one slot
    for (Uint16 code : {a, b, a}) {
        int advance = 0;
        ASSERT_EQ(FT_Load_Char(ref.face(), code, FT_LOAD_DEFAULT), 0);
        ASSERT_EQ(
            dux_OutlineGlyphBox(font.get(), code, nullptr, nullptr, nullptr, nullptr, &advance),
            0);
        EXPECT_EQ(advance, ceil_px(ref.face()->glyph->metrics.horiAdvance)) << code;
        EXPECT_EQ(font->last_found->code, code);
    }
}

TEST(OutlineResize, NewSizeNewMetricsAndAnEmptyCache) {
    const FontPtr font = open(kSans, 12);
    const FontPtr big = open(kSans, 24);
    dux_OutlineSetStyle(font.get(), DUX_OUTLINE_BOLD);
    dux_OutlineGlyphBox(font.get(), 'A', nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(dux_OutlineResize(font.get(), 24), 0);
    EXPECT_EQ(font->cache['A'].have, 0);
    EXPECT_EQ(dux_OutlineHeight(font.get()), dux_OutlineHeight(big.get()));
    EXPECT_EQ(dux_OutlineAscent(font.get()), dux_OutlineAscent(big.get()));
    EXPECT_EQ(font->bold_extra, 3); // 32 pixels per em
    EXPECT_EQ(dux_OutlineStyle(font.get()), DUX_OUTLINE_BOLD);
}

// FreeType refuses 1 point at 1 dpi (less than a pixel per em): the resize
// fails and the font keeps its metrics, with an empty cache.
TEST(OutlineResize, ARefusedSizeKeepsThePreviousMetrics) {
    const FontPtr font = open(kSans, 12);
    const int height = dux_OutlineHeight(font.get()), ascent = dux_OutlineAscent(font.get());
    dux_OutlineGlyphBox(font.get(), 'A', nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(dux_OutlineResizeDpi(font.get(), 1, 1, 1), -1);
    EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't set font size");
    EXPECT_EQ(font->cache['A'].have, 0);
    EXPECT_EQ(dux_OutlineHeight(font.get()), height);
    EXPECT_EQ(dux_OutlineAscent(font.get()), ascent);
    EXPECT_EQ(font->bold_extra, 1);
}

// At 10000 points a glyph's image would be some 13000 pixels square: it is
// refused before FreeType allocates it, and the glyph keeps its metrics.
TEST(OutlineGlyphs, ImagesTooBigToRenderAreRefused) {
    const FontPtr font = open(kSans, 10000);
    EXPECT_NE(dux::detail::find_glyph(font.get(), 'W', DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE), 0);
    EXPECT_EQ(font->cache['W'].have, DUX_GLYPH_METRICS);
    EXPECT_EQ(font->cache['W'].coverage.buffer, nullptr);
    int advance = 0;
    EXPECT_EQ(dux_OutlineGlyphBox(font.get(), 'W', nullptr, nullptr, nullptr, nullptr, &advance),
              0);
    EXPECT_GT(advance, 12000);
    // A small glyph at the same size still renders: '.' is far below the limit.
    EXPECT_EQ(dux::detail::find_glyph(font.get(), '.', DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE), 0);
}

// ---- Bold smear ----------------------------------------------------------------

// The smear by its definition: `times` passes, each adding every byte's left
// neighbour into it, saturating, from the right end down.
void smearByPasses(std::vector<std::uint8_t> &row, int times) {
    for (int t = 0; t < times; ++t)
        for (size_t k = row.size() - 1; k >= 1; --k)
            row[k] = static_cast<std::uint8_t>(std::min(255, row[k] + row[k - 1]));
}

// Rows of every density (mostly zeros, as glyph edges are, to all ink) and
// smear widths on both sides of where the weights C(t, j) pass 255: all below
// up to t = 10, two small ones at each end from t = 24, one from t = 255.
TEST(BoldSmear, OnePassEqualsThePassesOfItsDefinition) {
    std::mt19937 rng(11);
    const int widths[] = {0,  1,  2,  3,  4,  5,   9,   10,  11,  12,  13,
                          22, 23, 24, 25, 40, 254, 255, 256, 300, 3639};
    for (int times : widths) {
        for (int trial = 0; trial < 12; ++trial) {
            const int width = 1 + static_cast<int>(rng() % 600);
            const int rows = 1 + static_cast<int>(rng() % 3);
            const unsigned ink_in_16 =
                trial % 4 == 0 ? 16 : rng() % 4; // density of non-zero bytes
            std::vector<std::uint8_t> image(static_cast<size_t>(width * rows));
            for (auto &b : image)
                b = rng() % 16 < ink_in_16 ? static_cast<std::uint8_t>(1 + rng() % 255) : 0;
            if (trial % 6 == 1)
                for (auto &b : image)
                    b = b ? 1 : 0; // the faintest ink, which saturates last
            std::vector<std::uint8_t> expected = image;
            for (int r = 0; r < rows; ++r) {
                std::vector<std::uint8_t> row(expected.begin() + r * width,
                                              expected.begin() + (r + 1) * width);
                smearByPasses(row, times);
                std::copy(row.begin(), row.end(), expected.begin() + r * width);
            }
            FT_Bitmap bitmap{};
            bitmap.rows = static_cast<unsigned>(rows);
            bitmap.width = static_cast<unsigned>(width);
            bitmap.pitch = width;
            bitmap.buffer = image.data();
            dux::detail::smear_bold(bitmap, times);
            ASSERT_EQ(image, expected) << times << " times over " << width << " columns";
        }
    }
}

// ---- Limits from the size ------------------------------------------------------

// A font's bytes with its head table patched: units per em and, unless 0, a
// bounding box of +-box units.
std::vector<std::uint8_t> patchedHead(const char *path, int units_per_em, int box) {
    std::vector<std::uint8_t> bytes = readFile(path);
    auto u16at = [&](size_t at) { return bytes[at] << 8 | bytes[at + 1]; };
    auto put16 = [&](size_t at, int v) {
        bytes[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
    };
    const int tables = u16at(4);
    for (int k = 0; k < tables; ++k) {
        const size_t entry = 12 + 16 * static_cast<size_t>(k);
        if (std::memcmp(&bytes[entry], "head", 4) != 0)
            continue;
        const size_t head = static_cast<size_t>(u16at(entry + 8)) << 16 | u16at(entry + 10);
        put16(head + 18, units_per_em);
        if (box != 0)
            for (int side = 0; side < 4; ++side) // xMin, yMin, xMax, yMax
                put16(head + 36 + 2 * side, side < 2 ? -box : box);
    }
    return bytes;
}

// The limits refuse nothing a real face has: every character of the tallest
// and widest faces at hand renders, from 1 point up.
TEST(OutlineLimits, EveryGlyphOfRealFacesRenders) {
    const char *math = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";
    for (const char *path : {kSans, kMono, math})
        for (int points : {1, 12, 48}) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(points));
            const FontPtr font = open(path, points);
            ASSERT_TRUE(font);
            FT_UInt index = 0;
            int glyphs = 0;
            for (FT_ULong code = FT_Get_First_Char(font->face, &index);
                 index != 0 && code <= 0xFFFF;
                 code = FT_Get_Next_Char(font->face, code, &index), ++glyphs)
                ASSERT_EQ(dux::detail::find_glyph(font.get(), static_cast<Uint16>(code),
                                                  DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE),
                          0)
                    << code;
            EXPECT_GT(glyphs, 1000);
            const std::vector<Uint16> text = unicode("Nest Duel");
            SurfacePtr s(
                dux_OutlineRender(font.get(), text.data(), {255, 255, 255, 0}, {0, 0, 0, 0}));
            EXPECT_TRUE(s) << SDL_GetError();
        }
}

// A head table claiming 16 units per em makes each unit a pixel at 12
// points: with a bounding box of +-8191 a line 16383 rows high, 8 characters
// 16200 columns wide; with its own box a line of some 3500 rows. Neither is
// rendered, and nothing is cached for it. With a box of one em the line
// fits, but every glyph, some hundred ems across, is left out.
TEST(OutlineLimits, HostileHeadTablesAreRefused) {
    const std::vector<Uint16> text = unicode("Nest Due");
    const SDL_Color fg{255, 255, 255, 0}, bg{0, 0, 0, 0};
    SDL_Surface *screen = harness::openScreen();
    for (int box : {8191, 0}) {
        SCOPED_TRACE(box);
        const std::vector<std::uint8_t> bytes = patchedHead(kSans, 16, box);
        const FontPtr font(openBytes(bytes, 12));
        ASSERT_TRUE(font) << SDL_GetError();
        EXPECT_GT(dux_OutlineHeight(font.get()), 3000);
        for (auto mode : {dux_OutlineSolidMode, dux_OutlineShadedMode, dux_OutlineBlendedMode}) {
            mode();
            SDL_SetError("none");
            EXPECT_EQ(dux_OutlineRenderAlpha(font.get(), text.data(), fg, bg, 255), nullptr);
            EXPECT_STREQ(SDL_GetError(), "DUX - Out of memory");
        }
        dux_OutlineShadedMode();
        for (Uint16 code = 33; code < 1600; ++code) {
            const Uint16 one[] = {code, 0};
            EXPECT_EQ(dux_OutlineRender(font.get(), one, fg, bg), nullptr);
        }
        EXPECT_EQ(font->image_bytes, 0u);
        const std::vector<Uint8> before = harness::snapshot(screen);
        EXPECT_EQ(dux_OutlineWriteUnicode(screen, font.get(), text.data(), 5, 30, 1, 0, 255),
                  (SDL_Rect{0, 0, 0, 0}));
        EXPECT_TRUE(harness::sameSurface(screen, before));
    }

    const std::vector<std::uint8_t> bytes = patchedHead(kSans, 16, 16);
    const FontPtr font(openBytes(bytes, 12));
    ASSERT_TRUE(font) << SDL_GetError();
    EXPECT_EQ(dux_OutlineHeight(font.get()), 33);
    const std::vector<Uint16> h = unicode("H");
    const SurfacePtr s(dux_OutlineRender(font.get(), h.data(), fg, bg));
    ASSERT_TRUE(s) << SDL_GetError();
    EXPECT_TRUE(
        harness::sameSurface(s.get(), std::vector<Uint8>(harness::snapshot(s.get()).size(), 0)));
    EXPECT_EQ(font->cache['H'].have, DUX_GLYPH_METRICS);
    EXPECT_EQ(font->image_bytes, 0u);
}

// Capitals at 1000 points take some 21 MiB of images, past the cache's
// budget: it never holds more, and a glyph whose image was let go renders
// again to the same pixels.
TEST(OutlineLimits, RendersPastTheCacheBudgetKeepTheirPixels) {
    const FontPtr font = open(kSans, 1000);
    const SDL_Color fg{255, 255, 255, 0}, bg{0, 0, 0, 0};
    const Uint16 at[] = {'@', 0};
    const SurfacePtr first(dux_OutlineRender(font.get(), at, fg, bg));
    ASSERT_TRUE(first) << SDL_GetError();
    size_t most = 0;
    for (Uint16 c = 'A'; c <= 'Z'; ++c) {
        const Uint16 one[] = {c, 0};
        SurfacePtr s(dux_OutlineRender(font.get(), one, fg, bg));
        ASSERT_TRUE(s) << c;
        ASSERT_LE(font->image_bytes, dux::detail::kGlyphCacheBudget) << c;
        most = std::max(most, font->image_bytes);
    }
    EXPECT_GT(most, dux::detail::kGlyphCacheBudget / 2);
    const unsigned long loads = font->loads;
    EXPECT_EQ(font->cache['@'].coverage.buffer, nullptr) << "the fixture must pass the budget";
    EXPECT_EQ(font->cache['@'].have, DUX_GLYPH_METRICS);
    const SurfacePtr again(dux_OutlineRender(font.get(), at, fg, bg));
    ASSERT_TRUE(again);
    EXPECT_EQ(font->loads, loads + 1);
    EXPECT_TRUE(harness::sameSurface(again.get(), first.get()));
}

// ---- Bitmap strikes ----------------------------------------------------------

class StrikeFont : public ::testing::Test {
  protected:
    std::vector<std::uint8_t> bytes = strike_font::build();

    // The coverage image of 'B' is strike `strike`'s 1-bit image, each set bit
    // widened to 255.
    static void expectWidenedB(dux_OutlineFont *font, int strike) {
        ASSERT_EQ(dux::detail::find_glyph(font, 'B', DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE), 0);
        const FT_Bitmap &image = font->last_found->coverage;
        const int w = strike_font::glyph_width(strike), rows = strike_font::glyph_rows(strike);
        ASSERT_EQ(static_cast<int>(image.rows), rows);
        ASSERT_GE(static_cast<int>(image.width), w);
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < w; ++k)
                ASSERT_EQ(image.buffer[r * image.pitch + k],
                          strike_font::pixel_set('B', k, r) ? 255 : 0)
                    << k << ", " << r;
    }
};

TEST_F(StrikeFont, PointSizeSelectsAStrikeInsideTheTable) {
    struct Case {
        int points, strike;
    };
    for (const Case c : {Case{99, 2}, Case{1, 1}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.points);
        const FontPtr font(openBytes(bytes, c.points));
        ASSERT_TRUE(font) << SDL_GetError();
        EXPECT_EQ(font->strike, c.strike);
        const int ppem = strike_font::kPpem[c.strike];
        const int height = (ppem - 1) + ppem / 4; // ascender - descender
        EXPECT_EQ(dux_OutlineHeight(font.get()), height);
        EXPECT_EQ(dux_OutlineAscent(font.get()), height);
        EXPECT_EQ(dux_OutlineLineStep(font.get()), height);
        EXPECT_EQ(dux_OutlineDescent(font.get()), 0);
        EXPECT_EQ(font->bold_extra, ppem / 10);
        EXPECT_EQ(font->underline_rows, 1);
        EXPECT_STREQ(dux_OutlineFamily(font.get()), "Strike Test");
    }
}

TEST_F(StrikeFont, GlyphBoxesAndTheirOneBitImagesWidened) {
    const FontPtr font(openBytes(bytes, 99));
    ASSERT_TRUE(font);
    const int w = strike_font::glyph_width(2), rows = strike_font::glyph_rows(2);
    int box[5];
    ASSERT_EQ(dux_OutlineGlyphBox(font.get(), 'A', &box[0], &box[1], &box[2], &box[3], &box[4]),
              0);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], w + 1); // min_x + the advance
    EXPECT_EQ(box[3], rows - 1);
    EXPECT_EQ(box[2], rows - 1 - dux_OutlineHeight(font.get()));
    EXPECT_EQ(box[4], w + 1);

    expectWidenedB(font.get(), 2);
    EXPECT_EQ(font->last_found->top_offset, 0);
}

// A scalable face that also embeds 1-bit images: at a strike's size FreeType
// hands over the 1-bit image, which is widened like a strike's, not read as
// 8-bit rows; at other sizes the outline is rendered.
TEST_F(StrikeFont, EmbeddedOneBitImagesInAScalableFace) {
    const std::vector<std::uint8_t> both = strike_font::build(true);
    const FontPtr font(openBytes(both, 12)); // 16 pixels per em: strike 2
    ASSERT_TRUE(font) << SDL_GetError();
    ASSERT_TRUE(FT_IS_SCALABLE(font->face));
    expectWidenedB(font.get(), 2);

    ASSERT_EQ(dux_OutlineResize(font.get(), 10), 0);
    ASSERT_EQ(dux::detail::find_glyph(font.get(), 'A', DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE), 0);
    const dux_OutlineGlyph &a = *font->last_found;
    EXPECT_GT(a.coverage.rows, 0u);
    EXPECT_EQ(a.coverage.buffer[(a.coverage.rows / 2) * a.coverage.pitch + a.coverage.width / 2],
              255); // the middle of the square
}

// A negative face index only asks FreeType whether the data holds faces; the
// face it gives has no size to select a strike or set a point size with.
TEST_F(StrikeFont, ANegativeFaceIndexIsRefused) {
    const std::vector<std::uint8_t> scalable = readFile(kSans);
    for (const std::vector<std::uint8_t> *data : {&std::as_const(bytes), &scalable})
        for (int face_index : {-1, -2, -65536}) {
            SCOPED_TRACE(face_index);
            dux_OutlineEngineStart();
            SDL_RWops *rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
            SDL_SetError("none");
            EXPECT_EQ(dux_OutlineOpenStreamFace(rw, 1, 1, face_index, 96, 96), nullptr);
            EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't open font face");
        }
}

TEST_F(StrikeFont, ResizeSelectsAnotherStrike) {
    const FontPtr font(openBytes(bytes, 0));
    ASSERT_TRUE(font);
    ASSERT_EQ(dux_OutlineResize(font.get(), 2), 0);
    EXPECT_EQ(font->strike, 2);
    EXPECT_EQ(font->bold_extra, 1);
}

// ---- Failures ----------------------------------------------------------------

TEST(OutlineOpen, AMissingFileFailsWithSdlsOwnText) {
    dux_OutlineEngineStart();
    SDL_SetError("none");
    EXPECT_EQ(dux_OutlineOpenFile("/nonexistent/font.ttf", 12), nullptr);
    EXPECT_EQ(std::string(SDL_GetError()).find("DUX - "), std::string::npos) << SDL_GetError();
    EXPECT_STRNE(SDL_GetError(), "none");
}

// Bytes that are no font, or a font cut short, give the error and no font.
TEST(OutlineOpen, BadBytesGiveCouldntOpenFontFace) {
    const std::vector<std::uint8_t> sans = readFile(kSans);
    std::mt19937 rng(5);
    std::vector<std::uint8_t> noise(4096);
    for (auto &b : noise)
        b = static_cast<std::uint8_t>(rng());
    const std::vector<std::vector<std::uint8_t>> inputs = {
        noise,
        {sans.begin(), sans.begin() + 12},
        {sans.begin(), sans.begin() + 200},
    };
    for (size_t k = 0; k < inputs.size(); ++k) {
        SDL_SetError("none");
        EXPECT_EQ(openBytes(inputs[k], 12), nullptr) << k;
        EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't open font face") << k;
    }
    // No bytes at all: a stream already at its end (some SDLs refuse to make
    // a memory stream of length 0).
    dux_OutlineEngineStart();
    SDL_RWops *atEnd = SDL_RWFromConstMem(sans.data(), static_cast<int>(sans.size()));
    ASSERT_TRUE(atEnd);
    SDL_RWseek(atEnd, 0, RW_SEEK_END);
    SDL_SetError("none");
    EXPECT_EQ(dux_OutlineOpenStream(atEnd, 1, 12, 96, 96), nullptr);
    EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't open font face");
}

// A stream over a font whose reads start failing after `good` bytes, or that
// cannot seek at all.
struct FailingStream {
    const std::vector<std::uint8_t> *bytes;
    int position = 0;
    long good;
    bool seekable = true;
    int closes = 0;

    static FailingStream &of(SDL_RWops *rw) {
        return *static_cast<FailingStream *>(rw->hidden.unknown.data1);
    }
    static int seek(SDL_RWops *rw, int offset, int whence) {
        FailingStream &s = of(rw);
        if (!s.seekable)
            return -1;
        const int size = static_cast<int>(s.bytes->size());
        const int base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.position : size;
        if (base + offset < 0)
            return -1;
        return s.position = base + offset;
    }
    static int read(SDL_RWops *rw, void *to, int size, int count) {
        FailingStream &s = of(rw);
        long want = static_cast<long>(size) * count;
        if (s.good <= 0)
            return -1;
        want = std::min({want, s.good, static_cast<long>(s.bytes->size()) - s.position});
        if (want <= 0)
            return 0;
        std::memcpy(to, s.bytes->data() + s.position, static_cast<size_t>(want));
        s.position += static_cast<int>(want);
        s.good -= want;
        return static_cast<int>(want / size);
    }
    static int close(SDL_RWops *rw) {
        ++of(rw).closes;
        SDL_FreeRW(rw);
        return 0;
    }
    SDL_RWops *open() {
        SDL_RWops *rw = SDL_AllocRW();
        rw->seek = seek;
        rw->read = read;
        rw->write = nullptr;
        rw->close = close;
        rw->hidden.unknown.data1 = this;
        return rw;
    }
};

TEST(OutlineOpen, AStreamThatCannotSeekIsRefusedAndClosed) {
    const std::vector<std::uint8_t> sans = readFile(kSans);
    FailingStream stream{&sans, 0, 1L << 30, false};
    dux_OutlineEngineStart();
    EXPECT_EQ(dux_OutlineOpenStream(stream.open(), 1, 12, 96, 96), nullptr);
    EXPECT_STREQ(SDL_GetError(), "DUX - Can't seek in font stream");
    EXPECT_EQ(stream.closes, 1);
}

// Reads that fail part-way: opening fails cleanly, or a font opens whose
// glyphs cannot all be loaded; nothing is read that the stream did not give.
TEST(OutlineOpen, StreamsWhoseReadsFailPartWay) {
    const std::vector<std::uint8_t> sans = readFile(kSans);
    const SDL_Color white{255, 255, 255, 0}, black{0, 0, 0, 0};
    for (long good : {0L, 12L, 300L, 5000L, 100000L, 400000L}) {
        SCOPED_TRACE(good);
        FailingStream stream{&sans, 0, good};
        dux_OutlineEngineStart();
        const FontPtr font(dux_OutlineOpenStream(stream.open(), 1, 12, 96, 96));
        if (!font) {
            EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't open font face");
            EXPECT_EQ(stream.closes, 1);
            continue;
        }
        const std::vector<Uint16> text = unicode("Quick fox");
        SDL_Surface *s = dux_OutlineRender(font.get(), text.data(), white, black);
        SDL_FreeSurface(s);
    }
}

// A font that starts part-way into a stream reads as the same font.
TEST(OutlineOpen, AFontPartWayIntoAStream) {
    const std::vector<std::uint8_t> sans = readFile(kSans);
    std::vector<std::uint8_t> bytes(1000, 0xAB);
    bytes.insert(bytes.end(), sans.begin(), sans.end());
    dux_OutlineEngineStart();
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_RWseek(rw, 1000, RW_SEEK_SET);
    const FontPtr font(dux_OutlineOpenStream(rw, 1, 12, 96, 96));
    ASSERT_TRUE(font) << SDL_GetError();
    const FontPtr direct = open(kSans, 12);
    EXPECT_EQ(dux_OutlineHeight(font.get()), dux_OutlineHeight(direct.get()));
    const std::vector<Uint16> text = unicode("Stream");
    EXPECT_EQ(dux_OutlineMeasure(font.get(), text.data()),
              dux_OutlineMeasure(direct.get(), text.data()));
}

// Absurd sizes and resolutions: a font whose text renders to the size it
// measures, or an error; never a crash or a wrapped size.
TEST(OutlineOpen, AbsurdSizesAndResolutions) {
    const std::vector<Uint16> text = unicode("Hg");
    const SDL_Color white{255, 255, 255, 0}, black{0, 0, 0, 0};
    for (int points : {0, -12, 1, 100000})
        for (int dpi : {0, -96, 1, 100000}) {
            SCOPED_TRACE(std::to_string(points) + " pt at " + std::to_string(dpi) + " dpi");
            dux_OutlineEngineStart();
            const FontPtr font(dux_OutlineOpenFileFace(kSans, points, 0, dpi, dpi));
            if (!font) {
                EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't set font size");
                continue;
            }
            const SDL_Rect size = dux_OutlineMeasure(font.get(), text.data());
            for (auto mode : {dux_OutlineSolidMode, dux_OutlineBlendedMode}) {
                mode();
                SDL_Surface *s = dux_OutlineRender(font.get(), text.data(), white, black);
                if (s) {
                    EXPECT_EQ(s->w, size.w);
                    EXPECT_EQ(s->h, size.h);
                } else {
                    EXPECT_TRUE(std::strcmp(SDL_GetError(), "DUX - Out of memory") == 0 ||
                                std::strcmp(SDL_GetError(), "DUX - Text has zero width") == 0)
                        << SDL_GetError();
                }
                SDL_FreeSurface(s);
            }
            dux_OutlineShadedMode();
        }
}

} // namespace
