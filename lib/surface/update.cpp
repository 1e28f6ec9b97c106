/*
 * Update control: the automatic-update and locking switches and the one
 * routine through which drawing reaches the display.
 *
 * The switches are plain process-wide flags, not counters. A caller drawing
 * many figures switches automatic updates off, draws, switches them on and
 * refreshes the union once, trading many small SDL_UpdateRect calls for one.
 */
#include "dux.h"
#include "surface/convention.h"

namespace {
Uint8 autoUpdate = 1;
Uint8 locking = 1;
} // namespace

void dux_AutoUpdateOff(void) { autoUpdate = 0; }
void dux_AutoUpdateOn(void) { autoUpdate = 1; }
Uint8 dux_AutoUpdateState(void) { return autoUpdate; }
void dux_LockingOff(void) { locking = 0; }
void dux_LockingOn(void) { locking = 1; }
Uint8 dux_LockingState(void) { return locking; }

void dux_RefreshRect(SDL_Surface *surface, int x, int y, int width, int height) {
    dux::detail::refresh_area(surface, x, y, static_cast<Sint16>(width),
                              static_cast<Sint16>(height));
}

namespace dux::detail {

void refresh_area(SDL_Surface *s, int x, int y, int width, int height) {
    if (autoUpdate != 1)
        return;
    SDL_Surface *screen = SDL_GetVideoSurface();
    if (s == nullptr || s != screen)
        return;
    if (x >= screen->w)
        return;
    // Raising x or y to the edge keeps the rectangle's width and height: the
    // part that lay off-screen is refreshed on-screen instead, which costs a
    // little extra copying but never misses a drawn pixel.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (y >= screen->h)
        return;
    long w = width, h = height;
    if (x + w > screen->w)
        w = screen->w - x;
    if (y + h > screen->h)
        h = screen->h - y;
    // SDL reads a width or height of 0 as the whole screen, and a negative one
    // as a huge unsigned value: an empty rectangle refreshes nothing.
    if (w <= 0 || h <= 0)
        return;
    SDL_UpdateRect(screen, x, y, static_cast<Uint32>(w), static_cast<Uint32>(h));
}

ConventionLock::ConventionLock(SDL_Surface *s) {
    if (locking != 1 || !SDL_MUSTLOCK(s))
        return;
    if (SDL_LockSurface(s) < 0)
        failed_ = true;
    else
        locked_ = s;
}

ConventionLock::~ConventionLock() {
    if (locked_ != nullptr)
        SDL_UnlockSurface(locked_);
}

SwitchesOff::SwitchesOff() : autoUpdate_(autoUpdate), locking_(locking) {
    autoUpdate = 0;
    locking = 0;
}

SwitchesOff::~SwitchesOff() {
    autoUpdate = autoUpdate_;
    locking = locking_;
}

} // namespace dux::detail
