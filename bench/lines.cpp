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
// dux_SegmentEach hands them in walk order. A ratio near 1 against them says
// the row is bound by its stores, not by its walk.
StoreOffsets &segment_offsets() {
    static StoreOffsets o;
    return o;
}

// Run before the timing of each contender: the offsets for this surface's
// pitch and depth, worked out once.
void collect_segment_offsets(SDL_Surface *s) {
    if (segment_offsets().ready_for(s))
        return;
    for (const Line &l : random_segments())
        dux_SegmentEach(s, l.x1, l.y1, l.x2, l.y2, 0,
                        [](SDL_Surface *surface, Sint16 x, Sint16 y, Uint32) {
                            segment_offsets().add(surface, x, y);
                        });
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
           [](const Target &t) { segment_offsets().store(t.surface, test_colour(t.surface)); }}},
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
