// Circles, ellipses, their anti-aliased forms and the seed fill under random
// input: centres anywhere in the signed 16-bit range, radii from -5 to 32767,
// every depth, a clip rectangle smaller than the surface. Every call returns,
// changes nothing outside the clip rectangle or the figure's bounding box, and
// touches no byte outside the pixel memory; the plain outlines light exactly
// their visible points and the plain filled forms leave only their colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "dux.h"
#include "guarded_surface.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kW = 43, kH = 31;
constexpr SDL_Rect kClip{6, 4, 29, 21}; // columns 6..34, rows 4..24
constexpr int kFiguresPerFormat = 150;

struct Figure {
    Sint16 x, y;
    int rx, ry;
};

std::ostream &operator<<(std::ostream &os, const Figure &f) {
    return os << "centre (" << f.x << ", " << f.y << ") radii " << f.rx << ", " << f.ry;
}

enum class Kind { Outline, Filled, Other };

struct Operation {
    const char *name;
    Kind kind;
    int minRadius; // radii below it are raised to it
    bool circle;   // draws with rx alone
    void (*draw)(SDL_Surface *, const Figure &, Uint32 colour, Uint8 alpha);
    // Pixels beyond the radii the figure may touch: the anti-aliased walk's
    // last companion can lie one column past the end of the long axis.
    int reach = 0;
};

const Operation kOperations[] = {
    {"Ring", Kind::Outline, 0, true,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) { dux_Ring(s, f.x, f.y, f.rx, c); }},
    {"RingAlpha", Kind::Other, 0, true,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_RingAlpha(s, f.x, f.y, f.rx, c, a);
     }},
    {"Disc", Kind::Filled, 0, true,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) { dux_Disc(s, f.x, f.y, f.rx, c); }},
    {"DiscAlpha", Kind::Other, 0, true,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_DiscAlpha(s, f.x, f.y, f.rx, c, a);
     }},
    {"Oval", Kind::Outline, 1, false,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) {
         dux_Oval(s, f.x, f.y, f.rx, f.ry, c);
     }},
    {"OvalAlpha", Kind::Other, 1, false,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_OvalAlpha(s, f.x, f.y, f.rx, f.ry, c, a);
     }},
    {"FilledOval", Kind::Filled, 1, false,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) {
         dux_FilledOval(s, f.x, f.y, f.rx, f.ry, c);
     }},
    {"FilledOvalAlpha", Kind::Other, 1, false,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_FilledOvalAlpha(s, f.x, f.y, f.rx, f.ry, c, a);
     }},
    {"SmoothRingAlpha", Kind::Other, 1, true,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8 a) {
         dux_SmoothRingAlpha(s, f.x, f.y, f.rx, c, a);
     },
     1},
    {"SmoothOval", Kind::Other, 1, false,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) {
         dux_SmoothOval(s, f.x, f.y, f.rx, f.ry, c);
     },
     1},
    {"SmoothDisc", Kind::Other, 1, true,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) {
         dux_SmoothDisc(s, f.x, f.y, f.rx, c);
     },
     1},
    {"SmoothFilledOval", Kind::Other, 1, false,
     [](SDL_Surface *s, const Figure &f, Uint32 c, Uint8) {
         dux_SmoothFilledOval(s, f.x, f.y, f.rx, f.ry, c);
     },
     1},
};

Sint16 coordinate(std::mt19937 &rng, int extent) {
    return randomCoordinate(rng, -10, extent + 10);
}

// Mostly small, down to -5; sometimes up to 32767, or 32767 itself.
int radius(std::mt19937 &rng) {
    const auto pick = rng() % 20;
    if (pick == 0)
        return 32767;
    if (pick <= 2)
        return std::uniform_int_distribution<int>(-5, 32767)(rng);
    return std::uniform_int_distribution<int>(-5, 40)(rng);
}

std::set<Pt> visible;
void recordVisible(SDL_Surface *, Sint16 x, Sint16 y, Uint32) {
    if (inRect(kClip, x, y))
        visible.insert({x, y});
}

// The points of the Each form of the operation, inside the clip rectangle.
const std::set<Pt> &visiblePoints(const Operation &op, const Figure &f) {
    visible.clear();
    if (op.circle)
        dux_RingEach(nullptr, f.x, f.y, f.rx, 0, recordVisible);
    else
        dux_OvalEach(nullptr, f.x, f.y, f.rx, f.ry, 0, recordVisible);
    return visible;
}

bool check(const GuardedSurface &g, const Operation &op, const Figure &f, Uint32 colour) {
    const long rx = std::max(f.rx, op.minRadius) + op.reach,
               ry = std::max(op.circle ? f.rx : f.ry, op.minRadius) + op.reach;
    const std::vector<Pt> changed = g.changes();
    for (const auto &[x, y] : changed)
        if (!inRect(kClip, x, y) || x < f.x - rx || x > f.x + rx || y < f.y - ry || y > f.y + ry) {
            ADD_FAILURE() << op.name << " " << f << " changed (" << x << ", " << y << ")";
            return false;
        }
    const Uint32 value = storedValue(g.get(), colour);
    if (op.kind == Kind::Filled)
        for (const auto &[x, y] : changed)
            if (pixel(g.get(), x, y) != value) {
                ADD_FAILURE() << op.name << " " << f << " blended (" << x << ", " << y << ")";
                return false;
            }
    if (op.kind == Kind::Outline) {
        const std::set<Pt> &points = visiblePoints(op, f);
        for (const Pt &p : changed)
            if (!points.count(p)) {
                ADD_FAILURE() << op.name << " " << f << " strayed to (" << p.first << ", "
                              << p.second << ")";
                return false;
            }
        for (const auto &[x, y] : points)
            if (pixel(g.get(), x, y) != value) {
                ADD_FAILURE() << op.name << " " << f << " missed (" << x << ", " << y << ")";
                return false;
            }
    }
    return !testing::Test::HasFailure();
}

class ConicProperty : public testing::TestWithParam<Format> {};

TEST_P(ConicProperty, DrawsOnlyInsideTheClipRectangleAndTheFigure) {
    GuardedSurface g(GetParam(), kW, kH, kClip);
    std::mt19937 rng(909);
    for (int i = 0; i < kFiguresPerFormat; ++i) {
        const Figure f{coordinate(rng, kW), coordinate(rng, kH), radius(rng), radius(rng)};
        const Uint32 colour = static_cast<Uint32>(rng());
        const Uint8 alpha = static_cast<Uint8>(rng());
        for (const Operation &op : kOperations) {
            g.reset();
            op.draw(g.get(), f, colour, alpha);
            if (!check(g, op, f, colour))
                return;
        }
    }
}

// Seeds anywhere on a random picture of a few colours: the fill stays inside
// the clip rectangle, and the pixel memory, and leaves its colour on the seed.
TEST_P(ConicProperty, SeedFillStaysInsideTheClipRectangle) {
    std::mt19937 rng(77);
    for (int i = 0; i < 60; ++i) {
        GuardedSurface g(GetParam(), kW, kH, kClip, static_cast<unsigned>(i));
        SDL_Surface *s = g.get();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                setPixel(s, x, y, rng() % 3 ? 0 : 1);
        const int x = std::uniform_int_distribution<int>(-3, kW + 2)(rng);
        const int y = std::uniform_int_distribution<int>(-3, kH + 2)(rng);
        const std::vector<Uint8> before = snapshot(s);
        const Uint32 colour = 2;
        if (i % 2) {
            dux_SeedFill(s, x, y, colour);
        } else {
            dux_SeedFillAnyDepth(s, x, y, colour);
        }
        for (const Pt &p : changedPixels(s, before)) {
            ASSERT_TRUE(inRect(kClip, p.first, p.second))
                << "seed (" << x << ", " << y << ") changed (" << p.first << ", " << p.second
                << ")";
        }
        if (inRect(kClip, x, y)) {
            EXPECT_EQ(pixel(s, x, y), colour);
        }
        g.changes(); // guard bytes
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, ConicProperty, testing::ValuesIn(kAllFormats), formatName);

} // namespace
