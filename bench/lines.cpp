/*
 * Rows for lines: one call draws a fixed list of 1000 random lines, the same
 * list for dux and for SDL_gfx, opaque on both sides. Random lengths and
 * slopes average out the per-line set-up (clipping, the choice of major axis)
 * against the per-pixel walk, as a program drawing many lines would see.
 * dux takes the colour mapped once per pass; SDL_gfx maps its own per line,
 * which is its interface's cost and counted as such. The opaque line row
 * also stands beside its own stores alone (below): the floor under any walk.
 */
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <dux.h>

namespace bench {

namespace {
constexpr Uint8 kOpaque = 255;

// The least any line walk can cost here: the segment row's own points, as
// dux_SegmentEach hands them in walk order, turned into byte offsets once and
// stored in that order with nothing worked out per pixel. A ratio near 1
// against it says the row is bound by its stores, not by its walk.
struct StoreOffsets {
    int pitch = 0, bytes = 0;
    std::vector<Uint32> offsets;
};

StoreOffsets &segment_offsets() {
    static StoreOffsets o;
    return o;
}

// Run before the timing of each contender: the offsets for this surface's
// pitch and depth, worked out once.
void collect_segment_offsets(SDL_Surface *s) {
    StoreOffsets &o = segment_offsets();
    if (o.pitch == s->pitch && o.bytes == s->format->BytesPerPixel)
        return;
    o = {s->pitch, s->format->BytesPerPixel, {}};
    for (const Line &l : random_segments())
        dux_SegmentEach(
            s, l.x1, l.y1, l.x2, l.y2, 0, [](SDL_Surface *surface, Sint16 x, Sint16 y, Uint32) {
                StoreOffsets &into = segment_offsets();
                into.offsets.push_back(
                    static_cast<Uint32>(y * surface->pitch + x * surface->format->BytesPerPixel));
            });
}

template <class Pixel> void store_at_offsets(SDL_Surface *s, Uint32 colour) {
    Uint8 *const pixels = static_cast<Uint8 *>(s->pixels);
    for (Uint32 offset : segment_offsets().offsets)
        *reinterpret_cast<Pixel *>(pixels + offset) = static_cast<Pixel>(colour);
}
} // namespace

std::vector<Row> line_rows() {
    return {
        {"dux_Segment",
         [](const Target &t) {
             const Uint32 colour = test_colour(t.surface);
             for (const Line &l : random_segments())
                 dux_Segment(t.surface, l.x1, l.y1, l.x2, l.y2, colour);
         },
         {{"lineRGBA",
           [](const Target &t) {
               for (const Line &l : random_segments())
                   lineRGBA(t.surface, l.x1, l.y1, l.x2, l.y2, kRed, kGreen, kBlue, kOpaque);
           }},
          {"stores alone",
           [](const Target &t) {
               const Uint32 colour = test_colour(t.surface);
               if (t.surface->format->BytesPerPixel == 2)
                   store_at_offsets<Uint16>(t.surface, colour);
               else
                   store_at_offsets<Uint32>(t.surface, colour);
           }}},
         line_pixels(random_segments()),
         collect_segment_offsets},
        {"dux_HorizLine",
         [](const Target &t) {
             const Uint32 colour = test_colour(t.surface);
             for (const Line &l : random_horiz_lines())
                 dux_HorizLine(t.surface, l.x1, l.x2, l.y1, colour);
         },
         {{"hlineRGBA",
           [](const Target &t) {
               for (const Line &l : random_horiz_lines())
                   hlineRGBA(t.surface, l.x1, l.x2, l.y1, kRed, kGreen, kBlue, kOpaque);
           }}},
         line_pixels(random_horiz_lines())},
        {"dux_VertLine",
         [](const Target &t) {
             const Uint32 colour = test_colour(t.surface);
             for (const Line &l : random_vert_lines())
                 dux_VertLine(t.surface, l.x1, l.y1, l.y2, colour);
         },
         {{"vlineRGBA",
           [](const Target &t) {
               for (const Line &l : random_vert_lines())
                   vlineRGBA(t.surface, l.x1, l.y1, l.y2, kRed, kGreen, kBlue, kOpaque);
           }}},
         line_pixels(random_vert_lines())},
    };
}

} // namespace bench
