/*
 * Alpha blending.
 *
 * Each channel moves from its old value towards the new one by alpha / 256:
 *
 *     result = old + floor((new - old) * alpha / 256)
 *
 * The floor is an arithmetic shift right by 8, so a negative difference rounds
 * towards the old value's side just as a positive one does: the result always
 * lies between old and new, alpha 0 keeps old, and alpha 255 stops one 256th
 * short of new (255 over 0 gives 254 in an 8-bit channel).
 *
 * Per depth:
 *   - palette (1 byte): blend the palette entries of the old and the new index
 *     and store the index SDL_MapRGB finds for the result;
 *   - 2 and 4 bytes: blend each masked channel in place, (old & M) and
 *     (colour & M) taken as 64-bit signed values so that a channel in the top
 *     byte of a 32-bit pixel cannot overflow; bits outside the masks become 0;
 *   - 3 bytes: read the component bytes first, then write red, green, blue and
 *     alpha in that order.
 *
 * A blender is built once per operation from the target's format and the new
 * colour, and blends one pixel in place: blender(pixel_address, alpha).
 */
#ifndef DUX_SURFACE_BLEND_H
#define DUX_SURFACE_BLEND_H

#include "surface/depth.h"

namespace dux::detail {

inline int blend_channel(int old, int target, int alpha) {
    return old + ((target - old) * alpha >> 8);
}

// A one-byte surface without a palette (a crafted picture's, say) has no
// colours to blend between: its pixels are left as they are.
class PaletteBlender {
  public:
    PaletteBlender(SDL_PixelFormat *f, Uint32 colour)
        : format_(f), colours_(f->palette ? f->palette->colors : nullptr),
          new_(colours_ ? colours_[static_cast<Uint8>(colour)] : SDL_Color{}) {}

    void operator()(Uint8 *p, int alpha) const {
        if (colours_ == nullptr)
            return;
        const SDL_Color &old = colours_[*p];
        *p = static_cast<Uint8>(SDL_MapRGB(format_, channel(old.r, new_.r, alpha),
                                           channel(old.g, new_.g, alpha),
                                           channel(old.b, new_.b, alpha)));
    }

  private:
    static Uint8 channel(Uint8 old, Uint8 target, int alpha) {
        return static_cast<Uint8>(blend_channel(old, target, alpha));
    }
    SDL_PixelFormat *format_;
    const SDL_Color *colours_;
    SDL_Color new_;
};

// One masked channel of a 16- or 32-bit pixel, blended in place.
inline Uint32 blend_masked_channel(Uint32 old, Uint32 colour, Uint32 mask, int alpha) {
    const Sint64 o = old & mask, n = colour & mask;
    return static_cast<Uint32>(o + ((n - o) * alpha >> 8)) & mask;
}

template <class Px> class MaskedBlender {
  public:
    MaskedBlender(const SDL_PixelFormat *f, Uint32 colour)
        : masks_{f->Rmask, f->Gmask, f->Bmask, f->Amask}, colour_(colour) {}

    Uint32 blend(Uint32 old, int alpha) const {
        Uint32 v = 0;
        for (Uint32 m : masks_)
            if (m != 0)
                v |= blend_masked_channel(old, colour_, m, alpha);
        return v;
    }
    void operator()(Uint8 *p, int alpha) const { px_.store(p, blend(px_.load(p), alpha)); }

  private:
    Px px_;
    Uint32 masks_[4];
    Uint32 colour_;
};

class Bytes24Blender {
  public:
    Bytes24Blender(const Px24 &px, Uint32 colour) : px_(px) {
        for (int k = 0; k < 4; ++k)
            new_[k] = static_cast<Uint8>(colour >> px.shift[k]);
    }

    void operator()(Uint8 *p, int alpha) const {
        Uint8 old[4];
        for (int k = 0; k < 4; ++k)
            old[k] = p[Px24::byte_of(px_.shift[k])];
        for (int k = 0; k < 4; ++k)
            p[Px24::byte_of(px_.shift[k])] =
                static_cast<Uint8>(blend_channel(old[k], new_[k], alpha));
    }

  private:
    Px24 px_;
    Uint8 new_[4];
};

// The blender for a depth policy: blender_for(px, format, colour).
inline PaletteBlender blender_for(Px8, SDL_PixelFormat *f, Uint32 c) { return {f, c}; }
inline MaskedBlender<Px16> blender_for(Px16, SDL_PixelFormat *f, Uint32 c) { return {f, c}; }
inline Bytes24Blender blender_for(Px24 px, SDL_PixelFormat *, Uint32 c) { return {px, c}; }
inline MaskedBlender<Px32> blender_for(Px32, SDL_PixelFormat *f, Uint32 c) { return {f, c}; }

} // namespace dux::detail

#endif
