// The four prompt forms on a buffer of any len (below 1 included), with or
// without a kept initial text (which may be longer than len), under any
// flags, fed a stream of key and other events read from the input. The
// prompt runs SDL's own event loop, so the stream is pushed into SDL's queue
// beforehand and always ends with Escape or a quit event: the loop cannot
// block. A crash, a sanitizer report, a result that does not match the
// text in the buffer, a buffer without its terminator, a write past len or
// a setting not put back aborts.
//
// Input layout: form, len + 1, keep, flags, kept-text length and its 16-bit
// codes, event count and the events (kind, then its values), and the way
// out (Escape or quit).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "dux.h"
#include "fuzz_input.h"

namespace {

constexpr const char *kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kBufferSize = 16;   // the most len reaches, plus room to guard
constexpr Uint16 kGuard = 0x5A5A; // in every element from len on
constexpr int kMostEvents = 40;   // well inside SDL's queue of 128

struct World {
    SDL_Surface *screen = nullptr;
    dux_BitmapFont *bitmap = nullptr;
    dux_OutlineFont *outline = nullptr; // null when the font file is missing
};

World &world() {
    static World w = [] {
        World made;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            std::abort();
        made.screen = SDL_SetVideoMode(160, 60, 16, SDL_SWSURFACE);
        SDL_Surface *image = SDL_CreateRGBSurface(0, 256 * 3, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
        if (made.screen == nullptr || image == nullptr)
            std::abort();
        SDL_FillRect(image, nullptr, 0);
        for (int n = 1; n < 256; ++n) {
            SDL_Rect stroke{static_cast<Sint16>(n * 3), 0, 1, static_cast<Uint16>(1 + n % 4)};
            SDL_FillRect(image, &stroke, static_cast<Uint32>(n * 97));
        }
        made.bitmap = dux_CreateBitmapFont(image, DUX_FONT_KEYED | DUX_FONT_ADOPT);
        if (made.bitmap == nullptr)
            std::abort();
        if (dux_OutlineEngineStart() == 0)
            made.outline = dux_OutlineOpenFileFace(kSans, 11, 0, 72, 72);
        return made;
    }();
    return w;
}

void fail(const char *what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void drain_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
    }
}

// The editing keys, the keys that end input, and a few that type nothing.
constexpr SDLKey kKeys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT,   SDLK_RIGHT,
                            SDLK_HOME,      SDLK_END,    SDLK_RETURN, SDLK_KP_ENTER,
                            SDLK_ESCAPE,    SDLK_UP,     SDLK_F1,     SDLK_LSHIFT};

SDL_Event key_event(Uint8 type, SDLKey sym, Uint16 unicode) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.unicode = unicode;
    return event;
}

SDL_Event read_event(fuzz::Input &in) {
    const int kind = in.below(4);
    if (kind == 0) {
        const int key = in.below(static_cast<int>(sizeof kKeys / sizeof kKeys[0]));
        return key_event(SDL_KEYDOWN, kKeys[key], 0);
    }
    if (kind == 1 || kind == 2) { // a typed character, pressed or released
        const Uint16 ch = in.u16();
        // The symbol a keyboard would give: the ASCII key, else none. A
        // character 27 or 13 is thus also Escape or Return.
        const SDLKey sym = ch < 128 ? static_cast<SDLKey>(ch) : SDLK_UNKNOWN;
        return key_event(kind == 1 ? SDL_KEYDOWN : SDL_KEYUP, sym, ch);
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    return motion;
}

// Pushes the input's events and the way out; false when SDL refused one,
// in which case the prompt must not run (it could wait for ever).
bool push_events(fuzz::Input &in) {
    const int count = in.below(kMostEvents);
    for (int i = 0; i < count; ++i) {
        SDL_Event event = read_event(in);
        if (SDL_PushEvent(&event) != 0)
            return false;
    }
    const bool by_escape = in.flag();
    SDL_Event end = by_escape ? key_event(SDL_KEYDOWN, SDLK_ESCAPE, 27) : SDL_Event{};
    if (!by_escape)
        end.type = SDL_QUIT;
    return SDL_PushEvent(&end) == 0;
}

// Runs one form on `buffer` widened to 16 bits; the byte forms see the low
// bytes and write back through them.
template <class Char>
int run_form(const World &w, int form, std::vector<Uint16> &buffer, Uint8 flags, int keep,
             int len) {
    Char chars[kBufferSize];
    for (int i = 0; i < kBufferSize; ++i)
        chars[i] = static_cast<Char>(buffer[static_cast<size_t>(i)]);
    int result = 0;
    const bool outline = form >= 2 && w.outline != nullptr;
    if (!outline) {
        if constexpr (sizeof(Char) == 1)
            result = dux_PromptBitmap(w.screen, w.bitmap, chars, flags, keep, len, 5, 5);
        else
            result = dux_PromptBitmapWide(w.screen, w.bitmap, chars, flags, keep, len, 5, 5);
    } else {
        if constexpr (sizeof(Char) == 1)
            result = dux_PromptOutline(w.screen, w.outline, chars, flags, keep, len, 5, 20, 255,
                                       255, 0, 0, 0, 90, 200);
        else
            result = dux_PromptOutlineWide(w.screen, w.outline, chars, flags, keep, len, 5, 20,
                                           0xFFFFu, 0x0010u, 255);
    }
    for (int i = 0; i < kBufferSize; ++i)
        buffer[static_cast<size_t>(i)] = static_cast<std::make_unsigned_t<Char>>(chars[i]);
    return result;
}

void check(const std::vector<Uint16> &before, const std::vector<Uint16> &after, int len,
           int result) {
    const int kept = len < 1 ? 0 : len;
    for (int i = kept; i < kBufferSize; ++i)
        if (after[static_cast<size_t>(i)] != before[static_cast<size_t>(i)])
            fail("written past len");
    if (len < 1) {
        if (result != DUX_INPUT_BAD_BUFFER)
            fail("len below 1 not refused");
        return;
    }
    int terminator = 0;
    while (terminator < len && after[static_cast<size_t>(terminator)] != 0)
        ++terminator;
    if (terminator == len)
        fail("no terminator inside the buffer");
    if (result >= 0 && result != terminator)
        fail("the result does not count the text in the buffer");
    if (result < 0 && result != DUX_INPUT_CLOSED && result != DUX_INPUT_ESCAPE)
        fail("unexpected failure");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const World &w = world();
    fuzz::Input in(data, size);
    const int form = in.below(4);
    const int len = in.below(kBufferSize - 1) - 1; // -1 .. 13
    const int keep = in.flag() ? 1 : 0;
    const Uint8 flags = static_cast<Uint8>(in.u8() & 7);
    const bool bytes = form % 2 == 0;

    std::vector<Uint16> buffer(kBufferSize, kGuard);
    const int kept_length = in.below(kBufferSize);
    for (int i = 0; i < kept_length; ++i) {
        const Uint16 ch = in.u16();
        buffer[static_cast<size_t>(i)] = bytes ? static_cast<Uint16>(ch & 0xFF) : ch;
    }
    if (bytes)
        for (Uint16 &ch : buffer)
            ch &= 0xFF;

    drain_events();
    if (!push_events(in)) {
        drain_events();
        return 0;
    }
    const int unicode = SDL_EnableUNICODE(-1);
    const Uint8 auto_update = dux_AutoUpdateState();
    const std::vector<Uint16> before = buffer;
    const int result = bytes ? run_form<char>(w, form, buffer, flags, keep, len)
                             : run_form<Uint16>(w, form, buffer, flags, keep, len);
    drain_events(); // whatever followed an early Return or Escape
    check(before, buffer, len, result);
    if (SDL_EnableUNICODE(-1) != unicode || dux_AutoUpdateState() != auto_update)
        fail("a setting was not put back");
    return 0;
}
