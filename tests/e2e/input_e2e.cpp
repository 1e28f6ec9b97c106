/*
 * The input demo end to end: real key presses typed into its window.
 *
 * The name is typed with Backspace, Left, Home, Right and End mixed in and
 * one letter beyond ASCII, the line with Left and Delete; the demo must hand
 * back exactly the edited texts, in UTF-8, and the typed line must stand on
 * the screen as the bitmap font draws it over the demo's picture, which this
 * driver draws again on SDL's dummy driver in the window's 5-6-5 format.
 * Escape must then end the demo with exit code 0 and nothing on stderr.
 *
 * Usage: input_e2e DEMO_BINARY REPOSITORY_ROOT [--save-ppm FILE]
 * The optional PPM is a screenshot with both texts entered.
 */
#include "scene.h"
#include "x_session.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>

using namespace e2e;

namespace {

const char *const kLine = "hi top";

// The picture with the typed line drawn where the prompt leaves it.
struct Reference {
    Picture picture;
    SDL_Rect line{};

    explicit Reference(const std::string &root) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            throw Failure(std::string("SDL_Init: ") + SDL_GetError());
        SDL_Surface *screen = SDL_SetVideoMode(scene::kWidth, scene::kHeight, scene::kDepth, 0);
        if (!screen || screen->format->Rmask != 0xF800 || screen->format->Gmask != 0x07E0)
            throw Failure("the reference screen is not 5-6-5");
        dux_AutoUpdateOff();
        dux_BitmapFont *font =
            dux_OpenBitmapFont((root + "/gfx/font.bmp").c_str(), DUX_FONT_KEYED);
        if (font == nullptr)
            throw Failure(std::string("font: ") + SDL_GetError());
        scene::draw_background(screen);
        line = dux_BitmapTextOut(screen, font, kLine, scene::kLineX, scene::kLineY);
        picture = pictureOf(screen);
        dux_CloseBitmapFont(font);
        SDL_Quit();
    }
};

// Gives `symbol` a key of its own on the server's keyboard, as a keyboard
// with that letter has, before the demo reads the keyboard map. Without one,
// xdotool maps a spare key to it for the length of each press only, and the
// demo may look the press up after the map is back.
void addKey(Display *display, KeySym symbol) {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display, &low, &high);
    int per_key = 0;
    KeySym *map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &per_key);
    if (map == nullptr)
        throw Failure("cannot read the keyboard map");
    int spare = 0;
    for (int code = high; code >= low && spare == 0; --code) {
        const KeySym *row = map + (code - low) * per_key;
        if (std::all_of(row, row + per_key, [](KeySym k) { return k == NoSymbol; }))
            spare = code;
    }
    XFree(map);
    if (spare == 0)
        throw Failure("no spare key for " + std::string(XKeysymToString(symbol)));
    XChangeKeyboardMapping(display, spare, 1, &symbol, 1);
    XSync(display, False);
}

// The name's keys, and the name the demo must report. SDL 2's X11 code, under
// sdl12-compat (which reports a patch level of 50 and above), gives no text
// for a key beyond ASCII in the C locale the demo runs in, so there the é is
// typed as a plain e.
struct Name {
    std::vector<std::string> keys;
    std::string utf8;
};
Name nameToType() {
    const bool beyond_ascii = SDL_Linked_Version()->patch < 50;
    return {{"b", "o", "x", "BackSpace", "Left", "Home", "a", "Right",
             beyond_ascii ? "eacute" : "e", "End", "s", "Return"},
            beyond_ascii ? "ab\xC3\xA9os" : "abeos"};
}

void typeKeys(App &demo, const std::vector<std::string> &keys) {
    for (const std::string &k : keys)
        demo.key(k, 10, 10);
}

// The panel shows more than the picture: a prompt with its cursor is up.
std::string promptShown(const Picture &got, const Picture &picture, const SDL_Rect &panel) {
    for (int y = panel.y; y < panel.y + panel.h; ++y)
        for (int x = scene::kNameX; x < panel.x + panel.w; ++x)
            if (got.at(x, y) != picture.at(x, y))
                return "";
    return "no prompt in the panel yet";
}

void play(const Options &o) {
    const Reference ref(o.root);
    const std::string results = "/tmp/dux-input-e2e-" + std::to_string(getpid()) + ".txt";
    struct Remove {
        std::string path;
        ~Remove() { std::remove(path.c_str()); }
    } remove_results{results};

    VirtualScreen x;
    addKey(x.display(), XK_eacute);
    App demo(
        x,
        AppLaunch{
            {o.binary, "--results", results}, o.root, "dux input", scene::kWidth, scene::kHeight});

    demo.waitFor("the name prompt",
                 [&](const Picture &p) { return promptShown(p, ref.picture, scene::kNamePanel); });
    const Name name = nameToType();
    typeKeys(demo, name.keys);
    note("name typed");
    demo.waitFor("the line prompt",
                 [&](const Picture &p) { return promptShown(p, ref.picture, scene::kLinePanel); });
    typeKeys(demo, {"h", "i", "x", "Left", "Delete", "space", "t", "o", "p", "Return"});
    note("line typed");

    const std::string want = std::string("name: ") + name.utf8 + "\nline: " + kLine + "\n";
    const auto deadline = Clock::now() + kStepTimeout;
    while (readFile(results) != want) {
        if (Clock::now() >= deadline)
            throw Failure("the demo reported \"" + readFile(results) + "\", not \"" + want + "\"");
        std::this_thread::sleep_for(kPollInterval);
    }
    note("both texts reported");

    const Area line{ref.line.x, ref.line.y, ref.line.w + 8, ref.line.h};
    const Picture shown = demo.waitFor("the typed line without its cursor", [&](const Picture &p) {
        return compareArea(p, ref.picture, line);
    });
    note("typed line on screen");
    if (!o.ppm.empty()) {
        savePpm(shown, o.ppm);
        note("screenshot written to " + o.ppm);
    }

    demo.key("Escape", 10, 10);
    demo.expectCleanExit();
}

} // namespace

int main(int argc, char **argv) { return drive(argc, argv, "DEMO_BINARY", play); }
