// Surface shapes: painting in pieces across the border, keepInBorder, erasing
// at the last paint's rectangle and the refresh rule for old and new places.
#include <gtest/gtest.h>

#include "dux.h"
#include "harness.h"
#include "shape_pictures.h"

using namespace harness;

namespace {

// The border spans the whole 100 x 100 target, so setting it in shape() gives the same border the
// constructor already picks for this target (see the first test's getBorder check).
constexpr SDL_Rect kBorder{0, 0, 100, 100};

// A 100 x 100 target of the images' format, filled with 0 (no code is 0).
struct Stage {
    SurfacePtr target = make(Format::Xrgb8888, 100, 100);
    // A 20 x 10 image, so every shape built on this stage has position() {x, y, 20, 10}, and
    // codeAt(ix, iy) names the image pixel that should land in each target pixel.
    SurfacePtr image = patternImage(20, 10);

    // Builds a shape whose image is painted onto this target at (x, y), bounded by kBorder, with
    // wrap-around set as asked; tests call it afresh for each case so history and border never
    // carry over.
    dux_surface shape(Sint16 x, Sint16 y, bool wrap) {
        dux_surface s(target.get(), image.get(), x, y);
        s.setBorder(kBorder);
        s.setWrapAround(wrap);
        return s;
    }
    // Every target pixel: the image pixel expected there, or 0.
    template <class Expected> void expectPicture(Expected expected) {
        // ASSERT_EQ inside this helper leaves only expectPicture at the first wrong pixel, so one
        // report names the first bad coordinate instead of thousands of failures.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(pixel(target.get(), x, y), expected(x, y)) << "at " << x << ", " << y;
    }
};

} // namespace

// A negative start such as -3 is kept as given; the two history rectangles start all zero, and the
// border defaults to the target's full extent.
TEST(SurfaceShape, StartsAtItsPositionWithAnEmptyHistoryAndTheTargetAsBorder) {
    Stage st;
    dux_surface s(st.target.get(), st.image.get(), 7, -3);
    EXPECT_EQ(s.position(), (SDL_Rect{7, -3, 20, 10}));
    EXPECT_EQ(s.lastDrawn(), (SDL_Rect{0, 0, 0, 0}));
    EXPECT_EQ(s.prevDrawn(), (SDL_Rect{0, 0, 0, 0}));
    EXPECT_EQ(s.getBorder(), (SDL_Rect{0, 0, 100, 100}));
    EXPECT_FALSE(s.wrapsAround());
}

// With no image the shape has width and height 0, and every paint, erase and refresh must leave
// the target byte for byte as before.
TEST(SurfaceShape, NullImagePaintsNothingAndKeepsTheHistory) {
    Stage st;
    dux_surface s(st.target.get(), nullptr, 5, 5);
    EXPECT_EQ(s.position(), (SDL_Rect{5, 5, 0, 0}));
    const auto before = snapshot(st.target.get());
    s.paint();
    s.eraseWithColor(0xABCDEF);
    s.eraseFromSurface(st.image.get(), 0, 0);
    s.refreshScreen();
    EXPECT_TRUE(sameSurface(st.target.get(), before));
    EXPECT_EQ(s.lastDrawn(), (SDL_Rect{0, 0, 0, 0}));
}

// paint reads the image's size when it runs, not when the image is set: 30 x 12 at (3, 4) puts the
// image's last pixel (29, 11) at (32, 15).
TEST(SurfaceShape, PaintTakesTheImagesCurrentSize) {
    Stage st;
    dux_surface s = st.shape(3, 4, false);
    SurfacePtr bigger = patternImage(30, 12, 2);
    s.setImage(bigger.get());
    s.paint();
    EXPECT_EQ(s.lastDrawn(), (SDL_Rect{3, 4, 30, 12}));
    EXPECT_EQ(pixel(st.target.get(), 32, 15), codeAt(29, 11, 2));
}

// Wholly inside the border, splitAtBorder reports 0 pieces and both wrap settings must give the
// identical picture.
TEST(SurfaceShape, WrapAroundInsideTheBorderPaintsAsWithoutIt) {
    for (bool wrap : {false, true}) {
        Stage st;
        dux_surface s = st.shape(40, 50, wrap);
        SDL_Rect pieces[4];
        EXPECT_EQ(s.splitAtBorder(s.position(), pieces), 0);
        s.paint();
        st.expectPicture([](int x, int y) {
            return x >= 40 && x < 60 && y >= 50 && y < 60 ? codeAt(x - 40, y - 50) : 0u;
        });
    }
}

// At x -5 the five leftmost columns fall off the left edge and reappear at 100 - 5 = 95; the
// remaining 15 columns start at 0.
TEST(SurfaceShape, AcrossTheLeftEdgeItIsTwoPiecesTheLeftPartAtTheRight) {
    Stage st;
    dux_surface s = st.shape(-5, 10, true);
    SDL_Rect p[4];
    ASSERT_EQ(s.splitAtBorder(s.position(), p), 2);
    EXPECT_EQ(p[0], (SDL_Rect{95, 10, 5, 10}));
    EXPECT_EQ(p[1], (SDL_Rect{0, 10, 15, 10}));
    s.paint();
    // Columns 95..99 show the image's five leftmost columns, 0..14 the rest.
    st.expectPicture([](int x, int y) {
        if (y < 10 || y >= 20)
            return 0u;
        if (x >= 95)
            return codeAt(x - 95, y - 10);
        return x < 15 ? codeAt(x + 5, y - 10) : 0u;
    });
    // lastDrawn keeps the unsplit rectangle, negative x included, not either piece.
    EXPECT_EQ(s.lastDrawn(), (SDL_Rect{-5, 10, 20, 10}));
}

// Off both the left and top edges by 5, the pieces come in the order bottom right, bottom left,
// top right, top left, each a share of the 20 x 10 image.
TEST(SurfaceShape, AcrossACornerItIsFourPiecesOneNearEachCorner) {
    Stage st;
    dux_surface s = st.shape(-5, -5, true);
    SDL_Rect p[4];
    ASSERT_EQ(s.splitAtBorder(s.position(), p), 4);
    EXPECT_EQ(p[0], (SDL_Rect{95, 95, 5, 5}));
    EXPECT_EQ(p[1], (SDL_Rect{0, 95, 15, 5}));
    EXPECT_EQ(p[2], (SDL_Rect{95, 0, 5, 5}));
    EXPECT_EQ(p[3], (SDL_Rect{0, 0, 15, 5}));
    s.paint();
    st.expectPicture([](int x, int y) {
        const int ix = x >= 95 ? x - 95 : x < 15 ? x + 5 : -1;
        const int iy = y >= 95 ? y - 95 : y < 5 ? y + 5 : -1;
        return ix >= 0 && iy >= 0 ? codeAt(ix, iy) : 0u;
    });
}

// At y 96 rows 96..99 hold the image's first 4 rows and the remaining 6 rows wrap to rows 0..5.
TEST(SurfaceShape, AcrossTheBottomEdgeTheTopPartStaysAndTheBottomPartIsAtTheTop) {
    Stage st;
    dux_surface s = st.shape(30, 96, true);
    SDL_Rect p[4];
    ASSERT_EQ(s.splitAtBorder(s.position(), p), 2);
    EXPECT_EQ(p[0], (SDL_Rect{30, 96, 20, 4}));
    EXPECT_EQ(p[1], (SDL_Rect{30, 0, 20, 6}));
    s.paint();
    st.expectPicture([](int x, int y) {
        if (x < 30 || x >= 50)
            return 0u;
        if (y >= 96)
            return codeAt(x - 30, y - 96);
        return y < 6 ? codeAt(x - 30, y + 4) : 0u;
    });
}

// moved is what keepInBorder should return, and (to_x, to_y) the position expected afterwards.
struct BorderCase {
    const char *name;
    bool wrap;
    Sint16 x, y;
    bool moved;
    Sint16 to_x, to_y;
};

// With a 10-wide image, wholly outside means x + 10 < 20 or x > 120 (likewise y + 10 < 30 or y >
// 80); such a shape goes flush inside the opposite edge: x 9 becomes 20 + 100 - 10 = 110, x 121
// becomes 20, y 19 becomes 30 + 50 - 10 = 70.
TEST(SurfaceShape, KeepInBorderMovesOnlyAShapeWhollyOutside) {
    // A 10 x 10 image in the border {20, 30, 100, 50}.
    const BorderCase cases[] = {
        {"its right edge left of the border", true, 9, 40, true, 110, 40},
        {"touching the left edge", true, 10, 40, false, 10, 40},
        {"one past the right edge", true, 121, 40, true, 20, 40},
        {"touching the right edge", true, 120, 40, false, 120, 40},
        {"above", true, 50, 19, true, 50, 70},
        {"below", true, 50, 81, true, 50, 30},
        {"off both ways", true, -300, 500, true, 110, 30},
        {"inside", true, 60, 50, false, 60, 50},
        {"no wrap-around, far outside", false, -300, 500, false, -300, 500},
    };
    // The target is larger than the border, so the corrections come from the border and not the
    // target's edges.
    SurfacePtr target = make(Format::Rgb565, 200, 200);
    SurfacePtr image = make(Format::Rgb565, 10, 10);
    const auto shape = [&](Sint16 x, Sint16 y, bool wrap) {
        dux_surface s(target.get(), image.get(), x, y);
        s.setBorder({20, 30, 100, 50});
        s.setWrapAround(wrap);
        return s;
    };
    for (const BorderCase &c : cases) {
        dux_surface s = shape(c.x, c.y, c.wrap);
        EXPECT_EQ(s.keepInBorder(), c.moved) << c.name;
        EXPECT_EQ(s.position(), (SDL_Rect{c.to_x, c.to_y, 10, 10})) << c.name;
        // placeAt and shiftBy end in the same correction.
        dux_surface placed = shape(60, 50, c.wrap);
        placed.placeAt(c.x, c.y);
        EXPECT_EQ(placed.position(), s.position()) << c.name;
        dux_surface shifted = shape(60, 50, c.wrap);
        // The deltas are computed in int and narrowed; the widest, -300 - 60 = -360, fits Sint16.
        shifted.shiftBy(static_cast<Sint16>(c.x - 60), static_cast<Sint16>(c.y - 50));
        EXPECT_EQ(shifted.position(), s.position()) << c.name;
    }
}

// 32767 + 1 wraps to -32768 and -32768 - 1 to 32767.
TEST(SurfaceShape, ShiftByWrapsIn16Bits) {
    SurfacePtr target = make(Format::Rgb565, 20, 20);
    dux_surface s(target.get(), nullptr, 32767, -32768);
    s.shiftBy(1, -1);
    EXPECT_EQ(s.position().x, -32768);
    EXPECT_EQ(s.position().y, 32767);
}

// After placeAt(50, 50) both erases still cover the painted rectangle at (10, 20), and the
// background is read from the given offset: target (10, 20) takes background pixel (3, 4).
TEST(SurfaceShape, ErasesTheLastPaintedRectangleEvenAfterAMove) {
    Stage st;
    SurfacePtr background = patternImage(100, 100, 7);
    dux_surface s = st.shape(10, 20, false);
    s.paint();
    s.placeAt(50, 50);
    s.eraseWithColor(0x123456);
    st.expectPicture(
        [](int x, int y) { return x >= 10 && x < 30 && y >= 20 && y < 30 ? 0x123456u : 0u; });
    s.eraseFromSurface(background.get(), 3, 4);
    st.expectPicture([](int x, int y) {
        return x >= 10 && x < 30 && y >= 20 && y < 30 ? codeAt(x - 10 + 3, y - 20 + 4, 7) : 0u;
    });
}

// When wrapped, each piece is erased from the background pixel at its own target coordinates, so
// the picture equals the background inside the pieces.
TEST(SurfaceShape, WrappedErasingCoversEachPieceFromTheAlignedBackground) {
    Stage st;
    SurfacePtr background = patternImage(100, 100, 7);
    dux_surface s = st.shape(-5, -5, true);
    s.paint();
    s.eraseFromSurface(background.get(), 60, 60); // the offsets are not used
    const auto inPieces = [](int x, int y) { return (x >= 95 || x < 15) && (y >= 95 || y < 5); };
    st.expectPicture([&](int x, int y) { return inPieces(x, y) ? codeAt(x, y, 7) : 0u; });
    s.eraseWithColor(0x55);
    st.expectPicture([&](int x, int y) { return inPieces(x, y) ? 0x55u : 0u; });
}

// dux_FilledBox takes its corners in any order: an empty rectangle passed on
// as corners (x, y)-(x - 1, y - 1) would fill a 2 x 2 box.
TEST(SurfaceShape, ErasingAnEmptyRectangleOrAnEmptyPieceWritesNothing) {
    // Never painted, the history is {0, 0, 0, 0} and erasing it must leave the target untouched.
    Stage st;
    dux_surface never_painted = st.shape(40, 40, false);
    never_painted.eraseWithColor(0x77);
    // Touching the left edge from outside: the second column is empty.
    dux_surface touching = st.shape(-20, 40, true);
    touching.paint();
    SDL_Rect p[4];
    ASSERT_EQ(touching.splitAtBorder(touching.lastDrawn(), p), 2);
    ASSERT_EQ(p[1].w, 0);
    touching.eraseWithColor(0x77);
    st.expectPicture([](int x, int y) { return x >= 80 && y >= 40 && y < 50 ? 0x77u : 0u; });
}

// Near the end of the 16-bit range the right edge x + w - 1 does not fit a
// corner coordinate: wrapped to the far left, the box would cover every
// column of the target.
TEST(SurfaceShape, ErasingAShapeAtTheRightEndOfThe16BitRangeWritesNothing) {
    Stage st;
    // x 32760 + 20 runs past 32767; nothing lands in the 100 x 100 target, and erasing must not
    // write anything either.
    dux_surface s = st.shape(32760, 10, false);
    s.paint();
    s.eraseWithColor(0x77);
    st.expectPicture([](int, int) { return 0u; });
}

TEST(SurfaceShape, ErasingWithAColourRefreshesEachPieceThroughTheFill) {
    // The screen is the target and so the default border; the piece at 405 with width 5 implies a
    // screen 410 wide.
    SDL_Surface *screen = SDL_GetVideoSurface();
    SurfacePtr image = patternImage(20, 10);
    dux_surface s(screen, image.get(), -5, 10);
    s.setWrapAround(true);
    s.paint();
    // Cleared after paint, so only the refreshes made by eraseWithColor are compared.
    recorder().clear();
    s.eraseWithColor(0);
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{405, 10, 5, 10}, {0, 10, 15, 10}}));
}

struct RefreshCase {
    const char *name;
    Sint16 dx, dy;
    std::vector<SDL_Rect> rects;
};

// A 20 x 10 shape painted at (100, 100) and again after a move.
TEST(SurfaceShape, RefreshMergesNearbyPlacesAndSeparatesFarOnes) {
    // Places merge while the move is at most half the size (10 across, 5 down): a shift of (10, 5)
    // gives the union (100, 100)-(129, 114), 30 x 15; 11 across keeps two rectangles.
    const RefreshCase cases[] = {
        {"not moved", 0, 0, {{100, 100, 20, 10}}},
        {"half its width and height", 10, 5, {{100, 100, 30, 15}}},
        {"half of both, backwards", -10, -5, {{90, 95, 30, 15}}},
        {"more than half its width", 11, 0, {{100, 100, 20, 10}, {111, 100, 20, 10}}},
        {"more than half its height", 0, -6, {{100, 100, 20, 10}, {100, 94, 20, 10}}},
    };
    SDL_Surface *screen = SDL_GetVideoSurface();
    SurfacePtr image = patternImage(20, 10);
    for (const RefreshCase &c : cases) {
        // Painting before and after the shift fills both history rectangles that refreshScreen
        // compares.
        dux_surface s(screen, image.get(), 100, 100);
        s.paint();
        s.shiftBy(c.dx, c.dy);
        s.paint();
        recorder().clear();
        s.refreshScreen();
        EXPECT_EQ(updatedRects(), c.rects) << c.name;
    }
}

// The history starts as {0, 0, 0, 0}: far from the first paint, so it is
// refreshed on its own, and an empty rectangle reaches no screen update
// (SDL would read width and height 0 as the whole screen).
TEST(SurfaceShape, FirstRefreshSendsOnlyThePaintedRectangle) {
    SurfacePtr image = patternImage(20, 10);
    dux_surface s(SDL_GetVideoSurface(), image.get(), 50, 60);
    s.paint();
    s.refreshScreen();
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{50, 60, 20, 10}}));
}

TEST(SurfaceShape, WrappedRefreshSendsThePiecesOfTheBoundingBox) {
    SurfacePtr image = patternImage(20, 10);
    dux_surface s(SDL_GetVideoSurface(), image.get(), 0, 100);
    s.setWrapAround(true);
    s.paint();
    // After this shift the old place starts at 0 and the new one at -5, so their union crosses the
    // left edge.
    s.shiftBy(-5, 0);
    s.paint();
    recorder().clear();
    s.refreshScreen();
    // The box (-5, 100, 25, 10) split at the screen's left edge.
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{{405, 100, 5, 10}, {0, 100, 20, 10}}));
}

// The target is not the video surface, so nothing should be recorded as a screen update.
TEST(SurfaceShape, RefreshOfAnotherSurfaceReachesNoScreenWithoutAManager) {
    Stage st;
    dux_surface s = st.shape(10, 10, false);
    s.paint();
    s.refreshScreen();
    EXPECT_TRUE(recorder().updates.empty());
}

TEST(SurfaceShape, RefreshWithAManagerQueuesInsteadOfUpdating) {
    SurfacePtr image = patternImage(20, 10);
    // While this updater exists, the merged rectangle, 20 + 3 = 23 wide, goes to its queue instead
    // of a direct update.
    dux_updater updater(SDL_GetVideoSurface());
    dux_surface s(SDL_GetVideoSurface(), image.get(), 100, 100);
    s.paint();
    s.shiftBy(3, 0);
    s.paint();
    s.refreshScreen();
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_EQ(updater.queuedRects(), (std::vector<SDL_Rect>{{100, 100, 23, 10}}));
}

// Both surfaces are read after the shape's scope ends: the image's size and last pixel, and the
// pixel painted at (1, 1).
TEST(SurfaceShape, DestroyingAShapeLeavesItsSurfaces) {
    Stage st;
    {
        dux_surface s = st.shape(1, 1, false);
        s.paint();
    }
    EXPECT_EQ(st.image->w, 20);
    EXPECT_EQ(pixel(st.image.get(), 19, 9), codeAt(19, 9));
    EXPECT_EQ(pixel(st.target.get(), 1, 1), codeAt(0, 0));
}
