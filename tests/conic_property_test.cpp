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
#include "figure_catalogue.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kW = 43, kH = 31;
constexpr SDL_Rect kClip{6, 4, 29, 21}; // columns 6..34, rows 4..24
constexpr int kFiguresPerFormat = 150;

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
    if (op.is(Circle))
        dux_RingEach(nullptr, f.x1, f.y1, f.rx, 0, recordVisible);
    else
        dux_OvalEach(nullptr, f.x1, f.y1, f.rx, f.ry, 0, recordVisible);
    return visible;
}

// Checks one drawing; false, after reporting, at the first fault. The plain
// outlines must light exactly their visible points and the plain filled forms
// leave only their colour. Every form stays in its box; the anti-aliased
// walk's last companion can lie one pixel past the end of the long axis.
bool check(const GuardedSurface &g, const Operation &op, const Figure &f) {
    const int low = smallestRadius(op), reach = op.is(AntiAliased) ? 1 : 0;
    const long rx = std::max(f.rx, low) + reach,
               ry = std::max(op.is(Circle) ? f.rx : f.ry, low) + reach;
    const std::vector<Pt> changed = g.changes();
    for (const auto &[x, y] : changed)
        if (!inRect(kClip, x, y) || x < f.x1 - rx || x > f.x1 + rx || y < f.y1 - ry ||
            y > f.y1 + ry) {
            ADD_FAILURE() << op.name << " " << f << " changed (" << x << ", " << y << ")";
            return false;
        }
    const Uint32 value = storedValue(g.get(), f.colour);
    if (op.is(Plain | Filled))
        for (const auto &[x, y] : changed)
            if (pixel(g.get(), x, y) != value) {
                ADD_FAILURE() << op.name << " " << f << " blended (" << x << ", " << y << ")";
                return false;
            }
    if (op.is(Plain | Outline)) {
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
        // Braces draw the numbers in order: centre, then radii.
        Figure f{coordinate(rng, kW), coordinate(rng, kH), 0, 0, radius(rng), radius(rng), 0, 0};
        f.colour = static_cast<Uint32>(rng());
        f.alpha = static_cast<Uint8>(rng());
        for (const Operation &op : operations(Conic)) {
            g.reset();
            op.draw(g.get(), f);
            if (!check(g, op, f))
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
