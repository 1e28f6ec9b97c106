// Writes the seed fonts of fuzz/corpus/outline_font/: the tests' strike font
// with and without outlines, each behind a control byte, and cut-short
// copies. Not part of the build; run by hand when the seeds should change:
//   c++ -std=c++17 fuzz/make_font_seeds.cpp tests/strike_font.cpp -Itests \
//       -o /tmp/make_font_seeds && /tmp/make_font_seeds fuzz/corpus/outline_font
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "strike_font.h"

namespace {

void write(const std::string &path, int control, const std::vector<std::uint8_t> &font,
           size_t length) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fputc(control, f);
    std::fwrite(font.data(), 1, std::min(length, font.size()), f);
    std::fclose(f);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2)
        return 1;
    const std::string folder = argv[1];
    const std::vector<std::uint8_t> strikes = strike_font::build(false);
    const std::vector<std::uint8_t> outlines = strike_font::build(true);
    write(folder + "/strikes", 0x03, strikes, strikes.size());
    write(folder + "/strikes-bold-italic", 0x19, strikes, strikes.size());
    write(folder + "/outlines", 0x02, outlines, outlines.size());
    write(folder + "/outlines-underline", 0xA1, outlines, outlines.size());
    write(folder + "/outlines-cut", 0x02, outlines, outlines.size() / 2);
    write(folder + "/strikes-cut", 0x03, strikes, 200);
    return 0;
}
