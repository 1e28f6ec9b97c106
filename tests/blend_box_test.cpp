// The blended-area kernels: each fast path gives the generic path's bits on
// random boxes, backgrounds, colours and alphas, on every format it serves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "surface/blend_box.h"
#include "surface/blend.h"

using namespace harness;
using dux::detail::area_of;
using dux::detail::blend_area_fast;
using dux::detail::blend_area_generic;
using dux::detail::Box;

namespace {

// A pixel format given by its depth and channel masks, where a zero mask means that channel is
// absent. `fast` is the answer blend_area_fast is expected to give for this format.
struct Layout {
    const char *name;
    int bits;
    Uint32 r, g, b, a;
    bool fast; // served by a fast path
};

// Every suite below is instantiated over this table: FastPath uses only its fast entries, and
// UnusedBitsCleared looks entries up by name. Names become test-name suffixes, so they must stay
// unique.
const Layout kLayouts[] = {
    {"Palette8", 8, 0, 0, 0, 0, true},
    {"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0, true},
    {"Bgr565", 16, 0x001F, 0x07E0, 0xF800, 0, true},
    {"Xrgb1555", 16, 0x7C00, 0x03E0, 0x001F, 0, true},
    {"Argb1555", 16, 0x7C00, 0x03E0, 0x001F, 0x8000, true},
    {"Argb4444", 16, 0x0F00, 0x00F0, 0x000F, 0xF000, true},
    {"Rgb24", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, true},
    {"Bgr24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, true},
    {"Xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, true},
    {"Rgbx8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0, true},
    {"Argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, true},
    {"Rgba8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, true},
    {"Abgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, true},
    // Channels wider than a byte or not on byte boundaries: generic only.
    {"Argb2101010", 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, false},
    {"Rgb10_3_3", 16, 0xFFC0, 0x0038, 0x0007, 0, false},
};

// Null when this SDL gives another layout for the masks.
SurfacePtr makeLayout(const Layout &l, int w, int h) {
    // Depth 8 goes to the palette maker because masks cannot describe it; its masks are all zero.
    if (l.bits == 8)
        return make(Format::Palette8, w, h);
    return makeWithMasks(w, h, l.bits, l.r, l.g, l.b, l.a);
}

// Lets gtest print a parameter by its name in failure messages instead of dumping its bytes.
void PrintTo(const Layout &l, std::ostream *os) { *os << l.name; }
// Supplies the suffix of each instantiated test, e.g. "Formats/Kernels.X/Rgb565".
std::string layoutName(const testing::TestParamInfo<Layout> &info) { return info.param.name; }

class Kernels : public testing::TestWithParam<Layout> {};

// Checks both directions. A fast format must be accepted and must change the pixels. A refused
// format must leave every byte as it was, so that a caller can still run the generic path over the
// same pixels.
TEST_P(Kernels, AFastPathServesExactlyTheFormatsItCanBlendExactly) {
    SurfacePtr s = makeLayout(GetParam(), 20, 6);
    if (!s)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    // A fixed seed makes the background the same on every run, so the "pixels changed" check is
    // repeatable.
    randomise(s.get(), 7);
    const std::vector<Uint8> before = snapshot(s.get());
    const bool served =
        blend_area_fast(s->format, area_of(s.get(), Box{2, 1, 17, 4}), 0x12345678, 128);
    EXPECT_EQ(served, GetParam().fast);
    if (!served)
        EXPECT_TRUE(sameSurface(s.get(), before));
    else
        EXPECT_NE(snapshot(s.get()), before);
}

INSTANTIATE_TEST_SUITE_P(Formats, Kernels, testing::ValuesIn(kLayouts), layoutName);

class GenericPath : public testing::TestWithParam<Layout> {};

// The generic area path gives what blend.h's blender for the depth gives,
// pixel by pixel (the definition of a blend), on every format including wide,
// off-byte and missing channels, with colours that keep bits outside the masks.
TEST_P(GenericPath, GivesTheBlendOfEachPixel) {
    // Box {1, 1, kW - 2, kH - 2} and the loop below (x < kW - 1) both cover columns 1..19 and rows
    // 1..3, so the box's right and bottom are inclusive. The one-pixel border left untouched also
    // lets sameSurface catch writes outside the box.
    constexpr int kW = 21, kH = 5;
    SurfacePtr area = makeLayout(GetParam(), kW, kH);
    SurfacePtr pixels = makeLayout(GetParam(), kW, kH);
    if (!area || !pixels)
        GTEST_SKIP() << "this SDL has no surfaces of this layout";
    std::mt19937 rng(3);
    const int alphas[] = {0, 1, 127, 128, 254, 255};
    for (unsigned i = 0; i < 60; ++i) {
        // Randomising both surfaces with the same seed gives identical starts, so any difference
        // afterwards comes from the two blends.
        randomise(area.get(), i);
        randomise(pixels.get(), i);
        // Every fourth colour is all ones, which sets bits outside the masks as well.
        const Uint32 colour = i % 4 == 0 ? 0xFFFFFFFF : static_cast<Uint32>(rng());
        // Odd iterations walk the edge alphas in turn: i = 1 gives 0, i = 3 gives 1, and so on to
        // i = 11 giving 255, then i = 13 wraps back to 0. Even iterations use a random alpha.
        const int alpha = i % 2 ? alphas[i / 2 % 6] : static_cast<int>(rng() % 256);
        blend_area_generic(area->format, area_of(area.get(), Box{1, 1, kW - 2, kH - 2}), colour,
                           alpha);
        // with_depth calls the lambda with the pixel type of this depth. Its kBytes gives the
        // stride between pixels in a row.
        dux::detail::with_depth(pixels->format, [&](auto px) {
            const auto blend = dux::detail::blender_for(px, pixels->format, colour);
            for (int y = 1; y < kH - 1; ++y)
                for (int x = 1; x < kW - 1; ++x)
                    blend(static_cast<Uint8 *>(pixels->pixels) + y * pixels->pitch +
                              x * decltype(px)::kBytes,
                          alpha);
        });
        // ASSERT stops at the first mismatching colour and alpha instead of reporting every later
        // iteration.
        ASSERT_TRUE(sameSurface(area.get(), pixels.get()))
            << "colour " << std::hex << colour << std::dec << " alpha " << alpha;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, GenericPath, testing::ValuesIn(kLayouts), layoutName);

std::vector<Layout> fastLayouts() {
    std::vector<Layout> fast;
    for (const Layout &l : kLayouts)
        if (l.fast)
            fast.push_back(l);
    return fast;
}

class FastPath : public testing::TestWithParam<Layout> {};

// Widths up to the whole surface cover whole vector blocks and every length of
// the leftover run; colours keep their bits outside the masks.
TEST_P(FastPath, GivesTheGenericPathsBits) {
    // Because right = left + rng() % (kW - left), right always lies in left..kW-1. For example,
    // left = 70 gives right in 70..76, so every box holds at least one pixel and stays inside the
    // surface.
    constexpr int kW = 77, kH = 13;
    SurfacePtr fast = makeLayout(GetParam(), kW, kH);
    SurfacePtr generic = makeLayout(GetParam(), kW, kH);
    // This asserts rather than skips: a missing common layout would silently drop fast-path
    // coverage.
    ASSERT_TRUE(fast && generic) << "every SDL has surfaces of the common layouts";
    std::mt19937 rng(99);
    const int alphas[] = {0, 1, 127, 128, 254, 255};
    for (unsigned i = 0; i < 400; ++i) {
        randomise(fast.get(), i);
        randomise(generic.get(), i);
        const int left = static_cast<int>(rng() % kW), top = static_cast<int>(rng() % kH);
        const Box box{left, top, left + static_cast<int>(rng() % (kW - left)),
                      top + static_cast<int>(rng() % (kH - top))};
        const int alpha = i % 2 ? alphas[i / 2 % 6] : static_cast<int>(rng() % 256);
        const Uint32 colour = i % 5 == 0 ? 0xFFFFFFFF : static_cast<Uint32>(rng());
        // Every fast layout must accept every box. Its twin surface then takes the generic path
        // with the same arguments.
        ASSERT_TRUE(blend_area_fast(fast->format, area_of(fast.get(), box), colour, alpha));
        blend_area_generic(generic->format, area_of(generic.get(), box), colour, alpha);
        ASSERT_TRUE(sameSurface(fast.get(), generic.get()))
            << "box (" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom
            << ") colour " << std::hex << colour << std::dec << " alpha " << alpha;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FastPath, testing::ValuesIn(fastLayouts()), layoutName);

// A layout name paired with the bits that belong to none of its channels.
struct UnusedBits {
    const char *layout;
    Uint32 bits; // outside every mask
};

void PrintTo(const UnusedBits &u, std::ostream *os) { *os << u.layout; }
std::string unusedBitsName(const testing::TestParamInfo<UnusedBits> &i) { return i.param.layout; }

class UnusedBitsCleared : public testing::TestWithParam<UnusedBits> {};

// Bits outside the masks become 0 on both paths, even at alpha 0.
TEST_P(UnusedBitsCleared, OnBothPaths) {
    // Finds the layout by name; ASSERT_NE catches a name missing from kLayouts.
    const Layout *layout = nullptr;
    for (const Layout &l : kLayouts)
        if (std::string(l.name) == GetParam().layout)
            layout = &l;
    ASSERT_NE(layout, nullptr);
    // Each combination of path and alpha starts from a fresh surface, so one run cannot mask
    // another.
    for (bool fastPath : {true, false})
        for (int alpha : {0, 128, 255}) {
            SurfacePtr s = makeLayout(*layout, 9, 3);
            ASSERT_TRUE(s);
            // Filling with all ones sets the unused bits too, so the check below can only pass if
            // the blend cleared them.
            SDL_FillRect(s.get(), nullptr, 0xFFFFFFFF);
            // On a 9x3 surface, box {0, 0, 8, 2} covers every pixel. The test inspects row 1, all
            // nine of whose columns lie inside it.
            const auto area = area_of(s.get(), Box{0, 0, 8, 2});
            if (fastPath)
                ASSERT_TRUE(blend_area_fast(s->format, area, 0xFFFFFFFF, alpha));
            else
                blend_area_generic(s->format, area, 0xFFFFFFFF, alpha);
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(pixel(s.get(), x, 1) & GetParam().bits, 0u)
                    << (fastPath ? "fast" : "generic") << " alpha " << alpha;
        }
}

// Only these three layouts have bits that no mask covers.
INSTANTIATE_TEST_SUITE_P(Formats, UnusedBitsCleared,
                         testing::Values(UnusedBits{"Xrgb8888", 0xFF000000},
                                         UnusedBits{"Rgbx8888", 0x000000FF},
                                         UnusedBits{"Xrgb1555", 0x8000}),
                         unusedBitsName);

} // namespace
