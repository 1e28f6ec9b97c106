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
struct Figure {
    int left, top, right, bottom;
    bool outline;

    static Figure spanning(int x1, int y1, int x2, int y2, bool outline) {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), outline};
    }
    bool contains(int x, int y) const {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        return !outline || x == left || x == right || y == top || y == bottom;
    }
};

struct Operation {
    const char *name;
    bool plain; // writes the colour itself, so the visible figure must be covered
    Figure (*figure)(const Corners &);
    void (*draw)(SDL_Surface *, const Corners &, Uint32 colour, Uint8 alpha);
};

Figure filled(const Corners &c) { return Figure::spanning(c.x1, c.y1, c.x2, c.y2, false); }
Figure outline(const Corners &c) { return Figure::spanning(c.x1, c.y1, c.x2, c.y2, true); }
Figure row(const Corners &c) { return Figure::spanning(c.x1, c.y1, c.x2, c.y1, false); }
Figure column(const Corners &c) { return Figure::spanning(c.x1, c.y1, c.x1, c.y2, false); }

const Operation kOperations[] = {
    {"FilledBox", true, filled,
     [](SDL_Surface *s, const Corners &c, Uint32 colour, Uint8) {
         dux_FilledBox(s, c.x1, c.y1, c.x2, c.y2, colour);
     }},
    {"Box", true, outline,
     [](SDL_Surface *s, const Corners &c, Uint32 colour, Uint8) {
         dux_Box(s, c.x1, c.y1, c.x2, c.y2, colour);
     }},
    {"FilledBoxAlpha", false, filled,
     [](SDL_Surface *s, const Corners &c, Uint32 colour, Uint8 alpha) {
         dux_FilledBoxAlpha(s, c.x1, c.y1, c.x2, c.y2, colour, alpha);
     }},
    {"BoxAlpha", false, outline,
     [](SDL_Surface *s, const Corners &c, Uint32 colour, Uint8 alpha) {
         dux_BoxAlpha(s, c.x1, c.y1, c.x2, c.y2, colour, alpha);
     }},
    {"HorizLineAlpha", false, row,
     [](SDL_Surface *s, const Corners &c, Uint32 colour, Uint8 alpha) {
         dux_HorizLineAlpha(s, c.x1, c.x2, c.y1, colour, alpha);
     }},
    {"VertLineAlpha", false, column,
     [](SDL_Surface *s, const Corners &c, Uint32 colour, Uint8 alpha) {
         dux_VertLineAlpha(s, c.x1, c.y1, c.y2, colour, alpha);
     }},
};

// Mostly around the surface, so that figures cross the clip rectangle's edges
// in every way.
Sint16 coordinate(std::mt19937 &rng, int extent) { return randomCoordinate(rng, -4, extent + 3); }

// Checks one drawing; false, after reporting, at the first fault.
bool check(GuardedSurface &g, const Operation &op, const Corners &c, Uint32 colour) {
    const Figure figure = op.figure(c);
    for (const auto &[x, y] : g.changes())
        if (!inRect(kClip, x, y) || !figure.contains(x, y)) {
            ADD_FAILURE() << op.name << " " << c << " changed (" << x << ", " << y << ")";
            return false;
        }
    if (!op.plain)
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
        for (const Operation &op : kOperations) {
            g.reset();
            op.draw(g.get(), c, colour, alpha);
            if (!check(g, op, c, colour))
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, BoxProperty, testing::ValuesIn(kAllFormats), formatName);

} // namespace
