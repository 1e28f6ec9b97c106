/*
 * Textured polygons: the spans of the polygon walk (walks/polygon_walk.h)
 * filled from a texture repeated across the plane.
 *
 * Pixel (x, y) takes texture pixel (u, v) = ((x + dx) mod w, (y + dy) mod h),
 * both remainders taken from 0 whatever the signs. Along a span u rises by
 * one a pixel until it passes w - 1 and starts again at 0, so a span is cut
 * where u wraps into pieces, each a run of consecutive columns of texture
 * row v:
 *
 *     texture row v   |0 ....... w-1|
 *     span                 [u0 .. w-1][0 ....... w-1][0 .. u1]
 *
 * A span m pixels wide is at most m / w + 2 pieces. The sums x + dx and
 * y + dy are taken in 64 bits, as dx and dy may be any int.
 *
 * Each piece is one SDL_UpperBlit of a one-row rectangle, so the texture's
 * format, colour key and alpha act exactly as in SDL_BlitSurface. SDL 1.2
 * refuses to blit to or from a locked surface, so this operation never holds
 * the target's lock: each blit locks what it needs. The first blit that fails
 * ends the drawing with SDL's error text.
 *
 * SDL's rectangles hold positions in 16 bits, so no blit reads a texture
 * column or row past 32767: a larger texture is refused rather than repeated
 * with a period it does not have. Target positions always fit: a polygon of
 * 16-bit vertices covers no pixel right of column 32766 or below row 32766.
 *
 * Where a blit would only copy bytes (the formats alike, palettes included,
 * no colour key, no alpha, neither surface one SDL must lock) the pieces
 * after the first are copied directly: the same bytes without a blit's
 * set-up for every piece. The first is still blitted, so that a surface its
 * caller holds locked fails as the blits would.
 */
#include "primitives/polygon_forms.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"

#include <cstring>

using namespace dux::detail;

namespace {

constexpr const char *kNullTexture = "DUX - Null texture";
constexpr const char *kTextureTooLarge = "DUX - Texture too large";
constexpr int kLargestTexture = 32768; // columns and rows 0 to 32767

// The checks in the order the header gives them.
int check_textured(const SDL_Surface *s, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                   const SDL_Surface *texture) {
    if (check_filled(s, vx, vy, n, rule) != 0)
        return -1;
    if (texture == nullptr)
        return fail_status(kNullTexture);
    if (texture->w > kLargestTexture || texture->h > kLargestTexture)
        return fail_status(kTextureTooLarge);
    return 0;
}

// a mod m from 0 to m - 1, for m > 0 and any sign of a.
int wrap(long long a, int m) {
    const long long r = a % m;
    return static_cast<int>(r < 0 ? r + m : r);
}

// The texture's place under the plane: the texture pixel of each target
// pixel, and the cutting of spans into pieces.
struct Tiling {
    int w, h, dx, dy;

    // piece(x, y, u, v, count) for each piece of the span from left to
    // right on row y, in order; false as soon as one returns false.
    template <class Piece> bool each_piece(int y, int left, int right, const Piece &piece) const {
        const int v = wrap(static_cast<long long>(y) + dy, h);
        int u = wrap(static_cast<long long>(left) + dx, w);
        for (int x = left; x <= right; u = 0) {
            const int count = std::min(right - x + 1, w - u);
            if (!piece(x, y, u, v, count))
                return false;
            x += count;
        }
        return true;
    }
};

// A piece as SDL_BlitSurface copies it.
struct BlitPiece {
    SDL_Surface *texture, *target;

    bool operator()(int x, int y, int u, int v, int count) const {
        SDL_Rect from{static_cast<Sint16>(u), static_cast<Sint16>(v), static_cast<Uint16>(count),
                      1};
        SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        return SDL_UpperBlit(texture, &from, target, &to) == 0;
    }
};

// A piece as bytes, where the blit would copy them unchanged.
struct CopyPiece {
    const Uint8 *texels;
    Uint8 *pixels;
    size_t texture_pitch, pitch, bytes;

    CopyPiece(const SDL_Surface *texture, SDL_Surface *target)
        : texels(static_cast<const Uint8 *>(texture->pixels)),
          pixels(static_cast<Uint8 *>(target->pixels)), texture_pitch(texture->pitch),
          pitch(target->pitch), bytes(target->format->BytesPerPixel) {}

    bool operator()(int x, int y, int u, int v, int count) const {
        std::memcpy(pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bytes,
                    texels + static_cast<size_t>(v) * texture_pitch +
                        static_cast<size_t>(u) * bytes,
                    static_cast<size_t>(count) * bytes);
        return true;
    }
};

// Whether SDL would map the texture's palette to the target's as it stands:
// the texture's entries the first of the target's (SDL 1.2's test).
bool same_palette(const SDL_Palette *texture, const SDL_Palette *target) {
    if (texture == nullptr || target == nullptr)
        return texture == target;
    return texture->ncolors <= target->ncolors &&
           std::memcmp(texture->colors, target->colors,
                       static_cast<size_t>(texture->ncolors) * sizeof(SDL_Color)) == 0;
}

// Whether a blit of the texture to the target copies bytes and nothing else,
// and both can be read and written without a lock. The texture drawn onto
// itself is left to the blits, whose order of reading and writing decides
// what it shows.
bool copies_bytes(const SDL_Surface *texture, const SDL_Surface *target) {
    const SDL_PixelFormat *a = texture->format, *b = target->format;
    return texture != target && (texture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0 &&
           !SDL_MUSTLOCK(texture) && !SDL_MUSTLOCK(target) && a->BitsPerPixel == b->BitsPerPixel &&
           writable_depth(a) && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && same_palette(a->palette, b->palette);
}

// The first piece blitted, the rest copied. SDL refuses to blit a surface
// its caller holds locked, and whether one is held is SDL's own business
// (no documented call tells): the first blit asks SDL, and once it has gone
// through, every later blit would too and would copy the same bytes.
struct FirstBlitThenCopy {
    BlitPiece blit;
    CopyPiece copy;
    mutable bool asked = false;

    bool operator()(int x, int y, int u, int v, int count) const {
        if (asked)
            return copy(x, y, u, v, count);
        asked = true;
        return blit(x, y, u, v, count);
    }
};

// Every piece of every span; -1 when one fails, leaving its error text.
template <class Piece>
int tile_spans(PolygonWalk &walk, FillRule rule, const Tiling &tiling, const Piece &piece) {
    bool failed = false;
    walk.each_span(rule, [&](int y, int left, int right) {
        failed = failed || !tiling.each_piece(y, left, right, piece);
    });
    return failed ? -1 : 0;
}

// Whether the pieces may go to SDL's blits at all. SDL maps the colours of
// every surface of 8 bits or fewer through its palette and dereferences it
// unchecked, and the library writes no target of a depth it cannot write.
bool blits_can_draw(const SDL_Surface *texture, const SDL_Surface *target) {
    const auto has_palette = [](const SDL_PixelFormat *f) {
        return f->BitsPerPixel > 8 || f->palette != nullptr;
    };
    return writable_depth(target->format) && has_palette(target->format) &&
           has_palette(texture->format);
}

} // namespace

int dux_TexturedPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                        SDL_Surface *texture, int texture_dx, int texture_dy) {
    if (check_textured(surface, vx, vy, n, rule, texture) != 0)
        return -1;
    if (texture->w <= 0 || texture->h <= 0 || !blits_can_draw(texture, surface)) {
        refresh_vertex_box(surface, vx, vy, n);
        return 0;
    }
    const Tiling tiling{texture->w, texture->h, texture_dx, texture_dy};
    return draw_polygon_walk(surface, vx, vy, n, false, [&](PolygonWalk &walk) {
        if (use_portable_shortcuts() && copies_bytes(texture, surface))
            return tile_spans(walk, fill_rule_of(rule), tiling,
                              FirstBlitThenCopy{{texture, surface}, CopyPiece(texture, surface)});
        return tile_spans(walk, fill_rule_of(rule), tiling, BlitPiece{texture, surface});
    });
}
