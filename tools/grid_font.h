/*
 * The game's bitmap font: a fixed grid of 256 cells of 6 by 10 pixels in one
 * row, cell n holding character code n, rasterised from a monospaced TrueType
 * face with FreeType.
 */
#ifndef DUX_TOOLS_GRID_FONT_H
#define DUX_TOOLS_GRID_FONT_H

#include <SDL.h>

#include <string>

namespace gfx {

constexpr int kCellWidth = 6, kCellHeight = 10;

// Draws the glyphs white on black into `surface`, which is at least 256 cells
// wide and a cell high and already black. Returns false with a message in
// `error` when the face cannot be read.
bool draw_grid_font(SDL_Surface *surface, const char *font_path, std::string &error);

} // namespace gfx

#endif
