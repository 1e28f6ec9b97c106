/*
 * Builds the table that each_span walks. Each edge that is not level is clipped to the window's
 * rows, and its exact crossing on its first row is found with one 64-bit division. The edges are
 * then sorted by that row.
 */
#include "walks/polygon_walk.h"

namespace dux::detail {

namespace {

// floor(a / b) and ceil(a / b) for b > 0, whatever the sign of a.
long long floor_div(long long a, long long b) { return a / b - (a % b < 0 ? 1 : 0); }
long long ceil_div(long long a, long long b) { return -floor_div(-a, b); }

} // namespace

PolygonWalk::PolygonWalk(const Sint16 *vx, const Sint16 *vy, int n, const Box &window)
    : window_(window) {
    if (n < 2 || window.empty())
        return;
    edges_.reserve(static_cast<size_t>(n));
    each_edge_top_down(vx, vy, n, [&](int xt, int t, int xb, int b, int winding) {
        // The bottom row b is left out because a vertex belongs to the edge below it. For example,
        // t = 2 and b = 5 cover rows 2 to 4.
        const int first = std::max(t, window.top), last = std::min(b - 1, window.bottom);
        if (first > last)
            return;
        const int dx = xb - xt, dy = b - t;
        const long long reach = static_cast<long long>(first - t) * dx;
        // Example: dx = 3, dy = 2, first - t = 1 gives reach 3, c = 2 and rest 1.
        const long long c = ceil_div(reach, dy);
        // Floor division keeps step_rest in [0, dy) for negative dx too: dx = -3, dy = 2 gives
        // step -2 and step_rest 1.
        const int step = static_cast<int>(floor_div(dx, dy));
        edges_.push_back({first, last, xt + static_cast<int>(c), static_cast<int>(c * dy - reach),
                          step, dx - step * dy, dy, winding});
    });
    // each_span takes in edges only while their row equals the current one, so they must be in row
    // order.
    std::sort(edges_.begin(), edges_.end(),
              [](const ScanEdge &a, const ScanEdge &b) { return a.row < b.row; });
    active_.reserve(edges_.size());
}

} // namespace dux::detail
