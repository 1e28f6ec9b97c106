/*
 * Whole-surface fills, blits and surface copies.
 *
 * These go straight to SDL so that its accelerated paths are used; no pixel
 * passes through the library's pixel layer and none of them locks. Blits never
 * refresh the display (their callers know what changed); fills refresh the
 * whole surface they filled.
 */
#include "dux.h"
#include "surface/fill.h"

void dux_FillSurface(SDL_Surface *surface, Uint32 colour) {
    // Without a rectangle SDL fills the clip rectangle as it stands, and an
    // empty one makes it count a width down past zero and run off the pixels.
    const SDL_Rect &clip = surface->clip_rect;
    if (clip.w > 0 && clip.h > 0)
        SDL_FillRect(surface, nullptr, dux::detail::one_pixel_of(surface->format, colour));
    // Not limited to the screen: SDL ignores updates of other surfaces. But
    // before a video mode is set SDL_UpdateRect dereferences a video device
    // that does not exist, so there is nothing to update and it is not asked.
    if (dux_AutoUpdateState() == 1 && SDL_GetVideoSurface() != nullptr)
        SDL_UpdateRect(surface, 0, 0, 0, 0);
}

void dux_FillSurfaceRgb(SDL_Surface *surface, Uint8 r, Uint8 g, Uint8 b) {
    dux_FillSurface(surface, SDL_MapRGB(surface->format, r, g, b));
}

int dux_BlitArea(SDL_Surface *source, SDL_Surface *target, Sint16 sx, Sint16 sy, Sint16 tx,
                 Sint16 ty, Sint16 w, Sint16 h) {
    SDL_Rect from{sx, sy, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_Rect to{tx, ty, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    return SDL_UpperBlit(source, &from, target, &to);
}

int dux_BlitKeyedAlpha(SDL_Surface *source, SDL_Surface *target, Sint16 sx, Sint16 sy, Sint16 tx,
                       Sint16 ty, Sint16 w, Sint16 h, Uint32 key, Uint8 alpha) {
    SDL_SetColorKey(source, SDL_SRCCOLORKEY, key);
    // Surface alpha 255 on a source without an alpha channel is an opaque blit
    // on every SDL 1.2, but sdl12-compat drops every pixel of a keyed
    // palette surface blitted that way; asking for the opaque blit itself
    // draws the same pixels everywhere.
    const bool opaque = alpha == SDL_ALPHA_OPAQUE && source->format->Amask == 0;
    SDL_SetAlpha(source, opaque ? 0 : SDL_SRCALPHA, alpha);
    const int result = dux_BlitArea(source, target, sx, sy, tx, ty, w, h);
    SDL_SetAlpha(source, 0, 0);
    SDL_SetColorKey(source, 0, 0);
    return result;
}

SDL_Surface *dux_DuplicateSurface(SDL_Surface *surface) {
    return SDL_ConvertSurface(surface, surface->format, 0);
}

SDL_Surface *dux_NewRgbaSurface(Uint32 flags, int width, int height) {
    return SDL_CreateRGBSurface(flags, width, height, 32, 0xFF000000u, 0x00FF0000u, 0x0000FF00u,
                                0x000000FFu);
}
