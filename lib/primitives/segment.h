/*
 * General lines between int end points: what the figures drawn as chains of
 * lines (curves) share with the public line operations.
 *
 * Each gives exactly the pixels of its public form for end points that fit 16
 * bits, and takes the wider points a curve's samples may reach without
 * wrapping them. None locks or refreshes.
 */
#ifndef DUX_PRIMITIVES_SEGMENT_H
#define DUX_PRIMITIVES_SEGMENT_H

#include <SDL.h>

namespace dux::detail {

// dux_SegmentRaw: clipped once, then walked in pixel memory.
void segment_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour);

// dux_SegmentAlphaRaw: stores the pending alpha, blends every point of the
// walk, each clipped on its own.
void segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour,
                       Uint8 alpha);

// dux_SmoothSegmentAlphaRaw: the anti-aliased line, or the plain or blended
// line where there is nothing to anti-alias.
void smooth_segment_alpha_raw(SDL_Surface *s, int x1, int y1, int x2, int y2, Uint32 colour,
                              Uint8 alpha);

} // namespace dux::detail

#endif
