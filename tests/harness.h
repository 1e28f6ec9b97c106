/*
 * Test harness: SDL on its dummy video driver, a recorder of every screen
 * update and surface lock the library makes, and makers of surfaces of every
 * depth the library writes.
 *
 * Before each test both switches are on, the recorder is empty, locks succeed
 * and the screen is a 410 x 330 16-bit window filled with 0.
 */
#ifndef DUX_TESTS_HARNESS_H
#define DUX_TESTS_HARNESS_H

#include <SDL.h>

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testing {
template <class T> struct TestParamInfo;
class AssertionResult;
} // namespace testing

namespace harness {

// ---- Recorder --------------------------------------------------------------

enum class UpdateKind { Rect, Rects, Flip };

struct Update {
    UpdateKind kind;
    SDL_Surface *surface;
    std::vector<SDL_Rect> rects; // Rect: the one rectangle as passed; Flip: none
};

struct Recorder {
    std::vector<Update> updates;
    int locks = 0;                       // SDL_LockSurface calls
    int unlocks = 0;                     // SDL_UnlockSurface calls
    bool failLocks = false;              // make SDL_LockSurface return -1 without locking
    std::vector<Uint32> delays;          // SDL_Delay calls, which return at once
    std::function<void(Uint32)> onDelay; // called in place of each pause
    // When set, called in place of SDL_WaitEvent: a test can hand the code
    // under test one event at a time and look at it between events.
    std::function<int(SDL_Event *)> onWait;

    void clear() { *this = Recorder{}; }
};
Recorder &recorder();

// While `on`, SDL_WaitEvent fails the way SDL reports that it can no longer
// wait (it returns 0), setting `error` as the error text unless it is empty:
// no SDL can be made to fail that way on demand. Off before each test.
struct EventWaitFailure {
    bool on = false;
    std::string error;
};
EventWaitFailure &eventWaitFailure();

// The rectangles of all recorded SDL_UpdateRect calls, in order.
std::vector<SDL_Rect> updatedRects();

// ---- Surfaces --------------------------------------------------------------

struct SurfaceFree {
    void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

enum class Format {
    Palette8, // 8 bits, a palette of 256 distinct greys and colours
    Rgb565,   // 16 bits, 5-6-5
    Rgb24,    // 24 bits, red in bits 16-23 (bytes blue, green, red in memory on a
              // little-endian machine, red, green, blue on a big-endian one)
    Xrgb8888, // 32 bits, red in bits 16-23, no alpha
    Rgbx8888, // 32 bits, red in the top byte, no alpha
    Argb8888, // 32 bits with an alpha mask in the top byte
    Rgba8888, // 32 bits, red in the top byte, alpha in the low byte
};
const char *name(Format f);
void PrintTo(Format f, std::ostream *os); // names test parameters readably
extern const Format kAllFormats[7];
// Names the instances of a test over formats: INSTANTIATE_TEST_SUITE_P(...,
// testing::ValuesIn(kAllFormats), formatName).
std::string formatName(const testing::TestParamInfo<Format> &info);

// A software surface of the format, filled with 0.
SurfacePtr make(Format f, int w = 64, int h = 48);

// A software surface with exactly these masks, filled with 0, or null when
// this SDL stores them another way (some SDLs quietly substitute a format
// they support for an unusual one).
SurfacePtr makeWithMasks(int w, int h, int bpp, Uint32 r, Uint32 g, Uint32 b, Uint32 a);

// A pixel layout by its masks, for tests run over many layouts.
struct Layout {
    const char *name;
    int bits;
    Uint32 r, g, b, a;
};
void PrintTo(const Layout &l, std::ostream *os);
std::string layoutName(const testing::TestParamInfo<Layout> &info);

// The layouts every fast path is held to the generic path on: every depth,
// both byte orders of 15, 16 and 24 bits, 32 bits with the alpha byte at
// either end or none, and channels off byte boundaries (4-4-4-4, 2-10-10-10)
// that no fixed mapping serves.
extern const Layout kMaskLayouts[14];

// A w x h software surface of the layout, filled with 0 (8 bits: the palette
// of Format::Palette8), or null when this SDL stores it another way.
SurfacePtr makeLayout(const Layout &l, int w, int h);

// A software surface that SDL says must be locked (SDL_MUSTLOCK holds).
SurfacePtr makeMustLock(Format f, int w = 64, int h = 48);

// Opens (or reopens) the screen at that size and depth and returns it.
SDL_Surface *openScreen(int w = 410, int h = 330, int bpp = 16);

// Holds SDL's own lock on a must-lock surface (some have no pixels until
// locked) without counting it in the recorder.
class RealLock {
  public:
    explicit RealLock(SDL_Surface *s);
    ~RealLock();
    RealLock(const RealLock &) = delete;
    RealLock &operator=(const RealLock &) = delete;

  private:
    SDL_Surface *s_;
};

// Raw pixel value at (x, y), read without the library (locking as needed).
Uint32 pixel(SDL_Surface *s, int x, int y);
// The value of a 3-byte pixel at p, and its store, as SDL lays it out.
Uint32 pixel24(const Uint8 *p);
void setPixel24(Uint8 *p, Uint32 v);
void setPixel(SDL_Surface *s, int x, int y, Uint32 v);

struct Rgb {
    Uint8 r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb rgbAt(SDL_Surface *s, int x, int y);

// Fills every pixel with random bytes (deterministic per seed).
void randomise(SDL_Surface *s, unsigned seed);

// A copy of all pixel bytes, for comparing before and after.
std::vector<Uint8> snapshot(SDL_Surface *s);

// The raw value a plain fill leaves in a pixel of this depth: the colour cut
// to the depth's bytes.
Uint32 storedValue(SDL_Surface *s, Uint32 colour);

// A coordinate for property tests: mostly from low to high (around a
// surface), sometimes anywhere in the signed 16-bit range, sometimes at its
// ends.
Sint16 randomCoordinate(std::mt19937 &rng, int low, int high);

// ---- Pixel sets ------------------------------------------------------------

using Pt = std::pair<int, int>; // (x, y)
using PixelSet = std::set<Pt>;

// Whether (x, y) lies inside the rectangle.
bool inRect(const SDL_Rect &r, int x, int y);

// Every pixel of the inclusive box, or only its border.
PixelSet boxPixels(int left, int top, int right, int bottom, bool outlineOnly = false);

// The pixels whose bytes differ between a snapshot() and the surface now.
PixelSet changedPixels(SDL_Surface *s, const std::vector<Uint8> &before);

// ---- Pictures --------------------------------------------------------------
//
// A figure too large to check as a list of coordinates is checked as a
// picture: one string per row, one character per pixel, drawn in the test
// beside the call that makes it. A legend names the raw pixel value of each
// character; a pixel whose value the legend lacks shows as '?'.
//
//     expectPicture(s, "ring r3", {"..#..",
//                                  ".#.#.",
//                                  "..#.."}, {{'.', 0}, {'#', white}});
//
// On a mismatch the test fails with both pictures in its message, and the
// actual picture and a difference picture (the actual character where the
// two differ, ' ' where they agree) are written to
// $DUX_PICTURE_DIR/<case>.actual.txt and <case>.diff.txt (default directory:
// "pictures" under the working directory) for a person to look at.

using Picture = std::vector<std::string>;
using Legend = std::map<char, Uint32>;

// The top left columns x rows of the surface drawn with the legend.
Picture pictureOf(SDL_Surface *s, const Legend &legend, int columns, int rows);

// Compares the surface's top left corner, of the expected picture's size,
// with the expected picture.
void expectPicture(SDL_Surface *s, const std::string &caseName, const Picture &expected,
                   const Legend &legend);

// ---- Whole surfaces --------------------------------------------------------
//
// Every whole-surface comparison of the tests goes through these, so a
// failure always reads the same way: how many pixels differ, the first one
// (top row first) with both raw values, and a folder under pictureDir()
// named after the test that holds actual.bmp, expected.bmp and diff.bmp
// (differing pixels in magenta over a dimmed copy of the actual picture).
//
//     EXPECT_TRUE(sameSurface(drawn.get(), reference.get())) << "alpha 128";

// $DUX_PICTURE_DIR, or "pictures" under the working directory.
std::string pictureDir();

// Every byte of the two surfaces, row padding included; they must agree in
// size, pitch and format.
testing::AssertionResult sameSurface(SDL_Surface *actual, SDL_Surface *expected);
// Every byte of the surface against an earlier snapshot() of it (or bytes
// laid out the same way).
testing::AssertionResult sameSurface(SDL_Surface *actual, const std::vector<Uint8> &expected);

// Every byte of the surface's pixel rows (not their padding), its masks and
// its palette against a reference picture written by picture_file::write.
// With $DUX_UPDATE_REFERENCES set to 1 the reference is rewritten from the
// surface instead, and the comparison passes.
testing::AssertionResult matchesReference(SDL_Surface *actual, const std::string &path);

} // namespace harness

bool operator==(const SDL_Rect &a, const SDL_Rect &b);
std::ostream &operator<<(std::ostream &os, const SDL_Rect &r);
std::ostream &operator<<(std::ostream &os, const harness::Rgb &c);

#endif
