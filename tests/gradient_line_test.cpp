// Gradient lines: the channel steps in both directions, the end colours of the
// anti-aliased form, the fall-back of straight lines, the callback form, and
// agreement with the plain forms when both colours are the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "surface/map_rgb.h"

using namespace harness;

namespace {

std::string formatName(const testing::TestParamInfo<Format> &info) { return name(info.param); }

Uint8 redAt(SDL_Surface *s, int x, int y) { return rgbAt(s, x, y).r; }

// Red 0 to 255 over four points steps by 63.75: 0, 63, 127, 191, never 255.
// Backwards, 255 to 0, it steps down: 255, 191, 127, 63. The anti-aliased
// form falls back to the same line.
TEST(GradientSegment, StepsEachChannelInFixedPointAlongTheWalk) {
    using Draw = void (*)(SDL_Surface *, Sint16, Sint16, Uint8, Uint8);
    const Draw forms[] = {
        [](SDL_Surface *s, Sint16 x1, Sint16 x2, Uint8 r1, Uint8 r2) {
            dux_GradientSegment(s, x1, 0, x2, 0, r1, 0, 0, r2, 0, 0);
        },
        [](SDL_Surface *s, Sint16 x1, Sint16 x2, Uint8 r1, Uint8 r2) {
            dux_SmoothGradientSegment(s, x1, 0, x2, 0, r1, 0, 0, r2, 0, 0);
        },
        [](SDL_Surface *s, Sint16 x1, Sint16 x2, Uint8 r1, Uint8 r2) {
            dux_GradientSegmentAlpha(s, x1, 0, x2, 0, r1, 0, 0, r2, 0, 0, 255);
        },
    };
    for (const Draw draw : forms) {
        SurfacePtr s = make(Format::Xrgb8888, 6, 2);
        draw(s.get(), 0, 3, 0, 255);
        EXPECT_EQ(std::vector<int>({redAt(s.get(), 0, 0), redAt(s.get(), 1, 0),
                                    redAt(s.get(), 2, 0), redAt(s.get(), 3, 0)}),
                  std::vector<int>({0, 63, 127, 191}));
        draw(s.get(), 3, 0, 255, 0);
        EXPECT_EQ(std::vector<int>({redAt(s.get(), 0, 0), redAt(s.get(), 1, 0),
                                    redAt(s.get(), 2, 0), redAt(s.get(), 3, 0)}),
                  std::vector<int>({63, 127, 191, 255}));
    }
}

// The weights of the anti-aliased line from (0, 0) to (10, 3), near pixel
// first, for the pair in column x (1 to 9).
const Uint8 kNearWeight[10] = {0, 179, 102, 25, 204, 128, 51, 230, 153, 76};
const int kNearRow[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};

class SmoothGradientOnFormat : public testing::TestWithParam<Format> {};

// Red 0 at (0, 0) to 100 at (10, 3): 10 per column, the pair in column k red
// 10 k, each end in its own colour, drawn the same from either end.
TEST_P(SmoothGradientOnFormat, GivesColumnKRedTenKAndEachEndItsOwnColour) {
    SurfacePtr expected = make(GetParam(), 14, 6);
    randomise(expected.get(), 8);
    auto red = [&](int r) { return SDL_MapRGB(expected->format, static_cast<Uint8>(r), 0, 0); };
    dux_StorePixel(expected.get(), 0, 0, red(0));
    for (int k = 1; k <= 9; ++k) {
        dux_StorePixelAlpha(expected.get(), k, kNearRow[k], red(10 * k), kNearWeight[k]);
        dux_StorePixelAlpha(expected.get(), k, kNearRow[k] + 1, red(10 * k),
                            static_cast<Uint8>(255 - kNearWeight[k]));
    }
    dux_StorePixel(expected.get(), 10, 3, red(100));
    for (const bool reversed : {false, true}) {
        SurfacePtr s = make(GetParam(), 14, 6);
        randomise(s.get(), 8);
        if (reversed)
            dux_SmoothGradientSegment(s.get(), 10, 3, 0, 0, 100, 0, 0, 0, 0, 0);
        else
            dux_SmoothGradientSegment(s.get(), 0, 0, 10, 3, 0, 0, 0, 100, 0, 0);
        EXPECT_TRUE(sameSurface(s.get(), expected.get())) << (reversed ? "reversed" : "");
    }
}

// With both colours the same, each gradient form sets exactly the pixels of
// its plain counterpart, for random lines inside a clip rectangle smaller than
// the surface and, where both clip point by point, across and outside it too.
// (The opaque plain lines clip by moving their end points, which may light
// other pixels.)
TEST_P(SmoothGradientOnFormat, OneColourGivesThePlainLines) {
    struct Pair {
        const char *name;
        bool crossing;
        void (*gradient)(SDL_Surface *, const Sint16 (&l)[4], Uint8 r, Uint8 g, Uint8 b);
        void (*plain)(SDL_Surface *, const Sint16 (&l)[4], Uint32 colour);
    };
    const Pair pairs[] = {
        {"GradientSegment", false,
         [](SDL_Surface *s, const Sint16(&l)[4], Uint8 r, Uint8 g, Uint8 b) {
             dux_GradientSegment(s, l[0], l[1], l[2], l[3], r, g, b, r, g, b);
         },
         [](SDL_Surface *s, const Sint16(&l)[4], Uint32 c) {
             dux_Segment(s, l[0], l[1], l[2], l[3], c);
         }},
        {"GradientSegmentAlpha", true,
         [](SDL_Surface *s, const Sint16(&l)[4], Uint8 r, Uint8 g, Uint8 b) {
             dux_GradientSegmentAlpha(s, l[0], l[1], l[2], l[3], r, g, b, r, g, b, 90);
         },
         [](SDL_Surface *s, const Sint16(&l)[4], Uint32 c) {
             dux_SegmentAlpha(s, l[0], l[1], l[2], l[3], c, 90);
         }},
        {"SmoothGradientSegmentAlpha", true,
         [](SDL_Surface *s, const Sint16(&l)[4], Uint8 r, Uint8 g, Uint8 b) {
             dux_SmoothGradientSegmentAlpha(s, l[0], l[1], l[2], l[3], r, g, b, r, g, b, 200);
         },
         [](SDL_Surface *s, const Sint16(&l)[4], Uint32 c) {
             dux_SmoothSegmentAlpha(s, l[0], l[1], l[2], l[3], c, 200);
         }},
        {"SmoothGradientSegment", false,
         [](SDL_Surface *s, const Sint16(&l)[4], Uint8 r, Uint8 g, Uint8 b) {
             dux_SmoothGradientSegment(s, l[0], l[1], l[2], l[3], r, g, b, r, g, b);
         },
         [](SDL_Surface *s, const Sint16(&l)[4], Uint32 c) {
             dux_SmoothSegment(s, l[0], l[1], l[2], l[3], c);
         }},
    };
    const SDL_Rect clip{4, 3, 30, 24};
    for (const Pair &p : pairs) {
        SurfacePtr viaGradient = make(GetParam(), 40, 32), viaPlain = make(GetParam(), 40, 32);
        for (SDL_Surface *s : {viaGradient.get(), viaPlain.get()}) {
            randomise(s, 12);
            SDL_Rect c = clip;
            SDL_SetClipRect(s, &c);
        }
        std::mt19937 rng(3);
        auto coordinate = [&](int first, int count) {
            return static_cast<Sint16>(p.crossing ? static_cast<int>(rng() % 60) - 10
                                                  : first + static_cast<int>(rng() % count));
        };
        for (int i = 0; i < 200; ++i) {
            const Sint16 l[4] = {coordinate(clip.x, clip.w), coordinate(clip.y, clip.h),
                                 coordinate(clip.x, clip.w), coordinate(clip.y, clip.h)};
            const Uint8 r = Uint8(rng()), g = Uint8(rng()), b = Uint8(rng());
            p.gradient(viaGradient.get(), l, r, g, b);
            p.plain(viaPlain.get(), l, SDL_MapRGB(viaPlain->format, r, g, b));
        }
        EXPECT_TRUE(sameSurface(viaGradient.get(), viaPlain.get())) << p.name;
    }
}

// The inline mappings, general and fixed, are SDL_MapRGB's, on every format.
TEST_P(SmoothGradientOnFormat, RgbMapAgreesWithSdlMapRgb) {
    SurfacePtr s = make(GetParam(), 1, 1);
    const dux::detail::RgbMap general(s->format);
    dux::detail::with_rgb_map(s->format, [&](auto fixed) {
        std::mt19937 rng(1);
        for (int i = 0; i < 5000; ++i) {
            const Uint8 r = Uint8(rng()), g = Uint8(rng()), b = Uint8(rng());
            const Uint32 sdl = SDL_MapRGB(s->format, r, g, b);
            ASSERT_EQ(general(r, g, b), sdl) << int(r) << ", " << int(g) << ", " << int(b);
            ASSERT_EQ(fixed(r, g, b), sdl) << int(r) << ", " << int(g) << ", " << int(b);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(AllFormats, SmoothGradientOnFormat, testing::ValuesIn(kAllFormats),
                         formatName);

struct Visit {
    int x, y;
    Uint32 colour;
    bool operator==(const Visit &o) const { return x == o.x && y == o.y && colour == o.colour; }
};
std::vector<Visit> visits;
void recordPoint(SDL_Surface *, Sint16 x, Sint16 y, Uint32 colour) {
    visits.push_back({x, y, colour});
}

// The callback receives every point in walk order, off the surface too, with
// colour 1 plus k steps mapped to the surface's format.
TEST(GradientSegmentEach, HandsEveryPointWithItsColourToTheCallback) {
    SurfacePtr s = make(Format::Xrgb8888, 4, 4);
    visits.clear();
    dux_GradientSegmentEach(s.get(), -2, 5, 1, 4, 0, 200, 40, 100, 0, 40, recordPoint);
    // Four points; red steps by 25, green by -50, blue stays.
    EXPECT_EQ(
        visits,
        (std::vector<Visit>{
            {-2, 5, 0x0000C828}, {-1, 5, 0x00199628}, {0, 4, 0x00326428}, {1, 4, 0x004B3228}}));
    EXPECT_TRUE(sameSurface(s.get(), std::vector<Uint8>(4 * 4 * 4, 0)));
}

} // namespace
