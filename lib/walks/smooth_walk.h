/*
 * The anti-aliased walk: a line shared out between pairs of pixels.
 *
 * A plain line lights one pixel per step along its major axis. An anti-aliased
 * line lights two neighbours across the minor axis instead, and splits the
 * colour between them by how close the true line passes to each. The walk
 * always runs downwards, from the upper end point to the lower one (so a line
 * and its reverse share out the same pixels), and covers the D - 1 interior
 * steps of the major axis, D being the larger of |dx| and |dy|; the two end
 * points themselves are the caller's.
 *
 * The position across the minor axis is kept as a 32-bit fraction, acc. Per
 * major step it grows by adj = (minor extent / D) as a 0.32 fixed-point value,
 * truncated to 16 bits of fraction; when the addition wraps past 2^32 the
 * line has crossed into the next row (or column), and the pair moves on by
 * one. The weight of the far pixel of the pair is then the top byte of acc:
 *
 *     (0, 0) to (10, 3): adj = (3 * 65536 / 10) * 65536 = 19660 * 65536
 *     step x      1     2     3     4     5     6     7     8     9
 *     wrapped     -     -     -   yes     -     -   yes     -     -
 *     near row    0     0     0     1     1     1     2     2     2
 *     w          76   153   230    51   127   204    25   102   179
 *     near gets 255 - w, the row below gets w.
 *
 * The wrap test is one unsigned comparison, and no floating point is needed.
 * Since adj <= minor / D * 2^32, the pair moves on at most minor - 1 times in
 * D - 1 steps: every pixel of every pair lies within the bounding box of the
 * end points.
 *
 * Straight lines (horizontal, vertical) and exact diagonals have nothing to
 * share out; straight() tells the caller to draw them as plain lines.
 *
 * Ranges: end points are ints, so the minor extent times 65536 is formed in 64
 * bits; for lines between signed 16-bit points this gives the same adj that
 * 32-bit arithmetic gives wherever that does not overflow, and the right one
 * where it would.
 */
#ifndef DUX_PRIMITIVES_SMOOTH_WALK_H
#define DUX_PRIMITIVES_SMOOTH_WALK_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "surface/compiler.h"
#include "walks/line_walk.h"

namespace dux::detail {

class SmoothWalk {
  public:
    SmoothWalk(int x1, int y1, int x2, int y2) {
        reversed_ = y1 > y2;
        start_ = reversed_ ? Point{x2, y2} : Point{x1, y1};
        const Point end = reversed_ ? Point{x1, y1} : Point{x2, y2};
        const int dx = std::abs(end.x - start_.x), dy = end.y - start_.y;
        const int xdir = end.x < start_.x ? -1 : 1;
        straight_ = dx == 0 || dy == 0 || dx == dy;
        const bool steep = dy > dx;
        span_ = steep ? dy : dx;
        const int minor = steep ? dx : dy;
        major_ = steep ? Point{0, 1} : Point{xdir, 0};
        minor_ = steep ? Point{xdir, 0} : Point{0, 1};
        if (!straight_)
            adj_ = static_cast<Uint32>(((static_cast<std::int64_t>(minor) << 16) / span_) << 16);
        last_step_ = span_ - 1;
    }

    // Horizontal, vertical or exactly diagonal: nothing to anti-alias.
    bool straight() const { return straight_; }
    // True when the walk starts at (x2, y2), the upper end.
    bool reversed() const { return reversed_; }
    // D: the major extent, whose interior steps the walk covers.
    int span() const { return span_; }

    // The upper end point, where the walk starts.
    int start_x() const { return start_.x; }
    int start_y() const { return start_.y; }

    // Keeps only the steps with a pixel of their pair in `box`: step k's
    // major coordinate is k steps on and its near pixel floor(k adj / 2^32)
    // minor steps, both monotonic in k, so those steps are one stretch,
    // found with a division or two per bound, and walked alone; their pixels
    // still need their own test (one of a pair may lie outside). False when
    // no step has a pixel in the box.
    bool keep_inside(int left, int top, int right, int bottom) {
        const bool steep = major_.y != 0;
        const StepRange along =
            steep ? steps_to(start_.y, 1, top, bottom) : steps_to(start_.x, major_.x, left, right);
        StepRange across =
            steep ? steps_to(start_.x, minor_.x, left, right) : steps_to(start_.y, 1, top, bottom);
        --across.first; // the far pixel is one minor step past the near one
        if (across.last < 0)
            return false;
        // floor(k adj / 2^32) >= j for k >= ceil(j 2^32 / adj), and <= j for
        // k adj < (j + 1) 2^32. With adj 0 (a line too flat for 16 bits of
        // fraction) the pair never moves across.
        const long long adj = adj_, whole = 1LL << 32, j_first = std::max(across.first, 0LL);
        long long first = std::max(first_step_, along.first),
                  last = std::min(last_step_, along.last);
        if (adj == 0) {
            if (j_first > 0)
                return false;
        } else {
            first = std::max(first, (j_first * whole + adj - 1) / adj);
            last = std::min(last, ((across.last + 1) * whole - 1) / adj);
        }
        if (first > last)
            return false;
        first_step_ = first;
        last_step_ = last;
        return true;
    }

    // visit(near_x, near_y, far_x, far_y, w) for each of the D - 1 interior
    // steps from the upper end down (or the stretch keep_inside() kept): near
    // is owed 255 - w, far is owed w.
    template <class Visit> void each_pair(Visit &&visit) const {
        run(start_, major_, minor_,
            [&](Point near, Point far, Uint8 w) { visit(near.x, near.y, far.x, far.y, w); });
    }

    // The same pairs as pixel addresses, visit(near, far, w), where `start` is
    // the address of the upper end point and every pixel of the line's
    // bounding box lies inside the pixel memory.
    template <class Visit>
    void each_pixel_pair(Uint8 *start, int bytes_per_pixel, int pitch, Visit &&visit) const {
        run(start, byte_step(major_.x, major_.y, bytes_per_pixel, pitch),
            byte_step(minor_.x, minor_.y, bytes_per_pixel, pitch), visit);
    }

  private:
    struct Point {
        int x, y;
        Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    };

    // The walk itself, on any position that a step can be added to.
    template <class Pos, class StepT, class Visit>
    void run(Pos near, StepT major, StepT minor, Visit &&visit) const {
        // Placed at the step before the first one walked.
        const long long before = first_step_ - 1;
        const Uint32 adj = adj_;
        Uint32 acc = static_cast<Uint32>(before * adj);
        near = moved(moved(near, major, before), minor, before * adj >> 32);
        const StepT both = major + minor;
        for (long long left = last_step_ - before; left > 0; --left) {
            const Uint32 old = acc;
            acc += adj;
            // On a short line the wraps follow no pattern a predictor can
            // learn: the step is chosen, not branched to.
            const bool wrapped = unpredictable(acc <= old);
            near = near + (wrapped ? both : major);
            visit(near, near + minor, static_cast<Uint8>(acc >> 24));
        }
    }

    // A position `count` steps on.
    static Point moved(Point p, Point step, long long count) {
        return {p.x + static_cast<int>(step.x * count), p.y + static_cast<int>(step.y * count)};
    }
    static Uint8 *moved(Uint8 *p, std::ptrdiff_t step, long long count) {
        return p + step * count;
    }

    Point start_{0, 0}, major_{0, 0}, minor_{0, 0};
    int span_ = 0;
    Uint32 adj_ = 0;
    long long first_step_ = 1, last_step_ = 0; // the interior steps walked
    bool straight_ = true, reversed_ = false;
};

// The weight an anti-aliased line gives a pixel, scaled by the line's own
// alpha: the weight itself when the line is opaque, else the integer part of
// weight * alpha / 255 worked out in single precision.
class Intensity {
  public:
    explicit Intensity(Uint8 alpha)
        : opaque_(alpha == 255), scale_(static_cast<float>(alpha) / 255.0f) {}

    Uint8 operator()(int weight) const {
        if (opaque_)
            return static_cast<Uint8>(weight);
        return static_cast<Uint8>(static_cast<int>(static_cast<float>(weight) * scale_));
    }

  private:
    bool opaque_;
    float scale_;
};

// Intensity's values for every weight, worked out once: for a figure of many
// anti-aliased lines at one alpha, a table read in place of two conversions
// and a product per pixel.
class IntensityTable {
  public:
    explicit IntensityTable(Uint8 alpha) {
        const Intensity scaled(alpha);
        for (int w = 0; w < 256; ++w)
            value_[w] = scaled(w);
    }
    Uint8 operator()(int weight) const { return value_[weight]; }

  private:
    Uint8 value_[256];
};

} // namespace dux::detail

#endif
