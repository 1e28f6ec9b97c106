/*
 * The polygon walk: which pixels a filled polygon covers, row by row, as
 * spans, by an active-edge scan in exact integer arithmetic.
 *
 * Vertex coordinates name pixel centres. Pixel (x, y) belongs to the polygon
 * when the point (x + e, y + d), for e and d positive and vanishingly small,
 * d much smaller than e, lies inside it by the fill rule: an odd winding
 * number (even-odd) or one other than zero (non-zero). The nudged point lies
 * on no edge (every edge that is not horizontal has a slope of at least
 * 1/65535, and a horizontal one lies at a whole y), so each pixel has one
 * answer, and polygons that share edges and together cover a region (a
 * mesh, slices of a pie, a grid of quads) give every pixel of it to exactly
 * one of them. For a centre on an edge this is the top-left rule: a pixel on
 * a left or a top edge is in, one on a right or a bottom edge out.
 *
 * On row y the nudged point crosses the edges whose rows top <= y < bottom
 * hold it (so a vertex belongs to the edge below it, and horizontal edges
 * are never crossed), and an edge crossing the row at cx lies left of it
 * exactly when cx <= x, that is when ceil(cx) <= x. So the winding number
 * changes only at the columns ceil(cx), and a row's spans run from one such
 * column to the next, right end excluded.
 *
 * An edge from its top (xt, t) to its bottom (xb, b) crosses row y at
 * cx = xt + (y - t) dx / dy, with dx = xb - xt and dy = b - t > 0. The walk
 * keeps c = ceil(cx) and the remainder r = c dy - (xt dy + (y - t) dx), in
 * [0, dy): one row down adds dx / dy, split as a whole step s = floor(dx / dy)
 * and a rest q = dx - s dy in [0, dy), so
 *
 *     c' = c + s, r' = r - q       when r >= q,
 *     c' = c + s + 1, r' = r - q + dy  otherwise,
 *
 * with no division and no rounding: the column is exact on every row. Any
 * signed 16-bit vertex keeps dx, dy and r within int; the first row's
 * crossing, reached without walking the rows above the window, is one 64-bit
 * division.
 *
 * The cost is one sort of the edges by their first row, and per row one step
 * of each edge that crosses it plus an insertion sort of their columns, which
 * stay in order from row to row except where edges cross. Rows outside the
 * window are never walked.
 */
#ifndef DUX_WALKS_POLYGON_WALK_H
#define DUX_WALKS_POLYGON_WALK_H

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "surface/clip.h"

namespace dux::detail {

enum class FillRule { EvenOdd, NonZero };

// edge(xt, t, xb, b, winding) for every edge of the closed polygon through
// the n vertices that is not level, its top end (xt, t) first and its bottom
// (xb, b) second, winding +1 when the polygon runs it down and -1 up: both
// walks orient an edge this one way, whichever polygon holds it.
template <class Edge>
void each_edge_top_down(const Sint16 *vx, const Sint16 *vy, int n, Edge &&edge) {
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        if (vy[i] < vy[j])
            edge(vx[i], vy[i], vx[j], vy[j], 1);
        else if (vy[i] > vy[j])
            edge(vx[j], vy[j], vx[i], vy[i], -1);
    }
}

struct ScanEdge {
    int row;  // the row whose crossing x holds
    int last; // the last row it crosses inside the window
    int x;    // ceil of the crossing on `row`
    int rest; // r above
    int step, step_rest, dy;
    int winding; // +1 for an edge running down, -1 up

    // Without a branch: whether the rest runs out is as good as random
    // from row to row, and a mispredicted branch costs more than the row.
    void next_row() {
        ++row;
        rest -= step_rest;
        const int out = rest < 0 ? 1 : 0;
        rest += dy & -out;
        x += step + out;
    }
};

class PolygonWalk {
  public:
    // The edges of the closed polygon through the n vertices that cross the
    // rows of `window`. May throw std::bad_alloc.
    PolygonWalk(const Sint16 *vx, const Sint16 *vy, int n, const Box &window);

    // Whether some edge crosses a row of the window.
    bool empty() const { return edges_.empty(); }

    // span(y, left, right) for every run of covered pixels inside the window,
    // both ends included: rows top to bottom, each row's runs left to right,
    // no two touching. Allocates nothing, so it cannot fail; it may run
    // once per walk.
    template <class Span> void each_span(FillRule rule, Span &&span);

  private:
    std::vector<ScanEdge> edges_;  // by first row
    std::vector<ScanEdge> active_; // the edges crossing the row, by column
    Box window_;
};

template <class Span> void PolygonWalk::each_span(FillRule rule, Span &&span) {
    std::vector<ScanEdge> &active = active_;
    active.clear();
    size_t next = 0;
    int y = window_.top;
    while (next < edges_.size() || !active.empty()) {
        if (active.empty())
            y = edges_[next].row;
        for (; next < edges_.size() && edges_[next].row == y; ++next)
            active.push_back(edges_[next]);
        // Insertion sort by column: linear while no edges cross.
        for (size_t i = 1; i < active.size(); ++i)
            for (size_t j = i; j > 0 && active[j].x < active[j - 1].x; --j)
                std::swap(active[j], active[j - 1]);

        int winding = 0, run_left = 0, run_right = 0;
        bool held = false; // whether run_left..run_right waits to be handed over
        for (size_t i = 0; i + 1 < active.size(); ++i) {
            winding += active[i].winding;
            const bool inside = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
            const int left = std::max(active[i].x, window_.left);
            const int right = std::min(active[i + 1].x - 1, window_.right);
            if (!inside || left > right)
                continue;
            if (held && left == run_right + 1) {
                run_right = right;
                continue;
            }
            if (held)
                span(y, run_left, run_right);
            run_left = left;
            run_right = right;
            held = true;
        }
        if (held)
            span(y, run_left, run_right);

        // Moved before it steps: an edge read back whole just after its
        // fields were written stalls the load on many processors.
        size_t kept = 0;
        for (size_t i = 0; i < active.size(); ++i) {
            if (active[i].last == y)
                continue;
            if (kept != i)
                active[kept] = active[i];
            active[kept++].next_row();
        }
        active.resize(kept);
        ++y;
    }
}

} // namespace dux::detail

#endif
