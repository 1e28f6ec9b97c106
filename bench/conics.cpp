/*
 * Rows for circles and ellipses, outline and filled, opaque, blended and
 * anti-aliased, beside SDL_gfx's primitive for the same figure.
 *
 * One call draws the figure at each of a fixed list of 200 centres spread over
 * the surface (some near its edges, so clipping is part of the cost), at
 * radius 10 and at radius 100; ellipses take the radius across and six tenths
 * of it down. Two rows also draw at radius 2000: the blended ellipse, mostly
 * off the surface, and the anti-aliased disc, covering the surface from every
 * centre. Rows without a peer draw at radii far past the surface: outlines
 * that miss it, and filled figures that cover it, centred on it and off it.
 * The blended rows use alpha 128 on both sides. For the
 * anti-aliased disc the peer is what a user of SDL_gfx draws for the same
 * picture: the filled circle, then the anti-aliased circle round it.
 */
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <dux.h>

#include <random>
#include <string>

namespace bench {
namespace {

constexpr Uint8 kHalf = 128;
constexpr Uint8 kOpaque = 255;
constexpr int kRadii[] = {10, 100};
constexpr int kLargeRadius = 2000;

struct Centre {
    Sint16 x, y;
};

const std::vector<Centre> &centres() {
    static const std::vector<Centre> list = [] {
        std::mt19937 rng(11);
        std::vector<Centre> c(200);
        for (Centre &p : c)
            p = {static_cast<Sint16>(rng() % kWidth), static_cast<Sint16>(rng() % kHeight)};
        return c;
    }();
    return list;
}

// A figure drawn at every centre: f(surface, x, y, rx, ry).
Draw at_centres(int r, void (*f)(SDL_Surface *, Sint16, Sint16, int, int)) {
    return [r, f](const Target &t) {
        const int ry = r * 6 / 10;
        for (const Centre &c : centres())
            f(t.surface, c.x, c.y, r, ry);
    };
}

// A figure at a radius: f(surface, x, y, rx, ry).
using Figure = void (*)(SDL_Surface *, Sint16, Sint16, int, int);

struct ConicRow {
    const char *name;
    Figure dux;
    const char *peer_label;
    Figure peer;
};

Sint16 coord16(int v) { return static_cast<Sint16>(v); }

const ConicRow kRows[] = {
    {"dux_Ring",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) { dux_Ring(s, x, y, r, test_colour(s)); },
     "circleRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         circleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kOpaque);
     }},
    {"dux_Oval",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         dux_Oval(s, x, y, rx, ry, test_colour(s));
     },
     "ellipseRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         ellipseRGBA(s, x, y, coord16(rx), coord16(ry), kRed, kGreen, kBlue, kOpaque);
     }},
    {"dux_Disc",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) { dux_Disc(s, x, y, r, test_colour(s)); },
     "filledCircleRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         filledCircleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kOpaque);
     }},
    {"dux_FilledOval",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         dux_FilledOval(s, x, y, rx, ry, test_colour(s));
     },
     "filledEllipseRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         filledEllipseRGBA(s, x, y, coord16(rx), coord16(ry), kRed, kGreen, kBlue, kOpaque);
     }},
    {"dux_RingAlpha",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         dux_RingAlpha(s, x, y, r, test_colour(s), kHalf);
     },
     "circleRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         circleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kHalf);
     }},
    {"dux_OvalAlpha",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         dux_OvalAlpha(s, x, y, rx, ry, test_colour(s), kHalf);
     },
     "ellipseRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         ellipseRGBA(s, x, y, coord16(rx), coord16(ry), kRed, kGreen, kBlue, kHalf);
     }},
    {"dux_DiscAlpha",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         dux_DiscAlpha(s, x, y, r, test_colour(s), kHalf);
     },
     "filledCircleRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         filledCircleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kHalf);
     }},
    {"dux_FilledOvalAlpha",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         dux_FilledOvalAlpha(s, x, y, rx, ry, test_colour(s), kHalf);
     },
     "filledEllipseRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         filledEllipseRGBA(s, x, y, coord16(rx), coord16(ry), kRed, kGreen, kBlue, kHalf);
     }},
    {"dux_SmoothRing",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         dux_SmoothRing(s, x, y, r, test_colour(s));
     },
     "aacircleRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         aacircleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kOpaque);
     }},
    {"dux_SmoothOval",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         dux_SmoothOval(s, x, y, rx, ry, test_colour(s));
     },
     "aaellipseRGBA",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
         aaellipseRGBA(s, x, y, coord16(rx), coord16(ry), kRed, kGreen, kBlue, kOpaque);
     }},
    {"dux_SmoothDisc",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         dux_SmoothDisc(s, x, y, r, test_colour(s));
     },
     "filledCircle+aacircle",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r, int) {
         filledCircleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kOpaque);
         aacircleRGBA(s, x, y, coord16(r), kRed, kGreen, kBlue, kOpaque);
     }},
};

std::string with_radius(const char *name, int r) {
    return std::string(name) + " r" + std::to_string(r);
}

// Radii far past the surface: the cost is the visible part's, a few steps.
// The rim of a 16-bit centre cannot reach a 640 x 480 surface from radii of
// about 47,200 on, so these rows draw nothing and time the walk's set-up; SDL_gfx
// takes 16-bit radii and has no such figure, so the rows have no peer.
constexpr int kHugeRadii[] = {1000000, 2147483647};

std::vector<Row> huge_rows() {
    std::vector<Row> rows;
    for (int r : kHugeRadii) {
        rows.push_back({with_radius("dux_Ring", r),
                        [r](const Target &t) {
                            dux_Ring(t.surface, kWidth / 2, kHeight / 2, r,
                                     test_colour(t.surface));
                        },
                        {}});
        // A flat ellipse whose top and bottom cross the whole surface.
        rows.push_back({with_radius("dux_Oval", r),
                        [r](const Target &t) {
                            dux_Oval(t.surface, kWidth / 2, kHeight / 2, r, kHeight / 3,
                                     test_colour(t.surface));
                        },
                        {}});
        rows.push_back({with_radius("dux_SmoothRing", r),
                        [r](const Target &t) {
                            dux_SmoothRing(t.surface, kWidth / 2, kHeight / 2, r,
                                           test_colour(t.surface));
                        },
                        {}});
    }
    return rows;
}

// Filled figures of radii far past the surface, centred on it and 30,000
// pixels to its left: each covers the whole surface, and the cost is its
// rows (and the anti-aliased rim's steps near them), whatever the radius.
constexpr int kHugeFilledRadii[] = {1 << 22, 2147483647};
constexpr Sint16 kFarLeft = -30000;

using Filled = void (*)(SDL_Surface *, Sint16, Sint16, int);

const std::pair<const char *, Filled> kHugeFilledForms[] = {
    {"dux_FilledOval", [](SDL_Surface *s, Sint16 x, Sint16 y,
                          int r) { dux_FilledOval(s, x, y, r, r, test_colour(s)); }},
    {"dux_FilledOvalAlpha",
     [](SDL_Surface *s, Sint16 x, Sint16 y, int r) {
         dux_FilledOvalAlpha(s, x, y, r, r, test_colour(s), kHalf);
     }},
    {"dux_SmoothFilledOval", [](SDL_Surface *s, Sint16 x, Sint16 y,
                                int r) { dux_SmoothFilledOval(s, x, y, r, r, test_colour(s)); }},
    {"dux_SmoothDisc", [](SDL_Surface *s, Sint16 x, Sint16 y,
                          int r) { dux_SmoothDisc(s, x, y, r, test_colour(s)); }},
};

std::vector<Row> huge_filled_rows() {
    std::vector<Row> rows;
    for (int r : kHugeFilledRadii)
        for (const Sint16 x : {static_cast<Sint16>(kWidth / 2), kFarLeft})
            for (const auto &[name, draw] : kHugeFilledForms)
                rows.push_back(
                    {with_radius(name, r) + (x == kFarLeft ? " off" : ""),
                     [r, x, draw = draw](const Target &t) { draw(t.surface, x, kHeight / 2, r); },
                     {},
                     static_cast<double>(kWidth) * kHeight});
    return rows;
}

} // namespace

std::vector<Row> conic_rows() {
    std::vector<Row> rows;
    for (int r : kRadii)
        for (const ConicRow &row : kRows)
            rows.push_back({with_radius(row.name, r),
                            at_centres(r, row.dux),
                            {{row.peer_label, at_centres(r, row.peer)}}});
    // Radius 2000: a disc that covers and overflows the surface (the cost is
    // its visible interior, the rim lying far outside), and an ellipse whose
    // rim lies mostly outside (the cost is finding the part that shows).
    for (const ConicRow &row : kRows)
        if (std::string(row.name) == "dux_SmoothDisc" || std::string(row.name) == "dux_OvalAlpha")
            rows.push_back({with_radius(row.name, kLargeRadius),
                            at_centres(kLargeRadius, row.dux),
                            {{row.peer_label, at_centres(kLargeRadius, row.peer)}}});
    for (Row &row : huge_rows())
        rows.push_back(std::move(row));
    for (Row &row : huge_filled_rows())
        rows.push_back(std::move(row));
    return rows;
}

} // namespace bench
