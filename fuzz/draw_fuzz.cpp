/*
 * Random drawing calls on surfaces of every depth.
 *
 * Each input picks a pixel format (the ordinary ones, a short palette, a
 * paletteless 8-bit format and the packed 1-, 2- and 4-bit ones), a surface
 * size and a clip rectangle, then runs a sequence of drawing calls with
 * arguments from the input. The surface's pixels lie in memory of exactly the
 * surface's size, so the address sanitizer sees any access past it, and after
 * the calls every byte outside the clip rectangle must still hold what it held
 * before: the library writes only inside the clip rectangle, and nothing at
 * all on a depth it cannot write.
 *
 * A new primitive joins by one line in kCalls.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dux.h"
#include "fuzz_input.h"
#include "fuzz_surface.h"

namespace {

using fuzz::Canvas;
using fuzz::Input;

// A point inside the clip rectangle, for the calls whose callers guarantee
// the position.
void inside(SDL_Surface *s, Input &in, int &x, int &y) {
    const SDL_Rect &c = s->clip_rect;
    x = c.x + in.below(c.w);
    y = c.y + in.below(c.h);
}

void pointInside(SDL_Surface *s, Input &in, void (*store)(SDL_Surface *, int, int, Uint32),
                 int bytes) {
    int x, y;
    inside(s, in, x, y);
    const Uint32 colour = in.u32();
    if (s->clip_rect.w > 0 && s->clip_rect.h > 0 && s->format->BitsPerPixel >= 8 &&
        (bytes == 0 || s->format->BytesPerPixel == bytes))
        store(s, x, y, colour);
}

void storeRowPixel(SDL_Surface *s, Input &in) {
    const int row = dux_RowIndex(s, in.coord());
    dux_StoreRowPixel(s, in.coord(), row, in.u32());
}

void segmentEach(SDL_Surface *s, Input &in) {
    const Sint16 x1 = in.coord(), y1 = in.coord(), x2 = in.coord(), y2 = in.coord();
    dux_pendingAlpha = in.u8();
    dux_SegmentEach(s, x1, y1, x2, y2, in.u32(),
                    in.flag() ? dux_BlendPendingPixel
                              : [](SDL_Surface *t, Sint16 x, Sint16 y, Uint32 c) {
                                    dux_StorePixel(t, x, y, c);
                                });
}

void clipSegment(SDL_Surface *s, Input &in) {
    Sint16 x1 = in.coord(), y1 = in.coord(), x2 = in.coord(), y2 = in.coord();
    const int lo_x = x1 < x2 ? x1 : x2, hi_x = x1 < x2 ? x2 : x1;
    const int lo_y = y1 < y2 ? y1 : y2, hi_y = y1 < y2 ? y2 : y1;
    const bool visible = dux_ClipSegment(s, &x1, &y1, &x2, &y2) != 0;
    // The moved ends stay within the line's bounding box; visible ends lie
    // in the clip rectangle.
    for (int v : {x1, x2})
        if (v < lo_x || v > hi_x)
            std::abort();
    for (int v : {y1, y2})
        if (v < lo_y || v > hi_y)
            std::abort();
    const SDL_Rect &c = s->clip_rect;
    if (visible && (x1 < c.x || x1 >= c.x + c.w || y2 < c.y || y2 >= c.y + c.h))
        std::abort();
}

void readPixel(SDL_Surface *s, Input &in) {
    const int x = in.coord(), y = in.coord();
    const Uint32 v = dux_ReadPixel(s, x, y);
    if ((x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BitsPerPixel < 8) && v != 0)
        std::abort();
}

struct Call {
    const char *name;
    void (*call)(SDL_Surface *, Input &);
};

// One line per drawing operation; the arguments come from the input in the
// order the operation takes them.
const Call kCalls[] = {
    {"StorePixel", [](SDL_Surface *s, Input &in) { dux_StorePixel(s, in.coord(), in.coord(), in.u32()); }},
    {"StorePixelRgb", [](SDL_Surface *s, Input &in) { dux_StorePixelRgb(s, in.coord(), in.coord(), in.u8(), in.u8(), in.u8()); }},
    {"DrawPixel", [](SDL_Surface *s, Input &in) { dux_DrawPixel(s, in.coord(), in.coord(), in.u32()); }},
    {"StorePixelAlpha", [](SDL_Surface *s, Input &in) { dux_StorePixelAlpha(s, in.coord(), in.coord(), in.u32(), in.u8()); }},
    {"DrawPixelAlphaRgb", [](SDL_Surface *s, Input &in) { dux_DrawPixelAlphaRgb(s, in.coord(), in.coord(), in.u8(), in.u8(), in.u8(), in.u8()); }},
    {"StorePixelUnclipped", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixelUnclipped, 0); }},
    {"StorePixel8", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel8, 1); }},
    {"StorePixel16", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel16, 2); }},
    {"StorePixel24", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel24, 3); }},
    {"StorePixel32", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel32, 4); }},
    {"StoreRowPixel", storeRowPixel},
    {"ReadPixel", readPixel},
    {"HorizLine", [](SDL_Surface *s, Input &in) { dux_HorizLine(s, in.coord(), in.coord(), in.coord(), in.u32()); }},
    {"VertLineRgb", [](SDL_Surface *s, Input &in) { dux_VertLineRgb(s, in.coord(), in.coord(), in.coord(), in.u8(), in.u8(), in.u8()); }},
    {"Segment", [](SDL_Surface *s, Input &in) { dux_Segment(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u32()); }},
    {"SegmentRaw", [](SDL_Surface *s, Input &in) { dux_SegmentRaw(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u32()); }},
    {"SegmentEach", segmentEach},
    {"ClipSegment", clipSegment},
    {"FilledBox", [](SDL_Surface *s, Input &in) { dux_FilledBox(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u32()); }},
    {"Box", [](SDL_Surface *s, Input &in) { dux_Box(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u32()); }},
    {"FilledBoxAlpha", [](SDL_Surface *s, Input &in) { dux_FilledBoxAlpha(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u32(), in.u8()); }},
    {"BoxAlphaRgb", [](SDL_Surface *s, Input &in) { dux_BoxAlphaRgb(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u8(), in.u8(), in.u8(), in.u8()); }},
    {"HorizLineAlpha", [](SDL_Surface *s, Input &in) { dux_HorizLineAlpha(s, in.coord(), in.coord(), in.coord(), in.u32(), in.u8()); }},
    {"VertLineAlpha", [](SDL_Surface *s, Input &in) { dux_VertLineAlpha(s, in.coord(), in.coord(), in.coord(), in.u32(), in.u8()); }},
    {"FillSurface", [](SDL_Surface *s, Input &in) { dux_FillSurface(s, in.u32()); }},
    {"Curve", [](SDL_Surface *s, Input &in) { dux_Curve(s, in.coord(), in.coord(), in.coord(), in.coord(), in.coord(), in.coord(), in.coord(), in.coord(), in.u8() % 18 - 2, in.u32()); }},
    {"GradientSegment", [](SDL_Surface *s, Input &in) { dux_GradientSegment(s, in.coord(), in.coord(), in.coord(), in.coord(), in.u8(), in.u8(), in.u8(), in.u8(), in.u8(), in.u8()); }},
};
constexpr int kCallCount = sizeof kCalls / sizeof kCalls[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in(data, size);
    Canvas canvas(in);
    if (canvas.surface == nullptr)
        return 0;
    const std::vector<Uint8> before = canvas.memory;
    if (in.flag())
        dux_LockingOff();
    else
        dux_LockingOn();
    // DRAW_FUZZ_TRACE=1 names each call, to replay a finding by hand.
    static const bool trace = std::getenv("DRAW_FUZZ_TRACE") != nullptr;
    if (trace) {
        const SDL_Surface *s = canvas.surface;
        std::fprintf(stderr, "%d bits, %d x %d, pitch %d, clip %d %d %d %d\n",
                     s->format->BitsPerPixel, s->w, s->h, s->pitch, s->clip_rect.x,
                     s->clip_rect.y, s->clip_rect.w, s->clip_rect.h);
    }
    for (int calls = 0; !in.empty() && calls < 64; ++calls) {
        const Call &c = kCalls[in.below(kCallCount)];
        if (trace)
            std::fprintf(stderr, "%s\n", c.name);
        c.call(canvas.surface, in);
    }

    for (size_t i = 0; i < before.size(); ++i)
        if (canvas.memory[i] != before[i] && !canvas.in_clip(i))
            std::abort();
    return 0;
}
