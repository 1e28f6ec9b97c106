/*
 * What part of a circle or an ellipse can be seen: the window.
 *
 * A figure of radius INT_MAX has about 1.5e9 steps, and a surface shows a few
 * hundred of them at most. The walks are therefore told which offsets from
 * the centre lie in the clip rectangle (the window) and take only the steps
 * that light a pixel there, starting each run of such steps from a state
 * worked out directly rather than by walking up to it. A step left out would
 * have lit only pixels that clipping drops, so the result is the same pixels,
 * in the same order, as the whole walk.
 *
 * Every walk mirrors its points about both axes, so whether a step shows
 * depends on the magnitudes of its offsets: Reach is the set of magnitudes v
 * >= 0 with v or -v in the window's columns (or rows), always one interval.
 *
 * Whether a walk takes every step is decided by walks_whole() alone. A
 * WholeWalksOnly scope makes every walk whole, the reference the tests hold
 * the windowed walks to; the callback forms always walk whole, in the whole
 * plane, since their caller is promised every point.
 */
#ifndef DUX_PRIMITIVES_CONIC_WINDOW_H
#define DUX_PRIMITIVES_CONIC_WINDOW_H

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "surface/clip.h"

namespace dux::detail {

// Inclusive offsets from the centre; empty when right < left or bottom < top.
struct Window {
    long long left, top, right, bottom;

    bool holds(long long dx, long long dy) const {
        return dx >= left && dx <= right && dy >= top && dy <= bottom;
    }
};

// Beyond any offset a walk produces (radii are ints), yet far from overflow.
inline constexpr long long kFarOffset = 1LL << 40;

inline Window whole_plane() { return {-kFarOffset, -kFarOffset, kFarOffset, kFarOffset}; }

// The clip rectangle as offsets from (x, y); empty for a null surface, whose
// clip box is empty, so nothing of a figure shows on it.
inline Window window_of(const SDL_Surface *s, int x, int y) {
    const Box c = clip_box_of(s);
    return {static_cast<long long>(c.left) - x, static_cast<long long>(c.top) - y,
            static_cast<long long>(c.right) - x, static_cast<long long>(c.bottom) - y};
}

// Magnitudes from lo to hi inclusive; empty when hi < lo.
struct Reach {
    long long lo, hi;
    bool empty() const { return hi < lo; }
    bool holds(long long v) const { return v >= lo && v <= hi; }
};

// The magnitudes of the values from `from` to `to`.
inline Reach magnitudes(long long from, long long to) {
    if (to < from)
        return {0, -1};
    if (from <= 0 && to >= 0)
        return {0, std::max(-from, to)};
    if (from > 0)
        return {from, to};
    return {-to, -from};
}

inline Reach columns_of(const Window &w) { return magnitudes(w.left, w.right); }
inline Reach rows_of(const Window &w) { return magnitudes(w.top, w.bottom); }

// The steps of a walk from first to last inclusive; empty when last < first.
struct StepRange {
    long long first, last;
    bool empty() const { return last < first; }
};

inline StepRange meet(StepRange a, StepRange b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The smallest m in [lo, hi] with pred(m), where pred holds on a suffix of
// [lo, hi]; hi + 1 when it holds for none. The walks find the ends of their
// ranges of steps with it: along a walk, or a stretch of one, each offset
// only grows or only falls, so the steps past a bound on it form a suffix.
// The last step of a prefix is the one before the first of the other steps.
template <class Pred> long long first_of_suffix(long long lo, long long hi, Pred pred) {
    while (lo <= hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo;
}

// walk(range) for each of the two ranges in step order, a range that overlaps
// or touches the other joined to it, so that no step is taken twice.
template <class Walk> void walk_ranges(StepRange a, StepRange b, Walk &&walk) {
    if (a.empty())
        a = b;
    else if (!b.empty()) {
        if (b.first < a.first)
            std::swap(a, b);
        if (b.first <= a.last + 1) {
            a.last = std::max(a.last, b.last);
        } else {
            walk(a);
            a = b;
        }
    }
    if (!a.empty())
        walk(a);
}

// Every step of every walk, for the life of the object (single-threaded).
class WholeWalksOnly {
  public:
    WholeWalksOnly() : was_(forced_) { forced_ = true; }
    ~WholeWalksOnly() { forced_ = was_; }
    WholeWalksOnly(const WholeWalksOnly &) = delete;
    WholeWalksOnly &operator=(const WholeWalksOnly &) = delete;

  private:
    friend bool walks_whole();
    static bool forced_;
    bool was_;
};

// Whether every walk is to take every step, whatever its window: within a
// WholeWalksOnly scope. A form that has quicker ways than the walk's own
// order of drawing a figure keeps to that order then, as the reference.
inline bool walks_whole() { return WholeWalksOnly::forced_; }

// Whether a walk in the window is to take every step of a figure whose
// points lie within `columns` and `rows` of its centre: within a
// WholeWalksOnly scope, and when the window holds every such offset (as
// whole_plane() holds any), since then every step shows and working out
// which would be wasted.
inline bool walks_whole(const Window &w, long long columns, long long rows) {
    return walks_whole() ||
           (w.left <= -columns && w.right >= columns && w.top <= -rows && w.bottom >= rows);
}

// floor(sqrt(v)) for v >= 0, exact.
inline long long isqrt(unsigned long long v) {
    unsigned long long s = static_cast<unsigned long long>(std::sqrt(static_cast<double>(v)));
    while (s > 0 && s * s > v)
        --s;
    while ((s + 1) * (s + 1) <= v)
        ++s;
    return static_cast<long long>(s);
}

} // namespace dux::detail

#endif
