// A text object on a screen fed arbitrary streams of key events and edits
// (checked against the plain editor model after every step), mixed with
// painting, moving, cursor and alpha changes and switches between a bitmap
// and a TrueType font. A crash, a sanitizer report, a difference from the
// model or a bitmap rendering of the wrong size aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/editor_model.h"
#include "byte_chooser.h"
#include "dux.h"

namespace {

constexpr const char *kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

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
        made.screen = SDL_SetVideoMode(160, 120, 16, SDL_SWSURFACE);
        SDL_Surface *image = SDL_CreateRGBSurface(0, 256 * 3, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
        if (made.screen == nullptr || image == nullptr)
            std::abort();
        SDL_FillRect(image, nullptr, 0);
        for (int n = 1; n < 256; ++n) {
            SDL_Rect stroke{static_cast<Sint16>(n * 3), 0, 1, static_cast<Uint16>(1 + n % 4)};
            SDL_FillRect(image, &stroke, static_cast<Uint32>(n * 97));
        }
        made.bitmap = dux_CreateBitmapFont(image, DUX_FONT_KEYED | DUX_FONT_ADOPT);
        if (dux_OutlineEngineStart() == 0)
            made.outline = dux_OutlineOpenFileFace(kSans, 11, 0, 72, 72);
        return made;
    }();
    return w;
}

void fail(long step, const std::string &what) {
    std::fprintf(stderr, "step %ld: %s\n", step, what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    World &w = world();
    ByteChooser choose(data, size);
    dux_TextSurface text(w.screen, "", 10, 10);
    text.setBitmapFont(w.bitmap);
    editor_model::Model model;
    for (long k = 0; !choose.spent(); ++k) {
        std::string done;
        const std::string step_differs = editor_model::step(text, model, choose, done);
        if (!step_differs.empty())
            fail(k, done + ": " + step_differs);
        const Sint16 x = static_cast<Sint16>(static_cast<int>(choose.pick(400)) - 200);
        const Sint16 y = static_cast<Sint16>(static_cast<int>(choose.pick(300)) - 150);
        switch (choose.pick(8)) {
        case 0: text.setCursorVisible(!text.cursor_visible); break;
        case 1: text.setSurfaceAlpha(static_cast<Uint8>(choose.pick(256))); break;
        case 2: text.setBitmapFont(w.bitmap); break;
        case 3:
            if (w.outline != nullptr)
                text.setOutlineFont(w.outline, 255, 255, 255, 0, 0, 0);
            break;
        case 4: text.paintTextAt(w.screen, x, y); break;
        case 5: text.placeAt(x, y); break;
        case 6: text.eraseWithColor(0); break;
        default: break;
        }
        text.paint();
        text.refreshScreen();
        if (!text.prefer_outline && text.renderedSurface(false) != nullptr) {
            const std::string shown = text.toBytes(text.cursor_visible);
            const SDL_Rect measured = dux_BitmapTextSize(w.bitmap, shown.c_str());
            const SDL_Surface *r = text.renderedSurface(false);
            if (r->w != measured.w || r->h != measured.h)
                fail(k, "bitmap rendering of the wrong size");
        }
        // Painting clears the mark the editor set; the model follows.
        model.dirty = text.dirty;
    }
    return 0;
}
