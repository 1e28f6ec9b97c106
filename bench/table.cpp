/*
 * Printing of the ratio table; table.h says what it shows and why medians.
 */
#include "table.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace bench {
namespace {

// The format attribute lets GCC and Clang check every call's arguments against its printf pattern.
std::string format(const char *pattern, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

std::string format(const char *pattern, ...) {
    char text[256];
    va_list args;
    va_start(args, pattern);
    // vsnprintf stops at the buffer, so any text longer than 255 characters is cut short.
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Seconds in the largest unit that keeps at least one whole digit.
std::string duration(double seconds) {
    // The unit is chosen by size: 0.0025 s prints as "2.50 ms", 4.2e-5 s as "42.0 us", and 8e-7 s
    // as "800 ns".
    if (seconds >= 1e-3)
        return format("%.2f ms", seconds * 1e3);
    if (seconds >= 1e-6)
        return format("%.1f us", seconds * 1e6);
    return format("%.0f ns", seconds * 1e9);
}

const Result *find(const Results *results, const std::string &row, int depth,
                   const std::string &label) {
    // A null set means there is no generic build, so every lookup in it misses and its cells show
    // "-".
    if (!results)
        return nullptr;
    // Results are keyed by the name benchmark_name builds from the row, depth and label.
    const auto it = results->find(benchmark_name(row, depth, label));
    return it == results->end() ? nullptr : &it->second;
}

// Only a result that is present and has no error may feed a ratio or a throughput.
bool timed(const Result *result) { return result && result->error.empty(); }

std::string time_cell(const Result *result) {
    // A missing result shows "-", and a benchmark that skipped with an error shows "error".
    if (!result)
        return "-";
    return result->error.empty() ? duration(result->seconds) : "error";
}

std::string ratio_cell(const Result *dux, const Result *peer) {
    // For example, dux at 2 ms against a peer at 4 ms gives "0.50".
    return timed(dux) && timed(peer) ? format("%.2f", dux->seconds / peer->seconds) : "-";
}

// The generic build's time and ratio stand beside the fast build's own.
enum Cell {
    // These values index kColumns, so their order must match that vector's.
    kOperation,
    kDepth,
    kDux,
    kThroughput,
    kGeneric,
    kPeer,
    kPeerTime,
    kRatio,
    kGenericRatio
};
const std::vector<Column> kColumns = {
    {"operation", false}, {"bpp", true},          {"dux time", true},
    {"Mpx/s", true},      {"generic time", true}, {"peer", false},
    {"peer time", true},  {"ratio", true},        {"generic ratio", true}};

} // namespace

bool TableReporter::ReportContext(const Context &context) {
    // The program's own name tells dux_bench from dux_bench_generic.
    const std::string path = Context::executable_name ? Context::executable_name : "dux_bench";
    // With no '/' in the path, find_last_of returns npos, and npos + 1 wraps to 0, so the whole
    // name is kept.
    GetOutputStream() << path.substr(path.find_last_of('/') + 1)
                      << format(": %d CPUs at %.0f MHz", context.cpu_info.num_cpus,
                                context.cpu_info.cycles_per_second / 1e6);
    if (context.cpu_info.scaling == benchmark::CPUInfo::ENABLED)
        GetOutputStream() << " (CPU frequency scaling is on: expect noise)";
    GetOutputStream() << "; running..." << std::endl;
    // Returning true lets the run go on.
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run> &runs) {
    for (const Run &run : runs) {
        // The time comes in the run's own unit; dividing by that unit's multiplier gives seconds,
        // so 1500 in microseconds becomes 0.0015 s.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        RunKind kind = RunKind::Single;
        // Deciding whether a median beats a single run is left to record.
        if (run.run_type == Run::RT_Aggregate)
            kind = run.aggregate_name == "median" ? RunKind::Median : RunKind::OtherAggregate;
        record(results_, run.run_name.function_name, kind, seconds,
               run.error_occurred ? run.error_message : std::string());
        // Only a median sets the count, so a run without repetitions keeps 1 and the header says
        // "One run".
        if (kind == RunKind::Median)
            repetitions_ = run.repetitions;
    }
}

void TableReporter::print_header() const {
    const std::string measure =
        repetitions_ > 1 ? format("Median of %lld repetitions", repetitions_) : "One run";
    GetOutputStream() << '\n'
                      << format("%s, time per call: one whole %dx%d surface or 1000 lines.\n"
                                "ratio = dux time / peer time; below 1, dux is faster.\n",
                                measure.c_str(), kWidth, kHeight)
                      << (generic_ ? "generic = the library built with no fast path and no "
                                     "vector code (what ARM and\nMIPS handhelds get), timed in "
                                     "a run of its own; its ratio is against the\npeer's time "
                                     "in that same run.\n\n"
                                   : "generic: not timed here; dux_bench --generic_results=FILE "
                                     "reads the JSON\nthat dux_bench_generic writes (make "
                                     "bench runs both).\n\n");
}

void TableReporter::add_lines(const Row &row, int depth, std::vector<Cells> &lines) const {
    const Result *dux = find(&results_, row.name, depth, "dux");
    const Result *genericDux = find(generic_, row.name, depth, "dux");
    // Only the first line of a row carries the row's own cells; each later peer's line starts
    // empty apart from its peer cells.
    Cells first(kColumns.size());
    first[kOperation] = row.name;
    first[kDepth] = std::to_string(depth);
    first[kDux] = time_cell(dux);
    // 307200 pixels in 0.002 s gives 153.6, printed as "154" Mpx/s.
    if (timed(dux) && row.pixels > 0)
        first[kThroughput] = format("%.0f", row.pixels / dux->seconds / 1e6);
    first[kGeneric] = time_cell(genericDux);
    bool any = false;
    for (const Contender &peer : row.peers) {
        const Result *p = find(&results_, row.name, depth, peer.label);
        // A peer with no result at this depth gets no line.
        if (!p)
            continue;
        Cells line = any ? Cells(first.size()) : first;
        line[kPeer] = peer.label;
        line[kPeerTime] = time_cell(p);
        line[kRatio] = ratio_cell(dux, p);
        // The generic dux time is divided by the peer time from the generic run itself, not from
        // this one.
        line[kGenericRatio] = ratio_cell(genericDux, find(generic_, row.name, depth, peer.label));
        lines.push_back(line);
        any = true;
    }
    // When no peer was timed, dux's cells still get a line of their own; when dux is missing too,
    // the row adds nothing.
    if (!any && dux)
        lines.push_back(first);
}

void TableReporter::print_errors() const {
    for (const auto &[name, result] : results_)
        if (!result.error.empty())
            GetOutputStream() << name << ": " << result.error << '\n';
    if (generic_)
        for (const auto &[name, result] : *generic_)
            if (!result.error.empty())
                GetOutputStream() << name << " (generic): " << result.error << '\n';
}

void TableReporter::Finalize() {
    // If nothing was reported, the table is not printed at all.
    if (results_.empty())
        return;
    print_header();
    std::vector<Cells> lines;
    // Lines are grouped by row and then ordered by depth within each row.
    for (const Row &row : rows_)
        for (int depth : kDepths)
            add_lines(row, depth, lines);
    GetOutputStream() << lay_out(kColumns, lines);
    print_errors();
    GetOutputStream().flush();
}

} // namespace bench
