/*
 * Convertible surfaces: what SDL's converters and blitters can read.
 *
 * SDL's loaders build a surface from whatever a file's header claims, so a
 * crafted file can yield a surface that SDL itself cannot read back: a BMP
 * whose header says 8 bits per pixel with colour masks gives a one-byte
 * surface without a palette, and the first conversion or blit of it looks up
 * a palette that does not exist. Such a surface must be refused before it
 * reaches SDL_DisplayFormat, SDL_ConvertSurface or a blit.
 *
 * The rules follow from how SDL reads pixels:
 *   - one byte per pixel is always read as a palette index, whatever masks
 *     the format carries, so the palette must exist and hold colours, and a
 *     colour key, which SDL looks up in the palette when converting, must be
 *     one of its indices;
 *   - deeper pixels are taken apart with the colour masks, which must lie
 *     within the pixel's bits, or SDL shifts in bits that are not there;
 *   - bits and bytes per pixel must agree, 1 to 32 bits in 1 to 4 bytes.
 */
#include "dux.h"

namespace {

bool masks_fit(const SDL_PixelFormat *f) {
    if (f->BitsPerPixel >= 32)
        return true;
    const Uint32 outside = ~((Uint32{1} << f->BitsPerPixel) - 1);
    return ((f->Rmask | f->Gmask | f->Bmask | f->Amask) & outside) == 0;
}

} // namespace

int dux_SurfaceIsConvertible(const SDL_Surface *surface) {
    if (surface == nullptr || surface->format == nullptr)
        return 0;
    // SDL 1.2's BMP loader negates a top-down height without checking, so a
    // header height of INT_MIN yields a surface of negative height whose
    // blits run far past its pixels.
    if (surface->w < 0 || surface->h < 0)
        return 0;
    const SDL_PixelFormat *f = surface->format;
    if (f->BitsPerPixel < 1 || f->BitsPerPixel > 32 ||
        f->BytesPerPixel != (f->BitsPerPixel + 7) / 8)
        return 0;
    if (f->BytesPerPixel == 1) {
        const SDL_Palette *p = f->palette;
        if (p == nullptr || p->ncolors <= 0 || p->colors == nullptr)
            return 0;
        const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
        return !keyed || f->colorkey < static_cast<Uint32>(p->ncolors);
    }
    return masks_fit(f) ? 1 : 0;
}
