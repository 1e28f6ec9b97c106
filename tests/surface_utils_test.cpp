// Surface utilities: fills, blits, copies, colour packing, error texts, ramps.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "dux.h"
#include "guarded_surface.h"
#include "harness.h"
#include "shape_pictures.h"

using namespace harness;

TEST(FillSurface, FillsAndUpdatesTheWholeSurfaceOnlyWhenUpdatesAreOn) {
    SDL_Surface *screen = SDL_GetVideoSurface();
    dux_FillSurfaceRgb(screen, 255, 0, 0);
    EXPECT_EQ(pixel(screen, 0, 0), 0xF800u);
    EXPECT_EQ(pixel(screen, 409, 329), 0xF800u);
    ASSERT_EQ(recorder().updates.size(), 1u);
    EXPECT_EQ(recorder().updates[0].surface, screen);
    EXPECT_EQ(updatedRects()[0], (SDL_Rect{0, 0, 0, 0}));

    dux_AutoUpdateOff();
    dux_FillSurface(screen, 0x001F);
    EXPECT_EQ(pixel(screen, 200, 100), 0x001Fu);
    EXPECT_EQ(recorder().updates.size(), 1u);
}

TEST(FillSurface, IssuesTheUpdateForWhateverSurfaceWasFilled) {
    SurfacePtr s = make(Format::Xrgb8888, 8, 8);
    dux_FillSurface(s.get(), 0x123456);
    EXPECT_EQ(pixel(s.get(), 7, 7), 0x123456u);
    ASSERT_EQ(recorder().updates.size(), 1u);
    EXPECT_EQ(recorder().updates[0].surface, s.get());
}

// SDL_FillRect takes an empty clip rectangle for a width to count down from,
// and runs off the pixels; a surface clipped to nothing is left as it is.
TEST(FillSurface, AnEmptyClipRectangleFillsNothing) {
    for (Format f : kAllFormats)
        for (const SDL_Rect &clip : {SDL_Rect{5, 0, 3, 1}, SDL_Rect{0, 9, 2, 2}}) {
            GuardedSurface g(f, 1, 2, clip);
            ASSERT_TRUE(g.get()->clip_rect.w == 0 || g.get()->clip_rect.h == 0);
            dux_FillSurface(g.get(), 0x1234);
            EXPECT_TRUE(g.changes().empty()) << name(f);
        }
}

// SDL 1.2 dereferences its video device in SDL_UpdateRect, which does not
// exist before a video mode is set: a fill then must not issue the update.
TEST(FillSurface, FillsAnOffScreenSurfaceWithoutVideo) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SurfacePtr s = make(Format::Rgb565, 4, 4);
        dux_FillSurface(s.get(), 0x1234);
        _exit(pixel(s.get(), 3, 3) == 0x1234u && recorder().updates.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A colour with bits beyond the pixel fills with its low bytes, one pixel's
// worth, on every SDL: long rows and whole surfaces go through SDL_FillRect,
// which on some SDLs spreads the extra bits into the pattern it repeats.
TEST(FillSurface, AColourWiderThanThePixelFillsWithItsLowBytes) {
    for (Format f : kAllFormats) {
        SurfacePtr s = make(f, 100, 3);
        const Uint32 lowBytes[] = {0, 0xA3, 0xFDA3, 0xBBFDA3, 0xFFBBFDA3};
        const Uint32 low = lowBytes[s->format->BytesPerPixel];
        dux_FillSurface(s.get(), 0xFFBBFDA3u);
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(pixel(s.get(), x, 2), low) << name(f) << " at " << x;
        SDL_FillRect(s.get(), nullptr, 0);
        dux_FilledBox(s.get(), 0, 1, 99, 1, 0xFFBBFDA3u);
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(pixel(s.get(), x, 1), low) << name(f) << " at " << x;
        EXPECT_EQ(pixel(s.get(), 50, 0), 0u) << name(f);
    }
}

TEST(Blit, BlitAreaCopiesTheRectangleAndPassesOnFailure) {
    SurfacePtr src = make(Format::Xrgb8888, 8, 8), dst = make(Format::Xrgb8888, 8, 8);
    setPixel(src.get(), 2, 3, 0xABCDEF);
    setPixel(src.get(), 4, 3, 0x111111); // outside the copied area
    EXPECT_EQ(dux_BlitArea(src.get(), dst.get(), 1, 2, 5, 6, 2, 2), 0);
    EXPECT_EQ(pixel(dst.get(), 6, 7), 0xABCDEFu);
    EXPECT_EQ(pixel(dst.get(), 5, 6), 0u);
    EXPECT_TRUE(recorder().updates.empty());

    SDL_LockSurface(src.get()); // SDL refuses to blit from a locked surface
    EXPECT_LT(dux_BlitArea(src.get(), dst.get(), 0, 0, 0, 0, 2, 2), 0);
    SDL_UnlockSurface(src.get());
}

TEST(Blit, KeyedAlphaBlitsWithKeyAndAlphaAndLeavesTheSourceWithNeither) {
    SurfacePtr src = make(Format::Xrgb8888, 4, 1), dst = make(Format::Xrgb8888, 4, 1);
    SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY, 0x00FF00);
    setPixel(src.get(), 0, 0, 0x0000FF); // the key for this blit: not copied
    setPixel(src.get(), 1, 0, 0xFF0000);
    SDL_FillRect(dst.get(), nullptr, 0x000000);
    EXPECT_EQ(dux_BlitKeyedAlpha(src.get(), dst.get(), 0, 0, 0, 0, 2, 1, 0x0000FF, 255), 0);
    EXPECT_EQ(pixel(dst.get(), 0, 0), 0u);
    EXPECT_EQ(pixel(dst.get(), 1, 0), 0xFF0000u);
    EXPECT_EQ(src->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA), 0u);
    EXPECT_EQ(src->format->colorkey, 0u);
}

// Alpha 255 copies the unkeyed pixels of a palette source as an opaque
// blit would, and a source with an alpha channel still blends by it.
TEST(Blit, KeyedAlpha255CopiesAPaletteSourceAndBlendsAnAlphaChannel) {
    SurfacePtr src(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 1, 8, 0, 0, 0, 0));
    SDL_Color colours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    SDL_SetColors(src.get(), colours, 0, 2);
    const Uint8 indices[4] = {0, 1, 1, 0};
    for (int x = 0; x < 4; ++x)
        setPixel(src.get(), x, 0, indices[x]);
    SurfacePtr dst = make(Format::Rgb565, 4, 1);
    SDL_FillRect(dst.get(), nullptr, 0x001F);
    EXPECT_EQ(dux_BlitKeyedAlpha(src.get(), dst.get(), 0, 0, 0, 0, 4, 1, 0, 255), 0);
    const Uint32 expected[4] = {0x001F, 0xFFFF, 0xFFFF, 0x001F};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixel(dst.get(), x, 0), expected[x]) << x;

    SurfacePtr rgba = make(Format::Argb8888, 1, 1), under = make(Format::Xrgb8888, 1, 1);
    setPixel(rgba.get(), 0, 0, 0x00FF0000); // red, fully transparent
    setPixel(under.get(), 0, 0, 0x0000FF);
    EXPECT_EQ(dux_BlitKeyedAlpha(rgba.get(), under.get(), 0, 0, 0, 0, 1, 1, 0x123456, 255), 0);
    EXPECT_EQ(pixel(under.get(), 0, 0), 0x0000FFu);
}

TEST(Copies, DuplicateSurfaceHasTheSameFormatAndPixelsInItsOwnMemory) {
    SurfacePtr s = make(Format::Rgb24, 5, 4);
    randomise(s.get(), 3);
    SurfacePtr copy(dux_DuplicateSurface(s.get()));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->pixels, s->pixels);
    EXPECT_EQ(copy->format->BitsPerPixel, 24);
    EXPECT_EQ(copy->format->Rmask, s->format->Rmask);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(pixel(copy.get(), x, y), pixel(s.get(), x, y));
}

namespace {

// How the caller set a surface up for blitting before copying it.
struct BlitSettings {
    const char *name;
    bool keyed;
    Uint32 alpha_flags; // 0: SDL_SetAlpha is not called
    Uint8 alpha;
    bool rle;     // asked for with the key and the alpha, and encoded by a blit
    bool cleared; // SDL_SetAlpha(0, 0): no surface alpha, not even the default
};

const BlitSettings kBlitSettings[] = {
    {"as made", false, 0, 0, false, false},
    {"keyed", true, 0, 0, false, false},
    {"surface alpha", false, SDL_SRCALPHA, 77, false, false},
    {"keyed with alpha", true, SDL_SRCALPHA, 200, false, false},
    {"keyed, encoded", true, 0, 0, true, false},
    {"alpha, encoded", false, SDL_SRCALPHA, 200, true, false},
    {"keyed with alpha, encoded", true, SDL_SRCALPHA, 90, true, false},
    {"alpha cleared", false, 0, 0, false, true},
};

// The key of every case: a palette index, or a colour that has the alpha
// channel's bits all set (SDL_MapRGB sets them).
Uint32 keyOf(SDL_Surface *s) {
    return s->format->palette != nullptr ? 5 : SDL_MapRGB(s->format, 0x20, 0x40, 0x60);
}

// Random pixels, with a middle row of the key's colour at random alphas: on
// a surface with an alpha channel a copy by blit drops every one of them.
SurfacePtr keyedPicture(const Layout &l, int w, int h, unsigned seed) {
    SurfacePtr s = makeLayout(l, w, h);
    if (!s)
        return s;
    randomise(s.get(), seed);
    const Uint32 key = keyOf(s.get()), amask = s->format->Amask;
    for (int x = 0; x < w; ++x)
        setPixel(s.get(), x, 1, (key & ~amask) | (codeAt(x, 7 * x, x) * 0x9E3779B1u & amask));
    return s;
}

// An encoded surface keeps a pointer to the target it was encoded for, and
// SDL 1.2 encodes it again for that target at every unlock: `target` must
// outlive it.
void applySettings(SDL_Surface *s, const BlitSettings &b, SurfacePtr &target) {
    const Uint32 rle = b.rle ? SDL_RLEACCEL : 0;
    if (b.keyed)
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | rle, keyOf(s));
    if (b.alpha_flags != 0)
        SDL_SetAlpha(s, b.alpha_flags | rle, b.alpha);
    if (b.cleared)
        SDL_SetAlpha(s, 0, 0);
    if (b.rle) {
        target = make(Format::Xrgb8888, s->w, s->h);
        SDL_BlitSurface(s, nullptr, target.get(), nullptr);
    }
}

// Each row's pixel bytes, read under SDL's lock (an encoded surface has no
// pixels without it).
std::vector<std::vector<Uint8>> rowBytes(SDL_Surface *s) {
    RealLock lock(s);
    std::vector<std::vector<Uint8>> rows;
    const size_t bytes = static_cast<size_t>(s->w) * s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const Uint8 *row = static_cast<const Uint8 *>(s->pixels) + y * s->pitch;
        rows.emplace_back(row, row + bytes);
    }
    return rows;
}

std::vector<SDL_Color> paletteOf(const SDL_Surface *s) {
    const SDL_Palette *p = s->format->palette;
    if (p == nullptr)
        return {};
    return std::vector<SDL_Color>(p->colors, p->colors + p->ncolors);
}

constexpr Uint32 kCallersFlags = SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK;

// The copy has the source's format, row bytes, key and alpha as set, and
// blits exactly as the source does.
void expectTwin(SDL_Surface *source, SDL_Surface *copy) {
    ASSERT_NE(copy, nullptr) << SDL_GetError();
    EXPECT_NE(copy->pixels, source->pixels);
    EXPECT_EQ(copy->flags & (SDL_HWSURFACE | SDL_PREALLOC), 0u);
    const SDL_PixelFormat *f = source->format, *g = copy->format;
    EXPECT_EQ(g->BitsPerPixel, f->BitsPerPixel);
    EXPECT_EQ(g->BytesPerPixel, f->BytesPerPixel);
    EXPECT_EQ(std::vector<Uint32>({g->Rmask, g->Gmask, g->Bmask, g->Amask}),
              std::vector<Uint32>({f->Rmask, f->Gmask, f->Bmask, f->Amask}));
    const std::vector<SDL_Color> from = paletteOf(source), to = paletteOf(copy);
    ASSERT_EQ(to.size(), from.size());
    for (size_t i = 0; i < from.size(); ++i)
        ASSERT_TRUE(to[i].r == from[i].r && to[i].g == from[i].g && to[i].b == from[i].b) << i;
    EXPECT_EQ(rowBytes(copy), rowBytes(source));
    EXPECT_EQ(copy->flags & kCallersFlags, source->flags & kCallersFlags);
    if (source->flags & SDL_SRCCOLORKEY) {
        EXPECT_EQ(g->colorkey, f->colorkey);
    }
    EXPECT_EQ(g->alpha, f->alpha);
}

} // namespace

// The probe that found the lost pixels: an alpha-channel surface keyed on
// the colour (20, 40, 60) kept nothing but its white pixel, and lost its key.
TEST(Copies, DuplicateKeepsKeyColouredPixelsOfAnyAlphaAndTheKey) {
    SurfacePtr s(dux_NewRgbaSurface(SDL_SWSURFACE, 4, 1));
    ASSERT_TRUE(s);
    const Uint32 picture[4] = {0x20406000, 0x204060C8, 0xFFFFFFC8, 0x20406000};
    for (int x = 0; x < 4; ++x)
        setPixel(s.get(), x, 0, picture[x]);
    SDL_SetColorKey(s.get(), SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0x20, 0x40, 0x60));
    SurfacePtr copy(dux_DuplicateSurface(s.get()));
    ASSERT_TRUE(copy);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixel(copy.get(), x, 0), picture[x]) << x;
    const Uint32 keyedWithAlpha = SDL_SRCCOLORKEY | SDL_SRCALPHA;
    EXPECT_EQ(copy->flags & keyedWithAlpha, keyedWithAlpha);
    EXPECT_EQ(copy->format->colorkey, 0x204060FFu);
}

TEST(Copies, DuplicateIsATwinOnEveryLayoutWhateverItsBlitSettings) {
    for (const Layout &l : kMaskLayouts)
        for (const BlitSettings &b : kBlitSettings) {
            SCOPED_TRACE(std::string(l.name) + ", " + b.name);
            SurfacePtr target, s = keyedPicture(l, 7, 3, 11);
            ASSERT_TRUE(s) << "this SDL stores the layout another way";
            applySettings(s.get(), b, target);
            SurfacePtr copy(dux_DuplicateSurface(s.get()));
            expectTwin(s.get(), copy.get());
        }
}

// A surface with no pixels, 0 wide or 0 high, has perhaps no pixel memory
// at all: its copy has its size and format, and no byte is copied (memcpy is
// never handed the null pointers).
TEST(Copies, DuplicateOfASurfaceWithNoPixelsIsEmptyToo) {
    for (const auto &[w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        SurfacePtr s = make(Format::Rgb24, w, h);
        ASSERT_TRUE(s);
        SurfacePtr copy(dux_DuplicateSurface(s.get()));
        ASSERT_TRUE(copy) << SDL_GetError();
        EXPECT_EQ(copy->w, w);
        EXPECT_EQ(copy->h, h);
        EXPECT_EQ(copy->format->BitsPerPixel, 24);
    }
}

// Rows are copied at their own pitch, and the source is left as it was.
TEST(Copies, DuplicateCopiesRowsOfAWiderPitch) {
    GuardedSurface g(Format::Rgb24, 5, 4, SDL_Rect{1, 1, 2, 2});
    SurfacePtr copy(dux_DuplicateSurface(g.get()));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->pitch, g.get()->pitch);
    EXPECT_EQ(rowBytes(copy.get()), rowBytes(g.get()));
    EXPECT_TRUE(g.changes().empty());
}

TEST(Copies, NewRgbaSurfaceMatchesPackRgba) {
    SurfacePtr s(dux_NewRgbaSurface(SDL_SWSURFACE, 3, 2));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 3);
    EXPECT_EQ(s->format->BitsPerPixel, 32);
    EXPECT_EQ(s->format->Rmask, 0xFF000000u);
    EXPECT_EQ(s->format->Gmask, 0x00FF0000u);
    EXPECT_EQ(s->format->Bmask, 0x0000FF00u);
    EXPECT_EQ(s->format->Amask, 0x000000FFu);
    EXPECT_EQ(dux_PackRgba(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_EQ(SDL_MapRGBA(s->format, 0x12, 0x34, 0x56, 0x78), 0x12345678u);
}

TEST(Colours, MakeColourAndPixelToColourCarryZeroInTheFourthByte) {
    const SDL_Color c = dux_MakeColour(1, 2, 3);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 2);
    EXPECT_EQ(c.b, 3);
    EXPECT_EQ(c.unused, 0);
    SurfacePtr s = make(Format::Rgb565, 1, 1);
    const SDL_Color p = dux_PixelToColour(s.get(), 0xFFFF);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(p.unused, 0);
}

TEST(FormatError, SetsTheComposedTextWithoutReadingItAgain) {
    dux_FormatError("DUX - Couldn't load font file: %s", "50%s %d.ttf");
    EXPECT_STREQ(SDL_GetError(), "DUX - Couldn't load font file: 50%s %d.ttf");
}

TEST(FormatError, KeepsTheFirst255CharactersOfALongerText) {
    const std::string longName(400, 'x');
    dux_FormatError("DUX - %s!", longName.c_str());
    const std::string expected = ("DUX - " + longName).substr(0, 255);
    EXPECT_EQ(std::string(SDL_GetError()), expected);
    dux_FormatError("%s", std::string(255, 'y').c_str());
    EXPECT_EQ(std::string(SDL_GetError()), std::string(255, 'y'));
}

namespace {

constexpr Uint32 kUnwritten = 0xDEADBEEF;

struct Table {
    Uint32 entries[300];
    Table() { std::fill(std::begin(entries), std::end(entries), kUnwritten); }
};

harness::Rgb rgbOf(SDL_Surface *s, Uint32 v) {
    harness::Rgb c{};
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

} // namespace

TEST(Ramps, TwoColourRampStopsOneStepShortOfTheEndColour) {
    SurfacePtr s = make(Format::Xrgb8888, 1, 1);
    Table t;
    dux_MakeRamp(s.get(), 0, 0, 0, 255, 255, 255, t.entries, 0, 3);
    EXPECT_EQ(t.entries[0], 0x000000u);
    EXPECT_EQ(t.entries[1], 0x3F3F3Fu);
    EXPECT_EQ(t.entries[2], 0x7F7F7Fu);
    EXPECT_EQ(t.entries[3], 0xBFBFBFu);
    EXPECT_EQ(t.entries[4], kUnwritten);
    // Downwards channels truncate toward zero too: 200 - 100 * 0.5 = 150.
    dux_MakeRamp(s.get(), 200, 0, 0, 100, 0, 0, t.entries, 10, 11);
    EXPECT_EQ(t.entries[10], 0xC80000u);
    EXPECT_EQ(t.entries[11], 0x960000u);
}

TEST(Ramps, GreyRampOverTheWholeTableLagsOneLevelBehindTheIndex) {
    SurfacePtr s = make(Format::Xrgb8888, 1, 1);
    Table t;
    dux_MakeGreyRamp(s.get(), t.entries, 0, 255);
    EXPECT_EQ(t.entries[0], 0u);
    EXPECT_EQ(t.entries[1], 0u);
    for (Uint32 i = 2; i < 256; ++i)
        ASSERT_EQ(t.entries[i], (i - 1) * 0x010101u) << i;
    EXPECT_EQ(t.entries[256], kUnwritten);
}

TEST(Ramps, RgbaRampPacksFourChannels) {
    Table t;
    dux_MakeRampRgba(0, 255, 10, 0, 255, 0, 10, 200, t.entries, 5, 6);
    EXPECT_EQ(t.entries[4], kUnwritten);
    EXPECT_EQ(t.entries[5], 0x00FF0A00u);
    EXPECT_EQ(t.entries[6], 0x7F7F0A64u);
    EXPECT_EQ(t.entries[7], kUnwritten);
}

TEST(Ramps, RainbowRunsThroughTheHuesAndStaysInsideItsRange) {
    SurfacePtr s = make(Format::Xrgb8888, 1, 1);
    for (int first : {0, 100}) {
        SCOPED_TRACE(first);
        Table t;
        dux_MakeRainbowRamp(s.get(), t.entries, 0, first, first + 59);
        EXPECT_EQ(rgbOf(s.get(), t.entries[first]), (Rgb{255, 0, 0}));
        EXPECT_EQ(rgbOf(s.get(), t.entries[first + 10]), (Rgb{255, 255, 0}));
        EXPECT_EQ(rgbOf(s.get(), t.entries[first + 19]), (Rgb{0, 255, 0}));
        EXPECT_EQ(rgbOf(s.get(), t.entries[first + 28]), (Rgb{0, 255, 255}));
        EXPECT_EQ(rgbOf(s.get(), t.entries[first + 37]), (Rgb{0, 0, 255}));
        EXPECT_EQ(rgbOf(s.get(), t.entries[first + 46]), (Rgb{255, 0, 255}));
        // The sixth segment holds the 14 entries 46..59: blue 255 - 255 * 13 / 14.
        EXPECT_EQ(rgbOf(s.get(), t.entries[first + 59]), (Rgb{255, 0, 18}));
        for (int i = 0; i < 300; ++i) {
            if (i < first || i > first + 59) {
                ASSERT_EQ(t.entries[i], kUnwritten) << i;
            }
        }
    }
}

TEST(Ramps, PaleRainbowKeepsTheLevelAsItsDarkestChannel) {
    SurfacePtr s = make(Format::Xrgb8888, 1, 1);
    Table t;
    dux_MakeRainbowRamp(s.get(), t.entries, 100, 0, 59);
    EXPECT_EQ(rgbOf(s.get(), t.entries[0]), (Rgb{255, 100, 100}));
    EXPECT_EQ(rgbOf(s.get(), t.entries[19]), (Rgb{100, 255, 100}));
}

TEST(Ramps, RainbowOverFewerThanSevenEntriesStartsRedThenRunsFromMagenta) {
    SurfacePtr s = make(Format::Xrgb8888, 1, 1);
    Table t;
    dux_MakeRainbowRamp(s.get(), t.entries, 0, 0, 3);
    EXPECT_EQ(rgbOf(s.get(), t.entries[0]), (Rgb{255, 0, 0}));
    EXPECT_EQ(rgbOf(s.get(), t.entries[1]), (Rgb{255, 0, 255}));
    EXPECT_EQ(rgbOf(s.get(), t.entries[2]), (Rgb{255, 0, 170}));
    EXPECT_EQ(rgbOf(s.get(), t.entries[3]), (Rgb{255, 0, 85}));
    EXPECT_EQ(t.entries[4], kUnwritten);
    Table one;
    dux_MakeRainbowRamp(s.get(), one.entries, 0, 7, 7);
    EXPECT_EQ(rgbOf(s.get(), one.entries[7]), (Rgb{255, 0, 0}));
    EXPECT_EQ(one.entries[8], kUnwritten);
}

TEST(Ramps, ARangeWhoseLastIsBelowItsFirstWritesNothing) {
    SurfacePtr s = make(Format::Xrgb8888, 1, 1);
    Table t;
    dux_MakeRamp(s.get(), 0, 0, 0, 255, 255, 255, t.entries, 5, 4);
    dux_MakeGreyRamp(s.get(), t.entries, 5, 4);
    dux_MakeRampRgba(0, 0, 0, 0, 255, 255, 255, 255, t.entries, 5, 4);
    dux_MakeRainbowRamp(s.get(), t.entries, 0, 20, 2);
    for (Uint32 e : t.entries)
        ASSERT_EQ(e, kUnwritten);
}
