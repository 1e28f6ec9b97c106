/*
 * Seed fill: the connected region of one raw pixel value around a seed, in a
 * new colour.
 *
 * The region is every pixel reachable from the seed through horizontal and
 * vertical neighbours that holds exactly the seed's old raw value, within the
 * clip rectangle (the window). It is filled scan line by scan line. A segment
 * (y, xl, xr, dy) says: row y is filled from xl to xr, look at row y + dy
 * next. Popping one fills, on that next row, every run of old pixels that
 * touches xl..xr, extending each run as far as it goes, and pushes
 *
 *   - the run itself, to go on in the same direction;
 *   - the parts of the run that stick out beyond xl..xr, in the opposite
 *     direction (a "leak": the region turns back round a corner there).
 *
 *       row y      ....XXXXX.....        popped: xl..xr on row y, dy = +1
 *       row y + 1  ..oooooooooo..        filled run: pushed with dy = +1,
 *                  ^^          ^^        the ends beyond xl..xr with dy = -1
 *
 * Diagonal neighbours never join: a run must share a column with the segment.
 *
 * The stack starts as a fixed block of 1000 segments inside the call, which is
 * all that ordinary shapes need, and spills onto the heap beyond that, growing
 * with what the region needs, so a large or ragged region is always filled
 * whole. Only if that growth fails does the fill stop, with "DUX - Out of
 * memory".
 *
 * The fill loop is one template over how pixels are read and written: raw
 * elements of the pixel memory for 1, 2 and 4 bytes per pixel, and the
 * library's own dux_ReadPixel / dux_StorePixel for any depth. Its three scans
 * (fill leftwards, fill rightwards, look for the next old pixel) run either
 * a pixel at a time or, on the raw elements, sixteen bytes at a time, with
 * every run found stored by one fill_elements(): the same pixels either way, since
 * a scan only ever sets pixels it has just found to hold the old value.
 */
#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "dux.h"
#include "surface/clip.h"
#include "surface/compiler.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"
#include "surface/fill.h"
#include "surface/map_rgb.h"
#include "surface/short_text.h"
#include "surface/vector.h"

using namespace dux::detail;

namespace {

struct Segment {
    int y, xl, xr, dy;
};

class SegmentStack {
  public:
    SegmentStack() = default;
    SegmentStack(const SegmentStack &) = delete;
    SegmentStack &operator=(const SegmentStack &) = delete;

    bool empty() const { return top_ == base_; }

    // False when the heap cannot hold one more segment.
    bool push(const Segment &s) {
        if (top_ == end_ && !grow())
            return false;
        *top_++ = s;
        return true;
    }

    Segment pop() { return *--top_; }

  private:
    // Moves the segments to a heap block twice the size: one contiguous
    // stack, so that push and pop stay a pointer step at any depth.
    bool grow() {
        const size_t held = static_cast<size_t>(top_ - base_), room = 2 * held;
        std::unique_ptr<Segment[]> bigger(new (std::nothrow) Segment[room]);
        if (!bigger)
            return false;
        std::copy(base_, top_, bigger.get());
        spilled_ = std::move(bigger);
        base_ = spilled_.get();
        top_ = base_ + held;
        end_ = base_ + room;
        return true;
    }

    static constexpr int kFixed = 1000;
    Segment fixed_[kFixed];
    Segment *base_ = fixed_, *top_ = fixed_, *end_ = fixed_ + kFixed;
    std::unique_ptr<Segment[]> spilled_;
};

// The three scans of the fill, one pixel at a time through a row's get(x) and
// set(x, v): every row class has these, and the direct rows also a faster
// form of each with exactly the same effect.
template <class Row> struct PixelScans {
    // From x = a leftwards while x >= w.left holds `old`: set each to `colour`.
    // Returns the x that stopped the scan.
    static int fill_left(const Row &row, int a, const Box &w, Uint32 old, Uint32 colour) {
        int x = a;
        for (; x >= w.left && row.get(x) == old; --x)
            row.set(x, colour);
        return x;
    }
    // From x rightwards while x <= w.right holds `old`, the same.
    static int fill_right(const Row &row, int x, const Box &w, Uint32 old, Uint32 colour) {
        for (; x <= w.right && row.get(x) == old; ++x)
            row.set(x, colour);
        return x;
    }
    // The first x from `x` to `last` that holds `old`, or last + 1 (x itself
    // when x > last). The window `w` holds every column the scans visit.
    static int find_old(const Row &row, int x, int last, const Box &, Uint32 old) {
        for (; x <= last && row.get(x) != old; ++x) {
        }
        return x;
    }
};

// Pixels as raw elements of the pixel memory; the row is fixed once per
// segment, so reading and writing a pixel is one load or store.
template <class Px> class DirectPixels {
  public:
    DirectPixels(SDL_Surface *s, Px px)
        : px_(px), pixels_(static_cast<Uint8 *>(s->pixels)), pitch_(s->pitch) {}

    class Row {
      public:
        Row(Px px, Uint8 *start) : px_(px), start_(start) {}
        Uint32 get(int x) const { return px_.load(start_ + static_cast<long>(x) * Px::kBytes); }
        void set(int x, Uint32 v) const {
            px_.store(start_ + static_cast<long>(x) * Px::kBytes, v);
        }
        Uint8 *start() const { return start_; }

      private:
        Px px_;
        Uint8 *start_;
    };
    Row row(int y) const { return Row(px_, pixels_ + static_cast<long>(y) * pitch_); }

  private:
    Px px_;
    Uint8 *pixels_;
    int pitch_;
};

// The scans over 1-, 2- and 4-byte elements, sixteen bytes at a time: a
// vector of elements is compared with `old` at once, and a run found is
// filled with one fill_elements(). Reads never leave the columns the scan may
// visit, so they stay inside the row and the clip rectangle.
template <class Px> struct WordScans {
    using Element = std::conditional_t<Px::kBytes == 1, Uint8,
                                       std::conditional_t<Px::kBytes == 2, Uint16, Uint32>>;
    using Row = typename DirectPixels<Px>::Row;
    static constexpr int kPerVector = 16 / Px::kBytes;

    static Element *elements(const Row &row) { return reinterpret_cast<Element *>(row.start()); }

    // The first x from `x` to `last` whose element is (WantOld) or is not
    // (!WantOld) `old`, or last + 1. Columns from `safe` to `last` may be
    // read: the last few elements are one more vector ending at `last`, its
    // bits for the columns before x masked off.
    template <bool WantOld>
    static int find_right(const Element *e, int x, int last, int safe, Element old) {
        if constexpr (kVectorCode) {
            for (; x + kPerVector - 1 <= last; x += kPerVector) {
                unsigned hits = equal_bytes16(e + x, old);
                if (!WantOld)
                    hits = ~hits & 0xFFFFu;
                if (hits != 0)
                    return x + lowest_set_bit(hits) / Px::kBytes;
            }
            const int base = last - (kPerVector - 1);
            if (x <= last && base >= safe) {
                unsigned hits = equal_bytes16(e + base, old);
                if (!WantOld)
                    hits = ~hits;
                hits &= 0xFFFFu << ((x - base) * Px::kBytes) & 0xFFFFu;
                return hits != 0 ? base + lowest_set_bit(hits) / Px::kBytes : last + 1;
            }
        }
        for (; x <= last && (e[x] == old) != WantOld; ++x) {
        }
        return x;
    }

    // The first x from `x` down to `first` whose element is not `old`, or
    // first - 1. Columns from `first` to `safe` may be read: the first few
    // are one more vector starting at `first`, its bits past x masked off.
    static int find_left_not_old(const Element *e, int x, int first, int safe, Element old) {
        if constexpr (kVectorCode) {
            for (; x - (kPerVector - 1) >= first; x -= kPerVector) {
                const unsigned misses = ~equal_bytes16(e + x - (kPerVector - 1), old) & 0xFFFFu;
                if (misses != 0)
                    return x - (kPerVector - 1) + highest_set_bit(misses) / Px::kBytes;
            }
            if (x >= first && first + kPerVector - 1 <= safe) {
                const unsigned below_x = (1u << ((x - first + 1) * Px::kBytes)) - 1;
                const unsigned misses = ~equal_bytes16(e + first, old) & below_x;
                return misses != 0 ? first + highest_set_bit(misses) / Px::kBytes : first - 1;
            }
        }
        for (; x >= first && e[x] == old; --x) {
        }
        return x;
    }

    // Each scan looks at its first pixel or two alone before going a vector
    // at a time: in a ragged region most scans stop there.
    static int fill_left(const Row &row, int a, const Box &w, Uint32 old, Uint32 colour) {
        Element *e = elements(row);
        if (e[a] != static_cast<Element>(old))
            return a;
        if (a - 1 < w.left || e[a - 1] != static_cast<Element>(old)) {
            e[a] = static_cast<Element>(colour);
            return a - 1;
        }
        const int x = find_left_not_old(e, a - 2, w.left, w.right, static_cast<Element>(old));
        fill_elements(e + x + 1, a - x, static_cast<Element>(colour));
        return x;
    }
    static int fill_right(const Row &row, int x, const Box &w, Uint32 old, Uint32 colour) {
        Element *e = elements(row);
        if (x > w.right || e[x] != static_cast<Element>(old))
            return x;
        if (x + 1 > w.right || e[x + 1] != static_cast<Element>(old)) {
            e[x] = static_cast<Element>(colour);
            return x + 1;
        }
        const int end = find_right<false>(e, x + 2, w.right, w.left, static_cast<Element>(old));
        fill_elements(e + x, end - x, static_cast<Element>(colour));
        return end;
    }
    static int find_old(const Row &row, int x, int last, const Box &w, Uint32 old) {
        const Element *e = elements(row);
        if (x > last || e[x] == static_cast<Element>(old))
            return x;
        return find_right<true>(e, x + 1, last, w.left, static_cast<Element>(old));
    }
};

// Pixels through the library's pixel operations, for any depth.
class PublicPixels {
  public:
    explicit PublicPixels(SDL_Surface *s) : s_(s) {}

    class Row {
      public:
        Row(SDL_Surface *s, int y) : s_(s), y_(y) {}
        Uint32 get(int x) const { return dux_ReadPixel(s_, x, y_); }
        void set(int x, Uint32 v) const { dux_StorePixel(s_, x, y_, v); }

      private:
        SDL_Surface *s_;
        int y_;
    };
    Row row(int y) const { return Row(s_, y); }

  private:
    SDL_Surface *s_;
};

// The value a pixel of this format reads back as once `colour` is stored in
// it: the colour cut to the bytes the depth holds. The fill compares with
// this, not with the colour itself, or a colour with bits the depth cannot
// hold would never be seen as filled and the fill would never end.
bool stored_value(const SDL_PixelFormat *f, Uint32 colour, Uint32 &value) {
    return with_depth(f, [&](auto px) {
        Uint8 scratch[4] = {};
        px.store(scratch, colour);
        value = px.load(scratch);
    });
}

template <class Scans, class Pixels>
void seed_fill(const Pixels &pixels, const Box &w, int x, int y, Uint32 colour) {
    if (!w.contains(x, y))
        return;
    const Uint32 old = pixels.row(y).get(x);
    if (old == colour)
        return;
    SegmentStack stack;
    bool out_of_memory = false;
    const auto push = [&](int sy, int xl, int xr, int dy) {
        if (sy + dy >= w.top && sy + dy <= w.bottom && !stack.push({sy, xl, xr, dy}))
            out_of_memory = true;
    };
    push(y, x, x, 1);
    push(y + 1, x, x, -1);
    while (!stack.empty() && !out_of_memory) {
        const Segment s = stack.pop();
        const int dy = s.dy, a = s.xl, b = s.xr;
        y = s.y + dy;
        const auto row = pixels.row(y);
        int l = a;
        x = Scans::fill_left(row, a, w, old, colour);
        // Whether a run starts at x: after a run through a it does (from
        // a + 1 on, the run's right part); otherwise skip to the first old
        // pixel after a, if there is one within the segment.
        bool run = x < a;
        if (run) {
            l = x + 1;
            if (l < a)
                push(y, l, a - 1, -dy);
            x = a + 1;
        }
        while (true) {
            if (run) {
                x = Scans::fill_right(row, x, w, old, colour);
                push(y, l, x - 1, dy);
                if (x > b + 1)
                    push(y, b + 1, x - 1, -dy);
            }
            x = Scans::find_old(row, x + 1, b, w, old);
            l = x;
            if (x > b)
                break;
            run = true;
        }
    }
    if (out_of_memory)
        SDL_SetError("%s", kOutOfMemory);
}

void seed_fill_any_depth(SDL_Surface *s, int x, int y, Uint32 colour) {
    Uint32 value;
    if (stored_value(s->format, colour, value))
        seed_fill<PixelScans<PublicPixels::Row>>(PublicPixels(s), clip_box_of(s), x, y, value);
}

// The fill on a surface the caller has locked as the convention asks.
void seed_fill_locked(SDL_Surface *surface, int x, int y, Uint32 colour) {
    const SDL_PixelFormat *f = surface->format;
    Uint32 value;
    if (f->BytesPerPixel == 3 || !stored_value(f, colour, value)) {
        if (f->BytesPerPixel == 3)
            seed_fill_any_depth(surface, x, y, colour);
        return;
    }
    with_depth(f, [&](auto px) {
        using Px = decltype(px);
        const DirectPixels<Px> pixels(surface, px);
        if constexpr (Px::kBytes != 3) {
            if (use_fast_paths())
                return seed_fill<WordScans<Px>>(pixels, clip_box_of(surface), x, y, value);
        }
        seed_fill<PixelScans<typename DirectPixels<Px>::Row>>(pixels, clip_box_of(surface), x, y,
                                                              value);
    });
}

} // namespace

// Locked as any drawing is, but never refreshed: its callers refresh.
void dux_SeedFill(SDL_Surface *surface, int x, int y, Uint32 colour) {
    draw_locked(surface, [&] { seed_fill_locked(surface, x, y, colour); });
}

void dux_SeedFillRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    dux_SeedFill(surface, x, y, map_rgb(surface, r, g, b));
}

void dux_SeedFillAnyDepth(SDL_Surface *surface, int x, int y, Uint32 colour) {
    if (surface == nullptr)
        return;
    seed_fill_any_depth(surface, x, y, colour);
}
