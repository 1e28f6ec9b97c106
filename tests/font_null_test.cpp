// Null arguments to the font operations: a null byte text is no text, as it is
// to the 16-bit operations; a null font or target surface is nothing to do,
// the failure value returned and the reason given where there is one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "outline_fixture.h"

namespace {

using harness::SurfacePtr;

// Each show turns one kind of result into text, so calls that return a rectangle, a number or a
// pointer can sit in one table and compare as strings; a rectangle reads as x, y, w and h with
// spaces between.
std::string show(const SDL_Rect &r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
           std::to_string(r.h);
}
// Integer results of every width widen to long here, so the failure values 0 and -1 print as "0"
// and "-1".
std::string show(long v) { return std::to_string(v); }
// A pointer result tells only whether it is null, which is all the failure values in these tables
// need.
std::string show(const void *p) { return p ? "pointer" : "null"; }

// The text of a rectangle whose four fields are all zero, the failure value of the measures and
// the writes.
const std::string kEmpty = "0 0 0 0";
// After a call, SDL_GetError equal to this shows that the call set no error text of its own.
const std::string kUntouched = "none"; // the error text the test sets first

// One call under test: name labels its failures, call runs it and gives its result as text, result
// is the expected text, and error is the expected SDL_GetError afterwards.
struct Case {
    const char *name;
    std::function<std::string()> call;
    std::string result;
    std::string error;
};

class FontNull : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = harness::openScreen();
        // The screen holds known bytes before any case runs, so a case that draws anything at all
        // changes them.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
        // The font's glyphs are never drawn, because the tests pass it only null texts.
        bitmap = dux_CreateBitmapFont(harness::make(harness::Format::Rgb565, 2048, 4).get(), 0);
        ASSERT_TRUE(bitmap) << SDL_GetError();
        outline_font = outline::open(outline::kSans, 12);
        ASSERT_TRUE(outline_font);
    }
    // This runs even when an assertion in SetUp stopped with bitmap still null; closing a null
    // bitmap font does nothing, as NullFontsAndTargetsAreNothingToDo checks.
    void TearDown() override { dux_CloseBitmapFont(bitmap); }

    // Each case returns its failure value, sets the expected error text, and
    // neither draws nor refreshes.
    void expectNothingDone(const std::vector<Case> &cases) {
        // The bytes and the update list are taken once for the whole table, so the last two checks
        // tell that some case drew or refreshed, not which one.
        const std::vector<Uint8> before = harness::snapshot(screen);
        harness::recorder().clear();
        for (const Case &c : cases) {
            // Reset before every call, so a case expecting kUntouched fails if it sets a text, and
            // a case expecting a reason must set it itself rather than inherit one an earlier case
            // left.
            SDL_SetError("%s", kUntouched.c_str());
            EXPECT_EQ(c.call(), c.result) << c.name;
            EXPECT_EQ(SDL_GetError(), c.error) << c.name;
        }
        EXPECT_TRUE(harness::sameSurface(screen, before));
        EXPECT_TRUE(harness::recorder().updates.empty());
    }

    SDL_Surface *screen = nullptr;
    dux_BitmapFont *bitmap = nullptr;
    outline::FontPtr outline_font;
};

// Each byte form given a null text does what its 16-bit form does with one:
// measures nothing quietly, or writes nothing for a text of zero width.
TEST_F(FontNull, NullByteTextsAreNoText) {
    dux_OutlineFont *f = outline_font.get();
    // A typed null for the byte-text parameters; the 16-bit text parameters get nullptr.
    const char *none = nullptr;
    const std::string zero_width = "DUX - Text has zero width";
    // Filled with 'x' (120) so the converters' work shows: a call that writes an empty text leaves
    // 0 in the first unit, and one that writes nothing leaves 120.
    Uint16 buffer[4] = {'x', 'x', 'x', 'x'};
    // Reports "buffer" with its first unit when the converter returned the buffer it was given;
    // any other pointer falls back to show's null or pointer.
    auto converted = [&](Uint16 *result) {
        return result == buffer ? "buffer, first unit " + std::to_string(buffer[0]) : show(result);
    };
    // The measures and the Dup converters fail without an error text, the writes report a text of
    // zero width, and the buffer converters return the buffer holding an empty text.
    expectNothingDone({
        {"OutlineMeasure", [&] { return show(dux_OutlineMeasure(f, nullptr)); }, kEmpty,
         kUntouched},
        {"OutlineMeasureLatin1", [&] { return show(dux_OutlineMeasureLatin1(f, none)); }, kEmpty,
         kUntouched},
        {"OutlineWriteUnicode",
         [&] { return show(dux_OutlineWriteUnicode(screen, f, nullptr, 5, 20, 1, 0, 255)); },
         kEmpty, zero_width},
        {"OutlineWriteLatin1",
         [&] { return show(dux_OutlineWriteLatin1(screen, f, none, 5, 20, 1, 0, 255)); }, kEmpty,
         zero_width},
        {"OutlineWriteUtf8",
         [&] { return show(dux_OutlineWriteUtf8(screen, f, none, 5, 20, 1, 0, 255)); }, kEmpty,
         zero_width},
        {"OutlineWriteUnicodeRgb",
         [&] {
             return show(
                 dux_OutlineWriteUnicodeRgb(screen, f, nullptr, 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, zero_width},
        {"OutlineWriteLatin1Rgb",
         [&] {
             return show(dux_OutlineWriteLatin1Rgb(screen, f, none, 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, zero_width},
        {"OutlineWriteUtf8Rgb",
         [&] {
             return show(dux_OutlineWriteUtf8Rgb(screen, f, none, 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, zero_width},
        {"OutlineWriteFormat",
         [&] {
             // Here the null is the format string, with 1 as the argument a format would take.
             return show(dux_OutlineWriteFormat(screen, f, 5, 20, 9, 9, 9, 0, 0, 0, 255, none, 1));
         },
         kEmpty, zero_width},
        {"Latin1ToUnicodeDup", [&] { return show(dux_Latin1ToUnicodeDup(none)); }, "null",
         kUntouched},
        {"Utf8ToUnicodeDup", [&] { return show(dux_Utf8ToUnicodeDup(none)); }, "null", kUntouched},
        {"Latin1ToUnicode", [&] { return converted(dux_Latin1ToUnicode(buffer, none, 3)); },
         "buffer, first unit 0", kUntouched},
        {"Utf8ToUnicode", [&] { return converted(dux_Utf8ToUnicode(buffer, none, 3)); },
         "buffer, first unit 0", kUntouched},
        {"BitmapTextOut", [&] { return show(dux_BitmapTextOut(screen, bitmap, none, 5, 5)); },
         kEmpty, kUntouched},
        {"BitmapTextSize", [&] { return show(dux_BitmapTextSize(bitmap, none)); }, kEmpty,
         kUntouched},
        {"BitmapPrintf", [&] { return show(dux_BitmapPrintf(screen, bitmap, 5, 5, none, 1)); },
         kEmpty, kUntouched},
    });
}

// A null font or target: the failure value and the reason; operations
// without a result do nothing and leave the error text alone.
TEST_F(FontNull, NullFontsAndTargetsAreNothingToDo) {
    dux_OutlineFont *f = outline_font.get();
    // The two reasons the library gives for a null font and for a null surface; every write case
    // below expects one or the other.
    const std::string null_font = "DUX - Null font", null_surface = "DUX - Null surface";
    // A one-unit 16-bit text ending in 0, for the calls that take Uint16 text.
    const Uint16 text[] = {'A', 0};
    const SDL_Color white{255, 255, 255, 0}, black{0, 0, 0, 0};
    // A sentinel for every out-parameter of OutlineGlyphBox: expecting "-1 7" means the call
    // returned -1 and wrote none of them.
    int box = 7;
    expectNothingDone({
        // Bitmap fonts.
        {"BitmapTextOut", [&] { return show(dux_BitmapTextOut(screen, nullptr, "A", 5, 5)); },
         kEmpty, null_font},
        {"BitmapTextSize", [&] { return show(dux_BitmapTextSize(nullptr, "A")); }, kEmpty,
         null_font},
        {"BitmapPrintf", [&] { return show(dux_BitmapPrintf(screen, nullptr, 5, 5, "%d", 1)); },
         kEmpty, null_font},
        {"BitmapFontHeight", [&] { return show(dux_BitmapFontHeight(nullptr)); }, "0", null_font},
        {"BitmapFontWidth", [&] { return show(dux_BitmapFontWidth(nullptr)); }, "0", null_font},
        {"SetBitmapFontColour",
         [&] {
             // Calls without a result give an empty string, so only their error text and the
             // untouched screen are checked.
             dux_SetBitmapFontColour(nullptr, 1, 2, 3);
             return std::string();
         },
         "", kUntouched},
        {"CloseBitmapFont",
         [&] {
             dux_CloseBitmapFont(nullptr);
             return std::string();
         },
         "", kUntouched},
        {"CreateBitmapFont", [&] { return show(dux_CreateBitmapFont(nullptr, 0)); }, "null",
         null_surface},
        {"CreateBitmapFont adopting",
         [&] { return show(dux_CreateBitmapFont(nullptr, DUX_FONT_ADOPT | DUX_FONT_MARKED)); },
         "null", null_surface},
        // Outline fonts.
        {"OutlineResizeDpi", [&] { return show(dux_OutlineResizeDpi(nullptr, 12, 96, 96)); }, "-1",
         null_font},
        {"OutlineResize", [&] { return show(dux_OutlineResize(nullptr, 12)); }, "-1", null_font},
        {"OutlineHeight", [&] { return show(dux_OutlineHeight(nullptr)); }, "0", null_font},
        {"OutlineAscent", [&] { return show(dux_OutlineAscent(nullptr)); }, "0", null_font},
        {"OutlineDescent", [&] { return show(dux_OutlineDescent(nullptr)); }, "0", null_font},
        {"OutlineLineStep", [&] { return show(dux_OutlineLineStep(nullptr)); }, "0", null_font},
        {"OutlineFaceCount", [&] { return show(dux_OutlineFaceCount(nullptr)); }, "0", null_font},
        {"OutlineIsMonospace", [&] { return show(dux_OutlineIsMonospace(nullptr)); }, "0",
         null_font},
        {"OutlineFamily", [&] { return show(dux_OutlineFamily(nullptr)); }, "null", null_font},
        {"OutlineStyleLabel", [&] { return show(dux_OutlineStyleLabel(nullptr)); }, "null",
         null_font},
        {"OutlineGlyphBox",
         [&] {
             // All five pointers name the same int, so a write through any one of them would
             // change the 7.
             return show(dux_OutlineGlyphBox(nullptr, 'A', &box, &box, &box, &box, &box)) + " " +
                    show(box);
         },
         "-1 7", null_font},
        {"OutlineStyle", [&] { return show(dux_OutlineStyle(nullptr)); }, "0", null_font},
        {"OutlineSetStyle",
         [&] {
             // Setting a style on a null font leaves the error text alone, unlike the getters
             // above, which report the null font.
             dux_OutlineSetStyle(nullptr, DUX_OUTLINE_BOLD);
             return std::string();
         },
         "", kUntouched},
        {"OutlineClose",
         [&] {
             // Closing a null outline font is as quiet as closing a null bitmap font.
             dux_OutlineClose(nullptr);
             return std::string();
         },
         "", kUntouched},
        {"OutlineMeasure", [&] { return show(dux_OutlineMeasure(nullptr, text)); }, kEmpty,
         null_font},
        {"OutlineMeasureLatin1", [&] { return show(dux_OutlineMeasureLatin1(nullptr, "A")); },
         kEmpty, null_font},
        {"OutlineRenderAlpha",
         [&] { return show(dux_OutlineRenderAlpha(nullptr, text, white, black, 255)); }, "null",
         null_font},
        {"OutlineRender", [&] { return show(dux_OutlineRender(nullptr, text, white, black)); },
         "null", null_font},
        // Writes without a font, then without a target.
        {"OutlineWriteUnicode",
         [&] { return show(dux_OutlineWriteUnicode(screen, nullptr, text, 5, 20, 1, 0, 255)); },
         kEmpty, null_font},
        {"OutlineWriteUnicodeRgb",
         [&] {
             return show(
                 dux_OutlineWriteUnicodeRgb(screen, nullptr, text, 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, null_font},
        {"OutlineWriteLatin1",
         [&] { return show(dux_OutlineWriteLatin1(screen, nullptr, "A", 5, 20, 1, 0, 255)); },
         kEmpty, null_font},
        {"OutlineWriteLatin1Rgb",
         [&] {
             return show(
                 dux_OutlineWriteLatin1Rgb(screen, nullptr, "A", 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, null_font},
        {"OutlineWriteUtf8",
         [&] { return show(dux_OutlineWriteUtf8(screen, nullptr, "A", 5, 20, 1, 0, 255)); },
         kEmpty, null_font},
        {"OutlineWriteUtf8Rgb",
         [&] {
             return show(
                 dux_OutlineWriteUtf8Rgb(screen, nullptr, "A", 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, null_font},
        {"OutlineWriteFormat",
         [&] {
             // The format and its argument are valid, so only the null font can make this call
             // fail.
             return show(
                 dux_OutlineWriteFormat(screen, nullptr, 5, 20, 9, 9, 9, 0, 0, 0, 255, "%s", "A"));
         },
         kEmpty, null_font},
        {"OutlineWriteUnicode on null",
         [&] { return show(dux_OutlineWriteUnicode(nullptr, f, text, 5, 20, 1, 0, 255)); }, kEmpty,
         null_surface},
        {"OutlineWriteUnicodeRgb on null",
         [&] {
             // With a font and a text given, only the null target is left, and the reason becomes
             // the null surface one.
             return show(
                 dux_OutlineWriteUnicodeRgb(nullptr, f, text, 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, null_surface},
        {"OutlineWriteLatin1 on null",
         [&] { return show(dux_OutlineWriteLatin1(nullptr, f, "A", 5, 20, 1, 0, 255)); }, kEmpty,
         null_surface},
        {"OutlineWriteLatin1Rgb on null",
         [&] {
             return show(dux_OutlineWriteLatin1Rgb(nullptr, f, "A", 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, null_surface},
        {"OutlineWriteUtf8 on null",
         [&] { return show(dux_OutlineWriteUtf8(nullptr, f, "A", 5, 20, 1, 0, 255)); }, kEmpty,
         null_surface},
        {"OutlineWriteUtf8Rgb on null",
         [&] {
             return show(dux_OutlineWriteUtf8Rgb(nullptr, f, "A", 5, 20, 9, 9, 9, 0, 0, 0, 255));
         },
         kEmpty, null_surface},
        {"OutlineWriteFormat on null",
         [&] {
             return show(
                 dux_OutlineWriteFormat(nullptr, f, 5, 20, 9, 9, 9, 0, 0, 0, 255, "%s", "A"));
         },
         kEmpty, null_surface},
    });
}

} // namespace
