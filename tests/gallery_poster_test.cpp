/*
 * The gallery's two posters, drawn again and compared byte for byte with the
 * pictures the README shows (docs/gallery.png drawn at 32 bits,
 * docs/gallery-16.png at 16 bits), so a change that moves one pixel of any operation shows up as
 * a picture. The PNG files hold 8-bit channels; a 5-6-5 pixel is read back
 * from the top bits of each, which every SDL's widening keeps.
 *
 * `make references` redraws them on purpose; the tests never do.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "dux.h"
#include "harness.h"
#include "poster.h"

namespace {

using harness::SurfacePtr;

// The poster as the PNG file holds it, in the poster's format.
SurfacePtr expectedPoster(const std::string &path, SDL_Surface *like) {
    SurfacePtr file(IMG_Load(path.c_str()));
    if (!file)
        return nullptr;
    SurfacePtr out(SDL_CreateRGBSurface(SDL_SWSURFACE, file->w, file->h,
                                        like->format->BitsPerPixel, like->format->Rmask,
                                        like->format->Gmask, like->format->Bmask, 0));
    for (int y = 0; y < file->h; ++y)
        for (int x = 0; x < file->w; ++x) {
            const harness::Rgb c = harness::rgbAt(file.get(), x, y);
            const SDL_PixelFormat *f = like->format;
            harness::setPixel(out.get(), x, y,
                              Uint32(c.r >> f->Rloss) << f->Rshift |
                                  Uint32(c.g >> f->Gloss) << f->Gshift |
                                  Uint32(c.b >> f->Bloss) << f->Bshift);
        }
    return out;
}

// SDL 1.2.15's blit of per-pixel alpha (the blended text tile) leaves bits in
// the byte a 32-bit surface without alpha does not use; no picture file
// keeps that byte, and nothing of the library writes it, so it is cleared.
void clearUnusedByte(SDL_Surface *s) {
    const Uint32 used = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    if (s->format->BytesPerPixel != 4)
        return;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            harness::setPixel(s, x, y, harness::pixel(s, x, y) & used);
}

class GalleryPoster : public testing::TestWithParam<int> {};

TEST_P(GalleryPoster, DrawsThePictureInDocs) {
    if (SDL_Linked_Version()->patch >= 50)
        GTEST_SKIP() << "the poster's text reaches it through SDL's blits, whose alpha rounding "
                        "differs on sdl12-compat; the pictures hold SDL 1.2.15's";
    gallery::Fonts fonts;
    ASSERT_TRUE(
        gallery::open_fonts(fonts, DUX_SOURCE_DIR "/gfx/font.bmp", gallery::kOutlineFontPath))
        << SDL_GetError();
    SurfacePtr poster(gallery::new_poster(GetParam()));
    ASSERT_TRUE(poster);
    gallery::draw_poster(poster.get(), fonts);
    gallery::close_fonts(fonts);
    clearUnusedByte(poster.get());

    const std::string path =
        std::string(DUX_SOURCE_DIR) + "/docs/gallery" + (GetParam() == 16 ? "-16" : "") + ".png";
    SurfacePtr expected = expectedPoster(path, poster.get());
    ASSERT_TRUE(expected) << "cannot read " << path << " (make references writes it)";
    EXPECT_TRUE(harness::sameSurface(poster.get(), expected.get())) << path;
}

std::string depthName(const testing::TestParamInfo<int> &depth) {
    return "Bits" + std::to_string(depth.param);
}

INSTANTIATE_TEST_SUITE_P(Depths, GalleryPoster, testing::Values(32, 16), depthName);

} // namespace
