/*
 * Fuzz surfaces: a surface of any pixel format the library may meet, its
 * size, pixels, palette and clip rectangle read from the input.
 *
 * The formats are the ordinary ones, a palette of 16 colours, an 8-bit
 * format with colour masks, with and without a palette, and the packed 1-,
 * 2- and 4-bit ones. The pixels
 * lie in memory of exactly the surface's rows, so the address sanitizer sees
 * any access past them.
 */
#ifndef DUX_FUZZ_FUZZ_SURFACE_H
#define DUX_FUZZ_FUZZ_SURFACE_H

#include <SDL.h>

#include <utility>
#include <vector>

#include "fuzz_input.h"

namespace fuzz {

struct FormatRecipe {
    int bits;
    Uint32 r, g, b, a;
    int colours; // palette entries to set; 0 leaves SDL's palette as made, -1 takes it away
};

inline const FormatRecipe kFormats[] = {
    {8, 0, 0, 0, 0, 256},
    {8, 0, 0, 0, 0, 16}, // as loaded from a 16-colour picture
    {8, 0xE0, 0x1C, 0x03, 0, 0},
    {8, 0xE0, 0x1C, 0x03, 0, -1}, // as SDL's BMP reader makes for a crafted header
    {16, 0xF800, 0x07E0, 0x001F, 0, 0},
    {16, 0x7C00, 0x03E0, 0x001F, 0, 0},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000, 0},
    {24, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0},
    {24, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0},
    {32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0, 0},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0},
    {32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {1, 0, 0, 0, 0, 0},
    {2, 0, 0, 0, 0, 0},
    {4, 0, 0, 0, 0, 0},
};

// Pixel memory of exactly the surface's rows, filled from the input.
struct Canvas {
    std::vector<Uint8> memory;
    SDL_Surface *surface = nullptr;
    SDL_Palette *taken_palette = nullptr;

    explicit Canvas(Input &in) {
        const FormatRecipe &f = kFormats[in.below(sizeof kFormats / sizeof kFormats[0])];
        const int w = 1 + in.below(64), h = 1 + in.below(48);
        const int bytes = (f.bits + 7) / 8;
        // Rows of whole words keep 16- and 32-bit pixels aligned; packed rows
        // are exactly as long as their pixels.
        const int pitch = f.bits < 8 ? (w * f.bits + 7) / 8 : (w * bytes + 3) / 4 * 4;
        memory.resize(static_cast<size_t>(pitch) * static_cast<size_t>(h));
        for (Uint8 &b : memory)
            b = static_cast<Uint8>(in.u8() ^ 0x5A);
        surface = SDL_CreateRGBSurfaceFrom(memory.data(), w, h, f.bits, pitch, f.r, f.g, f.b, f.a);
        if (surface == nullptr)
            return;
        if (f.colours > 0) {
            SDL_Color colours[256];
            for (int i = 0; i < f.colours; ++i)
                colours[i] = {in.u8(), in.u8(), in.u8(), 0};
            SDL_SetColors(surface, colours, 0, f.colours);
            surface->format->palette->ncolors = f.colours;
        }
        if (f.colours < 0)
            std::swap(taken_palette, surface->format->palette);
        SDL_Rect clip{in.coord(), in.coord(), in.u8(), in.u8()};
        SDL_SetClipRect(surface, in.flag() ? &clip : nullptr);
    }
    ~Canvas() {
        if (surface != nullptr && taken_palette != nullptr)
            surface->format->palette = taken_palette; // SDL frees it with the format
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // Whether byte i of the memory lies inside the clip rectangle's pixels.
    bool in_clip(size_t i) const {
        const SDL_Rect &c = surface->clip_rect;
        const int bits = surface->format->BitsPerPixel;
        if (bits < 8)
            return false; // nothing may change at all
        const int row = static_cast<int>(i / static_cast<size_t>(surface->pitch));
        const int column = static_cast<int>(i % static_cast<size_t>(surface->pitch)) /
                           surface->format->BytesPerPixel;
        return row >= c.y && row < c.y + c.h && column >= c.x && column < c.x + c.w &&
               column < surface->w;
    }
};

} // namespace fuzz

#endif
