/*
 * Filled polygons and triangles: the spans of the polygon walk
 * (walks/polygon_walk.h), filled in one colour or blended at one alpha.
 *
 * The walk hands over each row's runs already clipped, disjoint and in
 * order, so a blended polygon blends each pixel once and the spans go to the
 * area kernels without another clip test.
 */
#include "primitives/polygon_forms.h"
#include "surface/fill.h"
#include "surface/map_rgb.h"
#include "surface/span.h"

using namespace dux::detail;

// Checks the arguments first and returns -1 on any failure before anything is drawn; otherwise it
// returns whatever draw_polygon_walk returns.
int dux_FilledPolygon(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                      Uint32 colour) {
    if (check_filled(surface, vx, vy, n, rule) != 0)
        return -1;
    return draw_polygon_walk(surface, vx, vy, n, false, [&](PolygonWalk &walk) {
        // One filler serves the whole walk, and each span becomes a box one row high from left to
        // right inclusive.
        const BoxFiller fill(surface, colour);
        // The rule number becomes the walk's fill rule only after check_filled has accepted it.
        walk.each_span(fill_rule_of(rule), [&](int y, int left, int right) {
            fill(Box{left, y, right, y});
        });
    });
}

// Maps the colour once from the surface's format, then takes the plain colour path, including its
// checks and its return value.
int dux_FilledPolygonRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n, int rule,
                         Uint8 r, Uint8 g, Uint8 b) {
    return dux_FilledPolygon(surface, vx, vy, n, rule, map_rgb(surface, r, g, b));
}

int dux_FilledPolygonAlpha(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                           int rule, Uint32 colour, Uint8 alpha) {
    // Runs the same checks as the opaque form, so a call rejected there is rejected here too, with
    // -1 and nothing blended.
    if (check_filled(surface, vx, vy, n, rule) != 0)
        return -1;
    return draw_polygon_walk(surface, vx, vy, n, true, [&](PolygonWalk &walk) {
        // One blender per walk, holding the colour and alpha that every span of this polygon
        // shares.
        BlendSpans spans(surface, colour, alpha);
        walk.each_span(fill_rule_of(rule),
                       [&](int y, int left, int right) { spans.row_inside(y, left, right); });
    });
}

int dux_FilledPolygonAlphaRgb(SDL_Surface *surface, const Sint16 *vx, const Sint16 *vy, int n,
                              int rule, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_FilledPolygonAlpha(surface, vx, vy, n, rule, map_rgb(surface, r, g, b), alpha);
}

int dux_FilledTriangle(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3,
                       Sint16 y3, Uint32 colour) {
    // The corners go into stack arrays in order. A triangle's interior has winding ±1 and its
    // outside 0, so even-odd and non-zero would cover the same pixels.
    const Sint16 vx[] = {x1, x2, x3}, vy[] = {y1, y2, y3};
    return dux_FilledPolygon(surface, vx, vy, 3, DUX_EVEN_ODD, colour);
}

int dux_FilledTriangleRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                          Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b) {
    return dux_FilledTriangle(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b));
}

int dux_FilledTriangleAlpha(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                            Sint16 x3, Sint16 y3, Uint32 colour, Uint8 alpha) {
    // Same arrays and rule as the opaque triangle, so both forms cover the same pixels for the
    // same corners.
    const Sint16 vx[] = {x1, x2, x3}, vy[] = {y1, y2, y3};
    return dux_FilledPolygonAlpha(surface, vx, vy, 3, DUX_EVEN_ODD, colour, alpha);
}

int dux_FilledTriangleAlphaRgb(SDL_Surface *surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2,
                               Sint16 x3, Sint16 y3, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    return dux_FilledTriangleAlpha(surface, x1, y1, x2, y2, x3, y3, map_rgb(surface, r, g, b),
                                   alpha);
}
