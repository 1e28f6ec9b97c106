/*
 * Mapping red, green and blue to a pixel value, many times in one call.
 *
 * A figure whose colour changes from pixel to pixel (a gradient line) maps a
 * colour per pixel. SDL_MapRGB is a call through SDL with the format's loop
 * of tests each time; for a packed format (16, 24 and 32 bits) its result is
 * fixed arithmetic on the format's losses and shifts,
 *
 *     (r >> Rloss) << Rshift | (g >> Gloss) << Gshift | (b >> Bloss) << Bshift
 *     | Amask                                            (alpha always opaque)
 *
 * which RgbMap does inline. A palette format needs SDL's nearest-colour
 * search, so there RgbMap calls SDL_MapRGB itself. Tests hold the two equal
 * on every format.
 */
#ifndef DUX_SURFACE_MAP_RGB_H
#define DUX_SURFACE_MAP_RGB_H

#include <SDL.h>

namespace dux::detail {

class RgbMap {
  public:
    explicit RgbMap(SDL_PixelFormat *f)
        : format_(f), packed_(f->palette == nullptr && f->BytesPerPixel > 1),
          loss_{f->Rloss, f->Gloss, f->Bloss}, shift_{f->Rshift, f->Gshift, f->Bshift},
          alpha_(f->Amask) {}

    Uint32 operator()(Uint8 r, Uint8 g, Uint8 b) const {
        if (!packed_)
            return SDL_MapRGB(format_, r, g, b);
        return channel(r, 0) | channel(g, 1) | channel(b, 2) | alpha_;
    }

  private:
    Uint32 channel(Uint8 v, int k) const {
        return static_cast<Uint32>(v >> loss_[k]) << shift_[k];
    }

    SDL_PixelFormat *format_;
    bool packed_;
    Uint8 loss_[3], shift_[3];
    Uint32 alpha_;
};

} // namespace dux::detail

#endif
