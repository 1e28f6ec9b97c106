/*
 * Shared by the text object and string input tests: a tiny fixed-grid font
 * whose glyphs can be told apart pixel by pixel, and SDL events made and
 * queued as the keyboard would deliver them.
 */
#ifndef DUX_TESTS_TEXT_FIXTURE_H
#define DUX_TESTS_TEXT_FIXTURE_H

#include <memory>

#include "dux.h"
#include "harness.h"

namespace text_fixture {

struct FontClose {
    void operator()(dux_BitmapFont *f) const { dux_CloseBitmapFont(f); }
};
using FontPtr = std::unique_ptr<dux_BitmapFont, FontClose>;

// Cells 2 x 3 in the screen's 16-bit format, kept as they are: cell n's left
// column is glyphValue(n), its right column the background 0 (cell 0 is all
// background, which puts 0 at the bottom-left corner).
constexpr int kCellW = 2, kCellH = 3;
inline Uint32 glyphValue(int n) { return n == 0 ? 0 : static_cast<Uint32>(0x1000 + n); }

inline FontPtr gridFont() {
    harness::SurfacePtr image = harness::make(harness::Format::Rgb565, 256 * kCellW, kCellH);
    for (int n = 0; n < 256; ++n)
        for (int r = 0; r < kCellH; ++r)
            harness::setPixel(image.get(), n * kCellW, r, glyphValue(n));
    return FontPtr(dux_CreateBitmapFont(image.get(), DUX_FONT_KEYED | DUX_FONT_KEEP_FORMAT));
}

inline SDL_Event keyEvent(Uint8 type, SDLKey sym, Uint16 unicode = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.unicode = unicode;
    return e;
}

inline void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }
inline void pushKey(SDLKey sym, Uint16 unicode = 0) { push(keyEvent(SDL_KEYDOWN, sym, unicode)); }
// Key-down events typing each character of an ASCII text.
inline void pushTyped(const char *text) {
    for (; *text != 0; ++text)
        pushKey(static_cast<SDLKey>(*text), static_cast<Uint16>(*text));
}

} // namespace text_fixture

#endif
