// Rectangles under random corners: whatever the corners, anywhere in the
// signed 16-bit range, every rectangle operation returns, changes no pixel
// outside the clip rectangle or outside its own figure, and touches no byte
// outside the pixel memory; the plain fills cover the whole visible figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "dux.h"
#include "guarded_surface.h"
#include "figure_catalogue.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kW = 41, kH = 29;
constexpr SDL_Rect kClip{5, 4, 27, 19}; // columns 5..31, rows 4..22
constexpr int kBoxesPerFormat = 2500;

struct Corners {
    Sint16 x1, y1, x2, y2;
};

std::ostream &operator<<(std::ostream &os, const Corners &c) {
    return os << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
}

// The pixels a figure may touch: a filled box, or only its border.
struct Area {
    int left, top, right, bottom;
    bool outline;

    static Area spanning(int x1, int y1, int x2, int y2, bool outline) {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), outline};
    }
    bool contains(int x, int y) const {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        return !outline || x == left || x == right || y == top || y == bottom;
    }
};

// The catalogue's boxes, rows and columns, each with the pixels it may touch.
bool isRectangular(const Operation &op) { return op.isAny(Box | Row | Column); }

Area areaOf(const Operation &op, const Corners &c) {
    if (op.is(Row))
        return Area::spanning(c.x1, c.y1, c.x2, c.y1, false);
    if (op.is(Column))
        return Area::spanning(c.x1, c.y1, c.x1, c.y2, false);
    return Area::spanning(c.x1, c.y1, c.x2, c.y2, op.is(Outline));
}

// Mostly around the surface, so that figures cross the clip rectangle's edges
// in every way.
Sint16 coordinate(std::mt19937 &rng, int extent) { return randomCoordinate(rng, -4, extent + 3); }

// Checks one drawing; false, after reporting, at the first fault.
// A plain form writes the colour itself, so it must cover its visible area.
bool check(GuardedSurface &g, const Operation &op, const Corners &c, Uint32 colour) {
    const Area figure = areaOf(op, c);
    for (const auto &[x, y] : g.changes())
        if (!inRect(kClip, x, y) || !figure.contains(x, y)) {
            ADD_FAILURE() << op.name << " " << c << " changed (" << x << ", " << y << ")";
            return false;
        }
    if (!op.is(Plain))
        return !testing::Test::HasFailure();
    for (int y = kClip.y; y < kClip.y + kClip.h; ++y)
        for (int x = kClip.x; x < kClip.x + kClip.w; ++x)
            if (figure.contains(x, y) && pixel(g.get(), x, y) != storedValue(g.get(), colour)) {
                ADD_FAILURE() << op.name << " " << c << " left (" << x << ", " << y << ")";
                return false;
            }
    return !testing::Test::HasFailure();
}

class BoxProperty : public testing::TestWithParam<Format> {};

TEST_P(BoxProperty, DrawsOnlyTheVisibleFigureAndCoversItWhenPlain) {
    GuardedSurface g(GetParam(), kW, kH, kClip);
    std::mt19937 rng(2024);
    for (int i = 0; i < kBoxesPerFormat; ++i) {
        const Corners c{coordinate(rng, kW), coordinate(rng, kH), coordinate(rng, kW),
                        coordinate(rng, kH)};
        const Uint32 colour = static_cast<Uint32>(rng());
        const Uint8 alpha = static_cast<Uint8>(rng());
        for (const Operation &op : catalogue()) {
            if (!isRectangular(op))
                continue;
            g.reset();
            op.draw(g.get(), {c.x1, c.y1, c.x2, c.y2, 0, 0, colour, alpha});
            if (!check(g, op, c, colour))
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, BoxProperty, testing::ValuesIn(kAllFormats), formatName);

} // namespace
