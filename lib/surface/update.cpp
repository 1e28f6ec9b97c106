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
#include "surface/screen_rect.h"

namespace {
Uint8 auto_update = 1;
Uint8 locking = 1;
} // namespace

void dux_AutoUpdateOff(void) { auto_update = 0; }
void dux_AutoUpdateOn(void) { auto_update = 1; }
Uint8 dux_AutoUpdateState(void) { return auto_update; }
void dux_LockingOff(void) { locking = 0; }
void dux_LockingOn(void) { locking = 1; }
Uint8 dux_LockingState(void) { return locking; }

void dux_RefreshRect(SDL_Surface *surface, int x, int y, int width, int height) {
    dux::detail::refresh_area(surface, x, y, static_cast<Sint16>(width),
                              static_cast<Sint16>(height));
}

namespace dux::detail {

void refresh_area(SDL_Surface *s, int x, int y, int width, int height) {
    if (auto_update != 1)
        return;
    SDL_Surface *screen = SDL_GetVideoSurface();
    if (s == nullptr || s != screen)
        return;
    SDL_Rect r;
    if (cut_to_screen(screen, x, y, width, height, r))
        SDL_UpdateRect(screen, r.x, r.y, r.w, r.h);
}

ConventionLock::ConventionLock(SDL_Surface *s, bool whatever_the_switch) {
    if (s == nullptr) {
        failed_ = true;
        return;
    }
    if ((locking != 1 && !whatever_the_switch) || !SDL_MUSTLOCK(s))
        return;
    if (SDL_LockSurface(s) < 0)
        failed_ = true;
    else
        locked_ = s;
}

bool ConventionLock::would_lock(const SDL_Surface *s) {
    return s != nullptr && locking == 1 && SDL_MUSTLOCK(s);
}

ConventionLock::~ConventionLock() {
    if (locked_ != nullptr)
        SDL_UnlockSurface(locked_);
}

SwitchesOff::SwitchesOff() : auto_update_(auto_update), locking_(locking) {
    auto_update = 0;
    locking = 0;
}

SwitchesOff::~SwitchesOff() {
    auto_update = auto_update_;
    locking = locking_;
}

} // namespace dux::detail
