/*
 * The input demo's scene: the window, the picture behind everything, the two
 * prompt panels and the field in which the texts move afterwards. The
 * picture is a pure function of the screen format, so the end-to-end test
 * can draw it again and find the typed line on top of it.
 */
#ifndef DUX_EXAMPLES_INPUT_SCENE_H
#define DUX_EXAMPLES_INPUT_SCENE_H

#include <SDL.h>

namespace scene {

constexpr int kWidth = 480, kHeight = 320, kDepth = 16;
constexpr SDL_Rect kField{0, 0, kWidth, 190};       // where the texts move at the end
constexpr SDL_Rect kNamePanel{20, 200, 440, 40};    // the TrueType prompt's panel
constexpr SDL_Rect kLinePanel{20, 256, 440, 40};    // the bitmap prompt's panel
constexpr Sint16 kNameX = 150, kNameBaseline = 226; // the name's baseline
constexpr Sint16 kLineX = 150, kLineY = 270;        // the line's top left corner
constexpr int kLength = 40;                         // characters a buffer holds

// The name panel's colour, also the TrueType text's background.
constexpr Uint8 kPanelR = 24, kPanelG = 28, kPanelB = 72;

// Colour bands and frames over the whole window, the name panel on top.
void draw_background(SDL_Surface *surface);

} // namespace scene

#endif
