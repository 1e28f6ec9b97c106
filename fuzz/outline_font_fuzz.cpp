// Arbitrary bytes as a font stream. The first byte chooses the size, the face
// index and the style; the rest is the font. A font that opens is measured,
// rendered in all three modes, written onto a small surface, resized and
// closed. Seeds: fuzz/corpus/outline_font/, written by make_font_seeds.cpp.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "dux.h"

namespace {

// A rendered surface is at most this many pixels, so that a hostile font's
// huge glyphs cost a refusal, not the fuzzer's memory limit.
constexpr long kMaxPixels = 1L << 22;

const Uint16 kText[] = {'H', 'g', 'j', 0xE9, 0xFFFE, 0x1604, 0xFEFF, 0x3A9, 'W', ' ', 0};

void exercise(dux_OutlineFont *font, SDL_Surface *target) {
    const SDL_Rect size = dux_OutlineMeasure(font, kText);
    dux_OutlineGlyphBox(font, 'A', nullptr, nullptr, nullptr, nullptr, nullptr);
    if (static_cast<long>(size.w) * size.h > kMaxPixels)
        return;
    const SDL_Color fg{255, 200, 100, 0}, bg{0, 10, 20, 0};
    for (auto mode : {dux_OutlineSolidMode, dux_OutlineShadedMode, dux_OutlineBlendedMode}) {
        mode();
        SDL_FreeSurface(dux_OutlineRenderAlpha(font, kText, fg, bg, 200));
    }
    dux_OutlineWriteUtf8(target, font, "Ab\xC3\xA9", 3, 20, 0xFFFF, 0, 255);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static SDL_Surface *target = [] {
        dux_OutlineEngineStart();
        return SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 16, 0xF800, 0x07E0, 0x001F, 0);
    }();
    if (size < 1 || size > (1u << 24))
        return 0;
    const int control = data[0];
    const int sizes[] = {0, 9, 12, 99};
    SDL_RWops *stream = SDL_RWFromConstMem(data + 1, static_cast<int>(size - 1));
    dux_OutlineFont *font =
        dux_OutlineOpenStreamFace(stream, 1, sizes[control & 3], (control >> 2) & 1, 96, 96);
    if (!font)
        return 0;
    dux_OutlineSetStyle(font, (control >> 3) & 7);
    exercise(font, target);
    if (dux_OutlineResize(font, (control >> 6) * 5) == 0)
        exercise(font, target);
    dux_OutlineClose(font);
    return 0;
}
