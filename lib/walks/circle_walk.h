/*
 * The circle walk: the midpoint rule with second-order differences.
 *
 * One eighth of a circle of radius r is walked from the top, (0, r), to the
 * diagonal. At every step cx grows by one; cy stays or drops by one, whichever
 * keeps the point nearer the true circle. The decision variable d is the
 * circle's equation at the midpoint between the two candidates, and its two
 * increments dE and dSE change by constant amounts from step to step, so the
 * walk needs no multiplication:
 *
 *     r = 3      cx  cy   d    dE  dSE     next
 *                 0   3  -2     3   -1     d < 0: stay
 *                 1   3   1     5    1     d >= 0: cy drops
 *                 2   2   2     7    5     cx > cy: done
 *
 * Each step (cx, cy) stands for the eight points (+-cx, +-cy) and (+-cy, +-cx)
 * around the centre, repeated where they coincide: on the axes (cx = 0) and on
 * the diagonal (cx = cy). The walk takes about r / sqrt(2) steps.
 *
 * The terms are 64-bit: d and dSE reach several times r, and r may be any
 * int, so 16- or 32-bit terms would overflow for large radii.
 *
 * The state at any step has a closed form, so the walk can start anywhere.
 * d is the circle's equation at the midpoint below the next point,
 *
 *     d = (cx + 1)^2 + cy^2 - cy - r^2,   dE = 2 cx + 3,   dSE = 2 (cx - cy) + 5,
 *
 * and cy at step n is the largest m with m (m - 1) < r^2 - n^2 (r >= 1): true
 * at n = 0, and kept by each step, since d < 0 says exactly that cy still
 * qualifies at n + 1, while otherwise cy - 1 does (it qualified at n with room
 * 2 (cy - n) - 1 > 0 to spare, for every step before the diagonal). So cy >=
 * a holds for the steps n with n^2 < r^2 - a (a - 1): a prefix of the walk.
 * Every term, r^2 included, fits 64 bits for any int radius.
 */
#ifndef DUX_PRIMITIVES_CIRCLE_WALK_H
#define DUX_PRIMITIVES_CIRCLE_WALK_H

#include "walks/conic_window.h"

namespace dux::detail {

class CircleWalk {
  public:
    // A radius below 0 is taken as 0: the walk is then the centre alone.
    explicit CircleWalk(int r) : r_(r < 0 ? 0 : r) {}

    int radius() const { return r_; }

    // visit(cx, cy) for every step, from (0, r) while cx <= cy.
    template <class Visit> void each_step(Visit &&visit) const {
        long long d = 1 - static_cast<long long>(r_), d_e = 3,
                  d_se = 5 - 2 * static_cast<long long>(r_);
        int cx = 0, cy = r_;
        do {
            visit(cx, cy);
            if (advance(d, d_e, d_se))
                --cy;
            ++cx;
        } while (cx <= cy);
    }

    // visit(cx, cy, new_cy) for the steps from first to last (fewer if the
    // walk ends sooner), new_cy telling whether cy differs from the step
    // before (true at step 0).
    template <class Visit> void each_step_between(StepRange steps, Visit &&visit) const {
        if (steps.empty() || steps.first > r_) // the walk ends before r
            return;
        long long cx = steps.first, cy = cx == 0 ? r_ : cy_at(cx);
        if (cx > cy)
            return;
        const long long r2 = static_cast<long long>(r_) * r_;
        long long d = (cx + 1) * (cx + 1) + (cy * cy - r2) - cy;
        long long d_e = 2 * cx + 3, d_se = 2 * (cx - cy) + 5;
        bool new_cy = cx == 0 || cy_at(cx - 1) != cy;
        do {
            visit(static_cast<int>(cx), static_cast<int>(cy), new_cy);
            new_cy = advance(d, d_e, d_se);
            if (new_cy)
                --cy;
            ++cx;
        } while (cx <= cy && cx <= steps.last);
    }

    // The steps with a point in the window: (+-cx, +-cy) needs cx among the
    // window's column magnitudes and cy among its row magnitudes, (+-cy,
    // +-cx) the other way round.
    template <class Visit> void each_step_seen(const Window &window, Visit &&visit) const {
        if (walks_whole(window, r_, r_))
            return each_step_between({0, kFarOffset}, visit);
        const Reach columns = columns_of(window), rows = rows_of(window);
        walk_ranges(meet({columns.lo, columns.hi}, steps_with_cy_in(rows)),
                    meet({rows.lo, rows.hi}, steps_with_cy_in(columns)),
                    [&](StepRange steps) { each_step_between(steps, visit); });
    }

    // The steps of a disc that fill a row in the window: the rows +-cy, cx
    // either side, need cy among the row magnitudes and cx reaching the
    // nearest column; the rows +-cx, cy either side, the other way round.
    template <class Visit> void each_row_step_seen(const Window &window, Visit &&visit) const {
        if (walks_whole(window, r_, r_))
            return each_step_between({0, kFarOffset}, visit);
        const Reach columns = columns_of(window), rows = rows_of(window);
        if (columns.empty())
            return;
        walk_ranges(meet(steps_with_cy_in(rows), {columns.lo, kFarOffset}),
                    meet({rows.lo, rows.hi}, {0, last_step_with_cy_at_least(columns.lo)}),
                    [&](StepRange steps) { each_step_between(steps, visit); });
    }

    // visit(dx, dy) for the eight points of every step with a point in the
    // window, in the order (cx, cy), (-cx, cy), (cx, -cy), (-cx, -cy), (cy,
    // cx), (cy, -cx), (-cy, cx), (-cy, -cx), as offsets from the centre.
    template <class Visit> void each_point(const Window &window, Visit &&visit) const {
        each_step_seen(window, [&](int cx, int cy, bool) {
            visit(cx, cy);
            visit(-cx, cy);
            visit(cx, -cy);
            visit(-cx, -cy);
            visit(cy, cx);
            visit(cy, -cx);
            visit(-cy, cx);
            visit(-cy, -cx);
        });
    }

  private:
    // One step of the midpoint rule on the decision terms; true when cy drops
    // (d >= 0: the midpoint lies on or outside the circle).
    static bool advance(long long &d, long long &d_e, long long &d_se) {
        const bool drop = d >= 0;
        d += drop ? d_se : d_e;
        d_e += 2;
        d_se += drop ? 4 : 2;
        return drop;
    }

    // cy at step n >= 1 of the walk (n <= cy there, so r^2 - n^2 > 0).
    long long cy_at(long long n) const {
        const long long k = static_cast<long long>(r_) * r_ - n * n;
        const long long s = isqrt(static_cast<unsigned long long>(k));
        return s * (s + 1) < k ? s + 1 : s;
    }

    // The last step with cy >= a: -1 when there is none, and past every step
    // when every step qualifies.
    long long last_step_with_cy_at_least(long long a) const {
        if (a <= 0)
            return kFarOffset;
        if (a > r_)
            return -1;
        // n^2 < r^2 - a (a - 1), where the right side is at least r > 0.
        const long long k = static_cast<long long>(r_) * r_ - a * (a - 1);
        return isqrt(static_cast<unsigned long long>(k - 1));
    }

    // The steps whose cy is among the magnitudes (cy only falls).
    StepRange steps_with_cy_in(const Reach &m) const {
        if (m.empty())
            return {0, -1};
        return {last_step_with_cy_at_least(m.hi + 1) + 1, last_step_with_cy_at_least(m.lo)};
    }

    int r_;
};

} // namespace dux::detail

#endif
