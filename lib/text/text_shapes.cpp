/*
 * Text objects as shapes: a text object whose rendered surface is the image
 * of a surface shape, or the first frame of a sprite, so that text can be
 * placed, moved, erased and refreshed like any other picture.
 *
 * The shape part starts with the screen as its image and a size of 0 x 0:
 * it only gets a real picture once a font renders the text, and paint draws
 * nothing before that. A sprite's first frame follows every new rendering;
 * the picture on show and the sprite's size follow only while that frame is
 * the one shown, so an animation on other frames is not disturbed.
 *
 * Ownership: the object frees its old rendering whenever it makes a new one,
 * so the shape part is handed every outcome, the new surface or none, and
 * names nothing else. A directly drawn text has no surface: the shape then
 * names none either, or a font switch in some order would leave it (and a
 * sprite's first frame) pointing at a surface already freed.
 */
#include "dux.h"

namespace {

// The shape half of a text object after a new rendering (null: none).
void show_rendering(SDL_Rect &pos, SDL_Surface *&image, SDL_Surface *surface) {
    image = surface;
    pos.w = static_cast<Uint16>(surface != nullptr ? surface->w : 0);
    pos.h = static_cast<Uint16>(surface != nullptr ? surface->h : 0);
}

} // namespace

dux_TextSurface::dux_TextSurface(SDL_Surface *screen, const std::string &text, Sint16 x, Sint16 y)
    : dux_text(), dux_surface(screen, screen, x, y) {
    assignBytes(text);
    pos.w = 0;
    pos.h = 0;
}

dux_TextSurface::~dux_TextSurface() = default;

void dux_TextSurface::adoptRendering(SDL_Surface *surface) {
    show_rendering(pos, image, surface);
    if (surface == nullptr)
        fitDirect(pos);
}

void dux_TextSurface::paint() {
    if (paintDirect(target, pos, last_drawn, prev_drawn))
        return;
    rerender(false);
    if (rendering != nullptr)
        dux_surface::paint();
}

dux_TextSsprite::dux_TextSsprite(SDL_Surface *screen, const std::string &text, Sint16 x, Sint16 y)
    : dux_text(), dux_ssprite(screen, screen, x, y) {
    assignBytes(text);
    pos.w = 0;
    pos.h = 0;
}

dux_TextSsprite::~dux_TextSsprite() = default;

namespace {

// The first frame takes the new rendering; the shown picture only when it
// is that frame's.
void adopt_first_frame(SDL_Rect &pos, SDL_Surface *&image, dux_Frame &first,
                       SDL_Surface *surface) {
    if (image == first.image)
        show_rendering(pos, image, surface);
    first.image = surface;
}

} // namespace

void dux_TextSsprite::adoptRendering(SDL_Surface *surface) {
    adopt_first_frame(pos, image, *frames.front(), surface);
    if (surface == nullptr)
        fitDirect(pos);
}

void dux_TextSsprite::paint() {
    if (paintDirect(target, pos, last_drawn, prev_drawn))
        return;
    rerender(false);
    if (rendering != nullptr)
        dux_ssprite::paint();
}

dux_TextSprite::dux_TextSprite(SDL_Surface *screen, const std::string &text, Sint16 x, Sint16 y)
    : dux_text(), dux_sprite(screen, screen, x, y) {
    assignBytes(text);
    pos.w = 0;
    pos.h = 0;
}

dux_TextSprite::~dux_TextSprite() = default;

void dux_TextSprite::adoptRendering(SDL_Surface *surface) {
    adopt_first_frame(pos, image, *frames.front(), surface);
    if (surface == nullptr)
        fitDirect(pos);
}

void dux_TextSprite::paint() {
    if (paintDirect(target, pos, last_drawn, prev_drawn))
        return;
    rerender(false);
    if (rendering != nullptr)
        dux_sprite::paint();
}
