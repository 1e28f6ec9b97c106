/*
 * The input demo: what the text objects and string input are for.
 *
 * It asks for a name with a TrueType prompt and then for a line with a
 * bitmap-font prompt, both typed in place over a picture drawn by the
 * library, with the editing keys (Backspace, Delete, the arrows, Home, End).
 * Each text is printed in UTF-8 as "name: ..." and "line: ..." once entered.
 * The name is read as 16-bit codes, any the TrueType font can show; the
 * bitmap font has glyphs for the codes 1 to 255 only, so the line is read as
 * bytes. Then both texts become text sprites that move about above the
 * prompts until Escape.
 *
 * Usage: input [--results FILE] [FONT_IMAGE [FONT_FILE]]
 *   FONT_IMAGE  a fixed-grid bitmap font (default gfx/font.bmp)
 *   FONT_FILE   a TrueType font (default DejaVu Sans)
 *   --results   also write the two lines to FILE
 * Escape or closing the window ends it with exit code 0 (at a prompt too).
 */
#include "scene.h"
#include "../quit_request.h"

#include <dux.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char *kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "input: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

struct Options {
    const char *results = nullptr;
    const char *font_image = "gfx/font.bmp";
    const char *font_file = kDefaultFontFile;
};

Options read_options(int argc, char **argv) {
    Options o;
    int plain = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--results") == 0 && i + 1 < argc)
            o.results = argv[++i];
        else if (plain++ == 0)
            o.font_image = argv[i];
        else
            o.font_file = argv[i];
    }
    return o;
}

// A terminal reads UTF-8, while the editor holds one 16-bit code per
// character: each code becomes one to three bytes. A surrogate half is no
// character on its own and is shown as U+FFFD, the replacement character.
std::string utf8(const Uint16 *codes) {
    std::string out;
    for (; *codes != 0; ++codes) {
        const unsigned c = *codes >= 0xD800 && *codes <= 0xDFFF ? 0xFFFDu : *codes;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The byte forms of the prompt store each code 1 to 255 as one byte.
std::string utf8(const char *bytes) {
    Uint16 codes[scene::kLength];
    dux_Latin1ToUnicode(codes, bytes, static_cast<int>(std::strlen(bytes)));
    return utf8(codes);
}

// Prints one entered text, and mirrors it into the results file.
void report(FILE *results, const char *label, const std::string &text) {
    std::printf("%s: %s\n", label, text.c_str());
    std::fflush(stdout);
    if (results != nullptr) {
        std::fprintf(results, "%s: %s\n", label, text.c_str());
        std::fflush(results);
    }
}

// The two texts bounce about the field until Escape or a window close.
void show_moving(SDL_Surface *screen, SDL_Surface *background, dux_BitmapFont *bitmap,
                 dux_OutlineFont *outline, const Uint16 *name, const char *line) {
    dux_TextSprite name_sprite(screen, "", 40, 40);
    name_sprite.assignWide(name);
    name_sprite.setOutlineFont(outline, 255, 230, 120, scene::kPanelR, scene::kPanelG,
                               scene::kPanelB);
    name_sprite.setBorder(scene::kField);
    name_sprite.setSpeed(0.09, 0.06);
    dux_TextSsprite line_sprite(screen, line, 200, 120);
    line_sprite.setBitmapFont(bitmap);
    line_sprite.setBorder(scene::kField);
    line_sprite.setVelocity(2, -1);

    dux_AutoUpdateOff();
    dux_updater updater(screen);
    updater.keepShape(&name_sprite);
    updater.keepShape(&line_sprite);
    while (!demo_common::wants_to_quit()) {
        for (dux_ssprite *s : {static_cast<dux_ssprite *>(&name_sprite),
                               static_cast<dux_ssprite *>(&line_sprite)}) {
            s->eraseFromSurface(background, s->lastDrawn().x, s->lastDrawn().y);
            s->step();
        }
        updater.flush();
        SDL_Delay(16);
    }
}

} // namespace

int main(int argc, char **argv) {
    const Options options = read_options(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        fail("Couldn't load SDL");
    std::atexit(SDL_Quit);
    SDL_Surface *screen = SDL_SetVideoMode(scene::kWidth, scene::kHeight, scene::kDepth, 0);
    if (screen == nullptr)
        fail("Couldn't set video mode");
    SDL_WM_SetCaption("dux input", "dux input");
    FILE *results = options.results ? std::fopen(options.results, "w") : nullptr;
    if (options.results != nullptr && results == nullptr)
        fail("Couldn't write the results file");

    dux_BitmapFont *bitmap = dux_OpenBitmapFont(options.font_image, DUX_FONT_KEYED);
    if (bitmap == nullptr)
        fail("Couldn't load the bitmap font");
    if (dux_OutlineEngineStart() < 0)
        fail("Couldn't start the TrueType engine");
    dux_OutlineFont *outline = dux_OutlineOpenFileFace(options.font_file, 16, 0, 72, 72);
    if (outline == nullptr)
        fail("Couldn't open the TrueType font");

    dux_AutoUpdateOff();
    scene::draw_background(screen);
    dux_OutlineWriteLatin1Rgb(screen, outline, "Your name:", 30, scene::kNameBaseline, 255, 255,
                              255, scene::kPanelR, scene::kPanelG, scene::kPanelB, 255);
    dux_BitmapTextOut(screen, bitmap, "Say something:", 30, scene::kLineY);
    SDL_Surface *background = SDL_DisplayFormat(screen);
    if (background == nullptr)
        fail("Couldn't copy the picture");
    dux_AutoUpdateOn();
    SDL_UpdateRect(screen, 0, 0, 0, 0);

    Uint16 name[scene::kLength] = {0};
    char line[scene::kLength] = "";
    int code = dux_PromptOutlineWide(screen, outline, name, DUX_INPUT_SAVE_BACKGROUND, 0,
                                     scene::kLength, scene::kNameX, scene::kNameBaseline, 255, 230,
                                     120, scene::kPanelR, scene::kPanelG, scene::kPanelB, 255);
    report(results, "name", utf8(name));
    if (code >= 0) {
        code = dux_PromptBitmap(screen, bitmap, line, 0, 0, scene::kLength, scene::kLineX,
                                scene::kLineY);
        report(results, "line", utf8(line));
    }
    if (code < 0 && code != DUX_INPUT_ESCAPE && code != DUX_INPUT_CLOSED)
        fail("Input failed");
    if (code >= 0)
        show_moving(screen, background, bitmap, outline, name, line);

    if (results != nullptr)
        std::fclose(results);
    SDL_FreeSurface(background);
    dux_OutlineClose(outline);
    dux_CloseBitmapFont(bitmap);
    return 0;
}
