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

namespace dux::detail {
Uint8 auto_update = 1;
Uint8 locking = 1;
} // namespace dux::detail

using dux::detail::auto_update;
using dux::detail::locking;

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

void refresh_screen_area(SDL_Surface *screen, int x, int y, int width, int height) {
    SDL_Rect r;
    if (cut_to_screen(screen, x, y, width, height, r))
        SDL_UpdateRect(screen, r.x, r.y, r.w, r.h);
}

bool ConventionLock::lock(SDL_Surface *s) {
    if (SDL_LockSurface(s) < 0)
        return false;
    locked_ = s;
    return true;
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
