// Shapes and sprites under random use: many of them moved at random (placed,
// shifted, stepped by velocity or by a clock, frames and play ranges changed,
// bouncing or wrapping around), erased, painted and refreshed frame after
// frame, with and without an update manager, on 16- and 32-bit screens.
// After every frame the screen must equal a picture composed here from each
// shape's image and painted rectangle, and every pixel that changed must lie
// in a rectangle that reached the display during that frame.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "dux.h"
#include "guarded_surface.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kW = 160, kH = 120;
constexpr int kShapes = 14;
constexpr int kFrames = 70;

SurfacePtr like(SDL_Surface *screen, int w, int h) {
    const SDL_PixelFormat *f = screen->format;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                           f->Gmask, f->Bmask, f->Amask));
}

// Where image column i of a shape at x lands: with wrap-around, a column
// outside the border comes in from the other side.
int wrapped(int at, int axis_start, int axis_len, bool wrap) {
    if (!wrap)
        return at;
    if (at < axis_start)
        return at + axis_len;
    if (at >= axis_start + axis_len)
        return at - axis_len;
    return at;
}

struct Scene {
    std::mt19937 rng;
    SDL_Surface *screen;
    SurfacePtr background; // erasing from a picture, or...
    Uint32 colour = 0;     // ...with one colour
    bool fromPicture;
    std::vector<SurfacePtr> images;
    std::vector<std::unique_ptr<dux_surface>> shapes;
    Uint32 clock = 1;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(0, 99) < percent; }

    Scene(unsigned seed, bool picture)
        : rng(seed), screen(SDL_GetVideoSurface()), fromPicture(picture) {
        background = like(screen, kW, kH);
        randomise(background.get(), seed);
        colour = SDL_MapRGB(screen->format, 20, 200, 90);
        if (fromPicture)
            SDL_BlitSurface(background.get(), nullptr, screen, nullptr);
        else
            SDL_FillRect(screen, nullptr, colour);
        // Images of every size from empty to 24 x 24, each its own noise.
        for (int i = 0; i < 10; ++i) {
            const int side_w = i == 0 ? 0 : pick(1, 24), side_h = i == 0 ? 0 : pick(1, 24);
            images.push_back(like(screen, side_w, side_h));
            if (images.back()->w > 0)
                randomise(images.back().get(), seed * 31 + static_cast<unsigned>(i));
        }
        for (int i = 0; i < kShapes; ++i)
            shapes.push_back(makeShape(i % 3));
    }

    SDL_Surface *image() {
        return chance(5) ? nullptr : images[static_cast<size_t>(pick(0, 9))].get();
    }

    std::unique_ptr<dux_surface> makeShape(int kind) {
        const Sint16 x = static_cast<Sint16>(pick(-30, kW + 10));
        const Sint16 y = static_cast<Sint16>(pick(-30, kH + 10));
        std::unique_ptr<dux_surface> s;
        if (kind == 0) {
            s = std::make_unique<dux_surface>(screen, image(), x, y);
        } else {
            std::unique_ptr<dux_ssprite> sp;
            if (kind == 1)
                sp = std::make_unique<dux_ssprite>(screen, image(), x, y);
            else
                sp = std::make_unique<dux_sprite>(screen, image(), x, y);
            for (int f = pick(0, 4); f > 0; --f)
                sp->addFrame(image());
            sp->setBounce(chance(50));
            s = std::move(sp);
        }
        // The border: the screen, part of it, or more than all of it; never
        // smaller than two images across, so a wrapped image is at most two
        // pieces per axis.
        const int choice = pick(0, 2);
        if (choice == 1)
            s->setBorder({static_cast<Sint16>(pick(0, 40)), static_cast<Sint16>(pick(0, 30)),
                          static_cast<Uint16>(pick(48, 110)), static_cast<Uint16>(pick(48, 80))});
        else if (choice == 2)
            s->setBorder({-20, -10, kW + 50, kH + 30});
        s->setWrapAround(chance(50));
        s->keepInBorder();
        return s;
    }

    void erase(dux_surface &s) {
        if (fromPicture)
            s.eraseFromSurface(background.get(), s.lastDrawn().x, s.lastDrawn().y);
        else
            s.eraseWithColor(colour);
    }

    void move(dux_surface &s) {
        const int what = pick(0, 9);
        if (what == 0)
            s.placeAt(static_cast<Sint16>(pick(-60, kW + 40)),
                      static_cast<Sint16>(pick(-60, kH + 40)));
        else if (what == 1 && !s.wrapsAround())
            s.placeAt(static_cast<Sint16>(chance(50) ? 32767 - pick(0, 30) : -32768 + pick(0, 30)),
                      static_cast<Sint16>(pick(-32768, 32767)));
        else if (what == 2)
            s.shiftBy(static_cast<Sint16>(pick(-9, 9)), static_cast<Sint16>(pick(-9, 9)));
        auto *sprite = dynamic_cast<dux_sprite *>(&s);
        auto *ssprite = dynamic_cast<dux_ssprite *>(&s);
        if (sprite != nullptr) {
            if (chance(10))
                sprite->setSpeed(pick(-300, 300) / 1000.0, pick(-300, 300) / 1000.0);
            if (chance(10))
                sprite->setFrameRate(pick(0, 50) / 1000.0);
            sprite->stepTo(clock);
        } else if (ssprite != nullptr) {
            if (chance(10))
                ssprite->setVelocity(static_cast<Sint16>(pick(-7, 7)),
                                     static_cast<Sint16>(pick(-7, 7)));
            ssprite->step();
        }
        if (ssprite != nullptr) {
            const int frames = ssprite->frameCount();
            if (chance(15))
                ssprite->setPlayRange(pick(-1, frames), pick(-1, frames), pick(0, 1));
            if (chance(30))
                ssprite->stepFrames(pick(-5, 5));
            if (chance(3))
                ssprite->addFrame(image());
            if (chance(3))
                ssprite->playAllFrames();
        } else if (chance(10)) {
            s.setImage(image());
        }
        // A new image or frame can leave a wrapping shape wholly outside its
        // border, where its pieces overlap; a program puts it back in before
        // painting, as the moves above do.
        if (s.wrapsAround())
            s.keepInBorder();
    }

    // The screen as it must look: the background, then each shape's image
    // at its painted rectangle, in painting order.
    std::vector<Uint32> expected() {
        std::vector<Uint32> want(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                want[static_cast<size_t>(y * kW + x)] =
                    fromPicture ? pixel(background.get(), x, y) : colour;
        for (const auto &s : shapes) {
            SDL_Surface *img = s->getImage();
            if (img == nullptr)
                continue;
            const SDL_Rect at = s->lastDrawn(), b = s->getBorder();
            for (int j = 0; j < img->h; ++j)
                for (int i = 0; i < img->w; ++i) {
                    const int x = wrapped(at.x + i, b.x, b.w, s->wrapsAround());
                    const int y = wrapped(at.y + j, b.y, b.h, s->wrapsAround());
                    if (x >= 0 && x < kW && y >= 0 && y < kH)
                        want[static_cast<size_t>(y * kW + x)] = pixel(img, i, j);
                }
        }
        return want;
    }
};

bool reachedDisplay(int x, int y) {
    for (const Update &u : recorder().updates) {
        if (u.kind == UpdateKind::Flip)
            return true;
        for (const SDL_Rect &r : u.rects)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
                return true;
    }
    return false;
}

struct Setting {
    int bpp;
    bool updater, fromPicture;
};

void PrintTo(const Setting &r, std::ostream *os) {
    *os << r.bpp << " bits, " << (r.updater ? "manager" : "direct") << ", "
        << (r.fromPicture ? "picture" : "colour");
}

class ShapesUnderRandomUse : public testing::TestWithParam<Setting> {};

} // namespace

TEST_P(ShapesUnderRandomUse, ScreenMatchesTheComposedPictureAndEveryChangeIsRefreshed) {
    const Setting run = GetParam();
    openScreen(kW, kH, run.bpp);
    Scene scene(static_cast<unsigned>(run.bpp * 4 + run.updater * 2 + run.fromPicture),
                run.fromPicture);
    std::unique_ptr<dux_updater> updater;
    if (run.updater) {
        updater = std::make_unique<dux_updater>(scene.screen);
        for (const auto &s : scene.shapes)
            updater->keepShape(s.get());
    }
    SDL_Surface *screen = scene.screen;
    for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<Uint32> before(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                before[static_cast<size_t>(y * kW + x)] = pixel(screen, x, y);
        recorder().clear();
        scene.clock += static_cast<Uint32>(scene.pick(0, 60));
        for (const auto &s : scene.shapes)
            scene.erase(*s);
        for (const auto &s : scene.shapes)
            scene.move(*s);
        if (updater) {
            updater->flush();
        } else {
            for (const auto &s : scene.shapes)
                s->paint();
            for (const auto &s : scene.shapes)
                s->refreshScreen();
        }
        const std::vector<Uint32> want = scene.expected();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 got = pixel(screen, x, y);
                ASSERT_EQ(got, want[static_cast<size_t>(y * kW + x)])
                    << "frame " << frame << " at " << x << ", " << y;
                if (got != before[static_cast<size_t>(y * kW + x)]) {
                    ASSERT_TRUE(reachedDisplay(x, y))
                        << "frame " << frame << ": " << x << ", " << y << " changed unrefreshed";
                }
            }
        if (updater) {
            int calls = 0;
            for (const Update &u : recorder().updates)
                calls += u.kind == UpdateKind::Rects;
            ASSERT_EQ(calls, 1) << "frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ShapesUnderRandomUse,
                         testing::Values(Setting{16, false, true}, Setting{16, true, true},
                                         Setting{16, true, false}, Setting{32, false, false},
                                         Setting{32, true, true}, Setting{32, false, true}));

// Off a target that is not the screen: shapes placed anywhere in the 16-bit
// range, with borders larger than the target, write only inside the target's
// clip rectangle and never past its memory.
TEST(ShapesAtExtremes, WriteOnlyInsideTheTarget) {
    const SDL_Rect clip{3, 2, 30, 20};
    GuardedSurface target(Format::Rgb565, 40, 26, clip);
    SurfacePtr image = make(Format::Rgb565, 17, 9);
    randomise(image.get(), 3);
    SurfacePtr background = make(Format::Rgb565, 40, 26);
    std::mt19937 rng(11);
    const Sint16 edges[] = {-32768, -32767, -20, -1, 0, 1, 25, 39, 40, 32750, 32767};
    for (Sint16 x : edges)
        for (Sint16 y : edges)
            for (int mode = 0; mode < 4; ++mode) {
                dux_sprite s(target.get(), image.get(), x, y);
                s.setWrapAround(mode & 1);
                s.setBounce(mode & 2);
                if (mode == 3)
                    s.setBorder({-32768, -32768, 65535, 65535});
                s.setSpeed(static_cast<double>(rng() % 2001) - 1000.0, 0.5);
                s.keepInBorder();
                s.paint();
                s.eraseWithColor(0x1234);
                s.stepTo(1);
                s.stepTo(50);
                s.shiftBy(x, y);
                s.paint();
                s.eraseFromSurface(background.get(), x, y);
                s.refreshScreen();
                for (const auto &p : target.changes())
                    ASSERT_TRUE(p.first >= clip.x && p.first < clip.x + clip.w &&
                                p.second >= clip.y && p.second < clip.y + clip.h)
                        << "pixel " << p.first << ", " << p.second << " from " << x << ", " << y
                        << " mode " << mode;
                target.reset();
            }
}
