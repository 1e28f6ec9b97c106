/*
 * Pixel access: single pixels, rows, and the blend of one pixel.
 *
 * Two layers. Stores write raw values with no locking and no refresh, so that
 * primitives can call them thousands of times under one lock; draws wrap one
 * store in the drawing convention. The unchecked stores (StorePixel8..32,
 * StorePixelUnclipped, the row copies) leave every check to the caller and
 * exist for speed.
 */
#include <cassert>
#include <cstring>

#include "dux.h"
#include "surface/blend.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/map_rgb.h"

using namespace dux::detail;

namespace {

// Writes the raw value with the store of the format's depth and checks nothing; callers such as
// dux_StorePixel test the clip first. For a depth the library cannot write, with_depth calls
// nothing, so nothing is stored.
void store_unclipped(SDL_Surface *s, int x, int y, Uint32 colour) {
    Uint8 *p = pixel_address(s, x, y);
    with_depth(s->format, [&](auto px) { px.store(p, colour); });
}

// The blender is built from the format and colour on every call and then applied at alpha. That
// per-pixel set-up is the cost the plotters in plot.h pay only once per figure.
void blend_unclipped(SDL_Surface *s, int x, int y, Uint32 colour, Uint8 alpha) {
    Uint8 *p = pixel_address(s, x, y);
    with_depth(s->format, [&](auto px) { blender_for(px, s->format, colour)(p, alpha); });
}

template <class Px> void store_fixed(SDL_Surface *s, int x, int y, Uint32 colour) {
    if (s == nullptr)
        return;
    // This assert is the only check on depth and bounds, and it disappears under NDEBUG. Callers
    // must keep x and y inside the whole surface, not only the clip, and use the Px that matches
    // the depth.
    assert(s->format->BytesPerPixel == Px::kBytes && x >= 0 && x < s->w && y >= 0 && y < s->h);
    Px{}.store(pixel_address(s, x, y), colour);
}

// Row copies move surface->w pixels of the given size in one memcpy.
template <class T> void copy_to_row(SDL_Surface *s, const T *buffer, int y) {
    if (s == nullptr)
        return;
    assert(y >= 0 && y < s->h && s->format->BytesPerPixel == sizeof(T));
    // The row is copied whole, surface->w elements from x = 0, ignoring the clip rectangle. The
    // buffer must hold at least that many elements.
    std::memcpy(pixel_address(s, 0, y), buffer, sizeof(T) * static_cast<size_t>(s->w));
}

template <class T> void copy_from_row(SDL_Surface *s, T *buffer, int y) {
    if (s == nullptr)
        return;
    assert(y >= 0 && y < s->h && s->format->BytesPerPixel == sizeof(T));
    // The reverse of copy_to_row, with the same rule: the buffer needs room for surface->w
    // elements.
    std::memcpy(buffer, pixel_address(s, 0, y), sizeof(T) * static_cast<size_t>(s->w));
}

} // namespace

void dux_StorePixel(SDL_Surface *surface, int x, int y, Uint32 colour) {
    // The test is against the clip rectangle, so a pixel inside the surface but outside the clip
    // is left untouched.
    if (in_clip(surface, x, y))
        store_unclipped(surface, x, y, colour);
}

void dux_StorePixelRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    dux_StorePixel(surface, x, y, map_rgb(surface, r, g, b));
}

void dux_StorePixel8(SDL_Surface *s, int x, int y, Uint32 c) { store_fixed<Px8>(s, x, y, c); }
void dux_StorePixel16(SDL_Surface *s, int x, int y, Uint32 c) { store_fixed<Px16>(s, x, y, c); }
void dux_StorePixel32(SDL_Surface *s, int x, int y, Uint32 c) { store_fixed<Px32>(s, x, y, c); }

void dux_StorePixel24(SDL_Surface *s, int x, int y, Uint32 c) {
    if (s == nullptr)
        return;
    // Px24 is built from the format because it needs the byte order. Px24::fits must hold, meaning
    // every component lies within the pixel's three bytes.
    assert(s->format->BytesPerPixel == 3 && Px24::fits(s->format) && x >= 0 && x < s->w &&
           y >= 0 && y < s->h);
    Px24{s->format}.store(pixel_address(s, x, y), c);
}

void dux_StorePixelUnclipped(SDL_Surface *surface, int x, int y, Uint32 colour) {
    if (surface == nullptr)
        return;
    // Only null is rejected. The caller must keep x and y inside the surface.
    store_unclipped(surface, x, y, colour);
}

void dux_DrawPixel(SDL_Surface *surface, int x, int y, Uint32 colour) {
    // The box covers just this one pixel, and it is what the drawing convention refreshes.
    draw_and_refresh(surface, Box{x, y, x, y}, [&] { dux_StorePixel(surface, x, y, colour); });
}

void dux_DrawPixelRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    dux_DrawPixel(surface, x, y, map_rgb(surface, r, g, b));
}

int dux_RowIndex(SDL_Surface *surface, int y) {
    if (surface == nullptr)
        return -1;
    const SDL_Rect &c = surface->clip_rect;
    // Only the row is checked against the clip. Columns are checked later by dux_StoreRowPixel,
    // and -1 is what that function rejects.
    if (y < c.y || y >= c.y + c.h || !writable_depth(surface->format))
        return -1;
    switch (surface->format->BytesPerPixel) {
    case 1:
    case 3:
        return y * surface->pitch;
    case 2:
        // For depths of 2 and 4 bytes the index counts elements, not bytes. For example, on a
        // 16-bit surface with pitch 1280, y = 2 gives 2 * 640 = 1280.
        return y * (surface->pitch / 2);
    case 4:
        return y * (surface->pitch / 4);
    default:
        return -1;
    }
}

void dux_StoreRowPixel(SDL_Surface *surface, int x, int row_index, Uint32 colour) {
    if (surface == nullptr)
        return;
    const SDL_Rect &c = surface->clip_rect;
    if (row_index < 0 || x < c.x || x >= c.x + c.w)
        return;
    // The row index counts elements of the depth's natural size (bytes for 1
    // and 3 bytes per pixel), so only the byte offset differs per depth.
    Uint8 *base = static_cast<Uint8 *>(surface->pixels);
    with_depth(surface->format, [&](auto px) {
        // The index is scaled back to bytes by the element size. Continuing the example, row index
        // 1280 at x = 3 gives an address of base + 2560 + 6. For 3 bytes a pixel, the index is
        // already in bytes, so element is 1.
        constexpr int element = decltype(px)::kBytes == 3 ? 1 : decltype(px)::kBytes;
        px.store(base + static_cast<long>(row_index) * element +
                     static_cast<long>(x) * decltype(px)::kBytes,
                 colour);
    });
}

Uint32 dux_ReadPixel(SDL_Surface *surface, int x, int y) {
    // The bounds are the whole surface, not the clip. A pixel outside them reads as 0, which
    // cannot be told apart from a stored 0.
    if (surface == nullptr || !whole_box_of(surface).contains(x, y))
        return 0;
    Uint32 value = 0;
    const Uint8 *p = pixel_address(surface, x, y);
    with_depth(surface->format, [&](auto px) { value = px.load(p); });
    return value;
}

void dux_StorePixelAlpha(SDL_Surface *surface, int x, int y, Uint32 colour, Uint8 alpha) {
    if (!in_clip(surface, x, y))
        return;
    // At full alpha the colour is stored unchanged, so no blender is built.
    if (alpha == 255)
        store_unclipped(surface, x, y, colour);
    else
        blend_unclipped(surface, x, y, colour, alpha);
}

void dux_StorePixelAlphaRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b,
                            Uint8 alpha) {
    dux_StorePixelAlpha(surface, x, y, map_rgb(surface, r, g, b), alpha);
}

void dux_DrawPixelAlpha(SDL_Surface *surface, int x, int y, Uint32 colour, Uint8 alpha) {
    draw_and_refresh(surface, Box{x, y, x, y},
                     [&] { dux_StorePixelAlpha(surface, x, y, colour, alpha); });
}

void dux_DrawPixelAlphaRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b,
                           Uint8 alpha) {
    dux_DrawPixelAlpha(surface, x, y, map_rgb(surface, r, g, b), alpha);
}

// These are the unchecked row copies of the public interface. The pointer width must match the
// surface's bytes per pixel.
void dux_StoreRow8(SDL_Surface *s, const Uint8 *b, int y) { copy_to_row(s, b, y); }
void dux_StoreRow16(SDL_Surface *s, const Uint16 *b, int y) { copy_to_row(s, b, y); }
void dux_StoreRow32(SDL_Surface *s, const Uint32 *b, int y) { copy_to_row(s, b, y); }
void dux_LoadRow8(SDL_Surface *s, Uint8 *b, int y) { copy_from_row(s, b, y); }
void dux_LoadRow16(SDL_Surface *s, Uint16 *b, int y) { copy_from_row(s, b, y); }
void dux_LoadRow32(SDL_Surface *s, Uint32 *b, int y) { copy_from_row(s, b, y); }
