// Spans: one-row pieces of filled figures, clipped once, filled or blended.
#include "primitives/span.h"

#include "surface/fill.h"

namespace dux::detail {

bool BlendSpans::box(Box &box) {
    flush();
    if (!clip_to(clip_, box))
        return false;
    blend_(area_of(s_, box));
    return true;
}

bool blend_box(SDL_Surface *s, Box &box, Uint32 colour, Uint8 alpha) {
    return BlendSpans(s, colour, alpha).box(box);
}

void fill_span(SDL_Surface *s, int y, int a, int b, Uint32 colour) {
    fill_box(s, Box::spanning(a, y, b, y), colour);
}

void fill_column_span(SDL_Surface *s, int x, int a, int b, Uint32 colour) {
    fill_box(s, Box::spanning(x, a, x, b), colour);
}

} // namespace dux::detail
