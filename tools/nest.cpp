/*
 * Woven twigs.
 *
 * Every twig is a short arc of an ellipse, drawn as a round-ended band of
 * width about two units around that arc: lighter along its middle and darker
 * at its sides, so that crossing twigs stay apart. Arcs of the far rim and of
 * the near rim follow the rim's own ellipse; arcs of the wall are tilted both
 * ways and cross each other, which reads as weaving.
 *
 * The twigs come from a fixed pseudo-random sequence restarted for every
 * layer, so each picture and every scale gets the very same nest.
 */
#include "nest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gfx {

namespace {

constexpr double kPi = 3.14159265358979323846;
using P = NestPlace;

// A linear congruential sequence: the same numbers on every platform, which
// the standard library's distributions do not promise.
class Sequence {
  public:
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    double between(double low, double high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<double>(state_ >> 8) / 16777216.0;
    }

  private:
    std::uint32_t state_;
};

bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy < 1;
}

bool in_hollow(double x, double y) {
    return in_ellipse(x, y, P::x, P::rim_y, P::hollow_rx, P::hollow_ry);
}

// The outline of the whole nest, grown by `margin` units: the rim's ellipse
// above the rim line, the bowl's half ellipse below it.
bool in_nest(double x, double y, double margin) {
    const double rx = P::rim_rx + margin;
    if (y < P::rim_y)
        return in_ellipse(x, y, P::x, P::rim_y, rx, P::rim_ry + margin);
    return in_ellipse(x, y, P::x, P::rim_y, rx, P::depth + margin);
}

// The front layer covers the rim line and below, and at the far left and
// right, where no egg stands, it may reach higher.
bool in_front(double x, double y) {
    return (y >= P::rim_y || std::fabs(x - P::x) > P::hollow_rx - 1) && !in_hollow(x, y);
}

struct Point {
    double x, y;
};

struct Twig {
    std::vector<Point> path;
    double half_width;
    Rgb colour;
};

double distance_to_segment(double x, double y, const Point &a, const Point &b) {
    const double vx = b.x - a.x, vy = b.y - a.y, length2 = vx * vx + vy * vy;
    const double along = length2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / length2 : 0;
    const double t = std::clamp(along, 0.0, 1.0);
    return std::hypot(x - a.x - t * vx, y - a.y - t * vy);
}

double distance_to_path(double x, double y, const std::vector<Point> &path) {
    double d = 1e9;
    for (size_t i = 1; i < path.size(); ++i)
        d = std::min(d, distance_to_segment(x, y, path[i - 1], path[i]));
    return d;
}

// An arc of the ellipse around (cx, cy) with radii rx, ry turned by `tilt`,
// from angle `from` to angle `to` (y grows downwards, so angles between 0 and
// pi lie on the near side).
std::vector<Point> arc(double cx, double cy, double rx, double ry, double tilt, double from,
                       double to) {
    constexpr int kPoints = 12;
    std::vector<Point> path;
    const double c = std::cos(tilt), s = std::sin(tilt);
    for (int i = 0; i < kPoints; ++i) {
        const double t = from + (to - from) * i / (kPoints - 1);
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        path.push_back({cx + ex * c - ey * s, cy + ex * s + ey * c});
    }
    return path;
}

Rgb twig_colour(Sequence &seq) {
    static const Rgb kBrowns[] = {{150, 104, 58}, {176, 128, 72}, {122, 84, 46},
                                  {196, 152, 92}, {138, 98, 60},  {165, 118, 66}};
    const Rgb &base = kBrowns[static_cast<int>(seq.between(0, 5.999))];
    return scaled(base, seq.between(0.85, 1.1));
}

// Light falls from above: the wall darkens towards the bottom of the bowl and
// towards its left and right ends, which turn away from the viewer.
double wall_light(double x, double y) {
    const double down = std::clamp((y - P::rim_y - 4) / (P::depth - 4), 0.0, 1.0);
    const double side = (x - P::x) / P::rim_rx;
    return (1 - 0.5 * std::pow(down, 1.3)) * (1 - 0.3 * side * side * side * side);
}

using Clip = bool (*)(double x, double y);

void paint_twig(SDL_Surface *s, const Frame &f, const Twig &twig, Clip clip) {
    Bounds b{1e9, 1e9, -1e9, -1e9};
    for (const Point &p : twig.path) {
        b.left = std::min(b.left, p.x - twig.half_width);
        b.top = std::min(b.top, p.y - twig.half_width);
        b.right = std::max(b.right, p.x + twig.half_width);
        b.bottom = std::max(b.bottom, p.y + twig.half_width);
    }
    paint_region(
        s, f, b,
        [&](double x, double y) {
            return clip(x, y) && distance_to_path(x, y, twig.path) < twig.half_width;
        },
        [&](double x, double y) {
            const double across = distance_to_path(x, y, twig.path) / twig.half_width;
            return scaled(twig.colour, (1 - 0.45 * across * across) * wall_light(x, y));
        });
}

// Twigs lying along the rim: arcs of ellipses between the hollow's edge and
// the rim's outer edge, over the angles from `from` to `to`.
void paint_rim_twigs(SDL_Surface *s, const Frame &f, Sequence &seq, int count, double from,
                     double to, Clip clip) {
    for (int i = 0; i < count; ++i) {
        const double rx = seq.between(P::hollow_rx + 1, P::rim_rx);
        const double ry = rx * seq.between(0.25, 0.3);
        const double mid = seq.between(from, to), span = seq.between(0.5, 1.0);
        const Twig twig{arc(P::x, P::rim_y + seq.between(-1, 1), rx, ry, seq.between(-0.05, 0.05),
                            mid - span / 2, mid + span / 2),
                        seq.between(0.9, 1.2), twig_colour(seq)};
        paint_twig(s, f, twig, clip);
    }
}

bool back_rim_clip(double x, double y) { return in_nest(x, y, 1.5) && !in_hollow(x, y); }

bool hollow_clip(double x, double y) { return in_hollow(x, y); }

bool wall_clip(double x, double y) { return in_nest(x, y, 1.5) && in_front(x, y); }

// Stray twigs may stick further out, which roughens the outline.
bool stray_clip(double x, double y) { return in_nest(x, y, 4.5) && in_front(x, y); }

// The hollow is lit on its far side and shaded on its near side, under the
// front rim; a few dim twigs line it.
void paint_hollow(SDL_Surface *s, const Frame &f) {
    const Bounds b{P::x - P::hollow_rx, P::rim_y - P::hollow_ry, P::x + P::hollow_rx,
                   P::rim_y + P::hollow_ry};
    paint_region(s, f, b, hollow_clip, [](double, double y) {
        const double t = (y - (P::rim_y - P::hollow_ry)) / (2 * P::hollow_ry);
        return mixed(Rgb{78, 54, 32}, Rgb{30, 20, 12}, std::clamp(t, 0.0, 1.0));
    });
    Sequence seq(7);
    for (int i = 0; i < 10; ++i) {
        const double rx = seq.between(12, 30);
        const Twig twig{arc(P::x + seq.between(-4, 4), P::rim_y + seq.between(-3, 2), rx,
                            rx * seq.between(0.2, 0.3), seq.between(-0.15, 0.15),
                            seq.between(0.2, 1.6), seq.between(1.6, 2.9)),
                        0.8, scaled(twig_colour(seq), 0.45)};
        paint_twig(s, f, twig, hollow_clip);
    }
}

// Twigs of the wall, along arcs of many sizes and tilts that cross each other.
void paint_wall_twigs(SDL_Surface *s, const Frame &f, Sequence &seq, int count) {
    for (int i = 0; i < count; ++i) {
        const double rx = seq.between(24, 46);
        const double mid = seq.between(0.08, 0.92) * kPi, span = seq.between(0.45, 1.0);
        const Twig twig{arc(P::x + seq.between(-6, 6), P::rim_y + seq.between(-4, 14), rx,
                            rx * seq.between(0.25, 0.7), seq.between(-0.4, 0.4), mid - span / 2,
                            mid + span / 2),
                        seq.between(0.9, 1.25), twig_colour(seq)};
        paint_twig(s, f, twig, wall_clip);
    }
}

// Straight twigs crossing the bowl's outline at a slant, their outer ends
// sticking out of it.
void paint_stray_twigs(SDL_Surface *s, const Frame &f, Sequence &seq, int count) {
    for (int i = 0; i < count; ++i) {
        const double at = seq.between(0.02, 0.98) * kPi;
        const Point edge{P::x + P::rim_rx * std::cos(at), P::rim_y + P::depth * std::sin(at)};
        const double along = std::atan2(P::depth * std::cos(at), -P::rim_rx * std::sin(at));
        const double turn = along + seq.between(-0.5, 0.5);
        const double in = seq.between(5, 10), out = seq.between(2, 4);
        const Twig twig{{{edge.x - in * std::cos(turn), edge.y - in * std::sin(turn)},
                         {edge.x + out * std::cos(turn), edge.y + out * std::sin(turn)}},
                        seq.between(0.8, 1.0),
                        twig_colour(seq)};
        paint_twig(s, f, twig, stray_clip);
    }
}

} // namespace

void draw_nest_back(SDL_Surface *surface, const Frame &frame) {
    const Bounds b{P::x - P::rim_rx, P::rim_y - P::rim_ry, P::x + P::rim_rx, P::rim_y + P::rim_ry};
    paint_region(
        surface, frame, b, [](double x, double y) { return in_nest(x, y, 0); },
        [](double, double) {
            return Rgb{72, 48, 27};
        });
    Sequence seq(3);
    paint_rim_twigs(surface, frame, seq, 34, kPi * 0.9, kPi * 2.1, back_rim_clip);
    paint_hollow(surface, frame);
}

void draw_nest_front(SDL_Surface *surface, const Frame &frame) {
    const Bounds b{P::x - P::rim_rx, P::rim_y - P::rim_ry, P::x + P::rim_rx, P::rim_y + P::depth};
    paint_region(
        surface, frame, b, [](double x, double y) { return in_nest(x, y, 0) && in_front(x, y); },
        [](double x, double y) {
            return scaled(Rgb{80, 54, 30}, wall_light(x, y));
        });
    Sequence seq(5);
    paint_wall_twigs(surface, frame, seq, 80);
    paint_stray_twigs(surface, frame, seq, 14);
    paint_rim_twigs(surface, frame, seq, 26, -kPi * 0.1, kPi * 1.1, wall_clip);
}

} // namespace gfx
