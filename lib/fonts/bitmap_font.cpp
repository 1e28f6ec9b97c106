/*
 * Bitmap fonts: the glyph image, where its glyphs lie, and its colour.
 *
 * The glyph image
 * ---------------
 * A font owns one surface. By default it is the caller's image converted to
 * the display format, so that every glyph blit is a plain copy; TWO_COLOUR then
 * reduces it to an 8-bit image whose palette alone gives the glyph colour.
 * KEEP_FORMAT and MARKED keep the caller's pixel format instead (a copy, or the
 * caller's surface itself under ADOPT).
 *
 *   caller's surface --KEEP_FORMAT/MARKED--> same surface (ADOPT) or a copy
 *                    --otherwise---------->  display format [--> two colours]
 *
 * Ownership: without ADOPT the caller's surface is only read. With ADOPT it is
 * the library's from the call on: the font keeps it when it uses it as it is,
 * and it is freed once a converted image exists or creation has failed. Every
 * failure frees whatever creation had made, so nothing leaks either way.
 *
 * Marker runs
 * -----------
 * In the marked layout row 0 carries runs of the marker colour, the colour of
 * pixel (0, 0). Each run is recorded as its first column and the first column
 * after it:
 *
 *   row 0    M M . . . . . M M . . M M .      M: marker colour
 *   column   0 1 2 3 4 5 6 7 8 9 ...
 *   runs     [0, 2)         [7, 9)  [12, 14)
 *
 * A run that reaches the image's last column records that column as its end,
 * there being no column after it. At most 256 runs are recorded; glyph k lies
 * between runs k and k + 1 (see bitmap_text.cpp).
 *
 * Background
 * ----------
 * The bottom-left pixel is the background, the colour that is no glyph: the
 * colour key, the pixels that recolouring leaves alone, and index 0 of a
 * two-colour image. Finding the runs and reading the background are the only
 * reads of the image at creation; both happen under one lock, since an image
 * that must be locked (run-length encoded) has no pixels until it is.
 */
#include <SDL_image.h>

#include <new>

#include "dux.h"
#include "surface/convention.h"
#include "surface/depth.h"
#include "surface/short_text.h"

using namespace dux::detail;

namespace {

constexpr int kGridCells = 256;
constexpr int kMaxRuns = 256; // the marks table holds two positions per run

// ---- Two-colour images -----------------------------------------------------

// Index 0 where the source pixel is the background, 1 everywhere else.
template <class Px>
void two_colour_kernel(const Uint8 *src, int src_pitch, Uint8 *dst, int dst_pitch, int w, int h,
                       Uint32 background, Px px) {
    for (int y = 0; y < h; ++y, src += src_pitch, dst += dst_pitch)
        for (int x = 0; x < w; ++x)
            dst[x] = px.load(src + x * Px::kBytes) == background ? 0 : 1;
}

// A new 8-bit image of `converted` with palette black, white; null with the
// error set on failure. `converted` stays the caller's to free.
SDL_Surface *two_colour_image(SDL_Surface *converted) {
    SDL_Surface *image =
        SDL_CreateRGBSurface(SDL_SWSURFACE, converted->w, converted->h, 8, 0, 0, 0, 0);
    if (image == nullptr)
        return fail<SDL_Surface>(kOutOfMemory);
    SDL_Color black_white[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    SDL_SetColors(image, black_white, 0, 2);

    OwnImageLock lock(converted);
    if (!lock.held()) {
        SDL_FreeSurface(image);
        return fail<SDL_Surface>(kLockingError);
    }
    const Uint32 background = dux_ReadPixel(converted, 0, converted->h - 1);
    with_depth(converted->format, [&](auto px) {
        two_colour_kernel(static_cast<const Uint8 *>(converted->pixels), converted->pitch,
                          static_cast<Uint8 *>(image->pixels), image->pitch, converted->w,
                          converted->h, background, px);
    });
    return image;
}

// SDL converts by blitting, and a colour-keyed, run-length encoded source
// whose clip rectangle is empty is a state its blitters are not made for. A
// conversion takes the whole image anyway, so it runs with the clip rectangle
// open, and the caller's rectangle is put back afterwards.
template <class Convert> SDL_Surface *convert_whole(SDL_Surface *source, Convert &&convert) {
    const SDL_Rect callers_clip = source->clip_rect;
    SDL_SetClipRect(source, nullptr);
    SDL_Surface *converted = convert(source);
    SDL_Rect restored = callers_clip;
    SDL_SetClipRect(source, &restored);
    return converted;
}

bool keeps_format(int flags) { return (flags & (DUX_FONT_KEEP_FORMAT | DUX_FONT_MARKED)) != 0; }

// The image the font will own, made from `source` as the flags say; null with
// the error set on failure. Never frees `source`: it may be the result.
SDL_Surface *glyph_image(SDL_Surface *source, int flags) {
    if (keeps_format(flags)) {
        SDL_Surface *image =
            (flags & DUX_FONT_ADOPT) != 0 ? source : convert_whole(source, dux_DuplicateSurface);
        return image != nullptr ? image : fail<SDL_Surface>(kOutOfMemory);
    }
    SDL_Surface *converted = convert_whole(source, SDL_DisplayFormat);
    if (converted == nullptr)
        return fail<SDL_Surface>(kOutOfMemory);
    if ((flags & DUX_FONT_TWO_COLOUR) == 0)
        return converted;
    SDL_Surface *image = two_colour_image(converted);
    SDL_FreeSurface(converted);
    return image;
}

// ---- Layouts ---------------------------------------------------------------

void lay_out_grid(dux_BitmapFont *font) {
    const SDL_Surface *s = font->surface;
    font->top_row = 0;
    font->cell_width = static_cast<Sint16>(s->w / kGridCells);
    font->cell_height = static_cast<Sint16>(s->h);
    font->glyph_count = kGridCells;
    font->marks = nullptr;
}

// The runs themselves are found later, under the lock (find_marker_runs).
void lay_out_marked(dux_BitmapFont *font) {
    font->top_row = 1;
    font->cell_width = 0;
    font->cell_height = static_cast<Sint16>(font->surface->h - 1);
    font->glyph_count = 0;
}

// Records the runs of the row's first pixel value in marks (two entries per
// run, at most kMaxRuns runs) and returns their number. `row` holds `width`
// pixels, width >= 1.
template <class Px> int scan_marker_runs(const Uint8 *row, int width, Px px, Sint16 *marks) {
    const Uint32 marker = px.load(row);
    auto is_marker = [&](int x) { return px.load(row + x * Px::kBytes) == marker; };
    int runs = 0;
    for (int x = 0; x < width && runs < kMaxRuns; ++x) {
        if (!is_marker(x))
            continue;
        marks[2 * runs] = static_cast<Sint16>(x);
        while (x < width - 1 && is_marker(x))
            ++x;
        // x is now the first column after the run, or the last column when
        // the run reaches it; the loop's ++x steps past it either way.
        marks[2 * runs + 1] = static_cast<Sint16>(x);
        ++runs;
    }
    return runs;
}

void find_marker_runs(dux_BitmapFont *font) {
    SDL_Surface *s = font->surface;
    if (s->w < 1 || s->h < 1)
        return;
    with_depth(s->format, [&](auto px) {
        font->glyph_count = static_cast<Sint16>(
            scan_marker_runs(static_cast<const Uint8 *>(s->pixels), s->w, px, font->marks));
    });
}

// Finds the runs (marked layout) and reads the background under one lock;
// false, with neither done, when the lock fails.
bool read_glyph_image(dux_BitmapFont *font, bool marked) {
    OwnImageLock lock(font->surface);
    if (!lock.held())
        return false;
    if (marked)
        find_marker_runs(font);
    font->background = dux_ReadPixel(font->surface, 0, font->surface->h - 1);
    return true;
}

// ---- Recolouring -----------------------------------------------------------

template <class Px>
void recolour_kernel(Uint8 *row, int pitch, int w, int h, Uint32 background, Uint32 colour,
                     Px px) {
    for (int y = 0; y < h; ++y, row += pitch)
        for (Uint8 *p = row; p < row + w * Px::kBytes; p += Px::kBytes)
            if (px.load(p) != background)
                px.store(p, colour);
}

} // namespace

dux_BitmapFont *dux_CreateBitmapFont(SDL_Surface *source, int flags) {
    const bool adopt = (flags & DUX_FONT_ADOPT) != 0;
    const bool marked = (flags & DUX_FONT_MARKED) != 0;

    if (source == nullptr)
        return fail<dux_BitmapFont>(kNullSurface);
    // SDL's converters cannot read every surface SDL will make, and the
    // font's own code writes whole bytes only: either would read or write
    // outside the image, so such an image gives no font.
    if (!dux_SurfaceIsConvertible(source) ||
        (keeps_format(flags) && !writable_depth(source->format))) {
        if (adopt)
            SDL_FreeSurface(source);
        return fail<dux_BitmapFont>(kUnsupportedFormat);
    }
    auto *font = new (std::nothrow) dux_BitmapFont{};
    if (font == nullptr) {
        if (adopt)
            SDL_FreeSurface(source);
        return fail<dux_BitmapFont>(kOutOfMemory);
    }
    font->surface = glyph_image(source, flags);
    if (adopt && font->surface != source)
        SDL_FreeSurface(source); // converted, or creation failed
    if (font->surface == nullptr) {
        delete font;
        return nullptr;
    }

    if (marked) {
        font->marks = new (std::nothrow) Sint16[2 * kMaxRuns];
        if (font->marks == nullptr) {
            dux_CloseBitmapFont(font);
            return fail<dux_BitmapFont>(kOutOfMemory);
        }
        lay_out_marked(font);
    } else {
        lay_out_grid(font);
    }

    // An image that cannot be read still gives a font: without runs, with
    // background 0 and no colour key, it draws nothing wrong.
    if (read_glyph_image(font, marked) && (flags & (DUX_FONT_KEYED | DUX_FONT_MARKED)) != 0)
        SDL_SetColorKey(font->surface, SDL_SRCCOLORKEY, font->background);
    return font;
}

dux_BitmapFont *dux_OpenBitmapFont(const char *path, int flags) {
    SDL_Surface *image = IMG_Load(path);
    // A file that decodes to a surface SDL cannot convert is as unreadable
    // as one that does not decode at all.
    if (image != nullptr && !dux_SurfaceIsConvertible(image)) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
    if (image == nullptr) {
        dux_FormatError("DUX - Couldn't load font file: %s", path);
        return nullptr;
    }
    return dux_CreateBitmapFont(image, flags | DUX_FONT_ADOPT);
}

void dux_CloseBitmapFont(dux_BitmapFont *font) {
    if (font == nullptr)
        return;
    SDL_FreeSurface(font->surface);
    delete[] font->marks;
    delete font;
}

void dux_SetBitmapFontColour(dux_BitmapFont *font, Uint8 r, Uint8 g, Uint8 b) {
    if (font == nullptr)
        return;
    SDL_Surface *s = font->surface;
    if (s->format->palette != nullptr) {
        // Entry 0 is a two-colour image's background, entry 1 its glyphs.
        SDL_Color entries[2] = {{0, 0, 0, 0}, {r, g, b, 0}};
        SDL_SetColors(s, entries, 0, 2);
        return;
    }
    // Three-byte images keep their colours: recolouring is defined for
    // palette and whole-word pixels only, and a 24-bit font is recoloured by
    // creating it in the display format instead.
    if (s->format->BytesPerPixel == 3)
        return;
    const Uint32 colour = SDL_MapRGB(s->format, r, g, b);
    // An SDL that run-length encodes a font drawn with alpha (after its first
    // blit) leaves it without pixels until it is locked.
    OwnImageLock lock(s);
    if (!lock.held())
        return;
    with_depth(s->format, [&](auto px) {
        recolour_kernel(static_cast<Uint8 *>(s->pixels), s->pitch, s->w, s->h, font->background,
                        colour, px);
    });
}

void dux_SetBitmapFontAlpha(dux_BitmapFont *font, Uint8 alpha) {
    SDL_SetAlpha(font->surface, SDL_SRCALPHA | SDL_RLEACCEL, alpha);
}
