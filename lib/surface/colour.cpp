/*
 * Colour packing.
 *
 * A mapped colour is a raw pixel value in one surface's format; SDL_Color
 * carries separate 8-bit red, green and blue (its fourth byte is 0 here).
 * dux_PackRgba builds raw pixels for dux_NewRgbaSurface surfaces, whose layout
 * is fixed: red in the top byte, then green, blue, and alpha in the low byte.
 */
#include "dux.h"

Uint32 dux_PackRgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return static_cast<Uint32>(r) << 24 | static_cast<Uint32>(g) << 16 |
           static_cast<Uint32>(b) << 8 | a;
}

SDL_Color dux_MakeColour(Uint8 r, Uint8 g, Uint8 b) { return SDL_Color{r, g, b, 0}; }

SDL_Color dux_PixelToColour(SDL_Surface *surface, Uint32 pixel) {
    SDL_Color c{0, 0, 0, 0};
    if (surface == nullptr)
        return c;
    SDL_GetRGB(pixel, surface->format, &c.r, &c.g, &c.b);
    return c;
}
