// The fast paths of the filled, blended and anti-aliased figures and of the
// seed fill against the generic paths: the same random figures drawn once
// each way (GenericPathsOnly) on twin surfaces that start alike must leave the
// same bytes, on every depth and byte order, with a clip rectangle smaller
// than the surface; on the screen they must also refresh the same rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "dux.h"
#include "harness.h"
#include "walks/oval_walk.h"
#include "surface/fast_paths.h"

using namespace harness;
using dux::detail::Divider;
using dux::detail::GenericPathsOnly;
using dux::detail::OvalWalk;

namespace {

struct Figure {
    Sint16 x, y;
    int rx, ry;
    Uint32 colour;
    Uint8 alpha;
};

struct Operation {
    const char *name;
    void (*draw)(SDL_Surface *, const Figure &);
};

const Operation kOperations[] = {
    {"Ring", [](SDL_Surface *s, const Figure &f) { dux_Ring(s, f.x, f.y, f.rx, f.colour); }},
    {"Oval", [](SDL_Surface *s, const Figure &f) { dux_Oval(s, f.x, f.y, f.rx, f.ry, f.colour); }},
    {"Disc", [](SDL_Surface *s, const Figure &f) { dux_Disc(s, f.x, f.y, f.rx, f.colour); }},
    {"FilledOval",
     [](SDL_Surface *s, const Figure &f) { dux_FilledOval(s, f.x, f.y, f.rx, f.ry, f.colour); }},
    {"RingAlpha",
     [](SDL_Surface *s, const Figure &f) { dux_RingAlpha(s, f.x, f.y, f.rx, f.colour, f.alpha); }},
    {"OvalAlpha",
     [](SDL_Surface *s, const Figure &f) {
         dux_OvalAlpha(s, f.x, f.y, f.rx, f.ry, f.colour, f.alpha);
     }},
    {"DiscAlpha",
     [](SDL_Surface *s, const Figure &f) { dux_DiscAlpha(s, f.x, f.y, f.rx, f.colour, f.alpha); }},
    {"FilledOvalAlpha",
     [](SDL_Surface *s, const Figure &f) {
         dux_FilledOvalAlpha(s, f.x, f.y, f.rx, f.ry, f.colour, f.alpha);
     }},
    {"SmoothOvalAlpha",
     [](SDL_Surface *s, const Figure &f) {
         dux_SmoothOvalAlpha(s, f.x, f.y, f.rx, f.ry, f.colour, f.alpha);
     }},
    {"SmoothRing",
     [](SDL_Surface *s, const Figure &f) { dux_SmoothRing(s, f.x, f.y, f.rx, f.colour); }},
    {"SmoothFilledOval",
     [](SDL_Surface *s, const Figure &f) {
         dux_SmoothFilledOval(s, f.x, f.y, f.rx, f.ry, f.colour);
     }},
    {"SmoothDisc",
     [](SDL_Surface *s, const Figure &f) { dux_SmoothDisc(s, f.x, f.y, f.rx, f.colour); }},
};

constexpr int kW = 97, kH = 61;
constexpr SDL_Rect kClip{7, 5, 80, 49};

// Mostly small figures about the clip rectangle, some reaching past it, some
// radii of 0 and 1 and some flat or narrow ellipses; colours both mapped and
// raw (with bits outside the masks), alphas with 0, 128 and 255 among them.
// One figure in three is small and near the clip rectangle's middle, so that
// many lie wholly inside it, and some just touch its edges.
Figure randomFigure(std::mt19937 &rng, SDL_Surface *s) {
    const auto in = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    Figure f;
    if (in(0, 2) == 0) {
        f.rx = in(0, 24);
        f.ry = in(0, 24);
        f.x = static_cast<Sint16>(in(kClip.x + f.rx - 1, kClip.x + kClip.w - f.rx));
        f.y = static_cast<Sint16>(in(kClip.y + f.ry - 1, kClip.y + kClip.h - f.ry));
    } else {
        f.x = static_cast<Sint16>(in(-25, kW + 25));
        f.y = static_cast<Sint16>(in(-25, kH + 25));
        f.rx = in(0, 9) == 0 ? in(-2, 2) : in(0, 45);
        f.ry = in(0, 4) == 0 ? in(0, 3) : in(0, 45);
    }
    f.colour = in(0, 1) ? static_cast<Uint32>(rng())
                        : SDL_MapRGB(s->format, static_cast<Uint8>(rng()),
                                     static_cast<Uint8>(rng()), static_cast<Uint8>(rng()));
    const Uint8 alphas[] = {0, 128, 255};
    f.alpha = in(0, 3) == 0 ? alphas[in(0, 2)] : static_cast<Uint8>(rng());
    return f;
}

class FastConics : public testing::TestWithParam<Layout> {};

TEST_P(FastConics, LeaveTheGenericPathsBytes) {
    SurfacePtr fast = makeLayout(GetParam(), kW, kH), generic = makeLayout(GetParam(), kW, kH);
    if (!fast || !generic)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    randomise(fast.get(), 5);
    randomise(generic.get(), 5);
    SDL_SetClipRect(fast.get(), &kClip);
    SDL_SetClipRect(generic.get(), &kClip);
    std::mt19937 rng(2024);
    for (int i = 0; i < 250; ++i) {
        if (i % 10 == 0) { // fresh noise under the figures now and then
            randomise(fast.get(), static_cast<unsigned>(i));
            randomise(generic.get(), static_cast<unsigned>(i));
        }
        for (const Operation &op : kOperations) {
            // A figure, colour and alpha of its own for each operation, so
            // that none merely repaints the colour the one before it left.
            const Figure f = randomFigure(rng, fast.get());
            op.draw(fast.get(), f);
            {
                const GenericPathsOnly generic_only;
                op.draw(generic.get(), f);
            }
            ASSERT_TRUE(sameSurface(fast.get(), generic.get()))
                << op.name << " figure " << i << " at (" << f.x << ", " << f.y << ") radii "
                << f.rx << ", " << f.ry << " colour " << std::hex << f.colour << std::dec
                << " alpha " << int(f.alpha);
        }
    }
}

// Pictures of two or three values with walls, filled from random seeds.
TEST_P(FastConics, SeedFillLeavesTheGenericPathsBytes) {
    SurfacePtr fast = makeLayout(GetParam(), kW, kH), generic = makeLayout(GetParam(), kW, kH);
    if (!fast || !generic)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    std::mt19937 rng(31);
    for (int i = 0; i < 120; ++i) {
        const int kinds = 2 + i % 2;
        const Uint32 values[] = {static_cast<Uint32>(rng()), static_cast<Uint32>(rng()),
                                 static_cast<Uint32>(rng())};
        // One pixel in two a wall leaves many small pockets of the old value
        // that the seed's region does not reach; fewer walls, one big region.
        const unsigned density = i % 2 ? 2 : 3 + static_cast<unsigned>(i % 3);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 v =
                    rng() % density == 0 ? values[1 + rng() % (kinds - 1)] : values[0];
                setPixel(fast.get(), x, y, v);
                setPixel(generic.get(), x, y, v);
            }
        const SDL_Rect clip = i % 3 ? kClip : SDL_Rect{0, 0, kW, kH};
        SDL_SetClipRect(fast.get(), &clip);
        SDL_SetClipRect(generic.get(), &clip);
        const int x = std::uniform_int_distribution<int>(-2, kW + 1)(rng);
        const int y = std::uniform_int_distribution<int>(-2, kH + 1)(rng);
        const Uint32 colour = i % 4 ? static_cast<Uint32>(rng()) : values[1];
        dux_SeedFill(fast.get(), x, y, colour);
        {
            const GenericPathsOnly generic_only;
            dux_SeedFill(generic.get(), x, y, colour);
        }
        ASSERT_TRUE(sameSurface(fast.get(), generic.get()))
            << "picture " << i << " seed (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FastConics, testing::ValuesIn(kMaskLayouts), layoutName);

// On the screen each way refreshes the same rectangles, in the same order.
TEST(FastConicsOnScreen, RefreshWhatTheGenericPathsRefresh) {
    size_t refreshes = 0;
    for (int bpp : {16, 32}) {
        SDL_Surface *screen = openScreen(160, 120, bpp);
        SDL_Rect clip{10, 8, 130, 100};
        SDL_SetClipRect(screen, &clip);
        std::mt19937 rng(8);
        for (int i = 0; i < 40; ++i) {
            const Figure f = randomFigure(rng, screen);
            for (const Operation &op : kOperations) {
                recorder().clear();
                op.draw(screen, f);
                const std::vector<SDL_Rect> fast = updatedRects();
                recorder().clear();
                {
                    const GenericPathsOnly generic_only;
                    op.draw(screen, f);
                }
                const std::vector<SDL_Rect> generic = updatedRects();
                ASSERT_EQ(fast.size(), generic.size()) << op.name << " at " << bpp << " bits";
                for (size_t k = 0; k < fast.size(); ++k)
                    ASSERT_TRUE(fast[k].x == generic[k].x && fast[k].y == generic[k].y &&
                                fast[k].w == generic[k].w && fast[k].h == generic[k].h)
                        << op.name << " at " << bpp << " bits, refresh " << k;
                refreshes += fast.size();
            }
        }
    }
    EXPECT_GT(refreshes, 300u); // most figures reach the screen
}

// The multiply-and-shift division is exact for every numerator below 2^31
// and every divisor, at the edges of each power of two as well.
TEST(Divider, DividesExactly) {
    std::mt19937 rng(12);
    std::vector<int> divisors{1, 2, 3, 7, 46339, 46340, 0x7FFFFFFF};
    for (int k = 1; k < 31; ++k)
        for (int d : {(1 << k) - 1, 1 << k, (1 << k) + 1})
            divisors.push_back(d);
    for (int i = 0; i < 200; ++i)
        divisors.push_back(static_cast<int>(rng() % 0x7FFFFFFF) + 1);
    for (int d : divisors) {
        const Divider by(d);
        for (int n : {0, 1, d - 1, d, 0x7FFFFFFF, 0x7FFFFFFF - 1})
            ASSERT_EQ(by(n), n / d) << n << " / " << d;
        for (int i = 0; i < 500; ++i) {
            const int n = static_cast<int>(rng() % 0x80000000u);
            ASSERT_EQ(by(n), n / d) << n << " / " << d;
        }
    }
}

// The ellipse walk with Dividers yields the plain walk's rows and points for
// every radius it is used for, up to the largest.
TEST(FastOvalWalk, GivesTheWideWalksRowsAndPoints) {
    std::mt19937 rng(4);
    const auto radius = [&rng](int i) {
        const int edges[] = {1, 2, 3, 46340, 46339, 30000};
        return i < 6   ? edges[i]
               : i % 3 ? static_cast<int>(rng() % 200) + 1
                       : static_cast<int>(rng() % 46340) + 1;
    };
    using Pairs = std::vector<std::pair<long long, long long>>;
    const auto walks = [](const OvalWalk &walk) {
        Pairs rows, points;
        walk.each_row_pair([&](long long n, long long half) { rows.push_back({n, half}); });
        walk.each_group([&](long long a, long long b) { points.push_back({a, b}); });
        return std::make_pair(rows, points);
    };
    for (int i = 0; i < 120; ++i) {
        const OvalWalk walk(radius(i), radius(119 - i));
        const auto fast = walks(walk);
        const GenericPathsOnly generic_only;
        ASSERT_TRUE(fast == walks(walk)) << "radii " << walk.rx() << ", " << walk.ry();
    }
}

} // namespace
