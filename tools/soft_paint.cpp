/*
 * Rasterises a region given by an inside test and a shade function. paint_region walks each pixel
 * of the region's box on the surface, counts how many of 16 sub-samples fall inside, and colours
 * the pixel by the shade at its centre. Fully covered pixels collect in a Span that merges
 * same-coloured neighbours into one line; partly covered ones are stored alone, with alpha scaled
 * to coverage.
 */
#include "soft_paint.h"

#include "dux.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

constexpr int kGrid = 4; // samples per pixel side
constexpr int kSamples = kGrid * kGrid;

// Clamps before rounding, so 255.6 gives 255 and -3 gives 0.
Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 255.0))); }

struct Pixel {
    Uint8 r, g, b;
    bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b; }
};

Pixel quantised(const Rgb &c) { return {channel(c.r), channel(c.g), channel(c.b)}; }

// A run of fully covered pixels of one colour on one row, waiting to be
// written as a single span.
class Span {
  public:
    Span(SDL_Surface *s, int y) : surface_(s), y_(y) {}

    // The run grows only when x follows its last pixel and the colour matches; otherwise the
    // pending run is written and a new one starts at x.
    void add(int x, const Pixel &p) {
        if (length_ > 0 && (x != first_ + length_ || !(p == colour_)))
            flush();
        if (length_ == 0) {
            first_ = x;
            colour_ = p;
        }
        ++length_;
    }

    void flush() {
        if (length_ == 0)
            return;
        dux_HorizLineRgb(surface_, static_cast<Sint16>(first_),
                         static_cast<Sint16>(first_ + length_ - 1), static_cast<Sint16>(y_),
                         colour_.r, colour_.g, colour_.b);
        length_ = 0;
    }

  private:
    SDL_Surface *surface_;
    int y_;
    int first_ = 0, length_ = 0;
    Pixel colour_{0, 0, 0};
};

// Samples inside the region among the 16 of pixel (px, py).
int coverage(const Frame &f, int px, int py, const Inside &inside) {
    int hits = 0;
    for (int j = 0; j < kGrid; ++j) {
        // Samples sit at the centres of quarter-pixel cells, e.g. py + 0.125 for j 0, mapped back
        // to design units.
        const double y = (py + (j + 0.5) / kGrid - f.y) / f.scale;
        for (int i = 0; i < kGrid; ++i) {
            const double x = (px + (i + 0.5) / kGrid - f.x) / f.scale;
            hits += inside(x, y) ? 1 : 0;
        }
    }
    return hits;
}

} // namespace

Rgb scaled(const Rgb &c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

Rgb mixed(const Rgb &from, const Rgb &to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t};
}

void paint_region(SDL_Surface *surface, const Frame &frame, const Bounds &bounds,
                  const Inside &inside, const Shade &shade) {
    // Floor and ceil widen the design box to whole pixels, clamped to the surface.
    const int left =
        std::max(0, static_cast<int>(std::floor(frame.x + bounds.left * frame.scale)));
    const int top = std::max(0, static_cast<int>(std::floor(frame.y + bounds.top * frame.scale)));
    const int right = std::min(surface->w - 1,
                               static_cast<int>(std::ceil(frame.x + bounds.right * frame.scale)));
    const int bottom = std::min(
        surface->h - 1, static_cast<int>(std::ceil(frame.y + bounds.bottom * frame.scale)));
    for (int py = top; py <= bottom; ++py) {
        Span span(surface, py);
        for (int px = left; px <= right; ++px) {
            const int hits = coverage(frame, px, py, inside);
            // An uncovered pixel ends the run, so the span never paints over it.
            if (hits == 0) {
                span.flush();
                continue;
            }
            const Pixel p = quantised(
                shade((px + 0.5 - frame.x) / frame.scale, (py + 0.5 - frame.y) / frame.scale));
            if (hits == kSamples) {
                span.add(px, p);
                continue;
            }
            span.flush();
            // Rounds coverage to 0..255: 8 hits give (2040 + 8) / 16 = 128, 16 hits give 255.
            const Uint8 alpha = static_cast<Uint8>((hits * 255 + kSamples / 2) / kSamples);
            dux_StorePixelAlphaRgb(surface, px, py, p.r, p.g, p.b, alpha);
        }
        // Writes the run still pending at the row's end.
        span.flush();
    }
}

} // namespace gfx
