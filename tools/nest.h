/*
 * The nest: a bowl of woven twigs seen slightly from above, in the design
 * units of the egg pictures, whose scene fills a square of 90 units.
 *
 * It is drawn in two layers so that an egg can sit in it: the back layer (far
 * rim and the dark hollow) goes beneath the egg, the front layer (near rim and
 * the bowl's outer wall) over it, hiding the egg's lower end.
 */
#ifndef DUX_TOOLS_NEST_H
#define DUX_TOOLS_NEST_H

#include "soft_paint.h"

namespace gfx {

// Where the nest lies in design units: the rim is an ellipse around (x, rim_y).
struct NestPlace {
    static constexpr double x = 45, rim_y = 57;
    static constexpr double rim_rx = 41, rim_ry = 12;      // outer edge of the rim
    static constexpr double hollow_rx = 33, hollow_ry = 8; // the opening of the bowl
    static constexpr double depth = 27;                    // rim line to the bottom
};

void draw_nest_back(SDL_Surface *surface, const Frame &frame);
void draw_nest_front(SDL_Surface *surface, const Frame &frame);

} // namespace gfx

#endif
