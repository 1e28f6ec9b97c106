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

#include "surface/short_text.h"

namespace dux::detail {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};

void key_and_alpha(SDL_Surface *surface, Uint32 key, Uint8 alpha) {
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
    if (alpha != 255)
        SDL_SetAlpha(surface, SDL_SRCALPHA, alpha);
}

class OutlineFace final : public TextFace {
  public:
    SDL_Surface *render(const dux_TextEditor &text, const TextStyle &style) const override {
        std::unique_ptr<Uint16[]> wide(text.toWide(style.cursor_visible));
        SDL_Surface *surface =
            dux_OutlineRenderAlpha(style.outline_font, wide.get(), style.text_colour,
                                   style.back_colour, style.surface_alpha);
        if (surface != nullptr) {
            const SDL_Color &bg = style.back_colour;
            key_and_alpha(surface, SDL_MapRGB(surface->format, bg.r, bg.g, bg.b),
                          style.surface_alpha);
        }
        return surface;
    }

    SDL_Rect paint_at(const dux_TextEditor &text, const TextStyle &style, SDL_Surface *target,
                      Sint16 x, Sint16 y) const override {
        SDL_Surface *surface = render(text, style);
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

class BitmapFace final : public TextFace {
  public:
    SDL_Surface *render(const dux_TextEditor &text, const TextStyle &style) const override {
        const dux_BitmapFont *font = style.bitmap_font;
        const SDL_PixelFormat *ff = font->surface->format;
        const std::string bytes = text.toBytes(style.cursor_visible);
        const SDL_Rect size = dux_BitmapTextSize(style.bitmap_font, bytes.c_str());
        // Held until it is handed over: drawing the glyphs may throw.
        std::unique_ptr<SDL_Surface, SurfaceFree> made(SDL_CreateRGBSurface(
            0, size.w, size.h, ff->BitsPerPixel, ff->Rmask, ff->Gmask, ff->Bmask, 0));
        SDL_Surface *surface = made.get();
        if (surface == nullptr)
            return fail<SDL_Surface>(kOutOfMemory);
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
        dux_BitmapTextOut(surface, style.bitmap_font, bytes.c_str(), 0, 0);
        key_and_alpha(surface, key, style.surface_alpha);
        return made.release();
    }

    SDL_Rect paint_at(const dux_TextEditor &text, const TextStyle &style, SDL_Surface *target,
                      Sint16 x, Sint16 y) const override {
        SDL_Surface *image = style.bitmap_font->surface;
        if (style.surface_alpha != 255 && image->format->Amask == 0)
            SDL_SetAlpha(image, SDL_SRCALPHA, style.surface_alpha);
        const std::string bytes = text.toBytes(style.cursor_visible);
        return dux_BitmapTextOut(target, style.bitmap_font, bytes.c_str(), x, y);
    }
};

const OutlineFace outline_face;
const BitmapFace bitmap_face;

// A bitmap font that draws directly (draws_directly): no picture to keep,
// the text drawn as the bitmap face draws it at every paint.
class DirectBitmapFace final : public TextFace {
  public:
    bool keeps_picture() const override { return false; }
    SDL_Surface *render(const dux_TextEditor &, const TextStyle &) const override {
        return nullptr;
    }
    SDL_Rect paint_at(const dux_TextEditor &text, const TextStyle &style, SDL_Surface *target,
                      Sint16 x, Sint16 y) const override {
        return bitmap_face.paint_at(text, style, target, x, y);
    }
};

const DirectBitmapFace direct_face;

} // namespace

bool draws_directly(const dux_BitmapFont *font) {
    return font != nullptr && font->marks != nullptr && font->surface->format->Amask != 0;
}

const TextFace *face_for(const TextStyle &style) {
    if (style.prefer_outline && style.outline_font != nullptr)
        return &outline_face;
    if (draws_directly(style.bitmap_font))
        return &direct_face;
    if (style.bitmap_font != nullptr)
        return &bitmap_face;
    return nullptr;
}

SDL_Rect bitmap_size(const dux_TextEditor &text, const TextStyle &style) {
    const std::string bytes = text.toBytes(style.cursor_visible);
    return dux_BitmapTextSize(style.bitmap_font, bytes.c_str());
}

} // namespace dux::detail
