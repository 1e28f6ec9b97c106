/*
 * Colour ramps: tables of mapped colours for palettes and fades.
 *
 * A ramp fills table[first..last] while a parameter t grows from 0 by a fixed
 * step, stopping when t passes 1 or the range ends. Each channel runs from a
 * start to an end value:
 *
 *     channel(t) = trunc(start + (end - start) * t)     (double precision)
 *
 * with the low 8 bits kept. Because the step is 1 / (number of entries), the
 * last entry lies one step short of the end colour.
 *
 * Indices are worked in 64 bits: a range may run from INT_MIN to INT_MAX, and
 * neither its length nor the index after its last entry fits an int.
 */
#include "dux.h"

namespace {

struct Run {
    double from, to;
    Uint8 at(double t) const {
        return static_cast<Uint8>(static_cast<long>(from + (to - from) * t));
    }
};

template <class Entry>
void fill_ramp(Uint32 *table, long long first, long long last, Entry entry) {
    const double step = 1.0 / static_cast<double>(last - first + 1);
    double t = 0.0;
    for (long long i = first; i <= last && t <= 1.0; ++i, t += step)
        table[i] = entry(t);
}

// One segment of entries first..last, mapped on the surface's format, with
// red, green and blue each running as given. Empty segments compute no step;
// without a surface there is no format to map on, and without a table no
// place to write: nothing is written.
void rgb_segment(SDL_Surface *s, Uint32 *table, long long first, long long last, Run r, Run g,
                 Run b) {
    if (s == nullptr || table == nullptr || last < first)
        return;
    fill_ramp(table, first, last,
              [&](double t) { return SDL_MapRGB(s->format, r.at(t), g.at(t), b.at(t)); });
}

} // namespace

void dux_MakeRamp(SDL_Surface *surface, Uint8 r1, Uint8 g1, Uint8 b1, Uint8 r2, Uint8 g2, Uint8 b2,
                  Uint32 *table, int first, int last) {
    rgb_segment(surface, table, first, last, {double(r1), double(r2)}, {double(g1), double(g2)},
                {double(b1), double(b2)});
}

void dux_MakeGreyRamp(SDL_Surface *surface, Uint32 *table, int first, int last) {
    const Run level{0.0, 255.0};
    rgb_segment(surface, table, first, last, level, level, level);
}

void dux_MakeRampRgba(Uint8 r1, Uint8 g1, Uint8 b1, Uint8 a1, Uint8 r2, Uint8 g2, Uint8 b2,
                      Uint8 a2, Uint32 *table, int first, int last) {
    if (table == nullptr || last < first)
        return;
    const Run r{double(r1), double(r2)}, g{double(g1), double(g2)}, b{double(b1), double(b2)},
        a{double(a1), double(a2)};
    fill_ramp(table, first, last,
              [&](double t) { return dux_PackRgba(r.at(t), g.at(t), b.at(t), a.at(t)); });
}

/*
 * Six segments around the hue circle; L is the darkest channel value. With
 * n = (last - first) / 6 and b(k) = first + k * n, segment k covers
 * b(k-1) + 1 .. b(k), except that the first also holds entry `first` and the
 * sixth runs on to `last`:
 *
 *     segment   red        green      blue       (from -> to)
 *     1         255        L -> 255   L          red     -> yellow
 *     2         255 -> L   255        L          yellow  -> green
 *     3         L          255        L -> 255   green   -> cyan
 *     4         L          255 -> L   255        cyan    -> blue
 *     5         L -> 255   L          255        blue    -> magenta
 *     6         255        L          255 -> L   magenta -> red
 *
 * Each segment starts again at t = 0 with a step of 1 / (its entries), so
 * with n = 0 segments 2 to 5 are empty.
 */
void dux_MakeRainbowRamp(SDL_Surface *surface, Uint32 *table, Uint8 level, int first, int last) {
    if (last < first)
        return;
    const double L = level;
    const Run full{255.0, 255.0}, low{L, L}, up{L, 255.0}, down{255.0, L};
    const long long n = (static_cast<long long>(last) - first) / 6;
    const auto b = [&](int k) { return first + k * n; };
    rgb_segment(surface, table, first, b(1), full, up, low);
    rgb_segment(surface, table, b(1) + 1, b(2), down, full, low);
    rgb_segment(surface, table, b(2) + 1, b(3), low, full, up);
    rgb_segment(surface, table, b(3) + 1, b(4), low, down, full);
    rgb_segment(surface, table, b(4) + 1, b(5), up, low, full);
    rgb_segment(surface, table, b(5) + 1, last, full, low, down);
}
