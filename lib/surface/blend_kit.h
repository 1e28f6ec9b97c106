/*
 * The blending kit: everything a figure needs to blend, chosen once.
 *
 * A figure that blends meets its pixels in three ways:
 *
 *   kit.blend(p, alpha)  a pixel at an alpha of its own (the rim of an
 *                        anti-aliased shape, whose coverage changes from
 *                        pixel to pixel); the colour itself at 255
 *   kit.blend(p)         a pixel at the figure's one alpha (a blended
 *                        outline); the colour itself when that alpha is 255
 *   spans and boxes      rows and areas at the figure's alpha, through the
 *                        area kernels (span.h, blend_box.h)
 *
 * The kit is made once per figure from the target's class (pixel_family.h),
 * the colour, the alpha and the amount of work, and the figure's kernel is
 * instantiated once per kit type: the choice of blender costs nothing per
 * pixel. The table below is the one place where a family gains a per-pixel
 * blender; blend_box.cpp's table is the one place where it gains an area
 * kernel. Each row names the family's depth, the blender of a pixel at its
 * own alpha, and the blender of many pixels at one alpha:
 *
 *   Palette       PaletteBlender        the same, alpha bound
 *   Bytes24       Bytes24Blender        the same, alpha bound
 *   WholeBytes32  ByteLaneBlender       GroupedAtAlpha, two groups
 *   Fixed565      Blend565              Fixed565At; Table565At for many pixels
 *   Packed16,     GroupedBlender        GroupedAtAlpha, in 32-bit words where
 *   Masked16                            the groups fit them
 *   Masked32      GroupedBlender        GroupedAtAlpha, 2 or 4 groups
 *
 * Every blender of a row gives exactly the bits of blend.h's blender of the
 * depth (tests hold each to it on every family).
 */
#ifndef DUX_SURFACE_BLEND_KIT_H
#define DUX_SURFACE_BLEND_KIT_H

#include <SDL.h>

#include "surface/blend.h"
#include "surface/blend_fixed.h"
#include "surface/blend_sum.h"
#include "surface/depth.h"
#include "surface/pixel_family.h"

namespace dux::detail {

// How many pixels a kit is to blend at the figure's one alpha: for many,
// set-up that makes each pixel cheaper pays.
enum class PixelCount { Few, Many };

// A pixel blender with the figure's alpha bound to it.
template <class Blender> class AtAlpha {
  public:
    AtAlpha(const Blender &b, int alpha) : blender_(b), alpha_(alpha) {}
    void operator()(Uint8 *p) const { blender_(p, alpha_); }

  private:
    Blender blender_;
    int alpha_;
};

// The figure's alpha at 255: the colour itself, as every blended store puts
// it (a blend, dividing by 256, would stop one step short).
template <class Px> class StoreColour {
  public:
    StoreColour(Px px, Uint32 colour) : px_(px), colour_(colour) {}
    void operator()(Uint8 *p) const { px_.store(p, colour_); }

  private:
    Px px_;
    Uint32 colour_;
};

// The kit of a figure whose pixels each carry their own alpha.
struct NoOneAlpha {};

template <class Px, class Pixel, class OneAlpha = NoOneAlpha> class BlendKit {
  public:
    using Depth = Px;

    BlendKit(Px px, Uint32 colour, const Pixel &pixel, const OneAlpha &one = {})
        : px_(px), colour_(colour), pixel_(pixel), one_(one) {}

    Px px() const { return px_; }
    void blend(Uint8 *p, int alpha) const {
        if (alpha == 255)
            px_.store(p, colour_);
        else
            pixel_(p, alpha);
    }
    void blend(Uint8 *p) const { one_(p); }

  private:
    Px px_;
    Uint32 colour_;
    Pixel pixel_;
    OneAlpha one_;
};

// ---- The table: one row per family ------------------------------------------
//
// Row::with_pixel(f, c, use) calls use(px, make), make(colour) giving the
// blender of a pixel at its own alpha; Row::with_one_alpha(f, c, colour,
// alpha, count, use) calls use(blend), blend(p) blending at that alpha.

template <PixelFamily F> struct KitRow;

// A row whose blender at one alpha is its pixel blender with the alpha bound.
template <class Derived> struct BoundAlphaRow {
    template <class Use>
    static void with_one_alpha(SDL_PixelFormat *f, const PixelClass &c, Uint32 colour, int alpha,
                               PixelCount, Use &&use) {
        Derived::with_pixel(f, c, [&](auto, const auto &make) {
            use(AtAlpha<decltype(make(colour))>(make(colour), alpha));
        });
    }
};

template <> struct KitRow<PixelFamily::Palette> : BoundAlphaRow<KitRow<PixelFamily::Palette>> {
    template <class Use>
    static void with_pixel(SDL_PixelFormat *f, const PixelClass &, Use &&use) {
        use(Px8{}, [f](Uint32 colour) { return PaletteBlender(f, colour); });
    }
};

template <> struct KitRow<PixelFamily::Bytes24> : BoundAlphaRow<KitRow<PixelFamily::Bytes24>> {
    template <class Use>
    static void with_pixel(SDL_PixelFormat *f, const PixelClass &, Use &&use) {
        const Px24 px(f);
        use(px, [px](Uint32 colour) { return Bytes24Blender(px, colour); });
    }
};

template <> struct KitRow<PixelFamily::WholeBytes32> {
    template <class Use>
    static void with_pixel(SDL_PixelFormat *, const PixelClass &c, Use &&use) {
        const Uint32 keep = c.groups.mask[0] | c.groups.mask[1];
        use(Px32{}, [keep](Uint32 colour) { return ByteLaneBlender(keep, colour); });
    }
    template <class Use>
    static void with_one_alpha(SDL_PixelFormat *, const PixelClass &c, Uint32 colour, int alpha,
                               PixelCount, Use &&use) {
        use(GroupedAtAlpha<Px32, Uint64, 2>(c.groups, colour, alpha));
    }
};

template <> struct KitRow<PixelFamily::Fixed565> {
    template <class Use> static void with_pixel(SDL_PixelFormat *, const PixelClass &, Use &&use) {
        use(Px16{}, [](Uint32 colour) { return Blend565(colour); });
    }
    template <class Use>
    static void with_one_alpha(SDL_PixelFormat *, const PixelClass &, Uint32 colour, int alpha,
                               PixelCount count, Use &&use) {
        if (count == PixelCount::Many) {
            const Tables565 tables(colour, alpha);
            return use(Table565At(tables));
        }
        use(Fixed565At(colour, alpha));
    }
};

// The grouped sums of a 2- or 4-byte depth, in the narrowest words and the
// fewest groups that hold the format's.
template <class Px> struct GroupedRow {
    template <class Use>
    static void with_pixel(SDL_PixelFormat *, const PixelClass &c, Use &&use) {
        const MaskGroups g = c.groups;
        if constexpr (Px::kBytes == 2) {
            if (g.fits_32())
                return use(
                    Px{}, [g](Uint32 colour) { return GroupedBlender<Px, Uint32, 3>(g, colour); });
        } else {
            if (g.count <= 2)
                return use(
                    Px{}, [g](Uint32 colour) { return GroupedBlender<Px, Uint64, 2>(g, colour); });
        }
        use(Px{}, [g](Uint32 colour) { return GroupedBlender<Px, Uint64, 4>(g, colour); });
    }
    template <class Use>
    static void with_one_alpha(SDL_PixelFormat *, const PixelClass &c, Uint32 colour, int alpha,
                               PixelCount, Use &&use) {
        const MaskGroups &g = c.groups;
        if constexpr (Px::kBytes == 2) {
            if (g.fits_32())
                return use(GroupedAtAlpha<Px, Uint32, 3>(g, colour, alpha));
        } else {
            if (g.count <= 2)
                return use(GroupedAtAlpha<Px, Uint64, 2>(g, colour, alpha));
        }
        use(GroupedAtAlpha<Px, Uint64, 4>(g, colour, alpha));
    }
};

template <> struct KitRow<PixelFamily::Packed16> : GroupedRow<Px16> {};
template <> struct KitRow<PixelFamily::Masked16> : GroupedRow<Px16> {};
template <> struct KitRow<PixelFamily::Masked32> : GroupedRow<Px32> {};

// Calls use(row) with the row of the family; false, calling nothing, for an
// unwritable one.
template <class Use> bool with_kit_row(PixelFamily family, Use &&use) {
    switch (family) {
    case PixelFamily::Palette:
        return use(KitRow<PixelFamily::Palette>{}), true;
    case PixelFamily::Bytes24:
        return use(KitRow<PixelFamily::Bytes24>{}), true;
    case PixelFamily::WholeBytes32:
        return use(KitRow<PixelFamily::WholeBytes32>{}), true;
    case PixelFamily::Fixed565:
        return use(KitRow<PixelFamily::Fixed565>{}), true;
    case PixelFamily::Packed16:
        return use(KitRow<PixelFamily::Packed16>{}), true;
    case PixelFamily::Masked16:
        return use(KitRow<PixelFamily::Masked16>{}), true;
    case PixelFamily::Masked32:
        return use(KitRow<PixelFamily::Masked32>{}), true;
    case PixelFamily::Unwritable:
        break;
    }
    return false;
}

// ---- Making kits ------------------------------------------------------------

// Calls use(kit) with the kit of a figure drawn at one alpha (its pixels
// through kit.blend(p)), which may also blend pixels at their own alphas;
// false, calling nothing, for a depth the library cannot write.
template <class Use>
bool with_blend_kit(SDL_PixelFormat *f, const PixelClass &c, Uint32 colour, int alpha,
                    PixelCount count, Use &&use) {
    return with_kit_row(c.family, [&](auto row) {
        using Row = decltype(row);
        Row::with_pixel(f, c, [&](auto px, const auto &make) {
            if (alpha == 255)
                return use(BlendKit(px, colour, make(colour), StoreColour(px, colour)));
            Row::with_one_alpha(f, c, colour, alpha, count, [&](const auto &one) {
                use(BlendKit(px, colour, make(colour), one));
            });
        });
    });
}

template <class Use>
bool with_blend_kit(SDL_Surface *s, Uint32 colour, int alpha, PixelCount count, Use &&use) {
    return with_blend_kit(s->format, classify_format(s->format), colour, alpha, count, use);
}

// Calls use(kit) with the kit of a figure whose pixels each carry their own
// alpha (kit.blend(p, alpha) only).
template <class Use> bool with_rim_kit(SDL_Surface *s, Uint32 colour, Use &&use) {
    const PixelClass c = classify_format(s->format);
    return with_kit_row(c.family, [&](auto row) {
        decltype(row)::with_pixel(s->format, c, [&](auto px, const auto &make) {
            use(BlendKit(px, colour, make(colour)));
        });
    });
}

// Calls use(make) where make(colour) gives the rim kit of that colour, for
// figures whose colour changes from pixel to pixel: the choice is made once,
// and a kit costs only its blender's set-up.
template <class Use> bool with_rim_kit_maker(SDL_Surface *s, Use &&use) {
    const PixelClass c = classify_format(s->format);
    return with_kit_row(c.family, [&](auto row) {
        decltype(row)::with_pixel(s->format, c, [&](auto px, const auto &make) {
            use([px, make](Uint32 colour) { return BlendKit(px, colour, make(colour)); });
        });
    });
}

} // namespace dux::detail

#endif
