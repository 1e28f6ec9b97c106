/*
 * Setting text with a bitmap font: the pen.
 *
 * Text is set left to right by a pen that starts at x. Each byte of the text
 * is a character code 0 to 255; each code blits at most one piece of the glyph
 * image to the target at the pen (or near it) and moves the pen on.
 *
 * Fixed grid: code n is the cell at column n * cell_width; it is drawn at the
 * pen, which moves on by one cell. Every code has a cell.
 *
 * Marked layout: glyph k (code 33 + k) is the piece from the middle of run k to
 * the middle of run k + 1, placed half a run left of the pen; the pen moves on
 * by the clear gap between the two runs:
 *
 *   image row 0     ....MMMM##glyph##MMMM....
 *                       run k          run k + 1
 *   piece               |  mid(k)   mid(k+1) |
 *   target          the gap's first column lands on the pen
 *
 * so neighbouring glyphs overlap by half a run on either side, where the
 * colour key leaves the marker columns transparent. Codes without a glyph
 * (32 and below, or past the last pair of runs) draw nothing and advance by
 * the gap of the first glyph, the width of a space; a font with fewer than two
 * runs has no such gap and does not advance.
 *
 * The result spans x to the final pen plus the width of the last piece (the
 * cell width for a grid: one cell more than the advance).
 *
 * Range: the pen is a wide integer, so long texts never wrap it. SDL places
 * blits at signed 16-bit positions; a piece whose position does not fit is
 * skipped rather than drawn wrapped around at the other side, and the
 * returned rectangle saturates (x and y to the signed, width and height to
 * the unsigned 16-bit range).
 *
 * A null font or text sets nothing: the rectangle is 0, 0, 0, 0, as for a
 * start beyond the target.
 */
#include <algorithm>
#include <cstdarg>

#include "dux.h"
#include "surface/convention.h"
#include "surface/short_text.h"

namespace {

constexpr int kFirstMarkedCode = 33;

bool fits16(long long v) { return v >= -32768 && v <= 32767; }

Sint16 saturate16(long long v) { return static_cast<Sint16>(std::clamp(v, -32768LL, 32767LL)); }

Uint16 saturate_u16(long long v) { return static_cast<Uint16>(std::clamp(v, 0LL, 65535LL)); }

// The runs of a marked font: run j covers columns [start(j), end(j)).
class Runs {
  public:
    explicit Runs(const dux_BitmapFont *font) : marks_(font->marks), count_(font->glyph_count) {}

    bool has(int j) const { return j >= 0 && j < count_; }
    int start(int j) const { return marks_[2 * j]; }
    int end(int j) const { return marks_[2 * j + 1]; }
    int width(int j) const { return end(j) - start(j); }
    int mid(int j) const { return (start(j) + end(j)) / 2; }
    int gap_after(int j) const { return start(j + 1) - end(j); }
    // How far the pen moves for a code without a glyph: the first gap, or
    // nowhere when there is no gap.
    int missing_glyph_advance() const { return has(1) ? gap_after(0) : 0; }

  private:
    const Sint16 *marks_;
    int count_;
};

// One blit of a piece cell_height high; skipped when a coordinate would wrap.
void blit_piece(const dux_BitmapFont *font, SDL_Surface *target, long long source_x,
                long long target_x, int y, int width) {
    if (!fits16(source_x) || !fits16(target_x) || !fits16(y))
        return;
    dux_BlitArea(font->surface, target, static_cast<Sint16>(source_x), font->top_row,
                 static_cast<Sint16>(target_x), static_cast<Sint16>(y), static_cast<Sint16>(width),
                 font->cell_height);
}

// Each setter draws code's glyph at the pen when there is a target and
// returns the pen's advance.
long long set_grid_glyph(const dux_BitmapFont *font, unsigned code, SDL_Surface *target,
                         long long pen, int y) {
    if (target != nullptr)
        blit_piece(font, target, static_cast<long long>(code) * font->cell_width, pen, y,
                   font->cell_width);
    return font->cell_width;
}

// cell_width follows the glyph cut, measuring or not.
long long set_marked_glyph(dux_BitmapFont *font, unsigned code, SDL_Surface *target, long long pen,
                           int y) {
    const Runs runs(font);
    const int k = static_cast<int>(code) - kFirstMarkedCode;
    if (k < 0 || !runs.has(k + 1))
        return runs.missing_glyph_advance();
    font->cell_width = static_cast<Sint16>(runs.mid(k + 1) - runs.mid(k));
    // pen - width / 2 truncated toward zero, as (2 pen - width) / 2 is in
    // integer division: the same as single-precision arithmetic wherever that
    // is exact (|pen| below 2^23), and exact beyond.
    if (target != nullptr)
        blit_piece(font, target, runs.mid(k), (2 * pen - runs.width(k)) / 2, y, font->cell_width);
    return runs.gap_after(k);
}

} // namespace

SDL_Rect dux_BitmapTextOut(SDL_Surface *target, dux_BitmapFont *font, const char *text, int x,
                           int y) {
    if (font == nullptr) {
        SDL_SetError("%s", dux::detail::kNullFont);
        return SDL_Rect{0, 0, 0, 0};
    }
    if (text == nullptr)
        return SDL_Rect{0, 0, 0, 0};
    if (target != nullptr && (x > target->w || y > target->h))
        return SDL_Rect{0, 0, 0, 0};

    const bool marked = font->marks != nullptr;
    long long pen = x;
    for (const char *p = text; *p != '\0'; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        pen += marked ? set_marked_glyph(font, code, target, pen, y)
                      : set_grid_glyph(font, code, target, pen, y);
    }

    const SDL_Rect area{saturate16(x), saturate16(y), saturate_u16(pen - x + font->cell_width),
                        saturate_u16(font->cell_height)};
    if (target != nullptr)
        dux::detail::refresh_area(target, area.x, area.y, area.w, area.h);
    return area;
}

SDL_Rect dux_BitmapTextSize(dux_BitmapFont *font, const char *text) {
    return dux_BitmapTextOut(nullptr, font, text, 0, 0);
}

SDL_Rect dux_BitmapPrintf(SDL_Surface *target, dux_BitmapFont *font, int x, int y,
                          const char *format, ...) {
    if (format == nullptr)
        return dux_BitmapTextOut(target, font, nullptr, x, y);
    va_list args;
    va_start(args, format);
    const dux::detail::ShortText composed = dux::detail::compose_short_text(format, args);
    va_end(args);
    return dux_BitmapTextOut(target, font, composed.text, x, y);
}

namespace {

int null_font_size() {
    SDL_SetError("%s", dux::detail::kNullFont);
    return 0;
}

} // namespace

int dux_BitmapFontHeight(const dux_BitmapFont *font) {
    return font != nullptr ? font->cell_height : null_font_size();
}

int dux_BitmapFontWidth(const dux_BitmapFont *font) {
    return font != nullptr ? font->cell_width : null_font_size();
}
