/*
 * Pixel families: what a format's masks make of it, decided in one place.
 *
 * Every exact blend works on any format (blend.h), but most surfaces use one
 * of a few layouts for which the same bits come from far less work. A figure
 * asks once which family its target's format belongs to, and everything it
 * then uses (the per-pixel blender, the blender at one alpha, the row and
 * area kernels, the colour mapping) is read off that family. No other code
 * looks at the masks to pick a path: a new layout with a kernel of its own
 * is a new family here and a row in the kit's table (blend_kit.h).
 *
 * The families, most particular first:
 *
 *   Unwritable    fewer than 8 bits or more than 4 bytes a pixel, or a 3-byte
 *                 format with a component past its third byte: never written
 *   Palette       1 byte: an index into the palette (with no palette, a
 *                 pixel has no colours to blend between and stays as it is)
 *   Bytes24       3 bytes: each component a whole byte, in SDL's byte order
 *   WholeBytes32  4 bytes, every mask 0 or one whole byte, no byte twice:
 *                 X8R8G8B8, A8R8G8B8, R8G8B8A8, A8B8G8R8, ...
 *   Fixed565      2 bytes, exactly red 11..15, green 5..10, blue 0..4, no
 *                 alpha: the commonest 16-bit layout, with its shifts fixed
 *   Packed16      2 bytes, every mask 0 or contiguous and at most 8 bits
 *                 wide: 5-5-5, 4-4-4-4, 5-6-5 in another order
 *   Masked16      2 bytes, any masks
 *   Masked32      4 bytes, any masks
 *
 * Fast families are a quicker way to the bits of the generic ones, so where
 * use_fast_paths() says no, WholeBytes32 is classed Masked32 and Fixed565 and
 * Packed16 are classed Masked16; Palette and Bytes24 stay, and `fast` tells
 * their area kernels to take the generic path. The layout, too, is Other
 * there: its constant mappings are fast paths of their own.
 *
 * Alongside the family the class holds what the chosen kernels are built
 * from: the masks in groups summed by one multiply each (blend_sum.h), for
 * the families blended that way. The exact layouts whose colours map with
 * constant shifts (map_rgb.h) are named by rgb_layout_of(), beside it.
 */
#ifndef DUX_SURFACE_PIXEL_FAMILY_H
#define DUX_SURFACE_PIXEL_FAMILY_H

#include <SDL.h>

#include "surface/fast_paths.h"

namespace dux::detail {

enum class PixelFamily : Uint8 {
    Unwritable,
    Palette,
    Bytes24,
    WholeBytes32,
    Fixed565,
    Packed16,
    Masked16,
    Masked32,
};

// The packed layouts whose colour mapping has constant shifts (map_rgb.h).
enum class RgbLayout : Uint8 { Other, Rgb565, Xrgb8888, Argb8888, Xbgr8888, Abgr8888 };

// The masks of a 2- or 4-byte format in groups whose channels lie at least 8
// clear bits apart, so that each group's blend is one multiply (blend_sum.h).
struct MaskGroups {
    Uint32 mask[4] = {}; // each group's masks together; unused groups 0
    int count = 0;
    bool within_16 = false; // every mask inside the low 16 bits
    // A 2-byte format whose weighted sums fit 32-bit words in three groups.
    bool fits_32() const { return within_16 && count <= 3; }
};

struct PixelClass {
    PixelFamily family = PixelFamily::Unwritable;
    bool fast = false; // fast families and kernels allowed
    MaskGroups groups; // for WholeBytes32, Packed16, Masked16 and Masked32
};

// The one classification of a format. `fast` as use_fast_paths() says now,
// unless a caller (a test) asks for one side.
PixelClass classify_format(const SDL_PixelFormat *f, bool fast);
inline PixelClass classify_format(const SDL_PixelFormat *f) {
    return classify_format(f, use_fast_paths());
}

// The format's layout for mapping colours, asked for apart from the class:
// only figures that map colours need it, and a small blended figure would
// pay for it as for a tenth of its pixels.
RgbLayout rgb_layout_of(const SDL_PixelFormat *f, bool fast);
inline RgbLayout rgb_layout_of(const SDL_PixelFormat *f) {
    return rgb_layout_of(f, use_fast_paths());
}

} // namespace dux::detail

#endif
