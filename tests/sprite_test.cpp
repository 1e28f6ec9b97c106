// Screen sprites (frames, play ranges, whole-pixel velocity and bounce) and
// time-driven sprites (exact position, frame accumulator, controlled clock).
#include <gtest/gtest.h>

#include <vector>

#include "dux.h"
#include "harness.h"
#include "shape_pictures.h"

using namespace harness;

namespace {

// A target and four frames of different sizes: frame i is (10 + i) x (5 + i).
struct Frames {
    // The 100 x 100 target is the border that every bounce and wrap test below measures against,
    // so the expected edge positions are 100 minus the frame's width or height.
    SurfacePtr target = make(Format::Xrgb8888, 100, 100);
    // frame() hands out raw pointers taken from these owners, so each test keeps its Frames alive
    // for as long as it uses the sprites built from it.
    std::vector<SurfacePtr> images;
    Frames() {
        for (int i = 0; i < 4; ++i)
            images.push_back(patternImage(10 + i, 5 + i, i + 1));
    }
    SDL_Surface *frame(int i) const { return images[static_cast<size_t>(i)].get(); }
    // A template so the same helper feeds both dux_ssprite and dux_sprite; frame i is tagged with
    // the integer i cast to a pointer, which the tests later read back through
    // currentFrame()->user.
    template <class Sprite> void addAll(Sprite &s) const {
        // Starts at 1 because frame 0 is expected to have been given to the sprite's constructor
        // already.
        for (int i = 1; i < 4; ++i)
            s.addFrame(frame(i), reinterpret_cast<void *>(static_cast<intptr_t>(i)));
    }
};

// The frame shown, checked all the ways a sprite exposes it.
void expectShowing(const dux_ssprite &s, const Frames &f, int i) {
    // The size check ties the shown frame to the sprite's rectangle: frame 2 must give a position
    // 12 wide and 7 high.
    EXPECT_EQ(s.frameIndex(), i);
    EXPECT_EQ(s.getImage(), f.frame(i));
    EXPECT_EQ(s.currentFrame()->image, f.frame(i));
    EXPECT_EQ(s.position().w, 10 + i);
    EXPECT_EQ(s.position().h, 5 + i);
}

// A screen sprite holding the four frames, frame 0 shown, all looping.
struct FourFrames : testing::Test {
    // Declared before s so it is built first; s's initialiser reads f's target and frame 0.
    Frames f;
    dux_ssprite s{f.target.get(), f.frame(0), 0, 0};
    // Frames 1 to 3 are added after construction, giving four frames with frame 0 still shown.
    FourFrames() { f.addAll(s); }
};

} // namespace

TEST(ScreenSprite, StartsStillBouncingAndAtRest) {
    Frames f;
    int tag = 0;
    // The extra pointer becomes the user value of the first frame.
    dux_ssprite s(f.target.get(), f.frame(0), &tag, 20, 30);
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    EXPECT_TRUE(s.bounces());
    EXPECT_EQ(s.frameCount(), 1);
    EXPECT_EQ(s.currentFrame()->user, &tag);
    // At rest the velocity is zero, so step reports no move.
    EXPECT_FALSE(s.step());
    EXPECT_EQ(s.position(), (SDL_Rect{20, 30, 10, 5}));
    // Without the user argument the first frame's user value is null.
    dux_ssprite plain(f.target.get(), f.frame(0), 1, 2);
    EXPECT_EQ(plain.currentFrame()->user, nullptr);
}

TEST(ScreenSprite, StepMovesByTheVelocityAndBouncesOffTheBorder) {
    Frames f; // frame 0 is 10 wide, the target 100 x 100
    dux_ssprite s(f.target.get(), f.frame(0), 89, 50);
    s.setVelocity(3, 0);
    EXPECT_TRUE(s.step());
    EXPECT_EQ(s.position().x, 90); // 92 corrected against the right edge
    EXPECT_EQ(s.xVelocity(), -3);
    EXPECT_TRUE(s.step());
    EXPECT_EQ(s.position().x, 87);
    s.setVelocity(0, -7);
    s.placeAt(40, 3);
    EXPECT_EQ(s.position().y, 3);
    // 3 - 7 = -4 lies above the top, so the sprite is put at 0 and the y velocity turns to 7.
    s.step();
    EXPECT_EQ(s.position().y, 0);
    EXPECT_EQ(s.yVelocity(), 7);
}

TEST(ScreenSprite, ASpriteWiderThanItsBorderEndsAgainstTheFarEdge) {
    Frames f;
    SurfacePtr wide = make(Format::Xrgb8888, 120, 5);
    dux_ssprite s(f.target.get(), wide.get(), -5, 10);
    s.setVelocity(2, 0);
    // At -5 the sprite passes the left edge and, moved to 0, still passes the right one, so both
    // corrections run and it ends at 100 - 120 = -20.
    EXPECT_TRUE(s.keepInBorder());
    EXPECT_EQ(s.position().x, 100 - 120);
    EXPECT_EQ(s.xVelocity(), 2); // negated at both edges
}

TEST(ScreenSprite, BounceWinsOverWrapAroundAndWithoutItTheSpriteWraps) {
    Frames f;
    dux_ssprite s(f.target.get(), f.frame(0), -30, 10);
    s.setWrapAround(true);
    // Bounce is on by default, so the sprite is stopped at the left edge rather than wrapped.
    EXPECT_TRUE(s.keepInBorder());
    EXPECT_EQ(s.position().x, 0);
    s.setBounce(false);
    s.placeAt(-30, 10);
    // placeAt applies the border rules itself; a sprite wholly off the left side reappears flush
    // with the right edge, at 100 - 10.
    EXPECT_EQ(s.position().x, 90);
    s.setWrapAround(false);
    s.placeAt(-30, 10);
    // With neither bounce nor wrap there is no correction, and keepInBorder reports false.
    EXPECT_FALSE(s.keepInBorder());
    EXPECT_EQ(s.position().x, -30);
}

TEST_F(FourFrames, ALoopingRangeWrapsAroundBothWays) {
    // A last argument of 0 loops the range and 1 plays it once; setting a range shows its first
    // frame.
    s.setPlayRange(1, 2, 0);
    EXPECT_EQ(s.playMode(), DUX_PLAY_LOOP);
    expectShowing(s, f, 1);
    for (int expected : {2, 1, 2, 1}) {
        s.stepFrames(1);
        expectShowing(s, f, expected);
    }
    s.stepFrames(-1);
    expectShowing(s, f, 2);
    // Steps count around the two-frame range: 5 forwards from frame 2 is odd, so it lands on frame
    // 1.
    s.stepFrames(5);
    expectShowing(s, f, 1);
    EXPECT_EQ(s.currentFrame()->user, reinterpret_cast<void *>(1));
}

TEST_F(FourFrames, ARangePlayedOnceStopsOnItsLastFrameAndStaysThere) {
    s.setPlayRange(0, 3, 1);
    EXPECT_EQ(s.playMode(), DUX_PLAY_ONCE);
    s.stepFrames(5);
    expectShowing(s, f, 3);
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    // Once the range has run out the mode is still, and steps in either direction leave the frame
    // where it is.
    for (int n : {1, -1, 7, -3}) {
        s.stepFrames(n);
        expectShowing(s, f, 3);
    }
    s.showFirstFrame();
    expectShowing(s, f, 3); // the range has shrunk to that frame
}

TEST_F(FourFrames, PlayedOnceBackwardsItStopsOnTheFirstFrame) {
    s.setPlayRange(1, 3, 1);
    s.stepFrames(1);
    // From frame 2, four steps back would pass frame 1, so the play stops there.
    s.stepFrames(-4);
    expectShowing(s, f, 1);
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    s.stepFrames(2);
    expectShowing(s, f, 1);
    s.showLastFrame();
    expectShowing(s, f, 1);
}

TEST_F(FourFrames, RangesOutsideTheListOrBackwardsAreIgnored) {
    s.setPlayRange(1, 2, 1);
    s.stepFrames(1);
    // A backwards range, one ending past the last index 3, one with a negative start and one
    // beyond the list: each leaves the range, mode and frame as they were.
    for (const auto &r : std::vector<std::vector<int>>{{2, 1}, {0, 4}, {-1, 2}, {4, 4}}) {
        s.setPlayRange(r[0], r[1], 0);
        expectShowing(s, f, 2);
        EXPECT_EQ(s.playMode(), DUX_PLAY_ONCE);
    }
    s.stepFrames(1); // still the range 1..2 played once
    expectShowing(s, f, 2);
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    // A range of one frame is still even when asked to play once.
    s.setPlayRange(3, 3, 1);
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    expectShowing(s, f, 3);
}

TEST(ScreenSprite, AddFrameResetsTheRangeToAllFramesLoopingButKeepsTheFrameShown) {
    Frames f;
    dux_ssprite s(f.target.get(), f.frame(0), 0, 0);
    s.addFrame(f.frame(1));
    s.addFrame(f.frame(2));
    s.setPlayRange(1, 1, 0);
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    // The new frame resets the range to all four frames looping while frame 1 stays shown.
    s.addFrame(f.frame(3));
    EXPECT_EQ(s.playMode(), DUX_PLAY_LOOP);
    expectShowing(s, f, 1);
    EXPECT_EQ(s.currentFrame()->user, nullptr);
    // From frame 1, three steps forwards over four frames wrap to frame 0.
    s.stepFrames(3);
    expectShowing(s, f, 0);
    s.stepFrames(-1);
    expectShowing(s, f, 3);
}

TEST(ScreenSprite, FirstLastAndAllFrames) {
    Frames f;
    dux_ssprite s(f.target.get(), f.frame(0), 0, 0);
    // With a single frame there is nothing to play, so the mode stays still.
    s.playAllFrames();
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL); // one frame
    f.addAll(s);
    s.setPlayRange(1, 2, 0);
    s.showLastFrame();
    expectShowing(s, f, 2);
    s.showFirstFrame();
    expectShowing(s, f, 1);
    // Besides widening the range, playAllFrames shows frame 0.
    s.playAllFrames();
    EXPECT_EQ(s.playMode(), DUX_PLAY_LOOP);
    expectShowing(s, f, 0);
    s.showLastFrame();
    expectShowing(s, f, 3);
}

TEST(ScreenSprite, NullFramesAndExtremeStepCountsAreSafe) {
    Frames f;
    dux_ssprite s(f.target.get(), nullptr, 5, 5);
    s.addFrame(nullptr);
    s.stepFrames(1);
    EXPECT_EQ(s.getImage(), nullptr);
    // A null image gives the sprite a 0 x 0 rectangle, and painting it records an empty rectangle.
    EXPECT_EQ(s.position(), (SDL_Rect{5, 5, 0, 0}));
    s.paint();
    EXPECT_EQ(s.lastDrawn(), (SDL_Rect{0, 0, 0, 0}));
    s.addFrame(f.frame(2));
    // The most negative count, 2^31 = 2 (mod 3) frames back from frame 1,
    // without walking them all.
    s.stepFrames(-2147483647 - 1);
    EXPECT_EQ(s.frameIndex(), 2);
    s.stepFrames(2147483647); // 1 (mod 3) forwards
    EXPECT_EQ(s.frameIndex(), 0);
}

// ---- Time-driven sprites -----------------------------------------------------

TEST(Sprite, StartsAtItsPositionWithTheClockStopped) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 12, -4);
    EXPECT_EQ(s.exactX(), 12.0);
    EXPECT_EQ(s.exactY(), -4.0);
    EXPECT_EQ(s.speedX(), 0.0);
    EXPECT_EQ(s.speedY(), 0.0);
    EXPECT_EQ(s.frameRate(), 0.0);
    EXPECT_EQ(s.frameAccumulator(), 0.0);
    // Before the first stepTo there is no previous tick, so the first call only records the time.
    EXPECT_EQ(s.lastTicks(), 0u);
    EXPECT_TRUE(s.bounces());
    EXPECT_EQ(s.playMode(), DUX_PLAY_STILL);
    int tag = 0;
    dux_sprite u(f.target.get(), f.frame(0), &tag, 1, 2);
    EXPECT_EQ(u.currentFrame()->user, &tag);
}

TEST(Sprite, ASlowSpeedAccumulatesIntoWholePixels) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 10, 10);
    s.setSpeed(0.05, 0);
    EXPECT_FALSE(s.stepTo(1000)); // starts the clock only
    EXPECT_EQ(s.lastTicks(), 1000u);
    const struct {
        Uint32 now;
        bool moved;
        int x;
    } steps[] = {{1010, false, 10}, {1020, true, 11}, {1030, false, 11}, {1040, true, 12}};
    // At 0.05 per tick each 10 ticks add half a pixel: 10.5 still shows 10, while 11.0 shows 11
    // and counts as a move.
    for (const auto &st : steps) {
        EXPECT_EQ(s.stepTo(st.now), st.moved) << st.now;
        EXPECT_EQ(s.position().x, st.x) << st.now;
    }
    EXPECT_DOUBLE_EQ(s.exactX(), 12.0);
}

TEST(Sprite, FramesAdvanceByWholeFramesAndKeepTheFraction) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 10, 10);
    f.addAll(s);
    s.setFrameRate(0.01);
    EXPECT_FALSE(s.stepTo(1000));
    // 250 ticks at 0.01 frames per tick make 2.5 frames: two are taken, and the half is kept for
    // the next step.
    EXPECT_TRUE(s.stepTo(1250));
    expectShowing(s, f, 2);
    EXPECT_DOUBLE_EQ(s.frameAccumulator(), 0.5);
    EXPECT_TRUE(s.stepTo(1500));
    expectShowing(s, f, 1); // 2 + 3 in a loop of 4
    EXPECT_DOUBLE_EQ(s.frameAccumulator(), 0.0);
}

TEST(Sprite, MovingLeftTruncatesTowardZero) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 0, 50);
    s.setBounce(false);
    s.setSpeed(-0.1, 0);
    s.stepTo(1000);
    // The whole-pixel position truncates toward zero, not down, so -0.5 shows as 0 and the step is
    // not a move.
    EXPECT_FALSE(s.stepTo(1005)); // fx -0.5
    EXPECT_EQ(s.position().x, 0);
    EXPECT_TRUE(s.stepTo(1010)); // fx -1
    EXPECT_EQ(s.position().x, -1);
}

TEST(Sprite, PlacingOrShiftingDropsTheFraction) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 10, 10);
    s.setSpeed(0.075, 0);
    s.stepTo(1000);
    s.stepTo(1010);
    // 0.075 per tick over 10 ticks gives 10.75; shiftBy then drops the .75 instead of carrying it
    // to 11.75.
    EXPECT_DOUBLE_EQ(s.exactX(), 10.75);
    s.shiftBy(1, 0);
    EXPECT_EQ(s.exactX(), 11.0);
    EXPECT_EQ(s.position().x, 11);
    s.placeAt(40, 41);
    EXPECT_EQ(s.exactX(), 40.0);
    EXPECT_EQ(s.exactY(), 41.0);
}

TEST(Sprite, BouncesOncePerAxisAndMovesItsExactPositionToTheEdge) {
    Frames f; // 10 x 5 in a 100 x 100 border
    dux_sprite s(f.target.get(), f.frame(0), 85, 2);
    s.setSpeed(0.5, -0.25);
    s.stepTo(1000);
    // 85 + 0.5 x 20 = 95 passes the right limit 90, and 2 - 0.25 x 20 = -3 passes the top, so both
    // axes are corrected in one step and both speeds change sign.
    EXPECT_TRUE(s.stepTo(1020)); // fx 95, fy -3
    EXPECT_EQ(s.position().x, 90);
    EXPECT_EQ(s.position().y, 0);
    EXPECT_EQ(s.exactX(), 90.0);
    EXPECT_EQ(s.exactY(), 0.0);
    EXPECT_EQ(s.speedX(), -0.5);
    EXPECT_EQ(s.speedY(), 0.25);
    // Wider than the border: one correction only, against the left edge.
    SurfacePtr wide = make(Format::Xrgb8888, 120, 5);
    dux_sprite w(f.target.get(), wide.get(), -5, 10);
    w.setSpeed(1, 0);
    // Unlike the screen sprite, only the left correction is made, so the sprite stays at 0 instead
    // of moving on to -20.
    EXPECT_TRUE(w.keepInBorder());
    EXPECT_EQ(w.position().x, 0);
    EXPECT_EQ(w.speedX(), -1.0);
}

TEST(Sprite, WrapAroundWinsOverBounce) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 50, 50);
    s.setWrapAround(true);
    s.setSpeed(-0.5, 0);
    s.stepTo(1000);
    EXPECT_TRUE(s.stepTo(1090)); // fx 5: inside, no correction
    EXPECT_EQ(s.speedX(), -0.5);
    // 32 more ticks at -0.5 reach -11, so the sprite's right side is at -1; wrapping moves it to
    // 90 and leaves the speed unchanged.
    EXPECT_TRUE(s.stepTo(1122)); // fx -11: wholly left of the border
    EXPECT_EQ(s.position().x, 90);
    EXPECT_EQ(s.exactX(), 90.0);
    EXPECT_EQ(s.exactY(), 50.0);
    EXPECT_EQ(s.speedX(), -0.5);
}

TEST(Sprite, AWrappedTickCounterGivesTheRightInterval) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 0, 0);
    s.setBounce(false);
    s.setSpeed(1, 0);
    s.stepTo(0xFFFFFFF0u);
    // Unsigned subtraction gives 0x10 - 0xFFFFFFF0 = 0x20, so 32 ticks pass at 1 pixel per tick.
    s.stepTo(0x10u);
    EXPECT_EQ(s.position().x, 32);
}

TEST(Sprite, PositionsBeyondThe16BitRangeWrapAsTheIntegerPositionDoes) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 0, 0);
    s.setBounce(false);
    s.setSpeed(1000, -1000);
    s.stepTo(1);
    s.stepTo(101); // fx 100000, fy -100000
    // 100 ticks at 1000 give 100000, which the 16-bit position holds modulo 65536.
    EXPECT_EQ(s.position().x, static_cast<Sint16>(100000 - 65536));
    EXPECT_EQ(s.position().y, static_cast<Sint16>(-100000 + 131072));
    s.setSpeed(1e300, 0);
    s.stepTo(100000101);
    s.setFrameRate(1e300);
    // Nothing is asserted here; these calls only have to return.
    s.stepTo(100000201); // infinite and huge values do not crash
    s.paint();
}

TEST(Sprite, StepReadsTheTickCounter) {
    Frames f;
    dux_sprite s(f.target.get(), f.frame(0), 0, 0);
    // step takes its time from SDL_GetTicks, so the recorded tick lies between readings taken
    // before and after it.
    const Uint32 before = SDL_GetTicks();
    s.step();
    EXPECT_GE(s.lastTicks(), before);
    EXPECT_LE(s.lastTicks(), SDL_GetTicks());
}
