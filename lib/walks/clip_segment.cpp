/*
 * Clipping a line: Cohen-Sutherland with a single-precision slope.
 *
 * Each point gets a region code against the box left..right, top..bottom
 * (inclusive):
 *
 *        9 | 8 | 10          1 left of the box, else 2 right of it;
 *       ---+---+---          plus 8 above it, else 4 below it;
 *        1 | 0 | 2           0 inside.
 *       ---+---+---
 *        5 | 4 | 6
 *
 * A line whose points are both inside is accepted; one whose points share a
 * bit lies wholly beyond that edge and is rejected. Otherwise the first point,
 * exchanged with the second if it is the one inside, moves along the line to
 * the edge its code names (left, else right, else bottom, else top), and the
 * codes are tested again. The slope m = dy / dx is recomputed in single
 * precision from the current points before every move (1.0 for a vertical
 * line, which never needs it), and the displacement along the other axis,
 * (edge - x1) * m or (edge - y1) / m, is truncated toward zero: a moved point
 * lands on the line or up to a pixel back towards where it came from. So the
 * line from (-1, 10) to (2, 9) clips to (0, 10)-(2, 9): trunc(-1/3) is 0.
 *
 * Why every move stays on the line between the points, and why the loop ends.
 * Take a first point with bit 1, x1 < left. The second point lacks bit 1 (or
 * the line was rejected), so x1 < left <= x2: the move covers a fraction f in
 * (0, 1] of dx, and y changes by trunc(f * dy). The computed f * dy is off by
 * at most two roundings of 2^-24 each, and |dy| < 2^17, so its truncation
 * never exceeds |dy| in size and never has the wrong sign. The same holds at
 * every edge. Hence each move goes towards the second point without passing
 * it: every coordinate stays inside the original line's bounding box (16-bit
 * input stays 16-bit, and every float converted to int is below 2^17).
 *   A point moves first along the axis of its highest-priority bit, onto that
 * edge. Its second move, along the other axis, carries the first coordinate
 * towards the second point; if that takes it beyond the opposite edge, the
 * second point lies beyond it too and the next test rejects. So a point is
 * inside, or the line rejected, after at most two moves; the second point
 * only starts moving once the first is inside; four moves bound the loop.
 */
#include "walks/clip_segment.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "dux.h"

namespace {

using dux::detail::Box;
using dux::detail::Segment;

constexpr int kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8;
constexpr int kMaxMoves = 4;

int region(int x, int y, const Box &c) {
    int code = 0;
    if (x < c.left)
        code |= kLeft;
    else if (x > c.right)
        code |= kRight;
    if (y < c.top)
        code |= kAbove;
    else if (y > c.bottom)
        code |= kBelow;
    return code;
}

int truncated(float displacement) {
    assert(std::fabs(displacement) < 131072.0f);
    return static_cast<int>(displacement); // rounds toward zero
}

// Moves the first point onto the edge that its code names, along the line.
void move_first(Segment &l, int code, const Box &c) {
    const float m =
        l.x1 == l.x2 ? 1.0f : static_cast<float>(l.y2 - l.y1) / static_cast<float>(l.x2 - l.x1);
    if (code & (kLeft | kRight)) {
        const int edge = code & kLeft ? c.left : c.right;
        l.y1 += truncated(static_cast<float>(edge - l.x1) * m);
        l.x1 = edge;
    } else {
        const int edge = code & kBelow ? c.bottom : c.top;
        if (l.x1 != l.x2)
            l.x1 += truncated(static_cast<float>(edge - l.y1) / m);
        l.y1 = edge;
    }
}

} // namespace

namespace dux::detail {

bool clip_segment(const Box &clip, Segment &line) {
    for (int moves = 0;; ++moves) {
        int c1 = region(line.x1, line.y1, clip);
        const int c2 = region(line.x2, line.y2, clip);
        if ((c1 | c2) == 0)
            return true;
        if ((c1 & c2) != 0)
            return false;
        if (moves == kMaxMoves) {
            assert(!"clip_segment: more moves than the bound above allows");
            return false; // draws nothing, which is always safe
        }
        if (c1 == 0) {
            std::swap(line.x1, line.x2);
            std::swap(line.y1, line.y2);
            c1 = c2;
        }
        move_first(line, c1, clip);
    }
}

} // namespace dux::detail

using namespace dux::detail;

int dux_ClipCode(int x, int y, int left, int top, int right, int bottom) {
    return region(x, y, Box{left, top, right, bottom});
}

int dux_ClipSegment(SDL_Surface *surface, Sint16 *x1, Sint16 *y1, Sint16 *x2, Sint16 *y2) {
    if (surface == nullptr)
        return 0;
    Segment line{*x1, *y1, *x2, *y2};
    const bool visible = clip_segment(clip_box_of(surface), line);
    // In range by the bounding-box argument above.
    *x1 = static_cast<Sint16>(line.x1);
    *y1 = static_cast<Sint16>(line.y1);
    *x2 = static_cast<Sint16>(line.x2);
    *y2 = static_cast<Sint16>(line.y2);
    return visible ? 1 : 0;
}
