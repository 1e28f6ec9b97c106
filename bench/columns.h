/*
 * Text laid out in aligned columns: each column as wide as its widest cell or
 * heading, so that no long name or label can push the columns after it out of
 * line. Kept free of Google Benchmark so that the unit tests can check it.
 */
#ifndef DUX_BENCH_COLUMNS_H
#define DUX_BENCH_COLUMNS_H

#include <string>
#include <vector>

namespace bench {

struct Column {
    std::string heading;
    bool right = false; // numbers align on the right, names on the left
};

using Cells = std::vector<std::string>; // one line; missing cells are blank

// The headings, a rule of dashes under each, then one line per entry of
// `lines`. Columns are two spaces apart; lines carry no trailing blanks.
std::string lay_out(const std::vector<Column> &columns, const std::vector<Cells> &lines);

} // namespace bench

#endif // DUX_BENCH_COLUMNS_H
