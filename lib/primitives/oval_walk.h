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

#include <SDL.h>

#include <limits>
#include <type_traits>

#include "surface/fast_paths.h"

namespace dux::detail {

// Division by one divisor, fixed for a whole walk, of numbers from 0 to
// 2^31 - 1, as a multiplication and a shift. With 2^(l-1) < d <= 2^l,
// m = ceil(2^(31+l) / d) exceeds 2^(31+l) / d by less than 1, so for any such
// n the product n * m / 2^(31+l) exceeds n / d by less than n / 2^(31+l) <
// 1 / 2^l <= 1 / d, too little to reach the next multiple of 1 / d: its floor
// is floor(n / d). And n * m < 2^31 * (2^32 + 1) fits 64 bits.
class Divider {
  public:
    explicit Divider(int d) {
        // l = ceil(log2 d): 0 for d = 1, else one past the top bit of d - 1.
        const int l = d == 1 ? 0 : 32 - __builtin_clz(static_cast<unsigned>(d) - 1);
        shift_ = 31 + l;
        m_ = ((Uint64{1} << shift_) + static_cast<Uint64>(d) - 1) / static_cast<Uint64>(d);
    }
    int operator()(int n) const {
        return static_cast<int>((static_cast<Uint64>(n) * m_) >> shift_);
    }

  private:
    Uint64 m_;
    int shift_;
};

class OvalWalk {
  public:
    // Radii below 1 are raised to 1.
    OvalWalk(int rx, int ry) : rx_(rx < 1 ? 1 : rx), ry_(ry < 1 ? 1 : ry) {}

    int rx() const { return rx_; }
    int ry() const { return ry_; }

    // visit(h, i) for every step of the fixed-point circle.
    template <class Visit> void each_step(Visit &&visit) const {
        if (narrow())
            return steps<int>(visit);
        steps<long long>(visit);
    }

    // visit(a, b) for every group of the outline: the point (a, b) and its
    // mirrors, in the walk's order.
    template <class Visit> void each_group(Visit &&visit) const {
        if (narrow())
            return groups<int>(visit);
        groups<long long>(visit);
    }

    // visit(n, half) for every row pair of the filled form: the rows n above
    // and below the centre (the centre row once when n = 0), each from
    // half-width left of the centre to half-width right.
    template <class Visit> void each_row_pair(Visit &&visit) const {
        if (narrow())
            return row_pairs<int>(visit);
        row_pairs<long long>(visit);
    }

  private:
    // Up to this radius every term fits 32 bits (the largest, a product of
    // two radii, is at most 46340^2 < 2^31) and none is negative (ix stays
    // above iy, which only grows), so the walk runs in int with each division
    // by a radius done by a Divider: the same values without the divisions,
    // which are most of the walk's time. The 64-bit walk serves any radius.
    static constexpr int kNarrowRadius = 46340;
    bool narrow() const { return use_fast_paths() && rx_ <= kNarrowRadius && ry_ <= kNarrowRadius; }

    // n / d for a radius d: by a Divider in the int walk, plainly otherwise.
    template <class T> struct By {
        explicit By(T d) : d_(d) {}
        T operator()(T n) const { return n / d_; }
        T d_;
    };

    template <class T>
    using Scaled = std::conditional_t<std::is_same_v<T, int>, Divider, By<T>>;

    template <class T, class Visit> void steps(Visit &&visit) const {
        const T r = rx_ > ry_ ? rx_ : ry_;
        const Scaled<T> by_r(r);
        T ix = r * 64, iy = 0, h, i;
        do {
            h = (ix + 32) >> 6;
            i = (iy + 32) >> 6;
            visit(h, i);
            iy += by_r(ix);
            ix -= by_r(iy);
        } while (i < h);
    }

    template <class T, class Visit> void groups(Visit &&visit) const {
        T prev_i = none<T>(), prev_h = none<T>(), prev_j = none<T>(), prev_k = none<T>();
        const T rx = rx_, ry = ry_;
        const Scaled<T> by_rx(rx_), by_ry(ry_);
        steps<T>([&](T h, T i) {
            T j, k;
            if (rx > ry) {
                j = by_rx(ry * h);
                k = by_rx(ry * i);
                if ((i != prev_i || j != prev_j) && i < prev_h)
                    visit(static_cast<long long>(i), static_cast<long long>(j));
                if ((h != prev_h || k != prev_k) && i < h)
                    visit(static_cast<long long>(h), static_cast<long long>(k));
            } else {
                k = by_ry(rx * i);
                j = by_ry(rx * h);
                if ((k != prev_k || h != prev_h) && i < h)
                    visit(static_cast<long long>(k), static_cast<long long>(h));
                if ((j != prev_j || i != prev_i) && i < prev_h)
                    visit(static_cast<long long>(j), static_cast<long long>(i));
            }
            prev_i = i;
            prev_h = h;
            prev_j = j;
            prev_k = k;
        });
    }

    template <class T, class Visit> void row_pairs(Visit &&visit) const {
        T a = none<T>(), b = none<T>();
        const T rx = rx_, ry = ry_;
        const Scaled<T> by_rx(rx_), by_ry(ry_);
        steps<T>([&](T h, T i) {
            if (rx > ry) {
                const T j = by_rx(ry * h), k = by_rx(ry * i);
                if (j != a && j != b) {
                    visit(static_cast<long long>(j), static_cast<long long>(i));
                    a = j;
                }
                if (k != b && k != a && k != j) {
                    visit(static_cast<long long>(k), static_cast<long long>(h));
                    b = k;
                }
            } else {
                if (h != a && h != b) {
                    visit(static_cast<long long>(h), static_cast<long long>(by_ry(rx * i)));
                    a = h;
                }
                if (i != b && i != a && i != h) {
                    visit(static_cast<long long>(i), static_cast<long long>(by_ry(rx * h)));
                    b = i;
                }
            }
        });
    }

    // "No previous value": greater than any offset the walk produces.
    template <class T> static constexpr T none() { return std::numeric_limits<T>::max(); }

    int rx_, ry_;
};

} // namespace dux::detail

#endif
