/*
 * Rows for sprites: one call is one frame of 200 screen sprites of 32 x 32
 * on the 640 x 480 surface: each erased from a background (the twin), moved
 * by its velocity with bounce, painted, and the frame's rectangles sent in
 * one SDL_UpdateRects. dux does it with dux_ssprite and a dux_updater that
 * paints its kept sprites at flush; the peer is the loop a program would
 * write by hand around SDL_BlitSurface, doing the same blits and the same
 * update call. Both start from the same positions and velocities, drawn from
 * a fixed seed, and both keep their sprites from one call to the next.
 *
 * The surface is not the screen, so the update call ends in SDL's "is this
 * the screen?" test on both sides: what is timed is the shape machinery
 * (history, refresh rule, queue) against a bare loop.
 */
#include "bench.h"

#include <dux.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace bench {
namespace {

constexpr int kSprites = 200;
constexpr int kSide = 32;

struct Start {
    Sint16 x, y, vx, vy;
};

const std::vector<Start> &starts() {
    static const std::vector<Start> all = [] {
        std::mt19937 rng(5);
        std::vector<Start> s;
        for (int i = 0; i < kSprites; ++i) {
            auto pick = [&](int lo, int hi) {
                return static_cast<Sint16>(std::uniform_int_distribution<int>(lo, hi)(rng));
            };
            Sint16 vx = pick(1, 4), vy = pick(1, 4);
            s.push_back({pick(0, kWidth - kSide), pick(0, kHeight - kSide),
                         rng() % 2 ? vx : static_cast<Sint16>(-vx),
                         rng() % 2 ? vy : static_cast<Sint16>(-vy)});
        }
        return s;
    }();
    return all;
}

SDL_Surface *sprite_image(const SDL_Surface *like) {
    const SDL_PixelFormat *f = like->format;
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, kSide, kSide, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    if (s != nullptr)
        SDL_FillRect(s, nullptr, test_colour(s));
    return s;
}

// Sprites that live across calls, rebuilt when a new surface comes to be
// timed (each benchmark run makes its own).
template <class Scene> struct Persistent {
    std::unique_ptr<Scene> scene;
    Scene &on(const Target &t) {
        if (!scene || scene->target != t.surface ||
            scene->depth != t.surface->format->BitsPerPixel) {
            scene.reset(); // the old updater stops being active first
            scene = std::make_unique<Scene>(t);
        }
        return *scene;
    }
};

struct DuxScene {
    SDL_Surface *target;
    int depth;
    SDL_Surface *image;
    std::vector<std::unique_ptr<dux_ssprite>> sprites;
    dux_updater updater;

    explicit DuxScene(const Target &t)
        : target(t.surface), depth(t.surface->format->BitsPerPixel),
          image(sprite_image(t.surface)), updater(t.surface) {
        for (const Start &s : starts()) {
            sprites.push_back(std::make_unique<dux_ssprite>(target, image, s.x, s.y));
            sprites.back()->setVelocity(s.vx, s.vy);
            updater.keepShape(sprites.back().get());
        }
    }
    ~DuxScene() { SDL_FreeSurface(image); }

    void frame(SDL_Surface *background) {
        for (auto &s : sprites) {
            s->eraseFromSurface(background, s->lastDrawn().x, s->lastDrawn().y);
            s->step();
        }
        updater.flush();
    }
};

// The hand-written loop: position, velocity and the rectangle last painted.
struct BlitScene {
    struct Sprite {
        SDL_Rect at, drawn;
        Sint16 vx, vy;
    };
    SDL_Surface *target;
    int depth;
    SDL_Surface *image;
    std::vector<Sprite> sprites;
    std::vector<SDL_Rect> rects;

    explicit BlitScene(const Target &t)
        : target(t.surface), depth(t.surface->format->BitsPerPixel),
          image(sprite_image(t.surface)) {
        for (const Start &s : starts())
            sprites.push_back({{s.x, s.y, kSide, kSide}, {0, 0, 0, 0}, s.vx, s.vy});
    }
    ~BlitScene() { SDL_FreeSurface(image); }

    static void bounce(Sint16 &at, Sint16 &v, int limit) {
        at = static_cast<Sint16>(at + v);
        if (at < 0) {
            at = 0;
            v = static_cast<Sint16>(-v);
        }
        if (at + kSide > limit) {
            at = static_cast<Sint16>(limit - kSide);
            v = static_cast<Sint16>(-v);
        }
    }

    void frame(SDL_Surface *background) {
        rects.clear();
        for (Sprite &s : sprites) {
            SDL_Rect from = s.drawn, to = s.drawn;
            SDL_BlitSurface(background, &from, target, &to);
            bounce(s.at.x, s.vx, kWidth);
            bounce(s.at.y, s.vy, kHeight);
        }
        for (Sprite &s : sprites) {
            SDL_Rect to = s.at;
            SDL_BlitSurface(image, nullptr, target, &to);
            const int x = std::min(s.drawn.x, s.at.x), y = std::min(s.drawn.y, s.at.y);
            rects.push_back({static_cast<Sint16>(x), static_cast<Sint16>(y),
                             static_cast<Uint16>(std::max(s.drawn.x, s.at.x) + kSide - x),
                             static_cast<Uint16>(std::max(s.drawn.y, s.at.y) + kSide - y)});
            s.drawn = s.at;
        }
        SDL_UpdateRects(target, static_cast<int>(rects.size()), rects.data());
    }
};

} // namespace

std::vector<Row> sprite_rows() {
    auto dux = std::make_shared<Persistent<DuxScene>>();
    auto blits = std::make_shared<Persistent<BlitScene>>();
    return {
        {"dux_updater frame",
         [dux](const Target &t) { dux->on(t).frame(t.twin); },
         {{"SDL_BlitSurface loop", [blits](const Target &t) { blits->on(t).frame(t.twin); }}},
         double(kSprites) * kSide * kSide * 2},
    };
}

} // namespace bench
