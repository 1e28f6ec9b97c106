/*
 * The input demo's picture, drawn by the library: a ramp of colour bands,
 * nested frames and a diagonal lattice, and the panel behind the name.
 */
#include "scene.h"

#include <dux.h>

namespace scene {

void draw_background(SDL_Surface *surface) {
    for (int y = 0; y < kHeight; ++y) {
        const Uint8 shade = static_cast<Uint8>(40 + y * 150 / kHeight);
        dux_HorizLineRgb(surface, 0, static_cast<Sint16>(kWidth - 1), static_cast<Sint16>(y),
                         static_cast<Uint8>(shade / 3), static_cast<Uint8>(shade / 2), shade);
    }
    for (int x = -kHeight; x < kWidth; x += 40)
        dux_SegmentRgb(surface, static_cast<Sint16>(x), 0, static_cast<Sint16>(x + kHeight),
                       static_cast<Sint16>(kHeight - 1), 70, 90, 150);
    for (int r = 20; r <= 80; r += 15)
        dux_BoxRgb(surface, static_cast<Sint16>(380 - r), static_cast<Sint16>(90 - r),
                   static_cast<Sint16>(380 + r), static_cast<Sint16>(90 + r), 200, 170, 60);
    dux_FilledBoxRgb(
        surface, kNamePanel.x, kNamePanel.y, static_cast<Sint16>(kNamePanel.x + kNamePanel.w - 1),
        static_cast<Sint16>(kNamePanel.y + kNamePanel.h - 1), kPanelR, kPanelG, kPanelB);
    dux_BoxRgb(surface, kLinePanel.x, kLinePanel.y,
               static_cast<Sint16>(kLinePanel.x + kLinePanel.w - 1),
               static_cast<Sint16>(kLinePanel.y + kLinePanel.h - 1), 230, 230, 230);
}

} // namespace scene
