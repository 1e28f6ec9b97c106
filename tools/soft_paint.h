/*
 * Soft-edged regions painted through the library's pixel operations.
 *
 * A region is a test "is this point inside?" plus a colour at every point,
 * both in design units. A Frame places the design on the surface,
 *
 *     pixel = origin + scale * design,
 *
 * so one drawing serves a 90-pixel egg and a 300-pixel background alike.
 *
 * Each pixel is sampled on a 4 by 4 grid and the share of samples inside is
 * its coverage. Fully covered runs of one colour reach the surface as
 * dux_HorizLineRgb spans; a partly covered pixel is blended with
 * dux_StorePixelAlphaRgb at alpha = coverage, so a region's edge fades into
 * whatever was painted beneath it. Full coverage means alpha 255, at which the
 * library stores the colour unchanged: spans and single pixels agree.
 */
#ifndef DUX_TOOLS_SOFT_PAINT_H
#define DUX_TOOLS_SOFT_PAINT_H

#include <SDL.h>

#include <functional>

namespace gfx {

// A colour with channels from 0 to 255; painting rounds and clamps them.
struct Rgb {
    double r, g, b;
};

Rgb scaled(const Rgb &c, double factor);
Rgb mixed(const Rgb &from, const Rgb &to, double t); // t 0 gives `from`, 1 `to`

struct Frame {
    double x, y, scale; // pixel position of the design origin; pixels per unit
};

// A rectangle in design units that holds the whole region.
struct Bounds {
    double left, top, right, bottom;
};

using Inside = std::function<bool(double x, double y)>;
using Shade = std::function<Rgb(double x, double y)>;

// Paints the part of `bounds` that `inside` accepts, coloured by `shade` at
// each pixel's centre. Pixels outside the surface are left out.
void paint_region(SDL_Surface *surface, const Frame &frame, const Bounds &bounds,
                  const Inside &inside, const Shade &shade);

} // namespace gfx

#endif
