/*
 * The sprites demo's scene: its window, the field the sprites move in, the
 * band below it that holds the status text, and the pictures, all drawn by
 * the library at start-up.
 *
 * The background is a pure function of the screen format, so the end-to-end
 * test can draw it again and tell sprites, and anything they left behind,
 * from the picture under them.
 */
#ifndef DUX_EXAMPLES_SPRITES_PICTURES_H
#define DUX_EXAMPLES_SPRITES_PICTURES_H

#include <SDL.h>

#include <vector>

namespace demo {

constexpr int kWidth = 480, kHeight = 360, kDepth = 16;
constexpr SDL_Rect kField{0, 0, kWidth, 340}; // where everything moves
constexpr SDL_Rect kBand{0, 340, kWidth, 20}; // the status text's line
constexpr int kSpinnerSide = 24, kSpinnerFrames = 8;
constexpr int kCometSide = 32, kCometFrames = 4;
constexpr int kBannerW = 64, kBannerH = 20;

// The banner's own colour, used nowhere else: a screenshot finds the
// wrap-around shape by it.
constexpr Uint8 kBannerR = 255, kBannerG = 255, kBannerB = 0;

// A new surface in `format`'s depth and masks, null on failure.
SDL_Surface *new_surface_like(const SDL_PixelFormat *format, int w, int h);

// Blue-to-violet rows with a grid over the field, black under the band.
void draw_background(SDL_Surface *surface);

// The frames of a spinning gem of hue `hue` (0, 1 or 2): a diamond with a
// white spoke turned a further eighth of a turn in each frame, on the colour
// key. Null entries on failure.
std::vector<SDL_Surface *> make_spinner_frames(const SDL_PixelFormat *format, int hue);

// The time-driven comet: a square whose inner box pulses through four
// shades, opaque.
std::vector<SDL_Surface *> make_comet_frames(const SDL_PixelFormat *format);

// The wrap-around banner: the banner colour with red stripes.
SDL_Surface *make_banner(const SDL_PixelFormat *format);

} // namespace demo

#endif
