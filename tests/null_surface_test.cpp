// A null surface (a failed SDL_SetVideoMode) handed to the surface core and
// the drawing primitives: nothing is drawn, locked or refreshed, results are
// the failure values, and the error text is set only by operations that
// return a failure. Point functions get the points of a walk that needs no
// colour mapping, and no others.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dux.h"
#include "harness.h"
#include "shape_pictures.h"

using namespace harness;

namespace {

// Shared by countPoint and the cases below. The main test zeroes it before each case and expects
// it to be 0 afterwards, so any case that counts points (samePoints) must zero it again before
// returning.
int pointCalls = 0;
void countPoint(SDL_Surface *, Sint16, Sint16, Uint32) { ++pointCalls; }

// Every entry of a ramp table left as it was: the count of entries changed.
template <class Ramp> long changedEntries(Ramp &&ramp) {
    // 16 entries, each byte set to 0xA5, so every untouched entry reads 0xA5A5A5A5. The ramp
    // callers below pass ranges 0..15 (and 0, 0, 15), which stay inside these 16 entries.
    Uint32 table[16];
    std::memset(table, 0xA5, sizeof table);
    ramp(table);
    // One per entry whose value no longer equals the fill pattern. For a null surface the expected
    // total is 0.
    long changed = 0;
    for (Uint32 entry : table)
        changed += entry != 0xA5A5A5A5u;
    return changed;
}

// One row of the null-surface table. `call` yields a long that is compared with `expected`.
// `error` is the text SDL_GetError must return afterwards; null means kUntouched must still be
// there.
struct NullCase {
    const char *name;
    std::function<long()> call; // the result, or what the call changed
    long expected;
    const char *error; // the error text afterwards; null: left as it was
};

// The exact text expected from operations that report failure: the two blits with a null partner
// and DuplicateSurface.
constexpr const char *kNullSurface = "DUX - Null surface";
// Set as the error text before each call. Reading it back unchanged shows the call set no error.
constexpr const char *kUntouched = "the caller's own error";

// Calls with a null surface and nothing else wrong. Void operations give 0.
template <class F> std::function<long()> nothing(F f) {
    // Every side effect (locks, refreshes, points, pending alpha) is checked by the main test, so
    // the value returned here only has to equal the expected 0.
    return [f] {
        f();
        return 0L;
    };
}

// The Each forms with a mapped colour walk without a surface: the points
// handed over with a null surface, less those handed over with a real one.
template <class F> std::function<long()> samePoints(F f) {
    // The count is first taken on a real 8x8 surface. The inner scope destroys that surface before
    // the null run. With the null surface the same walk must hand over the same number of points,
    // so a passing case returns 0. For example, (0, 0)-(5, 3) is x-major and hands over six points
    // both times, giving a difference of 0.
    return [f] {
        {
            SurfacePtr real = make(Format::Rgb565, 8, 8);
            f(real.get());
        }
        const long onReal = pointCalls;
        pointCalls = 0;
        // Drawing on the real surface may set SDL's error text. Resetting it here means the main
        // test judges only what the null-surface run did to it.
        SDL_SetError("%s", kUntouched); // whatever SDL said while drawing for real
        f(nullptr);
        const long difference = pointCalls - onReal;
        // Zeroed so the main test's check that pointCalls is 0 after the case holds.
        pointCalls = 0;
        // If the real run handed over no points, the comparison would pass without proving
        // anything. Returning -1 then makes the case fail against the expected 0.
        return onReal > 0 ? difference : -1;
    };
}

// `n` is the null surface every call receives. `real` is a static 8x8 surface used as the other
// partner of the blits and by BlitKeyedAlpha's key check, so it outlives the lambdas that capture
// its raw pointer `r`. `p` counts each point handed over.
std::vector<NullCase> nullCases() {
    SDL_Surface *const n = nullptr;
    const dux_PointFunc p = countPoint;
    static SurfacePtr real = make(Format::Rgb565, 8, 8);
    SDL_Surface *const r = real.get();
    return {
        // Update control and pixel access
        {"RefreshRect", nothing([=] { dux_RefreshRect(n, 0, 0, 4, 4); }), 0, nullptr},
        {"StorePixel", nothing([=] { dux_StorePixel(n, 1, 1, 7); }), 0, nullptr},
        {"StorePixelRgb", nothing([=] { dux_StorePixelRgb(n, 1, 1, 1, 2, 3); }), 0, nullptr},
        {"StorePixel8", nothing([=] { dux_StorePixel8(n, 1, 1, 7); }), 0, nullptr},
        {"StorePixel16", nothing([=] { dux_StorePixel16(n, 1, 1, 7); }), 0, nullptr},
        {"StorePixel24", nothing([=] { dux_StorePixel24(n, 1, 1, 7); }), 0, nullptr},
        {"StorePixel32", nothing([=] { dux_StorePixel32(n, 1, 1, 7); }), 0, nullptr},
        {"StorePixelUnclipped", nothing([=] { dux_StorePixelUnclipped(n, 1, 1, 7); }), 0, nullptr},
        {"DrawPixel", nothing([=] { dux_DrawPixel(n, 1, 1, 7); }), 0, nullptr},
        {"DrawPixelRgb", nothing([=] { dux_DrawPixelRgb(n, 1, 1, 1, 2, 3); }), 0, nullptr},
        {"RowIndex", [=] { return long{dux_RowIndex(n, 1)}; }, -1, nullptr},
        {"StoreRowPixel", nothing([=] { dux_StoreRowPixel(n, 1, 0, 7); }), 0, nullptr},
        {"ReadPixel", [=] { return static_cast<long>(dux_ReadPixel(n, 1, 1)); }, 0, nullptr},
        {"StorePixelAlpha", nothing([=] { dux_StorePixelAlpha(n, 1, 1, 7, 9); }), 0, nullptr},
        {"StorePixelAlphaRgb", nothing([=] { dux_StorePixelAlphaRgb(n, 1, 1, 1, 2, 3, 9); }), 0,
         nullptr},
        {"DrawPixelAlpha", nothing([=] { dux_DrawPixelAlpha(n, 1, 1, 7, 9); }), 0, nullptr},
        {"DrawPixelAlphaRgb", nothing([=] { dux_DrawPixelAlphaRgb(n, 1, 1, 1, 2, 3, 9); }), 0,
         nullptr},
        {"StoreRow8", nothing([=] {
             Uint8 b[4] = {};
             dux_StoreRow8(n, b, 0);
         }),
         0, nullptr},
        {"StoreRow16", nothing([=] {
             Uint16 b[4] = {};
             dux_StoreRow16(n, b, 0);
         }),
         0, nullptr},
        {"StoreRow32", nothing([=] {
             Uint32 b[4] = {};
             dux_StoreRow32(n, b, 0);
         }),
         0, nullptr},
        {"LoadRow8",
         [=] {
             // The buffer is preset to 5. The lambda returns 1 if loading a row from the null
             // surface overwrote the first element, and 0 if it was left alone, which is what is
             // expected.
             Uint8 b[4] = {5, 5, 5, 5};
             dux_LoadRow8(n, b, 0);
             return long{b[0] != 5};
         },
         0, nullptr},
        {"LoadRow16",
         [=] {
             Uint16 b[4] = {5, 5, 5, 5};
             dux_LoadRow16(n, b, 0);
             return long{b[0] != 5};
         },
         0, nullptr},
        {"LoadRow32",
         [=] {
             Uint32 b[4] = {5, 5, 5, 5};
             dux_LoadRow32(n, b, 0);
             return long{b[0] != 5};
         },
         0, nullptr},
        // Surface utilities
        {"FillSurface", nothing([=] { dux_FillSurface(n, 7); }), 0, nullptr},
        {"FillSurfaceRgb", nothing([=] { dux_FillSurfaceRgb(n, 1, 2, 3); }), 0, nullptr},
        {"BlitArea from null", [=] { return long{dux_BlitArea(n, r, 0, 0, 0, 0, 4, 4)}; }, -1,
         kNullSurface},
        {"BlitArea to null", [=] { return long{dux_BlitArea(r, n, 0, 0, 0, 0, 4, 4)}; }, -1,
         kNullSurface},
        {"BlitKeyedAlpha from null",
         [=] { return long{dux_BlitKeyedAlpha(n, r, 0, 0, 0, 0, 4, 4, 0, 128)}; }, -1,
         kNullSurface},
        // The source keeps its settings: the call is refused before any is made.
        {"BlitKeyedAlpha to null",
         [=] {
             // A colour key is set on the real source first, so that afterwards `kept` can show
             // that the refused blit changed none of the source's settings. The key is then
             // cleared for the cases that follow, and the error text captured after the blit is
             // put back, so SDL_SetColorKey cannot hide or replace it. If the settings changed,
             // the lambda returns 0, which fails the expected -1.
             SDL_SetColorKey(r, SDL_SRCCOLORKEY, 3);
             const long result = dux_BlitKeyedAlpha(r, n, 0, 0, 0, 0, 4, 4, 0, 128);
             const std::string error = SDL_GetError();
             const bool kept = (r->flags & SDL_SRCCOLORKEY) && r->format->colorkey == 3;
             SDL_SetColorKey(r, 0, 0);
             SDL_SetError("%s", error.c_str());
             return kept ? result : 0;
         },
         -1, kNullSurface},
        {"DuplicateSurface", [=] { return long{dux_DuplicateSurface(n) != nullptr}; }, 0,
         kNullSurface},
        {"PixelToColour",
         [=] {
             // ORs all four fields together. The result is 0 only if every channel of the returned
             // colour is zero.
             const SDL_Color c = dux_PixelToColour(n, 0xFFFF);
             return long{c.r | c.g | c.b | c.unused};
         },
         0, nullptr},
        {"MakeRamp",
         [=] {
             // The ramp builders, given a null surface, must leave every entry of the table as it
             // was, so the count of changed entries must be 0.
             return changedEntries(
                 [=](Uint32 *t) { dux_MakeRamp(n, 0, 0, 0, 9, 9, 9, t, 0, 15); });
         },
         0, nullptr},
        {"MakeRainbowRamp",
         [=] { return changedEntries([=](Uint32 *t) { dux_MakeRainbowRamp(n, t, 0, 0, 15); }); },
         0, nullptr},
        {"MakeGreyRamp",
         [=] { return changedEntries([=](Uint32 *t) { dux_MakeGreyRamp(n, t, 0, 15); }); }, 0,
         nullptr},
        {"SurfaceIsConvertible", [=] { return long{dux_SurfaceIsConvertible(n)}; }, 0, nullptr},
        // Lines
        {"HorizLineRaw", nothing([=] { dux_HorizLineRaw(n, 0, 5, 1, 7); }), 0, nullptr},
        {"HorizLine", nothing([=] { dux_HorizLine(n, 0, 5, 1, 7); }), 0, nullptr},
        {"HorizLineRgb", nothing([=] { dux_HorizLineRgb(n, 0, 5, 1, 1, 2, 3); }), 0, nullptr},
        {"VertLineRaw", nothing([=] { dux_VertLineRaw(n, 1, 0, 5, 7); }), 0, nullptr},
        {"VertLine", nothing([=] { dux_VertLine(n, 1, 0, 5, 7); }), 0, nullptr},
        {"VertLineRgb", nothing([=] { dux_VertLineRgb(n, 1, 0, 5, 1, 2, 3); }), 0, nullptr},
        {"SegmentEach", samePoints([=](SDL_Surface *s) { dux_SegmentEach(s, 0, 0, 5, 3, 7, p); }),
         0, nullptr},
        {"SegmentEachRgb", nothing([=] { dux_SegmentEachRgb(n, 0, 0, 5, 3, 1, 2, 3, p); }), 0,
         nullptr},
        {"SegmentRaw", nothing([=] { dux_SegmentRaw(n, 0, 0, 5, 3, 7); }), 0, nullptr},
        {"Segment", nothing([=] { dux_Segment(n, 0, 0, 5, 3, 7); }), 0, nullptr},
        {"SegmentRgb", nothing([=] { dux_SegmentRgb(n, 0, 0, 5, 3, 1, 2, 3); }), 0, nullptr},
        {"ClipSegment",
         [=] {
             // The ends are preset to values the clipper would move. If any of them changes, the
             // lambda returns -99, which matches no expectation. Otherwise the visibility result
             // must be 0.
             Sint16 x1 = -5, y1 = 2, x2 = 50, y2 = 3;
             const int visible = dux_ClipSegment(n, &x1, &y1, &x2, &y2);
             const bool unchanged = x1 == -5 && y1 == 2 && x2 == 50 && y2 == 3;
             return unchanged ? long{visible} : -99L;
         },
         0, nullptr},
        // Blended and anti-aliased lines
        {"BlendPendingPixel", nothing([=] { dux_BlendPendingPixel(n, 1, 1, 7); }), 0, nullptr},
        {"SegmentAlphaRaw", nothing([=] { dux_SegmentAlphaRaw(n, 0, 0, 5, 3, 7, 9); }), 0,
         nullptr},
        {"SegmentAlpha", nothing([=] { dux_SegmentAlpha(n, 0, 0, 5, 3, 7, 9); }), 0, nullptr},
        {"SegmentAlphaRgb", nothing([=] { dux_SegmentAlphaRgb(n, 0, 0, 5, 3, 1, 2, 3, 9); }), 0,
         nullptr},
        {"SmoothSegmentAlphaRaw", nothing([=] { dux_SmoothSegmentAlphaRaw(n, 0, 0, 5, 3, 7, 9); }),
         0, nullptr},
        {"SmoothSegmentAlpha", nothing([=] { dux_SmoothSegmentAlpha(n, 0, 0, 5, 3, 7, 9); }), 0,
         nullptr},
        {"SmoothSegmentAlphaRgb",
         nothing([=] { dux_SmoothSegmentAlphaRgb(n, 0, 0, 5, 3, 1, 2, 3, 9); }), 0, nullptr},
        {"SmoothSegment", nothing([=] { dux_SmoothSegment(n, 0, 0, 5, 3, 7); }), 0, nullptr},
        {"SmoothSegmentRgb", nothing([=] { dux_SmoothSegmentRgb(n, 0, 0, 5, 3, 1, 2, 3); }), 0,
         nullptr},
        // Bezier curves
        {"Curve", nothing([=] { dux_Curve(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 7); }), 0, nullptr},
        {"CurveRgb", nothing([=] { dux_CurveRgb(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 1, 2, 3); }), 0,
         nullptr},
        {"CurveAlpha", nothing([=] { dux_CurveAlpha(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 7, 9); }), 0,
         nullptr},
        {"CurveAlphaRgb",
         nothing([=] { dux_CurveAlphaRgb(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 1, 2, 3, 9); }), 0,
         nullptr},
        {"SmoothCurveAlpha",
         nothing([=] { dux_SmoothCurveAlpha(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 7, 9); }), 0, nullptr},
        {"SmoothCurveAlphaRgb",
         nothing([=] { dux_SmoothCurveAlphaRgb(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 1, 2, 3, 9); }), 0,
         nullptr},
        {"SmoothCurve", nothing([=] { dux_SmoothCurve(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 7); }), 0,
         nullptr},
        {"SmoothCurveRgb",
         nothing([=] { dux_SmoothCurveRgb(n, 0, 0, 9, 1, 1, 9, 9, 9, 4, 1, 2, 3); }), 0, nullptr},
        // Gradient lines
        {"GradientSegmentEach",
         nothing([=] { dux_GradientSegmentEach(n, 0, 0, 5, 3, 1, 2, 3, 4, 5, 6, p); }), 0,
         nullptr},
        {"GradientSegment", nothing([=] { dux_GradientSegment(n, 0, 0, 5, 3, 1, 2, 3, 4, 5, 6); }),
         0, nullptr},
        {"GradientSegmentAlpha",
         nothing([=] { dux_GradientSegmentAlpha(n, 0, 0, 5, 3, 1, 2, 3, 4, 5, 6, 9); }), 0,
         nullptr},
        {"SmoothGradientSegmentAlpha",
         nothing([=] { dux_SmoothGradientSegmentAlpha(n, 0, 0, 5, 3, 1, 2, 3, 4, 5, 6, 9); }), 0,
         nullptr},
        {"SmoothGradientSegment",
         nothing([=] { dux_SmoothGradientSegment(n, 0, 0, 5, 3, 1, 2, 3, 4, 5, 6); }), 0, nullptr},
        // Rectangles
        {"FilledBox", nothing([=] { dux_FilledBox(n, 0, 0, 5, 3, 7); }), 0, nullptr},
        {"FilledBoxRgb", nothing([=] { dux_FilledBoxRgb(n, 0, 0, 5, 3, 1, 2, 3); }), 0, nullptr},
        {"Box", nothing([=] { dux_Box(n, 0, 0, 5, 3, 7); }), 0, nullptr},
        {"BoxRgb", nothing([=] { dux_BoxRgb(n, 0, 0, 5, 3, 1, 2, 3); }), 0, nullptr},
        {"FilledBoxAlpha", nothing([=] { dux_FilledBoxAlpha(n, 0, 0, 5, 3, 7, 9); }), 0, nullptr},
        {"FilledBoxAlphaRgb", nothing([=] { dux_FilledBoxAlphaRgb(n, 0, 0, 5, 3, 1, 2, 3, 9); }),
         0, nullptr},
        {"BoxAlpha", nothing([=] { dux_BoxAlpha(n, 0, 0, 5, 3, 7, 9); }), 0, nullptr},
        {"BoxAlphaRgb", nothing([=] { dux_BoxAlphaRgb(n, 0, 0, 5, 3, 1, 2, 3, 9); }), 0, nullptr},
        {"HorizLineAlpha", nothing([=] { dux_HorizLineAlpha(n, 0, 5, 1, 7, 9); }), 0, nullptr},
        {"HorizLineAlphaRgb", nothing([=] { dux_HorizLineAlphaRgb(n, 0, 5, 1, 1, 2, 3, 9); }), 0,
         nullptr},
        {"HorizLineAlphaRaw", nothing([=] { dux_HorizLineAlphaRaw(n, 0, 5, 1, 7, 9); }), 0,
         nullptr},
        {"VertLineAlpha", nothing([=] { dux_VertLineAlpha(n, 1, 0, 5, 7, 9); }), 0, nullptr},
        {"VertLineAlphaRgb", nothing([=] { dux_VertLineAlphaRgb(n, 1, 0, 5, 1, 2, 3, 9); }), 0,
         nullptr},
        {"VertLineAlphaRaw", nothing([=] { dux_VertLineAlphaRaw(n, 1, 0, 5, 7, 9); }), 0, nullptr},
        // Seed fill
        {"SeedFill", nothing([=] { dux_SeedFill(n, 1, 1, 7); }), 0, nullptr},
        {"SeedFillRgb", nothing([=] { dux_SeedFillRgb(n, 1, 1, 1, 2, 3); }), 0, nullptr},
        {"SeedFillAnyDepth", nothing([=] { dux_SeedFillAnyDepth(n, 1, 1, 7); }), 0, nullptr},
        // Circles and ellipses
        {"RingEach", samePoints([=](SDL_Surface *s) { dux_RingEach(s, 5, 5, 3, 7, p); }), 0,
         nullptr},
        {"RingEachRgb", nothing([=] { dux_RingEachRgb(n, 5, 5, 3, 1, 2, 3, p); }), 0, nullptr},
        {"Ring", nothing([=] { dux_Ring(n, 5, 5, 3, 7); }), 0, nullptr},
        {"RingRgb", nothing([=] { dux_RingRgb(n, 5, 5, 3, 1, 2, 3); }), 0, nullptr},
        {"RingAlpha", nothing([=] { dux_RingAlpha(n, 5, 5, 3, 7, 9); }), 0, nullptr},
        {"RingAlphaRgb", nothing([=] { dux_RingAlphaRgb(n, 5, 5, 3, 1, 2, 3, 9); }), 0, nullptr},
        {"Disc", nothing([=] { dux_Disc(n, 5, 5, 3, 7); }), 0, nullptr},
        {"DiscRgb", nothing([=] { dux_DiscRgb(n, 5, 5, 3, 1, 2, 3); }), 0, nullptr},
        {"DiscAlpha", nothing([=] { dux_DiscAlpha(n, 5, 5, 3, 7, 9); }), 0, nullptr},
        {"DiscAlphaRgb", nothing([=] { dux_DiscAlphaRgb(n, 5, 5, 3, 1, 2, 3, 9); }), 0, nullptr},
        {"OvalEach", samePoints([=](SDL_Surface *s) { dux_OvalEach(s, 5, 5, 4, 2, 7, p); }), 0,
         nullptr},
        {"OvalEachRgb", nothing([=] { dux_OvalEachRgb(n, 5, 5, 4, 2, 1, 2, 3, p); }), 0, nullptr},
        {"Oval", nothing([=] { dux_Oval(n, 5, 5, 4, 2, 7); }), 0, nullptr},
        {"OvalRgb", nothing([=] { dux_OvalRgb(n, 5, 5, 4, 2, 1, 2, 3); }), 0, nullptr},
        {"OvalAlpha", nothing([=] { dux_OvalAlpha(n, 5, 5, 4, 2, 7, 9); }), 0, nullptr},
        {"OvalAlphaRgb", nothing([=] { dux_OvalAlphaRgb(n, 5, 5, 4, 2, 1, 2, 3, 9); }), 0,
         nullptr},
        {"FilledOval", nothing([=] { dux_FilledOval(n, 5, 5, 4, 2, 7); }), 0, nullptr},
        {"FilledOvalRgb", nothing([=] { dux_FilledOvalRgb(n, 5, 5, 4, 2, 1, 2, 3); }), 0, nullptr},
        {"FilledOvalAlpha", nothing([=] { dux_FilledOvalAlpha(n, 5, 5, 4, 2, 7, 9); }), 0,
         nullptr},
        {"FilledOvalAlphaRgb", nothing([=] { dux_FilledOvalAlphaRgb(n, 5, 5, 4, 2, 1, 2, 3, 9); }),
         0, nullptr},
        // Anti-aliased circles and ellipses
        {"SmoothOvalAlpha", nothing([=] { dux_SmoothOvalAlpha(n, 5, 5, 4, 2, 7, 9); }), 0,
         nullptr},
        {"SmoothOvalAlphaRgb", nothing([=] { dux_SmoothOvalAlphaRgb(n, 5, 5, 4, 2, 1, 2, 3, 9); }),
         0, nullptr},
        {"SmoothOval", nothing([=] { dux_SmoothOval(n, 5, 5, 4, 2, 7); }), 0, nullptr},
        {"SmoothOvalRgb", nothing([=] { dux_SmoothOvalRgb(n, 5, 5, 4, 2, 1, 2, 3); }), 0, nullptr},
        {"SmoothRingAlpha", nothing([=] { dux_SmoothRingAlpha(n, 5, 5, 3, 7, 9); }), 0, nullptr},
        {"SmoothRingAlphaRgb", nothing([=] { dux_SmoothRingAlphaRgb(n, 5, 5, 3, 1, 2, 3, 9); }), 0,
         nullptr},
        {"SmoothRing", nothing([=] { dux_SmoothRing(n, 5, 5, 3, 7); }), 0, nullptr},
        {"SmoothRingRgb", nothing([=] { dux_SmoothRingRgb(n, 5, 5, 3, 1, 2, 3); }), 0, nullptr},
        {"SmoothFilledOval", nothing([=] { dux_SmoothFilledOval(n, 5, 5, 4, 2, 7); }), 0, nullptr},
        {"SmoothFilledOvalRgb", nothing([=] { dux_SmoothFilledOvalRgb(n, 5, 5, 4, 2, 1, 2, 3); }),
         0, nullptr},
        {"SmoothDisc", nothing([=] { dux_SmoothDisc(n, 5, 5, 3, 7); }), 0, nullptr},
        {"SmoothDiscRgb", nothing([=] { dux_SmoothDiscRgb(n, 5, 5, 3, 1, 2, 3); }), 0, nullptr},
    };
}

} // namespace

// Each case starts from a known state: no recorded locks or refreshes, no points counted, a
// sentinel pending alpha and the sentinel error text. Afterwards it must have changed none of
// these, except the error text where `error` names the failure message.
TEST(NullSurface, EveryOperationDoesNothingAndFailsOnlyWhereItReturnsFailure) {
    for (const NullCase &c : nullCases()) {
        SCOPED_TRACE(c.name);
        recorder().clear();
        pointCalls = 0;
        // Sentinel value. A call that set the pending alpha of a blended drawing despite the null
        // surface would be caught by the last check.
        dux_pendingAlpha = 42;
        SDL_SetError("%s", kUntouched);
        EXPECT_EQ(c.call(), c.expected);
        // A null `error` means the error text must be exactly kUntouched. Otherwise it must be the
        // named failure text.
        EXPECT_STREQ(SDL_GetError(), c.error != nullptr ? c.error : kUntouched);
        EXPECT_TRUE(recorder().updates.empty());
        EXPECT_EQ(recorder().locks, 0);
        EXPECT_EQ(pointCalls, 0);
        EXPECT_EQ(dux_pendingAlpha, 42);
    }
}

// The real surface of a blit with a null partner is left as it was.
TEST(NullSurface, ABlitWithANullPartnerLeavesTheOtherSurfaceAlone) {
    // A real surface filled with varied content, so that any write by a blit would show up in the
    // snapshot comparison.
    SurfacePtr s = make(Format::Xrgb8888, 4, 4);
    randomise(s.get(), 5);
    const std::vector<Uint8> before = snapshot(s.get());
    // Both blits take the null surface as source and the real one as destination. Each must return
    // -1 and leave the destination byte for byte as it was.
    EXPECT_EQ(dux_BlitArea(nullptr, s.get(), 0, 0, 0, 0, 4, 4), -1);
    EXPECT_EQ(dux_BlitKeyedAlpha(nullptr, s.get(), 0, 0, 0, 0, 4, 4, 1, 2), -1);
    EXPECT_EQ(snapshot(s.get()), before);
}

// A shape on a null target (the screen that could not be had) goes through
// a whole frame without drawing or refreshing anything.
TEST(NullSurface, AShapeOnANullTargetDrawsAndRefreshesNothing) {
    // Both objects are built with a null target, a 6x4 image and starting positions (3, 2) and (1,
    // 1). The sprite also gets a velocity of (2, 1).
    SurfacePtr image = patternImage(6, 4);
    dux_surface shape(nullptr, image.get(), 3, 2);
    dux_ssprite sprite(nullptr, image.get(), 1, 1);
    sprite.setVelocity(2, 1);
    // The cast gives the braced list one element type, dux_surface *, so the same frame of calls
    // drives both objects through their dux_surface interface.
    for (dux_surface *s : {&shape, static_cast<dux_surface *>(&sprite)}) {
        s->eraseWithColor(7);
        s->eraseFromSurface(image.get(), 0, 0);
        s->shiftBy(1, 1);
        s->paint();
        s->refreshScreen();
    }
    // Stepping the sprite still reports true with a null target.
    EXPECT_TRUE(sprite.step());
    // The border reads all zeros.
    EXPECT_EQ(shape.getBorder(), (SDL_Rect{0, 0, 0, 0}));
    // Traced: the shape starts at (3, 2), and shiftBy(1, 1) moves it to (4, 3). The size is the
    // image's 6x4. So the recorded position moves even though nothing is drawn.
    EXPECT_EQ(shape.lastDrawn(), (SDL_Rect{4, 3, 6, 4}));
    EXPECT_TRUE(recorder().updates.empty());
}

struct SizeCase {
    int w, h;
    bool made;
};

// Sizes SDL 1.2 cannot hold are refused before SDL sees them: its pitch is
// 16-bit, so a row of 16384 pixels of 4 bytes would wrap it.
TEST(NewRgbaSurface, RefusesSizesSdlCannotAddress) {
    // Worked numbers: 16384 pixels of 4 bytes make a pitch of 65536, one more than 16 bits hold,
    // so that width is refused. 16383 pixels make 65532, so that width is accepted. Negative
    // sizes, including INT32_MIN, are refused too. 0 x 0 is accepted.
    const SizeCase cases[] = {
        {-1, 4, false},    {4, -1, false},   {-5, -5, false}, {INT32_MIN, 1, false},
        {16384, 1, false}, {16383, 1, true}, {0, 0, true},    {3, 2, true},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // Reset so a refused size must replace this text with the size error, and an accepted one
        // can be reported with whatever SDL said.
        SDL_SetError("%s", kUntouched);
        // SurfacePtr owns whatever comes back and frees it at the end of each iteration. It is
        // null when the size is refused.
        SurfacePtr s(dux_NewRgbaSurface(SDL_SWSURFACE, c.w, c.h));
        if (!c.made) {
            EXPECT_FALSE(s);
            EXPECT_STREQ(SDL_GetError(), "DUX - Invalid surface size");
            continue;
        }
        ASSERT_TRUE(s) << SDL_GetError();
        EXPECT_EQ(s->w, c.w);
        EXPECT_EQ(s->h, c.h);
    }
}

// A null point function, table or format is nothing to do, like a null
// surface: no call through address 0, no store through a null table, and the
// error text left as it was.
TEST(NullCallbacks, NullPointFunctionsTablesAndFormatsAreNothingToDo) {
    // A real 8x8 surface, so the null point function, table or format string is the only thing
    // missing from each call.
    SurfacePtr s = make(Format::Xrgb8888, 8, 8);
    SDL_Surface *t = s.get();
    // The lambdas that capture nothing call a ramp builder that takes no surface and the error
    // formatter, which get only the null table or null string.
    const std::function<void()> calls[] = {
        [t] { dux_SegmentEach(t, 0, 0, 5, 3, 1, nullptr); },
        [t] { dux_SegmentEachRgb(t, 0, 0, 5, 3, 1, 2, 3, nullptr); },
        [t] { dux_RingEach(t, 4, 4, 3, 1, nullptr); },
        [t] { dux_RingEachRgb(t, 4, 4, 3, 1, 2, 3, nullptr); },
        [t] { dux_OvalEach(t, 4, 4, 3, 2, 1, nullptr); },
        [t] { dux_OvalEachRgb(t, 4, 4, 3, 2, 1, 2, 3, nullptr); },
        [t] { dux_GradientSegmentEach(t, 0, 0, 5, 3, 1, 2, 3, 4, 5, 6, nullptr); },
        [t] { dux_MakeRamp(t, 0, 0, 0, 255, 255, 255, nullptr, 0, 9); },
        [t] { dux_MakeGreyRamp(t, nullptr, 0, 9); },
        [t] { dux_MakeRainbowRamp(t, nullptr, 0, 0, 20); },
        [] { dux_MakeRampRgba(0, 0, 0, 0, 255, 255, 255, 255, nullptr, 0, 9); },
        [] {
            const char *none = nullptr;
            dux_FormatError(none);
        },
    };
    // Error text is reset before every call. Each call must neither crash on its null argument nor
    // set an error.
    for (const auto &call : calls) {
        SDL_SetError("%s", kUntouched);
        call();
        EXPECT_STREQ(SDL_GetError(), kUntouched);
    }
}

// Ranges whose length or end overflows an int: from INT_MIN to INT_MAX, and
// the entry after INT_MAX. Without a surface nothing is written; the range
// arithmetic must still not overflow on the way (the sanitizers see it).
TEST(NullCallbacks, RampRangesAtTheEndsOfIntWriteNothingWithoutASurface) {
    // Four entries preset to 7. Worked numbers: the range -1..INT_MAX holds 2^31 entries, one more
    // than int can count, and INT_MIN..INT_MAX holds 2^32. Any write from these calls would run
    // far past this table, so every entry must still read 7.
    Uint32 table[4] = {7, 7, 7, 7};
    dux_MakeRainbowRamp(nullptr, table, 0, -1, INT_MAX);
    dux_MakeRainbowRamp(nullptr, table, 0, INT_MIN, INT_MAX);
    dux_MakeRamp(nullptr, 0, 0, 0, 255, 255, 255, table, INT_MIN, INT_MAX);
    dux_MakeGreyRamp(nullptr, table, INT_MIN, INT_MAX);
    for (Uint32 entry : table)
        EXPECT_EQ(entry, 7u);
}
