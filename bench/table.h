/*
 * The ratio table: a Google Benchmark reporter that prints nothing while the
 * benchmarks run and, at the end, one line per (row, depth) with dux's time,
 * its throughput, and each peer's time with the ratio dux / peer (below 1:
 * dux is faster).
 *
 * A time is the median of the repetitions' real time per call, which a slow
 * outlier (a page fault, another process) cannot move the way it moves a
 * mean. Run with a single repetition, the one measurement is shown instead.
 */
#ifndef DUX_BENCH_TABLE_H
#define DUX_BENCH_TABLE_H

#include "bench.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class TableReporter : public benchmark::BenchmarkReporter {
  public:
    explicit TableReporter(const std::vector<Row> &rows) : rows_(rows) {}

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

  private:
    struct Result {
        double seconds = 0;
        bool median = false; // from the median aggregate, not a single run
        std::string error;
    };

    const Result *find(const std::string &row, int depth, const std::string &label) const;
    void print_header() const;
    void print_line(const Row &row, int depth) const;
    void print_errors() const;

    const std::vector<Row> &rows_;
    std::map<std::string, Result> results_; // by benchmark name
    long long repetitions_ = 1;
};

} // namespace bench

#endif // DUX_BENCH_TABLE_H
