/*
 * Timed results by benchmark name, gathered from a running benchmark or read
 * back from the JSON file another run wrote (--benchmark_out=FILE
 * --benchmark_out_format=json), so that one table can show two builds of the
 * library side by side.
 *
 * Kept free of Google Benchmark's headers: the reader is plain text work, and
 * the unit tests check it without linking the benchmark library.
 */
#ifndef DUX_BENCH_RESULTS_H
#define DUX_BENCH_RESULTS_H

#include <map>
#include <string>

namespace bench {

struct Result {
    double seconds = 0;  // real time per call
    bool median = false; // from the median of the repetitions, not a single run
    std::string error;   // empty unless the benchmark skipped with an error
};

using Results = std::map<std::string, Result>; // by benchmark name

// One run as a reporter sees it. The median of the repetitions, once there,
// wins over any single repetition; without repetitions the one run is all
// there is. Other aggregates (mean, deviation) are ignored.
enum class RunKind { Single, Median, OtherAggregate };
void record(Results &results, const std::string &name, RunKind kind, double seconds,
            const std::string &error);

// Reads the "benchmarks" array of a JSON file written by Google Benchmark
// into `results`. Returns false, with the reason in `error`, when the text is
// not such a file.
bool read_json_results(const std::string &text, Results &results, std::string &error);

} // namespace bench

#endif // DUX_BENCH_RESULTS_H
