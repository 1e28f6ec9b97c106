#include "walks/polygon_coverage.h"

#include <cstdlib>

namespace dux::detail {

namespace {

constexpr int kUnit = 256; // units in a pixel

long long floor_div(long long a, long long b) { return a / b - (a % b < 0 ? 1 : 0); }

// a / b rounded to nearest, halves up, for b != 0. The operands stay below
// 2^51 in magnitude: coordinate differences below 2^25 units, multiplied.
long long round_div(long long a, long long b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    return floor_div(2 * a + b, 2 * b);
}

int to_units(int pixel) { return pixel * kUnit + kUnit / 2; }

} // namespace

PolygonCoverage::Stepper::Stepper(long long a, long long b, int d) : divisor(d) {
    const long long q = floor_div(a, d), s = floor_div(b, d);
    value = static_cast<int>(q);
    rest = static_cast<int>(a - q * d);
    step = static_cast<int>(s);
    step_rest = static_cast<int>(b - s * d);
}

int PolygonCoverage::Edge::x_at(int y) const {
    return x0 + static_cast<int>(round_div(static_cast<long long>(y - y0) * (x1 - x0), y1 - y0));
}

PolygonCoverage::PolygonCoverage(const Sint16 *vx, const Sint16 *vy, int n, const Box &window)
    : window_(window), unit_left_(window.left * kUnit), unit_right_((window.right + 1) * kUnit) {
    if (n < 2 || window.empty())
        return;
    edges_.reserve(static_cast<size_t>(n));
    each_edge_top_down(vx, vy, n, [&](int xt, int t, int xb, int b, int winding) {
        // An edge from pixel row t to row b passes through rows t to b, half
        // of each end row; one wholly right of the window changes nothing.
        const int first = std::max(t, window.top), last = std::min(b, window.bottom);
        if (first > last || std::min(xt, xb) > window.right)
            return;
        Edge e{};
        e.x0 = to_units(xt);
        e.y0 = to_units(t);
        e.x1 = to_units(xb);
        e.y1 = to_units(b);
        e.first = first;
        e.last = last;
        e.winding = winding;
        edges_.push_back(e);
    });
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge &a, const Edge &b) { return a.first < b.first; });
    active_.reserve(edges_.size());
    const auto columns = static_cast<size_t>(window.width());
    cells_.assign(columns, Cell{0, 0});
    touched_.assign((columns + 31) / 32, 0);
}

// The crossings of the first row, computed. Below, rounding (Y - y0) dx / dy
// to nearest is floor((2 (Y - y0) dx + dy) / 2 dy), and each row adds
// 2 x 256 dx to the dividend.
void PolygonCoverage::start(Edge &e) {
    const int top = std::max(e.y0, e.first * kUnit), dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    e.x_top = e.x_at(top);
    const long long below = (e.first + 1) * kUnit - e.y0;
    e.below = Stepper(2 * below * dx + dy, 2LL * kUnit * dx, 2 * dy);
    e.column = 1; // on no boundary: the first one asked for is computed
}

void PolygonCoverage::add_row(int y) {
    size_t kept = 0;
    for (int i : active_) {
        Edge &e = edges_[static_cast<size_t>(i)];
        add_edge_row(e, y);
        if (e.last != y)
            active_[kept++] = i;
    }
    active_.resize(kept);
}

void PolygonCoverage::add_edge_row(Edge &e, int y) {
    const int top = std::max(e.y0, y * kUnit), bottom = std::min(e.y1, (y + 1) * kUnit);
    if (std::max(e.x0, e.x1) <= unit_left_) {
        left_cover_ += e.winding * (bottom - top);
        return;
    }
    const int xa = e.x_top, xb = bottom == e.y1 ? e.x1 : e.x0 + e.below.value;
    if (xa <= xb)
        walk_right(e, xa, top, xb, bottom);
    else
        walk_left(e, xa, top, xb, bottom);
    e.x_top = xb;
    e.below.next();
}

// The y at column boundary x, strictly between x0 and x1. The boundaries an
// edge crosses are asked for in its order, so the next one is usually the
// one held and costs a step; any other (after the edge passed outside the
// window, or entered a row exactly on a boundary) is computed. Rounding
// (x - x0) dy / dx to nearest is floor((2 |x - x0| dy + |dx|) / 2 |dx|), and
// each column adds 2 x 256 dy to the dividend.
int PolygonCoverage::y_across(Edge &e, int x) {
    const int dx = std::abs(e.x1 - e.x0), dy = e.y1 - e.y0;
    if (x != e.column) {
        const long long u = std::abs(x - e.x0);
        e.across = Stepper(2 * u * dy + dx, 2LL * kUnit * dy, 2 * dx);
        e.column = x;
    }
    const int y = e.y0 + e.across.value;
    e.column += e.x1 > e.x0 ? kUnit : -kUnit;
    e.across.next();
    return y;
}

// The piece of a row from (xa, ya) to (xb, yb), xa <= xb, cell by cell
// across the window: what lies left of it in one piece, nothing right of it.
void PolygonCoverage::walk_right(Edge &e, int xa, int ya, int xb, int yb) {
    if (xb <= unit_left_) {
        left_cover_ += e.winding * (yb - ya);
        return;
    }
    if (xa >= unit_right_)
        return;
    int px = xa, py = ya;
    if (px < unit_left_) {
        const int qy = y_across(e, unit_left_);
        left_cover_ += e.winding * (qy - py);
        px = unit_left_;
        py = qy;
    }
    for (int x = static_cast<int>(floor_div(px, kUnit)) * kUnit + kUnit;
         x < xb && x <= unit_right_; x += kUnit) {
        const int qy = y_across(e, x);
        add_piece(e.winding, px, py, x, qy);
        px = x;
        py = qy;
    }
    add_piece(e.winding, px, py, xb, yb);
}

// The same for xa > xb, right of the window first.
void PolygonCoverage::walk_left(Edge &e, int xa, int ya, int xb, int yb) {
    if (xa <= unit_left_) {
        left_cover_ += e.winding * (yb - ya);
        return;
    }
    if (xb >= unit_right_)
        return;
    int px = xa, py = ya;
    if (px > unit_right_) {
        px = unit_right_;
        py = y_across(e, unit_right_);
    }
    for (int x = static_cast<int>(-floor_div(-px, kUnit)) * kUnit - kUnit;
         x > xb && x >= unit_left_; x -= kUnit) {
        const int qy = y_across(e, x);
        add_piece(e.winding, px, py, x, qy);
        px = x;
        py = qy;
    }
    add_piece(e.winding, px, py, xb, yb);
}

// One piece inside one cell, the one right of min(px, qx) (a piece along a
// column boundary belongs to the cell right of it, which it leaves whole).
void PolygonCoverage::add_piece(int w, int px, int py, int qx, int qy) {
    if (py == qy)
        return;
    const int pixel = static_cast<int>(floor_div(std::min(px, qx), kUnit));
    const int column = pixel - window_.left, base = pixel * kUnit;
    if (column < 0) {
        left_cover_ += w * (qy - py);
        return;
    }
    if (column >= window_.width())
        return;
    const auto c = static_cast<size_t>(column);
    const long long cover = w * (qy - py);
    cells_[c].cover += cover;
    cells_[c].area += cover * (px - base + qx - base);
    const int word = column >> 5;
    touched_[static_cast<size_t>(word)] |= Uint32{1} << (column & 31);
    first_word_ = std::min(first_word_, word);
    last_word_ = std::max(last_word_, word);
}

int PolygonCoverage::fold(FillRule rule, long long sum) const {
    const long long magnitude = std::llabs(sum);
    if (rule == FillRule::NonZero)
        return static_cast<int>(std::min<long long>(magnitude, kFullCoverage));
    const long long rest = magnitude % (2 * kFullCoverage);
    return static_cast<int>(std::min(rest, 2 * kFullCoverage - rest));
}

} // namespace dux::detail
