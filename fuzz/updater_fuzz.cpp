// A screen update manager and up to eight shapes whose paints act on the
// manager and on each other: a paint may destroy a shape (itself included),
// drop, forget, keep or hand over a shape, forget everything or queue a
// rectangle, and between flushes the input does the same from outside. The
// address sanitizer sees any shape used after it was destroyed; besides, a
// shape may be refreshed only straight after its own paint, and a shape
// destroyed during a flush must not be painted after it.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dux.h"
#include "fuzz_input.h"

namespace {

using fuzz::Input;

constexpr int kShapes = 8;

void check(bool holds, const char *what) {
    if (!holds) {
        std::fprintf(stderr, "updater_fuzz: %s\n", what);
        std::abort();
    }
}

enum Verb { kDestroy, kDrop, kForget, kKeep, kDrawOnce, kForgetAll, kQueue, kVerbs };

struct Act {
    Verb verb;
    int shape;
};

struct World;

// A shape that does its acts when painted and reports to the world.
struct Actor : dux_shape {
    World &world;
    int id;
    std::vector<Act> acts;
    Actor(World &w, int i) : world(w), id(i) {}
    ~Actor() override;
    void paint() override;
    void refreshScreen() override;
    void eraseWithColor(Uint32) override {}
    void eraseFromSurface(SDL_Surface *, Sint16, Sint16) override {}
};

struct World {
    dux_updater &updater;
    std::array<Actor *, kShapes> shapes{};
    int just_painted = -1;  // the shape whose paint returned last, until the next call
    unsigned gone_mask = 0; // shapes destroyed during this flush
    // Acts left to the paints of this flush: a kept shape that keeps shapes
    // as it paints lengthens the list the flush walks, so without a budget
    // such an input would never end.
    int acts_left = 0;

    void act(const Act &a) {
        Actor *&target = shapes[a.shape];
        switch (a.verb) {
        case kDestroy:
            delete target; // its destructor clears the slot
            gone_mask |= 1u << a.shape;
            break;
        case kDrop:
        case kForget:
            if (target == nullptr)
                break;
            if (a.verb == kDrop)
                updater.dropShape(target);
            else
                updater.forgetShape(target);
            break;
        case kKeep:
        case kDrawOnce:
            if (target == nullptr)
                break;
            if (a.verb == kKeep) {
                updater.keepShape(target);
            } else {
                updater.drawOnce(target);
            }
            break;
        case kForgetAll:
            updater.forgetAll();
            break;
        case kQueue:
            updater.queueRect(static_cast<Sint16>(a.shape * 7), 3, 9, 9);
            break;
        case kVerbs:
            break;
        }
    }
};

Actor::~Actor() { world.shapes[id] = nullptr; }

void Actor::paint() {
    check((world.gone_mask & 1u << id) == 0, "a shape destroyed during the flush was painted");
    world.just_painted = -1;
    const int me = id;
    World &w = world;
    // Copied: an act may destroy this shape, and its list with it.
    const std::vector<Act> mine = acts;
    for (const Act &a : mine)
        if (w.acts_left-- > 0)
            w.act(a);
    w.just_painted = me;
}

void Actor::refreshScreen() {
    check(world.just_painted == id, "a shape was refreshed without its own paint just before");
    world.just_painted = -1;
}

Act read_act(Input &in) {
    const Uint8 b = in.u8();
    return {static_cast<Verb>(b % kVerbs), (b / kVerbs) % kShapes};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static SDL_Surface *screen = [] {
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            std::abort();
        return SDL_SetVideoMode(64, 48, 16, SDL_SWSURFACE);
    }();
    if (screen == nullptr)
        std::abort();
    Input in(data, size);
    dux_updater updater(screen);
    World world{updater};
    for (int i = 0; i < kShapes; ++i) {
        world.shapes[i] = new Actor(world, i);
        const int acts = in.below(4);
        for (int k = 0; k < acts; ++k)
            world.shapes[i]->acts.push_back(read_act(in));
    }
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        if (in.below(3) == 0) {
            world.gone_mask = 0;
            world.just_painted = -1;
            world.acts_left = 256;
            updater.flush();
        } else {
            world.act(read_act(in));
        }
    }
    for (Actor *&shape : world.shapes)
        delete shape;
    return 0;
}
