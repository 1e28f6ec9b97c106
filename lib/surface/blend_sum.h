/*
 * The blend of 2- and 4-byte pixels as a weighted sum, shared by the area
 * blend (a box of pixels) and the per-pixel blenders (outlines, rims).
 *
 * For a mask M, the old channel in place o = old & M and the new one
 * n = colour & M, since o * 256 is a multiple of 256,
 *
 *     o + floor((n - o) * a / 256) = floor((o * (256 - a) + n * a) / 256),
 *
 * whatever M is (wide, split, overlapping another). The numerator is never
 * negative, so the floor is a logical shift, and it is below M * 256: within
 * 32 bits for masks of 16 bits, within 64 bits for any.
 *
 * Channels far enough apart share one multiply. Let a group hold channels
 * whose masks, taken from the lowest, each start at least 9 bits above the
 * top bit of the one before (8 clear bits between). Each channel's numerator
 * is a multiple of 2^s (s its lowest bit) and below 2^(t + 9) (t its top bit),
 * so in the group's sum the numerators above a channel are multiples of
 * 2^(t + 9) and leave its bits after the shift by 8 alone, and those below
 * add less than 2^s, which after the shift stays below bit s - 8 without a
 * carry into the channel's multiple of 2^(s - 8). The group's mask then cuts
 * out every channel's own blend. Two groups serve 8888 (red with blue, green
 * with alpha); 5-6-5, 5-5-5 and 4-4-4-4 need three.
 *
 *   GroupedBlender  alpha per pixel: blender(p, alpha), for rims whose
 *                   coverage changes from pixel to pixel
 *   GroupedAtAlpha  one alpha for the whole figure, n * a worked out once:
 *                   one multiply per group and pixel
 *   Fixed565At      the same for exactly 5-6-5, with every shift known to
 *                   the compiler
 *   Table565At      the same by lookup, for figures of many pixels
 */
#ifndef DUX_SURFACE_BLEND_SUM_H
#define DUX_SURFACE_BLEND_SUM_H

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "surface/compiler.h"
#include "surface/depth.h"

namespace dux::detail {

struct MaskGroups {
    Uint32 mask[4] = {}; // each group's masks together
    int count = 0;
};

// Whether every mask is 0 or a whole byte, no byte serving two: the layouts
// of nearly every 4-byte surface, grouped without sorting (the masks are
// disjoint exactly when their sum has no carry, i.e. equals their union).
inline bool whole_byte_masks(const SDL_PixelFormat *f) {
    const auto whole_byte = [](Uint32 m) {
        return m == 0 || m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u;
    };
    const Uint64 sum = Uint64{f->Rmask} + f->Gmask + f->Bmask + f->Amask;
    return whole_byte(f->Rmask) && whole_byte(f->Gmask) && whole_byte(f->Bmask) &&
           whole_byte(f->Amask) && sum == (f->Rmask | f->Gmask | f->Bmask | f->Amask);
}

inline MaskGroups group_masks(const SDL_PixelFormat *f) {
    // Bytes 0 and 2 have 8 clear bits between them, as have bytes 1 and 3.
    if (whole_byte_masks(f)) {
        const Uint32 all = f->Rmask | f->Gmask | f->Bmask | f->Amask;
        MaskGroups g;
        g.mask[0] = all & 0x00FF00FFu;
        g.mask[1] = all & 0xFF00FF00u;
        g.count = 2;
        return g;
    }
    // Sorted by a network of five exchanges: this runs once per figure, and
    // for a small figure a general sort costs as much as its pixels.
    Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const auto order = [&masks](int i, int j) {
        if (masks[j] < masks[i])
            std::swap(masks[i], masks[j]);
    };
    order(0, 1);
    order(2, 3);
    order(0, 2);
    order(1, 3);
    order(1, 2);
    MaskGroups g;
    int top[4] = {};
    for (Uint32 m : masks) {
        if (m == 0)
            continue;
        const int low = lowest_set_bit(m), high = highest_set_bit(m);
        int k = 0;
        while (k < g.count && low < top[k] + 9)
            ++k;
        g.mask[k] |= m;
        top[k] = high;
        g.count = std::max(g.count, k + 1);
    }
    return g;
}

// Whether a 2-byte format's sums fit 32-bit words with at most three groups.
inline bool groups_fit_32(const SDL_PixelFormat *f, const MaskGroups &g) {
    return g.count <= 3 && (f->Rmask | f->Gmask | f->Bmask | f->Amask) <= 0xFFFF;
}

// The blend of `old` with the groups' masks, `add` the new channels times
// alpha and `weight` 256 - alpha. Unused groups have a zero mask (adding 0).
template <class Word, int N>
inline Word grouped_sum(Word old, const Word (&mask)[N], const Word (&add)[N], Word weight) {
    Word blended = 0;
    for (int k = 0; k < N; ++k)
        blended |= ((old & mask[k]) * weight + add[k]) >> 8 & mask[k];
    return blended;
}

template <class Px, class Word, int N> class GroupedAtAlpha {
  public:
    GroupedAtAlpha(const MaskGroups &g, Uint32 colour, int alpha)
        : weight_(static_cast<Word>(256 - alpha)) {
        for (int k = 0; k < N; ++k) {
            mask_[k] = g.mask[k];
            add_[k] = static_cast<Word>(colour & g.mask[k]) * static_cast<Word>(alpha);
        }
    }

    Uint32 blend(Uint32 old) const {
        return static_cast<Uint32>(grouped_sum<Word, N>(old, mask_, add_, weight_));
    }
    void operator()(Uint8 *p) const { px_.store(p, blend(px_.load(p))); }

  private:
    Px px_;
    Word mask_[N], add_[N];
    Word weight_;
};

template <class Px, class Word, int N> class GroupedBlender {
  public:
    GroupedBlender(const MaskGroups &g, Uint32 colour) {
        for (int k = 0; k < N; ++k) {
            mask_[k] = g.mask[k];
            new_[k] = colour & g.mask[k];
        }
    }

    Uint32 blend(Uint32 old, int alpha) const {
        const Word a = static_cast<Word>(alpha);
        Word add[N];
        for (int k = 0; k < N; ++k)
            add[k] = new_[k] * a;
        return static_cast<Uint32>(grouped_sum<Word, N>(old, mask_, add, 256 - a));
    }
    void operator()(Uint8 *p, int alpha) const { px_.store(p, blend(px_.load(p), alpha)); }

  private:
    Px px_;
    Word mask_[N], new_[N];
};

// Calls use(make) where make(colour) gives the grouped blender of that colour
// for the format of a 2- or 4-byte depth, in the narrowest words and the
// fewest groups that hold it.
template <class Px, class Use> void with_grouped_maker(Px, const SDL_PixelFormat *f, Use &&use) {
    const MaskGroups g = group_masks(f);
    if constexpr (Px::kBytes == 2) {
        if (groups_fit_32(f, g))
            return use([g](Uint32 c) { return GroupedBlender<Px, Uint32, 3>(g, c); });
    } else {
        if (g.count <= 2)
            return use([g](Uint32 c) { return GroupedBlender<Px, Uint64, 2>(g, c); });
    }
    use([g](Uint32 c) { return GroupedBlender<Px, Uint64, 4>(g, c); });
}

// Calls use(blend) with blend(p) blending the colour at `alpha` for the
// format of a 2- or 4-byte depth, as with_grouped_maker() chooses words.
template <class Px, class Use>
void with_grouped_at_alpha(Px, const SDL_PixelFormat *f, Uint32 colour, int alpha, Use &&use) {
    const MaskGroups g = group_masks(f);
    if constexpr (Px::kBytes == 2) {
        if (groups_fit_32(f, g))
            return use(GroupedAtAlpha<Px, Uint32, 3>(g, colour, alpha));
    } else {
        if (g.count <= 2)
            return use(GroupedAtAlpha<Px, Uint64, 2>(g, colour, alpha));
    }
    use(GroupedAtAlpha<Px, Uint64, 4>(g, colour, alpha));
}

// Exactly 5-6-5: red in bits 11..15, green in 5..10, blue in 0..4, no alpha.
// Each channel is summed shifted down (at most 63 * 256 for green), so red
// and blue need no mask once shifted. The terms fit 16 bits but are held in
// 32: a store of a 16-bit pixel may alias a Uint16 (as far as the compiler
// knows), and would have every term read again from memory for every pixel.
struct Channels565 {
    Uint32 weight;           // 256 - alpha
    Uint32 red, green, blue; // the colour's channels, shifted down, times alpha
};

inline bool is_565(const SDL_PixelFormat *f) {
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 &&
           f->Bmask == 0x001F && f->Amask == 0;
}

inline Channels565 channels_565(Uint32 colour, int alpha) {
    const auto times_alpha = [alpha](Uint32 c) { return c * static_cast<Uint32>(alpha); };
    return {static_cast<Uint32>(256 - alpha), times_alpha((colour >> 11) & 0x1F),
            times_alpha((colour >> 5) & 0x3F), times_alpha(colour & 0x1F)};
}

inline Uint16 blend_565(unsigned v, const Channels565 &k) {
    const unsigned red = ((v >> 11) * k.weight + k.red) >> 8,
                   green = (((v >> 5) & 0x3F) * k.weight + k.green) >> 8,
                   blue = ((v & 0x1F) * k.weight + k.blue) >> 8;
    return static_cast<Uint16>(red << 11 | green << 5 | blue);
}

// 5-6-5 with its channels spread over a 64-bit word, each left in place within
// its 16 bits, with room above each for the 8 bits the weights add: red to
// bits 43..47, green to 21..26, blue stays at 0..4. One multiply then weighs
// all three (the largest numerator, red's, stays below 2^56).
inline constexpr Uint64 kSpread565 = (Uint64{0xF800} << 32) | (Uint64{0x07E0} << 16) | 0x001F;
inline Uint64 spread_565(Uint32 v) { return (Uint64{v & 0xFFFF} * 0x100010001u) & kSpread565; }
inline Uint32 fold_565(Uint64 spread) {
    return static_cast<Uint32>((spread >> 32) | (spread >> 16) | spread) & 0xFFFF;
}

class Fixed565At {
  public:
    Fixed565At(Uint32 colour, int alpha)
        : weight_(static_cast<Uint64>(256 - alpha)),
          add_(spread_565(colour) * static_cast<Uint64>(alpha)) {}

    void operator()(Uint8 *p) const {
        Uint16 *const q = reinterpret_cast<Uint16 *>(p);
        *q = static_cast<Uint16>(fold_565(((spread_565(*q) * weight_ + add_) >> 8) & kSpread565));
    }

  private:
    Uint64 weight_, add_;
};

// The same blend by table: with the colour and alpha fixed, each channel's
// result depends on its old value alone, so three tables of 32, 64 and 32
// entries, each entry the channel's blend put back in place, give a pixel for
// three lookups and no multiply. Filling them costs about as much as blending
// a few dozen pixels by Fixed565At, so they serve figures of many pixels.
struct Tables565 {
    Uint16 red[32], green[64], blue[32];

    Tables565(Uint32 colour, int alpha) {
        const Uint32 weight = static_cast<Uint32>(256 - alpha), a = static_cast<Uint32>(alpha);
        fill(red, ((colour >> 11) & 0x1F) * a, weight, 11);
        fill(green, ((colour >> 5) & 0x3F) * a, weight, 5);
        fill(blue, (colour & 0x1F) * a, weight, 0);
    }

  private:
    // Entry k: (k * weight + add) >> 8, the channel's weighted sum as in
    // blend_565(), shifted back into place.
    template <int N> static void fill(Uint16 (&table)[N], Uint32 add, Uint32 weight, int shift) {
        for (int k = 0; k < N; ++k)
            table[k] =
                static_cast<Uint16>(((static_cast<Uint32>(k) * weight + add) >> 8) << shift);
    }
};

// The blend through tables that outlive it, cheap to copy into each loop.
class Table565At {
  public:
    explicit Table565At(const Tables565 &t) : t_(&t) {}

    void operator()(Uint8 *p) const {
        Uint16 *const q = reinterpret_cast<Uint16 *>(p);
        const unsigned v = *q;
        *q = static_cast<Uint16>(t_->red[v >> 11] | t_->green[(v >> 5) & 0x3F] |
                                 t_->blue[v & 0x1F]);
    }

  private:
    const Tables565 *t_;
};

} // namespace dux::detail

#endif
