/*
 * From rows to Google Benchmarks.
 *
 * Every (row, depth, contender) becomes one benchmark with its own pair of
 * surfaces, made before timing starts and filled with the same fixed noise, so
 * that each contender starts from the same pixels.
 */
#include "bench.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace bench {
namespace {

// Lets unique_ptr release a surface through SDL_FreeSurface when a benchmark run ends or skips.
struct SurfaceFree {
    void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Masks {
    Uint32 r, g, b, a;
};

// Depth 16 gets the 5-6-5 masks without alpha; any other depth gets 8 bits per channel plus an
// alpha mask.
Masks masks_for(int depth) {
    if (depth == 16)
        return {0xF800, 0x07E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

// The generator restarts at seed 7 for each surface, so surface and twin, in every benchmark, hold
// identical bytes; the whole pitch is written, padding included.
void fill_with_noise(SDL_Surface *surface) {
    std::mt19937 rng(7);
    auto *row = static_cast<Uint8 *>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        for (int i = 0; i < surface->pitch; ++i)
            row[i] = static_cast<Uint8>(rng());
}

// Returns null when SDL cannot make the surface, with no noise written.
SurfacePtr make_surface(int depth) {
    const Masks m = masks_for(depth);
    SurfacePtr surface(
        SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, depth, m.r, m.g, m.b, m.a));
    if (surface)
        fill_with_noise(surface.get());
    return surface;
}

// Both surfaces are made once per call, not per iteration, so each iteration draws over the pixels
// the previous one left.
void run(benchmark::State &state, const Draw &draw, int depth, const Prepare &prepare) {
    const SurfacePtr surface = make_surface(depth);
    const SurfacePtr twin = make_surface(depth);
    if (!surface || !twin) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    if (prepare) {
        prepare(surface.get());
        prepare(twin.get());
    }
    const Target target{surface.get(), twin.get()};
    for (auto _ : state) {
        draw(target);
        // Keeps the compiler from dropping the pixel writes as unused.
        benchmark::ClobberMemory();
    }
}

void register_one(const std::string &row, int depth, const Contender &contender,
                  const Prepare &prepare) {
    // draw and prepare are copied into the lambda, so each registered benchmark owns them.
    benchmark::RegisterBenchmark(benchmark_name(row, depth, contender.label).c_str(),
                                 [draw = contender.draw, depth, prepare](benchmark::State &state) {
                                     run(state, draw, depth, prepare);
                                 })
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

// For example "dux_Polygon n50", 16 and "dux" give "dux_Polygon n50/16/dux".
std::string benchmark_name(const std::string &row, int depth, const std::string &label) {
    return row + "/" + std::to_string(depth) + "/" + label;
}

// For each row and depth, dux registers first under the label "dux", then each peer, all sharing
// the row's prepare step.
void register_rows(const std::vector<Row> &rows) {
    for (const Row &row : rows)
        for (int depth : kDepths) {
            register_one(row.name, depth, {"dux", row.dux}, row.prepare);
            for (const Contender &peer : row.peers)
                register_one(row.name, depth, peer, row.prepare);
        }
}

} // namespace bench
