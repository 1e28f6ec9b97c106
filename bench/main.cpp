/*
 * dux_bench: runs every row's contenders and prints the ratio table.
 *
 * Google Benchmark flags pass through (--benchmark_filter=Segment/16,
 * --benchmark_repetitions=1, --benchmark_out=all.json, ...). The defaults
 * below are placed before the caller's flags, and the later of two equal
 * flags wins, so a flag on the command line overrides its default.
 */
#include "bench.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Five repetitions give a median that one slow run cannot move; 0.2 s each
// keeps the whole suite near half a minute.
char kRepetitions[] = "--benchmark_repetitions=5";
char kMinTime[] = "--benchmark_min_time=0.2";
char kAggregatesOnly[] = "--benchmark_display_aggregates_only=true";
// Repetitions of all contenders run interleaved in random order, so that a
// slow stretch of a shared machine falls on dux and its peers alike rather
// than on whichever ran during it.
char kInterleave[] = "--benchmark_enable_random_interleaving=true";

std::vector<bench::Row> all_rows() {
    std::vector<bench::Row> rows;
    for (const auto &group : {bench::box_rows(), bench::line_rows(), bench::line_form_rows(),
                              bench::conic_rows(), bench::seed_fill_rows(), bench::sprite_rows(),
                              bench::outline_text_rows()})
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

} // namespace

int main(int argc, char **argv) {
    // Surfaces only, never a window: the dummy driver keeps the run headless.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Couldn't load SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<char *> args{argv[0], kRepetitions, kMinTime, kAggregatesOnly, kInterleave};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    const std::vector<bench::Row> rows = all_rows();
    bench::register_rows(rows);
    bench::TableReporter table(rows);
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
