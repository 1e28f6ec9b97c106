/*
 * Eggs in their three states, in the design units of the egg pictures (a
 * square of 90), placed to sit in the nest of nest.h: they are drawn between
 * its back and front layers, which hides their lower ends.
 */
#ifndef DUX_TOOLS_EGG_H
#define DUX_TOOLS_EGG_H

#include "soft_paint.h"

namespace gfx {

void draw_whole_egg(SDL_Surface *surface, const Frame &frame);

// The egg's top broken away: white and yolk show inside the jagged rim.
void draw_half_egg(SDL_Surface *surface, const Frame &frame);

// The lower shell, hollow; and the broken-off cap, which lies on the near rim
// and is drawn after the nest's front layer.
void draw_empty_shell(SDL_Surface *surface, const Frame &frame);
void draw_shell_cap(SDL_Surface *surface, const Frame &frame);

} // namespace gfx

#endif
