/*
 * Whole-surface fills, blits and surface copies.
 *
 * Fills and blits go straight to SDL so that its accelerated paths are used;
 * no pixel passes through the library's pixel layer and none of them locks.
 * A copy reads its source's pixels whole, under SDL's lock where SDL needs it. Blits never
 * refresh the display (their callers know what changed); fills refresh the
 * whole surface they filled.
 */
#include <algorithm>
#include <climits>
#include <cstring>

#include "dux.h"
#include "surface/convention.h"
#include "surface/fill.h"
#include "surface/map_rgb.h"
#include "surface/short_text.h"

using namespace dux::detail;

namespace {

constexpr const char *kBadSurfaceSize = "DUX - Invalid surface size";

// SDL 1.2 keeps a surface's pitch in 16 bits and its byte count in an int: a
// 32-bit surface wider or larger than those can address would be allocated
// short and written past its end.
bool addressable(int width, int height) {
    if (width < 0 || height < 0)
        return false;
    const long long pitch = 4LL * width;
    return pitch <= 0xFFFF && pitch * height <= INT_MAX;
}

// A copy is made by hand, not by SDL_ConvertSurface: SDL converts by
// blitting, and a blit honours the colour key while it copies. On SDL 1.2 a
// keyed surface with an alpha channel matches its key with the alpha bits
// masked out, so every pixel of the key's colour, whatever its alpha, would
// come out as 0, and the copy would carry no key.

// Bytes of pixel data in one row; pixels of fewer than 8 bits share bytes.
size_t row_bytes(const SDL_Surface *s) {
    const SDL_PixelFormat *f = s->format;
    if (f->BitsPerPixel < 8)
        return (static_cast<size_t>(s->w) * f->BitsPerPixel + 7) / 8;
    return static_cast<size_t>(s->w) * f->BytesPerPixel;
}

// A surface 0 pixels wide or high may have no pixel memory at all, and
// memcpy is not to be handed a null pointer even for no bytes.
void copy_rows(const Uint8 *from, int from_pitch, Uint8 *to, int to_pitch, size_t bytes,
               int rows) {
    if (bytes == 0)
        return;
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<long>(y) * to_pitch, from + static_cast<long>(y) * from_pitch,
                    bytes);
}

// A software surface of the same size and format, palette included, with
// SDL's fresh-surface settings; null when SDL cannot make it.
SDL_Surface *empty_twin(const SDL_Surface *s) {
    const SDL_PixelFormat *f = s->format;
    SDL_Surface *copy = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, f->BitsPerPixel, f->Rmask,
                                             f->Gmask, f->Bmask, f->Amask);
    const SDL_Palette *from = f->palette;
    if (copy == nullptr || from == nullptr || copy->format->palette == nullptr)
        return copy;
    SDL_Palette *to = copy->format->palette;
    const int colours = std::min(from->ncolors, to->ncolors);
    SDL_SetColors(copy, from->colors, 0, colours);
    // A loaded image may use fewer entries than its depth allows; the copy's
    // palette is allocated for all of them and says as many as the source.
    to->ncolors = colours;
    return copy;
}

// Colour key, surface alpha and run-length encoding as the caller set them
// on `from`. SDL gives a new surface with an alpha channel SDL_SRCALPHA of
// its own accord, so surface alpha is set (or cleared) either way.
void copy_blit_settings(const SDL_Surface *from, SDL_Surface *to) {
    const Uint32 rle = (from->flags & (SDL_RLEACCELOK | SDL_RLEACCEL)) != 0 ? SDL_RLEACCEL : 0;
    if ((from->flags & SDL_SRCALPHA) != 0)
        SDL_SetAlpha(to, SDL_SRCALPHA | rle, from->format->alpha);
    else
        SDL_SetAlpha(to, 0, SDL_ALPHA_OPAQUE);
    if ((from->flags & SDL_SRCCOLORKEY) != 0)
        SDL_SetColorKey(to, SDL_SRCCOLORKEY | rle, from->format->colorkey);
}

} // namespace

void dux_FillSurface(SDL_Surface *surface, Uint32 colour) {
    if (surface == nullptr)
        return;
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
    dux_FillSurface(surface, map_rgb(surface, r, g, b));
}

int dux_BlitArea(SDL_Surface *source, SDL_Surface *target, Sint16 sx, Sint16 sy, Sint16 tx,
                 Sint16 ty, Sint16 w, Sint16 h) {
    if (source == nullptr || target == nullptr)
        return fail_status(kNullSurface);
    SDL_Rect from{sx, sy, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_Rect to{tx, ty, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    return SDL_UpperBlit(source, &from, target, &to);
}

int dux_BlitKeyedAlpha(SDL_Surface *source, SDL_Surface *target, Sint16 sx, Sint16 sy, Sint16 tx,
                       Sint16 ty, Sint16 w, Sint16 h, Uint32 key, Uint8 alpha) {
    if (source == nullptr || target == nullptr)
        return fail_status(kNullSurface);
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
    if (surface == nullptr)
        return fail<SDL_Surface>(kNullSurface);
    SDL_Surface *copy = empty_twin(surface);
    if (copy == nullptr)
        return fail<SDL_Surface>(kOutOfMemory);
    {
        const OwnImageLock lock(surface);
        if (!lock.held()) {
            SDL_FreeSurface(copy);
            return fail<SDL_Surface>(kLockingError);
        }
        copy_rows(static_cast<const Uint8 *>(surface->pixels), surface->pitch,
                  static_cast<Uint8 *>(copy->pixels), copy->pitch, row_bytes(surface), surface->h);
    }
    copy_blit_settings(surface, copy);
    return copy;
}

SDL_Surface *dux_NewRgbaSurface(Uint32 flags, int width, int height) {
    if (!addressable(width, height))
        return fail<SDL_Surface>(kBadSurfaceSize);
    return SDL_CreateRGBSurface(flags, width, height, 32, 0xFF000000u, 0x00FF0000u, 0x0000FF00u,
                                0x000000FFu);
}
