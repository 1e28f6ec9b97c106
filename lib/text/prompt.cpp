/*
 * Reading a line into a caller's buffer: a temporary text object around the
 * buffer, the input loop, and the result copied back.
 *
 * The buffer holds len characters, so at most len - 1 are ever typed or
 * kept from an initial text, and the copy back always ends with a zero
 * inside the buffer. A buffer that cannot hold even the terminator, or a
 * missing screen, is refused before anything is drawn or changed.
 *
 * What the buffer can hold is enforced at the key: a character that would
 * not fit is never typed, so the buffer, the result and the screen agree.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "dux.h"
#include "surface/short_text.h"

namespace {

bool usable(const void *buffer, int len) {
    if (buffer != nullptr && len > 0)
        return true;
    SDL_SetError("%s", dux::detail::kBadInputBuffer);
    return false;
}

/*
 * The text object of a prompt: a key whose character the buffer cannot take
 * types nothing (its other effects, such as Backspace, stay). The editor's
 * limit alone cannot say so: its 0 means "no limit", where a buffer of one
 * character has room for the terminator only; and a byte buffer keeps just
 * the low byte of a code above 255, which for U+0100 is a zero that ends the
 * text early for every C string reader.
 */
class PromptText final : public dux_TextSurface {
  public:
    PromptText(SDL_Surface *screen, Sint16 x, Sint16 y, Uint32 room, Uint16 highest)
        : dux_TextSurface(screen, std::string(), x, y), room_(room), highest_(highest) {}

    bool feedEvent(SDL_Event *event) override {
        if (event == nullptr || event->type != SDL_KEYDOWN || fits(event->key.keysym.unicode))
            return dux_TextSurface::feedEvent(event);
        SDL_Event untyped = *event;
        untyped.key.keysym.unicode = 0;
        return dux_TextSurface::feedEvent(&untyped);
    }

  private:
    bool fits(Uint16 ch) const { return ch <= highest_ && charCount() < room_; }

    Uint32 room_;    // characters the buffer holds besides its terminator
    Uint16 highest_; // the highest code one buffer element stores
};

// The highest character code one element of the buffer stores unchanged.
template <class Char> constexpr Uint16 highest_code() {
    return std::numeric_limits<std::make_unsigned_t<Char>>::max();
}

// The characters of a zero-terminated text, at most `most` of them.
template <class Char> size_t bounded_length(const Char *text, int most) {
    size_t n = 0;
    while (n < static_cast<size_t>(most) && text[n] != 0)
        ++n;
    return n;
}

// Copies at most len - 1 characters of `text`, then zeros up to len.
template <class Char> void copy_back(Char *buffer, int len, const Char *text, size_t count) {
    const size_t n = std::min(count, static_cast<size_t>(len - 1));
    std::copy(text, text + n, buffer);
    std::fill(buffer + n, buffer + len, Char(0));
}

// What differs between the bitmap and the TrueType prompts: where the object
// stands for a given (x, y), and the font it gets.
struct BitmapStyle {
    dux_BitmapFont *font;
    Sint16 top(Sint16 y) const { return y; }
    void apply(dux_text &text) const { text.setBitmapFont(font); }
};

struct OutlineStyle {
    dux_OutlineFont *font;
    Uint8 fg_r, fg_g, fg_b, bg_r, bg_g, bg_b;
    Sint16 top(Sint16 y) const {
        return static_cast<Sint16>(y - static_cast<Sint16>(dux_OutlineAscent(font)));
    }
    void apply(dux_text &text) const {
        text.setOutlineFont(font, fg_r, fg_g, fg_b, bg_r, bg_g, bg_b);
    }
};

// The initial text of either buffer kind, as the text object takes it.
void load(dux_TextSurface &text, const char *buffer, int len) {
    text.assignBytes(std::string(buffer, bounded_length(buffer, len - 1)));
}

void load(dux_TextSurface &text, const Uint16 *buffer, int len) {
    std::basic_string<Uint16> kept(buffer, bounded_length(buffer, len - 1));
    text.assignWide(kept.c_str());
}

void store(const dux_TextSurface &text, char *buffer, int len) {
    const std::string bytes = text.toBytes(false);
    copy_back(buffer, len, bytes.data(), bytes.size());
}

void store(const dux_TextSurface &text, Uint16 *buffer, int len) {
    std::unique_ptr<Uint16[]> wide(text.toWide(false));
    copy_back(buffer, len, wide.get(), bounded_length(wide.get(), len));
}

template <class Char, class Style>
int prompt(SDL_Surface *screen, const Style &style, Char *buffer, Uint8 flags, int keep, int len,
           Sint16 x, Sint16 y, Uint8 alpha) {
    if (screen == nullptr)
        return dux::detail::fail_code(dux::detail::kNullSurface, DUX_INPUT_NO_TEXT);
    if (!usable(buffer, len))
        return DUX_INPUT_BAD_BUFFER;
    const auto room = static_cast<Uint32>(len - 1);
    std::unique_ptr<PromptText> text(
        new PromptText(screen, x, style.top(y), room, highest_code<Char>()));
    if (keep != 0)
        load(*text, buffer, len);
    style.apply(*text);
    text->setCursorVisible(true);
    text->setSurfaceAlpha(alpha);
    text->setCharLimit(room);
    const int result = dux_EditLoop(text.get(), flags);
    store(*text, buffer, len);
    return result;
}

OutlineStyle outline_style(dux_OutlineFont *font, SDL_Surface *screen, Uint32 fg, Uint32 bg) {
    OutlineStyle style{font, 0, 0, 0, 0, 0, 0};
    if (screen == nullptr)
        return style; // the prompt refuses a missing screen before using it
    SDL_GetRGB(fg, screen->format, &style.fg_r, &style.fg_g, &style.fg_b);
    SDL_GetRGB(bg, screen->format, &style.bg_r, &style.bg_g, &style.bg_b);
    return style;
}

} // namespace

int dux_PromptBitmap(SDL_Surface *screen, dux_BitmapFont *font, char *buffer, Uint8 flags,
                     int keep, int len, Sint16 x, Sint16 y, Uint8 alpha) {
    return prompt(screen, BitmapStyle{font}, buffer, flags, keep, len, x, y, alpha);
}

int dux_PromptBitmapWide(SDL_Surface *screen, dux_BitmapFont *font, Uint16 *buffer, Uint8 flags,
                         int keep, int len, Sint16 x, Sint16 y, Uint8 alpha) {
    return prompt(screen, BitmapStyle{font}, buffer, flags, keep, len, x, y, alpha);
}

int dux_PromptOutline(SDL_Surface *screen, dux_OutlineFont *font, char *buffer, Uint8 flags,
                      int keep, int len, Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g, Uint8 fg_b,
                      Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, Uint8 alpha) {
    return prompt(screen, OutlineStyle{font, fg_r, fg_g, fg_b, bg_r, bg_g, bg_b}, buffer, flags,
                  keep, len, x, y, alpha);
}

int dux_PromptOutline(SDL_Surface *screen, dux_OutlineFont *font, char *buffer, Uint8 flags,
                      int keep, int len, Sint16 x, Sint16 y, Uint32 fg, Uint32 bg, Uint8 alpha) {
    return prompt(screen, outline_style(font, screen, fg, bg), buffer, flags, keep, len, x, y,
                  alpha);
}

int dux_PromptOutlineWide(SDL_Surface *screen, dux_OutlineFont *font, Uint16 *buffer, Uint8 flags,
                          int keep, int len, Sint16 x, Sint16 y, Uint8 fg_r, Uint8 fg_g,
                          Uint8 fg_b, Uint8 bg_r, Uint8 bg_g, Uint8 bg_b, Uint8 alpha) {
    return prompt(screen, OutlineStyle{font, fg_r, fg_g, fg_b, bg_r, bg_g, bg_b}, buffer, flags,
                  keep, len, x, y, alpha);
}

int dux_PromptOutlineWide(SDL_Surface *screen, dux_OutlineFont *font, Uint16 *buffer, Uint8 flags,
                          int keep, int len, Sint16 x, Sint16 y, Uint32 fg, Uint32 bg,
                          Uint8 alpha) {
    return prompt(screen, outline_style(font, screen, fg, bg), buffer, flags, keep, len, x, y,
                  alpha);
}
