/*
 * The drawing convention shared by every public drawing operation:
 *
 *   1. lock the target if SDL says it must be locked and the locking switch is
 *      on; if the lock fails, stop: nothing is drawn and nothing refreshed;
 *   2. write the pixels;
 *   3. unlock, if step 1 locked;
 *   4. refresh the bounding rectangle of what was drawn (refresh_area), which
 *      reaches the display only for the video surface with updates on.
 *
 * Operations that fill through SDL_FillRect skip steps 1 and 3: SDL locks.
 */
#ifndef DUX_SURFACE_CONVENTION_H
#define DUX_SURFACE_CONVENTION_H

#include <SDL.h>

#include "surface/clip.h"

namespace dux::detail {

// The two switches (dux_AutoUpdateOn and dux_LockingOn set them to 1), read
// inline by every drawing operation.
extern Uint8 auto_update;
extern Uint8 locking;

// Steps 1 and 3 as a scope: held() is false when the lock was needed and
// failed, or when there is no surface at all, in which case the caller must
// not draw. Inline, as every figure pays for it: most surfaces need no lock.
class ConventionLock {
  public:
    explicit ConventionLock(SDL_Surface *s) : ConventionLock(s, false) {}
    ~ConventionLock() {
        if (locked_ != nullptr)
            SDL_UnlockSurface(locked_);
    }
    ConventionLock(const ConventionLock &) = delete;
    ConventionLock &operator=(const ConventionLock &) = delete;
    bool held() const { return !failed_; }
    // Whether a ConventionLock on `s` would lock it now (and so could fail);
    // false for a null surface, on which nothing is drawn.
    static bool would_lock(const SDL_Surface *s) {
        return s != nullptr && locking == 1 && SDL_MUSTLOCK(s);
    }

  protected:
    ConventionLock(SDL_Surface *s, bool whatever_the_switch)
        : failed_(s == nullptr ||
                  ((locking == 1 || whatever_the_switch) && SDL_MUSTLOCK(s) && !lock(s))) {}

  private:
    // Locks `s` and remembers it for the unlock; false when SDL refuses.
    bool lock(SDL_Surface *s);

    SDL_Surface *locked_ = nullptr;
    bool failed_;
};

// The lock for an image the library itself owns and reads (a font's glyph
// image). The locking switch only tells the library that the caller holds its
// targets locked already; it says nothing about the library's own images, and
// one that SDL keeps run-length encoded has no pixels at all until locked. So
// these are locked whenever SDL says they must be.
class OwnImageLock : public ConventionLock {
  public:
    explicit OwnImageLock(SDL_Surface *s) : ConventionLock(s, true) {}
};

// refresh_area() on the screen, past its test.
void refresh_screen_area(SDL_Surface *screen, int x, int y, int width, int height);

// Step 4 with extents of any int size: dux_RefreshRect without its 16-bit
// reading of width and height, for primitives whose bounding box may be up to
// 65536 pixels across. Reaches the display only for the video surface with
// updates on; the test is inline, as most drawing is on other surfaces or
// with updates off.
inline void refresh_area(SDL_Surface *s, int x, int y, int width, int height) {
    if (auto_update == 1 && s != nullptr && s == SDL_GetVideoSurface())
        refresh_screen_area(s, x, y, width, height);
}

// Steps 1 to 3 around draw(): true when the lock was had and draw() ran,
// false when it failed and nothing was drawn.
template <class Draw> bool draw_locked(SDL_Surface *s, Draw &&draw) {
    const ConventionLock lock(s);
    if (!lock.held())
        return false;
    draw();
    return true;
}

// The whole convention for a figure whose bounding box is known before it is
// drawn: lock, draw(), unlock, then refresh `bounds`. A failed lock skips the
// drawing and the refresh.
template <class Draw> void draw_and_refresh(SDL_Surface *s, const Box &bounds, Draw &&draw) {
    if (draw_locked(s, draw))
        refresh_area(s, bounds.left, bounds.top, bounds.width(), bounds.height());
}

// The whole convention for a figure that finds its box as it is drawn:
// draw() returns the box to refresh.
template <class Draw> void draw_and_refresh_found(SDL_Surface *s, Draw &&draw) {
    Box found{};
    if (draw_locked(s, [&] { found = draw(); }))
        refresh_area(s, found.left, found.top, found.width(), found.height());
}

// Both switches off for a scope, restored to what they were on leaving it: for
// operations that call other public operations under a lock they already hold.
class SwitchesOff {
  public:
    SwitchesOff();
    ~SwitchesOff();
    SwitchesOff(const SwitchesOff &) = delete;
    SwitchesOff &operator=(const SwitchesOff &) = delete;

  private:
    Uint8 auto_update_, locking_;
};

} // namespace dux::detail

#endif
