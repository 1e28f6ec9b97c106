/*
 * Rows for circles and ellipses, outline and filled, opaque, blended and
 * anti-aliased, beside SDL_gfx's primitive for the same figure.
 *
 * One call draws the figure at each of a fixed list of 200 centres spread over
 * the surface (some near its edges, so clipping is part of the cost), at
 * radius 10 and at radius 100; ellipses take the radius across and six tenths
 * of it down. The blended rows use alpha 128 on both sides. For the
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
template <class F> Draw at_centres(int r, F f) {
    return [r, f](const Target &t) {
        const int ry = r * 6 / 10;
        for (const Centre &c : centres())
            f(t.surface, c.x, c.y, r, ry);
    };
}

template <class F> Contender peer(const char *label, int r, F f) { return {label, at_centres(r, f)}; }

std::string with_radius(const char *name, int r) { return std::string(name) + " r" + std::to_string(r); }

} // namespace

std::vector<Row> conic_rows() {
    std::vector<Row> rows;
    for (int r : kRadii) {
        const auto colour = [](SDL_Surface *s) { return test_colour(s); };
        rows.push_back(
            {with_radius("dux_Ring", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 dux_Ring(s, x, y, rx, colour(s));
             }),
             {peer("circleRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 circleRGBA(s, x, y, static_cast<Sint16>(rx), kRed, kGreen, kBlue, kOpaque);
             })}});
        rows.push_back(
            {with_radius("dux_Oval", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 dux_Oval(s, x, y, rx, ry, colour(s));
             }),
             {peer("ellipseRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 ellipseRGBA(s, x, y, static_cast<Sint16>(rx), static_cast<Sint16>(ry), kRed,
                             kGreen, kBlue, kOpaque);
             })}});
        rows.push_back(
            {with_radius("dux_Disc", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 dux_Disc(s, x, y, rx, colour(s));
             }),
             {peer("filledCircleRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 filledCircleRGBA(s, x, y, static_cast<Sint16>(rx), kRed, kGreen, kBlue, kOpaque);
             })}});
        rows.push_back(
            {with_radius("dux_FilledOval", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 dux_FilledOval(s, x, y, rx, ry, colour(s));
             }),
             {peer("filledEllipseRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 filledEllipseRGBA(s, x, y, static_cast<Sint16>(rx), static_cast<Sint16>(ry), kRed,
                                   kGreen, kBlue, kOpaque);
             })}});
        rows.push_back(
            {with_radius("dux_DiscAlpha", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 dux_DiscAlpha(s, x, y, rx, colour(s), kHalf);
             }),
             {peer("filledCircleRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 filledCircleRGBA(s, x, y, static_cast<Sint16>(rx), kRed, kGreen, kBlue, kHalf);
             })}});
        rows.push_back(
            {with_radius("dux_FilledOvalAlpha", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 dux_FilledOvalAlpha(s, x, y, rx, ry, colour(s), kHalf);
             }),
             {peer("filledEllipseRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 filledEllipseRGBA(s, x, y, static_cast<Sint16>(rx), static_cast<Sint16>(ry), kRed,
                                   kGreen, kBlue, kHalf);
             })}});
        rows.push_back(
            {with_radius("dux_SmoothRing", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 dux_SmoothRing(s, x, y, rx, colour(s));
             }),
             {peer("aacircleRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 aacircleRGBA(s, x, y, static_cast<Sint16>(rx), kRed, kGreen, kBlue, kOpaque);
             })}});
        rows.push_back(
            {with_radius("dux_SmoothOval", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 dux_SmoothOval(s, x, y, rx, ry, colour(s));
             }),
             {peer("aaellipseRGBA", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry) {
                 aaellipseRGBA(s, x, y, static_cast<Sint16>(rx), static_cast<Sint16>(ry), kRed,
                               kGreen, kBlue, kOpaque);
             })}});
        rows.push_back(
            {with_radius("dux_SmoothDisc", r),
             at_centres(r, [=](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 dux_SmoothDisc(s, x, y, rx, colour(s));
             }),
             {peer("filledCircle+aacircle", r, [](SDL_Surface *s, Sint16 x, Sint16 y, int rx, int) {
                 filledCircleRGBA(s, x, y, static_cast<Sint16>(rx), kRed, kGreen, kBlue, kOpaque);
                 aacircleRGBA(s, x, y, static_cast<Sint16>(rx), kRed, kGreen, kBlue, kOpaque);
             })}});
    }
    return rows;
}

} // namespace bench
