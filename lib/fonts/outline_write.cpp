/*
 * Writing outline text onto a surface: the text is rendered (in the current
 * render mode) and blitted with its background colour as the colour key, so
 * that only the glyphs reach the target, and the level as the surface alpha.
 * The given y is the baseline: the rendered line's top row lands at
 * y - ascent. The rectangle covered is refreshed and returned.
 *
 * The byte-text forms convert to 16-bit text first; the formatted form
 * composes at most 255 characters and writes them as Latin-1. A null target
 * or font draws nothing and says so in the error text; a null text (or
 * format) is written as the 16-bit forms write it, as nothing at all.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "fonts/outline_font.h"
#include "surface/convention.h"
#include "surface/short_text.h"

namespace {

// True, with the reason as the error text, when there is nothing to write on
// or with.
bool missing(const SDL_Surface *target, const dux_OutlineFont *font) {
    if (!target || !font) {
        SDL_SetError("%s", !target ? dux::detail::kNullSurface : dux::detail::kNullFont);
        return true;
    }
    return false;
}

SDL_Rect write_text(SDL_Surface *target, dux_OutlineFont *font, const Uint16 *text, Sint16 x,
                    Sint16 y, SDL_Color fg, SDL_Color bg, int level) {
    if (missing(target, font))
        return SDL_Rect{};
    SDL_Surface *rendered = dux_OutlineRenderAlpha(font, text, fg, bg, level);
    if (!rendered)
        return SDL_Rect{};
    const auto top = static_cast<Sint16>(y - font->ascent);
    const Uint32 key = SDL_MapRGB(rendered->format, bg.r, bg.g, bg.b);
    const int w = rendered->w, h = rendered->h;
    dux_BlitKeyedAlpha(rendered, target, 0, 0, x, top, static_cast<Sint16>(w),
                       static_cast<Sint16>(h), key, static_cast<Uint8>(std::clamp(level, 0, 255)));
    SDL_FreeSurface(rendered);
    dux::detail::refresh_area(target, x, top, w, h);
    return SDL_Rect{x, top, static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

using Convert = Uint16 *(*)(const char *);

// Converts a byte text with `convert` and writes it; {0, 0, 0, 0} when the
// conversion cannot be allocated.
SDL_Rect write_converted(Convert convert, SDL_Surface *target, dux_OutlineFont *font,
                         const char *text, Sint16 x, Sint16 y, SDL_Color fg, SDL_Color bg,
                         int level) {
    if (missing(target, font))
        return SDL_Rect{};
    if (!text)
        return write_text(target, font, nullptr, x, y, fg, bg, level);
    Uint16 *unicode = convert(text);
    if (!unicode)
        return SDL_Rect{};
    const SDL_Rect covered = write_text(target, font, unicode, x, y, fg, bg, level);
    std::free(unicode);
    return covered;
}

// The two colour forms of a byte text: pixel values of the target, and
// components.
SDL_Rect write_pixels(Convert convert, SDL_Surface *target, dux_OutlineFont *font,
                      const char *text, Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level) {
    if (missing(target, font))
        return SDL_Rect{};
    return write_converted(convert, target, font, text, x, y, dux_PixelToColour(target, fg),
                           dux_PixelToColour(target, bg), level);
}

SDL_Rect write_rgb(Convert convert, SDL_Surface *target, dux_OutlineFont *font, const char *text,
                   Sint16 x, Sint16 y, const Uint8 (&fg)[3], const Uint8 (&bg)[3], int level) {
    return write_converted(convert, target, font, text, x, y, dux_MakeColour(fg[0], fg[1], fg[2]),
                           dux_MakeColour(bg[0], bg[1], bg[2]), level);
}

} // namespace

SDL_Rect dux_OutlineWriteUnicode(SDL_Surface *target, dux_OutlineFont *font, const Uint16 *text,
                                 Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level) {
    if (missing(target, font))
        return SDL_Rect{};
    return write_text(target, font, text, x, y, dux_PixelToColour(target, fg),
                      dux_PixelToColour(target, bg), level);
}

SDL_Rect dux_OutlineWriteUnicodeRgb(SDL_Surface *target, dux_OutlineFont *font, const Uint16 *text,
                                    Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                                    Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, int level) {
    return write_text(target, font, text, x, y, dux_MakeColour(fg_r, fg_g, fg_b),
                      dux_MakeColour(bg_r, bg_g, bg_b), level);
}

SDL_Rect dux_OutlineWriteLatin1(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                                Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level) {
    return write_pixels(dux_Latin1ToUnicodeDup, target, font, text, x, y, fg, bg, level);
}

SDL_Rect dux_OutlineWriteLatin1Rgb(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                                   Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                                   Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, int level) {
    return write_rgb(dux_Latin1ToUnicodeDup, target, font, text, x, y, {fg_r, fg_g, fg_b},
                     {bg_r, bg_g, bg_b}, level);
}

SDL_Rect dux_OutlineWriteUtf8(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                              Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, int level) {
    return write_pixels(dux_Utf8ToUnicodeDup, target, font, text, x, y, fg, bg, level);
}

SDL_Rect dux_OutlineWriteUtf8Rgb(SDL_Surface *target, dux_OutlineFont *font, const char *text,
                                 Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                                 Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, int level) {
    return write_rgb(dux_Utf8ToUnicodeDup, target, font, text, x, y, {fg_r, fg_g, fg_b},
                     {bg_r, bg_g, bg_b}, level);
}
SDL_Rect dux_OutlineWriteFormat(SDL_Surface *target, dux_OutlineFont *font, Sint16 x, Sint16 y,
                                Uint8 fg_r, Uint8 fg_g, Uint8 fg_b, Uint8 bg_r, Uint8 bg_g,
                                Uint8 bg_b, int level, const char *format, ...) {
    if (!format)
        return dux_OutlineWriteLatin1Rgb(target, font, nullptr, x, y, fg_r, fg_g, fg_b, bg_r, bg_g,
                                         bg_b, level);
    va_list args;
    va_start(args, format);
    const dux::detail::ShortText composed = dux::detail::compose_short_text(format, args);
    va_end(args);
    return dux_OutlineWriteLatin1Rgb(target, font, composed.text, x, y, fg_r, fg_g, fg_b, bg_r,
                                     bg_g, bg_b, level);
}
