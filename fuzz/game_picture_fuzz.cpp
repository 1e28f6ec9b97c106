/*
 * The game's pictures: any bytes, loaded and checked as the game loads an egg
 * image or the information screen's background, then drawn as the game draws
 * them (centred in every slot, and blended over the window).
 *
 * Whatever the loader accepts must be something SDL can blit; whatever it
 * refuses must leave an error text naming the picture.
 */
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "nest_duel.h"

namespace {

SDL_Surface *window() {
    static SDL_Surface *screen = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        return SDL_SetVideoMode(410, 330, 16, SDL_SWSURFACE);
    }();
    return screen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace nestduel;
    screen = window();
    SDL_Surface *picture =
        load_picture(SDL_RWFromConstMem(data, static_cast<int>(size)), "gfx/full.bmp");
    if (picture == nullptr) {
        if (std::strstr(SDL_GetError(), "gfx/full.bmp") == nullptr)
            std::abort();
        return 0;
    }
    // Every slot shows the picture, as the egg image of its state.
    for (int &slot : board)
        slot = FULL;
    egg_images[FULL] = picture;
    for (int slot = 0; slot < kSlots; ++slot)
        draw_nest(slot);
    egg_images[FULL] = nullptr;
    // The information screen's background: blended at 100 over the window.
    SDL_SetAlpha(picture, SDL_SRCALPHA, 100);
    dux_BlitArea(picture, screen, 0, 0, static_cast<Sint16>(screen->w / 2 - picture->w / 2),
                 static_cast<Sint16>(screen->h / 2 - picture->h / 2),
                 static_cast<Sint16>(picture->w), static_cast<Sint16>(picture->h));
    SDL_FreeSurface(picture);
    return 0;
}
