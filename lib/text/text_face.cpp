/*
 * The two text faces. A bitmap face draws the text's bytes into a surface
 * shaped like the font image but without alpha, filled with a background
 * that becomes its colour key; a TrueType face lets the outline renderer
 * make the surface and keys its background colour.
 *
 * Why the palette background is the text colour shifted by 100: a palette
 * font's glyphs are index 1 on index 0, and the rendered surface needs a
 * background colour that is certain to differ from the text colour so that
 * a blit of it without its key still shows the text.
 */
#include "text/text_face.h"

#include <memory>
#include <string>

namespace dux_text_face {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};

void key_and_alpha(SDL_Surface *surface, Uint32 key, Uint8 alpha) {
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
    if (alpha != 255)
        SDL_SetAlpha(surface, SDL_SRCALPHA, alpha);
}

class OutlineFace final : public Face {
  public:
    SDL_Surface *render(const dux_text &text) const override {
        std::unique_ptr<Uint16[]> wide(text.toWide(text.cursor_visible));
        SDL_Surface *surface = dux_OutlineRenderAlpha(text.outline_font, wide.get(),
                                                      text.text_colour, text.back_colour,
                                                      text.surface_alpha);
        if (surface != nullptr) {
            const SDL_Color &bg = text.back_colour;
            key_and_alpha(surface, SDL_MapRGB(surface->format, bg.r, bg.g, bg.b),
                          text.surface_alpha);
        }
        return surface;
    }

    SDL_Rect paintAt(const dux_text &text, SDL_Surface *target, Sint16 x,
                     Sint16 y) const override {
        SDL_Surface *surface = render(text);
        if (surface == nullptr)
            return SDL_Rect{0, 0, 0, 0};
        const SDL_Rect drawn{x, y, static_cast<Uint16>(surface->w),
                             static_cast<Uint16>(surface->h)};
        dux_BlitArea(surface, target, 0, 0, x, y, static_cast<Sint16>(surface->w),
                     static_cast<Sint16>(surface->h));
        SDL_FreeSurface(surface);
        return drawn;
    }
};

class BitmapFace final : public Face {
  public:
    SDL_Surface *render(const dux_text &text) const override {
        const dux_BitmapFont *font = text.bitmap_font;
        const SDL_PixelFormat *ff = font->surface->format;
        const std::string bytes = text.toBytes(text.cursor_visible);
        const SDL_Rect size = dux_BitmapTextSize(text.bitmap_font, bytes.c_str());
        // Held until it is handed over: drawing the glyphs may throw.
        std::unique_ptr<SDL_Surface, SurfaceFree> made(SDL_CreateRGBSurface(
            0, size.w, size.h, ff->BitsPerPixel, ff->Rmask, ff->Gmask, ff->Bmask, 0));
        SDL_Surface *surface = made.get();
        if (surface == nullptr) {
            SDL_SetError("DUX - Out of memory");
            return nullptr;
        }
        Uint32 key = 0;
        if (ff->palette != nullptr && surface->format->palette != nullptr) {
            SDL_Color ink = ff->palette->ncolors > 1 ? ff->palette->colors[1] : SDL_Color{};
            // Uint8 arithmetic wraps modulo 256, which is the point.
            SDL_Color colours[2] = {{static_cast<Uint8>(ink.r + 100),
                                     static_cast<Uint8>(ink.g + 100),
                                     static_cast<Uint8>(ink.b + 100), 0},
                                    ink};
            SDL_SetColors(surface, colours, 0, 2);
        } else {
            Uint8 r, g, b;
            SDL_GetRGB(font->background, font->surface->format, &r, &g, &b);
            key = SDL_MapRGB(surface->format, r, g, b);
            dux_FillSurface(surface, key);
        }
        dux_BitmapTextOut(surface, text.bitmap_font, bytes.c_str(), 0, 0);
        key_and_alpha(surface, key, text.surface_alpha);
        return made.release();
    }

    SDL_Rect paintAt(const dux_text &text, SDL_Surface *target, Sint16 x,
                     Sint16 y) const override {
        SDL_Surface *image = text.bitmap_font->surface;
        if (text.surface_alpha != 255 && image->format->Amask == 0)
            SDL_SetAlpha(image, SDL_SRCALPHA, text.surface_alpha);
        const std::string bytes = text.toBytes(text.cursor_visible);
        return dux_BitmapTextOut(target, text.bitmap_font, bytes.c_str(), x, y);
    }
};

// A marked font with an alpha channel: its glyphs blend onto whatever lies
// below, which a keyed surface of its own could not reproduce, so it is
// drawn straight onto the target at every paint.
const OutlineFace outline_face;
const BitmapFace bitmap_face;

class DirectBitmapFace final : public Face {
  public:
    bool keepsPicture() const override { return false; }
    SDL_Surface *render(const dux_text &) const override { return nullptr; }
    SDL_Rect paintAt(const dux_text &text, SDL_Surface *target, Sint16 x,
                     Sint16 y) const override {
        return bitmap_face.paintAt(text, target, x, y);
    }
};

const DirectBitmapFace direct_face;

} // namespace

const Face *face_for(const dux_text &text) {
    if (text.prefer_outline && text.outline_font != nullptr)
        return &outline_face;
    if (text.drawsDirectly())
        return &direct_face;
    if (text.bitmap_font != nullptr)
        return &bitmap_face;
    return nullptr;
}

SDL_Rect bitmap_size(const dux_text &text) {
    const std::string bytes = text.toBytes(text.cursor_visible);
    return dux_BitmapTextSize(text.bitmap_font, bytes.c_str());
}

} // namespace dux_text_face
