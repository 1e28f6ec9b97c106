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
 * library's own dux_ReadPixel / dux_StorePixel for any depth.
 */
#include <exception>
#include <vector>

#include "dux.h"
#include "surface/clip.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/short_text.h"

using namespace dux::detail;

namespace {

struct Segment {
    int y, xl, xr, dy;
};

class SegmentStack {
  public:
    bool empty() const { return held_ == 0 && spilled_.empty(); }

    // False when the heap cannot hold one more segment.
    bool push(const Segment &s) {
        if (held_ < kFixed) {
            fixed_[held_++] = s;
            return true;
        }
        try {
            spilled_.push_back(s);
        } catch (const std::exception &) {
            return false;
        }
        return true;
    }

    Segment pop() {
        if (!spilled_.empty()) {
            const Segment s = spilled_.back();
            spilled_.pop_back();
            return s;
        }
        return fixed_[--held_];
    }

  private:
    static constexpr int kFixed = 1000;
    Segment fixed_[kFixed];
    int held_ = 0;
    std::vector<Segment> spilled_;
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

template <class Pixels>
void seed_fill(const Pixels &pixels, const Box &w, int x, int y, Uint32 colour) {
    if (x < w.left || x > w.right || y < w.top || y > w.bottom)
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
        for (x = a; x >= w.left && row.get(x) == old; --x)
            row.set(x, colour);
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
                for (; x <= w.right && row.get(x) == old; ++x)
                    row.set(x, colour);
                push(y, l, x - 1, dy);
                if (x > b + 1)
                    push(y, b + 1, x - 1, -dy);
            }
            for (++x; x <= b && row.get(x) != old; ++x) {
            }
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
        seed_fill(PublicPixels(s), clip_box_of(s), x, y, value);
}

} // namespace

void dux_SeedFill(SDL_Surface *surface, int x, int y, Uint32 colour) {
    const ConventionLock lock(surface);
    if (!lock.held())
        return;
    const SDL_PixelFormat *f = surface->format;
    Uint32 value;
    if (f->BytesPerPixel == 3 || !stored_value(f, colour, value)) {
        if (f->BytesPerPixel == 3)
            seed_fill_any_depth(surface, x, y, colour);
        return;
    }
    with_depth(f, [&](auto px) {
        seed_fill(DirectPixels<decltype(px)>(surface, px), clip_box_of(surface), x, y, value);
    });
}

void dux_SeedFillRgb(SDL_Surface *surface, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    dux_SeedFill(surface, x, y, SDL_MapRGB(surface->format, r, g, b));
}

void dux_SeedFillAnyDepth(SDL_Surface *surface, int x, int y, Uint32 colour) {
    seed_fill_any_depth(surface, x, y, colour);
}
