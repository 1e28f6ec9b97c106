/*
 * Rows for the other forms of general lines: blended, anti-aliased, gradient
 * lines and curves, on the same 1000 random lines as the opaque line row.
 *
 * Blended and anti-aliased lines stand beside SDL_gfx's lineRGBA and
 * aalineRGBA with the same alpha. Gradient lines have no peer there: the
 * opaque ones stand beside the plain dux lines they extend, so the ratio is
 * the cost of the colour ramp (and for the plain gradient line, of clipping
 * point by point where the plain line clips its end points once); the
 * blended one beside lineRGBA at the same alpha, the figure a program
 * blending lines would otherwise draw.
 *
 * The blended and anti-aliased lines are timed again on the same lines
 * stretched across the plane, ends some 30,000 pixels out: the cost of
 * their visible stretch, beside SDL_gfx, which clips the ends first.
 *
 * Curves: 1000 cubic curves whose control points are the ends of two
 * consecutive random lines, each cut into 32 segments, and again into 16,
 * where the per-segment and per-curve set-up weighs more against the pixels.
 * SDL_gfx's bezierRGBA with four control points and s steps draws 4 s
 * segments (matched pixel for pixel against polylines of every count up to
 * 200), so it gets s = segments / 4.
 */
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <dux.h>

#include <algorithm>
#include <cstdlib>

namespace bench {

namespace {

constexpr Uint8 kOpaque = 255, kHalf = 128;
constexpr int kCurveLevel = 5;      // 2^5 = 32 segments
constexpr int kShortCurveLevel = 4; // 2^4 = 16 segments

struct Curve {
    Sint16 x[4], y[4];
};

const std::vector<Curve> &random_curves() {
    static const std::vector<Curve> curves = [] {
        const std::vector<Line> &lines = random_segments();
        std::vector<Curve> out;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &a = lines[i], &b = lines[(i + 1) % lines.size()];
            out.push_back({{a.x1, a.x2, b.x1, b.x2}, {a.y1, a.y2, b.y1, b.y2}});
        }
        return out;
    }();
    return curves;
}

// The random lines drawn on across the plane: each stretched both ways along
// its course until an end is about 30,000 pixels out, so that most of its
// walk lies off the surface.
const std::vector<Line> &far_segments() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> out;
        for (const Line &l : random_segments()) {
            const int dx = l.x2 - l.x1, dy = l.y2 - l.y1;
            const int reach = std::max(std::abs(dx), std::abs(dy));
            const int k = reach == 0 ? 0 : 30000 / reach;
            const auto at = [](int v) {
                return static_cast<Sint16>(std::clamp(v, -32768, 32767));
            };
            out.push_back(
                {at(l.x1 - k * dx), at(l.y1 - k * dy), at(l.x2 + k * dx), at(l.y2 + k * dy)});
        }
        return out;
    }();
    return lines;
}

// A line row: `dux` and `peer` each called once per line of the list.
template <class DuxLine, class PeerLine>
Row line_row(const char *name, DuxLine dux, const char *peer_label, PeerLine peer,
             const std::vector<Line> &(*list)() = random_segments) {
    return {name,
            [dux, list](const Target &t) {
                const Uint32 colour = test_colour(t.surface);
                for (const Line &l : list())
                    dux(t.surface, l, colour);
            },
            {{peer_label,
              [peer, list](const Target &t) {
                  const Uint32 colour = test_colour(t.surface);
                  for (const Line &l : list())
                      peer(t.surface, l, colour);
              }}},
            list == random_segments ? line_pixels(random_segments()) : 0};
}

// A curve row: every random curve cut into 2^level segments on both sides.
Row curve_row(const char *name, int level) {
    const int bezier_steps = (1 << level) / 4; // bezierRGBA: 4 * steps segments
    return {name,
            [level](const Target &t) {
                const Uint32 colour = test_colour(t.surface);
                for (const Curve &c : random_curves())
                    dux_Curve(t.surface, c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[3],
                              c.y[3], level, colour);
            },
            {{"bezierRGBA",
              [bezier_steps](const Target &t) {
                  for (const Curve &c : random_curves())
                      bezierRGBA(t.surface, c.x, c.y, 4, bezier_steps, kRed, kGreen, kBlue,
                                 kOpaque);
              }}},
            0};
}

} // namespace

std::vector<Row> line_form_rows() {
    return {
        line_row(
            "dux_SegmentAlpha",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_SegmentAlpha(s, l.x1, l.y1, l.x2, l.y2, c, kHalf);
            },
            "lineRGBA",
            [](SDL_Surface *s, const Line &l, Uint32) {
                lineRGBA(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kHalf);
            }),
        // Lines reaching across the plane walk only their visible stretch;
        // SDL_gfx clips their end points first.
        line_row(
            "dux_SegmentAlpha across the plane",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_SegmentAlpha(s, l.x1, l.y1, l.x2, l.y2, c, kHalf);
            },
            "lineRGBA",
            [](SDL_Surface *s, const Line &l, Uint32) {
                lineRGBA(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kHalf);
            },
            far_segments),
        line_row(
            "dux_SmoothSegmentAlpha across the plane",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_SmoothSegmentAlpha(s, l.x1, l.y1, l.x2, l.y2, c, kHalf);
            },
            "aalineRGBA",
            [](SDL_Surface *s, const Line &l, Uint32) {
                aalineRGBA(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kHalf);
            },
            far_segments),
        line_row(
            "dux_SmoothSegment",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_SmoothSegment(s, l.x1, l.y1, l.x2, l.y2, c);
            },
            "aalineRGBA",
            [](SDL_Surface *s, const Line &l, Uint32) {
                aalineRGBA(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kOpaque);
            }),
        line_row(
            "dux_SmoothSegmentAlpha",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_SmoothSegmentAlpha(s, l.x1, l.y1, l.x2, l.y2, c, kHalf);
            },
            "aalineRGBA",
            [](SDL_Surface *s, const Line &l, Uint32) {
                aalineRGBA(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kHalf);
            }),
        line_row(
            "dux_GradientSegment",
            [](SDL_Surface *s, const Line &l, Uint32) {
                dux_GradientSegment(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kBlue, kRed,
                                    kGreen);
            },
            "dux_Segment",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_Segment(s, l.x1, l.y1, l.x2, l.y2, c);
            }),
        line_row(
            "dux_GradientSegmentAlpha",
            [](SDL_Surface *s, const Line &l, Uint32) {
                dux_GradientSegmentAlpha(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kBlue,
                                         kRed, kGreen, kHalf);
            },
            "lineRGBA",
            [](SDL_Surface *s, const Line &l, Uint32) {
                lineRGBA(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kHalf);
            }),
        line_row(
            "dux_SmoothGradientSegment",
            [](SDL_Surface *s, const Line &l, Uint32) {
                dux_SmoothGradientSegment(s, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kBlue,
                                          kRed, kGreen);
            },
            "dux_SmoothSegment",
            [](SDL_Surface *s, const Line &l, Uint32 c) {
                dux_SmoothSegment(s, l.x1, l.y1, l.x2, l.y2, c);
            }),
        curve_row("dux_Curve", kCurveLevel),
        curve_row("dux_Curve 16 segs", kShortCurveLevel),
    };
}

} // namespace bench
