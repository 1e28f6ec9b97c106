/*
 * Reference pictures: one fixed scene per drawing family, drawn on 8-, 16-,
 * 24- and 32-bit surfaces and compared byte for byte with the pictures in
 * tests/references/ (family-bits.bmp). A scene packs the cases where pixels
 * go wrong: figures cut by every edge of the surface, reversed and empty
 * extents, alpha 0, 128 and 255 over two backgrounds, and coordinates near
 * the ends of the signed 16-bit range.
 *
 * A failure names the first differing pixel and the count and writes
 * actual.bmp, expected.bmp and diff.bmp. `make references` (or
 * scripts/update-references.sh) redraws the references on purpose; the
 * tests themselves never do.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "outline_fixture.h"

namespace {

using harness::Format;

constexpr int kW = 64, kH = 48;

// Left half black, right half a mid grey with a darker band, so that every
// blend shows against two different backgrounds.
void paintBackground(SDL_Surface *s) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_Rect right{kW / 2, 0, kW / 2, kH};
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, 128, 128, 128));
    SDL_Rect band{kW / 2, kH / 2, kW / 2, 8};
    SDL_FillRect(s, &band, SDL_MapRGB(s->format, 64, 64, 160));
}

void pixels(SDL_Surface *s) {
    for (int i = 0; i < 8; ++i)
        dux_DrawPixelRgb(s, 2 + 3 * i, 2, 255, static_cast<Uint8>(32 * i), 0);
    const Uint8 alphas[] = {0, 1, 127, 128, 254, 255};
    for (int i = 0; i < 6; ++i)
        for (int x = 0; x < kW; x += 2)
            dux_DrawPixelAlphaRgb(s, x, 6 + 2 * i, 0, 255, 255, alphas[i]);
    for (int i = 0; i < 4; ++i) // the four corners, and just past them
        for (int d = 0; d < 2; ++d) {
            const int x = (i % 2 ? kW - 1 : 0) + (d ? (i % 2 ? 1 : -1) : 0);
            const int y = (i / 2 ? kH - 1 : 0) + (d ? (i / 2 ? 1 : -1) : 0);
            dux_DrawPixelRgb(s, x, y, 255, 255, 255);
        }
    dux_DrawPixelRgb(s, 32767, 20, 255, 0, 0);
    dux_DrawPixelRgb(s, -32768, 20, 255, 0, 0);
    dux_StorePixelAlphaRgb(s, 40, 30, 255, 255, 0, 128);
    dux_StorePixelAlphaRgb(s, 40, 30, 255, 255, 0, 128); // blended twice
}

void lines(SDL_Surface *s) {
    dux_HorizLineRgb(s, -5, 70, 1, 255, 255, 255); // cut at both sides
    dux_HorizLineRgb(s, 20, 10, 3, 255, 0, 0);     // reversed ends
    dux_VertLineRgb(s, 1, -5, 60, 0, 255, 0);      // cut at top and bottom
    dux_VertLineRgb(s, 62, 40, 5, 0, 0, 255);
    for (int i = 0; i <= 8; ++i) // a fan of every octant
        dux_SegmentRgb(s, 32, 24, static_cast<Sint16>(32 + (i - 4) * 9),
                       static_cast<Sint16>(i % 2 ? 4 : 44), 255, static_cast<Uint8>(28 * i), 0);
    dux_SegmentRgb(s, -20, 30, 20, 70, 0, 255, 255);         // across the left and bottom edges
    dux_SegmentRgb(s, 50, -10, 80, 20, 255, 0, 255);         // across the top and right edges
    dux_SegmentRgb(s, 10, 10, 10, 10, 255, 255, 0);          // one point
    dux_SegmentRgb(s, -32768, 40, 32767, 46, 255, 255, 255); // nearly flat, huge
    dux_SegmentRgb(s, 5, -32768, 7, 32767, 255, 128, 0);     // nearly upright, huge
}

void blendedLines(SDL_Surface *s) {
    const Uint8 alphas[] = {0, 128, 255};
    for (int i = 0; i < 3; ++i) {
        const Sint16 y = static_cast<Sint16>(3 + 5 * i);
        dux_SegmentAlphaRgb(s, -4, y, 70, static_cast<Sint16>(y + 4), 255, 255, 0, alphas[i]);
        dux_SmoothSegmentAlphaRgb(s, -4, static_cast<Sint16>(y + 16), 70,
                                  static_cast<Sint16>(y + 24), 0, 255, 255, alphas[i]);
    }
    dux_SmoothSegmentRgb(s, 10, 47, 54, 36, 255, 255, 255);
    dux_SmoothSegmentRgb(s, 60, -20, 40, 60, 255, 64, 64); // steep, cut at top and bottom
    dux_SmoothSegmentRgb(s, 20, 40, 20, 40, 0, 255, 0);    // one point
    dux_SmoothSegmentRgb(s, -32768, 45, 32767, 47, 255, 0, 255);
}

void boxes(SDL_Surface *s) {
    dux_BoxRgb(s, 2, 2, 12, 10, 255, 255, 255);
    dux_BoxRgb(s, 26, 10, 16, 2, 255, 0, 0);      // reversed corners
    dux_BoxRgb(s, 30, 2, 30, 10, 0, 255, 0);      // no width
    dux_FilledBoxRgb(s, 40, 8, 34, 2, 0, 0, 255); // reversed corners
    dux_FilledBoxRgb(s, 44, 5, 44, 5, 255, 255, 0);
    dux_BoxAlphaRgb(s, 2, 14, 28, 22, 255, 255, 255, 128); // corners blended twice
    const Uint8 alphas[] = {0, 128, 255};
    for (int i = 0; i < 3; ++i)
        dux_FilledBoxAlphaRgb(s, static_cast<Sint16>(20 + 14 * i), 26,
                              static_cast<Sint16>(30 + 14 * i), 36, 255, 128, 0, alphas[i]);
    dux_HorizLineAlphaRgb(s, 70, -6, 40, 0, 255, 255, 128);
    dux_VertLineAlphaRgb(s, 8, -3, 60, 255, 0, 255, 128);
    dux_BoxRgb(s, 56, -4, 70, 6, 0, 255, 255);       // cut at top and right
    dux_FilledBoxRgb(s, -4, 44, 4, 60, 255, 255, 0); // cut at left and bottom
    dux_FilledBoxAlphaRgb(s, -32768, 43, 32767, 44, 255, 255, 255, 64);
    dux_BoxRgb(s, -32768, -32768, 32767, 32767, 255, 0, 0); // all four sides far out
}

void circles(SDL_Surface *s) {
    dux_RingRgb(s, 10, 10, 8, 255, 255, 255);
    dux_DiscRgb(s, 30, 10, 7, 255, 0, 0);
    dux_RingAlphaRgb(s, 48, 12, 9, 0, 255, 0, 128); // doubled points show
    dux_DiscAlphaRgb(s, 40, 30, 10, 0, 128, 255, 128);
    dux_RingRgb(s, 20, 30, 0, 255, 255, 0);
    dux_DiscAlphaRgb(s, 24, 30, 0, 255, 255, 0, 128); // centre row blended twice
    dux_RingRgb(s, 0, 47, 6, 255, 0, 255);            // cut at left and bottom
    dux_DiscRgb(s, 63, 0, 5, 0, 255, 255);            // cut at top and right
    dux_RingRgb(s, 10, 40, 1, 255, 255, 255);
    dux_DiscRgb(s, 32767, 10, 4, 255, 255, 255); // far out: nothing
}

void ellipses(SDL_Surface *s) {
    dux_OvalRgb(s, 14, 8, 12, 5, 255, 255, 255);
    dux_FilledOvalRgb(s, 40, 8, 6, 7, 255, 0, 0);
    dux_OvalAlphaRgb(s, 16, 26, 14, 8, 0, 255, 0, 128);
    dux_FilledOvalAlphaRgb(s, 46, 28, 12, 9, 0, 128, 255, 128);
    dux_OvalRgb(s, 56, 6, 0, 4, 255, 255, 0); // radius raised to 1
    dux_FilledOvalRgb(s, 60, 20, 3, 0, 255, 255, 0);
    dux_OvalRgb(s, 0, 46, 10, 4, 255, 0, 255);             // cut at left and bottom
    dux_FilledOvalRgb(s, 64, 47, 8, 5, 0, 255, 255);       // cut at right and bottom
    dux_OvalRgb(s, 30, -2, 6, 3, 255, 128, 0);             // cut at top
    dux_FilledOvalRgb(s, -32768, 20, 5, 5, 255, 255, 255); // far out: nothing
}

void smoothConics(SDL_Surface *s) {
    dux_SmoothRingRgb(s, 10, 10, 8, 255, 255, 255);
    dux_SmoothDiscRgb(s, 30, 10, 7, 255, 64, 0);
    dux_SmoothOvalRgb(s, 50, 10, 12, 6, 0, 255, 0);
    dux_SmoothFilledOvalRgb(s, 16, 32, 13, 8, 0, 160, 255);
    dux_SmoothOvalAlphaRgb(s, 46, 32, 14, 9, 255, 255, 0, 128);
    dux_SmoothRingAlphaRgb(s, 46, 32, 4, 255, 255, 255, 0);
    dux_SmoothRingRgb(s, 0, 47, 6, 255, 0, 255); // cut at left and bottom
    dux_SmoothDiscRgb(s, 63, 0, 5, 0, 255, 255); // cut at top and right
    dux_SmoothRingRgb(s, 30, 30, 0, 255, 255, 255);
}

void curves(SDL_Surface *s) {
    dux_CurveRgb(s, 2, 44, 10, -20, 30, 70, 40, 4, 5, 255, 255, 255);
    dux_CurveAlphaRgb(s, 2, 4, 60, 4, 4, 44, 60, 44, 3, 255, 128, 0, 128); // joints twice
    dux_SmoothCurveRgb(s, 20, 46, 80, 40, -10, 10, 70, 2, 4, 0, 255, 255);
    dux_SmoothCurveAlphaRgb(s, 30, 20, 40, 20, 40, 30, 50, 30, 2, 255, 0, 255, 128);
    dux_CurveRgb(s, -40, 30, 10, -60, 60, 100, 110, 20, 6, 0, 255, 0); // cut at every edge
    dux_CurveRgb(s, 10, 10, 10, 10, 10, 10, 10, 10, 4, 255, 0, 0);     // one point
}

void gradients(SDL_Surface *s) {
    dux_GradientSegment(s, 2, 2, 61, 2, 255, 0, 0, 0, 0, 255);
    dux_GradientSegment(s, 61, 6, 2, 6, 255, 0, 0, 0, 0, 255); // reversed
    dux_GradientSegment(s, 4, 10, 20, 44, 255, 255, 0, 0, 255, 255);
    const Uint8 alphas[] = {0, 128, 255};
    for (int i = 0; i < 3; ++i)
        dux_GradientSegmentAlpha(s, -10, static_cast<Sint16>(14 + 4 * i), 70,
                                 static_cast<Sint16>(16 + 4 * i), 255, 255, 255, 0, 255, 0,
                                 alphas[i]);
    dux_SmoothGradientSegment(s, 24, 46, 60, 30, 255, 0, 255, 255, 255, 0);
    dux_SmoothGradientSegmentAlpha(s, 30, 44, 50, 26, 0, 255, 255, 255, 0, 0, 128);
    dux_GradientSegment(s, 40, 40, 40, 40, 255, 255, 255, 0, 0, 0);  // one point
    dux_GradientSegment(s, 50, -20, 70, 60, 255, 255, 255, 0, 0, 0); // cut at three edges
}

// Polygons cut by every edge and reaching the ends of the 16-bit range, both
// rules on a self-crossing star, blended and anti-aliased fills at alpha 0,
// 128 and 255, a blended fan of triangles, outlines and polylines.
void polygons(SDL_Surface *s) {
    const Sint16 starX[] = {16, 24, 4, 28, 8}, starY[] = {2, 26, 10, 10, 26};
    dux_FilledPolygonRgb(s, starX, starY, 5, DUX_EVEN_ODD, 255, 255, 0);
    const Sint16 starX2[] = {46, 54, 34, 58, 38};
    dux_FilledPolygonRgb(s, starX2, starY, 5, DUX_NON_ZERO, 0, 255, 255);
    const Sint16 farX[] = {-32768, 32767, -20}, farY[] = {30, 46, -32768};
    dux_FilledPolygonAlphaRgb(s, farX, farY, 3, DUX_EVEN_ODD, 255, 0, 255, 128);
    const Uint8 alphas[] = {0, 128, 255};
    for (int i = 0; i < 3; ++i) {
        const Sint16 x = static_cast<Sint16>(2 + 21 * i);
        const Sint16 vx[] = {x, static_cast<Sint16>(x + 17), static_cast<Sint16>(x + 5)},
                     vy[] = {30, 34, 47};
        dux_SmoothFilledPolygonAlphaRgb(s, vx, vy, 3, DUX_NON_ZERO, 255, 128, 0, alphas[i]);
    }
    for (int i = 0; i < 6; ++i) // a fan round (50, 38), cut at the right edge
        dux_FilledTriangleAlphaRgb(s, 50, 38, static_cast<Sint16>(50 + (i % 3 - 1) * 20),
                                   static_cast<Sint16>(i < 3 ? 28 : 48),
                                   static_cast<Sint16>(50 + ((i + 1) % 3 - 1) * 20),
                                   static_cast<Sint16>(i < 3 ? 28 : 48), 0, 255, 0, 128);
    const Sint16 lineX[] = {-5, 20, 40, 70, 40}, lineY[] = {44, 20, 44, 20, 5};
    dux_PolygonAlphaRgb(s, lineX, lineY, 5, 255, 255, 255, 128);
    dux_PolylineRgb(s, lineX, lineY, 4, 255, 0, 0);
    dux_SmoothPolylineAlphaRgb(s, lineY, lineX, 5, 0, 0, 255, 200);
    dux_SmoothTriangleRgb(s, 30, 2, 62, 12, 36, 22, 255, 255, 255);
    dux_TriangleRgb(s, 10, 10, 10, 10, 10, 10, 255, 0, 0); // one point
}

// A checked texture, opaque and then keyed, laid over a star and a triangle
// cut by the edges, with offsets of both signs.
void texturedPolygons(SDL_Surface *s) {
    SDL_Surface *texture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 7, 5, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (texture == nullptr)
        return;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            harness::setPixel(texture, x, y,
                              (x + y) % 2 ? SDL_MapRGB(texture->format, 255, 255, 0)
                                          : SDL_MapRGB(texture->format, 200, 0, 200));
    const Sint16 starX[] = {16, 24, 4, 28, 8}, starY[] = {2, 26, 10, 10, 26};
    dux_TexturedPolygon(s, starX, starY, 5, DUX_NON_ZERO, texture, -3, 11);
    SDL_SetColorKey(texture, SDL_SRCCOLORKEY, SDL_MapRGB(texture->format, 255, 255, 0));
    const Sint16 triX[] = {20, 80, 40}, triY[] = {20, 30, 60};
    dux_TexturedPolygon(s, triX, triY, 3, DUX_EVEN_ODD, texture, 100000, -7);
    SDL_FreeSurface(texture);
}

void seedFill(SDL_Surface *s) {
    // An irregular region: a box with a notch, a diagonal wall with a
    // one-pixel diagonal gap the fill must not pass, and an island.
    dux_BoxRgb(s, 2, 2, 40, 40, 255, 255, 255);
    dux_FilledBoxRgb(s, 14, 2, 18, 20, 255, 255, 255);
    dux_SegmentRgb(s, 40, 20, 61, 41, 255, 255, 255);
    dux_SegmentRgb(s, 2, 41, 20, 47, 255, 255, 255);
    dux_RingRgb(s, 28, 28, 5, 255, 255, 255);
    dux_SeedFillRgb(s, 5, 5, 255, 0, 0);
    dux_SeedFillRgb(s, 60, 2, 0, 128, 255); // the outside, up to every edge
    dux_SeedFillRgb(s, 28, 28, 0, 255, 0);  // the island's inside
    dux_SeedFillRgb(s, -1, 5, 255, 255, 0); // outside the surface: nothing
}

// The font image in one layout on every machine: SDL_LoadBMP gives a 24-bit
// image red in bits 16-23 on a little-endian machine and in bits 0-7 on a
// big-endian one (blue, green, red in memory either way), and SDL 1.2.15's
// blit of surface alpha rounds differently for the two (127 or 128 for half
// of 255), which would reach the picture through the font's alpha blit.
dux_BitmapFont *fontInRgb24(int flags) {
    SDL_Surface *image = SDL_LoadBMP(DUX_SOURCE_DIR "/gfx/font.bmp");
    if (image == nullptr)
        return nullptr;
    harness::SurfacePtr like = harness::make(Format::Rgb24, 1, 1);
    SDL_Surface *same = SDL_ConvertSurface(image, like->format, SDL_SWSURFACE);
    SDL_FreeSurface(image);
    return same == nullptr ? nullptr : dux_CreateBitmapFont(same, flags | DUX_FONT_ADOPT);
}

void bitmapText(SDL_Surface *s) {
    dux_BitmapFont *font = fontInRgb24(DUX_FONT_KEYED | DUX_FONT_KEEP_FORMAT);
    ASSERT_NE(font, nullptr) << SDL_GetError();
    dux_BitmapTextOut(s, font, "Dux 1.2", 2, 2);
    dux_BitmapTextOut(s, font, "cut off", 40, 14); // at the right edge
    dux_BitmapTextOut(s, font, "left", -9, 26);    // at the left edge
    dux_BitmapTextOut(s, font, "below", 10, 42);   // at the bottom edge
    dux_SetBitmapFontColour(font, 255, 128, 0);
    dux_SetBitmapFontAlpha(font, 128);
    dux_BitmapTextOut(s, font, "alpha", 24, 32);
    dux_CloseBitmapFont(font);
}

void outlineText(SDL_Surface *s) {
    outline::FontPtr font = outline::open(outline::kSans, 9);
    ASSERT_TRUE(font);
    dux_OutlineSolidMode();
    dux_OutlineWriteLatin1Rgb(s, font.get(), "Solid", 2, 11, 255, 255, 255, 0, 0, 0, 255);
    dux_OutlineShadedMode();
    dux_OutlineWriteLatin1Rgb(s, font.get(), "Shaded", 20, 25, 255, 255, 0, 0, 0, 128, 255);
    dux_OutlineBlendedMode();
    dux_OutlineWriteLatin1Rgb(s, font.get(), "Blend", -6, 37, 0, 255, 255, 0, 0, 0, 255);
    dux_OutlineWriteLatin1Rgb(s, font.get(), "half", 40, 48, 255, 0, 255, 0, 0, 0, 128);
    dux_OutlineShadedMode();
}

struct Family {
    const char *name;
    void (*draw)(SDL_Surface *);
    bool throughBlits; // reaches the target through SDL's blitter
};

const Family kFamilies[] = {
    {"pixels", pixels, false},
    {"lines", lines, false},
    {"blended-lines", blendedLines, false},
    {"boxes", boxes, false},
    {"circles", circles, false},
    {"ellipses", ellipses, false},
    {"smooth-conics", smoothConics, false},
    {"curves", curves, false},
    {"gradients", gradients, false},
    {"seed-fill", seedFill, false},
    {"polygons", polygons, false},
    {"textured-polygons", texturedPolygons, true},
    {"bitmap-text", bitmapText, true},
    {"outline-text", outlineText, true},
};

void PrintTo(const Family &f, std::ostream *os) { *os << f.name; }

// sdl12-compat reports itself as 1.2.50 and later.
bool onSdl12Compat() { return SDL_Linked_Version()->patch >= 50; }

// One layout per depth, each stored alike by SDL 1.2.15 and sdl12-compat.
const Format kDepths[] = {Format::Palette8, Format::Rgb565, Format::Rgb24, Format::Argb8888};

using Case = std::tuple<Family, Format>;

class ReferencePicture : public testing::TestWithParam<Case> {};

TEST_P(ReferencePicture, DrawsTheCommittedPicture) {
    const auto &[family, format] = GetParam();
    if (family.throughBlits && onSdl12Compat())
        GTEST_SKIP()
            << "this family reaches the target through SDL's blits, whose alpha rounding and "
               "palette mapping differ on sdl12-compat; the references hold SDL 1.2.15's";
    harness::SurfacePtr s = harness::make(format, kW, kH);
    paintBackground(s.get());
    family.draw(s.get());
    const std::string path = std::string(DUX_SOURCE_DIR) + "/tests/references/" + family.name +
                             "-" + std::to_string(s->format->BitsPerPixel) + ".bmp";
    EXPECT_TRUE(harness::matchesReference(s.get(), path));
}

std::string caseName(const testing::TestParamInfo<Case> &info) {
    std::string name =
        std::string(std::get<0>(info.param).name) + "_" + harness::name(std::get<1>(info.param));
    for (char &c : name)
        if (c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Families, ReferencePicture,
                         testing::Combine(testing::ValuesIn(kFamilies),
                                          testing::ValuesIn(kDepths)),
                         caseName);

} // namespace
