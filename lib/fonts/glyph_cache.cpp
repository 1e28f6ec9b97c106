/*
 * The glyph cache: each character's metrics and 8-bit coverage image, loaded
 * and rendered by FreeType once per font, size and style, and shared by
 * measuring, by every render mode and by dux_OutlineGlyphBox. Everything goes
 * through find_glyph.
 *
 * A record holds what it was asked for so far (metrics, coverage or both);
 * asking for more loads the glyph again and adds the rest. Style and size
 * changes empty the whole cache, since both change the glyphs.
 *
 * Metrics, in pixels from the glyph slot's 26.6 values:
 *
 *   outline glyph   min_x = floor(bearing x)     max_x = min_x + ceil(width)
 *                   max_y = floor(bearing y)     min_y = max_y - ceil(height)
 *                   top_offset = font ascent - max_y
 *   bitmap strike   min_x = floor(bearing x)     max_x = min_x + ceil(advance)
 *                   max_y = floor(bearing y)     min_y = max_y - strike height
 *                   top_offset = 0
 *   both            advance = ceil(advance); bold adds bold_extra to max_x,
 *                   italic ceil(slant)
 *
 * Coverage images are one byte per pixel. A 1-bit image (a bitmap strike)
 * is widened, each set bit becoming 255. Bold smears each row right
 * bold_extra times (byte[k] += byte[k - 1], saturating, from the right end
 * down), so strokes thicken by bold_extra columns; the image is widened by
 * that first, and by ceil(slant) for italic, whose outline is slanted before
 * rendering with the shear x' = x + (slant / height) * y.
 *
 * A glyph whose image cannot be made keeps its metrics: it measures, and is
 * left out of rendered text.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "fonts/outline_font.h"
#include "surface/short_text.h"

#include FT_OUTLINE_H

namespace {

using dux::detail::ceil_px;
using dux::detail::floor_px;

constexpr int kInvalidHandle = 0x20; // FreeType's Invalid_Handle
constexpr int kOutOfMemory = 0x40;   // FreeType's Out_Of_Memory
constexpr int kUnsupported = 0x07;   // FreeType's Unimplemented_Feature

void empty(dux_OutlineGlyph &glyph) {
    std::free(glyph.coverage.buffer);
    glyph = dux_OutlineGlyph{};
}

bool occupied(const dux_OutlineGlyph &glyph) { return glyph.have != 0 || glyph.coverage.buffer; }

// The record for `code`: its own below 256, its slot of the wide table above
// (made on first use), or the spare when that table cannot be made. A record
// that holds another code is emptied for this one.
dux_OutlineGlyph &record_for(dux_OutlineFont *font, Uint16 code) {
    if (code <= 255)
        return font->cache[code];
    if (!font->wide)
        font->wide = static_cast<dux_OutlineGlyph *>(
            std::calloc(kWideSlots, sizeof(dux_OutlineGlyph)));
    dux_OutlineGlyph &glyph = font->wide ? font->wide[code % kWideSlots] : font->spare;
    if (glyph.code != code && occupied(glyph))
        empty(glyph);
    return glyph;
}

void set_metrics(const dux_OutlineFont *font, const FT_GlyphSlot slot, dux_OutlineGlyph &glyph) {
    const FT_Glyph_Metrics &m = slot->metrics;
    glyph.min_x = floor_px(m.horiBearingX);
    glyph.max_y = floor_px(m.horiBearingY);
    glyph.advance = ceil_px(m.horiAdvance);
    if (FT_IS_SCALABLE(font->face)) {
        glyph.max_x = glyph.min_x + ceil_px(m.width);
        glyph.min_y = glyph.max_y - ceil_px(m.height);
        glyph.top_offset = font->ascent - glyph.max_y;
    } else {
        glyph.max_x = glyph.min_x + ceil_px(m.horiAdvance);
        glyph.min_y = glyph.max_y - font->face->available_sizes[font->strike].height;
        glyph.top_offset = 0;
    }
    if (font->style & DUX_OUTLINE_BOLD)
        glyph.max_x += font->bold_extra;
    if (font->style & DUX_OUTLINE_ITALIC)
        glyph.max_x += static_cast<int>(std::ceil(font->slant));
}

void slant_outline(const dux_OutlineFont *font, FT_GlyphSlot slot) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || font->height <= 0)
        return;
    FT_Matrix shear;
    shear.xx = 1 << 16;
    shear.xy = static_cast<FT_Fixed>(std::floor(font->slant * 65536.0f)) / font->height;
    shear.yx = 0;
    shear.yy = 1 << 16;
    FT_Outline_Transform(&slot->outline, &shear);
}

// FreeType allocates and clears a glyph's whole image before drawing it, and
// a hostile outline can reach across gigabytes of pixels. Images of more than
// kMaxGlyphPixels (a 4096-pixel square, some 3000 points at 96 dpi) are
// refused, which leaves the glyph out of rendered text.
constexpr long long kMaxGlyphPixels = 1LL << 24;

bool too_big_to_render(const FT_GlyphSlot slot) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const long long columns = ((static_cast<long long>(box.xMax) + 63) >> 6) - (box.xMin >> 6);
    const long long rows = ((static_cast<long long>(box.yMax) + 63) >> 6) - (box.yMin >> 6);
    return columns * rows > kMaxGlyphPixels;
}

// Copies the slot's bitmap into the record's own one-byte-per-pixel image,
// `extra` columns wider than the source. Only 1-bit and 8-bit images are
// understood; any other kind is refused rather than misread.
FT_Error copy_coverage(const FT_Bitmap &source, int extra, dux_OutlineGlyph &glyph) {
    const bool mono = source.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && source.pixel_mode != FT_PIXEL_MODE_GRAY)
        return kUnsupported;
    const long width = static_cast<long>(source.width) + extra;
    const long rows = source.rows;
    if (width > std::numeric_limits<int>::max() / 2 ||
        rows * std::max(width, 1L) > std::numeric_limits<int>::max())
        return kOutOfMemory;

    FT_Bitmap &image = glyph.coverage;
    image = source;
    image.buffer = nullptr;
    image.width = static_cast<unsigned int>(width);
    image.pitch = static_cast<int>(width);
    image.pixel_mode = FT_PIXEL_MODE_GRAY;
    image.num_grays = 256;
    if (rows == 0 || width == 0)
        return 0;
    image.buffer = static_cast<unsigned char *>(std::calloc(static_cast<size_t>(rows * width), 1));
    if (!image.buffer)
        return kOutOfMemory;

    const int step = source.pitch; // negative for images stored bottom up
    const unsigned char *from = source.buffer;
    if (step < 0)
        from -= static_cast<long>(step) * (rows - 1);
    for (long r = 0; r < rows; ++r, from += step) {
        unsigned char *to = image.buffer + r * width;
        if (mono) {
            for (unsigned int k = 0; k < source.width; ++k)
                to[k] = (from[k >> 3] & (0x80 >> (k & 7))) ? 255 : 0;
        } else {
            std::memcpy(to, from, source.width);
        }
    }
    return 0;
}

void smear_bold(FT_Bitmap &image, int times) {
    const int width = static_cast<int>(image.width);
    for (int t = 0; t < times; ++t)
        for (unsigned int r = 0; r < image.rows; ++r) {
            unsigned char *row = image.buffer + static_cast<long>(r) * image.pitch;
            for (int k = width - 1; k >= 1; --k)
                row[k] = static_cast<unsigned char>(std::min(255, row[k] + row[k - 1]));
        }
}

FT_Error load_glyph(dux_OutlineFont *font, Uint16 code, dux_OutlineGlyph &glyph, int wanted) {
    if (!font || !font->face)
        return kInvalidHandle;
    FT_Face face = font->face;
    if (glyph.glyph_index == 0)
        glyph.glyph_index = FT_Get_Char_Index(face, code);
    if (FT_Error error = FT_Load_Glyph(face, glyph.glyph_index, FT_LOAD_DEFAULT))
        return error;
    ++font->loads;
    FT_GlyphSlot slot = face->glyph;

    if ((wanted & DUX_GLYPH_METRICS) && !(glyph.have & DUX_GLYPH_METRICS)) {
        set_metrics(font, slot, glyph);
        glyph.have |= DUX_GLYPH_METRICS;
    }
    glyph.code = code; // what is completed stays, even if rendering fails
    if ((wanted & DUX_GLYPH_COVERAGE) && !(glyph.have & DUX_GLYPH_COVERAGE)) {
        const bool bold = font->style & DUX_OUTLINE_BOLD;
        const bool italic = font->style & DUX_OUTLINE_ITALIC;
        if (italic)
            slant_outline(font, slot);
        if (too_big_to_render(slot))
            return kOutOfMemory;
        if (FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
            return error;
        const int extra = (bold ? font->bold_extra : 0) +
                          (italic ? static_cast<int>(std::ceil(font->slant)) : 0);
        if (FT_Error error = copy_coverage(slot->bitmap, std::max(extra, 0), glyph)) {
            glyph.coverage = FT_Bitmap{};
            return error;
        }
        if (bold && glyph.coverage.buffer)
            smear_bold(glyph.coverage, font->bold_extra);
        glyph.have |= DUX_GLYPH_COVERAGE;
    }
    return 0;
}

} // namespace

FT_Error dux::detail::find_glyph(dux_OutlineFont *font, Uint16 code, int wanted) {
    dux_OutlineGlyph &glyph = record_for(font, code);
    font->last_found = &glyph;
    if ((glyph.have & wanted) == wanted)
        return 0;
    return load_glyph(font, code, glyph, wanted);
}

void dux::detail::flush_glyph_cache(dux_OutlineFont *font) {
    for (dux_OutlineGlyph &glyph : font->cache)
        if (occupied(glyph))
            empty(glyph);
    if (font->wide)
        for (int k = 0; k < kWideSlots; ++k)
            if (occupied(font->wide[k]))
                empty(font->wide[k]);
    if (occupied(font->spare))
        empty(font->spare);
    font->last_found = nullptr;
}

void dux::detail::release_glyph_cache(dux_OutlineFont *font) {
    flush_glyph_cache(font);
    std::free(font->wide);
    font->wide = nullptr;
}

int dux_OutlineGlyphBox(dux_OutlineFont *font, Uint16 code, int *min_x, int *max_x, int *min_y,
                        int *max_y, int *advance) {
    if (!font || dux::detail::find_glyph(font, code, DUX_GLYPH_METRICS))
        return -1;
    const dux_OutlineGlyph &glyph = *font->last_found;
    if (min_x)
        *min_x = glyph.min_x;
    if (max_x)
        *max_x = glyph.max_x;
    if (min_y)
        *min_y = glyph.min_y;
    if (max_y)
        *max_y = glyph.max_y;
    if (advance)
        *advance = glyph.advance;
    return 0;
}
