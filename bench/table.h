/*
 * The ratio table: a Google Benchmark reporter that prints nothing while the
 * benchmarks run and, at the end, one line per (row, depth, peer) in aligned
 * columns: dux's time and throughput, the peer's time and the ratio dux /
 * peer (below 1: dux is faster). A row with several peers takes one line for
 * each, the row's own cells on the first.
 *
 * Beside them sits the generic column: the same rows timed by a second
 * binary linked against the library built with no fast path and no vector
 * code, read from the JSON file it wrote. Its ratio divides its dux time by
 * the peer time of that same run, so that both times saw the same machine
 * load; the peers' code is the same in both binaries, so their generic times
 * are not shown. Without such a file the column holds "-".
 *
 * A time is the median of the repetitions' real time per call, which a slow
 * outlier (a page fault, another process) cannot move the way it moves a
 * mean. Run with a single repetition, the one measurement is shown instead.
 */
#ifndef DUX_BENCH_TABLE_H
#define DUX_BENCH_TABLE_H

#include "bench.h"
#include "columns.h"
#include "results.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

class TableReporter : public benchmark::BenchmarkReporter {
  public:
    // `generic`: the generic build's results, or null when there are none.
    TableReporter(const std::vector<Row> &rows, const Results *generic)
        : rows_(rows), generic_(generic) {}

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

  private:
    void print_header() const;
    void add_lines(const Row &row, int depth, std::vector<Cells> &lines) const;
    void print_errors() const;

    const std::vector<Row> &rows_;
    const Results *generic_;
    Results results_;
    long long repetitions_ = 1;
};

} // namespace bench

#endif // DUX_BENCH_TABLE_H
