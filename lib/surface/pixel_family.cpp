// The one classification of pixel formats (pixel_family.h).
#include "surface/pixel_family.h"

#include <algorithm>
#include <utility>

#include "surface/compiler.h"
#include "surface/depth.h"

namespace dux::detail {
namespace {

bool whole_byte_or_none(Uint32 m) {
    return m == 0 || m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u;
}

// Every mask 0 or a whole byte, no byte serving two. The masks are disjoint
// exactly when their sum has no carry, i.e. equals their union.
bool whole_byte_masks(const SDL_PixelFormat *f) {
    const Uint64 sum = Uint64{f->Rmask} + f->Gmask + f->Bmask + f->Amask;
    return whole_byte_or_none(f->Rmask) && whole_byte_or_none(f->Gmask) &&
           whole_byte_or_none(f->Bmask) && whole_byte_or_none(f->Amask) &&
           sum == (f->Rmask | f->Gmask | f->Bmask | f->Amask);
}

bool is_565(const SDL_PixelFormat *f) {
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 &&
           f->Bmask == 0x001F && f->Amask == 0;
}

// 0, or one run of at most 8 set bits inside the low 16.
bool packed_channel(Uint32 m) {
    if (m == 0)
        return true;
    const Uint32 run = m >> lowest_set_bit(m);
    return m <= 0xFFFF && run <= 0xFF && (run & (run + 1)) == 0;
}

// Whole-byte masks: bytes 0 and 2 have 8 clear bits between them, as have
// bytes 1 and 3.
MaskGroups whole_byte_groups(const SDL_PixelFormat *f) {
    MaskGroups g;
    const Uint32 all = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    g.within_16 = all <= 0xFFFF;
    g.mask[0] = all & 0x00FF00FFu;
    g.mask[1] = all & 0xFF00FF00u;
    g.count = 2;
    return g;
}

MaskGroups group_masks(const SDL_PixelFormat *f) {
    if (whole_byte_masks(f))
        return whole_byte_groups(f);
    MaskGroups g;
    g.within_16 = (f->Rmask | f->Gmask | f->Bmask | f->Amask) <= 0xFFFF;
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

struct LayoutRow {
    RgbLayout layout;
    Uint8 rloss, rshift, gloss, gshift, bloss, bshift;
    Uint32 amask;
};

// The losses and shifts map_rgb.h's constant mappings assume.
constexpr LayoutRow kLayouts[] = {
    {RgbLayout::Rgb565, 3, 11, 2, 5, 3, 0, 0},
    {RgbLayout::Xrgb8888, 0, 16, 0, 8, 0, 0, 0},
    {RgbLayout::Argb8888, 0, 16, 0, 8, 0, 0, 0xFF000000},
    {RgbLayout::Xbgr8888, 0, 0, 0, 8, 0, 16, 0},
    {RgbLayout::Abgr8888, 0, 0, 0, 8, 0, 16, 0xFF000000},
};

} // namespace

RgbLayout rgb_layout_of(const SDL_PixelFormat *f, bool fast) {
    if (!fast || f->palette != nullptr || f->BytesPerPixel < 2 || !writable_depth(f) ||
        (f->BytesPerPixel == 3 && !Px24::fits(f)))
        return RgbLayout::Other;
    for (const LayoutRow &l : kLayouts)
        if (f->Rloss == l.rloss && f->Rshift == l.rshift && f->Gloss == l.gloss &&
            f->Gshift == l.gshift && f->Bloss == l.bloss && f->Bshift == l.bshift &&
            f->Amask == l.amask)
            return l.layout;
    return RgbLayout::Other;
}

namespace {

PixelFamily family_of(const SDL_PixelFormat *f, bool fast) {
    if (!writable_depth(f))
        return PixelFamily::Unwritable;
    switch (f->BytesPerPixel) {
    case 1:
        return PixelFamily::Palette;
    case 2:
        if (fast && is_565(f))
            return PixelFamily::Fixed565;
        if (fast && packed_channel(f->Rmask) && packed_channel(f->Gmask) &&
            packed_channel(f->Bmask) && packed_channel(f->Amask))
            return PixelFamily::Packed16;
        return PixelFamily::Masked16;
    case 3:
        return Px24::fits(f) ? PixelFamily::Bytes24 : PixelFamily::Unwritable;
    default:
        return fast && whole_byte_masks(f) ? PixelFamily::WholeBytes32 : PixelFamily::Masked32;
    }
}

} // namespace

PixelClass classify_format(const SDL_PixelFormat *f, bool fast) {
    PixelClass c;
    c.family = family_of(f, fast);
    c.fast = fast;
    switch (c.family) {
    case PixelFamily::WholeBytes32:
        c.groups = whole_byte_groups(f);
        break;
    case PixelFamily::Packed16:
    case PixelFamily::Masked16:
    case PixelFamily::Masked32:
        c.groups = group_masks(f);
        break;
    default:
        break;
    }
    return c;
}

} // namespace dux::detail
