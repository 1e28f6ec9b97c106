// Lines under random input: whatever the end points, the clipper settles
// inside the clip rectangle, and no line writes outside it or outside the
// pixel memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dux.h"
#include "guarded_surface.h"
#include "figure_catalogue.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kW = 40, kH = 30;
constexpr SDL_Rect kClip{6, 5, 25, 17}; // columns 6..30, rows 5..21

struct Line {
    Sint16 x1, y1, x2, y2;
};

std::ostream &operator<<(std::ostream &os, const Line &l) {
    return os << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")";
}

// A third of the lines anywhere in the 16-bit plane, a third short ones around
// the clip rectangle, a third from near it to anywhere.
class LineSource {
  public:
    Line next() {
        const int kind = static_cast<int>(rng_() % 3);
        Line l{any(), any(), any(), any()};
        if (kind >= 1) {
            l.x1 = near(kClip.x, kClip.w);
            l.y1 = near(kClip.y, kClip.h);
        }
        if (kind == 1) {
            l.x2 = near(kClip.x, kClip.w);
            l.y2 = near(kClip.y, kClip.h);
        }
        if (rng_() % 2)
            l = Line{l.x2, l.y2, l.x1, l.y1};
        return l;
    }
    Uint8 byte() { return static_cast<Uint8>(rng_()); }

  private:
    Sint16 any() { return static_cast<Sint16>(static_cast<int>(rng_() % 65536) - 32768); }
    Sint16 near(int start, int length) {
        return static_cast<Sint16>(start - 10 + static_cast<int>(rng_() % (length + 20)));
    }
    std::mt19937 rng_{20240611};
};

std::set<Pt> walked;
void recordPoint(SDL_Surface *, Sint16 x, Sint16 y, Uint32) { walked.insert({x, y}); }

std::set<Pt> walkOf(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2) {
    walked.clear();
    dux_SegmentEach(nullptr, x1, y1, x2, y2, 0, recordPoint);
    return walked;
}

// The changed pixels are inside the clip rectangle and among `allowed`, and
// every allowed pixel holds the colour.
void expectDrawnOn(const GuardedSurface &g, const std::set<Pt> &allowed, Uint32 colour,
                   const char *what, const Line &l) {
    for (const Pt &p : g.changes())
        ASSERT_TRUE(inRect(kClip, p.first, p.second) && allowed.count(p))
            << what << " " << l << " changed (" << p.first << ", " << p.second << ")";
    for (const Pt &p : allowed)
        ASSERT_EQ(pixel(g.get(), p.first, p.second), colour)
            << what << " " << l << " at (" << p.first << ", " << p.second << ")";
}

std::set<Pt> clippedBox(int x1, int y1, int x2, int y2) {
    return boxPixels(std::max(std::min(x1, x2), int(kClip.x)),
                     std::max(std::min(y1, y2), int(kClip.y)),
                     std::min(std::max(x1, x2), kClip.x + kClip.w - 1),
                     std::min(std::max(y1, y2), kClip.y + kClip.h - 1));
}

constexpr int kLinesPerFormat = 3000;

class LineProperty : public testing::TestWithParam<Format> {};

TEST_P(LineProperty, LinesStayInsideTheClipRectangleAndTheirMemory) {
    GuardedSurface g(GetParam(), kW, kH, kClip);
    SDL_Surface *s = g.get();
    LineSource source;
    for (int i = 0; i < kLinesPerFormat; ++i) {
        const Line l = source.next();
        const Uint8 r = source.byte(), gr = source.byte(), b = source.byte();
        const Uint32 colour = SDL_MapRGB(s->format, r, gr, b);

        // SegmentRaw, and Segment around it, light the walk between the ends
        // that the clipper gives.
        Sint16 x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        const bool visible = dux_ClipSegment(s, &x1, &y1, &x2, &y2) == 1;
        const std::set<Pt> walk = visible ? walkOf(x1, y1, x2, y2) : std::set<Pt>{};
        g.reset();
        dux_SegmentRaw(s, l.x1, l.y1, l.x2, l.y2, colour);
        ASSERT_NO_FATAL_FAILURE(expectDrawnOn(g, walk, colour, "SegmentRaw", l));
        g.reset();
        dux_Segment(s, l.x1, l.y1, l.x2, l.y2, colour);
        ASSERT_NO_FATAL_FAILURE(expectDrawnOn(g, walk, colour, "Segment", l));

        // Axis-parallel lines fill exactly their clipped box.
        g.reset();
        dux_HorizLine(s, l.x1, l.x2, l.y1, colour);
        ASSERT_NO_FATAL_FAILURE(
            expectDrawnOn(g, clippedBox(l.x1, l.y1, l.x2, l.y1), colour, "HorizLine", l));
        g.reset();
        dux_VertLine(s, l.x1, l.y1, l.y2, colour);
        ASSERT_NO_FATAL_FAILURE(
            expectDrawnOn(g, clippedBox(l.x1, l.y1, l.x1, l.y2), colour, "VertLine", l));
    }
}

struct Form {
    const char *name;
    std::function<void()> draw;
};

// Each form, drawn on the starting picture, changes pixels inside the clip
// rectangle only (and no guard byte).
void expectEachInsideClip(GuardedSurface &g, const std::vector<Form> &forms, const Line &l) {
    for (const Form &form : forms) {
        g.reset();
        form.draw();
        for (const Pt &p : g.changes())
            ASSERT_TRUE(inRect(kClip, p.first, p.second))
                << form.name << " " << l << " changed (" << p.first << ", " << p.second << ")";
    }
}

constexpr int kBlendedLinesPerFormat = 1000;

// Blended, anti-aliased and gradient lines clip point by point; whatever the
// end points, alpha and colours, they write inside the clip rectangle only.
TEST_P(LineProperty, BlendedSmoothAndGradientLinesStayInsideTheClipRectangle) {
    GuardedSurface g(GetParam(), kW, kH, kClip);
    SDL_Surface *s = g.get();
    LineSource source;
    for (int i = 0; i < kBlendedLinesPerFormat; ++i) {
        const Line l = source.next();
        const Uint8 r = source.byte(), gr = source.byte(), b = source.byte();
        const Uint8 alpha = i % 8 == 0 ? 255 : source.byte();
        const Figure f{l.x1, l.y1, l.x2, l.y2, 0, 0, SDL_MapRGB(s->format, r, gr, b), alpha};
        std::vector<Form> forms;
        for (const Operation &op : operations(harness::Line)) // the kind, not the struct
            if (op.isAny(Blended | AntiAliased | Gradient))
                forms.push_back({op.name, [&f, s, draw = op.draw] { draw(s, f); }});
        ASSERT_NO_FATAL_FAILURE(expectEachInsideClip(g, forms, l));
    }
}

constexpr int kCurvesPerFormat = 150;

// Curves whose control points lie anywhere in the 16-bit plane, at any level
// up to 20: each form returns, in time proportional to what it walks, and
// writes inside the clip rectangle only.
TEST_P(LineProperty, CurvesStayInsideTheClipRectangle) {
    GuardedSurface g(GetParam(), kW, kH, kClip);
    SDL_Surface *s = g.get();
    LineSource source;
    for (int i = 0; i < kCurvesPerFormat; ++i) {
        const Line a = source.next(), b = source.next();
        const int level = static_cast<int>(source.byte() % 23) - 2;
        const Uint8 alpha = i % 8 == 0 ? 255 : source.byte();
        const Uint32 colour = SDL_MapRGB(s->format, source.byte(), source.byte(), source.byte());
        const std::vector<Form> forms = {
            {"Curve",
             [&] { dux_Curve(s, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, level, colour); }},
            {"CurveAlpha",
             [&] {
                 dux_CurveAlpha(s, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, level, colour,
                                alpha);
             }},
            {"SmoothCurveAlpha",
             [&] {
                 dux_SmoothCurveAlpha(s, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, level,
                                      colour, alpha);
             }},
        };
        ASSERT_NO_FATAL_FAILURE(expectEachInsideClip(g, forms, a));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, LineProperty, testing::ValuesIn(kAllFormats), formatName);

// Distance of (x, y) from the line through (x1, y1)-(x2, y2), measured along
// the line's minor axis.
double minorOffset(const Line &l, int x, int y) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    if (std::fabs(dx) >= std::fabs(dy))
        return dx == 0 ? 0 : std::fabs(y - (l.y1 + (x - l.x1) * dy / dx));
    return std::fabs(x - (l.x1 + (y - l.y1) * dx / dy));
}

// Any line and any clip rectangle a surface can hold, empty ones included: the
// clipper returns, and when it reports part of the line visible both ends lie
// inside the rectangle and within the line's bounding box, and each is off the
// original line by less than two pixels along the minor axis (an end point
// moves at most twice, and each move truncates by less than one).
TEST(ClipSegmentProperty, EndsInsideTheRectangleAndOnTheLine) {
    SurfacePtr s = make(Format::Rgb565, 4, 4);
    std::mt19937 rng(77);
    LineSource source;
    for (int i = 0; i < 100000; ++i) {
        const Line l = source.next();
        const bool small = i % 2 == 0;
        const SDL_Rect clip{static_cast<Sint16>(rng() % (small ? 64 : 32768)),
                            static_cast<Sint16>(rng() % (small ? 64 : 32768)),
                            static_cast<Uint16>(rng() % (small ? 48 : 65536)),
                            static_cast<Uint16>(rng() % (small ? 48 : 65536))};
        s->clip_rect = clip;
        Sint16 x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        if (dux_ClipSegment(s.get(), &x1, &y1, &x2, &y2) == 0)
            continue;
        for (const Pt &p : {Pt(x1, y1), Pt(x2, y2)}) {
            const int code = dux_ClipCode(p.first, p.second, clip.x, clip.y, clip.x + clip.w - 1,
                                          clip.y + clip.h - 1);
            const bool inBounds =
                p.first >= std::min(l.x1, l.x2) && p.first <= std::max(l.x1, l.x2) &&
                p.second >= std::min(l.y1, l.y2) && p.second <= std::max(l.y1, l.y2);
            const double offset = minorOffset(l, p.first, p.second);
            ASSERT_TRUE(code == 0 && inBounds && offset < 2.0)
                << l << " in " << clip << " clipped to (" << x1 << ", " << y1 << ")-(" << x2
                << ", " << y2 << "): code " << code << ", offset " << offset;
        }
    }
}

} // namespace
