/*
 * The sprites demo: what the shape classes are for, in a window.
 *
 * Three dozen spinning gems (screen sprites with eight frames each) bounce
 * in the field at whole-pixel velocities; a comet (a time-driven sprite)
 * crosses it at a speed in pixels per millisecond whatever the frame rate;
 * a banner with wrap-around drifts off one edge and comes back at the
 * other, drawn in pieces while it straddles. Every frame erases them all
 * from the background, moves them, paints them and hands the changed
 * rectangles to one update manager, which sends them to the display in a
 * single SDL_UpdateRects. The bottom line shows frames per second and the
 * rectangles of the last frame.
 *
 * Usage: sprites [FONT_IMAGE]   (default gfx/font.bmp, a fixed-grid font)
 * Escape or closing the window ends it with exit code 0.
 */
#include "pictures.h"
#include "../quit_request.h"

#include <dux.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kGems = 36;
constexpr Uint32 kFrameMs = 16;

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "sprites: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// Small deterministic numbers, so every run starts the same way.
struct Numbers {
    Uint32 state = 12345;
    int next(int lo, int hi) {
        state = state * 1103515245u + 12345u;
        return lo + static_cast<int>((state >> 16) % static_cast<Uint32>(hi - lo + 1));
    }
};

struct Pictures {
    std::vector<SDL_Surface *> all;
    ~Pictures() {
        for (SDL_Surface *s : all)
            SDL_FreeSurface(s);
    }
    SDL_Surface *keep(SDL_Surface *s) {
        if (s == nullptr)
            fail("cannot make a picture");
        all.push_back(s);
        return s;
    }
};

} // namespace

int main(int argc, char **argv) {
    const char *font_path = argc > 1 ? argv[1] : "gfx/font.bmp";
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0)
        fail("cannot start SDL");
    std::atexit(SDL_Quit);
    SDL_WM_SetCaption("dux sprites", "sprites");
    SDL_Surface *screen = SDL_SetVideoMode(demo::kWidth, demo::kHeight, demo::kDepth, 0);
    if (screen == nullptr)
        fail("cannot open the window");
    // Everything reaches the display through the update manager, once a
    // frame: no drawing operation refreshes on its own.
    dux_AutoUpdateOff();

    Pictures pictures;
    SDL_Surface *background =
        pictures.keep(demo::new_surface_like(screen->format, demo::kWidth, demo::kHeight));
    demo::draw_background(background);
    dux_BitmapFont *font = dux_OpenBitmapFont(font_path, DUX_FONT_KEYED);
    if (font == nullptr)
        fail("cannot open the font");

    Numbers numbers;
    std::vector<std::unique_ptr<dux_ssprite>> gems;
    for (int hue = 0; hue < 3; ++hue) {
        std::vector<SDL_Surface *> frames = demo::make_spinner_frames(screen->format, hue);
        for (SDL_Surface *f : frames)
            pictures.keep(f);
        for (int i = 0; i < kGems / 3; ++i) {
            auto gem = std::make_unique<dux_ssprite>(
                screen, frames[0], static_cast<Sint16>(numbers.next(0, demo::kWidth - 24)),
                static_cast<Sint16>(numbers.next(0, demo::kField.h - 24)));
            for (size_t k = 1; k < frames.size(); ++k)
                gem->addFrame(frames[k]);
            gem->setBorder(demo::kField);
            gem->stepFrames(numbers.next(0, demo::kSpinnerFrames - 1));
            Sint16 vx = static_cast<Sint16>(numbers.next(1, 4)),
                   vy = static_cast<Sint16>(numbers.next(1, 3));
            gem->setVelocity(numbers.next(0, 1) ? vx : static_cast<Sint16>(-vx),
                             numbers.next(0, 1) ? vy : static_cast<Sint16>(-vy));
            gems.push_back(std::move(gem));
        }
    }
    const std::vector<SDL_Surface *> comet_frames = demo::make_comet_frames(screen->format);
    for (SDL_Surface *f : comet_frames)
        pictures.keep(f);
    dux_sprite comet(screen, comet_frames[0], 40, 60);
    for (size_t k = 1; k < comet_frames.size(); ++k)
        comet.addFrame(comet_frames[k]);
    comet.setBorder(demo::kField);
    comet.setSpeed(0.17, 0.11);
    comet.setFrameRate(0.008);
    dux_surface banner(screen, pictures.keep(demo::make_banner(screen->format)), 200, 150);
    banner.setBorder(demo::kField);
    banner.setWrapAround(true);

    std::vector<dux_surface *> shapes;
    for (auto &g : gems)
        shapes.push_back(g.get());
    shapes.push_back(&comet);
    shapes.push_back(&banner);

    dux_updater updater(screen);
    dux_BlitArea(background, screen, 0, 0, 0, 0, demo::kWidth, demo::kHeight);
    updater.queueRect(0, 0, demo::kWidth, demo::kHeight);

    Uint32 frames_counted = 0, count_since = SDL_GetTicks(), next_frame = count_since;
    size_t last_rects = 0;
    double fps = 0;
    while (!demo_common::wants_to_quit()) {
        for (dux_surface *s : shapes)
            s->eraseFromSurface(background, s->lastDrawn().x, s->lastDrawn().y);
        for (auto &g : gems) {
            g->step();
            g->stepFrames(1);
        }
        comet.step();
        banner.shiftBy(3, 1);
        for (dux_surface *s : shapes) {
            s->paint();
            s->refreshScreen();
        }
        const Uint32 now = SDL_GetTicks();
        ++frames_counted;
        if (now - count_since >= 500) {
            fps = frames_counted * 1000.0 / (now - count_since);
            frames_counted = 0;
            count_since = now;
            char text[64];
            std::snprintf(text, sizeof text, "%.1f frames per second, %u rectangles per frame",
                          fps, static_cast<unsigned>(last_rects));
            dux_BlitArea(background, screen, demo::kBand.x, demo::kBand.y, demo::kBand.x,
                         demo::kBand.y, demo::kBand.w, demo::kBand.h);
            dux_BitmapTextOut(screen, font, text, 6, demo::kBand.y + 2);
            updater.queueRect(demo::kBand);
        }
        last_rects = updater.queuedRects().size();
        updater.flush();
        next_frame += kFrameMs;
        const Uint32 after = SDL_GetTicks();
        if (static_cast<Sint32>(next_frame - after) > 0)
            SDL_Delay(next_frame - after);
        else
            next_frame = after;
    }
    dux_CloseBitmapFont(font);
    return 0;
}
