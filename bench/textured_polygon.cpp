/*
 * Rows for textured polygons: one call covers the whole 640 x 480 surface
 * with a 64 x 64 texture of the surface's own format, its alpha channel
 * unused, moved by (13, 7) so that every row is cut where the texture
 * repeats.
 *
 * Beside SDL_gfx's texturedPolygon stand two bounds. `row blits` is the
 * blitting dux does when it cannot copy bytes (every span cut into pieces,
 * each one SDL_UpperBlit), written out by hand without the polygon walk; a
 * plain texture that dux copies directly is measured against it, which is
 * the copy's gain. `memcpy` of the whole surface is the floor of any copy.
 * The keyed row draws through SDL's blits on both sides.
 */
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <dux.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace bench {
namespace {

constexpr int kSide = 64;
constexpr int kDx = 13, kDy = 7;
constexpr double kSurfacePixels = double(kWidth) * kHeight;
const Sint16 kVx[] = {0, kWidth, kWidth, 0};
const Sint16 kVy[] = {0, 0, kHeight, kHeight};

struct SurfaceFree {
    void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr noise_texture(const SDL_Surface *like) {
    const SDL_PixelFormat *f = like->format;
    SurfacePtr t(SDL_CreateRGBSurface(SDL_SWSURFACE, kSide, kSide, f->BitsPerPixel, f->Rmask,
                                      f->Gmask, f->Bmask, f->Amask));
    if (t) {
        std::mt19937 rng(9);
        auto *bytes = static_cast<Uint8 *>(t->pixels);
        for (int i = 0; i < t->pitch * t->h; ++i)
            bytes[i] = static_cast<Uint8>(rng());
    }
    return t;
}

// One texture per depth and kind, made when first drawn and kept; the keyed
// one's key is its first pixel's value.
SDL_Surface *texture_for(const SDL_Surface *target, bool keyed) {
    static std::map<std::pair<int, bool>, SurfacePtr> made;
    SurfacePtr &t = made[{target->format->BitsPerPixel, keyed}];
    if (!t) {
        t = noise_texture(target);
        // The 32-bit surfaces carry alpha; the texture's is not used.
        if (t)
            SDL_SetAlpha(t.get(), 0, SDL_ALPHA_OPAQUE);
        if (t && keyed) {
            Uint32 key = 0;
            std::memcpy(&key, t->pixels, t->format->BytesPerPixel);
            SDL_SetColorKey(t.get(), SDL_SRCCOLORKEY, key);
        }
    }
    return t.get();
}

int wrap(int a, int m) { return ((a % m) + m) % m; }

// Every row of the surface as pieces of texture rows, one blit each.
void row_blits(SDL_Surface *target, SDL_Surface *texture) {
    for (int y = 0; y < kHeight; ++y) {
        const int v = wrap(y + kDy, kSide);
        for (int x = 0, u = wrap(kDx, kSide); x < kWidth; u = 0) {
            const int count = std::min(kWidth - x, kSide - u);
            SDL_Rect from{static_cast<Sint16>(u), static_cast<Sint16>(v),
                          static_cast<Uint16>(count), 1};
            SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
            SDL_UpperBlit(texture, &from, target, &to);
            x += count;
        }
    }
}

void copy_bytes(const Target &t) {
    std::memcpy(t.surface->pixels, t.twin->pixels,
                static_cast<size_t>(t.surface->pitch) * static_cast<size_t>(t.surface->h));
}

Row textured_row(const char *name, bool keyed) {
    return {name,
            [keyed](const Target &t) {
                dux_TexturedPolygon(t.surface, kVx, kVy, 4, DUX_EVEN_ODD,
                                    texture_for(t.surface, keyed), kDx, kDy);
            },
            {{"texturedPolygon",
              [keyed](const Target &t) {
                  texturedPolygon(t.surface, kVx, kVy, 4, texture_for(t.surface, keyed), kDx, kDy);
              }},
             {"row blits",
              [keyed](const Target &t) { row_blits(t.surface, texture_for(t.surface, keyed)); }},
             {"memcpy", copy_bytes}},
            kSurfacePixels};
}

} // namespace

std::vector<Row> textured_polygon_rows() {
    return {textured_row("dux_TexturedPolygon", false),
            textured_row("dux_TexturedPolygon_keyed", true)};
}

} // namespace bench
