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

// Each value is read into a local of its own before the call: the arguments
// of one call are evaluated in an order C++ leaves open, so reads inside them
// could give an input different calls under another compiler.
struct Point {
    Sint16 x, y;
};
Point point(Input &in) {
    const Sint16 x = in.coord();
    const Sint16 y = in.coord();
    return {x, y};
}

struct Rgb {
    Uint8 r, g, b;
};
Rgb rgb(Input &in) {
    const Uint8 r = in.u8();
    const Uint8 g = in.u8();
    const Uint8 b = in.u8();
    return {r, g, b};
}

// A radius: mostly up to 47, around the surface; one in sixteen anything in
// the signed 16-bit range, and one in thirty-two any int, negative ones
// included in both: radii whose figures reach far past the surface, up to
// INT_MAX, whose walks take only the steps that show.
int radius(Input &in) {
    const Uint8 b = in.u8();
    if ((b & 15) == 15)
        return in.s16();
    if ((b & 31) == 14)
        return static_cast<int>(in.u32());
    return b % 48;
}

void storeRowPixel(SDL_Surface *s, Input &in) {
    const int row = dux_RowIndex(s, in.coord());
    const Sint16 x = in.coord();
    const Uint32 colour = in.u32();
    dux_StoreRowPixel(s, x, row, colour);
}

void segmentEach(SDL_Surface *s, Input &in) {
    const Point a = point(in);
    const Point b = point(in);
    dux_pendingAlpha = in.u8();
    const Uint32 colour = in.u32();
    const bool blend = in.flag();
    dux_SegmentEach(
        s, a.x, a.y, b.x, b.y, colour,
        blend ? dux_BlendPendingPixel
              : [](SDL_Surface *t, Sint16 x, Sint16 y, Uint32 c) { dux_StorePixel(t, x, y, c); });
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

// The vertices of a polygon: mostly a few, sometimes up to 300, each
// coordinate read as any other; one input in sixteen hands over a null array,
// and n may be below what the figure needs or negative.
struct Vertices {
    std::vector<Sint16> x, y;
    int n;
    const Sint16 *xs() const { return x.empty() ? nullptr : x.data(); }
    const Sint16 *ys() const { return y.empty() ? nullptr : y.data(); }
};
Vertices vertices(Input &in) {
    const Uint8 b = in.u8();
    Vertices v;
    const int count = (b & 15) == 15 ? in.u8() + in.u8() / 6 : b % 10;
    for (int i = 0; i < count; ++i) {
        const Point p = point(in);
        v.x.push_back(p.x);
        v.y.push_back(p.y);
    }
    v.n = (b & 31) == 30 ? -count : count;
    if ((b & 63) == 62)
        v.x.clear();
    return v;
}

// A fill rule: the two known ones, and now and then one the library refuses.
int fillRule(Input &in) { return in.u8() % 5; }

// A polygon operation returns 0, or -1 for bad input, a lock or a blit.
void expectStatus(int status) {
    if (status != 0 && status != -1)
        std::abort();
}

// A texture for the textured polygon: 0 to 15 pixels a side (0 draws
// nothing), 8, 16 or 32 bits, filled from the input, keyed or with surface
// alpha now and then; null one time in eight.
void texturedPolygon(SDL_Surface *s, Input &in) {
    const Vertices v = vertices(in);
    const int rule = fillRule(in);
    const Uint8 shape = in.u8();
    const int w = shape & 15, h = in.u8() & 15,
              bits = (shape >> 4) % 3 == 0 ? 8 : (shape >> 4) % 3 * 16;
    SDL_Surface *texture = (shape >> 6) == 3 && (shape & 16)
                               ? nullptr
                               : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, 0, 0, 0, 0);
    if (texture != nullptr) {
        Uint8 *bytes = static_cast<Uint8 *>(texture->pixels);
        for (int i = 0; i < texture->pitch * texture->h; ++i)
            bytes[i] = in.u8();
        if (shape & 64)
            SDL_SetColorKey(texture, SDL_SRCCOLORKEY, in.u32());
        if (shape & 128)
            SDL_SetAlpha(texture, SDL_SRCALPHA, in.u8());
    }
    const int dx = static_cast<int>(in.u32()), dy = static_cast<int>(in.u32());
    expectStatus(dux_TexturedPolygon(s, v.xs(), v.ys(), v.n, rule, texture, dx, dy));
    SDL_FreeSurface(texture);
}

struct Call {
    const char *name;
    void (*call)(SDL_Surface *, Input &);
};

// One line per drawing operation; the arguments come from the input in the
// order the operation takes them.
const Call kCalls[] = {
    {"StorePixel",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Uint32 c = in.u32();
         dux_StorePixel(s, p.x, p.y, c);
     }},
    {"StorePixelRgb",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Rgb c = rgb(in);
         dux_StorePixelRgb(s, p.x, p.y, c.r, c.g, c.b);
     }},
    {"DrawPixel",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Uint32 c = in.u32();
         dux_DrawPixel(s, p.x, p.y, c);
     }},
    {"StorePixelAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_StorePixelAlpha(s, p.x, p.y, c, a);
     }},
    {"DrawPixelAlphaRgb",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Rgb c = rgb(in);
         const Uint8 a = in.u8();
         dux_DrawPixelAlphaRgb(s, p.x, p.y, c.r, c.g, c.b, a);
     }},
    {"StorePixelUnclipped",
     [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixelUnclipped, 0); }},
    {"StorePixel8", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel8, 1); }},
    {"StorePixel16", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel16, 2); }},
    {"StorePixel24", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel24, 3); }},
    {"StorePixel32", [](SDL_Surface *s, Input &in) { pointInside(s, in, dux_StorePixel32, 4); }},
    {"StoreRowPixel", storeRowPixel},
    {"ReadPixel", readPixel},
    {"HorizLine",
     [](SDL_Surface *s, Input &in) {
         const Sint16 x1 = in.coord();
         const Sint16 x2 = in.coord();
         const Sint16 y = in.coord();
         const Uint32 c = in.u32();
         dux_HorizLine(s, x1, x2, y, c);
     }},
    {"VertLineRgb",
     [](SDL_Surface *s, Input &in) {
         const Sint16 x = in.coord();
         const Sint16 y1 = in.coord();
         const Sint16 y2 = in.coord();
         const Rgb c = rgb(in);
         dux_VertLineRgb(s, x, y1, y2, c.r, c.g, c.b);
     }},
    {"Segment",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Uint32 c = in.u32();
         dux_Segment(s, a.x, a.y, b.x, b.y, c);
     }},
    {"SegmentRaw",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Uint32 c = in.u32();
         dux_SegmentRaw(s, a.x, a.y, b.x, b.y, c);
     }},
    {"SegmentEach", segmentEach},
    {"ClipSegment", clipSegment},
    {"FilledBox",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Uint32 c = in.u32();
         dux_FilledBox(s, a.x, a.y, b.x, b.y, c);
     }},
    {"Box",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Uint32 c = in.u32();
         dux_Box(s, a.x, a.y, b.x, b.y, c);
     }},
    {"FilledBoxAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Uint32 c = in.u32();
         const Uint8 al = in.u8();
         dux_FilledBoxAlpha(s, a.x, a.y, b.x, b.y, c, al);
     }},
    {"BoxAlphaRgb",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Rgb c = rgb(in);
         const Uint8 al = in.u8();
         dux_BoxAlphaRgb(s, a.x, a.y, b.x, b.y, c.r, c.g, c.b, al);
     }},
    {"HorizLineAlpha",
     [](SDL_Surface *s, Input &in) {
         const Sint16 x1 = in.coord();
         const Sint16 x2 = in.coord();
         const Sint16 y = in.coord();
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_HorizLineAlpha(s, x1, x2, y, c, a);
     }},
    {"VertLineAlpha",
     [](SDL_Surface *s, Input &in) {
         const Sint16 x = in.coord();
         const Sint16 y1 = in.coord();
         const Sint16 y2 = in.coord();
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_VertLineAlpha(s, x, y1, y2, c, a);
     }},
    {"FillSurface", [](SDL_Surface *s, Input &in) { dux_FillSurface(s, in.u32()); }},
    {"Curve",
     [](SDL_Surface *s, Input &in) {
         const Point p1 = point(in);
         const Point p2 = point(in);
         const Point p3 = point(in);
         const Point p4 = point(in);
         const int level = in.u8() % 18 - 2;
         const Uint32 c = in.u32();
         dux_Curve(s, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, level, c);
     }},
    {"GradientSegment",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Rgb c1 = rgb(in);
         const Rgb c2 = rgb(in);
         dux_GradientSegment(s, a.x, a.y, b.x, b.y, c1.r, c1.g, c1.b, c2.r, c2.g, c2.b);
     }},
    {"Ring",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int r = radius(in);
         const Uint32 c = in.u32();
         dux_Ring(s, p.x, p.y, r, c);
     }},
    {"RingAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int r = radius(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_RingAlpha(s, p.x, p.y, r, c, a);
     }},
    {"Disc",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int r = radius(in);
         const Uint32 c = in.u32();
         dux_Disc(s, p.x, p.y, r, c);
     }},
    {"DiscAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int r = radius(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_DiscAlpha(s, p.x, p.y, r, c, a);
     }},
    {"Oval",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int rx = radius(in);
         const int ry = radius(in);
         const Uint32 c = in.u32();
         dux_Oval(s, p.x, p.y, rx, ry, c);
     }},
    {"OvalAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int rx = radius(in);
         const int ry = radius(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_OvalAlpha(s, p.x, p.y, rx, ry, c, a);
     }},
    {"FilledOval",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int rx = radius(in);
         const int ry = radius(in);
         const Uint32 c = in.u32();
         dux_FilledOval(s, p.x, p.y, rx, ry, c);
     }},
    {"FilledOvalAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int rx = radius(in);
         const int ry = radius(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_FilledOvalAlpha(s, p.x, p.y, rx, ry, c, a);
     }},
    {"SmoothSegmentAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Uint32 c = in.u32();
         const Uint8 al = in.u8();
         dux_SmoothSegmentAlpha(s, a.x, a.y, b.x, b.y, c, al);
     }},
    {"SmoothCurveAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p1 = point(in);
         const Point p2 = point(in);
         const Point p3 = point(in);
         const Point p4 = point(in);
         const int level = in.u8() % 18 - 2;
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_SmoothCurveAlpha(s, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, level, c, a);
     }},
    {"SmoothGradientSegmentAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Rgb c1 = rgb(in);
         const Rgb c2 = rgb(in);
         const Uint8 al = in.u8();
         dux_SmoothGradientSegmentAlpha(s, a.x, a.y, b.x, b.y, c1.r, c1.g, c1.b, c2.r, c2.g, c2.b,
                                        al);
     }},
    {"SmoothRingAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int r = radius(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_SmoothRingAlpha(s, p.x, p.y, r, c, a);
     }},
    {"SmoothOvalAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int rx = radius(in);
         const int ry = radius(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         dux_SmoothOvalAlpha(s, p.x, p.y, rx, ry, c, a);
     }},
    {"SmoothFilledOval",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int rx = radius(in);
         const int ry = radius(in);
         const Uint32 c = in.u32();
         dux_SmoothFilledOval(s, p.x, p.y, rx, ry, c);
     }},
    {"SmoothDisc",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const int r = radius(in);
         const Uint32 c = in.u32();
         dux_SmoothDisc(s, p.x, p.y, r, c);
     }},
    {"FilledPolygon",
     [](SDL_Surface *s, Input &in) {
         const Vertices v = vertices(in);
         const int rule = fillRule(in);
         const Uint32 c = in.u32();
         expectStatus(dux_FilledPolygon(s, v.xs(), v.ys(), v.n, rule, c));
     }},
    {"FilledPolygonAlphaRgb",
     [](SDL_Surface *s, Input &in) {
         const Vertices v = vertices(in);
         const int rule = fillRule(in);
         const Rgb c = rgb(in);
         const Uint8 a = in.u8();
         expectStatus(dux_FilledPolygonAlphaRgb(s, v.xs(), v.ys(), v.n, rule, c.r, c.g, c.b, a));
     }},
    {"FilledTriangleAlpha",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Point c = point(in);
         const Uint32 colour = in.u32();
         const Uint8 al = in.u8();
         expectStatus(dux_FilledTriangleAlpha(s, a.x, a.y, b.x, b.y, c.x, c.y, colour, al));
     }},
    {"PolygonAlpha",
     [](SDL_Surface *s, Input &in) {
         const Vertices v = vertices(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         expectStatus(dux_PolygonAlpha(s, v.xs(), v.ys(), v.n, c, a));
     }},
    {"PolylineRgb",
     [](SDL_Surface *s, Input &in) {
         const Vertices v = vertices(in);
         const Rgb c = rgb(in);
         expectStatus(dux_PolylineRgb(s, v.xs(), v.ys(), v.n, c.r, c.g, c.b));
     }},
    {"SmoothPolygonAlpha",
     [](SDL_Surface *s, Input &in) {
         const Vertices v = vertices(in);
         const Uint32 c = in.u32();
         const Uint8 a = in.u8();
         expectStatus(dux_SmoothPolygonAlpha(s, v.xs(), v.ys(), v.n, c, a));
     }},
    {"SmoothPolyline",
     [](SDL_Surface *s, Input &in) {
         const Vertices v = vertices(in);
         const Uint32 c = in.u32();
         expectStatus(dux_SmoothPolyline(s, v.xs(), v.ys(), v.n, c));
     }},
    {"Triangle",
     [](SDL_Surface *s, Input &in) {
         const Point a = point(in);
         const Point b = point(in);
         const Point c = point(in);
         const Uint32 colour = in.u32();
         expectStatus(dux_Triangle(s, a.x, a.y, b.x, b.y, c.x, c.y, colour));
     }},
    {"TexturedPolygon", texturedPolygon},
    {"SeedFill",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Uint32 c = in.u32();
         dux_SeedFill(s, p.x, p.y, c);
     }},
    {"SeedFillAnyDepth",
     [](SDL_Surface *s, Input &in) {
         const Point p = point(in);
         const Uint32 c = in.u32();
         dux_SeedFillAnyDepth(s, p.x, p.y, c);
     }},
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
                     s->format->BitsPerPixel, s->w, s->h, s->pitch, s->clip_rect.x, s->clip_rect.y,
                     s->clip_rect.w, s->clip_rect.h);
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
