// Update control: the two switches and the clipping of refreshed rectangles.
#include <gtest/gtest.h>

#include "dux.h"
#include "harness.h"

using namespace harness;

// Off twice then On once reads 1 again, so each call sets the switch outright rather than counting
// nested calls; locking is checked the same way, one call each way.
TEST(Switches, StartOnAndArePlainFlagsNotCounters) {
    EXPECT_EQ(dux_AutoUpdateState(), 1);
    EXPECT_EQ(dux_LockingState(), 1);
    dux_AutoUpdateOff();
    dux_AutoUpdateOff();
    EXPECT_EQ(dux_AutoUpdateState(), 0);
    dux_AutoUpdateOn();
    EXPECT_EQ(dux_AutoUpdateState(), 1);
    dux_LockingOff();
    EXPECT_EQ(dux_LockingState(), 0);
    dux_LockingOn();
    EXPECT_EQ(dux_LockingState(), 1);
}

// The input rectangle for dux_RefreshRect, whether one screen update is expected, and the clipped
// rectangle it should carry (unused when called is false).
struct RefreshCase {
    int x, y, w, h;
    bool called;
    SDL_Rect expected;
};

// Gives each generated case a readable input rectangle in test failure messages.
void PrintTo(const RefreshCase &c, std::ostream *os) {
    *os << "(" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ")";
}

class RefreshRectClipping : public testing::TestWithParam<RefreshCase> {};

// For example, {400, 0, 50, 1} on the 410-wide screen keeps x and cuts the width to 410 - 400 =
// 10.
TEST_P(RefreshRectClipping, UpdatesExactlyTheClippedRectangle) {
    const RefreshCase c = GetParam();
    dux_RefreshRect(SDL_GetVideoSurface(), c.x, c.y, c.w, c.h);
    const std::vector<SDL_Rect> rects = updatedRects();
    if (!c.called) {
        // Checks the recorder's whole update list, so an update of any kind fails a case that
        // expects none.
        EXPECT_TRUE(recorder().updates.empty());
        return;
    }
    // Exactly one rectangle: the refresh must neither split nor repeat it.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], c.expected);
}

// The screen is 410 x 330.
INSTANTIATE_TEST_SUITE_P(
    Screen410x330, RefreshRectClipping,
    testing::Values(RefreshCase{10, 20, 30, 40, true, {10, 20, 30, 40}},
                    // Left of the screen: raised to 0, width kept.
                    RefreshCase{-10, 5, 20, 3, true, {0, 5, 20, 3}},
                    RefreshCase{5, -7, 3, 20, true, {5, 0, 3, 20}},
                    // Cut at the right and bottom edges.
                    RefreshCase{400, 0, 50, 1, true, {400, 0, 10, 1}},
                    RefreshCase{0, 320, 5, 50, true, {0, 320, 5, 10}},
                    RefreshCase{409, 329, 1, 1, true, {409, 329, 1, 1}},
                    // Wholly right of or below the screen.
                    RefreshCase{410, 0, 5, 5, false, {}}, RefreshCase{0, 330, 5, 5, false, {}},
                    // Empty after clipping: SDL would read 0 as the whole screen.
                    RefreshCase{5, 5, 0, 5, false, {}}, RefreshCase{5, 5, 5, 0, false, {}},
                    RefreshCase{5, 5, -3, 5, false, {}},
                    // Width and height are read as signed 16-bit values.
                    RefreshCase{0, 0, 65536 + 7, 3, true, {0, 0, 7, 3}},
                    RefreshCase{0, 0, 40000, 3, false, {}}));

TEST(RefreshRect, DoesNothingWhenUpdatesAreOff) {
    dux_AutoUpdateOff();
    dux_RefreshRect(SDL_GetVideoSurface(), 0, 0, 10, 10);
    EXPECT_TRUE(recorder().updates.empty());
}

// The surface matches the screen's size, so it is the surface itself, not its size, that keeps the
// refresh from happening.
TEST(RefreshRect, DoesNothingForASurfaceThatIsNotTheScreen) {
    SurfacePtr s = make(Format::Rgb565, 410, 330);
    dux_RefreshRect(s.get(), 0, 0, 10, 10);
    EXPECT_TRUE(recorder().updates.empty());
}

// The pixel is written while updates are off but not sent; one On after two Offs is enough for the
// next 1 x 1 draw to refresh its own place.
TEST(RefreshRect, UpdatesOnceMoreAfterUpdatesAreSwitchedBackOn) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    dux_AutoUpdateOff();
    dux_AutoUpdateOff();
    dux_DrawPixel(screen, 3, 4, 0xFFFF);
    EXPECT_EQ(pixel(screen, 3, 4), 0xFFFFu);
    EXPECT_TRUE(recorder().updates.empty());
    dux_AutoUpdateOn();
    dux_DrawPixel(screen, 3, 4, 0x1234);
    ASSERT_EQ(updatedRects().size(), 1u);
    EXPECT_EQ(updatedRects()[0], (SDL_Rect{3, 4, 1, 1}));
}
