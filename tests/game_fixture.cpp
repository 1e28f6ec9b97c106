/*
 * SetUp points nestduel's screen at SDL's video surface, makes one egg image per slot state and
 * the block font, and resets the board, selection, player and status text; TearDown frees the
 * images and closes the font. The static helpers read those globals, so colour mapping needs SetUp
 * to have set the screen first.
 */
#include "game_fixture.h"

#include <vector>

namespace gametest {

namespace {

SDL_Surface *makeEgg(const EggSpec &e) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, e.w, e.h, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, e.r, e.g, e.b));
    return s;
}

dux_BitmapFont *makeFont() {
    SDL_Surface *image =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256 * kGlyphW, kGlyphH, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(image, nullptr, 0);
    for (int n = 0; n < 256; ++n) {
        // Glyph n is a 2 by 4 white block at x = 3n, which leaves its cell's last column and last
        // row black.
        SDL_Rect glyph{static_cast<Sint16>(n * kGlyphW), 0, kGlyphW - 1, kGlyphH - 1};
        SDL_FillRect(image, &glyph, 0xFFFF);
    }
    // The image is not freed here; it goes to the font with the adopt flag.
    return dux_CreateBitmapFont(image, DUX_FONT_KEYED | DUX_FONT_ADOPT);
}

} // namespace

void GameTest::SetUp() {
    using namespace nestduel;
    nestduel::screen = SDL_GetVideoSurface();
    for (int state = 0; state < 4; ++state)
        egg_images[state] = makeEgg(kEggs[state]);
    font = makeFont();
    ASSERT_NE(font, nullptr) << SDL_GetError();
    for (int &slot : board)
        slot = EMPTY;
    selected = -1;
    player = 0;
    status_text.clear();
}

void GameTest::TearDown() {
    using namespace nestduel;
    for (SDL_Surface *&image : egg_images) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
    dux_CloseBitmapFont(font);
    font = nullptr;
}

Uint32 GameTest::grey(Uint8 level) { return rgb(level, level, level); }

Uint32 GameTest::rgb(Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(screen()->format, r, g, b); }

Uint32 GameTest::eggColour(int state) {
    return rgb(kEggs[state].r, kEggs[state].g, kEggs[state].b);
}

void GameTest::corner(int slot, int &x, int &y) { nestduel::slot_corner(slot, x, y); }

void GameTest::click(int slot) {
    int x, y;
    corner(slot, x, y);
    // Fifty pixels right and down of the corner lands mid-cell, since the 99 by 99 FULL egg fills
    // a cell.
    nestduel::on_click(x + 50, y + 50);
}

std::vector<int> GameTest::boardNow() {
    return std::vector<int>(nestduel::board, nestduel::board + nestduel::kSlots);
}

} // namespace gametest
