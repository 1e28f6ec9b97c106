/*
 * Outline fonts: the FreeType engine, and opening a face at a size.
 *
 * The engine is one FreeType library handle per process, made by the first
 * dux_OutlineEngineStart and released by a handler that runs at exit.
 *
 * A font reads its bytes through an SDL_RWops. FreeType sees them as a stream
 * of `size` bytes starting at offset 0; the font maps FreeType's offset o to
 * position source_start + o of the SDL_RWops, source_start being where the
 * stream stood when the font was opened, so a font file embedded in a larger
 * stream reads as a whole file would.
 *
 * Pixel metrics of a scalable face, with s its vertical scale at the size:
 *
 *   ascent    = ceil(bbox.yMax * s)     top of the tallest glyph
 *   descent   = ceil(bbox.yMin * s)     bottom of the lowest (negative)
 *   height    = ascent - descent + 1    rows of a rendered line
 *   line_step = ceil(face height * s)
 *   underline_top  = floor(underline_position * s)
 *   underline_rows = floor(underline_thickness * s), at least 1
 *
 * The ascent and descent come from the face's bounding box rather than its
 * ascender and descender, so that no glyph of the face reaches outside a line.
 *
 * A face without outlines has fixed bitmap strikes instead; its point size is
 * the index of a strike, and its line is as high as that strike's pixels.
 */
#include <cstdlib>
#include <cstring>

#include "fonts/outline_font.h"
#include "surface/short_text.h"

#include FT_TRUETYPE_TABLES_H

namespace {

using dux::detail::ceil_px;
using dux::detail::fail;
using dux::detail::fail_status;
using dux::detail::floor_px;
using dux::detail::kNullFont;
using dux::detail::kOutOfMemory;

constexpr const char *kCannotInit = "DUX - Couldn't init FreeType engine";
constexpr const char *kNotStarted = "DUX - Freetype not initialized";
constexpr const char *kCannotSeek = "DUX - Can't seek in font stream";
constexpr const char *kCannotOpenFace = "DUX - Couldn't open font face";
constexpr const char *kCannotSize = "DUX - Couldn't set font size";

constexpr int kDefaultDpi = 96;
constexpr float kSlantPerHeight = 0.207f;

FT_Library library = nullptr;
bool started = false;
bool exit_registered = false;
int exit_registrations = 0;

// FreeType's read callback. A count of 0 is a seek, answered 0 on success;
// otherwise the number of bytes read, 0 when the SDL_RWops fails.
unsigned long stream_read(FT_Stream stream, unsigned long offset, unsigned char *buffer,
                          unsigned long count) {
    auto *font = static_cast<dux_OutlineFont *>(stream->descriptor.pointer);
    const long position = font->source_start + static_cast<long>(offset);
    const bool sought = position >= 0 && position <= 0x7FFFFFFFL &&
                        SDL_RWseek(font->source, static_cast<int>(position), RW_SEEK_SET) >= 0;
    if (count == 0)
        return sought ? 0 : 1;
    if (!sought)
        return 0;
    const int read = SDL_RWread(font->source, buffer, 1, static_cast<int>(count));
    return read > 0 ? static_cast<unsigned long>(read) : 0;
}

// A negative face index asks FreeType only whether the data holds faces: the
// face it opens has no size and no glyph slot, and neither sizing nor loading
// a glyph can work on it (selecting a strike reads through the missing size).
bool usable(FT_Face face) { return face->size != nullptr && face->glyph != nullptr; }

// What a size decides about a line.
struct LineMetrics {
    int height, ascent, descent, line_step, underline_top, underline_rows;
};

int at_least_one(int rows) { return rows > 0 ? rows : 1; }

// The line metrics of a scalable face at `point_size`, or false when FreeType
// refuses the size.
bool size_scalable(FT_Face face, int point_size, int xdpi, int ydpi, LineMetrics &m) {
    const FT_F26Dot6 height = static_cast<FT_F26Dot6>(point_size) * 64;
    if (FT_Set_Char_Size(face, 0, height, static_cast<FT_UInt>(xdpi), static_cast<FT_UInt>(ydpi)))
        return false;
    const FT_Fixed s = face->size->metrics.y_scale;
    m.ascent = ceil_px(FT_MulFix(face->bbox.yMax, s));
    m.descent = ceil_px(FT_MulFix(face->bbox.yMin, s));
    m.height = m.ascent - m.descent + 1;
    m.line_step = ceil_px(FT_MulFix(face->height, s));
    m.underline_top = floor_px(FT_MulFix(face->underline_position, s));
    m.underline_rows = at_least_one(floor_px(FT_MulFix(face->underline_thickness, s)));
    return true;
}

// The strike `index` of a bitmap-only face, kept inside the face's table: past
// the end selects the last, a negative index the first. Selected by index
// rather than by pixel size, since a strike's height need not equal its pixels
// per em, which is what a size request matches.
bool size_strike(FT_Face face, int &index, LineMetrics &m) {
    if (face->num_fixed_sizes <= 0)
        return false;
    if (index >= face->num_fixed_sizes)
        index = face->num_fixed_sizes - 1;
    if (index < 0)
        index = 0;
    if (FT_Select_Size(face, index))
        return false;
    m.ascent = m.height = m.line_step = face->available_sizes[index].height;
    m.descent = 0;
    m.underline_top = floor_px(face->underline_position);
    m.underline_rows = at_least_one(floor_px(face->underline_thickness));
    return true;
}

// Sets the size and everything that follows from it; false, with the font's
// previous metrics kept, when the size is refused.
bool apply_size(dux_OutlineFont *font, int point_size, int xdpi, int ydpi) {
    LineMetrics m{};
    int strike = point_size;
    const bool sized = FT_IS_SCALABLE(font->face)
                           ? size_scalable(font->face, point_size, xdpi, ydpi, m)
                           : size_strike(font->face, strike, m);
    if (!sized)
        return false;
    if (!FT_IS_SCALABLE(font->face))
        font->strike = strike;
    font->height = m.height;
    font->ascent = m.ascent;
    font->descent = m.descent;
    font->line_step = m.line_step;
    font->underline_top = m.underline_top;
    font->underline_rows = m.underline_rows;
    font->bold_extra = font->face->size->metrics.y_ppem / 10;
    font->slant = kSlantPerHeight * static_cast<float>(font->height);
    return true;
}

} // namespace

FT_Library dux::detail::outline_library() { return started ? library : nullptr; }

void dux::detail::outline_engine_stop() {
    if (started) {
        FT_Done_FreeType(library);
        library = nullptr;
        started = false;
    }
}

int dux::detail::outline_exit_registrations() { return exit_registrations; }

int dux_OutlineEngineStart(void) {
    if (started)
        return 0;
    if (FT_Init_FreeType(&library))
        return fail_status(kCannotInit);
    started = true;
    if (!exit_registered) {
        exit_registered = std::atexit(dux::detail::outline_engine_stop) == 0;
        exit_registrations += exit_registered ? 1 : 0;
    }
    return 0;
}

dux_OutlineFont *dux_OutlineOpenStreamFace(SDL_RWops *source, int close_source, int point_size,
                                           int face_index, int xdpi, int ydpi) {
    if (!source)
        return nullptr; // SDL_RWFromFile has said why
    if (!started) {
        if (close_source)
            SDL_RWclose(source);
        return fail<dux_OutlineFont>(kNotStarted);
    }
    const int start = SDL_RWseek(source, 0, RW_SEEK_CUR);
    if (start < 0) {
        if (close_source)
            SDL_RWclose(source);
        return fail<dux_OutlineFont>(kCannotSeek);
    }

    auto *font = static_cast<dux_OutlineFont *>(std::calloc(1, sizeof(dux_OutlineFont)));
    if (!font) {
        if (close_source)
            SDL_RWclose(source);
        return fail<dux_OutlineFont>(kOutOfMemory);
    }
    font->source = source;
    font->close_source = close_source;
    font->source_start = start;

    font->stream = static_cast<FT_Stream>(std::calloc(1, sizeof(*font->stream)));
    if (!font->stream) {
        dux_OutlineClose(font);
        return fail<dux_OutlineFont>(kOutOfMemory);
    }
    const int end = SDL_RWseek(source, 0, RW_SEEK_END);
    if (end < 0 || SDL_RWseek(source, start, RW_SEEK_SET) < 0) {
        dux_OutlineClose(font);
        return fail<dux_OutlineFont>(kCannotSeek);
    }
    FT_Stream stream = font->stream;
    stream->base = nullptr;
    stream->pos = 0;
    stream->size = end > start ? static_cast<unsigned long>(end - start) : 0;
    stream->descriptor.pointer = font;
    stream->read = stream_read;
    stream->close = nullptr;

    font->open_args.flags = FT_OPEN_STREAM;
    font->open_args.stream = stream;
    if (FT_Open_Face(library, &font->open_args, face_index, &font->face)) {
        font->face = nullptr;
        dux_OutlineClose(font);
        return fail<dux_OutlineFont>(kCannotOpenFace);
    }
    if (!usable(font->face)) {
        dux_OutlineClose(font);
        return fail<dux_OutlineFont>(kCannotOpenFace);
    }
    if (!apply_size(font, point_size, xdpi, ydpi)) {
        dux_OutlineClose(font);
        return fail<dux_OutlineFont>(kCannotSize);
    }
    font->style = DUX_OUTLINE_NORMAL;
    return font;
}

dux_OutlineFont *dux_OutlineOpenStream(SDL_RWops *source, int close_source, int point_size,
                                       int xdpi, int ydpi) {
    return dux_OutlineOpenStreamFace(source, close_source, point_size, 0, xdpi, ydpi);
}

dux_OutlineFont *dux_OutlineOpenFileFace(const char *path, int point_size, int face_index,
                                         int xdpi, int ydpi) {
    return dux_OutlineOpenStreamFace(SDL_RWFromFile(path, "rb"), 1, point_size, face_index, xdpi,
                                     ydpi);
}

dux_OutlineFont *dux_OutlineOpenFile(const char *path, int point_size) {
    return dux_OutlineOpenFileFace(path, point_size, 0, kDefaultDpi, kDefaultDpi);
}

void dux_OutlineClose(dux_OutlineFont *font) {
    if (!font)
        return;
    dux::detail::release_glyph_cache(font);
    if (font->face)
        FT_Done_Face(font->face);
    std::free(font->stream);
    if (font->close_source && font->source)
        SDL_RWclose(font->source);
    std::free(font);
}

int dux_OutlineResizeDpi(dux_OutlineFont *font, int point_size, int xdpi, int ydpi) {
    if (!font)
        return fail_status(kNullFont);
    if (!font->face)
        return fail_status(kCannotSize);
    dux::detail::flush_glyph_cache(font);
    return apply_size(font, point_size, xdpi, ydpi) ? 0 : fail_status(kCannotSize);
}

int dux_OutlineResize(dux_OutlineFont *font, int point_size) {
    return dux_OutlineResizeDpi(font, point_size, kDefaultDpi, kDefaultDpi);
}

namespace {

// The value of `field` for a font, or `none` with "DUX - Null font".
template <class T, class Read> T read_font(const dux_OutlineFont *font, T none, Read &&field) {
    if (!font) {
        SDL_SetError("%s", kNullFont);
        return none;
    }
    return field(*font);
}

} // namespace

int dux_OutlineHeight(const dux_OutlineFont *font) {
    return read_font(font, 0, [](const dux_OutlineFont &f) { return f.height; });
}
int dux_OutlineAscent(const dux_OutlineFont *font) {
    return read_font(font, 0, [](const dux_OutlineFont &f) { return f.ascent; });
}
int dux_OutlineDescent(const dux_OutlineFont *font) {
    return read_font(font, 0, [](const dux_OutlineFont &f) { return f.descent; });
}
int dux_OutlineLineStep(const dux_OutlineFont *font) {
    return read_font(font, 0, [](const dux_OutlineFont &f) { return f.line_step; });
}

long dux_OutlineFaceCount(const dux_OutlineFont *font) {
    return read_font(font, 0L, [](const dux_OutlineFont &f) { return f.face->num_faces; });
}

long dux_OutlineIsMonospace(const dux_OutlineFont *font) {
    return read_font(font, 0L, [](const dux_OutlineFont &f) {
        return f.face->face_flags & FT_FACE_FLAG_FIXED_WIDTH;
    });
}

const char *dux_OutlineFamily(const dux_OutlineFont *font) {
    return read_font(font, static_cast<const char *>(nullptr),
                     [](const dux_OutlineFont &f) -> const char * { return f.face->family_name; });
}

const char *dux_OutlineStyleLabel(const dux_OutlineFont *font) {
    return read_font(font, static_cast<const char *>(nullptr),
                     [](const dux_OutlineFont &f) -> const char * { return f.face->style_name; });
}

void dux_OutlineSetStyle(dux_OutlineFont *font, int style) {
    if (!font)
        return;
    font->style = static_cast<Uint8>(style);
    dux::detail::flush_glyph_cache(font);
}

int dux_OutlineStyle(const dux_OutlineFont *font) {
    return read_font(font, 0, [](const dux_OutlineFont &f) { return static_cast<int>(f.style); });
}
