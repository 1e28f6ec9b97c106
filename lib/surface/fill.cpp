// Filling boxes of one colour: SDL_FillRect, and the one-pixel column path.
#include "surface/fill.h"

#include <cassert>

#include "surface/depth.h"

namespace {

using namespace dux::detail;

// Steps down by pitch, one store per row, so a box of `rows` rows gets exactly `rows` pixels; zero
// or fewer rows writes nothing.
template <class Px> void store_column(Px px, Uint8 *p, int pitch, int rows, Uint32 colour) {
    for (; rows > 0; --rows, p += pitch)
        px.store(p, colour);
}

// Steps across by the policy's byte width, so a 3-byte pixel advances three bytes per store.
template <class Px> void store_row(Px px, Uint8 *p, int pixels, Uint32 colour) {
    for (; pixels > 0; --pixels, p += Px::kBytes)
        px.store(p, colour);
}

} // namespace

namespace dux::detail {

bool column_fill_applies(const SDL_Surface *s) {
    const SDL_PixelFormat *f = s->format;
    // A surface that must be locked, or packs several pixels per byte, is left to SDL_FillRect.
    if (SDL_MUSTLOCK(s) || f->BitsPerPixel < 8)
        return false;
    // A 24-bit surface qualifies only when its channels lie as SDL lays them, so the direct bytes
    // match SDL_FillRect's.
    return f->BytesPerPixel != 3 || Px24::lays_out_like_sdl(f);
}

void fill_column(SDL_Surface *s, const Box &box, Uint32 colour) {
    assert(box.width() == 1 && column_fill_applies(s));
    Uint8 *top = pixel_address(s, box.left, box.top);
    with_depth(s->format, [&](auto px) { store_column(px, top, s->pitch, box.height(), colour); });
}

void fill_row(SDL_Surface *s, const Box &box, Uint32 colour) {
    assert(box.height() == 1 && column_fill_applies(s));
    Uint8 *left = pixel_address(s, box.left, box.top);
    with_depth(s->format, [&](auto px) { store_row(px, left, box.width(), colour); });
}

// Clipping comes first, so the 16-bit SDL_Rect casts below never wrap.
void fill_box(SDL_Surface *s, Box box, Uint32 colour) {
    if (!clip_box(s, box))
        return;
    // A 1×1 box takes the column path; a width-1 box 200 high writes 200 pixels directly.
    if (box.width() == 1 && column_fill_applies(s)) {
        fill_column(s, box, colour);
        return;
    }
    // A 64-pixel row is stored directly; a 65-pixel one goes to SDL_FillRect.
    if (box.height() == 1 && box.width() <= kShortRow && column_fill_applies(s)) {
        fill_row(s, box, colour);
        return;
    }
    SDL_Rect r{static_cast<Sint16>(box.left), static_cast<Sint16>(box.top),
               static_cast<Uint16>(box.width()), static_cast<Uint16>(box.height())};
    SDL_FillRect(s, &r, one_pixel_of(s->format, colour));
}

} // namespace dux::detail

namespace dux::detail {

// Over a null surface the clip box is empty, so no piece is filled.
BoxFiller::BoxFiller(SDL_Surface *s, Uint32 colour)
    : s_(s), colour_(colour), clip_(s != nullptr ? clip_box_of(s) : Box{0, 0, -1, -1}),
      bytes_(s != nullptr && column_fill_applies(s) ? s->format->BytesPerPixel : 0),
      pixels_(s != nullptr ? static_cast<Uint8 *>(s->pixels) : nullptr),
      pitch_(s != nullptr ? s->pitch : 0) {}

// operator() sends only boxes one wide or one high here, so a box not one row high is a column.
void BoxFiller::fill_direct_24(const Box &box) const {
    const Px24 px(s_->format);
    Uint8 *first = pixel_address(s_, box.left, box.top);
    if (box.height() == 1)
        store_row(px, first, box.width(), colour_);
    else
        store_column(px, first, pitch_, box.height(), colour_);
}

// The box is already clipped, so its extents fit SDL_Rect.
void BoxFiller::fill_by_sdl(const Box &box) const {
    SDL_Rect r{static_cast<Sint16>(box.left), static_cast<Sint16>(box.top),
               static_cast<Uint16>(box.width()), static_cast<Uint16>(box.height())};
    SDL_FillRect(s_, &r, one_pixel_of(s_->format, colour_));
}

} // namespace dux::detail
