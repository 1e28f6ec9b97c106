// Circles and ellipses: the walks' exact point orders, the filled forms' rows,
// blended forms, radius 0 and below, large radii, locking and refreshing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

// On the 32-bit test surfaces this lights all three colour channels; the 16-bit screen stores it
// cut to 0xFFFF, as the filled-oval picture below expects.
constexpr Uint32 kWhite = 0xFFFFFF;

// Shared by ringPoints, ovalPoints and the Rgb test's own callback; each of them clears it before
// a walk, so it holds one walk's points in the order they were handed on.
std::vector<Pt> visited;
// Ignores the surface and colour, so a walk driven with a null surface can still be recorded.
void recordPoint(SDL_Surface *, Sint16 x, Sint16 y, Uint32) { visited.push_back({x, y}); }

// Returns the ring walk's whole sequence, repeats included, offset by the centre; the null surface
// and colour 0 are never looked at by recordPoint.
std::vector<Pt> ringPoints(int x, int y, int r) {
    visited.clear();
    dux_RingEach(nullptr, static_cast<Sint16>(x), static_cast<Sint16>(y), r, 0, recordPoint);
    return visited;
}

// The oval counterpart of ringPoints: the same recording, with separate horizontal and vertical
// radii.
std::vector<Pt> ovalPoints(int x, int y, int rx, int ry) {
    visited.clear();
    dux_OvalEach(nullptr, static_cast<Sint16>(x), static_cast<Sint16>(y), rx, ry, 0, recordPoint);
    return visited;
}

// Pixels of rows dy (from the centre) each spanning -half..half.
PixelSet rowsAround(int x, int y, const std::vector<std::pair<int, int>> &rowHalves) {
    // For example, centre (10, 10) with the entry {2, 1} adds (9, 12), (10, 12) and (11, 12).
    PixelSet out;
    for (const auto &[dy, half] : rowHalves)
        for (int dx = -half; dx <= half; ++dx)
            out.insert({x + dx, y + dy});
    return out;
}

// Three steps of eight mirrored points make 24 entries. The axis points of the first step and the
// diagonal (2, 2) of the last appear twice each, because their mirrors coincide.
TEST(RingEach, Radius3VisitsEveryPointOfEachStepInOrderRepeatsIncluded) {
    const std::vector<Pt> expected = {{0, 3},  {0, 3},   {0, -3}, {0, -3},  {3, 0},  {3, 0},
                                      {-3, 0}, {-3, 0},  {1, 3},  {-1, 3},  {1, -3}, {-1, -3},
                                      {3, 1},  {3, -1},  {-3, 1}, {-3, -1}, {2, 2},  {-2, 2},
                                      {2, -2}, {-2, -2}, {2, 2},  {2, -2},  {-2, 2}, {-2, -2}};
    EXPECT_EQ(ringPoints(0, 0, 3), expected);
}

// A radius below 0 is taken as 0 by every circle form: the centre alone.
TEST(RingEach, RadiusZeroAndBelowVisitTheCentreEightTimes) {
    // A zero radius walks one step whose eight mirrors all fall on the centre.
    for (int r : {0, -1, -5})
        EXPECT_EQ(ringPoints(7, -4, r), std::vector<Pt>(8, Pt{7, -4})) << "r " << r;
}

// Unlike the ring walk, equal radii give 16 entries with no repeats. The order is the axis points
// first, then the mirrors of (1, 3) and (3, 1), then the diagonals.
TEST(OvalEach, EqualRadii3VisitEachPointOnceInWalkOrder) {
    const std::vector<Pt> expected = {{0, 3},  {0, -3},  {3, 0},  {-3, 0}, {1, 3},  {-1, 3},
                                      {1, -3}, {-1, -3}, {3, 1},  {-3, 1}, {3, -1}, {-3, -1},
                                      {2, 2},  {-2, 2},  {2, -2}, {-2, -2}};
    EXPECT_EQ(ovalPoints(0, 0, 3, 3), expected);
}

TEST(OvalEach, Radii5And3VisitTheQuarterPointsAndTheirMirrorsOnce) {
    const std::vector<Pt> points = ovalPoints(0, 0, 5, 3);
    PixelSet expected;
    // Mirrors of points on an axis coincide: (0, 3) and (5, 0) yield two points each and the other
    // four yield four, so the set holds 20 points.
    for (const auto &[a, b] : std::vector<Pt>{{0, 3}, {5, 0}, {1, 3}, {2, 2}, {4, 1}, {3, 2}})
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                expected.insert({sx * a, sy * b});
    EXPECT_EQ(PixelSet(points.begin(), points.end()), expected);
    // The set comparison alone would accept repeats; matching sizes shows each point came once.
    EXPECT_EQ(points.size(), expected.size()) << "a point was visited twice";
}

// The tall case takes the other branch of the walk: the same outline turned.
TEST(OvalEach, Radii3And5VisitTheTurnedOutline) {
    PixelSet turned;
    // Swapping x and y of the wide outline gives the outline the tall radii must produce.
    for (const auto &[x, y] : ovalPoints(0, 0, 5, 3))
        turned.insert({y, x});
    const std::vector<Pt> points = ovalPoints(0, 0, 3, 5);
    EXPECT_EQ(PixelSet(points.begin(), points.end()), turned);
    EXPECT_EQ(points.size(), turned.size());
}

// Radii that overflow 16- and 32-bit terms of the walks: every point still
// lies on the curve, to within the drift of the walk.
TEST(ConicWalks, LargestRadiiStayOnTheirCurves) {
    const int r = 32767;
    const std::vector<Pt> ring = ringPoints(0, 0, r);
    // One octant of a radius-32767 circle spans about 23170 steps, and each step gives eight
    // points. A count this high shows the walk ran to its end instead of stopping early.
    ASSERT_GT(ring.size(), 8u * 23000);
    for (const auto &[x, y] : ring) {
        // The Each form hands points on as 16-bit values: x = 32767 fits.
        const double d = std::hypot(double(x), double(y));
        // Distance from the centre, within one pixel of the radius.
        ASSERT_NEAR(d, r, 1.0) << "(" << x << ", " << y << ")";
    }
    // One wide and one tall oval, each with the largest radius on one axis, so both branches of
    // the walk meet the large terms.
    for (const auto &[rx, ry] : std::vector<Pt>{{32767, 20000}, {12000, 32767}}) {
        const std::vector<Pt> oval = ovalPoints(0, 0, rx, ry);
        ASSERT_GT(oval.size(), 4u * 10000);
        for (const auto &[x, y] : oval) {
            // Normalised radius: 1.0 exactly on the ideal ellipse, so the tolerance below is a
            // fraction of each radius.
            const double e = std::hypot(x / double(rx), y / double(ry));
            // The fixed-point circle drifts by tens of pixels over 20000
            // steps; an overflow would throw points anywhere.
            ASSERT_NEAR(e, 1.0, 0.01) << rx << "x" << ry << " at (" << x << ", " << y << ")";
        }
    }
}

TEST(FilledOval, Radii5And3FillEachRowOnceAndRefreshTheRectangle) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    // Centre (5, 3) with radii 5 and 3 puts the refresh rectangle's corner at the origin: (5 - 5,
    // 3 - 3), size 11 by 7.
    dux_FilledOval(screen, 5, 3, 5, 3, kWhite);
    expectPicture(screen, "filled_oval_5_3",
                  {".....#......", "...#####....", ".#########..", "###########.", ".#########..",
                   "...#####....", ".....#......", "............"},
                  {{'.', 0}, {'#', 0xFFFF}});
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{0, 0, 11, 7}}));
}

TEST(Disc, Radius10FillsTheRowsOfTheMidpointCircle) {
    SurfacePtr s = make(Format::Xrgb8888, 30, 30);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_Disc(s.get(), 12, 12, 10, kWhite);
    // Each pair is {dy, half-width}: the top and bottom rows are one pixel, and the seven middle
    // rows from dy -3 to 3 span the full radius, 21 rows in all.
    std::vector<std::pair<int, int>> rows = {{-10, 0}, {10, 0}, {-9, 4}, {9, 4},  {-8, 6},
                                             {8, 6},   {-7, 7}, {7, 7},  {-6, 8}, {6, 8},
                                             {-5, 9},  {5, 9},  {-4, 9}, {4, 9}};
    for (int dy = -3; dy <= 3; ++dy)
        rows.push_back({dy, 10});
    const PixelSet expected = rowsAround(12, 12, rows);
    // Equality of sets also proves that nothing outside the rows was touched.
    EXPECT_EQ(changedPixels(s.get(), before), expected);
    for (const auto &[x, y] : expected)
        ASSERT_EQ(pixel(s.get(), x, y), kWhite);
}

// Radius 10 again as a picture, with the ring of the same radius drawn over
// it in another colour: the ring covers the end of every row of the disc.
TEST(Disc, TheRingOfTheSameRadiusCoversTheEndsOfItsRows) {
    SurfacePtr s = make(Format::Xrgb8888, 23, 23);
    dux_Disc(s.get(), 11, 11, 10, kWhite);
    // Drawn second, so wherever the ring and the disc overlap the picture shows red.
    dux_Ring(s.get(), 11, 11, 10, 0xFF0000);
    expectPicture(s.get(), "disc_and_ring_10",
                  {".......................", "........ooooooo........", "......oo#######oo......",
                   ".....o###########o.....", "....o#############o....", "...o###############o...",
                   "..o#################o..", "..o#################o..", ".o###################o.",
                   ".o###################o.", ".o###################o.", ".o###################o.",
                   ".o###################o.", ".o###################o.", ".o###################o.",
                   "..o#################o..", "..o#################o..", "...o###############o...",
                   "....o#############o....", ".....o###########o.....", "......oo#######oo......",
                   "........ooooooo........", "......................."},
                  {{'.', 0}, {'#', kWhite}, {'o', 0xFF0000}});
}

TEST(Oval, RadiusXZeroDrawsAsOneAndRefreshesThreeColumns) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    // A horizontal radius of 0 is raised to 1, so the lit pixels must match the walk for radii 1
    // and 4.
    dux_Oval(screen, 20, 30, 0, 4, 0xFFFF);
    const std::vector<Pt> asOne = ovalPoints(20, 30, 1, 4);
    const PixelSet expected(asOne.begin(), asOne.end());
    PixelSet lit;
    // The scan covers 40 by 60 pixels, well beyond the oval, so a stray pixel anywhere near it
    // would show.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            if (pixel(screen, x, y) != 0)
                lit.insert({x, y});
    EXPECT_EQ(lit, expected);
    // Raised radii 1 and 4: the corner is (20 - 1, 30 - 4), and the size is 2*1+1 by 2*4+1.
    EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>({{19, 26, 3, 9}}));
}

// Every form refreshes (x - r, y - r, 2r + 1, 2r + 1) of its raised radii,
// once, whatever part of it lies on the screen.
TEST(ConicRefresh, EveryFormRefreshesItsRectangleOnce) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    const Uint32 c = 0xF800;
    // Expected rectangles follow the rule above. Radius 7 at (50, 40) gives corner 43, 33 and size
    // 15. A circle radius of -3 becomes 0, giving 1 by 1. Oval radii of -2 or 0 become 1, giving
    // width or height 3. For the disc at (2, 3), corner (-8, -7) is expected as (0, 0) while the
    // size stays 21 by 21.
    const struct {
        const char *name;
        std::function<void()> draw;
        SDL_Rect refresh;
    } cases[] = {
        {"Ring", [&] { dux_Ring(screen, 50, 40, 7, c); }, {43, 33, 15, 15}},
        {"RingRgb", [&] { dux_RingRgb(screen, 50, 40, 7, 255, 0, 0); }, {43, 33, 15, 15}},
        {"RingAlpha", [&] { dux_RingAlpha(screen, 50, 40, 7, c, 9); }, {43, 33, 15, 15}},
        {"Disc", [&] { dux_Disc(screen, 50, 40, 7, c); }, {43, 33, 15, 15}},
        {"DiscAlpha", [&] { dux_DiscAlpha(screen, 50, 40, 7, c, 9); }, {43, 33, 15, 15}},
        {"Ring r -3", [&] { dux_Ring(screen, 50, 40, -3, c); }, {50, 40, 1, 1}},
        {"Disc r -3", [&] { dux_Disc(screen, 50, 40, -3, c); }, {50, 40, 1, 1}},
        {"Oval", [&] { dux_Oval(screen, 50, 40, 9, 4, c); }, {41, 36, 19, 9}},
        {"OvalAlpha", [&] { dux_OvalAlpha(screen, 50, 40, 9, 4, c, 9); }, {41, 36, 19, 9}},
        {"FilledOval", [&] { dux_FilledOval(screen, 50, 40, -2, 4, c); }, {49, 36, 3, 9}},
        {"FilledOvalAlpha",
         [&] { dux_FilledOvalAlpha(screen, 50, 40, 9, 0, c, 9); },
         {41, 39, 19, 3}},
        {"half off the screen", [&] { dux_Disc(screen, 2, 3, 10, c); }, {0, 0, 21, 21}},
    };
    for (const auto &k : cases) {
        // Cleared per case so that updatedRects holds only this draw's refreshes.
        recorder().clear();
        k.draw();
        EXPECT_EQ(updatedRects(), std::vector<SDL_Rect>{k.refresh}) << k.name;
    }
}

// Blends of white over black in 8-bit channels: once with alpha 128 gives
// 127, twice 191.
TEST(RingAlpha, PointsVisitedTwiceAreBlendedTwice) {
    SurfacePtr s = make(Format::Xrgb8888, 9, 9);
    dux_RingAlpha(s.get(), 4, 4, 3, kWhite, 128);
    // After a successful blended draw the pending alpha holds the alpha just used.
    EXPECT_EQ(dux_pendingAlpha, 128);
    // These are the ring walk's repeated points (axis points and diagonals), placed around centre
    // (4, 4).
    const PixelSet twice = {{4, 1}, {4, 7}, {1, 4}, {7, 4}, {2, 2}, {6, 2}, {2, 6}, {6, 6}};
    for (const auto &[dx, dy] : ringPoints(0, 0, 3)) {
        const Pt p{4 + dx, 4 + dy};
        // 0x7F7F7F is one blend at 128 and 0xBFBFBF is two. Repeated offsets are checked again
        // with the same answer.
        EXPECT_EQ(pixel(s.get(), p.first, p.second), twice.count(p) ? 0xBFBFBFu : 0x7F7F7Fu)
            << "(" << p.first << ", " << p.second << ")";
    }
}

TEST(OvalAlpha, BlendsEachPointOnceAndLeavesThePendingAlpha) {
    SurfacePtr s = make(Format::Xrgb8888, 13, 9);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_OvalAlpha(s.get(), 6, 4, 5, 3, kWhite, 128);
    // The oval form, too, leaves the alpha it used pending.
    EXPECT_EQ(dux_pendingAlpha, 128);
    const std::vector<Pt> points = ovalPoints(6, 4, 5, 3);
    // Every walked point changed and nothing else did, and each holds a single blend: no point was
    // blended twice.
    EXPECT_EQ(changedPixels(s.get(), before), PixelSet(points.begin(), points.end()));
    for (const auto &[x, y] : points)
        EXPECT_EQ(pixel(s.get(), x, y), 0x7F7F7Fu);
}

TEST(DiscAlpha, RadiusZeroBlendsTheCentreTwice) {
    SurfacePtr s = make(Format::Xrgb8888, 5, 5);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_DiscAlpha(s.get(), 2, 2, 0, kWhite, 128);
    EXPECT_EQ(changedPixels(s.get(), before), PixelSet({{2, 2}}));
    // A zero-radius disc's centre is blended twice, giving 191 per channel where a single blend
    // would give 127.
    EXPECT_EQ(pixel(s.get(), 2, 2), 0xBFBFBFu);
}

// The blended filled forms cover the opaque forms' rows once each, with the
// box blend (no shortcut at 255: white over black gives 254), under one lock.
TEST(FilledAlpha, BlendEveryRowOfTheOpaqueFormOnceUnderOneLock) {
    const struct {
        const char *name;
        std::function<void(SDL_Surface *, Uint32)> opaque;
        std::function<void(SDL_Surface *, Uint32, Uint8)> blended;
    } cases[] = {
        {"disc", [](SDL_Surface *s, Uint32 c) { dux_Disc(s, 20, 15, 9, c); },
         [](SDL_Surface *s, Uint32 c, Uint8 a) { dux_DiscAlpha(s, 20, 15, 9, c, a); }},
        {"oval", [](SDL_Surface *s, Uint32 c) { dux_FilledOval(s, 20, 15, 14, 6, c); },
         [](SDL_Surface *s, Uint32 c, Uint8 a) { dux_FilledOvalAlpha(s, 20, 15, 14, 6, c, a); }},
        {"tall oval", [](SDL_Surface *s, Uint32 c) { dux_FilledOval(s, 20, 15, 4, 13, c); },
         [](SDL_Surface *s, Uint32 c, Uint8 a) { dux_FilledOvalAlpha(s, 20, 15, 4, 13, c, a); }},
    };
    for (const auto &k : cases) {
        SurfacePtr opaque = make(Format::Xrgb8888, 40, 32);
        const std::vector<Uint8> blank = snapshot(opaque.get());
        k.opaque(opaque.get(), kWhite);
        // The opaque form's changed pixels define the shape that the blended form must cover
        // exactly.
        const PixelSet shape = changedPixels(opaque.get(), blank);
        // A must-lock surface lets the recorder count the locks and unlocks of the blended draw.
        SurfacePtr blended = makeMustLock(Format::Xrgb8888, 40, 32);
        recorder().clear();
        k.blended(blended.get(), kWhite, 255);
        EXPECT_EQ(recorder().locks, 1) << k.name;
        EXPECT_EQ(recorder().unlocks, 1) << k.name;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(pixel(blended.get(), x, y), shape.count({x, y}) ? 0xFEFEFEu : 0u)
                    << k.name << " (" << x << ", " << y << ")";
    }
}

// A refused lock draws nothing and refreshes nothing; the opaque filled forms
// take no lock of their own.
TEST(ConicLocking, AFailedLockDrawsAndRefreshesNothing) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    SurfacePtr s = makeMustLock(Format::Rgb565, 30, 30);
    const std::vector<Uint8> before = snapshot(s.get());
    recorder().failLocks = true;
    // Set to a value none of the calls below use, so a change would show that a refused draw still
    // touched it.
    dux_pendingAlpha = 3;
    dux_Ring(s.get(), 10, 10, 5, 0xFFFF);
    dux_RingAlpha(s.get(), 10, 10, 5, 0xFFFF, 100);
    dux_Oval(s.get(), 10, 10, 5, 4, 0xFFFF);
    dux_OvalAlpha(s.get(), 10, 10, 5, 4, 0xFFFF, 100);
    dux_DiscAlpha(s.get(), 10, 10, 5, 0xFFFF, 100);
    dux_FilledOvalAlpha(s.get(), 10, 10, 5, 4, 0xFFFF, 100);
    // Each of the six forms tries the lock exactly once and, refused, unlocks nothing.
    EXPECT_EQ(recorder().locks, 6);
    EXPECT_EQ(recorder().unlocks, 0);
    EXPECT_EQ(dux_pendingAlpha, 3);
    EXPECT_TRUE(sameSurface(s.get(), before));

    recorder().clear();
    // Disc and FilledOval on the screen, with failLocks left on, still record no lock attempts.
    dux_Disc(screen, 10, 10, 5, 0xFFFF);
    dux_FilledOval(screen, 10, 10, 5, 4, 0xFFFF);
    EXPECT_EQ(recorder().locks, 0);
}

TEST(ConicRgb, TheRgbFormsMapTheColourFirst) {
    SurfacePtr s = make(Format::Rgb565, 20, 20);
    const Uint32 mapped = SDL_MapRGB(s->format, 200, 100, 50);
    // Rgb565 cuts the colour to 16 bits, so the expected value is taken from SDL_MapRGB on the
    // same format.
    dux_DiscRgb(s.get(), 10, 10, 3, 200, 100, 50);
    EXPECT_EQ(pixel(s.get(), 10, 10), mapped);
    dux_OvalRgb(s.get(), 10, 10, 6, 2, 1, 2, 3);
    // With radii 6 and 2 around (10, 10), the leftmost point of the outline is (4, 10).
    EXPECT_EQ(pixel(s.get(), 4, 10), SDL_MapRGB(s->format, 1, 2, 3));
    visited.clear();
    dux_OvalEachRgb(s.get(), 0, 0, 2, 2, 200, 100, 50,
                    [](SDL_Surface *t, Sint16, Sint16, Uint32 c) {
                        EXPECT_EQ(c, SDL_MapRGB(t->format, 200, 100, 50));
                        visited.push_back({0, 0});
                    });
    // A non-empty list proves the callback ran, so the colour check inside it was actually made.
    EXPECT_FALSE(visited.empty());
}

} // namespace
