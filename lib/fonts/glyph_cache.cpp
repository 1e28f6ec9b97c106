/*
 * The glyph cache: each character's metrics and 8-bit coverage image, loaded
 * and rendered by FreeType once per font, size and style, and shared by
 * measuring, by every render mode and by dux_OutlineGlyphBox. Everything goes
 * through find_glyph.
 *
 * A record holds what it was asked for so far (metrics, coverage or both);
 * asking for more loads the glyph again and adds the rest. Style and size
 * changes empty the whole cache, since both change the glyphs. The images
 * together are kept within kGlyphCacheBudget bytes: the image that passes it
 * stays and every other goes, to be rendered again when next drawn, so a
 * text's pixels never depend on what the cache held.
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
 * down; computed in one pass, see smear_row), so strokes thicken by
 * bold_extra columns; the image is widened by that first, and by ceil(slant)
 * for italic, whose outline is slanted before
 * rendering with the shear x' = x + (slant / height) * y.
 *
 * A glyph whose image cannot be made keeps its metrics: it measures, and is
 * left out of rendered text.
 */
#include <algorithm>
#include <cassert>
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

size_t image_size(const FT_Bitmap &image) {
    return image.buffer ? static_cast<size_t>(image.pitch) * image.rows : 0;
}

void drop_image(dux_OutlineFont *font, dux_OutlineGlyph &glyph) {
    font->image_bytes -= image_size(glyph.coverage);
    std::free(glyph.coverage.buffer);
    glyph.coverage = FT_Bitmap{};
    glyph.have &= ~DUX_GLYPH_COVERAGE;
}

void empty(dux_OutlineFont *font, dux_OutlineGlyph &glyph) {
    drop_image(font, glyph);
    glyph = dux_OutlineGlyph{};
}

template <class Visit> void for_each_record(dux_OutlineFont *font, Visit &&visit) {
    for (dux_OutlineGlyph &glyph : font->cache)
        visit(glyph);
    if (font->wide)
        for (int k = 0; k < kWideSlots; ++k)
            visit(font->wide[k]);
    visit(font->spare);
}

// Counts a new image in; past the budget, every other record's image goes.
// The new one stays, since the caller is about to draw it: the cache then
// holds at most the budget, or that one image if it alone passes it (an
// outline image has at most kMaxGlyphPixels, the budget, before bold and
// italic widen it).
void keep_image(dux_OutlineFont *font, dux_OutlineGlyph &kept) {
    font->image_bytes += image_size(kept.coverage);
    if (font->image_bytes <= dux::detail::kGlyphCacheBudget)
        return;
    for_each_record(font, [&](dux_OutlineGlyph &glyph) {
        if (&glyph != &kept && glyph.coverage.buffer)
            drop_image(font, glyph);
    });
}

bool occupied(const dux_OutlineGlyph &glyph) { return glyph.have != 0 || glyph.coverage.buffer; }

// The record for `code`: its own below 256, its slot of the wide table above
// (made on first use), or the spare when that table cannot be made. A record
// that holds another code is emptied for this one.
dux_OutlineGlyph &record_for(dux_OutlineFont *font, Uint16 code) {
    if (code <= 255)
        return font->cache[code];
    if (!font->wide)
        font->wide =
            static_cast<dux_OutlineGlyph *>(std::calloc(kWideSlots, sizeof(dux_OutlineGlyph)));
    dux_OutlineGlyph &glyph = font->wide ? font->wide[code % kWideSlots] : font->spare;
    if (glyph.code != code && occupied(glyph))
        empty(font, glyph);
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
// a hostile outline can reach across gigabytes of pixels. Images wider or
// higher than the font's line box, or of more than kMaxGlyphPixels (a
// 4096-pixel square, some 3000 points at 96 dpi) are refused, which leaves
// the glyph out of rendered text.
bool too_big_to_render(const dux_OutlineFont *font, const FT_GlyphSlot slot) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const long long columns = ((static_cast<long long>(box.xMax) + 63) >> 6) - (box.xMin >> 6);
    const long long rows = ((static_cast<long long>(box.yMax) + 63) >> 6) - (box.yMin >> 6);
    return columns > dux::detail::line_box_columns(font) ||
           rows > dux::detail::line_box_rows(font) ||
           columns * rows > dux::detail::kMaxGlyphPixels;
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
    // A glyph with rows but no columns has no pixels to read (FreeType may
    // give it no buffer); only the bold widening makes its image, all clear.
    if (source.width == 0 || !source.buffer)
        return 0;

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

// The smear's weights: C(t, j) for the j at either end of 0..t where it is
// below 255, the rest of the window being weights that saturate any non-zero
// byte.
class SmearWeights {
  public:
    explicit SmearWeights(int t) : t_(t) {
        long long c = 1; // C(t, small_)
        while (small_ <= t && c < 255) {
            weight_[small_] = static_cast<int>(c);
            ++small_;
            c = c * (t - small_ + 1) / small_;
        }
        assert(small_ <= kMaxSmall);
    }
    int t() const { return t_; }
    // Weights below 255: j < small() at the left end, and their mirror images
    // t - j at the right end unless every weight is small.
    int small() const { return small_; }
    bool all_small() const { return small_ > t_; }
    int weight(int j) const { return weight_[j]; }

  private:
    // C(10, 5) = 252 is the largest weight below 255 with all weights small;
    // from t = 11 on, at most four at each end are.
    static constexpr int kMaxSmall = 11;
    int t_;
    int small_ = 0;
    int weight_[kMaxSmall] = {};
};

// One row smeared t times in place. A pass sets byte[k] to
// min(255, byte[k] + byte[k - 1]) from the right end down; as saturating
// sums of non-negative bytes nest, t passes give
//
//   byte'[k] = min(255, sum over j = 0..min(t, k) of C(t, j) * byte[k - j])
//
// Every weight from j = small to t - small is at least 255, so those terms
// saturate the sum as soon as one of their bytes is non-zero: a count of
// non-zero bytes in that window, slid down the row, stands in for them, and
// only the few small weights at the two ends are summed. Working from the
// right end down, everything read lies left of what has been written.
void smear_row(unsigned char *row, int width, const SmearWeights &w) {
    const int t = w.t(), small = w.small();
    const int near = small, far = t - small; // window of offsets [near, far]
    const bool window = !w.all_small();
    auto non_zero = [&](long i) { return i >= 0 && row[i] != 0 ? 1 : 0; };
    long count = 0;
    if (window)
        for (long i = std::max(0L, width - 1L - far); i <= width - 1L - near; ++i)
            count += non_zero(i);
    for (int k = width - 1; k >= 1; --k) {
        int sum = count > 0 ? 255 : 0;
        for (int j = 0; j < small && j <= k; ++j)
            sum += w.weight(j) * row[k - j];
        if (window)
            for (int j = std::max(0, t - k); j < small; ++j) // offsets t - j within the row
                sum += w.weight(j) * row[k - (t - j)];
        if (window)
            count +=
                non_zero(static_cast<long>(k) - 1 - far) - non_zero(static_cast<long>(k) - near);
        row[k] = static_cast<unsigned char>(std::min(255, sum));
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
        if (too_big_to_render(font, slot))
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
            dux::detail::smear_bold(glyph.coverage, font->bold_extra);
        glyph.have |= DUX_GLYPH_COVERAGE;
        keep_image(font, glyph);
    }
    return 0;
}

} // namespace

void dux::detail::smear_bold(FT_Bitmap &image, int times) {
    if (times <= 0)
        return;
    const SmearWeights weights(times);
    for (unsigned int r = 0; r < image.rows; ++r)
        smear_row(image.buffer + static_cast<long>(r) * image.pitch, static_cast<int>(image.width),
                  weights);
}

FT_Error dux::detail::find_glyph(dux_OutlineFont *font, Uint16 code, int wanted) {
    dux_OutlineGlyph &glyph = record_for(font, code);
    font->last_found = &glyph;
    if ((glyph.have & wanted) == wanted)
        return 0;
    return load_glyph(font, code, glyph, wanted);
}

void dux::detail::flush_glyph_cache(dux_OutlineFont *font) {
    for_each_record(font, [&](dux_OutlineGlyph &glyph) {
        if (occupied(glyph))
            empty(font, glyph);
    });
    font->last_found = nullptr;
}

void dux::detail::release_glyph_cache(dux_OutlineFont *font) {
    flush_glyph_cache(font);
    std::free(font->wide);
    font->wide = nullptr;
}

int dux_OutlineGlyphBox(dux_OutlineFont *font, Uint16 code, int *min_x, int *max_x, int *min_y,
                        int *max_y, int *advance) {
    if (!font)
        return dux::detail::fail_status(dux::detail::kNullFont);
    if (dux::detail::find_glyph(font, code, DUX_GLYPH_METRICS))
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
