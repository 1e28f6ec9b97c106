/*
 * Faster exact blenders for the commonest formats, for figures that blend
 * one pixel at a time (blended and anti-aliased lines, curves).
 *
 * The masked blender of blend.h handles any masks: per pixel it reads four
 * masks, tests each for 0 and works each channel in 64 bits. For two families
 * of formats the same result comes from a few word operations. Per channel,
 * with old value o, new value n and alpha a, since o * 256 is a multiple of
 * 256,
 *
 *     o + floor((n - o) * a / 256) = floor((o * (256 - a) + n * a) / 256),
 *
 * and the numerator lies in 0 .. (2^w - 1) * 256 for a channel of w bits: it
 * needs w + 8 bits and is never negative, so channels set far enough apart in
 * one word are weighted, summed and shifted together without disturbing each
 * other, and the floor is a plain shift. A channel left in place at bit s
 * carries its numerator times 2^s; after the shift by 8 the channel's mask
 * keeps exactly floor(numerator / 256), the fraction falling below it.
 *
 *   ByteLaneBlender  4 bytes, every mask 0 or one whole byte: two channels
 *                    per 32-bit word, in lanes of 16 bits
 *   Blend565         2 bytes, 5-6-5: three channels spread over 64 bits
 *                    (blend_sum.h)
 *
 * Bits outside the masks become 0, as in the general blend. with_blender()
 * and with_blender_maker() hand a caller one of these where the format fits
 * and use_fast_paths() allows, and the blender of blend.h otherwise. Tests
 * hold each to the general blender on random pixels, colours and alphas.
 */
#ifndef DUX_SURFACE_BLEND_FIXED_H
#define DUX_SURFACE_BLEND_FIXED_H

#include <type_traits>

#include "surface/blend.h"
#include "surface/blend_sum.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"

namespace dux::detail {

// 4 bytes whose masks are each 0 or one whole byte, in any order, with or
// without alpha (X8R8G8B8, A8R8G8B8, R8G8B8X8, A8B8G8R8, ...). Two channels
// share one 32-bit word, each in a 16-bit lane of its own.
class ByteLaneBlender {
  public:
    ByteLaneBlender(const SDL_PixelFormat *f, Uint32 colour)
        : keep_(f->Rmask | f->Gmask | f->Bmask | f->Amask), low_(colour & kLanes),
          high_((colour >> 8) & kLanes) {}

    static bool fits(const SDL_PixelFormat *f) {
        if (f->BytesPerPixel != 4)
            return false;
        Uint32 seen = 0;
        for (Uint32 m : {f->Rmask, f->Gmask, f->Bmask, f->Amask}) {
            const bool whole_byte =
                m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u;
            if (m != 0 && (!whole_byte || (seen & m) != 0))
                return false;
            seen |= m;
        }
        return true;
    }
    Uint32 blend(Uint32 old, int alpha) const {
        const Uint32 a = static_cast<Uint32>(alpha), keep = 256 - a;
        const Uint32 low = (((old & kLanes) * keep + low_ * a) >> 8) & kLanes;
        const Uint32 high = (((old >> 8) & kLanes) * keep + high_ * a) & ~kLanes;
        return (low | high) & keep_;
    }
    void operator()(Uint8 *p, int alpha) const { px_.store(p, blend(px_.load(p), alpha)); }

  private:
    static constexpr Uint32 kLanes = 0x00FF00FF;
    Px32 px_;
    Uint32 keep_, low_, high_;
};

// 2 bytes, red 5, green 6, blue 5 bits, spread over a 64-bit word
// (blend_sum.h) and weighed with one multiply.
class Blend565 {
  public:
    Blend565(const SDL_PixelFormat *, Uint32 colour) : new_(spread_565(colour)) {}

    static bool fits(const SDL_PixelFormat *f) { return is_565(f); }
    Uint32 blend(Uint32 old, int alpha) const {
        const Uint64 a = static_cast<Uint64>(alpha);
        return fold_565(((spread_565(old) * (256 - a) + new_ * a) >> 8) & kSpread565);
    }
    void operator()(Uint8 *p, int alpha) const { px_.store(p, blend(px_.load(p), alpha)); }

  private:
    Px16 px_;
    Uint64 new_;
};

// Calls use(make) where make(colour) returns the fastest exact blender of
// that colour for the depth policy and format: for figures whose colour
// changes from pixel to pixel, with the choice of blender made once.
template <class Px, class Use> void with_blender_maker(Px px, SDL_PixelFormat *f, Use &&use) {
    if constexpr (std::is_same_v<Px, Px16>) {
        if (use_fast_paths() && Blend565::fits(f))
            return use([f](Uint32 colour) { return Blend565(f, colour); });
    } else if constexpr (std::is_same_v<Px, Px32>) {
        if (use_fast_paths() && ByteLaneBlender::fits(f))
            return use([f](Uint32 colour) { return ByteLaneBlender(f, colour); });
    }
    if constexpr (std::is_same_v<Px, Px16> || std::is_same_v<Px, Px32>)
        with_grouped_maker(px, f, use);
    else
        use([px, f](Uint32 colour) { return blender_for(px, f, colour); });
}

// Calls use(blender) with the fastest exact blender of `colour`.
template <class Px, class Use>
void with_blender(Px px, SDL_PixelFormat *f, Uint32 colour, Use &&use) {
    with_blender_maker(px, f, [&](auto make) { use(make(colour)); });
}

// How many pixels a blender of one alpha is to serve: for many, set-up that
// makes each pixel cheaper pays.
enum class PixelCount { Few, Many };

// Calls use(blend) where blend(p) puts the colour at `alpha` into the pixel
// at p, for figures with one alpha throughout: the colour itself at 255 (as
// every blended store does), else the fastest exact blend with everything
// that depends on the alpha worked out once.
template <class Px, class Use>
void with_blend_at(Px px, SDL_PixelFormat *f, Uint32 colour, int alpha, PixelCount count,
                   Use &&use) {
    if (alpha == 255)
        return use([px, colour](Uint8 *p) { px.store(p, colour); });
    if constexpr (std::is_same_v<Px, Px16>) {
        if (use_fast_paths() && Blend565::fits(f)) {
            if (count == PixelCount::Many) {
                const Tables565 tables(colour, alpha);
                return use(Table565At(tables));
            }
            return use(Fixed565At(colour, alpha));
        }
    }
    if constexpr (std::is_same_v<Px, Px16> || std::is_same_v<Px, Px32>) {
        with_grouped_at_alpha(px, f, colour, alpha, use);
    } else {
        const auto blender = blender_for(px, f, colour);
        use([blender, alpha](Uint8 *p) { blender(p, alpha); });
    }
}

} // namespace dux::detail

#endif
