/*
 * Measuring and rendering outline text.
 *
 * A text is set left to right by a pen that starts at 0 on the baseline. Each
 * glyph's box lies relative to the pen; after it the pen moves on by the
 * glyph's advance, and by bold_extra more in bold. The text measures from the
 * leftmost box edge (0, or less for a negative left bearing) to the furthest
 * right of any pen + max(advance, max_x), and is as high as the font:
 *
 *        left   0 (pen start)                      right
 *         |<----|------- width = right - left ------>|
 *   row 0 +--------------------------------------------+  ascent above
 *         |   glyph rows start at top_offset           |  the baseline
 *   base  +--------------------------------------------+
 *         |                                            |  -descent below
 *         +--------------------------------------------+  height rows
 *
 * Rendering draws into a surface of exactly that size. The first glyph is
 * moved right by its negative left bearing, so nothing is cut off; each
 * glyph's coverage image is combined into the pixels by bitwise OR, through an
 * ink that turns a coverage byte into what the render mode stores (see
 * dux.h). An underline replaces whole rows after the glyphs.
 *
 * Range: widths are computed in 64 bits. SDL 1.2 keeps a surface's pitch in
 * 16 bits and its byte size in an int, so a surface whose pitch or size would
 * not fit is refused as out of memory rather than made too small. A font
 * whose line is higher than its line box (outline_font.h) is refused the
 * same way before any glyph is rendered: its surfaces would be as tall as
 * its metrics claim, whatever the text.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "fonts/outline_font.h"
#include "surface/fill.h"
#include "surface/short_text.h"

namespace {

using dux::detail::fail;
using dux::detail::find_glyph;
using dux::detail::kNullFont;
using dux::detail::kOutOfMemory;

constexpr const char *kZeroWidth = "DUX - Text has zero width";

enum class Mode : Uint8 { Solid = 0, Shaded = 1, Blended = 2 };

Mode render_mode = Mode::Shaded;
int swap_default = 0;

constexpr Uint16 kNativeMark = 0xFEFF;
constexpr Uint16 kSwappedMark = 0xFFFE;

// Calls visit(code) for every code of the text that is not a byte-order mark,
// swapped as the marks and the swap default say; stops when visit returns
// false.
template <class Visit> void for_each_code(const Uint16 *text, Visit &&visit) {
    bool swap = swap_default != 0;
    for (; *text; ++text) {
        Uint16 code = *text;
        if (code == kNativeMark || code == kSwappedMark) {
            swap = code == kSwappedMark;
            continue;
        }
        if (swap)
            code = static_cast<Uint16>((code << 8) | (code >> 8));
        if (!visit(code))
            return;
    }
}

struct Extent {
    long long width = 0;
    bool loaded = false; // every glyph's metrics could be loaded
};

// The text's width from its glyphs' metrics. A renderer measures with
// `wanted` asking for the coverage images as well, so that each uncached
// glyph is loaded through FreeType once rather than once for its metrics and
// again for its image; a glyph whose image fails still measures when its
// metrics were had, as it would without the images.
Extent measure(dux_OutlineFont *font, const Uint16 *text, int wanted = DUX_GLYPH_METRICS) {
    Extent extent;
    if (!font || !text || !dux::detail::outline_library())
        return extent;
    const long long bold = (font->style & DUX_OUTLINE_BOLD) ? font->bold_extra : 0;
    long long x = 0, left = 0, right = 0;
    bool loaded = true;
    for_each_code(text, [&](Uint16 code) {
        if (find_glyph(font, code, wanted) && !(font->last_found->have & DUX_GLYPH_METRICS)) {
            loaded = false;
            return false;
        }
        const dux_OutlineGlyph &g = *font->last_found;
        left = std::min(left, x + g.min_x);
        x += bold;
        right = std::max(right, x + std::max(g.advance, g.max_x));
        x += g.advance;
        return true;
    });
    if (loaded) {
        extent.width = right - left;
        extent.loaded = true;
    }
    return extent;
}

bool fits16(long long v) { return v >= 0 && v <= 0xFFFF; }

// Combines one glyph's coverage into a surface of w x h pixels of type Pixel,
// its image's left column at `left` and first row at glyph.top_offset; rows
// and columns outside the surface are not written.
template <class Pixel, class Ink>
void stamp_glyph(Pixel *pixels, long pitch, int w, int h, const dux_OutlineGlyph &glyph,
                 long long left, const Ink &ink) {
    const FT_Bitmap &image = glyph.coverage;
    if (!image.buffer)
        return;
    const long long top = glyph.top_offset;
    const long long c0 = std::max(0LL, -left);
    const long long c1 = std::min<long long>(image.width, w - left);
    const long long r0 = std::max(0LL, -top);
    const long long r1 = std::min<long long>(image.rows, h - top);
    for (long long r = r0; r < r1; ++r) {
        const unsigned char *from = image.buffer + r * image.pitch;
        Pixel *to = pixels + (top + r) * pitch + left;
        for (long long k = c0; k < c1; ++k)
            to[k] |= ink[from[k]];
    }
}

// Rows `first` onward, `count` of them, set to `value` across the surface.
template <class Pixel>
void fill_rows(Pixel *pixels, long pitch, int w, int h, long long first, long long count,
               Pixel value) {
    const long long r0 = std::max(0LL, first);
    const long long r1 = std::min<long long>(h, first + count);
    for (long long r = r0; r < r1; ++r)
        dux::detail::fill_elements(pixels + r * pitch, w, value);
}

// The blended ink at level 255: the colour bits with the coverage as alpha,
// computed rather than looked up, so that the compiler may combine several
// pixels per instruction. The bytes are those of the table it stands for.
struct OpaqueBlendInk {
    Uint32 colour;
    Uint32 operator[](unsigned char v) const { return colour | v; }
};

// Every glyph of the text, then the underline, through `ink` (a table from
// coverage byte to stored value) and `underline` (the value of its rows).
template <class Pixel, class Ink>
void draw_text(dux_OutlineFont *font, const Uint16 *text, SDL_Surface *surface, const Ink &ink,
               Pixel underline) {
    auto *pixels = static_cast<Pixel *>(surface->pixels);
    const long pitch = surface->pitch / static_cast<long>(sizeof(Pixel));
    const int w = surface->w, h = surface->h;
    const long long bold = (font->style & DUX_OUTLINE_BOLD) ? font->bold_extra : 0;
    long long x = 0;
    bool first = true;
    for_each_code(text, [&](Uint16 code) {
        const bool was_first = first;
        first = false;
        if (find_glyph(font, code, DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE))
            return true;
        const dux_OutlineGlyph &g = *font->last_found;
        if (was_first && g.min_x < 0)
            x -= g.min_x;
        stamp_glyph(pixels, pitch, w, h, g, x + g.min_x, ink);
        x += g.advance + bold;
        return true;
    });
    if (font->style & DUX_OUTLINE_UNDERLINE) {
        long long row = static_cast<long long>(font->ascent) - font->underline_top - 1;
        if (row > h)
            row = static_cast<long long>(h) - font->underline_rows - 1;
        fill_rows(pixels, pitch, w, h, row, font->underline_rows, underline);
    }
}

// The surface a text of `width` renders into, or null when SDL cannot make
// or address it.
SDL_Surface *new_text_surface(long long width, int height, Mode mode) {
    const int depth = mode == Mode::Blended ? 32 : 8;
    const long long pitch = (width * (depth / 8) + 3) & ~3LL;
    if (height <= 0 || pitch > 0xFFFF || pitch * height > INT_MAX)
        return nullptr;
    if (mode == Mode::Blended)
        return SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(width), height, 32, 0xFF000000,
                                    0x00FF0000, 0x0000FF00, 0x000000FF);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(width), height, 8, 0, 0, 0, 0);
}

void render_solid(dux_OutlineFont *font, const Uint16 *text, SDL_Surface *surface, SDL_Color fg,
                  SDL_Color bg) {
    SDL_Color colours[2] = {bg, fg};
    SDL_SetColors(surface, colours, 0, 2);
    Uint8 ink[256];
    for (int v = 0; v < 256; ++v)
        ink[v] = v >= 128 ? 1 : 0;
    draw_text<Uint8>(font, text, surface, ink, 1);
}

void render_shaded(dux_OutlineFont *font, const Uint16 *text, SDL_Surface *surface, SDL_Color fg,
                   SDL_Color bg) {
    SDL_Color ramp[256];
    Uint8 ink[256];
    for (int i = 0; i < 256; ++i) {
        ramp[i].r = static_cast<Uint8>(bg.r + i * (fg.r - bg.r) / 255);
        ramp[i].g = static_cast<Uint8>(bg.g + i * (fg.g - bg.g) / 255);
        ramp[i].b = static_cast<Uint8>(bg.b + i * (fg.b - bg.b) / 255);
        ramp[i].unused = 0;
        ink[i] = static_cast<Uint8>(i);
    }
    SDL_SetColors(surface, ramp, 0, 256);
    draw_text<Uint8>(font, text, surface, ink, 255);
}

void render_blended(dux_OutlineFont *font, const Uint16 *text, SDL_Surface *surface, SDL_Color fg,
                    SDL_Color bg, int level) {
    // A new software surface is never the screen and needs no lock: its rows
    // are set directly, at a fraction of SDL_FillRect's cost on rows this
    // long, with nothing to refresh.
    const Uint32 paper = SDL_MapRGBA(surface->format, bg.r, bg.g, bg.b, 0);
    fill_rows(static_cast<Uint32 *>(surface->pixels), surface->pitch / 4, surface->w, surface->h,
              0, surface->h, paper);
    const Uint32 colour = static_cast<Uint32>(fg.r) << 24 | static_cast<Uint32>(fg.g) << 16 |
                          static_cast<Uint32>(fg.b) << 8;
    if (level == 255)
        return draw_text<Uint32>(font, text, surface, OpaqueBlendInk{colour}, colour | 255u);
    Uint32 ink[256];
    for (int v = 0; v < 256; ++v)
        ink[v] = colour | static_cast<Uint32>(v * level / 255);
    draw_text<Uint32>(font, text, surface, ink, colour | static_cast<Uint32>(level));
}

} // namespace

void dux_OutlineSolidMode(void) { render_mode = Mode::Solid; }
void dux_OutlineShadedMode(void) { render_mode = Mode::Shaded; }
void dux_OutlineBlendedMode(void) { render_mode = Mode::Blended; }
void dux_OutlineSwapUnicode(int swapped) { swap_default = swapped; }

SDL_Rect dux_OutlineMeasure(dux_OutlineFont *font, const Uint16 *text) {
    if (!font) {
        SDL_SetError("%s", kNullFont);
        return SDL_Rect{};
    }
    const Extent extent = measure(font, text);
    if (!extent.loaded)
        return SDL_Rect{};
    if (!fits16(extent.width) || !fits16(font->height)) {
        SDL_SetError("%s", kOutOfMemory);
        return SDL_Rect{};
    }
    return SDL_Rect{0, 0, static_cast<Uint16>(extent.width), static_cast<Uint16>(font->height)};
}

SDL_Rect dux_OutlineMeasureLatin1(dux_OutlineFont *font, const char *text) {
    if (!font || !text)
        return dux_OutlineMeasure(font, nullptr);
    Uint16 *unicode = dux_Latin1ToUnicodeDup(text);
    if (!unicode)
        return SDL_Rect{};
    const SDL_Rect size = dux_OutlineMeasure(font, unicode);
    std::free(unicode);
    return size;
}

SDL_Surface *dux_OutlineRenderAlpha(dux_OutlineFont *font, const Uint16 *text, SDL_Color fg,
                                    SDL_Color bg, int level) {
    if (!font)
        return fail<SDL_Surface>(kNullFont);
    if (font->height > dux::detail::line_box_rows(font))
        return fail<SDL_Surface>(kOutOfMemory);
    const Extent extent = measure(font, text, DUX_GLYPH_METRICS | DUX_GLYPH_COVERAGE);
    if (extent.width == 0)
        return fail<SDL_Surface>(kZeroWidth);
    SDL_Surface *surface = new_text_surface(extent.width, font->height, render_mode);
    if (!surface)
        return fail<SDL_Surface>(kOutOfMemory);
    switch (render_mode) {
    case Mode::Solid:
        render_solid(font, text, surface, fg, bg);
        break;
    case Mode::Shaded:
        render_shaded(font, text, surface, fg, bg);
        break;
    case Mode::Blended:
        render_blended(font, text, surface, fg, bg, std::clamp(level, 0, 255));
        break;
    }
    return surface;
}

SDL_Surface *dux_OutlineRender(dux_OutlineFont *font, const Uint16 *text, SDL_Color fg,
                               SDL_Color bg) {
    return dux_OutlineRenderAlpha(font, text, fg, bg, 255);
}
