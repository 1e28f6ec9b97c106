/*
 * The screen update manager: one SDL_UpdateRects per frame instead of one
 * SDL_UpdateRect per drawing operation.
 *
 * Shapes do not know about any particular manager: they send their changed
 * rectangles down the one road of display_route.h, which ends in the active
 * manager's queue when there is one. The manager paints the shapes it was
 * given at flush, so their refreshScreen calls land in the same queue, and
 * the queue goes out in one call.
 *
 * Which manager is active: the most recently constructed one still alive.
 * Managers register in construction order; destroying one drops it from the
 * register, and the newest of those left becomes active, so a manager made
 * for a nested scene hands back to the outer one when the scene ends. Only
 * pointers are kept: the manager owns neither shapes nor screen, and a shape
 * that is destroyed takes itself off every manager alive (forget_shape.h).
 *
 * A shape may leave while a flush runs: a paint may destroy another shape,
 * or itself, or take shapes off the manager. The lists a flush walks are
 * walked by index, and a shape that leaves one of them during the walk is
 * nulled in place rather than erased, so the walk neither skips nor repeats
 * the shapes after it; a nulled slot is passed over, and a shape whose slot
 * was nulled while it painted is not refreshed. The nulls go once the
 * outermost flush is over.
 */
#include "dux.h"
#include "shapes/display_route.h"
#include "shapes/forget_shape.h"
#include "surface/convention.h"
#include "surface/screen_rect.h"

#include <algorithm>

dux_updater *dux_ActiveUpdater = nullptr;

namespace {
std::vector<dux_updater *> &living_updaters() {
    static std::vector<dux_updater *> living;
    return living;
}

// Every entry of `shape` taken off `list`: erased, or nulled in place while a
// flush walks the list.
void take_off(std::vector<dux_shape *> &list, dux_shape *shape, bool walked) {
    if (walked)
        std::replace(list.begin(), list.end(), shape, static_cast<dux_shape *>(nullptr));
    else
        list.erase(std::remove(list.begin(), list.end(), shape), list.end());
}

// Paints list[i], then refreshes it if it is still there: a shape that left
// while it painted may no longer exist.
void paint_and_refresh(std::vector<dux_shape *> &list, size_t i) {
    dux_shape *const shape = list[i];
    if (shape == nullptr)
        return;
    shape->paint();
    if (list[i] == shape)
        shape->refreshScreen();
}
} // namespace

namespace dux::detail {

void send_to_display(SDL_Surface *target, int x, int y, long width, long height) {
    if (dux_ActiveUpdater == nullptr) {
        refresh_area(target, x, y, static_cast<int>(std::min(width, 65535L)),
                     static_cast<int>(std::min(height, 65535L)));
        return;
    }
    // Cutting a rectangle of more than 65535 pixels to 65535 changes nothing
    // after it is cut to the screen, which is never as wide.
    dux_ActiveUpdater->queueRect(static_cast<Sint16>(x), static_cast<Sint16>(y),
                                 static_cast<Uint16>(std::clamp(width, 0L, 65535L)),
                                 static_cast<Uint16>(std::clamp(height, 0L, 65535L)));
}

void forget_shape(dux_shape *shape) {
    for (dux_updater *updater : living_updaters())
        updater->forgetShape(shape);
}

} // namespace dux::detail

dux_updater::dux_updater(SDL_Surface *screen_)
    : screen(screen_), hw_screen(screen_ && (screen_->flags & SDL_HWSURFACE) != 0),
      dbl_screen(screen_ && (screen_->flags & SDL_DOUBLEBUF) != 0) {
    living_updaters().push_back(this);
    dux_ActiveUpdater = this;
}

dux_updater::~dux_updater() {
    auto &living = living_updaters();
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
    if (dux_ActiveUpdater == this)
        dux_ActiveUpdater = living.empty() ? nullptr : living.back();
}

void dux_updater::queueRect(const SDL_Rect &r) { queueRect(r.x, r.y, r.w, r.h); }

void dux_updater::queueRect(Sint16 x, Sint16 y, Uint16 w, Uint16 h) {
    // A flip or the hardware shows the whole screen: nothing to gather.
    if (hw_screen || dbl_screen || screen == nullptr)
        return;
    SDL_Rect cut;
    if (dux::detail::cut_to_screen(screen, x, y, w, h, cut))
        rects.push_back(cut);
}

void dux_updater::keepShape(dux_shape *shape) { always_shapes.push_back(shape); }

void dux_updater::drawOnce(dux_shape *shape) { once_shapes.push_back(shape); }

void dux_updater::dropShape(dux_shape *shape) { take_off(always_shapes, shape, flush_depth > 0); }

void dux_updater::forgetShape(dux_shape *shape) {
    take_off(once_shapes, shape, false);
    if (painting_once != nullptr)
        take_off(*painting_once, shape, true);
    take_off(always_shapes, shape, flush_depth > 0);
}

void dux_updater::forgetAll() {
    once_shapes.clear();
    if (painting_once != nullptr)
        std::fill(painting_once->begin(), painting_once->end(), nullptr);
    if (flush_depth > 0)
        std::fill(always_shapes.begin(), always_shapes.end(), nullptr);
    else
        always_shapes.clear();
    rects.clear();
}

void dux_updater::flush() {
    // Shapes may be given to the manager while it paints (a shape's paint
    // may hand over another): the draw-once list is taken out first, so a
    // shape handed over now waits for the next flush, and the kept list is
    // walked by index, so a shape kept now is painted in this one.
    std::vector<dux_shape *> once;
    once.swap(once_shapes);
    struct Walk {
        dux_updater &u;
        std::vector<dux_shape *> *outer_once;
        Walk(dux_updater &updater, std::vector<dux_shape *> &once)
            : u(updater), outer_once(updater.painting_once) {
            u.painting_once = &once;
            ++u.flush_depth;
        }
        ~Walk() {
            u.painting_once = outer_once;
            if (--u.flush_depth == 0)
                take_off(u.always_shapes, nullptr, false);
        }
        Walk(const Walk &) = delete;
        Walk &operator=(const Walk &) = delete;
    };
    {
        const Walk walk(*this, once);
        for (size_t i = 0; i < once.size(); ++i)
            paint_and_refresh(once, i);
        for (size_t i = 0; i < always_shapes.size(); ++i)
            paint_and_refresh(always_shapes, i);
    }
    if (dbl_screen) {
        SDL_Flip(screen);
    } else if (!hw_screen && screen != nullptr) {
        SDL_UpdateRects(screen, static_cast<int>(rects.size()), rects.data());
        rects.clear();
    }
}
