// The catalogue's rows, and the drawing with and without a switch.
#include "figure_catalogue.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "dux.h"

namespace harness {

// A figure for the circle and ellipse rows, which read only the centre (x1, y1), the radii, the
// colour and the alpha; both second-corner places are set to zero.
Figure conicAt(Sint16 x, Sint16 y, int rx, int ry, Uint32 colour, Uint8 alpha) {
    return {x, y, 0, 0, rx, ry, colour, alpha};
}

// The colour is printed in hex and the stream is switched back to decimal so later numbers are not
// hex. The alpha is widened to int, since a Uint8 would print as a character.
std::ostream &operator<<(std::ostream &os, const Figure &f) {
    return os << "(" << f.x1 << ", " << f.y1 << ")-(" << f.x2 << ", " << f.y2 << ") radii " << f.rx
              << ", " << f.ry << " colour 0x" << std::hex << f.colour << std::dec << " alpha "
              << int(f.alpha);
}

// googletest looks for PrintTo when it prints a test parameter, so a failing parameterised test
// shows the operation's name rather than its raw bytes.
void PrintTo(const Operation &op, std::ostream *os) { *os << op.name; }

namespace {

// The two end colours a gradient row passes, as separate channels.
struct GradientEnds {
    Uint8 r1, g1, b1, r2, g2, b2;
};

// Splits the colour into channels using the surface's own format. The second end is the same
// channels rotated to (b, r, g), so the ends differ unless all three channels are equal. For
// example, channels (255, 0, 0) give the ends (255, 0, 0) and (0, 255, 0).
GradientEnds ends(SDL_Surface *s, Uint32 colour) {
    Uint8 r, g, b;
    SDL_GetRGB(colour, s->format, &r, &g, &b);
    return {r, g, b, b, r, g};
}

// Each row's call in one line, the figure named f.
#define DRAW(call) [](SDL_Surface *s, const Figure &f) { call; }
// Like DRAW, but first computes the gradient ends as e for the call to use.
#define GRADIENT(call)                                                                            \
    [](SDL_Surface *s, const Figure &f) {                                                         \
        const GradientEnds e = ends(s, f.colour);                                                 \
        call;                                                                                     \
    }

// Built on first use: tests take rows from it while their own tables are
// initialised, in whatever order the files' statics come.
const std::vector<Operation> &table() {
    // A function-local static is built once, on the first call, and C++ makes that first call safe
    // across threads. The curve rows pass the figure's four corners in the order (x1, y1), (x2,
    // y1), (x1, y2), (x2, y2).
    static const std::vector<Operation> rows = {
        // Lines
        {"Segment", Plain | Line, DRAW(dux_Segment(s, f.x1, f.y1, f.x2, f.y2, f.colour))},
        {"SegmentAlpha", Blended | Line,
         DRAW(dux_SegmentAlpha(s, f.x1, f.y1, f.x2, f.y2, f.colour, f.alpha))},
        {"SmoothSegment", AntiAliased | Line,
         DRAW(dux_SmoothSegment(s, f.x1, f.y1, f.x2, f.y2, f.colour))},
        {"SmoothSegmentAlpha", AntiAliased | Blended | Line,
         DRAW(dux_SmoothSegmentAlpha(s, f.x1, f.y1, f.x2, f.y2, f.colour, f.alpha))},
        {"GradientSegment", Plain | Gradient | Line,
         GRADIENT(
             dux_GradientSegment(s, f.x1, f.y1, f.x2, f.y2, e.r1, e.g1, e.b1, e.r2, e.g2, e.b2))},
        {"GradientSegmentAlpha", Blended | Gradient | Line,
         GRADIENT(dux_GradientSegmentAlpha(s, f.x1, f.y1, f.x2, f.y2, e.r1, e.g1, e.b1, e.r2, e.g2,
                                           e.b2, f.alpha))},
        {"SmoothGradientSegment", AntiAliased | Gradient | Line,
         GRADIENT(dux_SmoothGradientSegment(s, f.x1, f.y1, f.x2, f.y2, e.r1, e.g1, e.b1, e.r2,
                                            e.g2, e.b2))},
        {"SmoothGradientSegmentAlpha", AntiAliased | Blended | Gradient | Line,
         GRADIENT(dux_SmoothGradientSegmentAlpha(s, f.x1, f.y1, f.x2, f.y2, e.r1, e.g1, e.b1, e.r2,
                                                 e.g2, e.b2, f.alpha))},
        {"HorizLine", Plain | Row, DRAW(dux_HorizLine(s, f.x1, f.x2, f.y1, f.colour))},
        {"HorizLineAlpha", Blended | Row,
         DRAW(dux_HorizLineAlpha(s, f.x1, f.x2, f.y1, f.colour, f.alpha))},
        {"VertLine", Plain | Column, DRAW(dux_VertLine(s, f.x1, f.y1, f.y2, f.colour))},
        {"VertLineAlpha", Blended | Column,
         DRAW(dux_VertLineAlpha(s, f.x1, f.y1, f.y2, f.colour, f.alpha))},
        // Boxes
        {"Box", Plain | Box | Outline, DRAW(dux_Box(s, f.x1, f.y1, f.x2, f.y2, f.colour))},
        {"BoxAlpha", Blended | Box | Outline,
         DRAW(dux_BoxAlpha(s, f.x1, f.y1, f.x2, f.y2, f.colour, f.alpha))},
        {"FilledBox", Plain | Box | Filled,
         DRAW(dux_FilledBox(s, f.x1, f.y1, f.x2, f.y2, f.colour))},
        {"FilledBoxAlpha", Blended | Box | Filled,
         DRAW(dux_FilledBoxAlpha(s, f.x1, f.y1, f.x2, f.y2, f.colour, f.alpha))},
        // Curves
        {"Curve", Plain | Curve,
         DRAW(dux_Curve(s, f.x1, f.y1, f.x2, f.y1, f.x1, f.y2, f.x2, f.y2, 3, f.colour))},
        {"CurveAlpha", Blended | Curve,
         DRAW(dux_CurveAlpha(s, f.x1, f.y1, f.x2, f.y1, f.x1, f.y2, f.x2, f.y2, 3, f.colour,
                             f.alpha))},
        {"SmoothCurve", AntiAliased | Curve,
         DRAW(dux_SmoothCurve(s, f.x1, f.y1, f.x2, f.y1, f.x1, f.y2, f.x2, f.y2, 3, f.colour))},
        {"SmoothCurveAlpha", AntiAliased | Blended | Curve,
         DRAW(dux_SmoothCurveAlpha(s, f.x1, f.y1, f.x2, f.y1, f.x1, f.y2, f.x2, f.y2, 3, f.colour,
                                   f.alpha))},
        // Circles and ellipses
        {"Ring", Plain | Conic | Circle | Outline, DRAW(dux_Ring(s, f.x1, f.y1, f.rx, f.colour))},
        {"RingAlpha", Blended | Conic | Circle | Outline,
         DRAW(dux_RingAlpha(s, f.x1, f.y1, f.rx, f.colour, f.alpha))},
        {"Disc", Plain | Conic | Circle | Filled, DRAW(dux_Disc(s, f.x1, f.y1, f.rx, f.colour))},
        {"DiscAlpha", Blended | Conic | Circle | Filled,
         DRAW(dux_DiscAlpha(s, f.x1, f.y1, f.rx, f.colour, f.alpha))},
        {"Oval", Plain | Conic | Outline, DRAW(dux_Oval(s, f.x1, f.y1, f.rx, f.ry, f.colour))},
        {"OvalAlpha", Blended | Conic | Outline,
         DRAW(dux_OvalAlpha(s, f.x1, f.y1, f.rx, f.ry, f.colour, f.alpha))},
        {"FilledOval", Plain | Conic | Filled,
         DRAW(dux_FilledOval(s, f.x1, f.y1, f.rx, f.ry, f.colour))},
        {"FilledOvalAlpha", Blended | Conic | Filled,
         DRAW(dux_FilledOvalAlpha(s, f.x1, f.y1, f.rx, f.ry, f.colour, f.alpha))},
        {"SmoothRing", AntiAliased | Conic | Circle | Outline,
         DRAW(dux_SmoothRing(s, f.x1, f.y1, f.rx, f.colour))},
        {"SmoothRingAlpha", AntiAliased | Blended | Conic | Circle | Outline,
         DRAW(dux_SmoothRingAlpha(s, f.x1, f.y1, f.rx, f.colour, f.alpha))},
        {"SmoothOval", AntiAliased | Conic | Outline,
         DRAW(dux_SmoothOval(s, f.x1, f.y1, f.rx, f.ry, f.colour))},
        {"SmoothOvalAlpha", AntiAliased | Blended | Conic | Outline,
         DRAW(dux_SmoothOvalAlpha(s, f.x1, f.y1, f.rx, f.ry, f.colour, f.alpha))},
        {"SmoothDisc", AntiAliased | Conic | Circle | Filled,
         DRAW(dux_SmoothDisc(s, f.x1, f.y1, f.rx, f.colour))},
        {"SmoothFilledOval", AntiAliased | Conic | Filled,
         DRAW(dux_SmoothFilledOval(s, f.x1, f.y1, f.rx, f.ry, f.colour))},
    };
    // The rows live until the program exits, so the references from operation() and the pointers
    // from blendedForm() stay valid.
    return rows;
}

#undef DRAW
#undef GRADIENT

} // namespace

// The public way into the rows, so every caller sees the same built-on-first-use table.
const std::vector<Operation> &catalogue() { return table(); }

// Keeps, in catalogue order, the rows for which op.is(all) holds and op.isAny(none) does not.
// Nothing is copied from any other source.
std::vector<Operation> operations(unsigned all, unsigned none) {
    std::vector<Operation> rows;
    std::copy_if(catalogue().begin(), catalogue().end(), std::back_inserter(rows),
                 [&](const Operation &op) { return op.is(all) && !op.isAny(none); });
    return rows;
}

// A linear search by exact name. An unknown name throws std::logic_error, so a misspelt row name
// fails the test at once instead of giving a null.
const Operation &operation(const std::string &name) {
    const auto found = std::find_if(catalogue().begin(), catalogue().end(),
                                    [&](const Operation &op) { return name == op.name; });
    if (found == catalogue().end())
        throw std::logic_error("no operation " + name + " in the catalogue");
    return *found;
}

// Finds the row named op's name with "Alpha" added. For example, "SmoothRing" finds
// "SmoothRingAlpha", while "SmoothDisc" has no such row and gets nullptr. "SegmentAlpha" would
// look for "SegmentAlphaAlpha" and also get nullptr.
const Operation *blendedForm(const Operation &op) {
    const std::string name = std::string(op.name) + "Alpha";
    const auto found = std::find_if(catalogue().begin(), catalogue().end(),
                                    [&](const Operation &row) { return name == row.name; });
    return found == catalogue().end() ? nullptr : &*found;
}

// Gives 0 when op.is(Circle) holds and op.is(AntiAliased) does not, as for Ring or DiscAlpha.
// Every other row, such as SmoothRing or Oval, gets 1.
int smallestRadius(const Operation &op) { return op.is(Circle) && !op.is(AntiAliased) ? 0 : 1; }

// ---- With and without a switch ----------------------------------------------

namespace {

// Writes a snapshot back into the pixels while s is held under a RealLock. The bytes must come
// from snapshot() of this same surface, since their count sets how much is written.
void restore(SDL_Surface *s, const std::vector<Uint8> &bytes) {
    RealLock lock(s);
    std::copy(bytes.begin(), bytes.end(), static_cast<Uint8 *>(s->pixels));
}

// The SDL call each update kind stands for, for failure messages. The "?" after the switch covers
// a value outside the enumerators.
const char *kindName(UpdateKind k) {
    switch (k) {
    case UpdateKind::Rect:
        return "SDL_UpdateRect";
    case UpdateKind::Rects:
        return "SDL_UpdateRects";
    case UpdateKind::Flip:
        return "SDL_Flip";
    }
    return "?";
}

// One update for a message: its kind, the surface pointer and each rectangle in order.
std::string described(const Update &u) {
    std::ostringstream os;
    os << kindName(u.kind) << " on " << u.surface;
    for (const SDL_Rect &r : u.rects)
        os << " " << r;
    return os.str();
}

// Two updates are equal only when their kind, their surface and their whole rectangle lists, in
// order, all match.
bool operator==(const Update &a, const Update &b) {
    return a.kind == b.kind && a.surface == b.surface && a.rects == b.rects;
}

} // namespace

// Draws once plainly and keeps the pixels and recorded updates. It then puts the pixels back and
// draws again inside scoped. It passes only when both the pixels and the update lists match.
testing::AssertionResult
drawsAlike(SDL_Surface *s, const SurfaceDraw &draw,
           const std::function<void(const std::function<void()> &)> &scoped) {
    const std::vector<Uint8> before = snapshot(s);
    // Clearing the recorder first means only this draw's updates are counted.
    recorder().updates.clear();
    draw(s);
    const std::vector<Uint8> plain = snapshot(s);
    const std::vector<Update> plainUpdates = recorder().updates;

    // The second draw must start from the same pixels as the first; otherwise a blended row would
    // blend over its own earlier output and differ for that reason alone.
    restore(s, before);
    recorder().updates.clear();
    // scoped gets the draw as a callback and is expected to call it once, inside whatever switch
    // it sets up.
    scoped([&] { draw(s); });
    const std::vector<Update> &scopedUpdates = recorder().updates;

    // Pixels are checked first, so a byte difference is reported ahead of any update difference.
    testing::AssertionResult bytes = sameSurface(s, plain);
    if (!bytes)
        return bytes << " (expected: drawn plainly; actual: drawn under the switch)";
    // Pairs up updates up to the shorter list and reports the first pair that differs. If the
    // lists only differ in length, the extra update at index common is reported instead. For
    // example, with 3 plain updates and 2 matching scoped ones, the message names plainUpdates[2].
    const size_t common = std::min(plainUpdates.size(), scopedUpdates.size());
    for (size_t k = 0; k < common; ++k)
        if (!(plainUpdates[k] == scopedUpdates[k]))
            return testing::AssertionFailure()
                   << "update " << k << " is " << described(plainUpdates[k]) << " drawn plainly, "
                   << described(scopedUpdates[k]) << " under the switch";
    if (plainUpdates.size() != scopedUpdates.size()) {
        const bool plainLonger = plainUpdates.size() > scopedUpdates.size();
        return testing::AssertionFailure()
               << plainUpdates.size() << " updates drawn plainly, " << scopedUpdates.size()
               << " under the switch; the first extra one, "
               << (plainLonger ? "drawn plainly" : "under the switch") << ": "
               << described((plainLonger ? plainUpdates : scopedUpdates)[common]);
    }
    return testing::AssertionSuccess();
}

} // namespace harness
