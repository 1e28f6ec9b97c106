/*
 * The demo's pictures, drawn with the library's own primitives: ramps and
 * lines for the background, filled boxes and lines for the sprites. Sprite
 * frames are transparent where they hold the colour key, magenta, which no
 * picture uses otherwise.
 */
#include "pictures.h"

#include <dux.h>

#include <cmath>

namespace demo {

namespace {

// Magenta is mapped into the surface's own format, so the key matches the pixel value the fill
// writes at that depth.
Uint32 key_of(const SDL_Surface *s) { return SDL_MapRGB(s->format, 255, 0, 255); }

struct Hue {
    Uint8 r, g, b;
};
constexpr Hue kHues[3] = {{230, 70, 60}, {60, 200, 90}, {250, 160, 40}};

} // namespace

SDL_Surface *new_surface_like(const SDL_PixelFormat *f, int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                f->Amask);
}

void draw_background(SDL_Surface *s) {
    // Indexed by absolute y and sized for the whole window, though only the field's rows 0 to 339
    // are filled and read.
    Uint32 rows[kHeight];
    dux_MakeRamp(s, 20, 30, 90, 70, 20, 110, rows, kField.y, kField.y + kField.h - 1);
    for (int y = kField.y; y < kField.y + kField.h; ++y)
        dux_HorizLine(s, 0, kWidth - 1, static_cast<Sint16>(y), rows[y]);
    const Uint32 grid = SDL_MapRGB(s->format, 90, 90, 150);
    // Grid lines every 40 pixels from 20: columns 20 to 460 and rows 20 to 300, all inside the
    // field.
    for (int x = 20; x < kWidth; x += 40)
        dux_VertLine(s, static_cast<Sint16>(x), kField.y, kField.y + kField.h - 1, grid);
    for (int y = 20; y < kField.h; y += 40)
        dux_HorizLine(s, 0, kWidth - 1, static_cast<Sint16>(y), grid);
    dux_FilledBox(s, kBand.x, kBand.y, kBand.x + kBand.w - 1, kBand.y + kBand.h - 1, 0);
}

std::vector<SDL_Surface *> make_spinner_frames(const SDL_PixelFormat *format, int hue) {
    std::vector<SDL_Surface *> frames;
    const Hue h = kHues[hue % 3];
    const int c = kSpinnerSide / 2;
    for (int k = 0; k < kSpinnerFrames; ++k) {
        SDL_Surface *s = new_surface_like(format, kSpinnerSide, kSpinnerSide);
        frames.push_back(s);
        // The entry is pushed before this check, so the vector always holds kSpinnerFrames
        // entries, null where a surface could not be made.
        if (s == nullptr)
            continue;
        const Uint32 key = key_of(s);
        dux_FillSurface(s, key);
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, key);
        // The diamond, one row at a time, darker towards its rim.
        for (int y = 0; y < kSpinnerSide; ++y) {
            // With an even side the two middle rows both get d = 0; for c = 12, row 0 has d = 11
            // and half = 1, spanning x 11 to 12, while rows 11 and 12 span 0 to 23.
            const int d = y < c ? c - 1 - y : y - c; // rows from the middle
            const int half = c - d;
            // The shade runs from 1.0 on the middle rows down to 0.6 on the tips.
            const double shade = 0.6 + 0.4 * (1.0 - d / double(c - 1));
            dux_HorizLineRgb(s, static_cast<Sint16>(c - half), static_cast<Sint16>(c + half - 1),
                             static_cast<Sint16>(y), static_cast<Uint8>(h.r * shade),
                             static_cast<Uint8>(h.g * shade), static_cast<Uint8>(h.b * shade));
        }
        // The spoke passes through the centre, so it looks the same after half a turn; stepping
        // 180/kSpinnerFrames degrees lets the last frame lead back into the first. For k = 2 the
        // ends sit lround(7 cos 45°) = 5 pixels either way.
        const double angle = k * 3.14159265358979 / kSpinnerFrames;
        const Sint16 dx = static_cast<Sint16>(std::lround(std::cos(angle) * (c - 5)));
        const Sint16 dy = static_cast<Sint16>(std::lround(std::sin(angle) * (c - 5)));
        dux_SegmentRgb(s, static_cast<Sint16>(c - dx), static_cast<Sint16>(c - dy),
                       static_cast<Sint16>(c + dx), static_cast<Sint16>(c + dy), 255, 255, 255);
    }
    return frames;
}

std::vector<SDL_Surface *> make_comet_frames(const SDL_PixelFormat *format) {
    std::vector<SDL_Surface *> frames;
    for (int k = 0; k < kCometFrames; ++k) {
        SDL_Surface *s = new_surface_like(format, kCometSide, kCometSide);
        frames.push_back(s);
        if (s == nullptr)
            continue;
        // Gives 120, 165, 210 and 255 for the four frames, which stays within a Uint8 only for k
        // up to 3.
        const Uint8 level = static_cast<Uint8>(120 + 45 * k);
        // No colour key is set, so the whole square, border and diagonal included, is drawn
        // opaque.
        dux_FillSurfaceRgb(s, 30, 30, 40);
        dux_BoxRgb(s, 0, 0, kCometSide - 1, kCometSide - 1, 240, 240, 255);
        dux_FilledBoxRgb(s, 6, 6, kCometSide - 7, kCometSide - 7, level, level, 255);
        dux_SegmentRgb(s, 0, 0, kCometSide - 1, kCometSide - 1, 240, 240, 255);
    }
    return frames;
}

SDL_Surface *make_banner(const SDL_PixelFormat *format) {
    SDL_Surface *s = new_surface_like(format, kBannerW, kBannerH);
    if (s == nullptr)
        return nullptr;
    dux_FillSurfaceRgb(s, kBannerR, kBannerG, kBannerB);
    // Five red stripes 6 pixels wide at x 4, 16, 28, 40 and 52, leaving a 4-pixel margin of banner
    // colour above and below.
    for (int x = 4; x < kBannerW; x += 12)
        dux_FilledBoxRgb(s, static_cast<Sint16>(x), 4, static_cast<Sint16>(x + 5), kBannerH - 5,
                         200, 30, 30);
    return s;
}

} // namespace demo
