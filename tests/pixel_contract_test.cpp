// The pixel contract (docs/pixel-contract.md) over random figures on every
// depth: where each figure's pixels lie, which pixels the plain, blended and
// anti-aliased forms of one figure share, and how often a blend writes each
// pixel. Figures are small and placed around a surface with a clip rectangle
// smaller than it, so that every relation is also held where figures are cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dux.h"
#include "figure_catalogue.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kW = 40, kH = 32;
constexpr SDL_Rect kClip{3, 2, 33, 27};
constexpr int kFiguresPerFormat = 150;

Figure randomFigure(std::mt19937 &rng) {
    auto coordinate = [&] {
        return static_cast<Sint16>(std::uniform_int_distribution<int>(-8, kW + 8)(rng));
    };
    auto radius = [&] { return std::uniform_int_distribution<int>(0, 16)(rng); };
    const Sint16 x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
    const int rx = radius(), ry = radius();
    return {x1, y1, x2, y2,
            rx, ry, 0,  static_cast<Uint8>(std::uniform_int_distribution<int>(1, 254)(rng))};
}

SurfacePtr blank(Format f) {
    SurfacePtr s = make(f, kW, kH);
    SDL_SetClipRect(s.get(), &kClip);
    return s;
}

SurfacePtr noisy(Format f, unsigned seed) {
    SurfacePtr s = blank(f);
    randomise(s.get(), seed);
    return s;
}

Uint32 white(SDL_Surface *s) { return SDL_MapRGB(s->format, 255, 255, 255); }

// The figure in the surface's white, at the alpha given.
Figure inWhite(SDL_Surface *s, Figure f, Uint8 alpha) {
    f.colour = white(s);
    f.alpha = alpha;
    return f;
}

// The pixels a drawing changes on a black surface, white being drawn (at the
// alpha given, for the blended forms).
PixelSet footprint(Format f, const Figure &fig, const Operation &op, Uint8 alpha = 255) {
    SurfacePtr s = blank(f);
    const std::vector<Uint8> before = snapshot(s.get());
    op.draw(s.get(), inWhite(s.get(), fig, alpha));
    return changedPixels(s.get(), before);
}

bool within(const PixelSet &pixels, int left, int top, int right, int bottom) {
    return std::all_of(pixels.begin(), pixels.end(), [&](const Pt &p) {
        return p.first >= left && p.first <= right && p.second >= top && p.second <= bottom;
    });
}

bool subset(const PixelSet &a, const PixelSet &b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

class PixelContract : public testing::TestWithParam<Format> {
  protected:
    std::mt19937 rng{20261216};
};

// ---- Where a conic's pixels lie --------------------------------------------

// Plain conics lie in their (2 rx + 1) x (2 ry + 1) box and touch the middle
// of each of its sides; anti-aliased outlines may reach one pixel past it
// (the neighbour that shares the rim's coverage), anti-aliased filled shapes
// stay inside it.
TEST_P(PixelContract, ConicsLieInTheirBoxAndPlainOnesTouchItsSides) {
    for (int i = 0; i < kFiguresPerFormat; ++i) {
        const Figure f = randomFigure(rng);
        for (const Operation &c : operations(Conic, Blended)) {
            const int low = smallestRadius(c);
            const int rx = std::max(f.rx, low), ry = c.is(Circle) ? rx : std::max(f.ry, low);
            const int grow = c.is(AntiAliased | Outline) ? 1 : 0;
            const PixelSet pixels = footprint(GetParam(), f, c);
            ASSERT_TRUE(within(pixels, f.x1 - rx - grow, f.y1 - ry - grow, f.x1 + rx + grow,
                               f.y1 + ry + grow))
                << c.name << " " << f;
            if (c.is(AntiAliased))
                continue;
            for (const Pt &side : {Pt{f.x1, f.y1 - ry}, Pt{f.x1, f.y1 + ry}, Pt{f.x1 - rx, f.y1},
                                   Pt{f.x1 + rx, f.y1}})
                if (inRect(kClip, side.first, side.second)) {
                    ASSERT_TRUE(pixels.count(side)) << c.name << " " << f << " misses ("
                                                    << side.first << ", " << side.second << ")";
                }
        }
    }
}

// Outline and filled forms come from different walks and neither holds the
// other (see the contract); of the pairs, the anti-aliased disc covers the
// plain one, and boxes nest as their definitions say.
TEST_P(PixelContract, SmoothDiscCoversDiscAndFilledBoxCoversBox) {
    for (int i = 0; i < kFiguresPerFormat; ++i) {
        const Figure f = randomFigure(rng);
        ASSERT_TRUE(subset(footprint(GetParam(), f, operation("Disc")),
                           footprint(GetParam(), f, operation("SmoothDisc"))))
            << f;
        const PixelSet box = footprint(GetParam(), f, operation("Box"));
        const PixelSet filled = footprint(GetParam(), f, operation("FilledBox"));
        PixelSet border = boxPixels(std::min(f.x1, f.x2), std::min(f.y1, f.y2),
                                    std::max(f.x1, f.x2), std::max(f.y1, f.y2), true);
        PixelSet whole = boxPixels(std::min(f.x1, f.x2), std::min(f.y1, f.y2),
                                   std::max(f.x1, f.x2), std::max(f.y1, f.y2));
        for (PixelSet *set : {&border, &whole})
            for (auto p = set->begin(); p != set->end();)
                p = inRect(kClip, p->first, p->second) ? std::next(p) : set->erase(p);
        ASSERT_EQ(box, border) << f;
        ASSERT_EQ(filled, whole) << f;
    }
}

// ---- Plain, blended and anti-aliased forms of one figure -------------------

// How a form that takes no alpha and its blended form relate.
struct Pair {
    const Operation &plain, &blended;
    // Blends one pixel at a time, so alpha 255 stores what the plain form
    // stores; the boxes, rows, columns and filled shapes blend as areas.
    bool sameAtFullAlpha() const { return !plain.isAny(Filled | Box | Row | Column); }
    // Else (anti-aliased) the blended footprint lies inside the plain one.
    bool sameFootprint() const { return !plain.is(AntiAliased); }
    // The plain form clips its lines by moving their ends, the blended one
    // point by point: the two agree only on figures the clip does not cut.
    bool uncutOnly() const { return plain.isAny(Line | Curve); }
};

// Every row with a blended form, beside it.
std::vector<Pair> pairs() {
    std::vector<Pair> out;
    for (const Operation &op : catalogue())
        if (const Operation *blended = blendedForm(op))
            out.push_back({op, *blended});
    return out;
}

// Every pixel's colour; bits outside the masks, which a blend clears, left out.
std::vector<Rgb> colours(SDL_Surface *s) {
    std::vector<Rgb> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(rgbAt(s, x, y));
    return out;
}

// Alpha 0 keeps every pixel's colour; half-way alpha changes the pixels of the plain
// figure (all of them, or some where anti-aliased intensities scale down to
// nothing); point blends at alpha 255 store what the plain form stores.
TEST_P(PixelContract, BlendedFormsShareThePlainFormsPixels) {
    for (int i = 0; i < kFiguresPerFormat; ++i) {
        const Figure f = randomFigure(rng);
        for (const Pair &p : pairs()) {
            const char *name = p.plain.name;
            SurfacePtr kept = noisy(GetParam(), static_cast<unsigned>(i));
            const std::vector<Rgb> before = colours(kept.get());
            p.blended.draw(kept.get(), inWhite(kept.get(), f, 0));
            ASSERT_TRUE(colours(kept.get()) == before) << name << " alpha 0 " << f;
            if (p.uncutOnly() && !(inRect(kClip, f.x1, f.y1) && inRect(kClip, f.x2, f.y2) &&
                                   inRect(kClip, f.x1, f.y2) && inRect(kClip, f.x2, f.y1)))
                continue;

            const PixelSet plain = footprint(GetParam(), f, p.plain);
            const PixelSet half = footprint(GetParam(), f, p.blended, 128);
            if (p.sameFootprint())
                ASSERT_EQ(half, plain) << name << " " << f;
            else
                ASSERT_TRUE(subset(half, plain)) << name << " " << f;

            if (!p.sameAtFullAlpha())
                continue;
            SurfacePtr stored = noisy(GetParam(), static_cast<unsigned>(i));
            SurfacePtr blended = noisy(GetParam(), static_cast<unsigned>(i));
            p.plain.draw(stored.get(), inWhite(stored.get(), f, 255));
            p.blended.draw(blended.get(), inWhite(blended.get(), f, 255));
            ASSERT_TRUE(sameSurface(blended.get(), stored.get())) << name << " alpha 255 " << f;
        }
    }
}

// ---- How often a blend writes each pixel -----------------------------------

std::vector<Pt> *visits = nullptr;
void record(SDL_Surface *, Sint16 x, Sint16 y, Uint32) { visits->emplace_back(x, y); }

std::vector<Pt> walk(const std::function<void()> &each) {
    std::vector<Pt> points;
    visits = &points;
    each();
    visits = nullptr;
    return points;
}

// Every pixel of a box's four sides, each side with its end corners.
std::vector<Pt> boxSides(const Figure &f) {
    const int l = std::min(f.x1, f.x2), r = std::max(f.x1, f.x2);
    const int t = std::min(f.y1, f.y2), b = std::max(f.y1, f.y2);
    std::vector<Pt> out;
    for (int x = l; x <= r; ++x)
        out.insert(out.end(), {{x, t}, {x, b}});
    for (int y = t; y <= b; ++y)
        out.insert(out.end(), {{l, y}, {r, y}});
    return out;
}

std::vector<Pt> asList(const PixelSet &pixels) {
    return std::vector<Pt>(pixels.begin(), pixels.end());
}

struct CountedBlend {
    const char *name;
    // The points in the order and number the blend writes them.
    std::function<std::vector<Pt>(SDL_Surface *, const Figure &)> points;
    std::function<void(SDL_Surface *, const Figure &, Uint32, Uint8)> blend;
};

const CountedBlend kCounted[] = {
    {"SegmentAlpha: each point of the line once",
     [](SDL_Surface *s, const Figure &f) {
         return walk([&] { dux_SegmentEach(s, f.x1, f.y1, f.x2, f.y2, 0, record); });
     },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_SegmentAlpha(s, f.x1, f.y1, f.x2, f.y2, c, a);
     }},
    {"GradientSegmentAlpha: each point of the line once",
     [](SDL_Surface *s, const Figure &f) {
         return walk([&] {
             dux_GradientSegmentEach(s, f.x1, f.y1, f.x2, f.y2, 200, 100, 50, 200, 100, 50,
                                     record);
         });
     },
     [](SDL_Surface *s, const Figure &f, Uint32, Uint8 a) {
         dux_GradientSegmentAlpha(s, f.x1, f.y1, f.x2, f.y2, 200, 100, 50, 200, 100, 50, a);
     }},
    {"RingAlpha: as often as the walk visits a point",
     [](SDL_Surface *s, const Figure &f) {
         return walk([&] { dux_RingEach(s, f.x1, f.y1, f.rx, 0, record); });
     },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_RingAlpha(s, f.x1, f.y1, f.rx, c, a);
     }},
    {"OvalAlpha: each point once",
     [](SDL_Surface *s, const Figure &f) {
         return walk([&] { dux_OvalEach(s, f.x1, f.y1, f.rx, f.ry, 0, record); });
     },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_OvalAlpha(s, f.x1, f.y1, f.rx, f.ry, c, a);
     }},
    {"BoxAlpha: the corners twice", [](SDL_Surface *, const Figure &f) { return boxSides(f); },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_BoxAlpha(s, f.x1, f.y1, f.x2, f.y2, c, a);
     }},
    {"FilledBoxAlpha: each pixel once",
     [](SDL_Surface *, const Figure &f) {
         return asList(boxPixels(std::min(f.x1, f.x2), std::min(f.y1, f.y2), std::max(f.x1, f.x2),
                                 std::max(f.y1, f.y2)));
     },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_FilledBoxAlpha(s, f.x1, f.y1, f.x2, f.y2, c, a);
     }},
    {"DiscAlpha: each pixel of the disc once, the centre of radius 0 twice",
     [](SDL_Surface *s, const Figure &f) {
         std::vector<Pt> points = asList(footprint(Format::Xrgb8888, f, operation("Disc")));
         if (f.rx == 0)
             points = {{f.x1, f.y1}, {f.x1, f.y1}};
         (void)s;
         return points;
     },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_DiscAlpha(s, f.x1, f.y1, f.rx, c, a);
     }},
    {"FilledOvalAlpha: each pixel of the filled oval once",
     [](SDL_Surface *, const Figure &f) {
         return asList(footprint(Format::Xrgb8888, f, operation("FilledOval")));
     },
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_FilledOvalAlpha(s, f.x1, f.y1, f.rx, f.ry, c, a);
     }},
};

// The blend of a whole figure equals blending its points one by one, each as
// often as the contract says, on a picture of random bytes.
TEST_P(PixelContract, BlendsWriteEachPixelAsOftenAsDocumented) {
    for (int i = 0; i < kFiguresPerFormat; ++i) {
        const Figure f = randomFigure(rng);
        for (const CountedBlend &c : kCounted) {
            SurfacePtr drawn = noisy(GetParam(), static_cast<unsigned>(i));
            SurfacePtr expected = noisy(GetParam(), static_cast<unsigned>(i));
            const Uint32 colour = SDL_MapRGB(drawn->format, 200, 100, 50);
            c.blend(drawn.get(), f, colour, f.alpha);
            for (const Pt &p : c.points(expected.get(), f))
                dux_StorePixelAlpha(expected.get(), p.first, p.second, colour, f.alpha);
            ASSERT_TRUE(sameSurface(drawn.get(), expected.get())) << c.name << " " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PixelContract, testing::ValuesIn(kAllFormats), formatName);

} // namespace
