// Surfaces the library cannot use as they are: fewer than 8 bits per pixel
// (several pixels to a byte), and surfaces that SDL itself cannot convert,
// such as a crafted picture's one-byte surface without palette colours.
#include <climits>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "crafted_picture.h"
#include "dux.h"
#include "harness.h"

using namespace harness;

namespace {

// A w x h surface of `bits` per pixel over memory the test owns: rows of
// exactly ceil(w * bits / 8) bytes, then guard bytes. Addressing one byte per
// pixel, as SDL's BytesPerPixel of 1 suggests, runs into the guard.
class PackedSurface {
  public:
    static constexpr int kGuard = 64;

    PackedSurface(int bits, int w, int h)
        : pitch_((w * bits + 7) / 8), memory_(static_cast<size_t>(pitch_ * h + kGuard)) {
        for (size_t i = 0; i < memory_.size(); ++i)
            memory_[i] = static_cast<Uint8>(0xA5 ^ i);
        surface_.reset(SDL_CreateRGBSurfaceFrom(memory_.data(), w, h, bits, pitch_, 0, 0, 0, 0));
        start_ = memory_;
    }
    SDL_Surface *get() const { return surface_.get(); }
    bool untouched() const { return memory_ == start_; }
    const std::vector<Uint8> &bytes() const { return memory_; }

  private:
    int pitch_;
    std::vector<Uint8> memory_;
    std::vector<Uint8> start_;
    SurfacePtr surface_;
};

struct Call {
    const char *name;
    void (*draw)(SDL_Surface *);
    bool wholeSdlFill = false; // hands the whole surface to SDL_FillRect with colour 1
};

void storeRowPixel(SDL_Surface *s) {
    for (int y = 0; y < s->h; ++y)
        dux_StoreRowPixel(s, s->w - 1, dux_RowIndex(s, y), 1);
}

void eachPoint(SDL_Surface *s) {
    dux_SegmentEach(s, 0, 0, static_cast<Sint16>(s->w - 1), static_cast<Sint16>(s->h - 1), 1,
                    dux_BlendPendingPixel);
}

// Every path that picks a per-depth kernel, each reaching the last column.
const Call kCalls[] = {
    {"StorePixel", [](SDL_Surface *s) { dux_StorePixel(s, s->w - 1, 0, 1); }},
    {"StorePixelUnclipped", [](SDL_Surface *s) { dux_StorePixelUnclipped(s, s->w - 1, 0, 1); }},
    {"DrawPixel", [](SDL_Surface *s) { dux_DrawPixel(s, s->w - 1, s->h - 1, 1); }},
    {"StorePixelAlpha", [](SDL_Surface *s) { dux_StorePixelAlpha(s, s->w - 1, 0, 1, 128); }},
    {"DrawPixelAlpha", [](SDL_Surface *s) { dux_DrawPixelAlpha(s, s->w - 1, 0, 1, 255); }},
    {"StoreRowPixel", storeRowPixel},
    {"FilledBox", [](SDL_Surface *s) { dux_FilledBox(s, 0, 0, 999, 999, 1); }, true},
    {"FilledBoxAlpha", [](SDL_Surface *s) { dux_FilledBoxAlpha(s, 0, 0, 999, 999, 200, 128); }},
    {"BoxAlpha", [](SDL_Surface *s) { dux_BoxAlpha(s, 0, 0, 999, 999, 1, 100); }},
    {"Box", [](SDL_Surface *s) { dux_Box(s, 0, 0, 999, 999, 1); }},
    {"HorizLine", [](SDL_Surface *s) { dux_HorizLine(s, 0, 999, 0, 1); }},
    {"VertLine", [](SDL_Surface *s) { dux_VertLine(s, static_cast<Sint16>(s->w - 1), 0, 9, 1); }},
    {"HorizLineAlpha", [](SDL_Surface *s) { dux_HorizLineAlpha(s, 0, 999, 0, 1, 9); }},
    {"VertLineAlpha", [](SDL_Surface *s) { dux_VertLineAlpha(s, 31, 0, 9, 1, 9); }},
    {"Segment", [](SDL_Surface *s) { dux_Segment(s, 0, 0, 999, 1, 1); }},
    {"SegmentEach", eachPoint},
    {"FillSurface", [](SDL_Surface *s) { dux_FillSurface(s, 1); }, true},
};

TEST(PackedDepths, NothingIsWrittenAndReadsGiveZero) {
    for (int bits : {1, 2, 4})
        for (const Call &call : kCalls) {
            PackedSurface packed(bits, 32, 2);
            // Some SDLs make no 2-bit surfaces, so none reaches the library.
            if (!packed.get() && bits == 2)
                continue;
            ASSERT_TRUE(packed.get()) << SDL_GetError();
            dux_pendingAlpha = 128;
            call.draw(packed.get());
            // The library's own pixel code writes nothing; what SDL_FillRect
            // makes of such a surface is SDL's (1.2.15 refuses it, others
            // fill the packed pixels), and the library adds nothing to it.
            PackedSurface sdlFilled(bits, 32, 2);
            if (call.wholeSdlFill)
                SDL_FillRect(sdlFilled.get(), nullptr, 1);
            EXPECT_EQ(packed.bytes(), sdlFilled.bytes()) << call.name << " at " << bits << " bits";
        }
    PackedSurface packed(1, 32, 1);
    EXPECT_EQ(dux_RowIndex(packed.get(), 0), -1);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(dux_ReadPixel(packed.get(), x, 0), 0u) << x;
}

TEST(PackedDepths, AFontThatWouldKeepThePackedImageFailsAndOneConvertedWorks) {
    for (int flags :
         {int{DUX_FONT_MARKED}, int{DUX_FONT_KEEP_FORMAT}, DUX_FONT_MARKED | DUX_FONT_ADOPT}) {
        PackedSurface packed(1, 64, 2);
        SDL_Surface *source = packed.get();
        if (flags & DUX_FONT_ADOPT)
            ++source->refcount; // adopted and freed; the test's reference stays
        SDL_SetError("before");
        EXPECT_EQ(dux_CreateBitmapFont(source, flags), nullptr) << flags;
        EXPECT_STREQ(SDL_GetError(), "DUX - Unsupported surface format");
        EXPECT_EQ(source->refcount, 1);
        EXPECT_TRUE(packed.untouched());
    }
    // Converted to the display format, the image is the screen's 16 bits.
    PackedSurface packed(1, 512, 2);
    dux_BitmapFont *font = dux_CreateBitmapFont(packed.get(), DUX_FONT_KEYED);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->surface->format->BitsPerPixel, 16);
    EXPECT_EQ(font->cell_width, 2);
    dux_CloseBitmapFont(font);
}

// ---- Surfaces SDL cannot convert -------------------------------------------

std::string writeTemp(const std::vector<Uint8> &bytes) {
    char path[] = "/tmp/dux-crafted-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    FILE *f = fdopen(fd, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// SDL 1.2.15 reads the crafted picture; SDLs that refuse it never hand the
// library such a surface, and the tests that need one have nothing to check.
SurfacePtr loadCrafted(std::vector<Uint8> &bytes) {
    return SurfacePtr(
        SDL_LoadBMP_RW(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

#define SKIP_IF_REFUSED(surface)                                                                  \
    if (!(surface))                                                                               \
    GTEST_SKIP() << "this SDL refuses the crafted picture: " << SDL_GetError()

TEST(Convertible, TheCraftedPictureLoadsAsASurfaceSdlCannotConvert) {
    std::vector<Uint8> bytes = craftedBmp();
    SurfacePtr loaded = loadCrafted(bytes);
    SKIP_IF_REFUSED(loaded);
    EXPECT_EQ(loaded->format->BytesPerPixel, 1);
    EXPECT_EQ(loaded->format->palette, nullptr);
    EXPECT_EQ(dux_SurfaceIsConvertible(loaded.get()), 0);
}

TEST(Convertible, JudgesPalettesMasksAndDepths) {
    for (Format f : kAllFormats)
        EXPECT_EQ(dux_SurfaceIsConvertible(make(f, 4, 4).get()), 1) << name(f);
    EXPECT_EQ(dux_SurfaceIsConvertible(nullptr), 0);

    struct Case {
        int bits;
        Uint32 r, g, b, a;
        bool dropPalette;
        int expected;
    };
    const Case cases[] = {
        {8, 0, 0, 0, 0, false, 1},                   // ordinary palette
        {8, 0xE0, 0x1C, 0x03, 0, false, 1},          // 3-3-2 masks, and a palette
        {8, 0, 0, 0, 0, true, 0},                    // palette taken away
        {4, 0, 0, 0, 0, false, 1},                   // 16 colours
        {16, 0xF800, 0x07E0, 0x001F, 0, false, 1},   // 5-6-5
        {16, 0xF80000, 0x07E0, 0x001F, 0, false, 0}, // red above bit 15
        {24, 0xFF0000, 0xFF00, 0xFF, 0, false, 1},
        {24, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, false, 0}, // alpha above bit 23
        {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, false, 1},
    };
    for (const Case &c : cases) {
        SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, c.bits, c.r, c.g, c.b, c.a));
        ASSERT_TRUE(s) << SDL_GetError();
        // Some SDLs store unusual masks another way; the judgement reads the
        // format as it stands, so the case's masks are written into it.
        SDL_PixelFormat *f = s->format;
        const SDL_PixelFormat kept = *f;
        f->Rmask = c.r;
        f->Gmask = c.g;
        f->Bmask = c.b;
        f->Amask = c.a;
        if (c.dropPalette)
            f->palette = nullptr;
        EXPECT_EQ(dux_SurfaceIsConvertible(s.get()), c.expected) << c.bits << " bits, red " << c.r;
        *f = kept;
    }

    // SDL looks a palette surface's colour key up in the palette.
    SurfacePtr keyed = make(Format::Palette8, 4, 4);
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, 255);
    EXPECT_EQ(dux_SurfaceIsConvertible(keyed.get()), 1);
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, 0x13000);
    keyed->format->colorkey = 0x13000; // as SDL 1.2.15 keeps it; others cut it down
    EXPECT_EQ(dux_SurfaceIsConvertible(keyed.get()), 0);
    SDL_SetColorKey(keyed.get(), 0, 0x13000);
    EXPECT_EQ(dux_SurfaceIsConvertible(keyed.get()), 1);

    // SDL 1.2's BMP loader turns a top-down height of INT_MIN into a surface
    // of that negative height, whose blits run far past its pixels.
    for (Format f : kAllFormats) {
        SurfacePtr s = make(f, 4, 4);
        s->h = INT_MIN;
        EXPECT_EQ(dux_SurfaceIsConvertible(s.get()), 0) << name(f);
        s->h = 4;
        s->w = -1;
        EXPECT_EQ(dux_SurfaceIsConvertible(s.get()), 0) << name(f);
        s->w = 4;
    }
}

// Drawn on directly, the crafted picture's pixels are bytes like any other,
// but with no palette there is nothing to blend: blends leave them alone.
TEST(Convertible, BlendsOnACraftedPictureLeaveItUnchanged) {
    std::vector<Uint8> bytes = craftedBmp();
    SurfacePtr s = loadCrafted(bytes);
    SKIP_IF_REFUSED(s);
    const std::vector<Uint8> before = snapshot(s.get());
    dux_StorePixelAlpha(s.get(), 3, 3, 9, 128);
    dux_FilledBoxAlpha(s.get(), 0, 0, 77, 7, 9, 200);
    dux_HorizLineAlpha(s.get(), 0, 77, 1, 9, 1);
    dux_pendingAlpha = 100;
    dux_BlendPendingPixel(s.get(), 5, 5, 9);
    EXPECT_TRUE(sameSurface(s.get(), before));
    dux_StorePixelAlpha(s.get(), 3, 3, 9, 255); // alpha 255 stores as ever
    EXPECT_EQ(dux_ReadPixel(s.get(), 3, 3), 9u);
}

TEST(Convertible, BitmapFontsRefuseTheCraftedPicture) {
    std::vector<Uint8> bytes = craftedBmp();
    const std::string path = writeTemp(bytes);
    EXPECT_EQ(dux_OpenBitmapFont(path.c_str(), 0), nullptr);
    EXPECT_EQ(SDL_GetError(), "DUX - Couldn't load font file: " + path);
    std::remove(path.c_str());

    for (int flags : {0, int{DUX_FONT_KEYED}, int{DUX_FONT_MARKED}, int{DUX_FONT_TWO_COLOUR}}) {
        SurfacePtr loaded = loadCrafted(bytes);
        SKIP_IF_REFUSED(loaded);
        EXPECT_EQ(dux_CreateBitmapFont(loaded.release(), flags | DUX_FONT_ADOPT), nullptr)
            << flags;
        EXPECT_STREQ(SDL_GetError(), "DUX - Unsupported surface format");
    }
}

} // namespace
