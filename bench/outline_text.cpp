/*
 * Rows for outline text, beside SDL_ttf 2.0 on the same face and pixel size:
 * DejaVu Sans at 16 pixels per em (12 points at dux's 96 dpi, 16 points at
 * SDL_ttf's 72), a fixed 60-character Latin-1 text, caches warm (every font
 * renders the text once before timing). One call renders and frees the
 * surface on both sides.
 *
 *   render rows    each mode against TTF_RenderText_* (which converts its
 *                  Latin-1 text per call) and TTF_RenderUNICODE_* (given the
 *                  same 16-bit text as dux); blended also at 64 pixels per
 *                  em, where filling the surface weighs more than the glyphs
 *   measure        against TTF_SizeText and TTF_SizeUNICODE
 *   cold           open the font, render once (shaded), close
 *   write          dux_OutlineWriteLatin1 onto the target against dux's own
 *                  render plus one keyed blit, the work it wraps
 *   Cyrillic       60 characters above Latin-1, blended, at 16 and 64 pixels
 *                  per em, against the Latin-1 text in the same font and
 *                  SDL_ttf's TTF_RenderUNICODE_Blended
 *
 * The target's depth plays no part in the render, measure and cold rows.
 */
#include "bench.h"

#include <SDL_ttf.h>
#include <dux.h>

#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <vector>

namespace bench {
namespace {

constexpr const char *kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *kLatin1 = "The quick brown fox jumps over the lazy dog, \xE9t\xE9 1234567!";
const SDL_Color kInk{230, 220, 40, 0}, kPaper{10, 20, 90, 0};

std::vector<Uint16> to_units(const char *text) {
    std::vector<Uint16> units;
    for (; *text; ++text)
        units.push_back(static_cast<unsigned char>(*text));
    units.push_back(0);
    return units;
}

const std::vector<Uint16> &latin1() {
    static const std::vector<Uint16> units = to_units(kLatin1);
    return units;
}

// Sixty characters, mostly Cyrillic letters, chosen to measure nearly as wide
// as the Latin-1 text (494 against 476 pixels at 16 pixels per em), so that
// the two rows differ in where their glyphs come from, not in how many pixels
// they fill. In UTF-8 here, decoded once.
const std::vector<Uint16> &cyrillic() {
    static const std::vector<Uint16> units = [] {
        Uint16 *decoded = dux_Utf8ToUnicodeDup(
            "\xD0\x93\xD0\xB4\xD0\xB5 \xD1\x81\xD1\x82\xD0\xBE \xD1\x80\xD0\xB5\xD0\xBA, "
            "\xD1\x82\xD0\xB0\xD0\xBC \xD0\xB8 \xD1\x81\xD0\xBE\xD1\x80\xD0\xBE\xD0\xBA "
            "\xD1\x82\xD1\x80\xD0\xB8; \xD1\x8D\xD1\x82\xD0\xBE \xD0\xB3\xD0\xBE\xD1\x80\xD0\xB5: "
            "\xD0\xB5\xD1\x81\xD1\x82 \xD0\xBB\xD0\xB8 \xD0\xBE\xD0\xBD \xD0\xB2\xD1\x81\xD0\xB5, "
            "\xD0\xB8 \xD1\x82.\xD0\xBF");
        std::vector<Uint16> u;
        for (const Uint16 *c = decoded; c && *c; ++c)
            u.push_back(*c);
        u.push_back(0);
        std::free(decoded);
        return u;
    }();
    return units;
}

dux_OutlineFont *dux_font(int points) {
    dux_OutlineEngineStart();
    dux_OutlineFont *font = dux_OutlineOpenFile(kFace, points);
    if (!font) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        std::exit(1);
    }
    for (auto mode : {dux_OutlineSolidMode, dux_OutlineShadedMode, dux_OutlineBlendedMode}) {
        mode();
        SDL_FreeSurface(dux_OutlineRender(font, latin1().data(), kInk, kPaper));
        SDL_FreeSurface(dux_OutlineRender(font, cyrillic().data(), kInk, kPaper));
    }
    return font;
}

TTF_Font *ttf_font(int pixels) {
    if (!TTF_WasInit())
        TTF_Init();
    TTF_Font *font = TTF_OpenFont(kFace, pixels);
    if (!font) {
        std::fprintf(stderr, "%s\n", TTF_GetError());
        std::exit(1);
    }
    SDL_FreeSurface(TTF_RenderText_Solid(font, kLatin1, kInk));
    SDL_FreeSurface(TTF_RenderText_Shaded(font, kLatin1, kInk, kPaper));
    SDL_FreeSurface(TTF_RenderText_Blended(font, kLatin1, kInk));
    SDL_FreeSurface(TTF_RenderUNICODE_Blended(font, cyrillic().data(), kInk));
    return font;
}

// Fonts live for the whole run, opened on first use.
dux_OutlineFont *dux16() {
    static dux_OutlineFont *font = dux_font(12);
    return font;
}
dux_OutlineFont *dux64() {
    static dux_OutlineFont *font = dux_font(48);
    return font;
}
TTF_Font *ttf16() {
    static TTF_Font *font = ttf_font(16);
    return font;
}
TTF_Font *ttf64() {
    static TTF_Font *font = ttf_font(64);
    return font;
}

using ModeSwitch = void (*)(void);

Draw dux_render(ModeSwitch mode, dux_OutlineFont *(*font)(),
                const std::vector<Uint16> &(*text)()) {
    return [mode, font, text](const Target &) {
        mode();
        SDL_FreeSurface(dux_OutlineRender(font(), text().data(), kInk, kPaper));
    };
}

} // namespace

std::vector<Row> outline_text_rows() {
    return {
        {"dux_OutlineRender_solid",
         dux_render(dux_OutlineSolidMode, dux16, latin1),
         {{"TTF_RenderText_Solid",
           [](const Target &) { SDL_FreeSurface(TTF_RenderText_Solid(ttf16(), kLatin1, kInk)); }},
          {"TTF_RenderUNICODE_Solid",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderUNICODE_Solid(ttf16(), latin1().data(), kInk));
           }}}},
        {"dux_OutlineRender_shaded",
         dux_render(dux_OutlineShadedMode, dux16, latin1),
         {{"TTF_RenderText_Shaded",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderText_Shaded(ttf16(), kLatin1, kInk, kPaper));
           }},
          {"TTF_RenderUNICODE_Shaded",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderUNICODE_Shaded(ttf16(), latin1().data(), kInk, kPaper));
           }}}},
        {"dux_OutlineRender_blended",
         dux_render(dux_OutlineBlendedMode, dux16, latin1),
         {{"TTF_RenderText_Blended",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderText_Blended(ttf16(), kLatin1, kInk));
           }},
          {"TTF_RenderUNICODE_Blended",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderUNICODE_Blended(ttf16(), latin1().data(), kInk));
           }}}},
        {"dux_OutlineMeasure",
         [](const Target &) { dux_OutlineMeasure(dux16(), latin1().data()); },
         {{"TTF_SizeText",
           [](const Target &) {
               int w = 0, h = 0;
               TTF_SizeText(ttf16(), kLatin1, &w, &h);
           }},
          {"TTF_SizeUNICODE",
           [](const Target &) {
               int w = 0, h = 0;
               TTF_SizeUNICODE(ttf16(), latin1().data(), &w, &h);
           }}}},
        {"dux_OutlineOpen_render_cold",
         [](const Target &) {
             dux_OutlineEngineStart();
             dux_OutlineFont *font = dux_OutlineOpenFile(kFace, 12);
             dux_OutlineShadedMode();
             SDL_FreeSurface(dux_OutlineRender(font, latin1().data(), kInk, kPaper));
             dux_OutlineClose(font);
         },
         {{"TTF_OpenFont_Render_Shaded",
           [](const Target &) {
               if (!TTF_WasInit())
                   TTF_Init();
               TTF_Font *font = TTF_OpenFont(kFace, 16);
               SDL_FreeSurface(TTF_RenderText_Shaded(font, kLatin1, kInk, kPaper));
               TTF_CloseFont(font);
           }}}},
        {"dux_OutlineWriteLatin1",
         [](const Target &t) {
             dux_OutlineShadedMode();
             dux_OutlineWriteLatin1Rgb(t.surface, dux16(), kLatin1, 20, 100, kInk.r, kInk.g,
                                       kInk.b, kPaper.r, kPaper.g, kPaper.b, 255);
         },
         {{"render+blit",
           [](const Target &t) {
               dux_OutlineShadedMode();
               SDL_Surface *s = dux_OutlineRender(dux16(), latin1().data(), kInk, kPaper);
               SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
               SDL_Rect at{20, 80, 0, 0};
               SDL_BlitSurface(s, nullptr, t.surface, &at);
               SDL_FreeSurface(s);
           }}}},
        {"dux_OutlineRender_blended64",
         dux_render(dux_OutlineBlendedMode, dux64, latin1),
         {{"TTF_RenderText_Blended",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderText_Blended(ttf64(), kLatin1, kInk));
           }},
          {"TTF_RenderUNICODE_Blended",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderUNICODE_Blended(ttf64(), latin1().data(), kInk));
           }}}},
        {"dux_OutlineRender_cyrillic16",
         dux_render(dux_OutlineBlendedMode, dux16, cyrillic),
         {{"dux_latin1_16", dux_render(dux_OutlineBlendedMode, dux16, latin1)},
          {"TTF_RenderUNICODE_Blended",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderUNICODE_Blended(ttf16(), cyrillic().data(), kInk));
           }}}},
        {"dux_OutlineRender_cyrillic64",
         dux_render(dux_OutlineBlendedMode, dux64, cyrillic),
         {{"dux_latin1_64", dux_render(dux_OutlineBlendedMode, dux64, latin1)},
          {"TTF_RenderUNICODE_Blended",
           [](const Target &) {
               SDL_FreeSurface(TTF_RenderUNICODE_Blended(ttf64(), cyrillic().data(), kInk));
           }}}},
    };
}

} // namespace bench
