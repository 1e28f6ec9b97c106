// Whole-surface comparisons: every byte, and pictures of the difference.
#include "harness.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace harness {

namespace {

using picture_file::Pixels;

// Tallies filled by comparePixels and paddingDifference. firstX and firstY stay -1 while no pixel
// differs, so failure reads them only when pixels is above zero.
struct Difference {
    long pixels = 0;
    long paddingBytes = 0;
    int firstX = -1, firstY = -1; // first differing pixel, row by row
};

// Rows are indexed as tightly packed, w * bytesPerPixel bytes each, and the bytes are joined
// lowest first. For example, two bytes 0x1F then 0xF8 give 0xF81F.
Uint32 valueAt(const Pixels &p, int x, int y) {
    const Uint8 *b = &p.rows[static_cast<size_t>((y * p.w + x) * p.bytesPerPixel)];
    Uint32 v = 0;
    for (int i = 0; i < p.bytesPerPixel; ++i)
        v |= Uint32(b[i]) << (8 * i);
    return v;
}

// Each pixel is compared as bytesPerPixel raw bytes. Callers make sure expected has the same size
// and depth, so the same offset names the same pixel in both. Counts add to whatever d already
// holds.
void comparePixels(const Pixels &actual, const Pixels &expected, Difference &d) {
    const size_t bpp = static_cast<size_t>(actual.bytesPerPixel);
    for (int y = 0; y < actual.h; ++y)
        for (int x = 0; x < actual.w; ++x) {
            const size_t at = static_cast<size_t>(y * actual.w + x) * bpp;
            if (std::memcmp(&actual.rows[at], &expected.rows[at], bpp) == 0)
                continue;
            // The post-increment is zero only for the first difference. Rows are scanned top to
            // bottom and left to right, so this records the first differing pixel in row order.
            if (d.pixels++ == 0)
                d.firstX = x, d.firstY = y;
        }
}

// One folder per failing comparison: the test's name, and a number when a
// test fails more than one comparison.
std::string failureFolder() {
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? std::string("outside-tests")
                                       : std::string(info->test_suite_name()) + "." + info->name();
    // A '/' in the name, as in parameterised test names, would otherwise open nested folders.
    for (char &c : name)
        if (c == '/')
            c = '_';
    // The count lives for the whole test process. A test's first failing comparison gets the plain
    // name, its second gets "-2" and its third gets "-3".
    static std::map<std::string, int> used;
    const int n = used[name]++;
    if (n > 0)
        name += "-" + std::to_string(n + 1);
    const std::string root = pictureDir();
    // Creating a folder that already exists just fails, so the same folder is used again and its
    // pictures are overwritten.
    mkdir(root.c_str(), 0777);
    const std::string dir = root + "/" + name;
    mkdir(dir.c_str(), 0777);
    return dir;
}

// Each byte takes two zero-padded hex digits, for example hex(0xAB, 4) gives "0x000000ab".
std::string hex(Uint32 v, int bytes) {
    std::ostringstream os;
    os << "0x" << std::hex << std::setw(2 * bytes) << std::setfill('0') << v;
    return os.str();
}

testing::AssertionResult failure(const Pixels &actual, const Pixels &expected, const Difference &d,
                                 const std::string &what) {
    const std::string dir = failureFolder();
    picture_file::write(dir + "/actual.bmp", actual);
    picture_file::write(dir + "/expected.bmp", expected);
    picture_file::write(dir + "/diff.bmp", picture_file::differenceOf(actual, expected));
    testing::AssertionResult r = testing::AssertionFailure();
    // A typical message reads "the surface differs: 3 of 16 pixels differ, the first at (1, 2):
    // actual 0xf800, expected 0x001f".
    r << what << ": " << d.pixels << " of " << actual.w * actual.h << " pixels differ";
    if (d.pixels > 0)
        r << ", the first at (" << d.firstX << ", " << d.firstY << "): actual "
          << hex(valueAt(actual, d.firstX, d.firstY), actual.bytesPerPixel) << ", expected "
          << hex(valueAt(expected, d.firstX, d.firstY), actual.bytesPerPixel);
    if (d.paddingBytes > 0)
        r << "; " << d.paddingBytes << " bytes of row padding differ";
    return r << "; actual.bmp, expected.bmp and diff.bmp written to " << dir << "/";
}

// Palettes are not compared here; matchesReference compares them separately.
bool sameLayout(const Pixels &a, const Pixels &b) {
    return a.w == b.w && a.h == b.h && a.bytesPerPixel == b.bytesPerPixel &&
           std::memcmp(a.masks, b.masks, sizeof a.masks) == 0;
}

std::string layoutOf(const Pixels &p) {
    std::ostringstream os;
    os << p.w << " x " << p.h << " at " << p.bytesPerPixel * 8 << " bits, masks "
       << hex(p.masks[0], 4) << " " << hex(p.masks[1], 4) << " " << hex(p.masks[2], 4);
    return os.str();
}

// Only the bytes between each row's used width and its pitch are counted. For example, 5 pixels of
// 3 bytes in a pitch of 16 leaves 1 padding byte per row. Both vectors are laid out at s->pitch
// per row.
long paddingDifference(SDL_Surface *s, const std::vector<Uint8> &a, const std::vector<Uint8> &b) {
    const size_t used = static_cast<size_t>(s->w * s->format->BytesPerPixel);
    long n = 0;
    for (int y = 0; y < s->h; ++y)
        for (size_t i = used; i < static_cast<size_t>(s->pitch); ++i) {
            const size_t at = static_cast<size_t>(y * s->pitch) + i;
            n += a[at] != b[at];
        }
    return n;
}

} // namespace

testing::AssertionResult sameSurface(SDL_Surface *actual, const std::vector<Uint8> &expected) {
    // The whole-byte comparison includes row padding, so a difference in padding alone still
    // reaches the failure path, reporting 0 differing pixels.
    const std::vector<Uint8> now = snapshot(actual);
    if (now.size() != expected.size())
        return testing::AssertionFailure() << "the surface has " << now.size()
                                           << " bytes, the expected picture " << expected.size();
    if (now == expected)
        return testing::AssertionSuccess();
    // Both byte vectors are decoded with actual's format; the size check above means expected
    // holds the same layout.
    const Pixels a = picture_file::pixelsOf(actual, now);
    const Pixels e = picture_file::pixelsOf(actual, expected);
    Difference d;
    comparePixels(a, e, d);
    d.paddingBytes = paddingDifference(actual, now, expected);
    return failure(a, e, d, "the surface differs");
}

testing::AssertionResult sameSurface(SDL_Surface *actual, SDL_Surface *expected) {
    const std::vector<Uint8> wanted = snapshot(expected);
    const Pixels a = picture_file::pixelsOf(actual, snapshot(actual));
    const Pixels e = picture_file::pixelsOf(expected, wanted);
    // A different pitch would put the same byte offset in different pixels, so layout and pitch
    // are checked before any bytes are compared.
    if (actual->pitch != expected->pitch || !sameLayout(a, e))
        return testing::AssertionFailure() << "the surfaces are not alike: actual " << layoutOf(a)
                                           << " (pitch " << actual->pitch << "), expected "
                                           << layoutOf(e) << " (pitch " << expected->pitch << ")";
    return sameSurface(actual, wanted);
}

testing::AssertionResult matchesReference(SDL_Surface *actual, const std::string &path) {
    const Pixels a = picture_file::pixelsOf(actual, snapshot(actual));
    // Only the exact value "1" rewrites the reference, and that run passes; any other value
    // compares as usual.
    const char *update = std::getenv("DUX_UPDATE_REFERENCES");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        if (!picture_file::write(path, a))
            return testing::AssertionFailure() << "cannot write " << path;
        return testing::AssertionSuccess() << "rewrote " << path;
    }
    Pixels e;
    if (!picture_file::read(path, e))
        return testing::AssertionFailure()
               << "no reference picture at " << path << " (make references writes it)";
    if (!sameLayout(a, e))
        return testing::AssertionFailure() << "the reference " << path << " is " << layoutOf(e)
                                           << ", the surface " << layoutOf(a);
    Difference d;
    comparePixels(a, e, d);
    // Palettes matter only for one-byte pixels, and only their red, green and blue are compared.
    const bool samePalette =
        a.bytesPerPixel != 1 || std::equal(a.palette.begin(), a.palette.end(), e.palette.begin(),
                                           [](const SDL_Color &x, const SDL_Color &y) {
                                               return x.r == y.r && x.g == y.g && x.b == y.b;
                                           });
    // Equal pixels alone are not enough: a changed palette fails too, and its note is added to the
    // message.
    if (d.pixels == 0 && samePalette)
        return testing::AssertionSuccess();
    return failure(a, e, d,
                   path + (samePalette ? std::string() : std::string(" (its palette differs)")));
}

} // namespace harness
