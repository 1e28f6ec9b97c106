/*
 * The curve walk: a cubic Bezier curve as a chain of straight segments.
 *
 * The curve through control points P1..P4 is, per coordinate,
 *
 *     B(t) = U t^3 + V t^2 + W t + P1,   U = -P1 + 3 P2 - 3 P3 + P4,
 *                                        V = 3 P1 - 6 P2 + 3 P3,
 *                                        W = 3 P2 - 3 P1,
 *
 * and is sampled at n = 2^level equal steps s = 1 / n of t. A cubic's third
 * difference is constant, so forward differencing walks from one sample to
 * the next with three additions per coordinate and no multiplication:
 *
 *     D1 = U s^3 + V s^2 + W s    B(t + s) - B(t) at t = 0
 *     D2 = 6 U s^3 + 2 V s^2      the change of D1 per step, at t = 0
 *     D3 = 6 U s^3                the change of D2 per step, always
 *
 *     point += D1;  D1 += D2;  D2 += D3        (in this order, n times)
 *
 * All of it is single precision, so the samples drift from the exact curve
 * slightly, and the drift is part of the result: two builds must agree on it,
 * so nothing here may be reordered or fused. Each sample is truncated toward
 * zero to a pixel; a segment whose two pixels coincide is skipped.
 *
 * The level is clamped to 1..15, so n runs from 2 to 32768.
 *
 * Ranges: the exact curve stays inside the hull of its control points, but
 * the single-precision walk may drift a little beyond, and a 16-bit pixel
 * would then wrap to the far side of the plane. Pixels are therefore ints,
 * held within -65536..65535 (the walk never comes near that for 16-bit control
 * points, so no sample that fits 16 bits is changed), which keeps every
 * segment within what the line walks and the clipper take.
 */
#ifndef DUX_PRIMITIVES_CURVE_WALK_H
#define DUX_PRIMITIVES_CURVE_WALK_H

#include <algorithm>

#include "surface/clip.h"
#include "surface/compiler.h"

namespace dux::detail {

class CurveWalk {
  public:
    static constexpr int kMinLevel = 1, kMaxLevel = 15;

    // Control points as x1, y1, ..., x4, y4.
    CurveWalk(const int (&x)[4], const int (&y)[4], int level)
        : n_(1 << std::clamp(level, kMinLevel, kMaxLevel)), x_(x, n_), y_(y, n_) {}

    int segments() const { return n_; }

    // visit(xa, ya, xb, yb) for every segment that is not skipped, from P1 on.
    template <class Visit> void each_segment(Visit &&visit) const {
        Axis x = x_, y = y_;
        int px = x.pixel(), py = y.pixel();
        for (int k = 0; k < n_; ++k) {
            x.step();
            y.step();
            const int nx = x.pixel(), ny = y.pixel();
            if (nx != px || ny != py)
                visit(px, py, nx, ny);
            px = nx;
            py = ny;
        }
    }

    // Most samples a run of each_run() holds.
    static constexpr int kRun = 64;

    // The samples' pixels a run at a time, for a caller that draws many
    // segments from one buffer: visit(xs, ys, count, box), where xs[0], ys[0]
    // is the pixel the run starts from (P1, or the last pixel of the run
    // before), xs[1..count], ys[1..count] are the next `count` samples' pixels
    // and `box` holds all count + 1 of them. Consecutive equal pixels are left
    // in: the caller skips them as each_segment() does.
    template <class Visit> void each_run(Visit &&visit) const {
        Axis x = x_, y = y_;
        int xs[kRun + 1], ys[kRun + 1];
        xs[0] = x.pixel();
        ys[0] = y.pixel();
        for (int done = 0, count = 0; done < n_; done += count) {
            count = std::min(kRun, n_ - done);
            const Box box = fill_run(x, y, xs, ys, count);
            visit(static_cast<const int *>(xs), static_cast<const int *>(ys), count, box);
            xs[0] = xs[count];
            ys[0] = ys[count];
        }
    }

  private:
    // One coordinate's sample and its differences.
    struct Axis {
        Axis(const int (&p)[4], int n) : at(static_cast<float>(p[0])) {
            const float u = static_cast<float>(-p[0] + 3 * p[1] - 3 * p[2] + p[3]);
            const float v = static_cast<float>(3 * p[0] - 6 * p[1] + 3 * p[2]);
            const float w = static_cast<float>(3 * p[1] - 3 * p[0]);
            const float s = 1.0f / static_cast<float>(n);
            const float s2 = s * s, s3 = s2 * s;
            d1 = u * s3 + v * s2 + w * s;
            d2 = 6.0f * u * s3 + 2.0f * v * s2;
            d3 = 6.0f * u * s3;
        }
        void step() { step(at, d1, d2, d3); }
        static void step(float &at, float &d1, float &d2, float d3) {
            at += d1;
            d1 += d2;
            d2 += d3;
        }
        int pixel() const { return pixel(at); }
        static int pixel(float at) {
            return static_cast<int>(std::clamp(at, -65536.0f, 65535.0f));
        }

        float at, d1, d2, d3;
    };

    // Steps both axes `count` times, storing the pixels from xs[1], ys[1] on,
    // and returns their box with xs[0], ys[0]. Out of line, so that the walk
    // keeps its state in registers here even though what the caller does
    // with a run (clipping a segment) may call functions that would not.
    DUX_NOINLINE static Box fill_run(Axis &x, Axis &y, int *xs, int *ys, int count) {
        float xat = x.at, xd1 = x.d1, xd2 = x.d2;
        float yat = y.at, yd1 = y.d1, yd2 = y.d2;
        const float xd3 = x.d3, yd3 = y.d3;
        Box box{xs[0], ys[0], xs[0], ys[0]};
        for (int k = 1; k <= count; ++k) {
            Axis::step(xat, xd1, xd2, xd3);
            Axis::step(yat, yd1, yd2, yd3);
            const int px = Axis::pixel(xat), py = Axis::pixel(yat);
            box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px),
                   std::max(box.bottom, py)};
            xs[k] = px;
            ys[k] = py;
        }
        x.at = xat;
        x.d1 = xd1;
        x.d2 = xd2;
        y.at = yat;
        y.d1 = yd1;
        y.d2 = yd2;
        return box;
    }

    int n_;
    Axis x_, y_;
};

} // namespace dux::detail

#endif
