/*
 * All of the game's text: the status line below the board and the modal
 * information screen with the rules.
 *
 * The information screen takes a copy of the window first and blits it back
 * when closed, so whatever was on the board (selection frame and status line
 * included) returns exactly, and the game's state is never touched meanwhile.
 */
#include "nest_duel.h"

#include <cstdio>

namespace nestduel {

std::string status_text;

namespace {

const char *const kFontFile = "gfx/font.bmp";
const char *const kStartText = "Start the game, Player 1! Press [SPACE] for info.";
const char *const kInfoPicture = "gfx/big.bmp";
const Uint8 kInfoPictureAlpha = 100;

const int kStatusTop = 301; // just below the status separator
const int kStatusTextX = 7, kStatusTextY = 310;

struct InfoLine {
    int extra_step; // added to the usual 10 before this line
    const char *text;
};

const InfoLine kInfoLines[] = {
    {0, "Nest Duel v1.1 (010910) by the Nest Duel developers"},
    {0, "=================================================================="},
    {0, "Free software: use, share and change it as you like."},
    {10, "Rules:"},
    {0, "Player 1 places an egg - whole, half eaten or empty - in one of"},
    {0, "the nine nests. Next, player 2 can place a new egg (or part"},
    {0, "thereof), eat a part of the existing egg or eat the whole egg."},
    {0, "Next, player 1 does the same."},
    {0, "The winner is the player who gets three whole, half eaten or empty"},
    {0, "eggs in a row."},
    {20, "Rules and game: the Nest Duel developers."},
    {0, "Pictures and font drawn with the dux library for this game."},
    {20, "Built on SDL, the Simple DirectMedia Layer."},
    {0, "https://www.libsdl.org/"},
    {0, "Drawn with dux, the 2D graphics library made with this game."},
    {0, "Its source is in the lib folder of the game's source tree."},
};

void draw_info_page(SDL_Surface *picture) {
    dux_FillSurfaceRgb(screen, 0, 0, 0);
    if (picture) {
        SDL_SetAlpha(picture, SDL_SRCALPHA, kInfoPictureAlpha);
        dux_BlitArea(picture, screen, 0, 0, static_cast<Sint16>(screen->w / 2 - picture->w / 2),
                     static_cast<Sint16>(screen->h / 2 - picture->h / 2),
                     static_cast<Sint16>(picture->w), static_cast<Sint16>(picture->h));
    }
    dux_AutoUpdateOff();
    int y = 5;
    for (const InfoLine &line : kInfoLines) {
        y += 10 + line.extra_step;
        dux_BitmapTextOut(screen, font, line.text, 5, y);
    }
    dux_AutoUpdateOn();
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}

// Any key press, click or close request closes the page and is used up by it.
// An error from SDL closes it too; the event loop then meets the same error.
void wait_for_close() {
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT ||
            event.type == SDL_MOUSEBUTTONDOWN)
            return;
    }
}

} // namespace

void show_status(const char *text) {
    if (!font) {
        font = dux_OpenBitmapFont(kFontFile, DUX_FONT_KEYED);
        if (!font) {
            std::fprintf(stderr, "Error: %s\n", SDL_GetError());
            quit_game(1);
        }
    }
    dux_AutoUpdateOff();
    dux_FilledBoxRgb(screen, 0, kStatusTop, static_cast<Sint16>(screen->w - 1),
                     static_cast<Sint16>(screen->h - 1), 0, 0, 0);
    dux_BitmapTextOut(screen, font, text, kStatusTextX, kStatusTextY);
    dux_AutoUpdateOn();
    dux_RefreshRect(screen, 0, kStatusTop, screen->w, screen->h - (kStatusTop + 1));
    status_text = text;
}

void show_start_status() { show_status(kStartText); }

void show_info() {
    // Without a copy of the window the picture could not be put back: the
    // page is not shown at all rather than leaving the board lost.
    SDL_Surface *saved = SDL_DisplayFormat(screen);
    if (!saved)
        return;
    SDL_Surface *picture = load_picture(kInfoPicture);

    draw_info_page(picture);
    wait_for_close();

    dux_BlitArea(saved, screen, 0, 0, 0, 0, static_cast<Sint16>(screen->w),
                 static_cast<Sint16>(screen->h));
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    SDL_FreeSurface(saved);
    if (picture)
        SDL_FreeSurface(picture);
}

} // namespace nestduel
