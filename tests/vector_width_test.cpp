// The blended-area kernels at every vector width the seam offers, held to the
// generic path byte for byte: each width in turn, capped by VectorWidthAtMost,
// draws the blended filled boxes of every row length from 1 to 70 pixels at
// odd and even starts, and the blended filled conics (many short spans a
// batch at a time), on surfaces of every mask layout with a clip rectangle
// smaller than the surface.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "dux.h"
#include "figure_catalogue.h"
#include "harness.h"
#include "surface/fast_paths.h"
#include "surface/vector.h"

using namespace harness;
using dux::detail::GenericPathsOnly;
using dux::detail::processor_vector_width;
using dux::detail::VectorWidth;
using dux::detail::VectorWidthAtMost;

namespace {

constexpr int kW = 96, kH = 14;
constexpr SDL_Rect kClip{3, 2, 88, 10}; // columns 3..90, rows 2..11

const char *widthName(VectorWidth w) {
    switch (w) {
    case VectorWidth::Plain:
        return "Plain";
    case VectorWidth::Bytes16:
        return "Bytes16";
    case VectorWidth::Bytes32:
        return "Bytes32";
    }
    return "?";
}

using Case = std::tuple<Layout, VectorWidth>;

std::string caseName(const testing::TestParamInfo<Case> &info) {
    return std::string(std::get<0>(info.param).name) + "_" + widthName(std::get<1>(info.param));
}

SurfacePtr makeClipped(const Layout &l) {
    SurfacePtr s = makeLayout(l, kW, kH);
    if (s) {
        randomise(s.get(), 17);
        SDL_Rect clip = kClip;
        SDL_SetClipRect(s.get(), &clip);
    }
    return s;
}

class VectorWidths : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const VectorWidth width = std::get<1>(GetParam());
        if (width > processor_vector_width())
            GTEST_SKIP() << (dux::detail::kVectorCode ? "this processor has no AVX2"
                                                      : "this build has no vector code");
        surface_ = makeClipped(std::get<0>(GetParam()));
        if (!surface_)
            GTEST_SKIP() << "this SDL has no surfaces of this layout";
    }

    // Whether drawing at the width under test leaves the generic path's bytes
    // (the generic path runs no vector kernel, whatever the cap).
    testing::AssertionResult drawsAsTheGenericPath(const SurfaceDraw &draw) {
        const VectorWidthAtMost cap(std::get<1>(GetParam()));
        return drawsAlikeUnder<GenericPathsOnly>(surface_.get(), draw);
    }

    SurfacePtr surface_;
};

// Rows of 1 to 70 pixels cover, at every depth, rows shorter than a quarter
// vector, each half- and whole-vector case and every length of the tail after
// whole 16- and 32-byte blocks; starts move through odd and even columns, and
// some boxes stick out of the clip rectangle on the left or the right.
TEST_P(VectorWidths, BoxesOfEveryRowLengthGiveTheGenericPathsBytes) {
    const int alphas[] = {0, 1, 77, 128, 200, 255};
    for (int width = 1; width <= 70; ++width) {
        const int left = width % 9 == 0 ? -4 : 1 + width * 7 % 23;
        const int top = width % 11, bottom = top + 1 + width % 3;
        const Uint32 colour = 0x9E3779B9u * static_cast<Uint32>(width);
        const Uint8 alpha = static_cast<Uint8>(alphas[width % 6]);
        const Figure f{Sint16(left), Sint16(top), Sint16(left + width - 1), Sint16(bottom), 0, 0,
                       colour,       alpha};
        for (const Operation &op : operations(Box | Filled | Blended))
            ASSERT_TRUE(drawsAsTheGenericPath([&](SDL_Surface *s) { op.draw(s, f); }))
                << op.name << " from column " << left << ", " << width << " wide, alpha "
                << int(alpha);
    }
}

TEST_P(VectorWidths, FilledConicsGiveTheGenericPathsBytes) {
    const int radii[][2] = {{3, 2}, {20, 5}, {40, 6}, {47, 9}};
    Uint32 colour = 0x12345678;
    for (const auto &r : radii) {
        colour = colour * 2654435761u + 1;
        const Figure f = conicAt(Sint16(kW / 2 - 1), Sint16(kH / 2), r[0], r[1], colour, 150);
        for (const Operation &op : operations(Conic | Filled | Blended))
            ASSERT_TRUE(drawsAsTheGenericPath([&](SDL_Surface *s) { op.draw(s, f); }))
                << op.name << " " << r[0] << " x " << r[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, VectorWidths,
                         testing::Combine(testing::ValuesIn(kMaskLayouts),
                                          testing::Values(VectorWidth::Plain, VectorWidth::Bytes16,
                                                          VectorWidth::Bytes32)),
                         caseName);

} // namespace
