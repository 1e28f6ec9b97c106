/*
 * Printing of the ratio table; table.h says what it shows and why medians.
 */
#include "table.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace bench {
namespace {

std::string format(const char *pattern, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

std::string format(const char *pattern, ...) {
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Seconds in the largest unit that keeps at least one whole digit.
std::string duration(double seconds) {
    if (seconds >= 1e-3)
        return format("%.2f ms", seconds * 1e3);
    if (seconds >= 1e-6)
        return format("%.1f us", seconds * 1e6);
    return format("%.0f ns", seconds * 1e9);
}

constexpr const char *kLineFormat = "%-20s %3s %10s %8s";
constexpr const char *kPeerFormat = "   %-12s %9s %6s";

} // namespace

bool TableReporter::ReportContext(const Context &context) {
    GetOutputStream() << format("dux_bench: %d CPUs at %.0f MHz", context.cpu_info.num_cpus,
                                context.cpu_info.cycles_per_second / 1e6);
    if (context.cpu_info.scaling == benchmark::CPUInfo::ENABLED)
        GetOutputStream() << " (CPU frequency scaling is on: expect noise)";
    GetOutputStream() << "; running..." << std::endl;
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run> &runs) {
    for (const Run &run : runs) {
        Result &result = results_[run.run_name.function_name];
        if (run.error_occurred) {
            result.error = run.error_message;
            continue;
        }
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            result = {seconds, true, {}};
            repetitions_ = run.repetitions;
        } else if (run.run_type == Run::RT_Iteration && !result.median) {
            result.seconds = seconds;
        }
    }
}

const TableReporter::Result *TableReporter::find(const std::string &row, int depth,
                                                 const std::string &label) const {
    const auto it = results_.find(benchmark_name(row, depth, label));
    return it == results_.end() ? nullptr : &it->second;
}

void TableReporter::print_header() const {
    std::ostream &out = GetOutputStream();
    const std::string measure =
        repetitions_ > 1 ? format("Median of %lld repetitions", repetitions_) : "One run";
    out << '\n'
        << format("%s, time per call: one whole %dx%d surface or 1000 lines.\n"
                  "ratio = dux time / peer time; below 1, dux is faster.\n\n",
                  measure.c_str(), kWidth, kHeight);
    out << format(kLineFormat, "row", "bpp", "dux", "Mpx/s")
        << format(kPeerFormat, "peer", "time", "ratio") << '\n';
}

void TableReporter::print_line(const Row &row, int depth) const {
    const Result *dux = find(row.name, depth, "dux");
    const bool duxTimed = dux && dux->error.empty();
    std::string line = format(
        kLineFormat, row.name.c_str(), std::to_string(depth).c_str(),
        !dux       ? "-"
        : duxTimed ? duration(dux->seconds).c_str()
                   : "error",
        duxTimed && row.pixels > 0 ? format("%.0f", row.pixels / dux->seconds / 1e6).c_str() : "");
    for (const Contender &peer : row.peers) {
        const Result *p = find(row.name, depth, peer.label);
        if (!p)
            continue;
        const bool peerTimed = p->error.empty();
        line += format(
            kPeerFormat, peer.label.c_str(), peerTimed ? duration(p->seconds).c_str() : "error",
            duxTimed && peerTimed ? format("%.2f", dux->seconds / p->seconds).c_str() : "-");
    }
    GetOutputStream() << line << '\n';
}

void TableReporter::print_errors() const {
    for (const auto &[name, result] : results_)
        if (!result.error.empty())
            GetOutputStream() << name << ": " << result.error << '\n';
}

void TableReporter::Finalize() {
    if (results_.empty())
        return;
    print_header();
    for (const Row &row : rows_)
        for (int depth : kDepths) {
            bool ran = find(row.name, depth, "dux");
            for (const Contender &peer : row.peers)
                ran = ran || find(row.name, depth, peer.label);
            if (ran)
                print_line(row, depth);
        }
    print_errors();
    GetOutputStream().flush();
}

} // namespace bench
