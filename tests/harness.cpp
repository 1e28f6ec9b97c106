// Test harness: SDL start-up, the update and lock recorder, surface makers.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <random>
#include <stdexcept>

#include "dux.h"

// ---- Recorder: link-time wrappers (-Wl,--wrap=...) -------------------------

extern "C" {
// The --wrap link option routes the program's calls to SDL_X to __wrap_SDL_X and makes
// __real_SDL_X the library's own function; these lines declare the real ones.
void __real_SDL_UpdateRect(SDL_Surface *, Sint32, Sint32, Uint32, Uint32);
void __real_SDL_UpdateRects(SDL_Surface *, int, SDL_Rect *);
int __real_SDL_Flip(SDL_Surface *);
int __real_SDL_LockSurface(SDL_Surface *);
void __real_SDL_UnlockSurface(SDL_Surface *);

void __wrap_SDL_UpdateRect(SDL_Surface *s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    // Coordinates are narrowed to SDL_Rect's Sint16 and Uint16 before being stored, and the real
    // update runs after the record.
    harness::recorder().updates.push_back(
        {harness::UpdateKind::Rect,
         s,
         {SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)}}});
    __real_SDL_UpdateRect(s, x, y, w, h);
}

void __wrap_SDL_UpdateRects(SDL_Surface *s, int n, SDL_Rect *rects) {
    // All n rectangles are copied, so the record outlives the caller's array.
    harness::recorder().updates.push_back(
        {harness::UpdateKind::Rects, s, std::vector<SDL_Rect>(rects, rects + n)});
    __real_SDL_UpdateRects(s, n, rects);
}

int __wrap_SDL_Flip(SDL_Surface *s) {
    harness::recorder().updates.push_back({harness::UpdateKind::Flip, s, {}});
    return __real_SDL_Flip(s);
}

int __wrap_SDL_LockSurface(SDL_Surface *s) {
    // Every attempt is counted, refused ones included. With failLocks set, the surface is not
    // locked at all, and SDL's error text explains the -1.
    ++harness::recorder().locks;
    if (harness::recorder().failLocks) {
        SDL_SetError("lock refused by the test");
        return -1;
    }
    return __real_SDL_LockSurface(s);
}

void __wrap_SDL_UnlockSurface(SDL_Surface *s) {
    // Every unlock is counted before the real one runs, so tests can compare locks with unlocks.
    ++harness::recorder().unlocks;
    __real_SDL_UnlockSurface(s);
}

int __real_SDL_WaitEvent(SDL_Event *);

int __wrap_SDL_WaitEvent(SDL_Event *event) {
    const harness::EventWaitFailure &failure = harness::eventWaitFailure();
    // Without a forced failure, a test's onWait hook replaces the real wait entirely. With one,
    // the call returns 0, SDL_WaitEvent's error result, and sets the error only when a text was
    // given. Passing the text through "%s" keeps a percent sign in it from being read as a format.
    if (!failure.on) {
        harness::Recorder &r = harness::recorder();
        return r.onWait ? r.onWait(event) : __real_SDL_WaitEvent(event);
    }
    if (!failure.error.empty())
        SDL_SetError("%s", failure.error.c_str());
    return 0;
}

// Pauses are recorded, not slept: a test sees the picture as it stands during
// the pause through onDelay.
void __wrap_SDL_Delay(Uint32 ms) {
    harness::Recorder &r = harness::recorder();
    // Every pause is appended in call order before the hook sees it.
    r.delays.push_back(ms);
    if (r.onDelay)
        r.onDelay(ms);
}
}

namespace harness {

Recorder &recorder() {
    // This is a function-local static: one recorder, built on first use and shared by every
    // wrapper and test. The listener below clears it before each test.
    static Recorder r;
    return r;
}

EventWaitFailure &eventWaitFailure() {
    static EventWaitFailure f;
    return f;
}

std::vector<SDL_Rect> updatedRects() {
    // Only single-rectangle updates are returned, in call order; UpdateRects and Flip records are
    // skipped. A whole-window update appears as (0, 0, 0, 0).
    std::vector<SDL_Rect> out;
    for (const Update &u : recorder().updates)
        if (u.kind == UpdateKind::Rect)
            out.push_back(u.rects.front());
    return out;
}

// ---- Surfaces --------------------------------------------------------------

const Format kAllFormats[7] = {Format::Palette8, Format::Rgb565,   Format::Rgb24,
                               Format::Xrgb8888, Format::Rgbx8888, Format::Argb8888,
                               Format::Rgba8888};

void PrintTo(Format f, std::ostream *os) { *os << name(f); }

std::string formatName(const testing::TestParamInfo<Format> &info) { return name(info.param); }

// Returns "?" for a value outside the seven formats.
const char *name(Format f) {
    switch (f) {
    case Format::Palette8:
        return "Palette8";
    case Format::Rgb565:
        return "Rgb565";
    case Format::Rgb24:
        return "Rgb24";
    case Format::Xrgb8888:
        return "Xrgb8888";
    case Format::Rgbx8888:
        return "Rgbx8888";
    case Format::Argb8888:
        return "Argb8888";
    case Format::Rgba8888:
        return "Rgba8888";
    }
    return "?";
}

namespace {

struct Masks {
    int bpp;
    Uint32 r, g, b, a;
};

// For each format this gives bits per pixel and the channel masks. Palette8 has no masks, and only
// Argb8888 and Rgba8888 carry alpha.
Masks masksOf(Format f) {
    switch (f) {
    case Format::Palette8:
        return {8, 0, 0, 0, 0};
    case Format::Rgb565:
        return {16, 0xF800, 0x07E0, 0x001F, 0};
    case Format::Rgb24:
        return {24, 0xFF0000, 0x00FF00, 0x0000FF, 0};
    case Format::Xrgb8888:
        return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    case Format::Rgbx8888:
        return {32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0};
    case Format::Argb8888:
        return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    case Format::Rgba8888:
        return {32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    return {};
}

// A palette whose entries are all different, so that SDL_MapRGB of an entry's
// colour finds that entry again: a 6x7x6 colour cube, then greys.
void setTestPalette(SDL_Surface *s) {
    SDL_Color colours[256];
    // The cube has 6 x 7 x 6 = 252 entries, with red and blue in steps of 51 (0 to 255) and green
    // in steps of 42 (0 to 252).
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                colours[i++] = SDL_Color{static_cast<Uint8>(r * 51), static_cast<Uint8>(g * 42),
                                         static_cast<Uint8>(b * 51), 0};
    // The last 4 entries are greys 8, 12, 16 and 20 with green one higher, for example (8, 9, 8).
    for (int k = 0; i < 256; ++i, ++k) {
        const Uint8 v = static_cast<Uint8>(8 + k * 4);
        colours[i] = SDL_Color{v, static_cast<Uint8>(v + 1), v, 0};
    }
    SDL_SetColors(s, colours, 0, 256);
}

} // namespace

SurfacePtr make(Format f, int w, int h) {
    const Masks m = masksOf(f);
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, m.bpp, m.r, m.g, m.b, m.a));
    if (!s)
        throw std::runtime_error(SDL_GetError());
    if (f == Format::Palette8)
        setTestPalette(s.get());
    // Every new surface starts at pixel value 0, which for Palette8 is the first cube entry,
    // black.
    SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

SurfacePtr makeWithMasks(int w, int h, int bpp, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bpp, r, g, b, a));
    if (!s)
        throw std::runtime_error(SDL_GetError());
    const SDL_PixelFormat *f = s->format;
    // SDL may choose a layout other than the one asked for. Then null is returned, so callers must
    // check. For 15 bits, (15 + 7) / 8 = 2 bytes per pixel are expected.
    if (f->BytesPerPixel != (bpp + 7) / 8 || f->Rmask != r || f->Gmask != g || f->Bmask != b ||
        f->Amask != a)
        return nullptr;
    SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

void PrintTo(const Layout &l, std::ostream *os) { *os << l.name; }
std::string layoutName(const testing::TestParamInfo<Layout> &info) { return info.param.name; }

const Layout kMaskLayouts[14] = {
    {"Palette8", 8, 0, 0, 0, 0},
    {"Rgb555", 15, 0x7C00, 0x03E0, 0x001F, 0},
    {"Bgr555", 15, 0x001F, 0x03E0, 0x7C00, 0},
    {"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"Bgr565", 16, 0x001F, 0x07E0, 0xF800, 0},
    {"Argb4444", 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {"Rgb24", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"Bgr24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"Xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {"Rgbx8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0},
    {"Argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {"Rgba8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
    {"Abgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
    {"Argb2101010", 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
};

SurfacePtr makeLayout(const Layout &l, int w, int h) {
    // Eight-bit layouts get the test palette. The others may give null, as makeWithMasks does.
    if (l.bits == 8)
        return make(Format::Palette8, w, h);
    return makeWithMasks(w, h, l.bits, l.r, l.g, l.b, l.a);
}

SurfacePtr makeMustLock(Format f, int w, int h) {
    SurfacePtr s = make(f, w, h);
    // Of the flags SDL_MUSTLOCK names, SDL_ASYNCBLIT is the one a software
    // surface can carry on every SDL 1.2 without changing how its pixels are
    // stored: run-length encoding is an optional acceleration that not every
    // SDL performs, and hardware surfaces need a driver that has them.
    s->flags |= SDL_ASYNCBLIT;
    if (!SDL_MUSTLOCK(s.get()))
        throw std::runtime_error("could not make a must-lock surface");
    return s;
}

SDL_Surface *openScreen(int w, int h, int bpp) {
    // This opens a software video surface on the driver that main selects before SDL_Init.
    SDL_Surface *screen = SDL_SetVideoMode(w, h, bpp, SDL_SWSURFACE);
    if (!screen)
        throw std::runtime_error(SDL_GetError());
    return screen;
}

// Only surfaces that need locking are locked, and through the real functions. The harness's own
// reads therefore neither add to the recorder's counts nor meet failLocks.
RealLock::RealLock(SDL_Surface *s) : s_(SDL_MUSTLOCK(s) ? s : nullptr) {
    if (s_ && __real_SDL_LockSurface(s_) < 0)
        throw std::runtime_error(SDL_GetError());
}
RealLock::~RealLock() {
    if (s_)
        __real_SDL_UnlockSurface(s_);
}

// SDL's 3-byte pixel: the value's low three bytes in the machine's order.
Uint32 pixel24(const Uint8 *p) {
    // On a little-endian machine byte 0 is the lowest, so bytes 11 22 33 read as 0x332211; on a
    // big-endian machine they read as 0x112233.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    return Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
}

void setPixel24(Uint8 *p, Uint32 v) {
    // The low byte goes to p[0] going up, or to p[2] going down, the inverse of pixel24.
    const int low = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0 : 2, step = low == 0 ? 1 : -1;
    for (int k = 0; k < 3; ++k)
        p[low + step * k] = static_cast<Uint8>(v >> (8 * k));
}

Uint32 pixel(SDL_Surface *s, int x, int y) {
    RealLock lock(s);
    // Row y starts y * pitch bytes in, and the pitch may exceed the row's own bytes.
    const Uint8 *p =
        static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<const Uint16 *>(p);
    case 3:
        return pixel24(p);
    default:
        return *reinterpret_cast<const Uint32 *>(p);
    }
}

void setPixel(SDL_Surface *s, int x, int y, Uint32 v) {
    RealLock lock(s);
    Uint8 *p = static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        *p = static_cast<Uint8>(v);
        break;
    case 2:
        *reinterpret_cast<Uint16 *>(p) = static_cast<Uint16>(v);
        break;
    case 3:
        setPixel24(p, v);
        break;
    default:
        *reinterpret_cast<Uint32 *>(p) = v;
        break;
    }
}

Rgb rgbAt(SDL_Surface *s, int x, int y) {
    Rgb c{};
    // SDL_GetRGB decodes through the surface's format, so a Palette8 value is looked up in its
    // palette.
    SDL_GetRGB(pixel(s, x, y), s->format, &c.r, &c.g, &c.b);
    return c;
}

void randomise(SDL_Surface *s, unsigned seed) {
    // The same seed gives the same bytes, padding included. Two surfaces of one format randomised
    // with one seed therefore start identical.
    std::mt19937 rng(seed);
    Uint8 *bytes = static_cast<Uint8 *>(s->pixels);
    for (int i = 0; i < s->pitch * s->h; ++i)
        bytes[i] = static_cast<Uint8>(rng());
}

std::vector<Uint8> snapshot(SDL_Surface *s) {
    // pitch * h bytes are copied, so row padding is part of the snapshot and of any comparison
    // with it.
    RealLock lock(s);
    const Uint8 *bytes = static_cast<const Uint8 *>(s->pixels);
    return std::vector<Uint8>(bytes, bytes + s->pitch * s->h);
}

Uint32 storedValue(SDL_Surface *s, Uint32 colour) {
    // Keeps the low BytesPerPixel * 8 bits. 32 is handled apart because shifting 1u by 32 is
    // undefined. For 24 bits the mask is 0xFFFFFF.
    const int bits = s->format->BytesPerPixel * 8;
    return bits == 32 ? colour : colour & ((1u << bits) - 1);
}

Sint16 randomCoordinate(std::mt19937 &rng, int low, int high) {
    // Out of 20 draws, one gives -32768 or 32767, three give any Sint16, and sixteen give a value
    // from low to high inclusive.
    const auto pick = rng() % 20;
    if (pick == 0)
        return rng() % 2 ? Sint16{-32768} : Sint16{32767};
    if (pick <= 3)
        return static_cast<Sint16>(std::uniform_int_distribution<int>(-32768, 32767)(rng));
    return static_cast<Sint16>(std::uniform_int_distribution<int>(low, high)(rng));
}

// ---- Pixel sets ------------------------------------------------------------

bool inRect(const SDL_Rect &r, int x, int y) {
    // The rectangle is half-open: x runs from r.x up to but not including r.x + r.w.
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

PixelSet boxPixels(int left, int top, int right, int bottom, bool outlineOnly) {
    // right and bottom are inclusive. outlineOnly keeps only the border, so a 3 by 3 box gives 8
    // pixels instead of 9.
    PixelSet out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (!outlineOnly || x == left || x == right || y == top || y == bottom)
                out.insert({x, y});
    return out;
}

PixelSet changedPixels(SDL_Surface *s, const std::vector<Uint8> &before) {
    // before must be a snapshot of this same surface. Padding bytes are not compared, and a pixel
    // counts once however many of its bytes changed.
    const std::vector<Uint8> after = snapshot(s);
    PixelSet changed;
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const size_t at = static_cast<size_t>(y * s->pitch + x * bpp);
            if (!std::equal(after.begin() + at, after.begin() + at + bpp, before.begin() + at))
                changed.insert({x, y});
        }
    return changed;
}

// ---- Pictures --------------------------------------------------------------

std::string pictureDir() {
    const char *dir = std::getenv("DUX_PICTURE_DIR");
    // An unset or empty DUX_PICTURE_DIR falls back to "pictures", relative to the working
    // directory.
    return dir != nullptr && *dir != '\0' ? dir : "pictures";
}

namespace {

void writePicture(const std::string &path, const Picture &p) {
    std::ofstream out(path);
    for (const std::string &row : p)
        out << row << '\n';
}

std::string shown(const Picture &p) {
    std::ostringstream os;
    for (const std::string &row : p)
        os << "  |" << row << "|\n";
    return os.str();
}

} // namespace

Picture pictureOf(SDL_Surface *s, const Legend &legend, int columns, int rows) {
    // '?' marks pixels whose value no legend entry has, and any row or column beyond the surface.
    // If several entries share a value, the last one wins.
    Picture p(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '?'));
    for (int y = 0; y < rows && y < s->h; ++y)
        for (int x = 0; x < columns && x < s->w; ++x) {
            const Uint32 v = pixel(s, x, y);
            for (const auto &[c, value] : legend)
                if (value == v)
                    p[y][x] = c;
        }
    return p;
}

void expectPicture(SDL_Surface *s, const std::string &caseName, const Picture &expected,
                   const Legend &legend) {
    const int rows = static_cast<int>(expected.size());
    // The expected picture sets the size, and its first row sets the width.
    const int columns = rows == 0 ? 0 : static_cast<int>(expected.front().size());
    const Picture actual = pictureOf(s, legend, columns, rows);
    if (actual == expected)
        return;
    Picture diff = actual;
    // Matching characters become spaces, leaving only the differences.
    for (size_t y = 0; y < diff.size(); ++y)
        for (size_t x = 0; x < diff[y].size(); ++x)
            if (x < expected[y].size() && diff[y][x] == expected[y][x])
                diff[y][x] = ' ';
    const std::string dir = pictureDir();
    // mkdir's result is not checked, so an existing directory is used as it is.
    mkdir(dir.c_str(), 0777);
    const std::string base = dir + "/" + caseName;
    writePicture(base + ".actual.txt", actual);
    writePicture(base + ".diff.txt", diff);
    ADD_FAILURE() << "picture \"" << caseName << "\" differs (written to " << base
                  << ".actual.txt and .diff.txt)\nexpected:\n"
                  << shown(expected) << "actual:\n"
                  << shown(actual) << "difference:\n"
                  << shown(diff);
}

} // namespace harness

// This global operator serves EXPECT_EQ on rectangles and their vectors, comparing all four
// fields.
bool operator==(const SDL_Rect &a, const SDL_Rect &b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::ostream &operator<<(std::ostream &os, const SDL_Rect &r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

std::ostream &operator<<(std::ostream &os, const harness::Rgb &c) {
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// ---- Start-up and per-test reset -------------------------------------------

namespace {

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
    // Each test starts with automatic updating and locking on, a black screen, an empty recorder
    // and no event-wait failure. The recorder is cleared after the fill.
    void OnTestStart(const testing::TestInfo &) override {
        dux_AutoUpdateOn();
        dux_LockingOn();
        SDL_FillRect(harness::openScreen(), nullptr, 0);
        harness::recorder().clear();
        harness::eventWaitFailure() = {};
    }
};

} // namespace

int main(int argc, char **argv) {
    // gtest strips its own flags from argv first.
    testing::InitGoogleTest(&argc, argv);
    // The dummy driver is chosen before SDL_Init, so video needs no display; the 1 overwrites any
    // value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // gtest takes ownership of the appended listener.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    const int result = RUN_ALL_TESTS();
    SDL_Quit();
    return result;
}
