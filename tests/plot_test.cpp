// Plotters and the pending alpha: each plotter must leave exactly the pixels
// of the public store it stands for, on every depth, inside and outside the
// clip rectangle.
#include <gtest/gtest.h>

#include <random>

#include "dux.h"
#include "harness.h"
#include "surface/plot.h"

using namespace harness;

namespace {

class PlotEveryFormat : public testing::TestWithParam<Format> {};

// Random points around and inside a clip rectangle smaller than the surface,
// with random colours and alphas (0, 255 and values between).
struct Stroke {
    int x, y;
    Uint32 colour;
    Uint8 alpha;
};

std::vector<Stroke> randomStrokes(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coord(-4, 40), byte(0, 255);
    std::vector<Stroke> strokes;
    for (int i = 0; i < 2000; ++i) {
        const int pick = byte(rng);
        const Uint8 alpha = pick < 20 ? 0 : pick < 40 ? 255 : static_cast<Uint8>(byte(rng));
        strokes.push_back({coord(rng), coord(rng), static_cast<Uint32>(rng()), alpha});
    }
    return strokes;
}

SurfacePtr clippedRandomSurface(Format f) {
    SurfacePtr s = make(f, 36, 30);
    randomise(s.get(), 7);
    SDL_Rect clip{3, 4, 25, 20};
    SDL_SetClipRect(s.get(), &clip);
    return s;
}

// Colours must be valid values of the format: palette indices or masked bits.
Uint32 valid(SDL_Surface *s, Uint32 c) {
    const SDL_PixelFormat *f = s->format;
    return f->BytesPerPixel == 1 ? (c & 0xFF) : (c & (f->Rmask | f->Gmask | f->Bmask | f->Amask));
}

} // namespace

TEST_P(PlotEveryFormat, PlottersLeaveExactlyThePixelsOfThePublicStores) {
    SurfacePtr viaPublic = clippedRandomSurface(GetParam());
    SurfacePtr viaPlot = clippedRandomSurface(GetParam());
    for (const Stroke &st : randomStrokes(11)) {
        const Uint32 c = valid(viaPublic.get(), st.colour);
        dux_StorePixel(viaPublic.get(), st.x, st.y, c);
        dux_StorePixelAlpha(viaPublic.get(), st.y, st.x, c, st.alpha);
        ASSERT_TRUE(dux::detail::with_plotters(viaPlot.get(), c, [&](auto store, auto blend) {
            store(st.x, st.y);
            blend(st.y, st.x, st.alpha);
        }));
    }
    EXPECT_TRUE(sameSurface(viaPlot.get(), viaPublic.get()));
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PlotEveryFormat, testing::ValuesIn(kAllFormats), formatName);

TEST(PendingAlpha, BlendPendingPixelBlendsWithThePendingValue) {
    SurfacePtr s = make(Format::Xrgb8888, 4, 4);
    setPixel(s.get(), 1, 1, 0x00FF00FF);
    setPixel(s.get(), 2, 2, 0x00FF00FF);
    dux_pendingAlpha = 128;
    dux_BlendPendingPixel(s.get(), 1, 1, 0x0000FF00);
    // 255 + floor((0 - 255) * 128 / 256) = 127; 0 + floor(255 * 128 / 256) = 127.
    EXPECT_EQ(pixel(s.get(), 1, 1), 0x007F7F7Fu);
    dux_pendingAlpha = 255;
    dux_BlendPendingPixel(s.get(), 2, 2, 0x0000FF00);
    EXPECT_EQ(pixel(s.get(), 2, 2), 0x0000FF00u);      // stored unchanged at 255
    dux_BlendPendingPixel(s.get(), -1, 2, 0x0000FF00); // clipped, no crash
    EXPECT_EQ(dux_pendingAlpha, 255);
    dux_pendingAlpha = 0;
}
