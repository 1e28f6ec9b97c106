/*
 * Lays text out in aligned columns: lay_out first measures each column as its widest heading or
 * cell, then line_of renders the headings, a dash rule of those widths and each entry, padding
 * every cell to its column's width.
 */
#include "columns.h"

#include <algorithm>

namespace bench {
namespace {

constexpr const char *kGap = "  ";

std::string line_of(const std::vector<Column> &columns, const std::vector<std::size_t> &widths,
                    const Cells &cells) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string cell = i < cells.size() ? cells[i] : std::string();
        // Relies on widths[i] being at least this cell's length, which holds because lay_out
        // measured every cell and heading.
        const std::string pad(widths[i] - cell.size(), ' ');
        if (i > 0)
            line += kGap;
        line += columns[i].right ? pad + cell : cell + pad;
    }
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + '\n';
}

} // namespace

std::string lay_out(const std::vector<Column> &columns, const std::vector<Cells> &lines) {
    std::vector<std::size_t> widths;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::size_t width = columns[i].heading.size();
        for (const Cells &cells : lines)
            if (i < cells.size())
                width = std::max(width, cells[i].size());
        widths.push_back(width);
    }
    Cells headings, rules;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        headings.push_back(columns[i].heading);
        rules.emplace_back(widths[i], '-');
    }
    std::string text = line_of(columns, widths, headings) + line_of(columns, widths, rules);
    for (const Cells &cells : lines)
        text += line_of(columns, widths, cells);
    return text;
}

} // namespace bench
