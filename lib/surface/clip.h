/*
 * Clipping.
 *
 * Figures are clipped once, before any pixel is touched, to an inclusive box
 * (left, top, right, bottom). After clip_box() returns true every pixel of the
 * box lies inside the surface's clip rectangle, so the loops that follow never
 * test bounds. Arithmetic is done in int, so boxes built from any pair of
 * signed 16-bit corners (up to 65536 pixels across) are clipped exactly.
 */
#ifndef DUX_SURFACE_CLIP_H
#define DUX_SURFACE_CLIP_H

#include <SDL.h>
#include <algorithm>

namespace dux::detail {

struct Box {
    int left, top, right, bottom; // inclusive; empty when right < left or bottom < top

    // The box spanned by two corners given in any order.
    static Box spanning(int x1, int y1, int x2, int y2) {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left || bottom < top; }
    // Whether the point (x, y) lies in the box: the one point test that
    // clipping point by point relies on.
    bool contains(int x, int y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// The box of every pixel of the surface, whatever its clip rectangle.
inline Box whole_box_of(const SDL_Surface *s) { return {0, 0, s->w - 1, s->h - 1}; }

// A null surface clips to the empty box.
inline Box clip_box_of(const SDL_Surface *s) {
    if (s == nullptr)
        return {0, 0, -1, -1};
    const SDL_Rect &c = s->clip_rect;
    return {c.x, c.y, c.x + c.w - 1, c.y + c.h - 1};
}

// A null surface has no clip rectangle: nothing lies inside it, so every
// operation clipped here draws nothing on one.
inline bool in_clip(const SDL_Surface *s, int x, int y) { return clip_box_of(s).contains(x, y); }

// Whether two boxes share a pixel: a figure that lies within `bounds` and is
// clipped point by point draws nothing when bounds does not meet the clip box.
inline bool overlaps(const Box &a, const Box &b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Whether `inner` lies wholly inside `outer`: a figure within it needs no
// clip test at all.
inline bool contains(const Box &outer, const Box &inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// Cuts `box` to the clip box `c`; false when nothing is left.
inline bool clip_to(const Box &c, Box &box) {
    box = {std::max(box.left, c.left), std::max(box.top, c.top), std::min(box.right, c.right),
           std::min(box.bottom, c.bottom)};
    return !box.empty();
}

// Cuts `box` to the surface's clip rectangle; false when nothing is left,
// and always for a null surface.
inline bool clip_box(const SDL_Surface *s, Box &box) { return clip_to(clip_box_of(s), box); }

} // namespace dux::detail

#endif
