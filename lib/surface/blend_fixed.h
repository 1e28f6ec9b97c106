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
 * Bits outside the masks become 0, as in the general blend. The blending kit
 * (blend_kit.h) hands a figure one of these for a format of its family
 * (pixel_family.h). Tests hold each to the general blender on random pixels,
 * colours and alphas.
 */
#ifndef DUX_SURFACE_BLEND_FIXED_H
#define DUX_SURFACE_BLEND_FIXED_H

#include "surface/blend.h"
#include "surface/blend_sum.h"
#include "surface/depth.h"

namespace dux::detail {

// 4 bytes whose masks are each 0 or one whole byte, in any order, with or
// without alpha (X8R8G8B8, A8R8G8B8, R8G8B8X8, A8B8G8R8, ...). Two channels
// share one 32-bit word, each in a 16-bit lane of its own.
class ByteLaneBlender {
  public:
    // `keep`: every mask together.
    ByteLaneBlender(Uint32 keep, Uint32 colour)
        : keep_(keep), low_(colour & kLanes), high_((colour >> 8) & kLanes) {}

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
    explicit Blend565(Uint32 colour) : new_(spread_565(colour)) {}

    Uint32 blend(Uint32 old, int alpha) const {
        const Uint64 a = static_cast<Uint64>(alpha);
        return fold_565(((spread_565(old) * (256 - a) + new_ * a) >> 8) & kSpread565);
    }
    void operator()(Uint8 *p, int alpha) const { px_.store(p, blend(px_.load(p), alpha)); }

  private:
    Px16 px_;
    Uint64 new_;
};

} // namespace dux::detail

#endif
