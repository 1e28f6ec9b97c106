/*
 * Rows for filled rectangles, each covering the whole 640 x 480 surface.
 *
 * The blended box is held against SDL_gfx's blended box and against the two
 * bounds of any whole-surface write: SDL_FillRect (a store per pixel, no
 * read) and memcpy of the same bytes (a read and a store per pixel, no
 * arithmetic). A blend reads, computes and stores, so its ratio to memcpy is
 * the price of the arithmetic.
 */
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <dux.h>

#include <cstring>

namespace bench {
namespace {

constexpr Sint16 kRight = kWidth - 1;
constexpr Sint16 kBottom = kHeight - 1;
constexpr Uint8 kHalf = 128;
constexpr Uint8 kOpaque = 255;
constexpr double kSurfacePixels = double(kWidth) * kHeight;

void fill_rect(const Target &t) { SDL_FillRect(t.surface, nullptr, test_colour(t.surface)); }

void copy_bytes(const Target &t) {
    std::memcpy(t.surface->pixels, t.twin->pixels,
                static_cast<size_t>(t.surface->pitch) * static_cast<size_t>(t.surface->h));
}

Draw gfx_box(Uint8 alpha) {
    return [alpha](const Target &t) {
        boxRGBA(t.surface, 0, 0, kRight, kBottom, kRed, kGreen, kBlue, alpha);
    };
}

} // namespace

std::vector<Row> box_rows() {
    return {
        {"dux_FilledBoxAlpha",
         [](const Target &t) {
             dux_FilledBoxAlpha(t.surface, 0, 0, kRight, kBottom, test_colour(t.surface), kHalf);
         },
         {{"boxRGBA", gfx_box(kHalf)}, {"SDL_FillRect", fill_rect}, {"memcpy", copy_bytes}},
         kSurfacePixels},
        {"dux_FilledBox",
         [](const Target &t) {
             dux_FilledBox(t.surface, 0, 0, kRight, kBottom, test_colour(t.surface));
         },
         {{"boxRGBA", gfx_box(kOpaque)}, {"SDL_FillRect", fill_rect}},
         kSurfacePixels},
    };
}

} // namespace bench
