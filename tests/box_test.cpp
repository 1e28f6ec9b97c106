// Rectangles: filled boxes and outlines, plain and blended, and the blended
// lines, with their locking and refreshing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

// Every bit of a 16-bit pixel set; in the 565 layout that channels565 reads, that is red 31, green
// 63, blue 31.
constexpr Uint32 kWhite565 = 0xFFFF;

// The channel under `mask`, shifted down.
Uint32 channel(Uint32 pixel, Uint32 mask) {
    // Without this the loop below would never find a set bit and would not end.
    if (mask == 0)
        return 0;
    // The shift is the count of zero bits below the mask; for 0x07E0 it is 5, so 0xFFFF gives
    // (0xFFFF & 0x07E0) >> 5 = 63.
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    return (pixel & mask) >> shift;
}

// A 565 pixel split into its three fields, compared field by field so that a failed expectation
// prints all three through the operator below.
struct Channels565 {
    Uint32 r, g, b;
    bool operator==(const Channels565 &o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream &operator<<(std::ostream &os, const Channels565 &c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// Assumes the pixel fits 16 bits: 0x7BEF gives 0x7BEF >> 11 = 15, (0x7BEF >> 5) & 63 = 31 and
// 0x7BEF & 31 = 15, the half-white that alpha 128 leaves on black.
Channels565 channels565(Uint32 p) { return {p >> 11, (p >> 5) & 63, p & 31}; }

// True when (x, y) lies in any of the rectangles, each taken as x up to but not including x + w,
// and likewise in y.
bool covered(const std::vector<SDL_Rect> &rects, int x, int y) {
    for (const SDL_Rect &r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
            return true;
    return false;
}

// The screen, filled with 0: the dummy driver does not clear it when the
// harness reopens it.
SDL_Surface *blankScreen() {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, 0);
    return screen;
}

// The screen made a surface that SDL says must be locked, for as long as the
// object lives: the dummy driver's screen otherwise never needs a lock.
class MustLockScreen {
  public:
    // SDL_MUSTLOCK reports true for a surface flagged SDL_HWSURFACE, so the drawing functions must
    // lock it; the destructor clears the flag again so that later tests see the screen unchanged.
    MustLockScreen() : screen_(blankScreen()) { screen_->flags |= SDL_HWSURFACE; }
    ~MustLockScreen() { screen_->flags &= ~static_cast<Uint32>(SDL_HWSURFACE); }
    SDL_Surface *get() const { return screen_; }

  private:
    SDL_Surface *screen_;
};

} // namespace

// ---- Plain boxes -------------------------------------------------------------

TEST(FilledBox, FillsTheSameBoxWhateverTheOrderOfTheCornersAndRefreshesIt) {
    // Each corner order starts from a black screen and an empty recorder, so its changed pixels
    // and its refresh stand alone; all three must give columns and rows 1..5 and the refresh {1,
    // 1, 5, 5}.
    SDL_Surface *screen = blankScreen();
    const Sint16 corners[][4] = {{1, 1, 5, 5}, {5, 5, 1, 1}, {5, 1, 1, 5}};
    for (const auto &c : corners) {
        SDL_FillRect(screen, nullptr, 0);
        recorder().clear();
        const std::vector<Uint8> before = snapshot(screen);
        dux_FilledBox(screen, c[0], c[1], c[2], c[3], kWhite565);
        EXPECT_EQ(changedPixels(screen, before), boxPixels(1, 1, 5, 5));
        EXPECT_EQ(pixel(screen, 3, 3), kWhite565);
        EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{1, 1, 5, 5}}));
    }
}

// A box 65536 pixels across must neither wrap SDL_Rect's 16-bit width (which
// would fill and refresh nothing) nor refresh less than the whole screen.
TEST(FilledBox, AcrossTheWholeCoordinateRangeFillsAndRefreshesTheWholeScreen) {
    // The expected refresh shows the screen is 410 x 330; the box covers it entirely, so both far
    // corners and the whole-screen rectangle are checked.
    SDL_Surface *screen = blankScreen();
    dux_FilledBox(screen, -32768, -32768, 32767, 32767, kWhite565);
    EXPECT_EQ(pixel(screen, 0, 0), kWhite565);
    EXPECT_EQ(pixel(screen, 409, 329), kWhite565);
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{0, 0, 410, 330}}));
}

// The clip rectangle keeps rows 0..11, so of the outline from (3, 2) to (20, 15) the bottom side
// vanishes and both columns stop at row 11; (3, 11) and (20, 2) test the cut column and the far
// top corner.
TEST(Box, DrawsTheOutlineOnlyWithFourFillsInsideTheClipRectangle) {
    SurfacePtr s = make(Format::Xrgb8888, 30, 20);
    SDL_Rect clip{0, 0, 30, 12};
    SDL_SetClipRect(s.get(), &clip);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_Box(s.get(), 20, 15, 3, 2, 0x123456);
    PixelSet expected;
    for (const auto &p : boxPixels(3, 2, 20, 15, true))
        if (p.second < 12)
            expected.insert(p);
    EXPECT_EQ(changedPixels(s.get(), before), expected);
    EXPECT_EQ(pixel(s.get(), 3, 11), 0x123456u);
    EXPECT_EQ(pixel(s.get(), 20, 2), 0x123456u);
}

// ---- Outline refreshes -------------------------------------------------------

struct OutlineCase {
    // The corners as passed to the drawing call, and the exact refresh rectangles it must record,
    // in order.
    Sint16 x1, y1, x2, y2;
    std::vector<SDL_Rect> refreshes;
};

void PrintTo(const OutlineCase &c, std::ostream *os) {
    *os << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
}

struct OutlineOp {
    const char *name;
    // The drawing call under test, taking a case's corners.
    std::function<void(SDL_Surface *, const OutlineCase &)> draw;
};

void PrintTo(const OutlineOp &op, std::ostream *os) { *os << op.name; }

// Combine pairs each of the two operations with each of the six cases, twelve instances in all.
class OutlineRefresh : public testing::TestWithParam<std::tuple<OutlineOp, OutlineCase>> {};

// The pieces come from the ordered corners; with a single column or row the
// empty pieces are dropped and the others still cover every drawn pixel.
TEST_P(OutlineRefresh, RefreshesTheFourPiecesOfTheOrderedCornersCoveringTheOutline) {
    const auto &[op, c] = GetParam();
    SDL_Surface *screen = blankScreen();
    const std::vector<Uint8> before = snapshot(screen);
    op.draw(screen, c);
    // The refreshes must match in count, order and size, empty pieces left out.
    EXPECT_EQ(updatedRects(), c.refreshes);
    const PixelSet drawn = changedPixels(screen, before);
    // Whatever the corner order, the pixels drawn are exactly the outline of the ordered box.
    EXPECT_EQ(drawn, boxPixels(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                               std::max(c.y1, c.y2), true));
    // Every drawn pixel must lie in some refresh rectangle, so dropping an empty piece must not
    // leave part of the outline unrefreshed.
    for (const auto &[x, y] : drawn)
        EXPECT_TRUE(covered(c.refreshes, x, y)) << "(" << x << ", " << y << ") not refreshed";
}

std::string outlineName(const testing::TestParamInfo<std::tuple<OutlineOp, OutlineCase>> &i) {
    // The cases have no names of their own, so the parameter index tells them apart.
    return std::string(std::get<0>(i.param).name) + "_" + std::to_string(i.index);
}

// For (10, 10)-(20, 15): top row columns 10..19, bottom row 10..20, left column rows 10..14, right
// column 20 rows 10..14; the top misses (20, 10) and the left misses (10, 15), but the right
// column and the bottom row cover them.
const std::vector<SDL_Rect> kBox10x5 = {
    {10, 10, 10, 1}, {10, 15, 11, 1}, {10, 10, 1, 5}, {20, 10, 1, 5}};

// With y1 = y2 only the top and bottom rows remain, both columns having height 0; with a single
// point only the one-pixel bottom piece remains.
INSTANTIATE_TEST_SUITE_P(
    BoxAndBoxAlpha, OutlineRefresh,
    testing::Combine(
        testing::Values(OutlineOp{"Box",
                                  [](SDL_Surface *s, const OutlineCase &c) {
                                      dux_Box(s, c.x1, c.y1, c.x2, c.y2, kWhite565);
                                  }},
                        OutlineOp{"BoxAlpha",
                                  [](SDL_Surface *s, const OutlineCase &c) {
                                      dux_BoxAlpha(s, c.x1, c.y1, c.x2, c.y2, kWhite565, 128);
                                  }}),
        testing::Values(OutlineCase{10, 10, 20, 15, kBox10x5}, // as ordered
                        OutlineCase{20, 15, 10, 10, kBox10x5}, // both reversed
                        OutlineCase{20, 10, 10, 15, kBox10x5}, // x reversed
                        // x1 = x2: the top piece is empty, both columns are the same
                        OutlineCase{
                            10, 10, 10, 15, {{10, 15, 1, 1}, {10, 10, 1, 5}, {10, 10, 1, 5}}},
                        OutlineCase{10, 10, 20, 10, {{10, 10, 10, 1}, {10, 10, 11, 1}}},
                        OutlineCase{10, 10, 10, 10, {{10, 10, 1, 1}}})),
    outlineName);

// ---- Blended boxes: values ---------------------------------------------------

struct Blend565Case {
    // The alpha passed to the fill and the 565 fields every box pixel must end with on black.
    Uint8 alpha;
    Channels565 expected;
};

void PrintTo(const Blend565Case &c, std::ostream *os) { *os << "alpha " << int(c.alpha); }

class FilledBoxAlpha565 : public testing::TestWithParam<Blend565Case> {};

// No shortcut at alpha 255: each channel moves 255/256 of the way.
TEST_P(FilledBoxAlpha565, WhiteOverBlackGivesTheFlooredChannels) {
    // The surface starts black, so each field becomes floor(max * alpha / 256): at 255, 31 * 255 /
    // 256 = 30.88 gives 30 and 63 * 255 / 256 = 62.75 gives 62; at 128, 15.5 and 31.5 give 15 and
    // 31.
    SurfacePtr s = make(Format::Rgb565, 10, 8);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_FilledBoxAlpha(s.get(), 2, 1, 6, 4, kWhite565, GetParam().alpha);
    for (const auto &[x, y] : boxPixels(2, 1, 6, 4))
        EXPECT_EQ(channels565(pixel(s.get(), x, y)), GetParam().expected) << x << ", " << y;
    // When every field stays 0 the black pixels do not change at all, so no changed pixel is
    // expected.
    const bool moved = !(GetParam().expected == Channels565{0, 0, 0});
    const PixelSet expected = moved ? boxPixels(2, 1, 6, 4) : PixelSet{};
    EXPECT_EQ(changedPixels(s.get(), before), expected);
}

INSTANTIATE_TEST_SUITE_P(Alphas, FilledBoxAlpha565,
                         testing::Values(Blend565Case{255, {30, 62, 30}},
                                         Blend565Case{128, {15, 31, 15}},
                                         // too little to move a channel off 0
                                         Blend565Case{1, {0, 0, 0}}, Blend565Case{0, {0, 0, 0}}));

class FilledBoxAlphaOnFormat : public testing::TestWithParam<Format> {};

// Every pixel of the box is blended as the single-pixel blend would blend it
// (below alpha 255, where that blend takes no shortcut); nothing else changes.
TEST_P(FilledBoxAlphaOnFormat, BlendsEachPixelOfTheBoxAsTheSinglePixelBlend) {
    // Alpha 255 is left out here because the single-pixel blend takes a shortcut there that the
    // box fill does not.
    for (Uint8 alpha : {Uint8{0}, Uint8{1}, Uint8{128}, Uint8{254}}) {
        SurfacePtr s = make(GetParam(), 64, 12);
        SurfacePtr expected = make(GetParam(), 64, 12);
        // Both surfaces share the same seed, so they start alike and only the drawing can make
        // them differ.
        randomise(s.get(), alpha);
        randomise(expected.get(), alpha);
        const Uint32 colour = SDL_MapRGB(s->format, 200, 90, 17);
        // Corners given in reverse, bottom-right first; the expected picture uses the ordered box
        // (1, 2)-(60, 9).
        dux_FilledBoxAlpha(s.get(), 60, 9, 1, 2, colour, alpha);
        for (const auto &[x, y] : boxPixels(1, 2, 60, 9))
            dux_StorePixelAlpha(expected.get(), x, y, colour, alpha);
        EXPECT_TRUE(sameSurface(s.get(), expected.get())) << "alpha " << int(alpha);
    }
}

// White over black at alpha 255 leaves every channel one short of full.
TEST_P(FilledBoxAlphaOnFormat, Alpha255StopsEveryChannelOneShortOfTheColour) {
    SurfacePtr s = make(GetParam(), 6, 4);
    const SDL_PixelFormat *f = s->format;
    const Uint32 white = SDL_MapRGB(s->format, 255, 255, 255);
    dux_FilledBoxAlpha(s.get(), 0, 0, 5, 3, white, 255);
    const Uint32 p = pixel(s.get(), 3, 2);
    // A palette format: the expected pixel is the palette entry nearest to white's own palette
    // colour with each component scaled by 255 / 256.
    if (f->BytesPerPixel == 1) {
        const SDL_Color w = f->palette->colors[white];
        EXPECT_EQ(p, SDL_MapRGB(s->format, static_cast<Uint8>(w.r * 255 / 256),
                                static_cast<Uint8>(w.g * 255 / 256),
                                static_cast<Uint8>(w.b * 255 / 256)));
        return;
    }
    // For the other formats each field, the alpha field included where there is one, ends one
    // below its maximum; for an 8-bit field that is 0xFE.
    for (Uint32 mask : {f->Rmask, f->Gmask, f->Bmask, f->Amask}) {
        if (mask != 0) {
            EXPECT_EQ(channel(p, mask), channel(mask, mask) - 1) << std::hex << mask;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, FilledBoxAlphaOnFormat, testing::ValuesIn(kAllFormats),
                         formatName);

// On black, alpha 128 gives each side 255 * 128 / 256 = 127 (0x7F); a corner is blended by two
// sides, 127 + (255 - 127) * 128 / 256 = 191 (0xBF); every other pixel stays 0.
TEST(BoxAlpha, BlendsTheSidesOnceAndTheCornersTwice) {
    SurfacePtr s = make(Format::Xrgb8888, 12, 10);
    dux_BoxAlpha(s.get(), 8, 7, 2, 1, 0xFFFFFF, 128);
    for (const auto &[x, y] : boxPixels(0, 0, 11, 9)) {
        const bool corner = (x == 2 || x == 8) && (y == 1 || y == 7);
        const bool side =
            (x == 2 || x == 8 || y == 1 || y == 7) && x >= 2 && x <= 8 && y >= 1 && y <= 7;
        const Uint32 expected = corner ? 0xBFBFBF : side ? 0x7F7F7F : 0;
        EXPECT_EQ(pixel(s.get(), x, y), expected) << x << ", " << y;
    }
}

// ---- Blended boxes: clipping, locking, refreshing ----------------------------

TEST(FilledBoxAlpha, BlendsAndRefreshesOnlyThePartInsideTheClipRectangle) {
    // The screen is shared by later tests, so the clip rectangle set here is cleared again at the
    // end.
    SDL_Surface *screen = blankScreen();
    SDL_Rect clip{10, 10, 50, 40}; // columns 10..59, rows 10..49
    SDL_SetClipRect(screen, &clip);
    // The corners passed and the visible part that must change and be refreshed: (-5, -5)-(20, 20)
    // keeps 10..20, (100, 100)-(45, 45) keeps columns 45..59 and rows 45..49, and a row across the
    // whole coordinate range keeps columns 10..59.
    struct {
        Sint16 x1, y1, x2, y2;
        int left, top, right, bottom;
    } cases[] = {{-5, -5, 20, 20, 10, 10, 20, 20},
                 {100, 100, 45, 45, 45, 45, 59, 49},
                 {-32768, 30, 32767, 30, 10, 30, 59, 30}};
    for (const auto &c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        recorder().clear();
        const std::vector<Uint8> before = snapshot(screen);
        dux_FilledBoxAlpha(screen, c.x1, c.y1, c.x2, c.y2, kWhite565, 128);
        EXPECT_EQ(changedPixels(screen, before), boxPixels(c.left, c.top, c.right, c.bottom));
        EXPECT_EQ(updatedRects(),
                  std::vector<SDL_Rect>({{static_cast<Sint16>(c.left), static_cast<Sint16>(c.top),
                                          static_cast<Uint16>(c.right - c.left + 1),
                                          static_cast<Uint16>(c.bottom - c.top + 1)}}));
    }
    SDL_SetClipRect(screen, nullptr);
}

// Clip rectangle: columns 10..29, rows 10..29. A box one pixel beyond any
// edge is not even locked; one that reaches a single pixel inside is.
TEST(FilledBoxAlpha, LocksOnlyABoxThatReachesTheClipRectangle) {
    SurfacePtr s = makeMustLock(Format::Rgb565, 40, 40);
    SDL_Rect clip{10, 10, 20, 20};
    SDL_SetClipRect(s.get(), &clip);
    // A box lying wholly outside the clip rectangle must not lock; (9, 9)-(10, 10) reaches only
    // the pixel (10, 10) and must lock once.
    struct {
        Sint16 x1, y1, x2, y2;
        int locks;
    } cases[] = {{0, 12, 9, 15, 0}, {30, 12, 39, 15, 0}, {12, 0, 15, 9, 0},   {12, 30, 15, 39, 0},
                 {0, 0, 9, 9, 0},   {9, 9, 10, 10, 1},   {29, 29, 35, 35, 1}, {29, 20, 30, 20, 1}};
    for (const auto &c : cases) {
        recorder().clear();
        dux_FilledBoxAlpha(s.get(), c.x1, c.y1, c.x2, c.y2, kWhite565, 128);
        EXPECT_EQ(recorder().locks, c.locks)
            << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2;
        // Every lock taken must be released.
        EXPECT_EQ(recorder().unlocks, c.locks);
    }
}

struct LockedOp {
    const char *name;
    void (*draw)(SDL_Surface *);
};

void PrintTo(const LockedOp &op, std::ostream *os) { *os << op.name; }
std::string lockedOpName(const testing::TestParamInfo<LockedOp> &i) { return i.param.name; }

class FailedLock : public testing::TestWithParam<LockedOp> {};

// A must-lock screen whose lock fails: nothing drawn, nothing refreshed. The
// same call with the lock granted draws, refreshes and unlocks once.
TEST_P(FailedLock, DrawsAndRefreshesNothing) {
    // The flag lasts only for this test; the first draw's lock attempt is counted but fails, so no
    // unlock follows.
    const MustLockScreen screen;
    const std::vector<Uint8> before = snapshot(screen.get());
    recorder().failLocks = true;
    GetParam().draw(screen.get());
    recorder().failLocks = false;
    EXPECT_TRUE(sameSurface(screen.get(), before));
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 0);

    // With the recorder cleared the same call must now draw, refresh and lock and unlock exactly
    // once.
    recorder().clear();
    GetParam().draw(screen.get());
    EXPECT_NE(snapshot(screen.get()), before);
    EXPECT_FALSE(recorder().updates.empty());
    EXPECT_EQ(recorder().locks, 1);
    EXPECT_EQ(recorder().unlocks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BlendedBoxes, FailedLock,
    testing::Values(
        LockedOp{"FilledBoxAlpha",
                 [](SDL_Surface *s) { dux_FilledBoxAlpha(s, 3, 4, 9, 8, 0xFFFF, 128); }},
        LockedOp{"BoxAlpha", [](SDL_Surface *s) { dux_BoxAlpha(s, 3, 4, 9, 8, 0xFFFF, 128); }},
        LockedOp{"HorizLineAlpha",
                 [](SDL_Surface *s) { dux_HorizLineAlpha(s, 3, 9, 4, 0xFFFF, 128); }},
        LockedOp{"VertLineAlpha",
                 [](SDL_Surface *s) { dux_VertLineAlpha(s, 3, 4, 9, 0xFFFF, 128); }}),
    lockedOpName);

TEST(BoxAlpha, LocksOnceForAllFourSidesAndRestoresTheSwitches) {
    // Run with automatic updates on and then off; either way the box must restore both switches
    // afterwards.
    for (bool updatesOn : {true, false}) {
        SurfacePtr s = makeMustLock(Format::Argb8888, 20, 20);
        recorder().clear();
        updatesOn ? dux_AutoUpdateOn() : dux_AutoUpdateOff();
        dux_BoxAlpha(s.get(), 2, 2, 15, 12, 0xFFFFFFFF, 128);
        EXPECT_EQ(recorder().locks, 1);
        EXPECT_EQ(recorder().unlocks, 1);
        EXPECT_EQ(dux_AutoUpdateState(), updatesOn ? 1 : 0);
        EXPECT_EQ(dux_LockingState(), 1);
        // The Argb8888 alpha byte is blended like the others, so a corner reads 0xBF in all four
        // bytes and a side 0x7F.
        EXPECT_EQ(pixel(s.get(), 2, 12), 0xBFBFBFBFu); // a corner
        EXPECT_EQ(pixel(s.get(), 9, 12), 0x7F7F7F7Fu); // a side
    }
}

// ---- Blended lines -----------------------------------------------------------

TEST(BlendedLines, AreOneRowAndOneColumnBoxesRefreshedWhereClipped) {
    SDL_Surface *screen = blankScreen();
    // Row 7 from x = 500 down to -10 is clipped to columns 0..409 and column 5 from y = 400 down
    // to -3 to rows 0..329; each refresh covers only the visible part.
    dux_HorizLineAlpha(screen, 500, -10, 7, kWhite565, 128);
    dux_VertLineAlpha(screen, 5, 400, -3, kWhite565, 128);
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{0, 7, 410, 1}, {5, 0, 1, 330}}));
    EXPECT_EQ(channels565(pixel(screen, 0, 7)), (Channels565{15, 31, 15}));
    EXPECT_EQ(channels565(pixel(screen, 409, 7)), (Channels565{15, 31, 15}));
    EXPECT_EQ(channels565(pixel(screen, 5, 329)), (Channels565{15, 31, 15}));
    // Blended by both lines: red 15 + (31 - 15) * 128 / 256 = 23, green 31 + (63 - 31) * 128 / 256
    // = 47.
    EXPECT_EQ(channels565(pixel(screen, 5, 7)), (Channels565{23, 47, 23})); // blended twice
    // Pixels just beside the lines must stay black.
    EXPECT_EQ(pixel(screen, 0, 8), 0u);
    EXPECT_EQ(pixel(screen, 4, 0), 0u);
}

class RawLine : public testing::TestWithParam<LockedOp> {};

// The caller holds the lock: the Raw forms neither lock nor refresh, and
// leave both switches on as they found them.
TEST_P(RawLine, BlendsWithoutLockingOrRefreshingAndLeavesTheSwitchesOn) {
    const MustLockScreen screen;
    {
        // The lock is held for the scope of the draw, as the Raw forms expect of their caller.
        const RealLock held(screen.get());
        GetParam().draw(screen.get());
    }
    // (6, 6) lies on both lines, each drawn once, and shows one blend at alpha 128 over black.
    EXPECT_EQ(channels565(pixel(screen.get(), 6, 6)), (Channels565{15, 31, 15}));
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_EQ(recorder().locks, 0);
    EXPECT_EQ(dux_AutoUpdateState(), 1);
    EXPECT_EQ(dux_LockingState(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    HorizAndVert, RawLine,
    testing::Values(
        LockedOp{"HorizLineAlphaRaw",
                 [](SDL_Surface *s) { dux_HorizLineAlphaRaw(s, 2, 9, 6, kWhite565, 128); }},
        LockedOp{"VertLineAlphaRaw",
                 [](SDL_Surface *s) { dux_VertLineAlphaRaw(s, 6, 9, 2, kWhite565, 128); }}),
    lockedOpName);

// ---- Rgb forms -----------------------------------------------------------------

struct RgbPair {
    const char *name;
    // Draws with the red, green and blue components (250, 130, 20).
    void (*rgb)(SDL_Surface *);
    // Draws the same figure with an already mapped colour.
    void (*mapped)(SDL_Surface *, Uint32 colour);
};

void PrintTo(const RgbPair &pair, std::ostream *os) { *os << pair.name; }
std::string rgbPairName(const testing::TestParamInfo<RgbPair> &i) { return i.param.name; }

class RgbForm : public testing::TestWithParam<RgbPair> {};

// Each Rgb form draws and refreshes exactly as its mapped form does with the
// colour SDL_MapRGB gives for (250, 130, 20).
TEST_P(RgbForm, DrawsAndRefreshesAsTheMappedForm) {
    // The first drawing's pixels and refreshes are kept, then the screen and recorder are reset so
    // that the mapped form starts from the same state.
    SDL_Surface *screen = blankScreen();
    GetParam().rgb(screen);
    const std::vector<Uint8> drawn = snapshot(screen);
    const std::vector<SDL_Rect> refreshed = updatedRects();
    SDL_FillRect(screen, nullptr, 0);
    recorder().clear();
    GetParam().mapped(screen, SDL_MapRGB(screen->format, 250, 130, 20));
    EXPECT_TRUE(sameSurface(screen, drawn));
    EXPECT_EQ(updatedRects(), refreshed);
    // Without this, two forms that both refreshed nothing would also pass.
    EXPECT_FALSE(refreshed.empty());
}

// Each pair uses the same corners and, for the blended forms, alpha 99 on both sides.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RgbForm,
    testing::Values(
        RgbPair{"FilledBoxRgb",
                [](SDL_Surface *s) { dux_FilledBoxRgb(s, 3, 4, 9, 8, 250, 130, 20); },
                [](SDL_Surface *s, Uint32 c) { dux_FilledBox(s, 3, 4, 9, 8, c); }},
        RgbPair{"BoxRgb", [](SDL_Surface *s) { dux_BoxRgb(s, 3, 4, 9, 8, 250, 130, 20); },
                [](SDL_Surface *s, Uint32 c) { dux_Box(s, 3, 4, 9, 8, c); }},
        RgbPair{"FilledBoxAlphaRgb",
                [](SDL_Surface *s) { dux_FilledBoxAlphaRgb(s, 3, 4, 9, 8, 250, 130, 20, 99); },
                [](SDL_Surface *s, Uint32 c) { dux_FilledBoxAlpha(s, 3, 4, 9, 8, c, 99); }},
        RgbPair{"BoxAlphaRgb",
                [](SDL_Surface *s) { dux_BoxAlphaRgb(s, 3, 4, 9, 8, 250, 130, 20, 99); },
                [](SDL_Surface *s, Uint32 c) { dux_BoxAlpha(s, 3, 4, 9, 8, c, 99); }},
        RgbPair{"HorizLineAlphaRgb",
                [](SDL_Surface *s) { dux_HorizLineAlphaRgb(s, 3, 9, 4, 250, 130, 20, 99); },
                [](SDL_Surface *s, Uint32 c) { dux_HorizLineAlpha(s, 3, 9, 4, c, 99); }},
        RgbPair{"VertLineAlphaRgb",
                [](SDL_Surface *s) { dux_VertLineAlphaRgb(s, 3, 4, 9, 250, 130, 20, 99); },
                [](SDL_Surface *s, Uint32 c) { dux_VertLineAlpha(s, 3, 4, 9, c, 99); }}),
    rgbPairName);
