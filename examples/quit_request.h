/*
 * How every demo learns that it should end: Escape or closing the window.
 * Demos that animate poll for it once a frame, so pending events are all
 * read (and others dropped) each time.
 */
#ifndef DUX_EXAMPLES_QUIT_REQUEST_H
#define DUX_EXAMPLES_QUIT_REQUEST_H

#include <SDL.h>

namespace demo_common {

inline bool wants_to_quit() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            return true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)
            return true;
    }
    return false;
}

} // namespace demo_common

#endif
