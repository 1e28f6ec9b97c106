/*
 * Fixed benchmark input: the colour and the random line lists.
 *
 * The lines come from std::mt19937 with fixed seeds and are reduced with %
 * rather than a standard distribution: the engine's sequence is fixed by the
 * standard, the distributions' mappings are not, so every build draws the
 * same lines. Each list is built once, before its first timed call.
 */
#include "bench.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace bench {
namespace {

constexpr int kLineCount = 1000;

enum class Axis { Any, Horizontal, Vertical };

std::vector<Line> random_lines(Axis axis, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto coordinate = [&rng](int extent) {
        return static_cast<Sint16>(rng() % static_cast<unsigned>(extent));
    };
    std::vector<Line> lines(kLineCount);
    for (Line &l : lines) {
        // Braced initialisers run left to right: x1, y1, x2, y2.
        l = {coordinate(kWidth), coordinate(kHeight), coordinate(kWidth), coordinate(kHeight)};
        if (axis == Axis::Horizontal)
            l.y2 = l.y1;
        if (axis == Axis::Vertical)
            l.x2 = l.x1;
    }
    return lines;
}

} // namespace

Uint32 test_colour(const SDL_Surface *surface) {
    return SDL_MapRGB(surface->format, kRed, kGreen, kBlue);
}

const std::vector<Line> &random_segments() {
    static const std::vector<Line> lines = random_lines(Axis::Any, 1);
    return lines;
}

const std::vector<Line> &random_horiz_lines() {
    static const std::vector<Line> lines = random_lines(Axis::Horizontal, 2);
    return lines;
}

const std::vector<Line> &random_vert_lines() {
    static const std::vector<Line> lines = random_lines(Axis::Vertical, 3);
    return lines;
}

double line_pixels(const std::vector<Line> &lines) {
    double total = 0;
    for (const Line &l : lines)
        total += std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
    return total;
}

} // namespace bench
