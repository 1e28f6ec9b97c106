/*
 * The ellipse walk: a circle of the larger radius, scaled on the other axis.
 *
 * A circle of radius R = max(rx, ry) (ry on a tie) is followed from its top in
 * fixed point with 6 fraction bits, by the rotation-like pair of updates
 *
 *     iy += ix / R;  ix -= iy / R       (truncating, the second with the new iy)
 *
 * which keeps (ix, iy) close to a circle of radius R * 64. Each step rounds
 * the point to whole pixels, h = (ix + 32) >> 6 and i = (iy + 32) >> 6, and
 * the walk runs while i < h held at the step just taken: one eighth of the
 * circle, from the axis to just past the diagonal. Scaling h and i by the
 * smaller radius over R gives two points of the ellipse per step, one in each
 * eighth next to the long axis's end:
 *
 *     rx > ry:  (i, j) and (h, k),  j = ry h / rx,  k = ry i / rx
 *     rx <= ry: (k, h) and (j, i),  k = rx i / ry,  j = rx h / ry
 *
 *     rx = 5, ry = 3      h  i    j  k    points (and their mirrors)
 *                         5  0    3  0    (0, 3)  (5, 0)
 *                         5  1    3  0    (1, 3)
 *                         4  2    2  1    (2, 2)  (4, 1)
 *                         4  3    2  1    (3, 2)
 *                         3  4    1  2    (stop: i >= h)
 *
 * A point is drawn only when it differs from the previous step's and lies
 * before the diagonal, so the outline repeats no point; the filled form keeps
 * the last two rows it filled instead, and fills every row exactly once.
 *
 * Every term is 64-bit: ix reaches R * 64 and the scalings multiply two radii,
 * which overflow 32 bits for radii from 46341 up (and 16 bits far sooner).
 */
#ifndef DUX_PRIMITIVES_OVAL_WALK_H
#define DUX_PRIMITIVES_OVAL_WALK_H

#include <limits>

namespace dux::detail {

class OvalWalk {
  public:
    // Radii below 1 are raised to 1.
    OvalWalk(int rx, int ry) : rx_(rx < 1 ? 1 : rx), ry_(ry < 1 ? 1 : ry) {}

    int rx() const { return rx_; }
    int ry() const { return ry_; }

    // visit(h, i) for every step of the fixed-point circle.
    template <class Visit> void each_step(Visit &&visit) const {
        const long long r = rx_ > ry_ ? rx_ : ry_;
        long long ix = r * 64, iy = 0, h, i;
        do {
            h = (ix + 32) >> 6;
            i = (iy + 32) >> 6;
            visit(h, i);
            iy += ix / r;
            ix -= iy / r;
        } while (i < h);
    }

    // visit(a, b) for every group of the outline: the point (a, b) and its
    // mirrors, in the walk's order.
    template <class Visit> void each_group(Visit &&visit) const {
        long long prev_i = kNone, prev_h = kNone, prev_j = kNone, prev_k = kNone;
        const long long rx = rx_, ry = ry_;
        each_step([&](long long h, long long i) {
            long long j, k;
            if (rx > ry) {
                j = ry * h / rx;
                k = ry * i / rx;
                if ((i != prev_i || j != prev_j) && i < prev_h)
                    visit(i, j);
                if ((h != prev_h || k != prev_k) && i < h)
                    visit(h, k);
            } else {
                k = rx * i / ry;
                j = rx * h / ry;
                if ((k != prev_k || h != prev_h) && i < h)
                    visit(k, h);
                if ((j != prev_j || i != prev_i) && i < prev_h)
                    visit(j, i);
            }
            prev_i = i;
            prev_h = h;
            prev_j = j;
            prev_k = k;
        });
    }

    // visit(n, half) for every row pair of the filled form: the rows n above
    // and below the centre (the centre row once when n = 0), each from
    // half-width left of the centre to half-width right.
    template <class Visit> void each_row_pair(Visit &&visit) const {
        long long a = kNone, b = kNone;
        const long long rx = rx_, ry = ry_;
        each_step([&](long long h, long long i) {
            if (rx > ry) {
                const long long j = ry * h / rx, k = ry * i / rx;
                if (j != a && j != b) {
                    visit(j, i);
                    a = j;
                }
                if (k != b && k != a && k != j) {
                    visit(k, h);
                    b = k;
                }
            } else {
                if (h != a && h != b) {
                    visit(h, rx * i / ry);
                    a = h;
                }
                if (i != b && i != a && i != h) {
                    visit(i, rx * h / ry);
                    b = i;
                }
            }
        });
    }

  private:
    // "No previous value": greater than any offset the walk produces.
    static constexpr long long kNone = std::numeric_limits<long long>::max();

    int rx_, ry_;
};

} // namespace dux::detail

#endif
