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
 */
#ifndef DUX_PRIMITIVES_CIRCLE_WALK_H
#define DUX_PRIMITIVES_CIRCLE_WALK_H

namespace dux::detail {

class CircleWalk {
  public:
    // A radius below 0 is taken as 0: the walk is then the centre alone.
    explicit CircleWalk(int r) : r_(r < 0 ? 0 : r) {}

    int radius() const { return r_; }

    // visit(cx, cy) for every step, from (0, r) while cx <= cy.
    template <class Visit> void each_step(Visit &&visit) const {
        long long d = 1 - static_cast<long long>(r_), d_e = 3, d_se = 5 - 2 * static_cast<long long>(r_);
        int cx = 0, cy = r_;
        do {
            visit(cx, cy);
            if (d < 0) {
                d += d_e;
                d_e += 2;
                d_se += 2;
            } else {
                d += d_se;
                d_e += 2;
                d_se += 4;
                --cy;
            }
            ++cx;
        } while (cx <= cy);
    }

    // visit(dx, dy) for the eight points of every step, in the order
    // (cx, cy), (-cx, cy), (cx, -cy), (-cx, -cy), (cy, cx), (cy, -cx),
    // (-cy, cx), (-cy, -cx), as offsets from the centre.
    template <class Visit> void each_point(Visit &&visit) const {
        each_step([&](int cx, int cy) {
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
    int r_;
};

} // namespace dux::detail

#endif
