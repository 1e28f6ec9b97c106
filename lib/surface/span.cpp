// Spans: blended pieces of filled figures, clipped once.
#include "surface/span.h"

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

} // namespace dux::detail
