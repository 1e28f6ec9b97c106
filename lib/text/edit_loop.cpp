/*
 * The modal input loop: a text object on screen, edited by SDL's keyboard
 * events until Return, Escape or a quit event.
 *
 * It owns the screen while it runs. Each edit is shown by erasing the old
 * text (with a copy of the screen taken at the start, or with the known
 * background colour of a TrueType text), painting the new one and updating
 * exactly that area; automatic updates are off in between, so the erase and
 * the paint reach the display together and do not flicker.
 *
 * The loop changes three process-wide settings. A Settings object puts
 * Unicode translation and automatic updates back and frees the background
 * copy however the loop is left, an exception from the editor included. Key
 * repeat is the exception: it is set for typing and left at 500/80
 * afterwards, which programs that read lines one after another rely on.
 */
#include "dux.h"
#include "surface/short_text.h"

namespace {

constexpr int kRepeatDelay = 500, kRepeatInterval = 80; // milliseconds

class Settings {
  public:
    Settings(bool set_repeat, SDL_Surface *copy) : copy_(copy) {
        auto_update_ = dux_AutoUpdateState();
        if (set_repeat)
            SDL_EnableKeyRepeat(kRepeatDelay, kRepeatInterval);
        unicode_ = SDL_EnableUNICODE(1);
    }
    ~Settings() {
        SDL_FreeSurface(copy_);
        restoreAutoUpdate();
        SDL_EnableUNICODE(unicode_);
    }
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    SDL_Surface *copy() const { return copy_; }
    void restoreAutoUpdate() const {
        if (auto_update_ != 0)
            dux_AutoUpdateOn();
        else
            dux_AutoUpdateOff();
    }

  private:
    SDL_Surface *copy_;
    Uint8 auto_update_;
    int unicode_ = 0;
};

void erase(dux_TextSurface &text, SDL_Surface *copy, Sint16 x, Sint16 y) {
    if (copy != nullptr) {
        text.eraseFromSurface(copy, x, y);
    } else {
        const SDL_Color &bg = text.back_colour;
        text.eraseWithColor(SDL_MapRGB(text.getTarget()->format, bg.r, bg.g, bg.b));
    }
}

// Runs until an ending event; its result as dux_EditLoop gives it.
int run(dux_TextSurface &text, SDL_Surface *copy, Sint16 x, Sint16 y) {
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0)
            return DUX_INPUT_CLOSED; // no more events will come
        if (event.type == SDL_QUIT)
            return DUX_INPUT_CLOSED;
        if (event.type == SDL_KEYDOWN) {
            const SDLKey key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE)
                return DUX_INPUT_ESCAPE;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
                return 0;
        }
        if (!text.feedEvent(&event))
            continue;
        erase(text, copy, x, y);
        text.paint();
        dux_AutoUpdateOn();
        text.refreshScreen();
        dux_AutoUpdateOff();
    }
}

} // namespace

int dux_EditLoop(dux_TextSurface *text, Uint8 flags) {
    if (text == nullptr)
        return dux::detail::fail_code(dux::detail::kNoTextObject, DUX_INPUT_NO_TEXT);
    // Nowhere to show it or to read a background from.
    if (text->getTarget() == nullptr)
        return dux::detail::fail_code(dux::detail::kNullSurface, DUX_INPUT_NO_TEXT);
    SDL_Surface *copy = nullptr;
    if ((flags & DUX_INPUT_SAVE_BACKGROUND) != 0 || text->outline_font == nullptr) {
        copy = SDL_DisplayFormat(text->getTarget());
        if (copy == nullptr)
            return dux::detail::fail_code(dux::detail::kOutOfMemory, DUX_INPUT_NO_MEMORY);
    }
    const Settings settings((flags & DUX_INPUT_KEEP_REPEAT) == 0, copy);
    const Sint16 x = text->position().x, y = text->position().y;
    text->paint();
    text->refreshScreen();

    const int result = run(*text, copy, x, y);

    if (copy != nullptr)
        erase(*text, copy, x, y);
    if ((flags & DUX_INPUT_NO_REDRAW) == 0) {
        text->setCursorVisible(false);
        text->paint();
    }
    dux_AutoUpdateOn();
    text->refreshScreen();
    settings.restoreAutoUpdate();
    return result < 0 ? result : static_cast<int>(text->charCount());
}
