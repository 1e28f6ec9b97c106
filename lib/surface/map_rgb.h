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
 * search, so there RgbMap calls SDL_MapRGB itself. For the commonest layouts
 * (RgbLayout, pixel_family.h) with_rgb_map() offers the same arithmetic with
 * every shift a constant.
 * Tests hold all of them equal to SDL_MapRGB on every format.
 *
 * from_fixed() takes the channels as 16.16 fixed-point values, as a colour
 * ramp steps them, and maps bits 16 to 23 of each. Cutting a byte out first
 * and shifting it after is one shift and one and on the whole value,
 *
 *     ((v >> 16) & 0xFF) >> loss  ==  (v >> (16 + loss)) & (0xFF >> loss)
 *
 * all in int, which lets a compiler map several values at once in one vector
 * (a byte-sized step in between makes it shuffle bytes instead).
 */
#ifndef DUX_SURFACE_MAP_RGB_H
#define DUX_SURFACE_MAP_RGB_H

#include <SDL.h>

#include "surface/pixel_family.h"

namespace dux::detail {

class RgbMap {
  public:
    explicit RgbMap(SDL_PixelFormat *f)
        : format_(f), packed_(f->palette == nullptr && f->BytesPerPixel > 1 && narrow_channels(f)),
          loss_{f->Rloss, f->Gloss, f->Bloss}, shift_{f->Rshift, f->Gshift, f->Bshift},
          alpha_(f->Amask) {}

    // Channels of at most 8 bits, each inside the 32-bit value. A wider
    // channel (10 bits) has no loss to shift by: SDL stores 8 minus its width,
    // wrapped to a large count, and a shift by that is undefined here (SDL
    // itself shifts by it), so such formats are left to SDL_MapRGB.
    static bool narrow_channels(const SDL_PixelFormat *f) {
        return f->Rloss <= 8 && f->Gloss <= 8 && f->Bloss <= 8 && f->Rshift < 32 &&
               f->Gshift < 32 && f->Bshift < 32;
    }

    Uint32 operator()(Uint8 r, Uint8 g, Uint8 b) const {
        if (!packed_)
            return SDL_MapRGB(format_, r, g, b);
        return channel(r, 0) | channel(g, 1) | channel(b, 2) | alpha_;
    }
    // The mapping of bits 16 to 23 of each value.
    Uint32 from_fixed(int r, int g, int b) const {
        if (!packed_)
            return SDL_MapRGB(format_, fixed_byte(r), fixed_byte(g), fixed_byte(b));
        return fixed_channel(r, 0) | fixed_channel(g, 1) | fixed_channel(b, 2) | alpha_;
    }
    static Uint8 fixed_byte(int v) { return static_cast<Uint8>(v >> 16); }

  private:
    Uint32 channel(Uint8 v, int k) const {
        return static_cast<Uint32>(v >> loss_[k]) << shift_[k];
    }
    Uint32 fixed_channel(int v, int k) const {
        return static_cast<Uint32>((v >> (16 + loss_[k])) & (0xFF >> loss_[k])) << shift_[k];
    }

    SDL_PixelFormat *format_;
    bool packed_;
    Uint8 loss_[3], shift_[3];
    Uint32 alpha_;
};

// The colour of a public Rgb form, mapped on the target's format; 0 for a
// null target, which the mapped form it is handed to then leaves alone.
inline Uint32 map_rgb(const SDL_Surface *s, Uint8 r, Uint8 g, Uint8 b) {
    return s == nullptr ? 0 : SDL_MapRGB(s->format, r, g, b);
}

// The packed mapping with losses, shifts and alpha known at compile time,
// for the commonest layouts; the compiler folds each channel into one shift
// and one and.
template <int RL, int RS, int GL, int GS, int BL, int BS, Uint32 A> class FixedRgbMap {
  public:
    Uint32 operator()(Uint8 r, Uint8 g, Uint8 b) const {
        return static_cast<Uint32>(r >> RL) << RS | static_cast<Uint32>(g >> GL) << GS |
               static_cast<Uint32>(b >> BL) << BS | A;
    }
    // The mapping of bits 16 to 23 of each value.
    Uint32 from_fixed(int r, int g, int b) const {
        return fixed_channel<RL, RS>(r) | fixed_channel<GL, GS>(g) | fixed_channel<BL, BS>(b) | A;
    }

  private:
    template <int L, int S> static Uint32 fixed_channel(int v) {
        return static_cast<Uint32>((v >> (16 + L)) & (0xFF >> L)) << S;
    }
};

using Map565 = FixedRgbMap<3, 11, 2, 5, 3, 0, 0>;
using MapXrgb = FixedRgbMap<0, 16, 0, 8, 0, 0, 0>;
using MapArgb = FixedRgbMap<0, 16, 0, 8, 0, 0, 0xFF000000>;
using MapXbgr = FixedRgbMap<0, 0, 0, 8, 0, 16, 0>;
using MapAbgr = FixedRgbMap<0, 0, 0, 8, 0, 16, 0xFF000000>;

// Calls use(map) with the fixed mapping of the format's layout
// (pixel_family.h), and with RgbMap for any other.
template <class Use> void with_rgb_map(SDL_PixelFormat *f, Use &&use) {
    switch (rgb_layout_of(f)) {
    case RgbLayout::Rgb565:
        return use(Map565{});
    case RgbLayout::Xrgb8888:
        return use(MapXrgb{});
    case RgbLayout::Argb8888:
        return use(MapArgb{});
    case RgbLayout::Xbgr8888:
        return use(MapXbgr{});
    case RgbLayout::Abgr8888:
        return use(MapAbgr{});
    case RgbLayout::Other:
        break;
    }
    use(RgbMap(f));
}

} // namespace dux::detail

#endif
