/*
 * Start-up, the event loop and the way out.
 *
 * The program is idle between events: it blocks in SDL_WaitEvent, and all
 * drawing happens in answer to a click or a key. SDL_Quit is registered with
 * the runtime first thing, so every exit path (including quit_game's) shuts
 * SDL down.
 */
#include "nest_duel.h"

#include <cstdio>
#include <cstdlib>

namespace nestduel {

SDL_Surface *screen = nullptr;
SDL_Surface *egg_images[4] = {nullptr, nullptr, nullptr, nullptr};
dux_BitmapFont *font = nullptr;

namespace {

const int kWidth = 410, kHeight = 330, kDepth = 16;

// In SlotState order.
const char *const kEggFiles[4] = {"gfx/empty.bmp", "gfx/shell.bmp", "gfx/half.bmp",
                                  "gfx/full.bmp"};

[[noreturn]] void fail(const char *format) {
    std::fprintf(stderr, format, SDL_GetError());
    std::exit(1);
}

} // namespace

SDL_Surface *load_picture(SDL_RWops *stream, const char *name) {
    SDL_Surface *loaded = SDL_LoadBMP_RW(stream, 1);
    // A crafted file can decode to a surface that SDL's own conversion cannot
    // read; it is as unusable as a missing one, and is never converted.
    if (loaded && !dux_SurfaceIsConvertible(loaded)) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    if (!loaded) {
        SDL_SetError("Couldn't load %s", name);
        return nullptr;
    }
    SDL_Surface *converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!converted)
        SDL_SetError("Couldn't convert %s", name);
    return converted;
}

SDL_Surface *load_picture(const char *path) {
    return load_picture(SDL_RWFromFile(path, "rb"), path);
}

int load_egg_images() {
    for (int state = EMPTY; state <= FULL; ++state) {
        // Every slot drawing needs an image for its state, so a picture that
        // cannot be converted fails start-up as a missing one does.
        egg_images[state] = load_picture(kEggFiles[state]);
        if (!egg_images[state])
            return -1;
    }
    return 0;
}

void start_game() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0)
        fail("Couldn't load SDL: %s\n");
    std::atexit(SDL_Quit);
    SDL_WM_SetCaption("Nest Duel", "NestDuel");
    screen = SDL_SetVideoMode(kWidth, kHeight, kDepth, 0);
    if (!screen)
        fail("Couldn't set video mode: %s\n");
    if (load_egg_images() < 0)
        fail("Error: %s\n");
    dux_FillSurfaceRgb(screen, 0, 0, 0);
    draw_grid();
    reset_board();
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    show_start_status();
}

int run_event_loop() {
    SDL_Event event;
    for (;;) {
        // A failing wait does not always set the error text, and an older
        // text (a missing picture, say) would then be reported instead.
        SDL_ClearError();
        if (!SDL_WaitEvent(&event)) {
            const char *why = SDL_GetError();
            std::fprintf(stderr, "Error: %s\n", *why ? why : "SDL stopped delivering events");
            return 1;
        }
        switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE)
                return 0;
            if (event.key.keysym.sym == SDLK_SPACE)
                show_info();
            break;
        case SDL_QUIT:
            return 0;
        case SDL_MOUSEBUTTONDOWN: // any button, the wheel included
            on_click(event.button.x, event.button.y);
            break;
        default:
            break;
        }
    }
}

void quit_game(int code) {
    for (SDL_Surface *&image : egg_images) {
        SDL_FreeSurface(image); // null is allowed
        image = nullptr;
    }
    if (font) {
        dux_CloseBitmapFont(font);
        font = nullptr;
    }
    std::exit(code);
}

} // namespace nestduel
