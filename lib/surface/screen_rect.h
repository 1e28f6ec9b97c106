/*
 * Screen rectangles: how a rectangle of drawing is cut to the screen before
 * it is sent to the display.
 *
 * Raising x or y to the edge keeps the rectangle's width and height: the part
 * that lay off-screen is sent on-screen instead, which costs a little extra
 * copying but never misses a drawn pixel. The right and bottom edges are cut
 * at the screen's. SDL reads a width or height of 0 as the whole screen, and a
 * negative one as a huge unsigned value, so a rectangle that is empty after
 * cutting is never sent at all.
 *
 * Both ways to the display share this rule: dux_RefreshRect's immediate
 * SDL_UpdateRect and the update manager's queue for its one SDL_UpdateRects.
 */
#ifndef DUX_SURFACE_SCREEN_RECT_H
#define DUX_SURFACE_SCREEN_RECT_H

#include <SDL.h>

namespace dux::detail {

// Cuts (x, y, width, height) to the screen; false when nothing is left to
// send, else `out` holds the rectangle for SDL.
inline bool cut_to_screen(const SDL_Surface *screen, int x, int y, long width, long height,
                          SDL_Rect &out) {
    if (x >= screen->w || y >= screen->h)
        return false;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x + width > screen->w)
        width = screen->w - x;
    if (y + height > screen->h)
        height = screen->h - y;
    if (width <= 0 || height <= 0)
        return false;
    out = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
           static_cast<Uint16>(height)};
    return true;
}

} // namespace dux::detail

#endif
