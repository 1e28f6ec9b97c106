/*
 * The one road from a shape's changed rectangle to the display.
 *
 * While an update manager is active, rectangles are queued on it and reach
 * the display together at its flush; without one they go to the screen at
 * once, under the automatic-update switch, as every drawing operation's do.
 * Extents are ints: the bounding box of two 16-bit rectangles can be wider
 * than 16 bits, and must not be read as a negative width.
 */
#ifndef DUX_SHAPES_DISPLAY_ROUTE_H
#define DUX_SHAPES_DISPLAY_ROUTE_H

#include <SDL.h>

namespace dux::detail {

void send_to_display(SDL_Surface *target, int x, int y, long width, long height);

} // namespace dux::detail

#endif
