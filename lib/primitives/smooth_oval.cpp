/*
 * Anti-aliased ellipses and circles, outline and filled, by the walk of
 * smooth_oval_walk.h. Circles are ellipses with equal radii.
 *
 * Every step lights its main and companion pixels and their mirrors in the
 * other three quarters, eight blends in this order:
 *
 *     first region                     second region
 *     (px, py)   (-px, py)   main      (px, py)   (-px, py)   main
 *     (px, cr)   (-px, cr)   comp.     (cc, py)   (-cc, py)   comp.
 *     (px, -py)  (-px, -py)  main      (px, -py)  (-px, -py)  main
 *     (px, -cr)  (-px, -cr)  comp.     (cc, -py)  (-cc, -py)  comp.
 *
 * (offsets from the centre; cr the companion row, cc the companion column).
 * Where mirrors coincide, on the centre row, the pixel is blended twice.
 *
 * The weights. The outline gives the companion f1 = f + 0.1 and the main
 * pixel f2 = (1 - f1) + 0.2, each at most 1 (the offsets brighten a thin
 * rim); with f = 0 that is 255 and 25, with f = 0.25, 216 and 89. The filled
 * form gives plain 1 - f and f (255 and 0, 191 and 63): its inner pixel is
 * painted over by the interior fills anyway, since those start one pixel
 * inside the main and the companion pixel, so only the outer one keeps its
 * weight. An intensity is the integer part of weight x 255; the outline's
 * alpha scales it by alpha / 255, truncated again.
 */
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <vector>

#include "dux.h"
#include "surface/map_rgb.h"
#include "primitives/conic_forms.h"
#include "walks/smooth_oval_walk.h"
#include "surface/fast_paths.h"
#include "surface/fill.h"

using namespace dux::detail;

namespace {

// blend(dx, dy, intensity) for the eight pixels of a step, in order.
template <class Blend> void blend_step(const SmoothStep &s, Intensities in, Blend &&blend) {
    if (s.first_region) {
        blend(s.px, s.py, in.main);
        blend(-s.px, s.py, in.main);
        blend(s.px, s.companion, in.companion);
        blend(-s.px, s.companion, in.companion);
        blend(s.px, -s.py, in.main);
        blend(-s.px, -s.py, in.main);
        blend(s.px, -s.companion, in.companion);
        blend(-s.px, -s.companion, in.companion);
    } else {
        blend(s.px, s.py, in.main);
        blend(-s.px, s.py, in.main);
        blend(s.companion, s.py, in.companion);
        blend(-s.companion, s.py, in.companion);
        blend(s.px, -s.py, in.main);
        blend(-s.px, -s.py, in.main);
        blend(s.companion, -s.py, in.companion);
        blend(-s.companion, -s.py, in.companion);
    }
}

// The interior a step uncovers, one pixel inside its main and its companion
// pixel: in the first region the columns px and -px, from the row after each
// pixel to its mirror; in the second the rows py and -py, from the column
// after each pixel to its mirror. Each such span is symmetric about the
// centre, |offset| <= |p + 1| for a pixel at offset p (its ends come in
// reverse order next to the centre of a narrow shape), so of the main's and
// the companion's spans on one line the wider holds the other, and filling it
// alone leaves the same pixels.
long long interior_reach(long long main, long long companion) {
    return std::max(std::llabs(main + 1), std::llabs(companion + 1));
}

// Where the second region's rows will paint over a first-region column
// anyway: every row with |dy| <= rows (the second region fills each of them,
// from -reach to reach) at every column offset with |dx| <= columns (no more
// than the smallest of those reaches). rows < 0: none.
struct LaterRows {
    long long rows = -1, columns = -1;
};

// The filled form's blends of one step, less those that a fill paints over:
// the pixels of the step's line (its columns in the first region, its rows in
// the second) within the reach of the step's interior fill. That fill comes
// after the blends, now or, held back, later in the walk (fill_step_interior),
// and leaves its colour whatever lay beneath. It usually takes in the inner
// pixel of each pair, and next to the centre of a narrow shape both.
template <class Blend> void blend_rim_step(const SmoothStep &s, Intensities in, Blend &&blend) {
    const long long reach = interior_reach(s.first_region ? s.py : s.px, s.companion);
    blend_step(s, in, [&](long long dx, long long dy, Uint8 a) {
        if (std::llabs(s.first_region ? dy : dx) > reach)
            blend(dx, dy, a);
    });
}

// The figure's LaterRows, without walking it. The second region's m steps
// fill the rows m - 1 above the centre to m - 1 below it, one each. Its main
// pixel starts at the first region's last column, -k, and only moves out from
// there, so every reach, at least |px + 1|, is at least k - 1.
LaterRows later_rows(const SmoothOvalWalk &walk) {
    const long long k = walk.first_region_steps(), m = walk.second_region_steps();
    if (m == 0)
        return LaterRows{};
    return {m - 1, k - 1};
}

int at(int centre, long long offset) { return to_int_range(centre + offset); }

// Calls draw(blend), blend(dx, dy, intensity) putting the colour into the
// pixel at that offset from the centre, as dux_StorePixelAlpha would. The
// blender is chosen once and each pixel is addressed from the centre: a pixel
// shows when its offsets lie in the clip rectangle's window, and when every
// pixel the walk reaches lies inside, none is tested at all. GenericPathsOnly
// clips and addresses every pixel by its coordinates, through the plotters.
// False, calling nothing, for a depth the library cannot write.
template <class Draw>
bool with_rim_blend(SDL_Surface *s, const Conic &c, const SmoothOvalWalk &walk, Uint32 colour,
                    Draw &&draw) {
    if (!use_portable_shortcuts()) {
        return with_rim_plot(s, colour, [&](const auto &plot) {
            draw([&plot, &c](long long dx, long long dy, Uint8 a) {
                plot(to_int_range(c.x + dx), to_int_range(c.y + dy), a);
            });
        });
    }
    const bool inside = reach_inside_clip(s, c, walk.columns_reached(), walk.rows_reached());
    const Window w = window_of(s, c.x, c.y);
    return with_rim_kit(s, colour, [&](const auto &kit) {
        const CentreAddressed<typename std::decay_t<decltype(kit)>::Depth> at(s, c);
        if (inside) {
            return draw(
                [kit, at](long long dx, long long dy, Uint8 a) { kit.blend(at(dx, dy), a); });
        }
        draw([kit, at, w](long long dx, long long dy, Uint8 a) {
            if (w.holds(dx, dy))
                kit.blend(at(dx, dy), a);
        });
    });
}

// The parts of the first-region columns beyond the rows the second region
// fills (the caps above and below it), held back and filled as rows once the
// walk is done: a column's stores lie a pitch apart, a row's side by side.
// Nothing draws on a cap pixel after its own step: the later first-region
// steps blend and fill other columns, and the second region stays within
// `later.rows` of the centre. So a cap pixel ends the same whenever its fill
// comes after its step's blends, and the columns may wait.
class Caps {
  public:
    explicit Caps(const LaterRows &later) : later_(later) {}

    // Column offset n >= 1, on both sides, filled on the rows beyond
    // later.rows up to `reach` from the centre.
    void add(long long n, long long reach) { columns_.push_back({n, reach}); }

    // Fills what was held back. Columns a to m in turn with non-increasing
    // reaches fill each cap row d from -N(d) to N(d), N(d) the last column
    // that reaches d, across the centre column where that is filled (rows
    // within ry - 1, painted by the centre's fill before any step and touched
    // by nothing since). a is 1 unless the walk left out the columns before
    // it, which then miss the window, where those rows are clipped away.
    //
    // No other kind is held back. A column is held while |px| <= columns and
    // its reach exceeds `rows`; the first region steps px by one each step,
    // so the held columns are consecutive; and their reaches never grow,
    // since py only moves towards 0 as |px| grows and the companion passes
    // from above the main pixel to below it, never back. Debug builds check
    // it on every figure the tests draw.
    void fill(const BoxFiller &fill, const Conic &c, const Window &window) const {
        assert(consecutive_with_falling_reach());
        const Reach seen = rows_of(window);
        const long long lo = std::max(later_.rows + 1, seen.lo);
        const long long hi = columns_.empty() ? lo - 1 : std::min(columns_[0].reach, seen.hi);
        size_t last = columns_.size();
        for (long long d = lo; d <= hi; ++d) {
            while (columns_[last - 1].reach < d)
                --last;
            const long long n = columns_[last - 1].n;
            for (long long row : {-d, d}) {
                const int y = at(c.y, row);
                if (d <= c.ry - 1) {
                    fill(Box::spanning(at(c.x, -n), y, at(c.x, n), y));
                } else {
                    fill(Box::spanning(at(c.x, -n), y, at(c.x, -1), y));
                    fill(Box::spanning(at(c.x, 1), y, at(c.x, n), y));
                }
            }
        }
    }

  private:
    struct Column {
        long long n, reach;
    };

    // The columns in order: the first 128 (all of a circle's up to radius
    // 182, whose first region has at most 128 columns) in place, since an
    // allocation would cost a small figure as much as its caps; the rest in
    // the heap.
    class Held {
      public:
        void push_back(const Column &col) {
            if (size_ < kInPlace)
                in_place_[size_] = col;
            else
                beyond_.push_back(col);
            ++size_;
        }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Column &operator[](size_t i) const {
            return i < kInPlace ? in_place_[i] : beyond_[i - kInPlace];
        }

      private:
        static constexpr size_t kInPlace = 128;
        Column in_place_[kInPlace];
        std::vector<Column> beyond_;
        size_t size_ = 0;
    };

    [[maybe_unused]] bool consecutive_with_falling_reach() const {
        for (size_t i = 1; i < columns_.size(); ++i)
            if (columns_[i].n != columns_[i - 1].n + 1 ||
                columns_[i].reach > columns_[i - 1].reach)
                return false;
        return true;
    }

    LaterRows later_;
    Held columns_;
};

// The interior fills of one step. A first-region column leaves out the rows
// that `later` says a second-region row will fill after it: a pixel that a
// fill will set again later ends the same whatever this fill and the blends
// in between leave there, so the columns touch only the rows beyond, and
// those wait in `caps`.
void fill_step_interior(const BoxFiller &fill, const Conic &c, const SmoothStep &st,
                        const LaterRows &later = {}, Caps *caps = nullptr) {
    const long long reach = interior_reach(st.first_region ? st.py : st.px, st.companion);
    if (st.first_region) {
        const bool covered = later.rows >= 0 && std::llabs(st.px) <= later.columns;
        if (covered) {
            if (reach > later.rows)
                caps->add(std::llabs(st.px), reach);
            return;
        }
        for (long long column : {st.px, -st.px}) {
            const int x = at(c.x, column);
            fill(Box::spanning(x, at(c.y, -reach), x, at(c.y, reach)));
        }
    } else {
        for (long long row : {st.py, -st.py}) {
            const int y = at(c.y, row);
            fill(Box::spanning(at(c.x, -reach), y, at(c.x, reach), y));
        }
    }
}

// The refresh of a shape: every pixel it lights. A companion pixel may lie
// one column beyond the radius across (the second region's last case, met on
// flat ellipses and at radius 1), so the rectangle reaches one column further
// each side than the radii: (x - rx - 1, y - ry, 2 rx + 3, 2 ry + 1).
void refresh_rim(SDL_Surface *s, const Conic &c, const SmoothOvalWalk &walk) {
    refresh_conic(s, c.x, c.y, to_int_range(walk.columns_reached()), c.ry);
}

void smooth_oval(SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour, Uint8 alpha) {
    const SmoothOvalWalk walk(rx, ry);
    const Conic c{x, y, walk.rx(), walk.ry()};
    const bool drawn = draw_locked(s, [&] {
        with_rim_blend(s, c, walk, colour, [&](const auto &blend) {
            for (int twice = 0; twice < 2; ++twice) {
                blend(0, -c.ry, alpha);
                blend(0, c.ry, alpha);
            }
            walk.each_step_seen(window_of(s, c.x, c.y), [&](const SmoothStep &st) {
                blend_step(st, outline_intensities(st.f, alpha), blend);
                return true;
            });
        });
    });
    if (drawn)
        refresh_rim(s, c, walk);
}

// The filled form's drawing, whoever locks: `locked(draw)` runs draw(blend)
// under the lock of one piece and says whether the lock held.
template <class Locked>
bool smooth_filled_steps(SDL_Surface *s, const Conic &c, const SmoothOvalWalk &walk, Uint32 colour,
                         const LaterRows &later, Locked &&locked) {
    Caps caps(later);
    const bool ends_drawn = locked([&](auto &&blend) {
        for (int twice = 0; twice < 2; ++twice) {
            blend(0, -c.ry, 255);
            blend(0, c.ry, 255);
        }
    });
    if (!ends_drawn)
        return false;
    const BoxFiller fill(s, colour);
    fill(Box::spanning(c.x, to_int_range(static_cast<long long>(c.y) - c.ry + 1), c.x,
                       to_int_range(static_cast<long long>(c.y) + c.ry - 1)));
    const bool rim_only = use_portable_shortcuts();
    bool held = true;
    walk.each_filled_step_seen(window_of(s, c.x, c.y), [&](const SmoothStep &st) {
        held = locked([&](auto &&blend) {
            if (rim_only)
                blend_rim_step(st, filled_intensities(st.f), blend);
            else
                blend_step(st, filled_intensities(st.f), blend);
        });
        if (held)
            fill_step_interior(fill, c, st, later, &caps);
        return held;
    });
    if (held)
        caps.fill(fill, c, window_of(s, c.x, c.y));
    return held;
}

void smooth_filled_oval(SDL_Surface *s, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour) {
    const SmoothOvalWalk walk(rx, ry);
    const Conic c{x, y, walk.rx(), walk.ry()};
    bool drawn = false;
    // When no piece takes a lock, none can fail: the blender is then chosen
    // once for the whole figure rather than once per step, and the columns
    // skip what later rows repaint (with a lock that might fail, the walk could
    // stop before those rows). A depth the library cannot write calls nothing
    // here and takes the path below, as do whole walks, which draw step by
    // step.
    const bool unlocked =
        !walks_whole() && !ConventionLock::would_lock(s) &&
        with_rim_blend(s, c, walk, colour, [&](const auto &blend) {
            drawn = smooth_filled_steps(s, c, walk, colour, later_rows(walk), [&](auto &&draw) {
                draw(blend);
                return true;
            });
        });
    if (!unlocked) {
        // Under the lock, blend(dx, dy, intensity) for what draw() asks;
        // false when the lock fails.
        drawn = smooth_filled_steps(s, c, walk, colour, LaterRows{}, [&](auto &&draw) {
            return draw_locked(s, [&] {
                with_rim_plot(s, colour, [&](const auto &plot) {
                    draw([&](long long dx, long long dy, Uint8 a) {
                        plot(to_int_range(c.x + dx), to_int_range(c.y + dy), a);
                    });
                });
            });
        });
    }
    if (drawn)
        refresh_rim(s, c, walk);
}

} // namespace

void dux_SmoothOvalAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour,
                         Uint8 alpha) {
    smooth_oval(surface, x, y, rx, ry, colour, alpha);
}

void dux_SmoothOvalAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha) {
    dux_SmoothOvalAlpha(surface, x, y, rx, ry, map_rgb(surface, red, green, blue), alpha);
}

void dux_SmoothOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint32 colour) {
    smooth_oval(surface, x, y, rx, ry, colour, 255);
}

void dux_SmoothOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                       Uint8 green, Uint8 blue) {
    dux_SmoothOval(surface, x, y, rx, ry, map_rgb(surface, red, green, blue));
}

void dux_SmoothRingAlpha(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour,
                         Uint8 alpha) {
    smooth_oval(surface, x, y, r, r, colour, alpha);
}

void dux_SmoothRingAlphaRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red,
                            Uint8 green, Uint8 blue, Uint8 alpha) {
    dux_SmoothRingAlpha(surface, x, y, r, map_rgb(surface, red, green, blue), alpha);
}

void dux_SmoothRing(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour) {
    smooth_oval(surface, x, y, r, r, colour, 255);
}

void dux_SmoothRingRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                       Uint8 blue) {
    dux_SmoothRing(surface, x, y, r, map_rgb(surface, red, green, blue));
}

void dux_SmoothFilledOval(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry,
                          Uint32 colour) {
    if (surface == nullptr)
        return;
    smooth_filled_oval(surface, x, y, rx, ry, colour);
}

void dux_SmoothFilledOvalRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int rx, int ry, Uint8 red,
                             Uint8 green, Uint8 blue) {
    dux_SmoothFilledOval(surface, x, y, rx, ry, map_rgb(surface, red, green, blue));
}

void dux_SmoothDisc(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint32 colour) {
    if (surface == nullptr)
        return;
    smooth_filled_oval(surface, x, y, r, r, colour);
}

void dux_SmoothDiscRgb(SDL_Surface *surface, Sint16 x, Sint16 y, int r, Uint8 red, Uint8 green,
                       Uint8 blue) {
    dux_SmoothDisc(surface, x, y, r, map_rgb(surface, red, green, blue));
}
