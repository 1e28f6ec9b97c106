/*
 * dux_bench: runs every row's contenders and prints the ratio table.
 * dux_bench_generic is the same program linked against the generic library.
 *
 * Google Benchmark flags pass through (--benchmark_filter=Segment/16,
 * --benchmark_repetitions=1, --benchmark_out=all.json, ...). The defaults
 * below are placed before the caller's flags, and the later of two equal
 * flags wins, so a flag on the command line overrides its default.
 *
 * One flag of our own: --generic_results=FILE names the JSON file that a run
 * of dux_bench_generic wrote (--benchmark_out=FILE
 * --benchmark_out_format=json), whose times fill the table's generic column.
 */
#include "bench.h"
#include "results.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Five repetitions give a median that one slow run cannot move; at 0.2 s
// each, with Google Benchmark's trial runs, the whole suite takes minutes.
char kRepetitions[] = "--benchmark_repetitions=5";
char kMinTime[] = "--benchmark_min_time=0.2";
char kAggregatesOnly[] = "--benchmark_display_aggregates_only=true";
// Repetitions of all contenders run interleaved in random order, so that a
// slow stretch of a shared machine falls on dux and its peers alike rather
// than on whichever ran during it.
char kInterleave[] = "--benchmark_enable_random_interleaving=true";

std::vector<bench::Row> all_rows() {
    std::vector<bench::Row> rows;
    for (const auto &group :
         {bench::box_rows(), bench::line_rows(), bench::line_form_rows(), bench::conic_rows(),
          bench::polygon_rows(), bench::textured_polygon_rows(), bench::seed_fill_rows(),
          bench::sprite_rows(), bench::outline_text_rows()})
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

constexpr const char kGenericFlag[] = "--generic_results=";

// Takes --generic_results=FILE out of the arguments (the last one wins, like
// the benchmark's own flags) and returns FILE, or "" when there is none.
std::string take_generic_flag(std::vector<char *> &args) {
    std::string file;
    const std::size_t length = sizeof kGenericFlag - 1;
    for (auto it = args.begin(); it != args.end();) {
        if (std::strncmp(*it, kGenericFlag, length) == 0) {
            file = *it + length;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    return file;
}

bool read_generic_results(const std::string &file, bench::Results &results) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open())
        text << in.rdbuf();
    std::string error = "cannot open the file";
    if (in.is_open() && bench::read_json_results(text.str(), results, error))
        return true;
    std::fprintf(stderr, "dux_bench: %s: %s\n", file.c_str(), error.c_str());
    return false;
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
    const std::string genericFile = take_generic_flag(args);
    bench::Results generic;
    if (!genericFile.empty() && !read_generic_results(genericFile, generic))
        return 1;
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    {
        const std::vector<bench::Row> rows = all_rows();
        bench::register_rows(rows);
        bench::TableReporter table(rows, genericFile.empty() ? nullptr : &generic);
        benchmark::RunSpecifiedBenchmarks(&table);
        // A row may keep library objects between calls (the sprite rows keep
        // a dux_updater); the registered copies and the rows must release
        // them here, while SDL and the library's own statics still live, not
        // at exit, where the registry outlives those statics.
        benchmark::ClearRegisteredBenchmarks();
    }
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
