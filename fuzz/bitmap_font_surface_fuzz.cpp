/*
 * Bitmap fonts from random small surfaces of every depth: any pixels, any
 * clip rectangle, every flag, run-length encoded or not, the locking switch
 * on or off; the font is then used.
 *
 * Input: the surface (see fuzz_surface.h), a byte of flags, a byte of
 * switches, then the text operations.
 */
#include "dux.h"
#include "font_use.h"
#include "fuzz_input.h"
#include "fuzz_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    SDL_Surface *screen = fuzz::fuzz_screen();
    fuzz::Input in(data, size);
    fuzz::Canvas canvas(in);
    SDL_Surface *source = canvas.surface;
    if (source == nullptr)
        return 0;
    const int flags = in.u8() & (0x0F | DUX_FONT_ADOPT);
    const Uint8 switches = in.u8();
    if ((switches & 1) && dux_SurfaceIsConvertible(source)) {
        // Keyed and run-length encoded by a first blit: SDL then keeps the
        // pixels encoded, and the image must be locked to be read. (A surface
        // SDL cannot read is not blitted here; the font must refuse it.)
        SDL_SetAlpha(source, (switches & 2) ? SDL_SRCALPHA : 0, in.u8());
        SDL_SetColorKey(source, SDL_SRCCOLORKEY | SDL_RLEACCEL, in.u32());
        SDL_Rect open{0, 0, static_cast<Uint16>(source->w), static_cast<Uint16>(source->h)};
        SDL_Rect kept = source->clip_rect;
        SDL_SetClipRect(source, &open);
        SDL_BlitSurface(source, nullptr, screen, nullptr);
        SDL_SetClipRect(source, &kept);
    }
    if (switches & 4)
        dux_LockingOff();
    if (flags & DUX_FONT_ADOPT)
        ++source->refcount; // the font frees its reference, the canvas its own
    dux_BitmapFont *font = dux_CreateBitmapFont(source, flags);
    dux_LockingOn();
    if (font == nullptr)
        return 0;
    fuzz::use_font(font, in);
    dux_CloseBitmapFont(font);
    return 0;
}
