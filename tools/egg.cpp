/*
 * Eggs.
 *
 * The outline is an ellipse tapered towards the top: at height v, from -1 at
 * the tip to 1 at the bottom, the half width is
 *
 *     w(v) = a * sqrt(1 - v^2) * (1 + k v),
 *
 * so the upper end is narrower and more pointed than the lower. Shading takes
 * the normal of the matching ellipsoid, (u sqrt(1 - v^2), v, sqrt(1 - v^2)
 * sqrt(1 - u^2)) with u the horizontal position as a share of w(v), against a
 * light from the upper left and in front, plus a small highlight.
 *
 * A broken egg is cut across at height cut_y. Seen slightly from above, the
 * cut is an ellipse as wide as the egg there; its far and near edges are
 * pushed upwards by irregular teeth, which makes the rim jagged. The opening
 * shows the shell's inner face on the far side and, for a half-eaten egg, the
 * white and the yolk; a thin light band between them is the shell's edge.
 */
#include "egg.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// The whole egg, centred on (x, y) of the 90-unit design square.
struct EggShape {
    static constexpr double x = 45, y = 41, a = 19.5, b = 27, k = 0.12;
};
using E = EggShape;

const Rgb kShell{252, 245, 228};
const Rgb kShellShadow{118, 102, 82};
const Rgb kEdge{252, 250, 244};

double half_width(double y) {
    const double v = (y - E::y) / E::b;
    if (std::fabs(v) >= 1)
        return 0;
    return E::a * std::sqrt(1 - v * v) * (1 + E::k * v);
}

bool in_egg(double x, double y) { return std::fabs(x - E::x) < half_width(y); }

Rgb egg_shade(double x, double y) {
    const double w = half_width(y);
    if (w <= 0)
        return kShell;
    const double v = std::clamp((y - E::y) / E::b, -1.0, 1.0);
    const double u = std::clamp((x - E::x) / w, -1.0, 1.0);
    const double rim = std::sqrt(1 - v * v);
    const double n[3] = {u * rim, v, rim * std::sqrt(1 - u * u)};
    const double light[3] = {-0.45, -0.6, 0.66}; // about unit length
    const double diffuse = std::max(0.0, n[0] * light[0] + n[1] * light[1] + n[2] * light[2]);
    const double half[3] = {-0.24, -0.32, 0.92}; // between the light and the eye
    const double gloss =
        std::pow(std::max(0.0, n[0] * half[0] + n[1] * half[1] + n[2] * half[2]), 24);
    const Rgb lit = mixed(kShellShadow, kShell, std::pow(0.2 + 0.8 * diffuse, 0.8));
    return mixed(lit, Rgb{255, 255, 255}, 0.5 * gloss);
}

const Bounds kEggBounds{E::x - E::a - 3, E::y - E::b, E::x + E::a + 3, E::y + E::b};

// Irregular teeth along x, as broken shell has: a repeating pattern of
// lopsided triangles of different widths and heights, scaled by `height`.
double teeth(double x, double height, double shift) {
    struct Tooth {
        double width, height;
    };
    static const Tooth kPattern[] = {{4.5, 1.0},  {7.0, 0.3},  {3.6, 0.8}, {5.7, 0.15},
                                     {5.0, 0.95}, {7.8, 0.45}, {4.1, 0.7}};
    double period = 0;
    for (const Tooth &t : kPattern)
        period += t.width;
    double u = std::fmod(x + shift, period);
    if (u < 0)
        u += period;
    for (const Tooth &t : kPattern) {
        if (u < t.width) {
            const double a = u / t.width; // the peak lies 40% across
            return height * t.height * (a < 0.4 ? a / 0.4 : (1 - a) / 0.6);
        }
        u -= t.width;
    }
    return 0;
}

// A cut across the egg, seen slightly from above, with its jagged edges.
struct Cut {
    double y, ry; // the cut's centre line and the ellipse's half height
    double far_teeth, near_teeth;

    double rx() const { return half_width(y); }
    // Height of the ellipse at x as a share of ry: 1 in the middle, 0 at the ends.
    double across(double x) const {
        const double d = (x - E::x) / rx();
        return std::sqrt(std::max(0.0, 1 - d * d));
    }
    double far_edge(double x) const {
        const double s = across(x);
        return y - ry * s - teeth(x, far_teeth, 0.7) * std::sqrt(s);
    }
    double near_edge(double x) const {
        const double s = across(x);
        return y + ry * s - teeth(x, near_teeth, 11.3) * std::sqrt(s);
    }
    // Inside the opening shrunk by `inset` units on every side.
    bool opening(double x, double y0, double inset) const {
        return std::fabs(x - E::x) < rx() - inset && y0 > far_edge(x) + inset &&
               y0 < near_edge(x) - inset;
    }
    // Height from the top of the ellipse (0) to its bottom (1).
    double depth(double y0) const { return (y0 - (y - ry)) / (2 * ry); }
};

constexpr double kEdgeWidth = 1.1;

// The shell below the cut with its light edge; the opening is left to the
// caller.
void paint_broken_shell(SDL_Surface *s, const Frame &f, const Cut &cut) {
    const Bounds b{E::x - cut.rx() - 1, cut.y - cut.ry - cut.far_teeth - 1, E::x + cut.rx() + 1,
                   kEggBounds.bottom};
    paint_region(
        s, f, b, [&](double x, double y) { return in_egg(x, y) && y > cut.far_edge(x); },
        egg_shade);
    paint_region(
        s, f, b, [&](double x, double y) { return cut.opening(x, y, 0); },
        [](double, double) { return kEdge; });
}

Bounds opening_bounds(const Cut &cut) {
    return {E::x - cut.rx(), cut.y - cut.ry - cut.far_teeth, E::x + cut.rx(), cut.y + cut.ry};
}

const Cut kHalfCut{41, 6, 3.4, 2.0};
const Cut kShellCut{44, 7.5, 3.8, 2.2};

// The yolk: deep yellow, lighter towards its upper left.
Rgb yolk_shade(double x, double y, double cx, double cy, double rx, double ry) {
    const double d = std::hypot((x - (cx - 0.4 * rx)) / rx, (y - (cy - 0.5 * ry)) / ry);
    return mixed(Rgb{255, 228, 100}, Rgb{232, 150, 16}, std::clamp(d / 1.3, 0.0, 1.0));
}

// The broken-off top of an egg: the part above this cut, seen from its open
// side.
const Cut kCapCut{25, 4, 0, 2.2};

struct Point {
    double x, y;
};

// Where a piece of egg lies: its point `pivot` moved to (x, y), turned by
// `angle` (radians, clockwise on the screen) and scaled by `size`.
struct Pose {
    double pivot_x, pivot_y, x, y, angle, size;
};

// The cap lies on the near rim right of the shell, its tip towards the shell.
const Pose kCapPose{E::x, 20, 74, 60, -1.2, 0.72};

class Placed {
  public:
    explicit Placed(const Pose &pose)
        : pose_(pose), cos_(std::cos(pose.angle)), sin_(std::sin(pose.angle)) {}

    Point local(double x, double y) const {
        const double dx = (x - pose_.x) / pose_.size, dy = (y - pose_.y) / pose_.size;
        return {pose_.pivot_x + dx * cos_ + dy * sin_, pose_.pivot_y - dx * sin_ + dy * cos_};
    }

    Point placed(double x, double y) const {
        const double dx = (x - pose_.pivot_x) * pose_.size, dy = (y - pose_.pivot_y) * pose_.size;
        return {pose_.x + dx * cos_ - dy * sin_, pose_.y + dx * sin_ + dy * cos_};
    }

    // Bounds around the placed corners of a local rectangle.
    Bounds bounds(const Bounds &local) const {
        Bounds b{1e9, 1e9, -1e9, -1e9};
        for (const Point &c :
             {Point{local.left, local.top}, Point{local.right, local.top},
              Point{local.left, local.bottom}, Point{local.right, local.bottom}}) {
            const Point p = placed(c.x, c.y);
            b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
                 std::max(b.bottom, p.y)};
        }
        return b;
    }

  private:
    Pose pose_;
    double cos_, sin_;
};

} // namespace

void draw_whole_egg(SDL_Surface *surface, const Frame &frame) {
    paint_region(surface, frame, kEggBounds, in_egg, egg_shade);
}

void draw_half_egg(SDL_Surface *surface, const Frame &frame) {
    const Cut &cut = kHalfCut;
    paint_broken_shell(surface, frame, cut);
    const Bounds b = opening_bounds(cut);
    // The shell's inner face, seen on the far side above the white.
    paint_region(
        surface, frame, b, [&](double x, double y) { return cut.opening(x, y, kEdgeWidth); },
        [](double, double) {
            return Rgb{206, 194, 168};
        });
    const double wx = cut.rx() - 2 * kEdgeWidth, wy = cut.ry - kEdgeWidth, wcy = cut.y + 0.5;
    paint_region(
        surface, frame, b,
        [&](double x, double y) {
            const double dx = (x - E::x) / wx, dy = (y - wcy) / wy;
            return dx * dx + dy * dy < 1 && cut.opening(x, y, kEdgeWidth);
        },
        [&](double, double y) {
            const double t = std::clamp(cut.depth(y), 0.0, 1.0);
            return mixed(Rgb{250, 249, 242}, Rgb{222, 218, 204}, t);
        });
    const double yx = E::x - 1, yy = cut.y + 0.3, yrx = cut.rx() * 0.5, yry = cut.ry * 0.58;
    paint_region(
        surface, frame, b,
        [&](double x, double y) {
            const double dx = (x - yx) / yrx, dy = (y - yy) / yry;
            return dx * dx + dy * dy < 1;
        },
        [&](double x, double y) { return yolk_shade(x, y, yx, yy, yrx, yry); });
}

void draw_empty_shell(SDL_Surface *surface, const Frame &frame) {
    const Cut &cut = kShellCut;
    paint_broken_shell(surface, frame, cut);
    // Inside, the far wall catches the light and the bottom lies in the
    // shadow of the near wall.
    paint_region(
        surface, frame, opening_bounds(cut),
        [&](double x, double y) { return cut.opening(x, y, kEdgeWidth); },
        [&](double, double y) {
            const double t = std::clamp(cut.depth(y) / 0.6, 0.0, 1.0);
            return mixed(Rgb{188, 174, 148}, Rgb{28, 22, 16}, std::sqrt(t));
        });
}

void draw_shell_cap(SDL_Surface *surface, const Frame &frame) {
    const Cut &cut = kCapCut;
    const Placed cap{kCapPose};
    const Bounds b = cap.bounds({E::x - E::a, E::y - E::b, E::x + E::a, cut.y + cut.ry});
    paint_region(
        surface, frame, b,
        [&](double x, double y) {
            const Point p = cap.local(x, y);
            return in_egg(p.x, p.y) && p.y < cut.near_edge(p.x);
        },
        [&](double x, double y) {
            const Point p = cap.local(x, y);
            return cut.opening(p.x, p.y, 0) ? kEdge : egg_shade(p.x, p.y);
        });
    paint_region(
        surface, frame, b,
        [&](double x, double y) {
            const Point p = cap.local(x, y);
            return cut.opening(p.x, p.y, kEdgeWidth);
        },
        [](double, double) {
            return Rgb{46, 38, 30};
        });
}

} // namespace gfx
