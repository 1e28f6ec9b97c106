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
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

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
    int locks = 0;   // SDL_LockSurface calls
    int unlocks = 0; // SDL_UnlockSurface calls
    bool failLocks = false; // make SDL_LockSurface return -1 without locking
    std::vector<Uint32> delays; // SDL_Delay calls, which return at once
    std::function<void(Uint32)> onDelay; // called in place of each pause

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
    Rgb24,    // 24 bits, red in byte 2, green 1, blue 0
    Xrgb8888, // 32 bits, red in bits 16-23, no alpha
    Rgbx8888, // 32 bits, red in the top byte, no alpha
    Argb8888, // 32 bits with an alpha mask in the top byte
    Rgba8888, // 32 bits, red in the top byte, alpha in the low byte
};
const char *name(Format f);
void PrintTo(Format f, std::ostream *os); // names test parameters readably
extern const Format kAllFormats[7];

// A software surface of the format, filled with 0.
SurfacePtr make(Format f, int w = 64, int h = 48);

// A software surface with exactly these masks, filled with 0, or null when
// this SDL stores them another way (some SDLs quietly substitute a format
// they support for an unusual one).
SurfacePtr makeWithMasks(int w, int h, int bpp, Uint32 r, Uint32 g, Uint32 b, Uint32 a);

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

} // namespace harness

bool operator==(const SDL_Rect &a, const SDL_Rect &b);
std::ostream &operator<<(std::ostream &os, const SDL_Rect &r);
std::ostream &operator<<(std::ostream &os, const harness::Rgb &c);

#endif
