// Filling boxes of one colour: SDL_FillRect, and the one-pixel column path.
#include "surface/fill.h"

#include <cassert>

#include "surface/depth.h"
#include "surface/fast_paths.h"

namespace {

using namespace dux::detail;

template <class Px> void store_column(Px px, Uint8 *p, int pitch, int rows, Uint32 colour) {
    for (; rows > 0; --rows, p += pitch)
        px.store(p, colour);
}

template <class Px> void store_row(Px px, Uint8 *p, int pixels, Uint32 colour) {
    for (; pixels > 0; --pixels, p += Px::kBytes)
        px.store(p, colour);
}

} // namespace

namespace dux::detail {

bool column_fill_applies(const SDL_Surface *s) {
    const SDL_PixelFormat *f = s->format;
    if (SDL_MUSTLOCK(s) || f->BitsPerPixel < 8)
        return false;
    return f->BytesPerPixel != 3 || Px24::lays_out_like_sdl(f);
}

void fill_column(SDL_Surface *s, const Box &box, Uint32 colour) {
    assert(box.width() == 1 && column_fill_applies(s));
    Uint8 *top = pixel_address(s, box.left, box.top);
    with_depth(s->format,
               [&](auto px) { store_column(px, top, s->pitch, box.height(), colour); });
}

void fill_row(SDL_Surface *s, const Box &box, Uint32 colour) {
    assert(box.height() == 1 && column_fill_applies(s));
    Uint8 *left = pixel_address(s, box.left, box.top);
    with_depth(s->format, [&](auto px) { store_row(px, left, box.width(), colour); });
}

void fill_box(SDL_Surface *s, Box box, Uint32 colour) {
    if (!clip_box(s, box))
        return;
    if (kUseFastPaths && box.width() == 1 && column_fill_applies(s)) {
        fill_column(s, box, colour);
        return;
    }
    if (kUseFastPaths && box.height() == 1 && box.width() <= kShortRow &&
        column_fill_applies(s)) {
        fill_row(s, box, colour);
        return;
    }
    SDL_Rect r{static_cast<Sint16>(box.left), static_cast<Sint16>(box.top),
               static_cast<Uint16>(box.width()), static_cast<Uint16>(box.height())};
    SDL_FillRect(s, &r, one_pixel_of(s->format, colour));
}

} // namespace dux::detail
