// The screen update manager: its clipped queue, the kept and draw-once
// shapes, one screen update per flush, flipped and hardware screens, and
// which manager is active.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "shape_pictures.h"

using namespace harness;

namespace {

// A shape that writes down what is asked of it.
struct Diary : dux_shape {
    std::string name;
    std::vector<std::string> *log;
    Diary(std::string n, std::vector<std::string> *l) : name(std::move(n)), log(l) {}
    void paint() override { log->push_back("paint " + name); }
    void refreshScreen() override { log->push_back("refresh " + name); }
    void eraseWithColor(Uint32) override {}
    void eraseFromSurface(SDL_Surface *, Sint16, Sint16) override {}
};

std::vector<UpdateKind> updateKinds() {
    std::vector<UpdateKind> kinds;
    for (const Update &u : recorder().updates)
        kinds.push_back(u.kind);
    return kinds;
}

// Opens the screen with extra flags seen by a manager built inside `use`;
// SDL itself goes on working with the screen it made.
template <class Use> void withScreenFlags(Uint32 flags, Use use) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    const Uint32 saved = screen->flags;
    screen->flags |= flags;
    dux_updater updater(screen);
    screen->flags = saved;
    use(updater);
}

} // namespace

struct QueueCase {
    Sint16 x, y;
    Uint16 w, h;
    std::vector<SDL_Rect> queued;
};

TEST(Updater, QueuesRectanglesCutToTheScreen) {
    const QueueCase cases[] = {
        {10, 20, 30, 40, {{10, 20, 30, 40}}},
        {-10, 5, 30, 20, {{0, 5, 30, 20}}}, // raised, not shortened
        {5, -10, 3, 4, {{5, 0, 3, 4}}},
        {90, 95, 30, 20, {{90, 95, 10, 5}}},
        {100, 0, 5, 5, {}},
        {0, 100, 5, 5, {}},
        {-200, 5, 100, 5, {{0, 5, 100, 5}}}, // raised whole, as dux_RefreshRect does
        {5, 5, 0, 5, {}},                    // SDL would read an empty one as the whole screen
    };
    openScreen(100, 100, 16);
    for (const QueueCase &c : cases) {
        dux_updater updater(SDL_GetVideoSurface());
        updater.queueRect(c.x, c.y, c.w, c.h);
        updater.queueRect(SDL_Rect{c.x, c.y, c.w, c.h});
        std::vector<SDL_Rect> twice = c.queued;
        twice.insert(twice.end(), c.queued.begin(), c.queued.end());
        EXPECT_EQ(updater.queuedRects(), twice) << SDL_Rect{c.x, c.y, c.w, c.h};
    }
}

TEST(Updater, FlushSendsTheQueueInOneUpdateAndEmptiesIt) {
    dux_updater updater(SDL_GetVideoSurface());
    updater.flush();
    ASSERT_EQ(recorder().updates.size(), 1u);
    EXPECT_EQ(recorder().updates[0].kind, UpdateKind::Rects);
    EXPECT_TRUE(recorder().updates[0].rects.empty());
    updater.queueRect(1, 2, 3, 4);
    updater.queueRect(400, 300, 50, 50);
    recorder().clear();
    updater.flush();
    ASSERT_EQ(recorder().updates.size(), 1u);
    EXPECT_EQ(recorder().updates[0].rects,
              (std::vector<SDL_Rect>{{1, 2, 3, 4}, {400, 300, 10, 30}}));
    EXPECT_TRUE(updater.queuedRects().empty());
}

TEST(Updater, PaintsDrawOnceShapesOnceAndKeptShapesEveryFlushAsOftenAsKept) {
    std::vector<std::string> log;
    Diary once("once", &log), kept("kept", &log), other("other", &log);
    dux_updater updater(SDL_GetVideoSurface());
    updater.drawOnce(&once);
    updater.keepShape(&kept);
    updater.keepShape(&other);
    updater.keepShape(&kept);
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint once", "refresh once", "paint kept",
                                             "refresh kept", "paint other", "refresh other",
                                             "paint kept", "refresh kept"}));
    log.clear();
    updater.drawOnce(&kept);
    updater.dropShape(&kept); // every kept entry, not the draw-once one
    updater.dropShape(&once); // not kept: nothing happens
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint kept", "refresh kept", "paint other",
                                             "refresh other"}));
    log.clear();
    updater.drawOnce(&once);
    updater.queueRect(0, 0, 5, 5);
    updater.forgetAll();
    recorder().clear();
    updater.flush();
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(recorder().updates.size(), 1u);
    EXPECT_TRUE(recorder().updates[0].rects.empty());
}

// Managers hold shapes by pointer: a shape destroyed while listed, kept or
// to be drawn once, on this manager or another one alive, must not be
// painted (after its destructor) by the next flush.
TEST(Updater, ADestroyedShapeLeavesEveryManager) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SurfacePtr image = patternImage(4, 4, 0xFF); // red in its top left pixel
    dux_updater outer(screen), inner(screen);
    dux_surface stays(screen, image.get(), 10, 20);
    auto goes = std::make_unique<dux_surface>(screen, image.get(), 50, 60);
    for (dux_updater *u : {&outer, &inner}) {
        u->keepShape(goes.get());
        u->keepShape(&stays);
        u->drawOnce(goes.get());
        u->keepShape(goes.get());
    }
    goes.reset();
    for (dux_updater *u : {&inner, &outer}) {
        recorder().clear();
        u->flush();
        ASSERT_EQ(recorder().updates.size(), 1u);
        // Only the shape left, queued on the active (inner) manager as it
        // paints: the empty rectangle at (0, 0) it starts with is dropped.
        const std::vector<SDL_Rect> sent =
            u == &inner ? std::vector<SDL_Rect>{{10, 20, 4, 4}} : std::vector<SDL_Rect>{};
        EXPECT_EQ(recorder().updates[0].rects, sent);
    }
    EXPECT_EQ(pixel(screen, 10, 20), 0xF800u);
    EXPECT_EQ(pixel(screen, 50, 60), 0u);
}

// A diary whose paint also does something to the manager or to shapes.
struct Actor : Diary {
    std::function<void()> act;
    Actor(std::string n, std::vector<std::string> *l) : Diary(std::move(n), l) {}
    void paint() override {
        Diary::paint();
        if (act)
            act(); // may destroy this shape: nothing of it is touched after
    }
};

// A shape that leaves during a flush, destroyed by a paint (its own or
// another's) or taken off by the manager's own calls, is neither painted nor
// refreshed after it left; the others are painted and refreshed once each,
// in order, however the lists changed under the flush.
TEST(Updater, AShapeThatLeavesDuringAFlushIsNotUsedAfterItLeft) {
    std::vector<std::string> log;
    dux_updater updater(SDL_GetVideoSurface());
    const auto make = [&](const char *name) { return new Actor(name, &log); };

    // Draw-once A destroys draw-once B before B's turn.
    Actor *a = make("A"), *b = make("B");
    a->act = [&] { delete b; };
    updater.drawOnce(a);
    updater.drawOnce(b);
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint A", "refresh A"}));
    delete a;

    // A kept shape that destroys itself is not refreshed through its slot;
    // the one after it still is.
    log.clear();
    Actor *self = make("S"), *after = make("T");
    self->act = [&] { delete self; };
    updater.keepShape(self);
    updater.keepShape(after);
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint S", "paint T", "refresh T"}));
    updater.forgetAll();
    delete after;

    // Kept A, B, C where B destroys A: the list does not shift under the
    // flush, so B is refreshed and C painted before it is refreshed.
    log.clear();
    Actor *ka = make("A"), *kb = make("B"), *kc = make("C");
    kb->act = [&] {
        delete ka;
        kb->act = nullptr;
    };
    for (Actor *k : {ka, kb, kc})
        updater.keepShape(k);
    updater.flush();
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint A", "refresh A", "paint B", "refresh B",
                                             "paint C", "refresh C", "paint B", "refresh B",
                                             "paint C", "refresh C"}));
    updater.forgetAll();
    delete kb;
    delete kc;
}

TEST(Updater, ShapesTakenOffByTheManagerDuringAFlushAreNotPaintedAfter) {
    std::vector<std::string> log;
    dux_updater updater(SDL_GetVideoSurface());
    Actor a("A", &log), b("B", &log), c("C", &log), d("D", &log);
    // A drops kept C, forgets draw-once B and keeps D (painted in this
    // flush) and hands over A again (painted in the next).
    a.act = [&] {
        updater.dropShape(&c);
        updater.forgetShape(&b);
        updater.keepShape(&d);
        updater.drawOnce(&a);
        a.act = nullptr;
    };
    updater.drawOnce(&a);
    updater.drawOnce(&b);
    updater.keepShape(&c);
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint A", "refresh A", "paint D", "refresh D"}));
    log.clear();
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint A", "refresh A", "paint D", "refresh D"}));

    // forgetAll from a paint: nothing is painted or refreshed after it.
    log.clear();
    d.act = [&] { updater.forgetAll(); };
    updater.keepShape(&c);
    updater.drawOnce(&b);
    updater.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"paint B", "refresh B", "paint D"}));
    log.clear();
    updater.flush();
    EXPECT_TRUE(log.empty());
}

TEST(Updater, OneScreenUpdatePerFrameWhateverTheNumberOfShapes) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SurfacePtr image = patternImage(8, 8);
    SurfacePtr background = make(Format::Rgb565, screen->w, screen->h);
    dux_updater updater(screen);
    std::vector<std::unique_ptr<dux_ssprite>> sprites;
    for (int i = 0; i < 60; ++i) {
        sprites.push_back(std::make_unique<dux_ssprite>(
            screen, image.get(), static_cast<Sint16>(i * 6), static_cast<Sint16>(i * 5)));
        sprites.back()->setVelocity(3, 2);
        updater.keepShape(sprites.back().get());
    }
    for (int frame = 0; frame < 3; ++frame) {
        recorder().clear();
        for (auto &s : sprites) {
            s->eraseFromSurface(background.get(), s->lastDrawn().x, s->lastDrawn().y);
            s->step();
        }
        updater.flush();
        ASSERT_EQ(updateKinds(), std::vector<UpdateKind>{UpdateKind::Rects});
        // Each sprite's old and new places overlap (moved 3 of 8): one
        // rectangle each, 11 x 10; the first frame has no old place.
        ASSERT_EQ(recorder().updates[0].rects.size(), 60u);
        EXPECT_EQ(recorder().updates[0].rects[1],
                  (frame == 0 ? SDL_Rect{9, 7, 8, 8}
                              : SDL_Rect{static_cast<Sint16>(6 + 3 * frame),
                                         static_cast<Sint16>(5 + 2 * frame), 11, 10}));
    }
}

TEST(Updater, ADoubleBufferedScreenKeepsNoRectangleAndFlipsOnce) {
    std::vector<std::string> log;
    Diary shape("shape", &log);
    withScreenFlags(SDL_DOUBLEBUF | SDL_HWSURFACE, [&](dux_updater &updater) {
        updater.queueRect(0, 0, 10, 10);
        EXPECT_TRUE(updater.queuedRects().empty());
        updater.drawOnce(&shape);
        updater.flush();
        EXPECT_EQ(updateKinds(), std::vector<UpdateKind>{UpdateKind::Flip});
        EXPECT_EQ(log, (std::vector<std::string>{"paint shape", "refresh shape"}));
    });
}

TEST(Updater, AHardwareSingleBufferedScreenPaintsButUpdatesNothing) {
    SurfacePtr image = patternImage(8, 8);
    withScreenFlags(SDL_HWSURFACE, [&](dux_updater &updater) {
        dux_surface shape(SDL_GetVideoSurface(), image.get(), 10, 10);
        updater.keepShape(&shape);
        updater.queueRect(0, 0, 10, 10);
        EXPECT_TRUE(updater.queuedRects().empty());
        updater.flush();
        EXPECT_TRUE(recorder().updates.empty());
        EXPECT_EQ(shape.lastDrawn(), (SDL_Rect{10, 10, 8, 8}));
        EXPECT_TRUE(updater.queuedRects().empty());
    });
}

TEST(Updater, TheNewestLivingManagerIsActive) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SurfacePtr image = patternImage(4, 4);
    dux_surface shape(screen, image.get(), 10, 10);
    EXPECT_EQ(dux_ActiveUpdater, nullptr);
    dux_updater outer(screen);
    EXPECT_EQ(dux_ActiveUpdater, &outer);
    {
        dux_updater inner(screen);
        EXPECT_EQ(dux_ActiveUpdater, &inner);
        shape.paint();
        shape.refreshScreen();
        EXPECT_TRUE(outer.queuedRects().empty());
        EXPECT_EQ(inner.queuedRects(), (std::vector<SDL_Rect>{{10, 10, 4, 4}}));
        {
            auto middle = std::make_unique<dux_updater>(screen);
            dux_updater newest(screen);
            middle.reset(); // not the active one: nothing changes
            EXPECT_EQ(dux_ActiveUpdater, &newest);
        }
        EXPECT_EQ(dux_ActiveUpdater, &inner);
    }
    EXPECT_EQ(dux_ActiveUpdater, &outer);
    shape.refreshScreen();
    EXPECT_EQ(outer.queuedRects(), (std::vector<SDL_Rect>{{10, 10, 4, 4}}));
}

TEST(Updater, WithoutAManagerShapesRefreshAtOnce) {
    { dux_updater gone(SDL_GetVideoSurface()); }
    EXPECT_EQ(dux_ActiveUpdater, nullptr);
    SurfacePtr image = patternImage(4, 4);
    dux_surface shape(SDL_GetVideoSurface(), image.get(), 10, 10);
    shape.paint();
    shape.refreshScreen();
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{10, 10, 4, 4}}));
}
