/*
 * The pending alpha: how a blended outline hands its alpha to a point function.
 *
 * A dux_PointFunc receives a surface, a point and a colour, but no alpha, so
 * the blended outlines park their alpha in one process-wide value and draw
 * through dux_BlendPendingPixel, which reads it back. The library's own walks
 * blend through plotters (plot.h) and only store the value, so that callers
 * who pass dux_BlendPendingPixel to an Each form see the alpha of the last
 * blended outline drawn.
 */
#include "dux.h"

Uint8 dux_pendingAlpha = 0;

void dux_BlendPendingPixel(SDL_Surface *surface, Sint16 x, Sint16 y, Uint32 colour) {
    dux_StorePixelAlpha(surface, x, y, colour, dux_pendingAlpha);
}
