// Byte texts to 16-bit texts: Latin-1 and UTF-8, with buffers sized by the
// byte count and never read past it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dux.h"

namespace {

using Units = std::vector<Uint16>;

// Decodes exactly `bytes` from a buffer holding nothing else, so that a read
// past the count is a heap overflow the sanitizer build reports; the output
// buffer is n + 1 units with guards behind it.
Units utf8(const std::string &bytes) {
    const int n = static_cast<int>(bytes.size());
    std::unique_ptr<char[]> text(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::memcpy(text.get(), bytes.data(), bytes.size());
    std::vector<Uint16> out(static_cast<size_t>(n) + 1 + 4, 0xAAAA);
    EXPECT_EQ(dux_Utf8ToUnicode(out.data(), text.get(), n), out.data());
    for (size_t k = static_cast<size_t>(n) + 1; k < out.size(); ++k)
        EXPECT_EQ(out[k], 0xAAAA) << "wrote past n + 1 units";
    Units units;
    for (const Uint16 *u = out.data(); *u; ++u)
        units.push_back(*u);
    return units;
}

TEST(Utf8, SequencesAsTheLeadByteSays) {
    struct Case {
        const char *name;
        std::string bytes;
        Units units;
    };
    const Case cases[] = {
        {"ascii", "Az", {'A', 'z'}},
        {"two bytes", "\xC3\xA9", {0x00E9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes keep 16 bits", "\xF0\x9F\x98\x80", {0xF600}},
        {"stray continuation",
         "\x80"
         "A\xBF",
         {0x80, 'A', 0xBF}},
        {"continuations unchecked",
         "\xC3"
         "A",
         {(0x03 << 6) | 0x01}},
        {"lead FF takes four", "\xFF\x81\x82\x83", {0x1083}},
        {"cut two-byte dropped", "A\xC3", {'A'}},
        {"cut three-byte dropped", "A\xE2\x82", {'A'}},
        {"cut four-byte dropped", "\xF0\x9F\x98", {}},
        {"empty", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(c.bytes), c.units) << c.name;
}

TEST(Utf8, DupStopsAtTheTerminator) {
    struct Case {
        const char *text;
        Units units;
    };
    for (const Case &c : {Case{"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}}, Case{"x\xE2\x82", {'x'}},
                          Case{"\xC3", {}}}) {
        // Exactly the text and its terminator, nothing after them to read.
        const size_t size = std::strlen(c.text) + 1;
        std::unique_ptr<char[]> text(new char[size]);
        std::memcpy(text.get(), c.text, size);
        Uint16 *units = dux_Utf8ToUnicodeDup(text.get());
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(Units(units, units + c.units.size() + 1), [&] {
            Units u = c.units;
            u.push_back(0);
            return u;
        }());
        std::free(units);
    }
}

TEST(Latin1, EveryByteIsItsCode) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    Uint16 *units = dux_Latin1ToUnicodeDup(all.c_str());
    ASSERT_NE(units, nullptr);
    for (int b = 1; b < 256; ++b)
        ASSERT_EQ(units[b - 1], b);
    EXPECT_EQ(units[255], 0);
    std::free(units);

    Uint16 buffer[4] = {9, 9, 9, 9};
    dux_Latin1ToUnicode(buffer, "\xE9xyz", 2);
    EXPECT_EQ((Units(buffer, buffer + 4)), (Units{0xE9, 'x', 0, 9}));
}

} // namespace
