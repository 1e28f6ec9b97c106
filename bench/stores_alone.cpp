/*
 * The stores-alone floor (StoreOffsets): a figure's points as byte offsets,
 * stored in one colour at 16 or 32 bits per pixel, the depths the rows time.
 */
#include "bench.h"

namespace bench {

namespace {

template <class Pixel>
void store_each(SDL_Surface *s, const std::vector<Uint32> &offsets, Uint32 colour) {
    Uint8 *const pixels = static_cast<Uint8 *>(s->pixels);
    for (Uint32 offset : offsets)
        *reinterpret_cast<Pixel *>(pixels + offset) = static_cast<Pixel>(colour);
}

} // namespace

bool StoreOffsets::ready_for(const SDL_Surface *s) {
    if (pitch == s->pitch && bytes == s->format->BytesPerPixel)
        return true;
    pitch = s->pitch;
    bytes = s->format->BytesPerPixel;
    offsets.clear();
    return false;
}

void StoreOffsets::add(const SDL_Surface *s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        return;
    offsets.push_back(static_cast<Uint32>(y * s->pitch + x * s->format->BytesPerPixel));
}

void StoreOffsets::store(SDL_Surface *s, Uint32 colour) const {
    if (s->format->BytesPerPixel == 2)
        store_each<Uint16>(s, offsets, colour);
    else
        store_each<Uint32>(s, offsets, colour);
}

} // namespace bench
