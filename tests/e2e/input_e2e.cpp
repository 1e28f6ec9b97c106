/*
 * The input demo end to end: real key presses typed into its window.
 *
 * The name is typed with Backspace, Left, Home, Right and End mixed in, the
 * line with Left and Delete; the demo must hand back exactly the edited
 * texts, and the typed line must stand on the screen as the bitmap font
 * draws it over the demo's picture, which this driver draws again on SDL's
 * dummy driver in the window's 5-6-5 format. Escape must then end the demo
 * with exit code 0 and nothing on stderr.
 *
 * Usage: input_e2e DEMO_BINARY REPOSITORY_ROOT [--save-ppm FILE]
 * The optional PPM is a screenshot with both texts entered.
 */
#include "scene.h"
#include "x_session.h"

#include <unistd.h>

using namespace e2e;

namespace {

const char *const kName = "abeos";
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
    App demo(
        x,
        AppLaunch{
            {o.binary, "--results", results}, o.root, "dux input", scene::kWidth, scene::kHeight});

    demo.waitFor("the name prompt",
                 [&](const Picture &p) { return promptShown(p, ref.picture, scene::kNamePanel); });
    typeKeys(demo, {"b", "o", "x", "BackSpace", "Left", "Home", "a", "Right", "e", "End", "s",
                    "Return"});
    note("name typed");
    demo.waitFor("the line prompt",
                 [&](const Picture &p) { return promptShown(p, ref.picture, scene::kLinePanel); });
    typeKeys(demo, {"h", "i", "x", "Left", "Delete", "space", "t", "o", "p", "Return"});
    note("line typed");

    const std::string want = std::string("name: ") + kName + "\nline: " + kLine + "\n";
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
