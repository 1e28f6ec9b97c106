/*
 * A text object: a text editor that keeps a rendered picture of its text.
 *
 * The picture is remade only when the editor marks a change (`dirty`), so
 * painting an unchanged text costs one blit. Which font draws it is the
 * business of a text face (text_face.h); this file only decides when to
 * render and who gets the result. A failed rendering leaves no picture and
 * the text dirty, so the next paint simply tries again.
 */
#include "dux.h"
#include "text/text_face.h"

using namespace dux::detail;

namespace {

TextStyle style_of(const dux_text &t) {
    return {t.outline_font,  t.bitmap_font,    t.text_colour,   t.back_colour,
            t.surface_alpha, t.prefer_outline, t.cursor_visible};
}

} // namespace

dux_text::dux_text()
    : outline_font(nullptr), text_colour{0, 0, 0, 0}, back_colour{0, 0, 0, 0},
      bitmap_font(nullptr), surface_alpha(255), rendering(nullptr), prefer_outline(true),
      cursor_visible(false) {}

dux_text::~dux_text() { SDL_FreeSurface(rendering); }

void dux_text::setBitmapFont(dux_BitmapFont *font) {
    bitmap_font = font;
    prefer_outline = false;
    rerender(true);
}

void dux_text::setOutlineFont(dux_OutlineFont *font, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                              Uint8 bg_r, Uint8 bg_g, Uint8 bg_b) {
    outline_font = font;
    prefer_outline = true;
    text_colour = SDL_Color{fg_r, fg_g, fg_b, 0};
    back_colour = SDL_Color{bg_r, bg_g, bg_b, 0};
    rerender(true);
}

void dux_text::setCursorVisible(bool visible) {
    if (visible != cursor_visible)
        dirty = true;
    cursor_visible = visible;
}

void dux_text::setSurfaceAlpha(Uint8 alpha) { surface_alpha = alpha; }

bool dux_text::drawsDirectly() const { return draws_directly(bitmap_font); }

bool dux_text::rerender(bool force) {
    if (!dirty && !force)
        return false;
    const TextStyle style = style_of(*this);
    const TextFace *face = face_for(style);
    if (face == nullptr)
        return false;
    if (!face->keeps_picture()) {
        adoptRendering(nullptr);
        return true;
    }
    SDL_FreeSurface(rendering);
    rendering = nullptr;
    // Whatever happens next, the shape part must stop naming the image just
    // freed; on success it is handed the new one instead.
    try {
        rendering = face->render(*this, style);
    } catch (...) {
        adoptRendering(nullptr);
        throw;
    }
    adoptRendering(rendering);
    if (rendering == nullptr)
        return false;
    dirty = false;
    return true;
}

SDL_Rect dux_text::paintTextAt(SDL_Surface *target, Sint16 x, Sint16 y) {
    const TextStyle style = style_of(*this);
    const TextFace *face = face_for(style);
    if (face == nullptr || target == nullptr)
        return SDL_Rect{0, 0, 0, 0};
    return face->paint_at(*this, style, target, x, y);
}

SDL_Surface *dux_text::renderedSurface(bool copy) {
    if (rendering == nullptr || !copy)
        return rendering;
    return dux_DuplicateSurface(rendering);
}

void dux_text::adoptRendering(SDL_Surface *) {}

bool dux_text::fitDirect(SDL_Rect &pos) const {
    if (!drawsDirectly())
        return false;
    const SDL_Rect size = bitmap_size(*this, style_of(*this));
    pos.w = size.w;
    pos.h = size.h;
    return true;
}

bool dux_text::paintDirect(SDL_Surface *target, SDL_Rect &pos, SDL_Rect &last_drawn,
                           SDL_Rect &prev_drawn) {
    if (!drawsDirectly())
        return false;
    const SDL_Rect drawn = paintTextAt(target, pos.x, pos.y);
    pos.w = drawn.w;
    pos.h = drawn.h;
    prev_drawn = last_drawn;
    last_drawn = pos;
    return true;
}
