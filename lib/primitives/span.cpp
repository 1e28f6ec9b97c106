// Spans: one-row pieces of filled figures, clipped once, filled or blended.
#include "primitives/span.h"

#include "primitives/blend_box.h"
#include "surface/fill.h"

namespace dux::detail {

bool blend_box(SDL_Surface *s, Box &box, Uint32 colour, Uint8 alpha) {
    if (!clip_box(s, box))
        return false;
    blend_area(s->format, area_of(s, box), colour, alpha);
    return true;
}

void fill_span(SDL_Surface *s, int y, int a, int b, Uint32 colour) {
    fill_box(s, Box::spanning(a, y, b, y), colour);
}

void blend_span(SDL_Surface *s, int y, int a, int b, Uint32 colour, Uint8 alpha) {
    Box box = Box::spanning(a, y, b, y);
    blend_box(s, box, colour, alpha);
}

void fill_column_span(SDL_Surface *s, int x, int a, int b, Uint32 colour) {
    fill_box(s, Box::spanning(x, a, x, b), colour);
}

} // namespace dux::detail
