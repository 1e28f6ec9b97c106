/*
 * The anti-aliased ellipse walk.
 *
 * An integer midpoint walk over the upper left quarter of the ellipse
 * x^2 / rx^2 + y^2 / ry^2 = 1, from its top (0, -ry) to its left end
 * (-rx, 0), in two regions split where the slope passes -1:
 *
 *   first region   a column per step: x moves left by one, y down by 0 or 1;
 *                  k = floor(a2 / sqrt(a2 + b2)) steps (a2 = rx^2, b2 = ry^2),
 *                  the x offset at which the slope is -1;
 *   second region  a row per step: y moves down by one, x left by 0 or 1, for
 *                  as many steps as rows remain above the centre.
 *
 * Each step names a main pixel on the walk and a companion next to it (the
 * row above or below it in the first region, the column left or right of it in
 * the second). err is how far the main pixel lies off the true curve, in the
 * units of the current step size (dyt in the first region, dxt in the second),
 * so f = |err| / |step size| says how much of the coverage the companion gets:
 *
 *     rx = ry = 3     k = floor(9 / sqrt(18)) = 2
 *     first region    main (-1, -3)  companion row -2      f = 1/6
 *                     main (-2, -2)  companion row -3      f = 1/4  (a step down)
 *     second region   main (-3, -1)  companion column -2   f = 1/6  (a step left)
 *                     main (-3,  0)  companion column -2   f = 0
 *
 * A step size of 0 (a very flat or very narrow ellipse) makes f infinite, or
 * not a number when err is 0 too; intensity_byte() gives those their meaning.
 *
 * The terms are 64-bit: dyt starts at -2 ry rx^2, which leaves 32 bits behind
 * from radii of about 1300 up, and 64 bits from about 1.66 million; past 2^19
 * every walk, outline or filled, runs them in 128 bits instead (kNarrowRadius).
 * f is computed from them in single precision, as the weights are.
 */
#ifndef DUX_PRIMITIVES_SMOOTH_OVAL_WALK_H
#define DUX_PRIMITIVES_SMOOTH_OVAL_WALK_H

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "walks/conic_window.h"
#include "surface/wide_int.h"

namespace dux::detail {

// One step: the main pixel (px, py) as an offset from the centre, and the
// companion's row (first region) or column (second region) offset.
struct SmoothStep {
    bool first_region;
    long long px, py;
    long long companion;
    float f;
};

class SmoothOvalWalk {
  public:
    // Radii below 1 are raised to 1. The one square root of the shape is here.
    SmoothOvalWalk(int rx, int ry)
        : rx_(rx < 1 ? 1 : rx), ry_(ry < 1 ? 1 : ry), a2_(static_cast<long long>(rx_) * rx_),
          b2_(static_cast<long long>(ry_) * ry_),
          first_steps_(static_cast<long long>(static_cast<double>(a2_) /
                                              std::sqrt(static_cast<double>(a2_ + b2_)))),
          second_steps_(-first_row_after(first_steps_)) {}

    int rx() const { return rx_; }
    int ry() const { return ry_; }

    // Every pixel of every step lies within rx + 1 columns and ry rows of the
    // centre. The main pixel keeps within the radii: the first region's k
    // columns are at most rx, its rows hug the curve in the upper half, and
    // the second region moves xp only onto a pixel on or inside the curve (or,
    // in its middle case, next to one strictly inside, which is no further
    // out than -rx). A companion row is yp - 1 only when (xp, yp) is on or
    // inside the curve with xp != 0, so below the top row -ry. A companion
    // column is xp - 1 when (xp, yp) is strictly inside (so xp > -rx), or, in
    // the last case of the second region, the column beyond the new xp, which
    // is on or inside the curve: -rx - 1 at worst (radii 1 and 1 reach it).
    long long columns_reached() const { return static_cast<long long>(rx_) + 1; }
    long long rows_reached() const { return ry_; }

    // visit(step) for every step of both regions. visit returns false to stop
    // the walk there.
    template <class Visit> void each_step(Visit &&visit) const {
        walk_steps({1, first_steps_}, {1, second_steps_}, visit);
    }

    // visit(step) for the steps with a pixel in the window, in walk order.
    // A window that holds the whole figure sees every step, without working
    // out which.
    template <class Visit> void each_step_seen(const Window &window, Visit &&visit) const {
        if (walks_whole(window, columns_reached(), rows_reached()))
            return each_step(visit);
        const Reach columns = columns_of(window), rows = rows_of(window);
        if (columns.empty() || rows.empty())
            return;
        const long long second = second_steps_;
        const StepRange first_seen =
            meet({std::max(columns.lo, 1LL), columns.hi}, columns_with_row_near(rows));
        const StepRange second_seen =
            meet({second - rows.hi, second - rows.lo}, rows_with_column_near(columns, second));
        walk_steps(first_seen, second_seen, visit);
    }

    // visit(step) for the steps of the filled form that can touch a pixel in
    // the window, in walk order: besides its rim pixels, a step fills the
    // interior through the centre on its line (a column in the first region,
    // a row in the second), reaching at most one past the farther of its two
    // pixels, themselves within two of the curve. So a first-region step n
    // shows when n is among the column magnitudes and down(n) + 3 reaches
    // the nearest row; a second-region step when its row is among the row
    // magnitudes and across(row) + 3 reaches the nearest column.
    template <class Visit> void each_filled_step_seen(const Window &window, Visit &&visit) const {
        if (walks_whole(window, columns_reached(), rows_reached()))
            return each_step(visit);
        const Reach columns = columns_of(window), rows = rows_of(window);
        if (columns.empty() || rows.empty())
            return;
        const long long k = first_steps_, second = second_steps_;
        const StepRange first_seen = meet(
            {std::max(columns.lo, 1LL), columns.hi},
            {1, first_of_suffix(1, k, [&](long long n) { return down(n) + 3 < rows.lo; }) - 1});
        const auto across_at = [&](long long j) { return across(second - j); };
        const StepRange second_seen =
            meet({second - rows.hi, second - rows.lo},
                 {first_of_suffix(1, second,
                                  [&](long long j) { return across_at(j) + 3 >= columns.lo; }),
                  second});
        walk_steps(first_seen, second_seen, visit);
    }

    // The steps of each region: the first region's columns 1 to its count,
    // then one row for each of the second's, from the row below the first
    // region's last up to the centre row.
    long long first_region_steps() const { return first_steps_; }
    long long second_region_steps() const { return second_steps_; }

  private:
    using Wide = Int128;

    // The terms of the walk. Up to this radius they fit 64 bits with room to
    // spare (|dyt| <= 2 ry rx^2 < 2^58, err within a few such terms); beyond
    // it the walk runs in 128 bits, exact for any int radius.
    static constexpr int kNarrowRadius = 1 << 19;
    bool wide() const { return rx_ > kNarrowRadius || ry_ > kNarrowRadius; }

    // The state after a step: every term is a function of the main pixel,
    //     err = a2 b2 - b2 xp^2 - a2 yp^2,  dxt = 2 b2 xp,  dyt = 2 a2 yp,
    // since each move of xp or yp changes err by the change in -b2 xp^2 or
    // -a2 yp^2 and dxt or dyt by the matching 2 b2 or 2 a2.
    template <class T> struct State {
        T err, dxt, dyt;
        long long xp, yp;
    };

    template <class T> State<T> state_at(long long xp, long long yp) const {
        const Wide a2 = a2_, b2 = b2_;
        return {static_cast<T>(a2 * b2 - b2 * xp * xp - a2 * yp * yp), static_cast<T>(2 * b2 * xp),
                static_cast<T>(2 * a2 * yp), xp, yp};
    }

    // The ellipse's equation b2 x^2 + a2 y^2 - a2 b2: negative inside.
    Wide equation(long long x, long long y) const {
        const Wide a2 = a2_, b2 = b2_;
        return b2 * x * x + a2 * y * y - a2 * b2;
    }

    // The largest m >= 0 with b2 x^2 + a2 m^2 <= a2 b2 (|x| <= rx): the
    // innermost row of column x that is not outside. across() the same for
    // a row y and columns.
    long long down(long long x) const {
        return isqrt(static_cast<unsigned long long>(Wide{b2_} * (a2_ - x * x) / a2_));
    }
    long long across(long long y) const {
        return isqrt(static_cast<unsigned long long>(Wide{a2_} * (b2_ - y * y) / b2_));
    }

    // The main pixel after first-region step n. The walk keeps to the two
    // rows about the curve, c = -down(n) on or inside it and c - 1 outside,
    // taking c once the sum of the equation on both rows is positive (the
    // curve nearer c) or c is on the curve: a rule of the column alone, which
    // the walk follows through its whole first region.
    long long first_row_after(long long n) const {
        if (n == 0) // the top, (0, -ry), lies on the curve
            return -ry_;
        const long long c = -down(n);
        const Wide on_c = equation(-n, c);
        return on_c == 0 || equation(-n, c - 1) + on_c > 0 ? c : c - 1;
    }

    // The main pixel's column after the second-region step on row y, by the
    // same rule turned: q the innermost column on or outside the curve, q + 1
    // inside. The walk follows it from the second row of the region on; at
    // the turn from one region to the other it may lag a step, so a walk that
    // enters the second region near its start walks into it from the first.
    long long second_column_after(long long y) const {
        const long long w = across(y);
        const long long q = equation(w, y) == 0 ? -w : -(w + 1);
        const Wide on_q = equation(q, y);
        return on_q == 0 || on_q + equation(q + 1, y) < 0 ? q : q + 1;
    }
    static constexpr long long kSettledRows = 16;

    // First-region steps whose pixels can land on the rows: a step's main and
    // companion rows lie within two of -down(n), which only falls with n.
    StepRange columns_with_row_near(const Reach &rows) const {
        const long long lo = rows.lo - 2, hi = rows.hi + 2;
        const long long k = first_steps_;
        return {first_of_suffix(1, k, [&](long long n) { return down(n) <= hi; }),
                first_of_suffix(1, k, [&](long long n) { return down(n) < lo; }) - 1};
    }

    // Second-region steps j, counted from 1 (step j on the row rows - j above
    // the centre), whose pixels can land on the columns: within two of
    // across(row), which only grows as the rows near the centre.
    StepRange rows_with_column_near(const Reach &columns, long long rows) const {
        const long long lo = columns.lo - 2, hi = columns.hi + 2;
        const auto across_at = [&](long long j) { return across(rows - j); };
        return {first_of_suffix(1, rows, [&](long long j) { return across_at(j) >= lo; }),
                first_of_suffix(1, rows, [&](long long j) { return across_at(j) > hi; }) - 1};
    }

    // walk() in the width the radii need.
    template <class Visit>
    void walk_steps(StepRange first, StepRange second, Visit &&visit) const {
        if (wide())
            return walk<Wide>(first, second, visit);
        walk<long long>(first, second, visit);
    }

    template <class T, class Visit>
    void walk(StepRange first, StepRange second, Visit &&visit) const {
        const long long k = first_steps_, rows = second_steps_;
        first = meet(first, {1, k});
        second = meet(second, {1, rows});
        State<T> st;
        bool at_turn = false; // st is the state after the first region's last step
        if (!first.empty()) {
            st = state_at<T>(-(first.first - 1), first_row_after(first.first - 1));
            for (long long n = first.first; n <= first.last; ++n)
                if (!visit(first_step(st)))
                    return;
            at_turn = first.last == k;
        }
        if (second.empty())
            return;
        if (second.first - 1 > kSettledRows) {
            const long long y = -rows + second.first - 1;
            st = state_at<T>(second_column_after(y), y);
        } else {
            if (!at_turn)
                st = state_at<T>(-k, -rows);
            for (long long j = 1; j < second.first; ++j)
                second_step(st);
        }
        for (long long j = second.first; j <= second.last; ++j)
            if (!visit(second_step(st)))
                return;
    }

    template <class T> SmoothStep first_step(State<T> &s) const {
        const T a2 = a2_, b2 = b2_;
        long long cr;
        --s.xp;
        s.err += s.dxt - b2;
        if (s.err < 0) {
            if (s.err - s.dyt - a2 <= 0) {
                s.err -= s.dyt + a2;
                s.dyt += 2 * a2;
                ++s.yp;
                cr = s.yp + 1;
            } else {
                cr = s.yp + 1;
                if (2 * s.err - s.dyt - a2 < 0) {
                    s.err -= s.dyt + a2;
                    s.dyt += 2 * a2;
                    cr = s.yp;
                    ++s.yp;
                }
            }
        } else {
            cr = s.yp - 1;
        }
        s.dxt -= 2 * b2;
        return {true, s.xp, s.yp, cr, ratio(s.err, s.dyt)};
    }

    template <class T> SmoothStep second_step(State<T> &s) const {
        const T a2 = a2_, b2 = b2_;
        long long cc;
        ++s.yp;
        s.err -= s.dyt + a2;
        if (s.err <= 0) {
            cc = s.xp + 1;
        } else if (s.err + s.dxt - b2 < 0) {
            cc = s.xp - 1;
            if (2 * s.err + s.dxt - b2 > 0) {
                s.err += s.dxt - b2;
                s.dxt -= 2 * b2;
                cc = s.xp;
                --s.xp;
            }
        } else {
            s.err += s.dxt - b2;
            s.dxt -= 2 * b2;
            --s.xp;
            cc = s.xp - 1;
        }
        s.dyt += 2 * a2;
        return {false, s.xp, s.yp, cc, ratio(s.err, s.dxt)};
    }

    // |err| / |size| in single precision: infinite for a size of 0, and not a
    // number when err is 0 as well. Each magnitude is rounded to float once,
    // whatever the width it was worked out in.
    template <class T> static float ratio(T err, T size) {
        return static_cast<float>(err < 0 ? -err : err) /
               static_cast<float>(size < 0 ? -size : size);
    }

    int rx_, ry_;
    long long a2_, b2_;
    long long first_steps_;
    long long second_steps_; // the rows left above the centre after the first region
};

// The integer part of v, taken as 8 bits (the low byte of its two's
// complement, as a truncating conversion would give): +infinity counts as
// full intensity, -infinity and not-a-number as none.
inline Uint8 intensity_byte(float v) {
    // Every weight of a drawable step lands here; the conversion truncates
    // toward zero just as the general case below does.
    if (v > -1.0f && v < 256.0f)
        return static_cast<Uint8>(static_cast<int>(v));
    if (std::isnan(v))
        return 0;
    if (std::isinf(v))
        return v > 0 ? 255 : 0;
    double t = std::fmod(std::trunc(static_cast<double>(v)), 256.0);
    if (t < 0)
        t += 256.0;
    return static_cast<Uint8>(t);
}

// The weights of a step's main and companion pixel as intensities: the
// outline's, brightened by fixed offsets and scaled by alpha, and the filled
// form's plain ones (see smooth_oval.cpp).
struct Intensities {
    Uint8 main, companion;
};

inline Intensities outline_intensities(float f, Uint8 alpha) {
    float f1 = static_cast<float>(static_cast<double>(f) + 0.1);
    float f2 = static_cast<float>(static_cast<double>(1.0f - f1) + 0.2);
    if (f1 > 1.0f)
        f1 = 1.0f;
    if (f2 > 1.0f)
        f2 = 1.0f;
    Intensities in{intensity_byte(f2 * 255.0f), intensity_byte(f1 * 255.0f)};
    if (alpha != 255) {
        const float scale = static_cast<float>(alpha) / 255.0f;
        in.main = intensity_byte(static_cast<float>(in.main) * scale);
        in.companion = intensity_byte(static_cast<float>(in.companion) * scale);
    }
    return in;
}

inline Intensities filled_intensities(float f) {
    return {intensity_byte((1.0f - f) * 255.0f), intensity_byte(f * 255.0f)};
}

} // namespace dux::detail

#endif
