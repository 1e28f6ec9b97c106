// The benchmark table's text: columns that stay aligned whatever their
// contents, and the reading of the JSON that the generic run writes.
#include <gtest/gtest.h>

#include <string>

#include "columns.h"
#include "results.h"

using namespace bench;

namespace {

// Columns flagged true ("bpp", "ratio") are right-aligned and the rest left-aligned. Each column
// is as wide as its longest cell or heading, so "operation" takes the 38 characters of the long
// name and "peer" the 21 of "filledCircle+aacircle". Two spaces separate columns, and nothing
// follows a line's last cell.
TEST(BenchColumns, WidthsFollowTheLongestCellOrHeading) {
    const std::vector<Column> columns = {
        {"operation", false}, {"bpp", true}, {"peer", false}, {"ratio", true}};
    // The third line gives two of four cells, so it ends after "32" with no padding for the blank
    // columns.
    const std::vector<Cells> lines = {
        {"dux_A", "16", "lineRGBA", "0.50"},
        {"", "", "filledCircle+aacircle", "12.25"},
        {"dux_AVeryLongOperationName r2147483647", "32"}, // missing cells are blank
    };
    EXPECT_EQ(lay_out(columns, lines),
              "operation                               bpp  peer                   ratio\n"
              "--------------------------------------  ---  ---------------------  -----\n"
              "dux_A                                    16  lineRGBA                0.50\n"
              "                                             filledCircle+aacircle  12.25\n"
              "dux_AVeryLongOperationName r2147483647   32\n");
}

// What Google Benchmark writes with repetitions: each repetition, then the
// aggregates. The median stands for its benchmark whatever order the runs
// come in; a benchmark run once keeps its one time.
TEST(BenchResults, MediansSingleRunsAndErrorsFromJson) {
    const std::string json = R"({
  "context": {"caches": [{"level": 1}], "load_avg": [1.5, 2e-1], "scaling": false},
  "benchmarks": [
    {"name": "Row/16/dux", "run_name": "Row/16/dux", "run_type": "iteration",
     "real_time": 3.0e+02, "time_unit": "us"},
    {"name": "Row/16/dux_mean", "run_name": "Row/16/dux", "run_type": "aggregate",
     "aggregate_name": "mean", "real_time": 250, "time_unit": "us"},
    {"name": "Row/16/dux_median", "run_name": "Row/16/dux", "run_type": "aggregate",
     "aggregate_name": "median", "real_time": 200, "time_unit": "us"},
    {"name": "Row/16/dux", "run_name": "Row/16/dux", "run_type": "iteration",
     "real_time": 100, "time_unit": "us"},
    {"name": "Once r10/32/peer", "run_name": "Once r10/32/pe\"er\u0021", "run_type": "iteration",
     "real_time": 1.5, "time_unit": "ms", "iterations": 7},
    {"name": "Bad/16/dux", "run_name": "Bad/16/dux", "run_type": "iteration",
     "error_occurred": true, "error_message": "Couldn't make a surface",
     "real_time": 0, "time_unit": "ns"}
  ]
})";
    Results results;
    std::string error;
    ASSERT_TRUE(read_json_results(json, results, error)) << error;
    // Entries are keyed by run_name, so the four Row/16/dux records make one entry and the three
    // run names give three.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_DOUBLE_EQ(results["Row/16/dux"].seconds, 200e-6);
    EXPECT_TRUE(results["Row/16/dux"].median);
    // 1.5 ms becomes 1.5e-3 seconds, filed under the decoded run_name rather than under the name
    // field.
    EXPECT_DOUBLE_EQ(results["Once r10/32/pe\"er!"].seconds, 1.5e-3);
    EXPECT_FALSE(results["Once r10/32/pe\"er!"].median);
    EXPECT_EQ(results["Bad/16/dux"].error, "Couldn't make a surface");
}

// Each offset counts from 0. The second text is 20 bytes long, so its end is byte 20. In the
// third, the x after the closing brace and a space sits at byte 19. The unterminated string runs
// to the text's end at byte 31.
TEST(BenchResults, TextThatIsNoResultsFileIsRefused) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "unexpected end at byte 0"},
        {"{\"benchmarks\": [1, 2", "expected ',' or ']' at byte 20"},
        {"{\"benchmarks\": []} x", "text after the end at byte 19"},
        {"{\"benchmarks\": 3}", "no \"benchmarks\" array"},
        {"[]", "no \"benchmarks\" array"},
        {"{\"benchmarks\": [{\"name\": \"x\"}]}", "a benchmark without a run_name"},
        {"{\"benchmarks\": [{\"run_name\": \"x\", \"real_time\": 1, \"time_unit\": \"min\"}]}",
         "x: no real_time in a known time_unit"},
        {std::string(100, '['), "nesting too deep at byte 65"},
        {"{\"benchmarks\": [\"unterminated]}", "unterminated string at byte 31"},
    };
    // Every case must both fail and report exactly its own message.
    for (const auto &c : cases) {
        Results results;
        std::string error;
        EXPECT_FALSE(read_json_results(c.text, results, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
