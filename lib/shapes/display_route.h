/*
 * The one road from a shape's changed rectangle to the display.
 *
 * While an update manager is active, rectangles are queued on it and reach
 * the display together at its flush; without one they go to the screen at
 * once, under the automatic-update switch, as every drawing operation's do.
 * Extents are ints: a bounding box is computed in int and passed on as such,
 * never read back through dux_RefreshRect's signed 16-bit width, where
 * anything past 32767 pixels would turn negative and refresh nothing.
 */
#ifndef DUX_SHAPES_DISPLAY_ROUTE_H
#define DUX_SHAPES_DISPLAY_ROUTE_H

#include <SDL.h>

namespace dux::detail {

void send_to_display(SDL_Surface *target, int x, int y, long width, long height);

} // namespace dux::detail

#endif
