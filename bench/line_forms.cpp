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

// A line row: `dux` and `peer` each called once per random line.
template <class DuxLine, class PeerLine>
Row line_row(const char *name, DuxLine dux, const char *peer_label, PeerLine peer) {
    return {name,
            [dux](const Target &t) {
                const Uint32 colour = test_colour(t.surface);
                for (const Line &l : random_segments())
                    dux(t.surface, l, colour);
            },
            {{peer_label,
              [peer](const Target &t) {
                  const Uint32 colour = test_colour(t.surface);
                  for (const Line &l : random_segments())
                      peer(t.surface, l, colour);
              }}},
            line_pixels(random_segments())};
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
