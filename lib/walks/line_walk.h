/*
 * The line walk: the one stepping rule of every general line.
 *
 * A line from (x1, y1) to (x2, y2) covers nx = |x2 - x1| + 1 columns and
 * ny = |y2 - y1| + 1 rows. The axis with more of them is the major axis (x on
 * a tie, so exact diagonals are x-major); n is its count and m the other one.
 * The walk visits n points. The major coordinate steps towards the end after
 * every point; an error term e, starting at 0, grows by m per point, and each
 * time it reaches n it drops by n and the minor coordinate steps too:
 *
 *     (0, 0) to (3, 1): n = 4, m = 2
 *     point   (0,0)   (1,0)   (2,1)   (3,1)
 *     e after   2     4 -> 0    2     4 -> 0      the minor step comes late
 *
 * Point k (from 0) therefore sits floor(k * m / n) minor steps from the start:
 * the first point is (x1, y1) and the last, floor((n - 1) * m / n) = m - 1
 * steps on, is (x2, y2). Since e starts at 0 rather than n / 2 the minor steps
 * are not centred, and walking the line backwards does not in general give the
 * same pixels: (0, 0) to (2, 1) visits (1, 0), (2, 1) to (0, 0) visits (1, 1).
 *
 * All counts are int: n and m reach 65536 and e stays below n + m, so lines
 * between any two signed 16-bit points are walked exactly, however long.
 *
 * One rule, two kinds of position. each_point() walks coordinates and hands
 * every (x, y) to the caller (the Each forms, blended and gradient lines);
 * each_pixel() walks a byte address with steps precomputed from the depth and
 * pitch, so that a clipped line's inner loop is one store, one addition to e,
 * one comparison and one or two pointer additions. Variants of the byte walk
 * serve figures with other costs: each_pixel_unbranched() for chains of short
 * lines, side_by_side() (two lines at once) for stores whose order does not
 * matter, each_pixel_in_runs() (a row or column of points at a time) for the
 * stores of one line, each_pixel_in_blocks() for lines that prepare something
 * per point a block at a time.
 *
 * A chain of lines in which each line starts where the one before ends (an
 * outline) may leave each line's last point out (leave_out_last()), so that
 * a blended joint is blended once; what is left is the first n - 1 points of
 * the same walk, never the walk of a shorter line, which in general steps
 * differently.
 */
#ifndef DUX_PRIMITIVES_LINE_WALK_H
#define DUX_PRIMITIVES_LINE_WALK_H

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "surface/compiler.h"

namespace dux::detail {

// Bytes from a pixel to its neighbour dx columns and dy rows on (each -1, 0
// or 1), for walks over pixel memory.
inline std::ptrdiff_t byte_step(int dx, int dy, int bytes_per_pixel, int pitch) {
    return static_cast<std::ptrdiff_t>(dx) * bytes_per_pixel +
           static_cast<std::ptrdiff_t>(dy) * pitch;
}

// The steps k, taken in direction d (-1 or 1) from `start`, that land on
// lo..hi: first..last, empty when last < first. What the walks cut to a box
// (keep_inside) find their stretch from, one axis at a time.
struct StepRange {
    long long first, last;
};
inline StepRange steps_to(int start, int d, int lo, int hi) {
    const long long from = start;
    return d > 0 ? StepRange{lo - from, hi - from} : StepRange{from - hi, from - lo};
}

class LineWalk {
  public:
    LineWalk(int x1, int y1, int x2, int y2) : x1_(x1), y1_(y1) {
        const int dx = x2 - x1, dy = y2 - y1;
        const Step along_x{dx < 0 ? -1 : 1, 0}, along_y{0, dy < 0 ? -1 : 1};
        const int nx = std::abs(dx) + 1, ny = std::abs(dy) + 1;
        const bool x_major = nx >= ny;
        n_ = x_major ? nx : ny;
        m_ = x_major ? ny : nx;
        major_ = x_major ? along_x : along_y;
        minor_ = x_major ? along_y : along_x;
        visits_ = n_;
    }

    // Number of points of the whole walk: the larger of the column and row
    // counts, at least 1.
    int points() const { return n_; }

    // Leaves the last point, (x2, y2), out of each_point() and each_pixel():
    // for a chain of lines in which the next line starts at that point and
    // draws it. The steps stay the whole line's, so the points left are
    // exactly the whole walk's first n - 1 (none for a line of one point).
    // The other byte walks take every point and are not for such a walk.
    void leave_out_last() { visits_ = n_ - 1; }

    // Keeps only the points that lie in `box` (after leave_out_last(), if
    // called): point k's major coordinate is k steps on and its minor one
    // floor(k m / n) steps, both monotonic in k, so the points in the box are
    // one stretch k = first..last of the walk, found with a division or two
    // per bound. The walk then starts at point `first`, with its error term
    // k m mod n, and visits the stretch alone: exactly the points a test of
    // each would keep, at a cost that follows them, however long the line.
    // each_point() and each_pixel() walk it, from (start_x(), start_y()).
    // False, keeping nothing, when no point lies in the box.
    bool keep_inside(int left, int top, int right, int bottom) {
        const bool x_major = major_.x != 0;
        const StepRange along =
            x_major ? steps_to(x1_, major_.x, left, right) : steps_to(y1_, major_.y, top, bottom);
        const StepRange across =
            x_major ? steps_to(y1_, minor_.y, top, bottom) : steps_to(x1_, minor_.x, left, right);
        if (across.last < 0)
            return false;
        // floor(k m / n) >= j for k >= ceil(j n / m); floor(k m / n) <= j for
        // k m < (j + 1) n, that is k <= floor(((j + 1) n - 1) / m).
        const long long n = n_, m = m_, j_first = std::max(across.first, 0LL);
        const long long first = std::max({0LL, along.first, (j_first * n + m - 1) / m});
        const long long last = std::min(
            {static_cast<long long>(visits_) - 1, along.last, ((across.last + 1) * n - 1) / m});
        if (first > last)
            return false;
        const long long minor_steps = first * m / n;
        x1_ += static_cast<int>(major_.x * first + minor_.x * minor_steps);
        y1_ += static_cast<int>(major_.y * first + minor_.y * minor_steps);
        e0_ = static_cast<int>(first * m % n);
        visits_ = static_cast<int>(last - first + 1);
        return true;
    }

    // The first point visited: (x1, y1) unless keep_inside() moved it on.
    int start_x() const { return x1_; }
    int start_y() const { return y1_; }

    // visit(x, y) for every point, from (x1, y1) to (x2, y2).
    template <class Visit> void each_point(Visit &&visit) const {
        run(Point{x1_, y1_}, major_, minor_, [&](Point p) { visit(p.x, p.y); });
    }

    // visit(pixel) for every point, where `first` is the address of (x1, y1)
    // and every point of the line lies inside the pixel memory.
    template <class Visit>
    void each_pixel(Uint8 *first, int bytes_per_pixel, int pitch, Visit &&visit) const {
        run(first, byte_step(major_, bytes_per_pixel, pitch),
            byte_step(minor_, bytes_per_pixel, pitch), visit);
    }

    // each_pixel() with no branch on whether the minor coordinate steps, and
    // returning the address of (x2, y2), where a line drawn on from this one's
    // end starts: for the many short lines of a figure drawn as a chain (a
    // curve), where the pattern of minor steps changes from line to line too
    // soon for a branch predictor to learn it, and a mispredicted branch costs
    // more than the conditional moves that replace it. (On one long line the
    // pattern repeats, the predictor learns it, and the branch is the
    // quicker.)
    template <class Visit>
    Uint8 *each_pixel_unbranched(Uint8 *first, int bytes_per_pixel, int pitch,
                                 Visit &&visit) const {
        assert(visits_ == n_ && e0_ == 0);
        const std::ptrdiff_t major = byte_step(major_, bytes_per_pixel, pitch),
                             both = major + byte_step(minor_, bytes_per_pixel, pitch);
        const int n = n_, m = m_; // see each_pixel_in_blocks()
        Uint8 *at = first;
        visit(at);
        for (int e = 0, left = n - 1; left > 0; --left) {
            step_unbranched(e, at, m, n, major, both);
            visit(at);
        }
        return at;
    }

    // visit(pixel) for every point, a run at a time, where a run is the
    // points that share a minor coordinate. Point k lies floor(k m / n) minor
    // steps on, so run j (0 <= j < m) holds the points k with
    // j n <= k m < (j + 1) n: from s_j = ceil(j n / m) up to s_{j+1} - 1.
    // With n = q m + r, write j n = s_j m - b_j (0 <= b_j < m, b_0 = 0); then
    // (j + 1) n = (s_j + q) m + (r - b_j), so run j has q + 1 points when
    // b_j < r, and b_{j+1} = b_j + m - r, else q points and b_{j+1} = b_j - r.
    // A run is a loop of q points, the same count for every run of the line,
    // which a branch predictor learns, and then its last point when it has
    // q + 1. One error term per run instead of one per point: a line of
    // gentle slope costs little more than its stores. The points come once
    // each, in the walk's order, as from each_pixel(). Measured on the
    // benchmark's 1000 random opaque lines against each_pixel_unbranched(),
    // in one session, the runs take about 30 % less time at 16 bits per
    // pixel and 15 to 25 % less at 32.
    template <class Visit>
    void each_pixel_in_runs(Uint8 *first, int bytes_per_pixel, int pitch, Visit &&visit) const {
        assert(visits_ == n_ && e0_ == 0);
        const std::ptrdiff_t major = byte_step(major_, bytes_per_pixel, pitch),
                             minor = byte_step(minor_, bytes_per_pixel, pitch);
        const int n = n_, m = m_; // see each_pixel_in_blocks()
        const int q = n / m, r = n % m;
        // Runs of up to 8 points with their count fixed, so that their
        // stores unroll; longer ones in a loop.
        runs_of(std::make_integer_sequence<int, 9>{}, first, m, q, r, major, minor, visit);
    }

    // Two lines walked side by side: visit(pixel) for every point of a, from
    // the address a_first of its first point, and of b, from b_first, a
    // point of each in turn, then the rest of the longer. On one walk each
    // point's step waits on the error term of the point before; two walks
    // have two such chains, independent, and the processor runs them side
    // by side. Each point is visited once, in an order of its own: for the
    // lines of a chain (a curve) stored in one colour.
    template <class Visit>
    static void side_by_side(const LineWalk &a, Uint8 *a_first, const LineWalk &b, Uint8 *b_first,
                             int bytes_per_pixel, int pitch, Visit &&visit) {
        assert(a.visits_ == a.n_ && b.visits_ == b.n_ && a.e0_ == 0 && b.e0_ == 0);
        const std::ptrdiff_t a_major = byte_step(a.major_, bytes_per_pixel, pitch),
                             a_both = a_major + byte_step(a.minor_, bytes_per_pixel, pitch),
                             b_major = byte_step(b.major_, bytes_per_pixel, pitch),
                             b_both = b_major + byte_step(b.minor_, bytes_per_pixel, pitch);
        const int a_n = a.n_, a_m = a.m_, b_n = b.n_, b_m = b.m_;
        Uint8 *a_at = a_first, *b_at = b_first;
        int a_e = 0, b_e = 0;
        visit(a_at);
        visit(b_at);
        const int together = std::min(a_n, b_n);
        for (int left = together - 1; left > 0; --left) {
            step_unbranched(a_e, a_at, a_m, a_n, a_major, a_both);
            visit(a_at);
            step_unbranched(b_e, b_at, b_m, b_n, b_major, b_both);
            visit(b_at);
        }
        // The longer one's rest, on its own.
        const bool a_longer = a_n > b_n;
        int e = a_longer ? a_e : b_e;
        const int m = a_longer ? a_m : b_m, n = a_longer ? a_n : b_n;
        const std::ptrdiff_t major = a_longer ? a_major : b_major,
                             both = a_longer ? a_both : b_both;
        Uint8 *at = a_longer ? a_at : b_at;
        for (int left = n - together; left > 0; --left) {
            step_unbranched(e, at, m, n, major, both);
            visit(at);
        }
    }

    // each_pixel() in blocks of up to `block` points: begin(count) before each
    // block, then visit(pixel, i) for its points, i counting from 0 in each
    // block. Work that is cheaper done for many points at once (a colour for
    // each) goes in begin(). The minor step is chosen without a branch, as in
    // each_pixel_unbranched(): on random slopes the branch is a coin toss.
    // Returns the address of (x2, y2).
    template <class Begin, class Visit>
    Uint8 *each_pixel_in_blocks(Uint8 *first, int bytes_per_pixel, int pitch, int block,
                                Begin &&begin, Visit &&visit) const {
        assert(visits_ == n_ && e0_ == 0);
        const std::ptrdiff_t major = byte_step(major_, bytes_per_pixel, pitch),
                             minor = byte_step(minor_, bytes_per_pixel, pitch);
        // The counts copied out of the object: a store through a 32-bit pixel
        // may alias an int member, which would then be read again after each.
        const int n = n_, m = m_;
        Uint8 *at = first;
        int e = 0;
        for (int done = 0, count = 0; done < n; done += count) {
            count = std::min(block, n - done);
            begin(count);
            int i = 0;
            if (done == 0)
                visit(at, i++);
            for (; i < count; ++i) {
                const int kept = e + m, wrapped = kept - n;
                const bool wraps = unpredictable(wrapped >= 0);
                e = wraps ? wrapped : kept;
                at += wraps ? major + minor : major;
                visit(at, i);
            }
        }
        return at;
    }

  private:
    // One step of the rule without a branch (both outcomes, and a choice
    // between them): e grows by m, and when it reaches n drops by n while the
    // address takes both steps, else the major one alone.
    DUX_ALWAYS_INLINE static void step_unbranched(int &e, Uint8 *&at, int m, int n,
                                                  std::ptrdiff_t major, std::ptrdiff_t both) {
        const int kept = e + m, wrapped = kept - n;
        const bool wraps = unpredictable(wrapped >= 0);
        e = wraps ? wrapped : kept;
        at += wraps ? both : major;
    }

    // runs<q>() when q is one of Counts (1 to 8 as called), else runs<0>():
    // a compiler makes the tests one jump table, as for a switch.
    template <int... Counts, class Visit>
    static void runs_of(std::integer_sequence<int, 0, Counts...>, Uint8 *at, int m, int q, int r,
                        std::ptrdiff_t major, std::ptrdiff_t minor, Visit &visit) {
        const bool fixed =
            ((q == Counts && (runs<Counts>(at, m, q, r, major, minor, visit), true)) || ...);
        if (!fixed)
            runs<0>(at, m, q, r, major, minor, visit);
    }

    // The runs of each_pixel_in_runs(), q points each or one more; Fixed is
    // q when known at compile time, else 0.
    template <int Fixed, class Visit>
    DUX_ALWAYS_INLINE static void runs(Uint8 *at, int m, int q, int r, std::ptrdiff_t major,
                                       std::ptrdiff_t minor, Visit &visit) {
        const int count = Fixed != 0 ? Fixed : q;
        for (int b = 0, left = m; left > 0; --left) {
            for (int i = 0; i < count; ++i)
                visit(at + i * major);
            // A branch: on a line the long and short runs come in a pattern
            // that a predictor mostly learns, and the branch keeps the chain
            // from run to run shorter than a conditional move's.
            if (b < r) {
                visit(at + count * major);
                b += m - r;
                at += major;
            } else {
                b -= r;
            }
            at += count * major + minor;
        }
    }

    struct Step {
        int x, y; // each -1, 0 or 1
    };
    struct Point {
        int x, y;
        Point &operator+=(Step s) {
            x += s.x;
            y += s.y;
            return *this;
        }
    };

    static std::ptrdiff_t byte_step(Step s, int bytes_per_pixel, int pitch) {
        return detail::byte_step(s.x, s.y, bytes_per_pixel, pitch);
    }

    // The rule itself, on any position that a step can be added to, for the
    // points visited. The steps after the last of them are never taken, so a
    // byte position never leaves the line's own pixels.
    template <class Pos, class StepT, class Visit>
    void run(Pos at, StepT major, StepT minor, Visit &&visit) const {
        if (visits_ == 0)
            return;
        visit(at);
        for (int e = e0_, left = visits_ - 1; left > 0; --left) {
            step(e, m_, n_, at, major, minor);
            visit(at);
        }
    }

    // From one point to the next.
    template <class Pos, class StepT>
    static void step(int &e, int m, int n, Pos &at, StepT major, StepT minor) {
        e += m;
        if (e >= n) {
            e -= n;
            at += minor;
        }
        at += major;
    }

    int x1_, y1_; // the first point visited
    int n_, m_;
    int visits_; // n_, or n_ - 1 with the last point left out, or the stretch kept
    int e0_ = 0; // the error term at the first point visited
    Step major_, minor_;
};

} // namespace dux::detail

#endif
