/*
 * The library's drawing operations as one table, and one way of holding a
 * switch's drawing to the usual one.
 *
 * Every row of the catalogue draws one operation from a Figure: a geometry,
 * a colour and an alpha. A row also says what kind of operation it is, so a
 * test takes the rows it is about by their kinds, never by a list of names of
 * its own: an operation added to the catalogue then joins every test of its
 * kinds.
 *
 *     for (const Operation &op : operations(Conic, Blended))  // conics, unblended
 *         op.draw(s, conicAt(20, 15, 9, 6, colour, 0));
 *
 * The library's test switches (GenericPathsOnly, WholeWalksOnly,
 * VectorWidthAtMost) each choose another way of drawing that must leave the
 * same bytes and refresh the same rectangles as the usual way;
 * drawsAlikeUnder draws both ways from the same picture and compares.
 */
#ifndef DUX_TESTS_FIGURE_CATALOGUE_H
#define DUX_TESTS_FIGURE_CATALOGUE_H

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "harness.h"

namespace harness {

// ---- Figures ----------------------------------------------------------------

struct Figure {
    Sint16 x1, y1, x2, y2; // a line's ends, a box's corners; a conic's centre is (x1, y1)
    int rx, ry;            // a conic's radii; a circle takes rx alone
    Uint32 colour;         // a raw pixel value of the surface drawn on
    Uint8 alpha;           // for the blended forms
};

// A conic's figure: centre, radii, colour and alpha (x2, y2 are 0).
Figure conicAt(Sint16 x, Sint16 y, int rx, int ry, Uint32 colour, Uint8 alpha);

std::ostream &operator<<(std::ostream &os, const Figure &f);

// ---- The catalogue ----------------------------------------------------------
//
// How each row reads its figure:
// - a line runs from (x1, y1) to (x2, y2); a row from x1 to x2 along y1; a
//   column from y1 to y2 down x1; a box has the corners (x1, y1), (x2, y2);
// - a curve has the control points (x1, y1), (x2, y1), (x1, y2), (x2, y2) and
//   is cut at level 3, so one figure gives a line, a box and a curve alike;
// - a conic is centred on (x1, y1) with the radii rx, ry;
// - a gradient runs from the colour that `colour` stands for on the surface
//   to that colour's channels turned round (red, green, blue taken as blue,
//   red, green): a grey or a white figure draws one colour, as the plain
//   forms do.

enum Kind : unsigned {
    // How it writes. A row is one of Plain, Blended or AntiAliased, or
    // AntiAliased and Blended both.
    Plain = 1u << 0,       // stores its colour (or its gradient's colours) as it is
    Blended = 1u << 1,     // blends its colour by the figure's alpha
    AntiAliased = 1u << 2, // blends its edge pixels by how much of them it covers
    Gradient = 1u << 3,    // its colour runs from one end's to the other's
    // Its shape.
    Line = 1u << 4,
    Row = 1u << 5,    // a horizontal line given by x1, x2 and y1
    Column = 1u << 6, // a vertical line given by x1, y1 and y2
    Box = 1u << 7,
    Curve = 1u << 8,
    Conic = 1u << 9,
    Circle = 1u << 10,  // a conic of one radius, rx
    Outline = 1u << 11, // the rim of a box or a conic
    Filled = 1u << 12,  // a box or a conic with its inside
};

struct Operation {
    const char *name;
    unsigned kinds;
    void (*draw)(SDL_Surface *, const Figure &);

    // Whether the row is of every kind given.
    bool is(unsigned all) const { return (kinds & all) == all; }
    // Whether it is of any of the kinds given.
    bool isAny(unsigned some) const { return (kinds & some) != 0; }
};
void PrintTo(const Operation &op, std::ostream *os);

// Every row, in a fixed order.
const std::vector<Operation> &catalogue();

// The rows of every kind in `all` and of none in `none`, in catalogue order.
std::vector<Operation> operations(unsigned all, unsigned none = 0);

// The row of that name; a test asking for one that is missing fails at once
// (std::logic_error), rather than quietly testing less.
const Operation &operation(const std::string &name);

// The blended form of a row that takes no alpha: the row of its name with
// "Alpha" added, or null when there is none.
const Operation *blendedForm(const Operation &op);

// The smallest radius the conic draws with: plain circles take a radius below
// 0 as 0, the ellipses and the anti-aliased forms raise radii below 1 to 1.
int smallestRadius(const Operation &op);

// ---- With and without a switch ----------------------------------------------
//
// drawsAlikeUnder<Scope>(s, draw, args...) calls draw(s) twice from the bytes
// s holds now: plainly, then, with those bytes put back, while a Scope made
// from args lives. It passes when both leave the same bytes and the recorder
// the same updates (kind, surface and rectangles, in order). Differing bytes
// fail as sameSurface does (the first pixel, with actual.bmp, expected.bmp
// and diff.bmp written; "expected" is the plain drawing); differing updates
// name the first. s is left as drawn, so a test can draw figure over figure,
// and the recorder's updates are the scoped drawing's.
//
//     ASSERT_TRUE(drawsAlikeUnder<WholeWalksOnly>(s, [&](SDL_Surface *t) { op.draw(t, f); }))
//         << op.name << " " << f;

using SurfaceDraw = std::function<void(SDL_Surface *)>;

// The same with the scope given as a call that runs its argument under it.
testing::AssertionResult
drawsAlike(SDL_Surface *s, const SurfaceDraw &draw,
           const std::function<void(const std::function<void()> &)> &scoped);

template <class Scope, class... Args>
testing::AssertionResult drawsAlikeUnder(SDL_Surface *s, const SurfaceDraw &draw,
                                         const Args &...args) {
    return drawsAlike(s, draw, [&](const std::function<void()> &drawing) {
        const Scope scope(args...);
        drawing();
    });
}

} // namespace harness

#endif
