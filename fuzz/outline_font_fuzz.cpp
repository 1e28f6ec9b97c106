// Arbitrary bytes as a font stream. Two control bytes come first:
//
//   byte 0   bits 0-2 the point size, bits 3-4 the face index (negative ones
//            included), bits 5-7 the resolution
//   byte 1   bits 0-2 the style (bold, italic, underline), bits 3-5 the size
//            of a resize
//
// and the rest is the font. A font that opens is measured, rendered in all
// three modes, written onto a small surface, resized and closed; at large
// sizes a single glyph is rendered, bold when the style says so. Seeds:
// fuzz/corpus/outline_font/, written by make_font_seeds.cpp.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "dux.h"

namespace {

// A rendered surface is at most this many pixels, so that a hostile font's
// huge glyphs cost a refusal, not the fuzzer's memory limit.
constexpr long kMaxPixels = 1L << 22;
// One glyph may be larger: that is where large sizes and bold meet.
constexpr long kMaxGlyphPixels = 1L << 24;

const Uint16 kText[] = {'H', 'g', 'j', 0xE9, 0xFFFE, 0x1604, 0xFEFF, 0x3A9, 'W', ' ', 0};
const Uint16 kOneGlyph[] = {'W', 0};

const int kPointSizes[] = {0, 1, 9, 12, 99, 300, 2400, -5};
const int kFaceIndices[] = {0, 1, -1, -2};
const int kDpis[] = {96, 72, 1, 300, 96, 96, 600, 96};
const int kResizes[] = {0, 5, 12, 40, 150, 1000, -1, 2};

void render_all_modes(dux_OutlineFont *font, const Uint16 *text) {
    const SDL_Color fg{255, 200, 100, 0}, bg{0, 10, 20, 0};
    for (auto mode : {dux_OutlineSolidMode, dux_OutlineShadedMode, dux_OutlineBlendedMode}) {
        mode();
        SDL_FreeSurface(dux_OutlineRenderAlpha(font, text, fg, bg, 200));
    }
}

bool fits(const SDL_Rect &size, long pixels) {
    return static_cast<long>(size.w) * size.h <= pixels;
}

void exercise(dux_OutlineFont *font, SDL_Surface *target) {
    const SDL_Rect size = dux_OutlineMeasure(font, kText);
    dux_OutlineGlyphBox(font, 'A', nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!fits(size, kMaxPixels)) {
        if (fits(dux_OutlineMeasure(font, kOneGlyph), kMaxGlyphPixels)) {
            dux_OutlineShadedMode();
            SDL_FreeSurface(dux_OutlineRender(font, kOneGlyph, {255, 255, 255, 0}, {0, 0, 0, 0}));
        }
        return;
    }
    render_all_modes(font, kText);
    dux_OutlineWriteUtf8(target, font, "Ab\xC3\xA9", 3, 20, 0xFFFF, 0, 255);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static SDL_Surface *target = [] {
        dux_OutlineEngineStart();
        return SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 16, 0xF800, 0x07E0, 0x001F, 0);
    }();
    if (size < 2 || size > (1u << 24))
        return 0;
    const int opening = data[0];
    const int styling = data[1];
    const int points = kPointSizes[opening & 7];
    const int face_index = kFaceIndices[(opening >> 3) & 3];
    const int dpi = kDpis[(opening >> 5) & 7];
    const int style = styling & 7;
    const int resize = kResizes[(styling >> 3) & 7];

    SDL_RWops *stream = SDL_RWFromConstMem(data + 2, static_cast<int>(size - 2));
    dux_OutlineFont *font = dux_OutlineOpenStreamFace(stream, 1, points, face_index, dpi, dpi);
    if (!font)
        return 0;
    dux_OutlineSetStyle(font, style);
    exercise(font, target);
    if (dux_OutlineResize(font, resize) == 0)
        exercise(font, target);
    dux_OutlineClose(font);
    return 0;
}
