// A text object of any of the three shape classes on a screen, fed arbitrary
// streams of key events and edits (checked against the plain editor model
// after every step), mixed with painting, moving, cursor and alpha changes,
// frame steps and switches in any order between every kind of font: a keyed
// 16-bit grid, an 8-bit palette grid, a marked font without an alpha channel,
// a marked font with one (drawn directly) and a TrueType font. A crash, a
// sanitizer report, a difference from the model, a bitmap rendering of the
// wrong size or a shape naming an image other than the object's own
// rendering aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "../tests/editor_model.h"
#include "byte_chooser.h"
#include "dux.h"

namespace {

constexpr const char *kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum FontKind { kGrid, kPalette, kMarked, kMarkedAlpha, kBitmapKinds };

struct World {
    SDL_Surface *screen = nullptr;
    dux_BitmapFont *bitmap[kBitmapKinds] = {};
    dux_OutlineFont *outline = nullptr; // null when the font file is missing
};

SDL_Surface *grid_image(int bpp) {
    SDL_Surface *image = bpp == 8
                             ? SDL_CreateRGBSurface(0, 256 * 3, 4, 8, 0, 0, 0, 0)
                             : SDL_CreateRGBSurface(0, 256 * 3, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (image == nullptr)
        std::abort();
    SDL_FillRect(image, nullptr, 0);
    for (int n = 1; n < 256; ++n) {
        SDL_Rect stroke{static_cast<Sint16>(n * 3), 0, 1, static_cast<Uint16>(1 + n % 4)};
        SDL_FillRect(image, &stroke, bpp == 8 ? 1u : static_cast<Uint32>(n * 97));
    }
    return image;
}

// Marker runs two columns wide on row 0, glyphs of varying height below;
// with `alpha` the image has an alpha channel, which text objects draw
// straight onto their target.
SDL_Surface *marked_image(bool alpha) {
    constexpr int kGlyphs = 40;
    SDL_Surface *image =
        alpha ? SDL_CreateRGBSurface(0, kGlyphs * 4, 5, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                     0xFF000000)
              : SDL_CreateRGBSurface(0, kGlyphs * 4, 5, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (image == nullptr)
        std::abort();
    SDL_FillRect(image, nullptr, 0);
    const Uint32 marker = SDL_MapRGBA(image->format, 255, 0, 255, 255);
    for (int n = 0; n < kGlyphs; ++n) {
        SDL_Rect run{static_cast<Sint16>(n * 4), 0, 2, 1};
        SDL_FillRect(image, &run, marker);
        SDL_Rect ink{static_cast<Sint16>(n * 4 + 2), static_cast<Sint16>(1 + n % 3), 2,
                     static_cast<Uint16>(4 - n % 3)};
        const Uint8 level = static_cast<Uint8>(n * 6);
        SDL_FillRect(image, &ink, SDL_MapRGBA(image->format, level, 200, 40, level));
    }
    return image;
}

dux_BitmapFont *adopted_font(SDL_Surface *image, int flags) {
    dux_BitmapFont *font = dux_CreateBitmapFont(image, flags | DUX_FONT_ADOPT);
    if (font == nullptr)
        std::abort();
    return font;
}

World &world() {
    static World w = [] {
        World made;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            std::abort();
        made.screen = SDL_SetVideoMode(160, 120, 16, SDL_SWSURFACE);
        if (made.screen == nullptr)
            std::abort();
        made.bitmap[kGrid] = adopted_font(grid_image(16), DUX_FONT_KEYED);
        made.bitmap[kPalette] = adopted_font(grid_image(8), DUX_FONT_TWO_COLOUR);
        made.bitmap[kMarked] = adopted_font(marked_image(false), DUX_FONT_MARKED);
        made.bitmap[kMarkedAlpha] = adopted_font(marked_image(true), DUX_FONT_MARKED);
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

// Frame steps, for the sprite classes only: they show the first frame again,
// reading whatever image it names.
template <class Text> void step_frames(Text &text, ByteChooser &choose, Uint32 &clock) {
    if constexpr (std::is_base_of_v<dux_ssprite, Text>) {
        const unsigned how = choose.pick(3);
        if (how == 0)
            text.showFirstFrame();
        else if (how == 1)
            text.stepFrames(static_cast<int>(choose.pick(5)) - 2);
        if constexpr (std::is_base_of_v<dux_sprite, Text>) {
            if (how == 2) {
                const unsigned elapsed = choose.pick(50);
                clock += elapsed;
                text.setFrameRate(0.1);
                text.stepTo(clock);
            }
        }
    }
}

template <class Text> void run(const World &w, ByteChooser &choose) {
    Text text(w.screen, "", 10, 10);
    text.setBitmapFont(w.bitmap[kGrid]);
    editor_model::Model model;
    Uint32 clock = 1;
    for (long k = 0; !choose.spent(); ++k) {
        std::string done;
        const std::string step_differs = editor_model::step(text, model, choose, done);
        if (!step_differs.empty())
            fail(k, done + ": " + step_differs);
        const Sint16 x = static_cast<Sint16>(static_cast<int>(choose.pick(400)) - 200);
        const Sint16 y = static_cast<Sint16>(static_cast<int>(choose.pick(300)) - 150);
        switch (choose.pick(9)) {
        case 0:
            text.setCursorVisible(!text.cursor_visible);
            break;
        case 1:
            text.setSurfaceAlpha(static_cast<Uint8>(choose.pick(256)));
            break;
        case 2: {
            const unsigned kind = choose.pick(kBitmapKinds);
            text.setBitmapFont(w.bitmap[kind]);
            break;
        }
        case 3:
            if (w.outline != nullptr)
                text.setOutlineFont(w.outline, 255, 255, 255, 0, 0, 0);
            break;
        case 4:
            text.paintTextAt(w.screen, x, y);
            break;
        case 5:
            text.placeAt(x, y);
            break;
        case 6:
            text.eraseWithColor(0);
            break;
        case 7:
            step_frames(text, choose, clock);
            break;
        default:
            break;
        }
        SDL_Surface *const image = text.getImage();
        if (image != nullptr && image != text.renderedSurface(false))
            fail(k, "the shape names an image that is not the object's rendering");
        text.paint();
        text.refreshScreen();
        if (!text.prefer_outline && text.renderedSurface(false) != nullptr &&
            !text.drawsDirectly()) {
            const std::string shown = text.toBytes(text.cursor_visible);
            const SDL_Rect measured = dux_BitmapTextSize(text.bitmap_font, shown.c_str());
            const SDL_Surface *r = text.renderedSurface(false);
            if (r->w != measured.w || r->h != measured.h)
                fail(k, "bitmap rendering of the wrong size");
        }
        // Painting clears the mark the editor set; the model follows.
        model.dirty = text.dirty;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const World &w = world();
    ByteChooser choose(data, size);
    switch (choose.pick(3)) {
    case 0:
        run<dux_TextSurface>(w, choose);
        break;
    case 1:
        run<dux_TextSsprite>(w, choose);
        break;
    default:
        run<dux_TextSprite>(w, choose);
        break;
    }
    return 0;
}
