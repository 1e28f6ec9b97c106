/*
 * The coverage walk: how much of each pixel a filled polygon covers, row by
 * row, in exact integer arithmetic, for the anti-aliased fill.
 *
 * Pixel (x, y) is the unit square centred on (x, y). Shifting every
 * coordinate by half a pixel makes that square [x, x + 1) x [y, y + 1), and
 * counting in 1/256 of a pixel (units) puts every vertex at an odd multiple
 * of 128: exact. A row is the band between two row boundaries, 256 units
 * apart; a cell is one pixel's square of it.
 *
 * Signed area. Take an edge from its top (x0, y0) to its bottom (x1, y1),
 * the way the plain walk orients it, with winding w = +1 when the polygon
 * runs it downwards and -1 upwards. Inside one cell a piece of it from
 * (xp, yp) down to (xq, yq), at fp = xp - cell's left and fq = xq - cell's
 * left, leaves to its right an area of (yq - yp) (256 - (fp + fq) / 2)
 * square units of the cell, and to its right in the row every further cell
 * whole over the height yq - yp. Doubling keeps the halves whole:
 *
 *     cover = w (yq - yp)            carried into every cell to the right
 *     area  = w (yq - yp) (fp + fq)
 *     a cell's own share = 512 cover - area   (in 1/131072 of a pixel)
 *
 * Summed over every edge, a cell's value is the integral of the winding
 * number over the cell (up to a sign that the rules ignore): 512 times the
 * covers of the cells left of it plus its own shares. Sweeping a row left to
 * right with a running sum of covers hands out every cell in one pass, and
 * between cells that no edge touches the value stays the running sum: those
 * are runs of one coverage. Non-zero takes min(|sum|, 1 pixel), even-odd the
 * distance from the sum to the nearest even number of pixels.
 *
 * Rounding. An edge crosses row boundaries (whole y) and column boundaries
 * (whole x) at points the walk computes directly from its top end, each
 * rounded to the nearest unit (halves up):
 *
 *     x at a row boundary Y     x0 + round((Y - y0) (x1 - x0) / (y1 - y0))
 *     y at a column boundary X  y0 + round((X - x0) (y1 - y0) / (x1 - x0))
 *
 * and is followed as the polyline through them, one piece per cell. Rounding
 * is monotonic, so a column boundary strictly between a row's rounded ends
 * rounds to a y within the row, and the pieces stay in their cells. Every
 * point lies within half a unit of the true edge, so a cell's coverage is off
 * by at most the area within half a unit of each edge through it: 2 x (1/512)
 * x sqrt 2, sqrt(2) / 256 of a pixel per edge. What an edge carries past its
 * last cell in a row is the sum of its covers there, which telescopes to the
 * difference of two y values that are vertices or row boundaries: exact. So
 * only the cells an edge passes through see its rounding.
 *
 * Why shared edges add up exactly. The points depend on the edge's two ends
 * alone, taken top first, never on which polygon holds it nor on the window,
 * and the contributions are whole numbers multiplied by the winding. Two
 * polygons that share an edge run it in opposite directions, so their pieces
 * of it are identical and their contributions exactly opposite: the sum of
 * their values in a cell is the value of the union, in which that edge does
 * not appear. In a cell the union covers whole that is 131072 exactly, and
 * as two polygons that share an edge this way turn the same way, their
 * values have one sign: the two coverages add up to the whole pixel.
 *
 * Cost. The window is the part of the clip rectangle the vertices span. Rows
 * outside it are never visited: each edge starts at its first visible row,
 * computed. From there its crossings are stepped: each rounded crossing is
 * floor(a / d) for a dividend a that grows by the same amount from one row
 * (or column) boundary to the next, so keeping the quotient and the
 * remainder gives every later one with an addition and a comparison, the
 * very numbers a division would give, with no error to build up. Within a
 * row, the part of an edge left of the window adds only its cover to the
 * row's "left of the window" sum (its one crossing of the window's left
 * boundary is computed), and the part right of the window nothing. Cells
 * are kept for the window's columns alone, with a bit each to say which a
 * piece fell in, so the sweep finds them in order without sorting: a row
 * costs its edges, the cells they pass through and the runs between them.
 * Sums are 64-bit: any number of edges may pass through one cell.
 */
#ifndef DUX_WALKS_POLYGON_COVERAGE_H
#define DUX_WALKS_POLYGON_COVERAGE_H

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "surface/clip.h"
#include "surface/compiler.h"
#include "walks/polygon_walk.h"

namespace dux::detail {

// A whole pixel, in the units coverage is counted in: 2 x 256 x 256.
inline constexpr int kFullCoverage = 131072;

// The intensity 0 to 255 of a coverage 0 to kFullCoverage, rounded to
// nearest (halves up).
constexpr int intensity_of(int coverage) {
    return (coverage * 255 + kFullCoverage / 2) / kFullCoverage;
}

class PolygonCoverage {
  public:
    // The edges of the closed polygon through the n vertices, over the pixels
    // of `window`. May throw std::bad_alloc; nothing later allocates.
    PolygonCoverage(const Sint16 *vx, const Sint16 *vy, int n, const Box &window);

    // Whether no edge reaches a row of the window.
    bool empty() const { return edges_.empty(); }

    // Row by row, top to bottom, and left to right within a row, everything
    // of the window with a coverage above 0 (in 1/kFullCoverage of a pixel):
    //   cell(y, x, coverage)              a pixel an edge passes through
    //   run(y, left, right, coverage)     pixels between them, all alike
    // A run ends next to a cell or at the window's edge. Allocates nothing,
    // so it cannot fail.
    template <class CellOut, class Run> void each_row(FillRule rule, CellOut &&cell, Run &&run);

  private:
    // floor((a + k b) / d) for k = 0, 1, 2, ... and d > 0, one step at a time
    // with no division: `value` and `rest` are the quotient and remainder.
    struct Stepper {
        int value, rest, step, step_rest, divisor;

        Stepper() = default;
        Stepper(long long a, long long b, int d);
        void next() {
            value += step;
            rest += step_rest;
            if (rest >= divisor) {
                rest -= divisor;
                ++value;
            }
        }
    };
    struct Edge {
        int x0, y0, x1, y1; // top and bottom, in units, shifted half a pixel
        int first, last;    // the rows it reaches inside the window
        int winding;
        // Set when it reaches its first row: where it enters the row, its
        // crossing of the row boundary below (less x0), and the next column
        // boundary it crosses with the crossing's y (less y0).
        int x_top;
        Stepper below;
        int column;
        Stepper across;

        int x_at(int y) const; // x at height y, y0 <= y <= y1, rounded
    };
    struct Cell {
        long long cover, area;
    };
    static constexpr int kNoWord = std::numeric_limits<int>::max();

    void start(Edge &e);
    void add_row(int y);
    void add_edge_row(Edge &e, int y);
    void walk_right(Edge &e, int xa, int ya, int xb, int yb);
    void walk_left(Edge &e, int xa, int ya, int xb, int yb);
    int y_across(Edge &e, int x);
    void add_piece(int w, int px, int py, int qx, int qy);
    int fold(FillRule rule, long long sum) const;
    template <class Run>
    void hand_run(int y, int left, int right, long long cover, FillRule rule, Run &run) const;

    std::vector<Edge> edges_;                   // by first row
    std::vector<int> active_;                   // indices of the edges reaching the row
    std::vector<Cell> cells_;                   // one per column of the window
    std::vector<Uint32> touched_;               // a bit for each cell a piece fell in
    int first_word_ = kNoWord, last_word_ = -1; // the words of touched_ the row set
    long long left_cover_ = 0;                  // the row's cover left of the window
    Box window_;
    int unit_left_, unit_right_; // the window's side boundaries, in units
};

template <class Run>
void PolygonCoverage::hand_run(int y, int left, int right, long long cover, FillRule rule,
                               Run &run) const {
    if (left > right)
        return;
    const int coverage = fold(rule, cover * 512);
    if (coverage != 0)
        run(y, window_.left + left, window_.left + right, coverage);
}

template <class CellOut, class Run>
void PolygonCoverage::each_row(FillRule rule, CellOut &&cell, Run &&run) {
    size_t next = 0;
    int y = window_.top;
    while (next < edges_.size() || !active_.empty()) {
        if (active_.empty())
            y = edges_[next].first;
        for (; next < edges_.size() && edges_[next].first == y; ++next) {
            start(edges_[next]);
            active_.push_back(static_cast<int>(next));
        }
        add_row(y);

        // The sweep: touched cells in order, the runs between them.
        long long cover = left_cover_;
        int x = 0;
        for (int word = first_word_; word <= last_word_; ++word) {
            for (Uint32 bits = touched_[static_cast<size_t>(word)]; bits != 0; bits &= bits - 1) {
                const int t = word * 32 + lowest_set_bit(bits);
                hand_run(y, x, t - 1, cover, rule, run);
                Cell &c = cells_[static_cast<size_t>(t)];
                const int coverage = fold(rule, (cover + c.cover) * 512 - c.area);
                if (coverage != 0)
                    cell(y, window_.left + t, coverage);
                cover += c.cover;
                c = Cell{0, 0};
                x = t + 1;
            }
            touched_[static_cast<size_t>(word)] = 0;
        }
        hand_run(y, x, window_.width() - 1, cover, rule, run);
        first_word_ = kNoWord;
        last_word_ = -1;
        left_cover_ = 0;
        ++y;
    }
}

} // namespace dux::detail

#endif
