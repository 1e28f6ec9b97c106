/*
 * The sprites demo end to end: the real program in a real window.
 *
 * The demo's motion depends on the clock, so its pictures cannot be known
 * pixel for pixel; what can be known is its background, which this driver
 * draws again with the same code on SDL's dummy driver (5-6-5, the window's
 * format). Against it the driver checks that the sprites move between
 * screenshots, that the wrap-around banner shows in pieces at opposite edges
 * of the field, and that erasing leaves nothing behind: at any moment the
 * pixels that differ from the background are no more than the sprites can
 * cover. Escape must end the demo with exit code 0 and nothing on stderr.
 *
 * Usage: sprites_e2e DEMO_BINARY REPOSITORY_ROOT [--save-ppm FILE]
 * The optional PPM is a screenshot with the banner across an edge.
 */
#include "pictures.h"
#include "x_session.h"

using namespace e2e;

namespace {

// The background and the most pixels the moving pictures can cover.
struct Reference {
    Picture background;
    int coverable = 0;
    Uint16 banner = 0;

    Reference() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            throw Failure(std::string("SDL_Init: ") + SDL_GetError());
        SDL_Surface *screen = SDL_SetVideoMode(demo::kWidth, demo::kHeight, demo::kDepth, 0);
        if (!screen || screen->format->Rmask != 0xF800 || screen->format->Gmask != 0x07E0)
            throw Failure("the reference screen is not 5-6-5");
        dux_AutoUpdateOff();
        SDL_Surface *canvas = demo::new_surface_like(screen->format, demo::kWidth, demo::kHeight);
        demo::draw_background(canvas);
        background = pictureOf(canvas);
        SDL_FreeSurface(canvas);
        // A gem covers what is not its colour key; the comet and the banner
        // are opaque.
        std::vector<SDL_Surface *> gem = demo::make_spinner_frames(screen->format, 0);
        int gem_cover = 0;
        for (int y = 0; y < gem[0]->h; ++y)
            for (int x = 0; x < gem[0]->w; ++x)
                gem_cover += dux_ReadPixel(gem[0], x, y) != gem[0]->format->colorkey;
        for (SDL_Surface *s : gem)
            SDL_FreeSurface(s);
        coverable =
            36 * gem_cover + demo::kCometSide * demo::kCometSide + demo::kBannerW * demo::kBannerH;
        banner = static_cast<Uint16>(
            SDL_MapRGB(screen->format, demo::kBannerR, demo::kBannerG, demo::kBannerB));
        SDL_Quit();
    }
};

int differing(const Picture &a, const Picture &b, const SDL_Rect &r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

bool bannerIn(const Picture &p, Uint16 banner, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (p.at(x, y) == banner)
                return true;
    return false;
}

void play(const Options &o) {
    const Reference ref;
    VirtualScreen x;
    App demo(x, AppLaunch{{o.binary}, o.root, "dux sprites", demo::kWidth, demo::kHeight});
    const SDL_Rect field = demo::kField;

    // Sprites over the background and nothing else: neither a blank window
    // nor trails.
    const auto clean = [&](const Picture &p) {
        const int n = differing(p, ref.background, field);
        if (n == 0)
            return std::string("no sprite shows");
        if (n > ref.coverable)
            return std::to_string(n) + " pixels differ from the background, more than the " +
                   std::to_string(ref.coverable) + " the sprites can cover";
        return std::string();
    };
    const auto text = [&](const Picture &p) {
        return differing(p, ref.background, demo::kBand) > 0 ? std::string()
                                                             : std::string("no status text");
    };
    Picture last = demo.waitFor("the first frames and the status text",
                                [&](const Picture &p) { return both(clean(p), text(p)); });
    note("sprites and status text shown");

    for (int shot = 0; shot < 6; ++shot) {
        last = demo.waitFor("the sprites to move, leaving no trail", [&](const Picture &p) {
            const int moved = differing(p, last, field);
            return both(moved > 200
                            ? std::string()
                            : std::to_string(moved) + " pixels changed since the last shot",
                        clean(p));
        });
    }
    note("sprites moved over six shots without trails");

    const Picture across = demo.waitFor(
        "the banner in pieces across an edge",
        [&](const Picture &p) {
            const int w = field.w, h = field.h;
            const bool sideways =
                bannerIn(p, ref.banner, 0, 0, 2, h) && bannerIn(p, ref.banner, w - 2, 0, 2, h);
            const bool upright =
                bannerIn(p, ref.banner, 0, 0, w, 2) && bannerIn(p, ref.banner, 0, h - 2, w, 2);
            return sideways || upright ? clean(p) : std::string("the banner is in one piece");
        },
        seconds(30));
    note("banner seen in pieces");
    if (!o.ppm.empty()) {
        savePpm(across, o.ppm);
        note("screenshot written to " + o.ppm);
    }

    demo.key("Escape", 100, 100);
    demo.expectCleanExit();
}

} // namespace

int main(int argc, char **argv) { return drive(argc, argv, "DEMO_BINARY", play); }
