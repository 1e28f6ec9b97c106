/*
 * Anti-aliased filled polygons and triangles: the coverage walk
 * (walks/polygon_coverage.h) drawn in one colour at one alpha.
 *
 * A pixel's intensity is its coverage x 255 rounded to nearest, scaled by
 * the figure's alpha below 255 to floor(I x alpha / 255), as the anti-aliased
 * lines scale theirs. The walk hands over every pixel of the window once, so
 * the pieces may be drawn in any order: runs the polygon covers whole go to
 * the area kernels (stored at alpha 255, blended at the figure's alpha
 * below), everything else pixel by pixel through the rim kit, each pixel at
 * its own intensity. That is the pixels edges pass through, and the runs a
 * polygon covers in part, chiefly the row along each level side (which runs
 * through the middle of the row, half covering it): they are few, and each
 * would need an area blender of its own intensity. At alpha 255 a pixel of
 * intensity 255 is the colour stored, whether it lies in a run or not.
 */
#include "primitives/polygon_forms.h"
#include "surface/blend_kit.h"
#include "surface/fill.h"
#include "surface/map_rgb.h"
#include "surface/span.h"
#include "walks/polygon_coverage.h"

using namespace dux::detail;

namespace {

int intensity_at(int coverage, int alpha) {
    const int i = intensity_of(coverage);
    return alpha == 255 ? i : i * alpha / 255;
}

// Draws the walk through `kit`, its whole runs through whole(y, left, right).
template <class Kit, class Whole>
void paint(SDL_Surface *s, PolygonCoverage &walk, FillRule rule, int alpha, const Kit &kit,
           Whole &&whole) {
    using Px = typename Kit::Depth;
    Uint8 *const pixels = static_cast<Uint8 *>(s->pixels);
    const int pitch = s->pitch;
    const auto at = [pixels, pitch](int x, int y) {
        return pixels + static_cast<long>(y) * pitch + static_cast<long>(x) * Px::kBytes;
    };
    walk.each_row(
        rule,
        [&](int y, int x, int coverage) {
            const int e = intensity_at(coverage, alpha);
            if (e != 0)
                kit.blend(at(x, y), e);
        },
        [&](int y, int left, int right, int coverage) {
            if (coverage == kFullCoverage)
                return whole(y, left, right);
            const int e = intensity_at(coverage, alpha);
            if (e == 0)
                return;
            for (Uint8 *p = at(left, y), *end = at(right + 1, y); p != end; p += Px::kBytes)
                kit.blend(p, e);
        });
}

void paint_polygon(SDL_Surface *s, PolygonCoverage &walk, FillRule rule, Uint32 colour,
                   Uint8 alpha) {
    with_rim_kit(s, colour, [&](const auto &kit) {
        if (alpha == 255) {
            const BoxFiller fill(s, colour);
            return paint(s, walk, rule, alpha, kit, [&](int y, int left, int right) {
                fill(Box{left, y, right, y});
            });
        }
        BlendSpans spans(s, colour, alpha);
        paint(s, walk, rule, alpha, kit,
              [&](int y, int left, int right) { spans.row_inside(y, left, right); });
    });
}

} // namespace

int dux_SmoothFilledPolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                                 int rule, Uint32 colour, Uint8 alpha) {
    if (check_filled(surface, vx, vy, n, rule) != 0)
        return -1;
    if (alpha == 0) {
        refresh_vertex_box(surface, vx, vy, n);
        return 0;
    }
    return draw_polygon_walk<PolygonCoverage>(
        surface, vx, vy, n, true, [&](PolygonCoverage &walk) {
            paint_polygon(surface, walk, fill_rule_of(rule), colour, alpha);
        });
}

int dux_SmoothFilledPolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy,
                                    int n, int rule, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_SmoothFilledPolygonAlpha(surface, vx, vy, n, rule, map_rgb(surface, r, g, b),
                                        alpha);
}

int dux_SmoothFilledPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                            int rule, Uint32 colour) {
    return dux_SmoothFilledPolygonAlpha(surface, vx, vy, n, rule, colour, 255);
}

int dux_SmoothFilledPolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                               int rule, Uint8 r, Uint8 g, Uint8 b) {
    return dux_SmoothFilledPolygon(surface, vx, vy, n, rule, map_rgb(surface, r, g, b));
}

int dux_SmoothFilledTriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                                  Sint16 x3, Sint16 y3, Uint32 colour, Uint8 alpha) {
    const Sint16 vx[] = {x1, x2, x3}, vy[] = {y1, y2, y3};
    return dux_SmoothFilledPolygonAlpha(surface, vx, vy, 3, DUX_EVEN_ODD, colour, alpha);
}

int dux_SmoothFilledTriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2,
                                     Sint16 y2, Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b,
                                     Uint8 alpha) {
    return dux_SmoothFilledTriangleAlpha(surface, x1, y1, x2, y2, x3, y3,
                                         map_rgb(surface, r, g, b), alpha);
}

int dux_SmoothFilledTriangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                             Sint16 x3, Sint16 y3, Uint32 colour) {
    return dux_SmoothFilledTriangleAlpha(surface, x1, y1, x2, y2, x3, y3, colour, 255);
}

int dux_SmoothFilledTriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                                Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b) {
    return dux_SmoothFilledTriangle(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b));
}
