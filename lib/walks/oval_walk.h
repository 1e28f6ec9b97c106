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
 *
 * The rotation has no closed form, but while its two quotients ix / R and
 * iy / R stay the same the updates add constants, so a stretch of such steps
 * is a straight run that can be entered anywhere (Stretch). The drawing forms
 * take only the steps of each stretch whose groups can show in the clip
 * rectangle (conic_window.h), and the filled forms only the rows that show,
 * each found by a search within its stretch, so an ellipse of radius INT_MAX
 * costs its hundred-odd stretches and its visible steps or rows.
 */
#ifndef DUX_PRIMITIVES_OVAL_WALK_H
#define DUX_PRIMITIVES_OVAL_WALK_H

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "walks/conic_window.h"
#include "surface/compiler.h"
#include "surface/fast_paths.h"

namespace dux::detail {

// The shift and the multiplier of a Divider by d (below).
constexpr int divider_shift(int d) {
    // 31 + ceil(log2 d): ceil(log2 d) is 0 for d = 1, else one past the top
    // bit of d - 1.
    return 31 + (d == 1 ? 0 : 1 + highest_set_bit(static_cast<Uint32>(d) - 1));
}
constexpr Uint64 divider_multiplier(int d) {
    return ((Uint64{1} << divider_shift(d)) + static_cast<Uint64>(d) - 1) / static_cast<Uint64>(d);
}

// The multipliers of the small divisors, worked out at compile time: most
// figures are small, and for them the 64-bit division that finds a multiplier
// costs as much as the walk saves.
struct SmallDivisors {
    static constexpr int kCount = 256;
    Uint64 m[kCount];
};
constexpr SmallDivisors small_divisors() {
    SmallDivisors t{};
    for (int d = 1; d < SmallDivisors::kCount; ++d)
        t.m[d] = divider_multiplier(d);
    return t;
}
inline constexpr SmallDivisors kSmallDivisors = small_divisors();

// Division by one divisor, fixed for a whole walk, of numbers from 0 to
// 2^31 - 1, as a multiplication and a shift. With 2^(l-1) < d <= 2^l,
// m = ceil(2^(31+l) / d) exceeds 2^(31+l) / d by less than 1, so for any such
// n the product n * m / 2^(31+l) exceeds n / d by less than n / 2^(31+l) <
// 1 / 2^l <= 1 / d, too little to reach the next multiple of 1 / d: its floor
// is floor(n / d). And n * m < 2^31 * (2^32 + 1) fits 64 bits.
class Divider {
  public:
    // d >= 1, or 0 for a divider that is not to be used (and costs nothing).
    explicit Divider(int d) {
        if (d == 0)
            return;
        shift_ = divider_shift(d);
        m_ = d < SmallDivisors::kCount ? kSmallDivisors.m[d] : divider_multiplier(d);
    }
    // False for Divider(0), which divides by nothing.
    explicit operator bool() const { return m_ != 0; }
    int operator()(int n) const {
        return static_cast<int>((static_cast<Uint64>(n) * m_) >> shift_);
    }

  private:
    Uint64 m_ = 0;
    int shift_ = 0;
};

class OvalWalk {
  public:
    // Radii below 1 are raised to 1.
    OvalWalk(int rx, int ry) : rx_(rx < 1 ? 1 : rx), ry_(ry < 1 ? 1 : ry) {}

    int rx() const { return rx_; }
    int ry() const { return ry_; }

    // visit(h, i) for every step of the fixed-point circle.
    template <class Visit> void each_step(Visit &&visit) const {
        with_arithmetic([&](auto a) {
            using A = decltype(a);
            steps<typename A::T, typename A::By>(visit);
        });
    }

    // visit(a, b) for every group of the outline: the point (a, b) and its
    // mirrors, in the walk's order.
    template <class Visit> void each_group(Visit &&visit) const {
        with_arithmetic([&](auto a) {
            using A = decltype(a);
            groups<typename A::T, typename A::By>(visit);
        });
    }

    // visit(a, b) for the groups of the steps with a point of a group, or one
    // of its mirrors, in the window: the groups of each_group() less those of
    // steps that light nothing there, in the same order.
    template <class Visit> void each_group_seen(const Window &window, Visit &&visit) const {
        if (walks_whole(window, rx_, ry_))
            return each_group(visit);
        const Reach columns = columns_of(window), rows = rows_of(window);
        const bool all_seen =
            columns.holds(0) && columns.holds(rx_) && rows.holds(0) && rows.holds(ry_);
        if (all_seen)
            return each_group(visit);
        if (columns.empty() || rows.empty())
            return;
        with_arithmetic([&](auto a) {
            using A = decltype(a);
            groups_seen<typename A::T, typename A::By>(columns, rows, visit);
        });
    }

    // visit(n, half) for every row pair of the filled form: the rows n above
    // and below the centre (the centre row once when n = 0), each from
    // half-width left of the centre to half-width right.
    template <class Visit> void each_row_pair(Visit &&visit) const {
        with_arithmetic([&](auto a) {
            using A = decltype(a);
            row_pairs<typename A::T, typename A::By>(visit);
        });
    }

    // visit(n, half) for the row pairs of each_row_pair() that show in the
    // window (n among its row magnitudes, half reaching its nearest column),
    // each as many times as the whole walk gives it, leaving out at most
    // pairs that do not show. The rows may come in another order than the
    // whole walk's, which changes no pixel: no two rows share one.
    template <class Visit> void each_row_pair_seen(const Window &window, Visit &&visit) const {
        if (walks_whole(window, rx_, ry_))
            return each_row_pair(visit);
        const Reach columns = columns_of(window), rows = rows_of(window);
        if (columns.empty() || rows.empty())
            return;
        const bool all_seen =
            columns.lo == 0 && columns.hi >= rx_ && rows.lo == 0 && rows.hi >= ry_;
        if (all_seen || std::max(rx_, ry_) <= kShortWalk)
            return each_row_pair(visit);
        row_pairs_seen(columns, rows, visit);
    }

  private:
    // Up to this radius every term fits 32 bits (the largest, a product of
    // two radii, is at most 46340^2 < 2^31) and none is negative (ix stays
    // above iy, which only grows), so the walk runs in int, whose divisions
    // are far cheaper than 64-bit ones; each division by a radius is done by
    // a Divider: the same values without the divisions, which are most of
    // the walk's time. The 64-bit walk serves any radius.
    static constexpr int kNarrowRadius = 46340;
    bool narrow() const { return rx_ <= kNarrowRadius && ry_ <= kNarrowRadius; }

    // Up to this radius the whole filled walk, a few nanoseconds a step,
    // costs less than working out its rows stretch by stretch, a few
    // divisions each (they break even near radius 2000 when most rows show).
    static constexpr int kShortWalk = 1024;

    // n / d for a radius d, by plain division.
    template <class T> struct By {
        explicit By(T d) : d_(d) {}
        T operator()(T n) const { return n / d_; }
        T d_;
    };

    // A walk's arithmetic: its word, and how it divides by a radius.
    template <class Word, class Division> struct Arithmetic {
        using T = Word;
        using By = Division;
    };

    // Calls f(arithmetic) with the arithmetic for these radii, chosen once
    // per walk: int with Dividers, or plain int division under
    // GenericPathsOnly, where the radii allow; 64 bits otherwise.
    template <class F> void with_arithmetic(F &&f) const {
        if (!narrow())
            return f(Arithmetic<long long, By<long long>>{});
        if (use_portable_shortcuts())
            return f(Arithmetic<int, Divider>{});
        f(Arithmetic<int, By<int>>{});
    }

    template <class T, class D, class Visit> void steps(Visit &&visit) const {
        const T r = rx_ > ry_ ? rx_ : ry_;
        const D by_r(r);
        T ix = r * 64, iy = 0, h, i;
        do {
            h = (ix + 32) >> 6;
            i = (iy + 32) >> 6;
            visit(h, i);
            iy += by_r(ix);
            ix -= by_r(iy);
        } while (i < h);
    }

    template <class T, class D, class Visit> void groups(Visit &&visit) const {
        Groups<T, D> groups(rx_, ry_);
        steps<T, D>([&](T h, T i) { groups.take(h, i, visit); });
    }

    // The outline's choice of groups, step by step: whether a step draws a
    // group depends on the step before it, which is remembered here.
    template <class T, class D> class Groups {
      public:
        Groups(int rx, int ry) : rx_(rx), ry_(ry), by_rx_(rx), by_ry_(ry) {}

        // Takes (h, i) as the step before the next, drawing nothing.
        void remember(T h, T i) {
            prev_h_ = h;
            prev_i_ = i;
            prev_j_ = scale(h);
            prev_k_ = scale(i);
        }
        // As at the start of the walk: no step before the next.
        void forget() { prev_h_ = prev_i_ = prev_j_ = prev_k_ = none<T>(); }

        template <class Visit> void take(T h, T i, Visit &visit) {
            const T j = scale(h), k = scale(i);
            if (rx_ > ry_) {
                if ((i != prev_i_ || j != prev_j_) && i < prev_h_)
                    visit(static_cast<long long>(i), static_cast<long long>(j));
                if ((h != prev_h_ || k != prev_k_) && i < h)
                    visit(static_cast<long long>(h), static_cast<long long>(k));
            } else {
                if ((k != prev_k_ || h != prev_h_) && i < h)
                    visit(static_cast<long long>(k), static_cast<long long>(h));
                if ((j != prev_j_ || i != prev_i_) && i < prev_h_)
                    visit(static_cast<long long>(j), static_cast<long long>(i));
            }
            prev_h_ = h;
            prev_i_ = i;
            prev_j_ = j;
            prev_k_ = k;
        }

      private:
        // An offset along the long axis scaled onto the short one: j = scale(h)
        // and k = scale(i) in both cases.
        T scale(T v) const {
            return rx_ > ry_ ? by_rx_(static_cast<T>(ry_) * v) : by_ry_(static_cast<T>(rx_) * v);
        }

        int rx_, ry_;
        D by_rx_, by_ry_;
        T prev_h_ = none<T>(), prev_i_ = none<T>(), prev_j_ = none<T>(), prev_k_ = none<T>();
    };

    // A stretch of the fixed-point circle: from the state (ix, iy) on, while
    // the quotients a = ix / R and b = (iy + a) / R of the updates stay the
    // same, step m is at (ix - m b, iy + m a). a stays while ix - m b >= a R,
    // b while iy + (m + 1) a < (b + 1) R; the first step to break either
    // starts the next stretch. a only falls and b only grows, from 64 and 0 to
    // about 45 each at the diagonal, so a figure has at most about 110
    // stretches, whatever its radius. Every term fits 64 bits: ix <= 64 R
    // < 2^37, and a scaled offset is below 2^62.
    struct Stretch {
        long long ix, iy, a, b, length;
        long long h(long long m) const { return (ix - m * b + 32) >> 6; }
        long long i(long long m) const { return (iy + m * a + 32) >> 6; }
    };

    static Stretch stretch_from(long long ix, long long iy, long long r) {
        const long long a = ix / r, b = (iy + a) / r;
        long long last = kFarOffset; // a = b = 0 never happens before the diagonal
        if (b > 0)
            last = std::min(last, (ix - a * r) / b);
        if (a > 0)
            last = std::min(last, ((b + 1) * r - 1 - iy) / a - 1);
        return {ix, iy, a, b, last + 1};
    }

    // first_of_suffix() (conic_window.h), probing lo, lo + 1, lo + 3,
    // lo + 7, ... before the search: quick when the answer lies near lo, as
    // when the steps of the rows of a window are found in turn.
    template <class Pred>
    static long long first_of_suffix_near(long long lo, long long hi, Pred pred) {
        long long below = lo - 1;
        for (long long probe = lo, gap = 1; probe <= hi; probe += gap, gap *= 2) {
            if (pred(probe))
                return first_of_suffix(below + 1, probe - 1, pred);
            below = probe;
        }
        return first_of_suffix(below + 1, hi, pred);
    }

    // The steps m in [0, last] at which f(m), monotone in m, lies in reach.
    template <class F>
    static StepRange steps_within(long long last, const Reach &reach, bool rising, F f) {
        if (rising)
            return {first_of_suffix(0, last, [&](long long m) { return f(m) >= reach.lo; }),
                    first_of_suffix(0, last, [&](long long m) { return f(m) > reach.hi; }) - 1};
        return {first_of_suffix(0, last, [&](long long m) { return f(m) <= reach.hi; }),
                first_of_suffix(0, last, [&](long long m) { return f(m) < reach.lo; }) - 1};
    }

    // The groups of the steps with a point in the window, stretch by
    // stretch. Along the long axis the groups are (i, j) and (h, k), with
    // i and k growing and h and j falling over the walk, so the steps whose
    // group shows form one range per group in each stretch; the rest are
    // jumped. A step taken after a jump first remembers the step before it.
    template <class T, class D, class Visit>
    void groups_seen(const Reach &columns, const Reach &rows, Visit &visit) const {
        const bool wide = rx_ > ry_;
        const Reach &along = wide ? columns : rows, &across = wide ? rows : columns;
        const long long r = wide ? rx_ : ry_, times = wide ? ry_ : rx_;
        const auto scale = [&](long long v) { return times * v / r; };
        Groups<T, D> groups(rx_, ry_);
        long long ix = r * 64, iy = 0, before_h = 0, before_i = 0;
        for (bool first_stretch = true;; first_stretch = false) {
            const Stretch st = stretch_from(ix, iy, r);
            const long long stop =
                first_of_suffix(0, st.length - 1, [&](long long m) { return st.i(m) >= st.h(m); });
            const long long last = std::min(stop, st.length - 1);
            const auto h = [&](long long m) { return st.h(m); };
            const auto i = [&](long long m) { return st.i(m); };
            const auto j = [&](long long m) { return scale(st.h(m)); };
            const auto k = [&](long long m) { return scale(st.i(m)); };
            const StepRange ij =
                meet(steps_within(last, along, true, i), steps_within(last, across, false, j));
            const StepRange hk =
                meet(steps_within(last, along, false, h), steps_within(last, across, true, k));
            walk_ranges(ij, hk, [&](StepRange run) {
                if (run.first > 0)
                    groups.remember(static_cast<T>(h(run.first - 1)),
                                    static_cast<T>(i(run.first - 1)));
                else if (first_stretch)
                    groups.forget();
                else
                    groups.remember(static_cast<T>(before_h), static_cast<T>(before_i));
                for (long long m = run.first; m <= run.last; ++m)
                    groups.take(static_cast<T>(h(m)), static_cast<T>(i(m)), visit);
            });
            if (stop < st.length)
                return;
            before_h = h(st.length - 1);
            before_i = i(st.length - 1);
            ix -= st.length * st.b;
            iy += st.length * st.a;
        }
    }

    template <class T, class D, class Visit> void row_pairs(Visit &&visit) const {
        T a = none<T>(), b = none<T>();
        const T rx = rx_, ry = ry_;
        const D by_rx(rx_), by_ry(ry_);
        steps<T, D>([&](T h, T i) {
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

    // The filled form's rows, told apart by how they move: the falling row f
    // (j when rx > ry, else h) and the rising row g (k, else i), each with
    // its half-width (i and h, else k and j), which moves the other way. By
    // row_pairs(), a step fills f unless f is the last f or the last g
    // filled, then g unless g is the last g, the last f or this step's f.
    //
    // While g < f (every step before the rows meet), the last f and g filled
    // are those of the step before (none before step 0), kept so by each
    // step, since an f that moves passes no g filled so far (those are at
    // most g < f), and a g that moves is below every f. So until they meet,
    // each row is filled once, at the first step that has it, and that step
    // is found by a search rather than by walking. From the meeting on the rule is
    // followed step by step, but only the steps where f or g moves, and the
    // step after one that fills, can fill anything: a step like the one
    // before it, which filled nothing, fills nothing either. Past radius
    // kShortWalk, where this serves, a and b are at most 64, so h and i move
    // by at most a pixel a step, and the scaling across only shrinks that;
    // before the walk's last step i < h, so g <= f. So f and g meet at the
    // last step, or meet equal and stay so until it: a few such steps.
    struct RowsAt {
        long long f, f_half, g, g_half;
    };

    RowsAt rows_at(const Stretch &st, long long m) const {
        const long long h = st.h(m), i = st.i(m);
        if (rx_ > ry_)
            return {across(h), i, across(i), h};
        return {h, across(i), i, across(h)};
    }

    // An offset along the long axis scaled onto the short one, as the walk
    // scales it.
    long long across(long long v) const {
        return rx_ > ry_ ? static_cast<long long>(ry_) * v / rx_
                         : static_cast<long long>(rx_) * v / ry_;
    }

    // The first step in [from, last] at which moved(rows_at(step)), which
    // holds on a suffix; last + 1 when there is none. Looked for near from
    // first.
    template <class Moved>
    long long first_where(const Stretch &st, long long from, long long last, Moved moved) const {
        return first_of_suffix_near(from, last,
                                    [&](long long m) { return moved(rows_at(st, m)); });
    }

    // The row pairs shown by steps 0 to last of a stretch, all before the
    // rows meet, `before` being the rows of the step before step 0 (none at
    // the start of the walk). A falling row v is filled at the first step
    // with f <= v, if f is v there and was not v the step before; a rising
    // one the same way round.
    template <class Visit>
    void rows_before_meeting(const Stretch &st, long long last, const RowsAt &before,
                             const Reach &columns, const Reach &rows, Visit &visit) const {
        const RowsAt first = rows_at(st, 0), end = rows_at(st, last);
        long long m = 0;
        for (long long v = std::min(rows.hi, first.f); v >= std::max(rows.lo, end.f); --v) {
            m = first_where(st, m, last, [v](const RowsAt &at) { return at.f <= v; });
            const RowsAt at = rows_at(st, m);
            if (at.f == v && v != before.f && at.f_half >= columns.lo)
                visit(v, at.f_half);
        }
        m = 0;
        for (long long v = std::max(rows.lo, first.g); v <= std::min(rows.hi, end.g); ++v) {
            m = first_where(st, m, last, [v](const RowsAt &at) { return at.g >= v; });
            const RowsAt at = rows_at(st, m);
            if (at.g == v && v != before.g && at.g_half >= columns.lo)
                visit(v, at.g_half);
        }
    }

    // The row pairs shown by steps from to last of a stretch, at or after the
    // meeting; `filled` holds the last f and g filled and is kept up to date.
    template <class Visit>
    void rows_after_meeting(const Stretch &st, long long from, long long last, RowsAt &filled,
                            const Reach &columns, const Reach &rows, Visit &visit) const {
        const auto show = [&](long long n, long long half) {
            if (rows.holds(n) && half >= columns.lo)
                visit(n, half);
        };
        for (long long m = from; m <= last;) {
            const RowsAt at = rows_at(st, m);
            bool fills = false;
            if (at.f != filled.f && at.f != filled.g) {
                show(at.f, at.f_half);
                filled.f = at.f;
                fills = true;
            }
            if (at.g != filled.g && at.g != filled.f && at.g != at.f) {
                show(at.g, at.g_half);
                filled.g = at.g;
                fills = true;
            }
            if (fills) {
                ++m;
                continue;
            }
            const long long f_moves =
                first_where(st, m + 1, last, [&](const RowsAt &next) { return next.f < at.f; });
            m = first_where(st, m + 1, f_moves - 1,
                            [&](const RowsAt &next) { return next.g > at.g; });
        }
    }

    // The row pairs that show, stretch by stretch: before the rows meet, by
    // search for the rows in the window; from the meeting on, step by step
    // over the steps where a row moves.
    template <class Visit>
    void row_pairs_seen(const Reach &columns, const Reach &rows, Visit &visit) const {
        const long long r = rx_ > ry_ ? rx_ : ry_;
        long long ix = r * 64, iy = 0;
        // The rows of the step before the stretch; from the meeting on, the
        // last f and g filled.
        RowsAt before{none<long long>(), 0, none<long long>(), 0};
        bool met = false;
        for (;;) {
            const Stretch st = stretch_from(ix, iy, r);
            const auto ends = [&](long long m) { return st.i(m) >= st.h(m); };
            const long long stop =
                ends(st.length - 1) ? first_of_suffix(0, st.length - 1, ends) : st.length;
            const long long last = std::min(stop, st.length - 1);
            long long from = 0;
            if (!met) {
                const auto meeting = [](const RowsAt &at) { return at.g >= at.f; };
                from = meeting(rows_at(st, last)) ? first_where(st, 0, last, meeting) : last + 1;
                if (from > 0) {
                    rows_before_meeting(st, from - 1, before, columns, rows, visit);
                    before = rows_at(st, from - 1);
                }
                met = from <= last;
            }
            if (met)
                rows_after_meeting(st, from, last, before, columns, rows, visit);
            if (stop < st.length)
                return;
            ix -= st.length * st.b;
            iy += st.length * st.a;
        }
    }

    // "No previous value": greater than any offset the walk produces.
    template <class T> static constexpr T none() { return std::numeric_limits<T>::max(); }

    int rx_, ry_;
};

} // namespace dux::detail

#endif
