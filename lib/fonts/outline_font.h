/*
 * The outline font record and its glyph cache, shared by the files that open,
 * measure and render outline fonts. Programs never see it: the public header
 * declares dux_OutlineFont opaque, so only the library needs FreeType's
 * headers.
 *
 * Ownership: a font owns its FreeType face, its FreeType stream record, every
 * coverage image in its cache and, when asked to, the SDL_RWops it reads. The
 * face reads the font's bytes through the stream record until it is closed.
 *
 * Pixel values from FreeType's 26.6 fixed point: floor_px(v) drops the six
 * fraction bits (rounding toward minus infinity), ceil_px(v) rounds up.
 */
#ifndef DUX_FONTS_OUTLINE_FONT_H
#define DUX_FONTS_OUTLINE_FONT_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include "dux.h"

/* What a cached glyph record holds. */
enum {
    DUX_GLYPH_COVERAGE = 0x02, /* the 8-bit coverage image */
    DUX_GLYPH_METRICS = 0x10   /* the box, advance and top_offset */
};

/* One cached glyph in the font's current size and style. */
struct dux_OutlineGlyph {
    int have;                 /* DUX_GLYPH_* flags of what is valid */
    unsigned int glyph_index; /* FreeType's index, 0 until looked up */
    FT_Bitmap coverage;       /* one byte per pixel, 0 to 255; buffer owned */
    int min_x, max_x;         /* left and right edge relative to the pen */
    int min_y, max_y;         /* bottom and top edge relative to the baseline */
    int top_offset;           /* surface row of the coverage image's first row */
    int advance;              /* pen advance */
    Uint16 code;              /* the character held, 0 when empty */
};

/*
 * Codes 0 to 255 each have a record of their own. Codes above share a
 * direct-mapped table of kWideSlots records (code modulo kWideSlots), so that
 * text outside Latin-1 is loaded once per character as well; only codes that
 * collide in a slot reload each other. The table is made on first use; if it
 * cannot be, every such code falls back to the one `spare` record.
 */
constexpr int kWideSlots = 1024;

struct dux_OutlineFont {
    FT_Face face;
    int height;     /* pixel height of a rendered line */
    int ascent;     /* top of the line to the baseline */
    int descent;    /* baseline downward, negative below it */
    int line_step;  /* recommended distance between baselines */
    Uint8 style;    /* DUX_OUTLINE_* flags */
    int bold_extra; /* y pixels per em / 10 */
    float slant;    /* italic shift at full height: 0.207 x height */
    int underline_top;
    int underline_rows; /* at least 1 */
    dux_OutlineGlyph *last_found;
    dux_OutlineGlyph cache[256];
    dux_OutlineGlyph spare;
    SDL_RWops *source;
    int close_source;
    FT_Open_Args open_args;
    int strike;             /* the selected bitmap strike of a face without outlines */
    FT_Stream stream;       /* reads `source` from `source_start` on */
    long source_start;      /* the stream's position at opening */
    dux_OutlineGlyph *wide; /* kWideSlots records for codes above 255 */
    unsigned long loads;    /* glyphs loaded through FreeType so far */
    size_t image_bytes;     /* bytes of the coverage images cached */
};

namespace dux::detail {

// What a font's metrics may make the renderer allocate. A line of any sane
// face fits a box of a few ems: the tallest line of the DejaVu faces,
// mathematics included, is 4.3 ems high and their widest glyph 3.6 ems wide.
// Eight ems each way, plus a few pixels for rounding at the smallest sizes,
// admits every such face untouched and refuses what a hostile head table
// makes of its units (an em of 16 units with a bounding box of 8191 is a line
// of 1024 ems). A line higher than the box is not rendered, a glyph image
// wider or higher is left out.
constexpr int kLineBoxEms = 8;
constexpr int kLineBoxSlack = 8;
inline long long line_box(unsigned ppem) {
    return static_cast<long long>(kLineBoxEms) * ppem + kLineBoxSlack;
}
inline long long line_box_rows(const dux_OutlineFont *font) {
    return line_box(font->face->size->metrics.y_ppem);
}
inline long long line_box_columns(const dux_OutlineFont *font) {
    return line_box(font->face->size->metrics.x_ppem);
}

// The coverage images a font keeps at once, in bytes: every Latin-1 and wide
// record at a hundred pixels per em, or one image of the largest kind a glyph
// may have (kMaxGlyphPixels). An image that takes the cache past it empties
// the images of every other record, which are rendered again when next
// drawn; metrics stay.
constexpr size_t kGlyphCacheBudget = size_t{16} << 20;
constexpr long long kMaxGlyphPixels = 1LL << 24;

inline int floor_px(FT_Pos v) { return static_cast<int>((v & -64) / 64); }
inline int ceil_px(FT_Pos v) { return static_cast<int>(((v + 63) & -64) / 64); }

// The engine's library handle, or null before dux_OutlineEngineStart.
FT_Library outline_library();

// The exit-time stop of the engine (also for tests, to return to the state
// before the start); and how many times a stop was registered with atexit.
void outline_engine_stop();
int outline_exit_registrations();

// Looks `code` up in the cache, loading from FreeType what `wanted` (DUX_GLYPH_*
// flags) asks for and the record lacks. 0, or FreeType's error code; either way
// font->last_found is the record chosen.
FT_Error find_glyph(dux_OutlineFont *font, Uint16 code, int wanted);

// Smears each row of `image` (one byte per pixel) right `times` times, as
// bold does: `times` passes of byte[k] = min(255, byte[k] + byte[k - 1]) from
// the right end down, computed in one pass.
void smear_bold(FT_Bitmap &image, int times);

// Empties every cached record, freeing the coverage images.
void flush_glyph_cache(dux_OutlineFont *font);

// Frees the wide table too: for closing.
void release_glyph_cache(dux_OutlineFont *font);

} // namespace dux::detail

#endif
