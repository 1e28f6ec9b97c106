/*
 * What a program does with a bitmap font once it has one: set text on a
 * target at positions around and beyond it, measure, print, recolour and
 * blend, in an order and with texts read from the input. Shared by the font
 * fuzz targets, whichever way they made the font.
 */
#ifndef DUX_FUZZ_FONT_USE_H
#define DUX_FUZZ_FONT_USE_H

#include <string>

#include "dux.h"
#include "fuzz_input.h"

namespace fuzz {

// The video surface, opened once on the dummy driver: fonts convert to its
// format and text drawn on it is refreshed.
inline SDL_Surface *fuzz_screen() {
    static SDL_Surface *screen = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        return SDL_SetVideoMode(96, 40, 16, SDL_SWSURFACE);
    }();
    return screen;
}

inline void use_font(dux_BitmapFont *font, Input &in) {
    SDL_Surface *screen = fuzz_screen();
    for (int step = 0; step < 8 && !in.empty(); ++step) {
        std::string text(in.below(12), ' ');
        for (char &c : text)
            c = static_cast<char>(in.u8() | 1); // no terminator inside
        // Every value is read into a local of its own first: the order in
        // which a call's arguments are evaluated is unspecified, and an
        // input must mean the same to every compiler.
        switch (in.below(6)) {
        case 0: {
            const Sint16 x = in.coord();
            const Sint16 y = in.coord();
            dux_BitmapTextOut(screen, font, text.c_str(), x, y);
            break;
        }
        case 1:
            dux_BitmapTextSize(font, text.c_str());
            break;
        case 2: {
            const Sint16 x = in.coord();
            const Sint16 y = in.coord();
            const int number = in.u8();
            dux_BitmapPrintf(screen, font, x, y, "%s%d", text.c_str(), number);
            break;
        }
        case 3: {
            const Uint8 r = in.u8();
            const Uint8 g = in.u8();
            const Uint8 b = in.u8();
            dux_SetBitmapFontColour(font, r, g, b);
            break;
        }
        case 4:
            dux_SetBitmapFontAlpha(font, in.u8());
            break;
        case 5:
            if (in.flag())
                dux_LockingOff();
            else
                dux_LockingOn();
            break;
        }
    }
    dux_LockingOn();
}

} // namespace fuzz

#endif
