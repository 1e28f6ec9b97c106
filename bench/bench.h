/*
 * The benchmark suite: every dux operation beside its nearest peers.
 *
 * A row names one dux operation and the peers that do the same work on the
 * same surface from the same input: SDL_gfx's primitive where it has one and,
 * for work that covers a whole surface, SDL_FillRect and a memcpy of the same
 * bytes, the physical bound that no per-pixel blend can beat. Every row runs
 * at each depth of kDepths on 640 x 480 software surfaces, never the screen,
 * so a refresh ends at the "is this the screen?" test.
 *
 * One call of a contender is the unit that is timed: one whole-surface fill,
 * or one pass over a fixed list of lines. Nothing is re-filled between
 * iterations: these kernels cost the same whatever the pixels hold, and dux
 * and its peers repeat the same work on surfaces that start identical.
 *
 * A new row is a Row in one of the row files (or a new file whose rows main()
 * adds); registration, surfaces and the table follow from it.
 */
#ifndef DUX_BENCH_BENCH_H
#define DUX_BENCH_BENCH_H

#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kDepths[] = {16, 32}; // 5-6-5 and 8888

// What a contender draws on: the surface under test, and a twin of the same
// format holding the same starting pixels, the source of peers that copy.
struct Target {
    SDL_Surface *surface;
    SDL_Surface *twin;
};

// One timed call.
using Draw = std::function<void(const Target &)>;

struct Contender {
    std::string label;
    Draw draw;
};

// Sets up a surface before its contender's timing starts (both the surface
// and its twin), for rows whose input is a picture rather than noise.
using Prepare = std::function<void(SDL_Surface *)>;

struct Row {
    std::string name; // the dux operation, as the table names it
    Draw dux;
    std::vector<Contender> peers;
    double pixels = 0; // pixels one call writes; 0 leaves the throughput blank
    Prepare prepare;   // none: the surfaces hold the fixed noise

    Row(std::string name_, Draw dux_, std::vector<Contender> peers_, double pixels_ = 0,
        Prepare prepare_ = {})
        : name(std::move(name_)), dux(std::move(dux_)), peers(std::move(peers_)), pixels(pixels_),
          prepare(std::move(prepare_)) {}
};

// The rows, one group per file.
std::vector<Row> box_rows();
std::vector<Row> line_rows();
std::vector<Row> line_form_rows();
std::vector<Row> conic_rows();   // circles, ellipses, anti-aliased forms
std::vector<Row> polygon_rows(); // polygons, triangles, polylines
std::vector<Row> seed_fill_rows();
std::vector<Row> outline_text_rows();
std::vector<Row> sprite_rows();
std::vector<Row> textured_polygon_rows();

// Turns every (row, depth, contender) into a Google Benchmark named by
// benchmark_name(), so that --benchmark_filter can pick rows, depths or
// contenders by regular expression.
void register_rows(const std::vector<Row> &rows);
std::string benchmark_name(const std::string &row, int depth, const std::string &label);

// ---- Shared input ----------------------------------------------------------

// The one colour every contender draws, as 8-bit channels and mapped.
constexpr Uint8 kRed = 200, kGreen = 100, kBlue = 50;
Uint32 test_colour(const SDL_Surface *surface);

// Fixed lists of 1000 lines with both ends inside the surface, the same on
// every run and for every contender.
struct Line {
    Sint16 x1, y1, x2, y2;
};
const std::vector<Line> &random_segments();
const std::vector<Line> &random_horiz_lines(); // y1 == y2
const std::vector<Line> &random_vert_lines();  // x1 == x2

// Pixels a pass over `lines` writes: a line covering nx columns and ny rows
// has max(nx, ny) points, whichever way it is stepped.
double line_pixels(const std::vector<Line> &lines);

// The least a figure of points can cost: the byte offsets of its points on
// the surface, worked out once before the timing, then stored in their order
// with nothing worked out per pixel. Beside it a row's ratio says how much
// of its time is its stores and how much the walk that finds them.
struct StoreOffsets {
    int pitch = 0, bytes = 0;
    std::vector<Uint32> offsets;

    // True when the offsets are those of this surface's pitch and depth;
    // else false, with none kept, ready for add().
    bool ready_for(const SDL_Surface *s);
    void add(const SDL_Surface *s, int x, int y); // a point off the surface is none
    void store(SDL_Surface *s, Uint32 colour) const;
};

} // namespace bench

#endif // DUX_BENCH_BENCH_H
