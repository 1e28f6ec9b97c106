// A first program on dux: opens a window on SDL's dummy driver, draws a box,
// a line, an outline and a line of bitmap text, saves the picture as a BMP,
// reads the file back and checks a few of its pixels. Exits with 0 when every
// pixel is as drawn.
//
//     consumer [output.bmp]
#include <dux.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 80, kHeight = 40;

// A fixed-grid font of 256 cells, 4 x 6 pixels each, black with the glyph
// 'I' as a white bar in its cell's second column; every other glyph is empty.
// The bottom-left pixel, black, is the background that the colour key hides.
dux_BitmapFont *make_font() {
    constexpr int cell_w = 4, cell_h = 6;
    SDL_Surface *image = SDL_CreateRGBSurface(SDL_SWSURFACE, 256 * cell_w, cell_h, 32, 0xFF0000,
                                              0x00FF00, 0x0000FF, 0);
    if (image == nullptr)
        return nullptr;
    SDL_FillRect(image, nullptr, 0);
    SDL_Rect bar{static_cast<Sint16>('I' * cell_w + 1), 0, 1, cell_h - 1};
    SDL_FillRect(image, &bar, 0xFFFFFF);
    return dux_CreateBitmapFont(image, DUX_FONT_KEYED | DUX_FONT_KEEP_FORMAT | DUX_FONT_ADOPT);
}

struct Expected {
    int x, y;
    Uint8 r, g, b;
    const char *what;
};

} // namespace

int main(int argc, char **argv) {
    const char *path = argc > 1 ? argv[1] : "consumer.bmp";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    SDL_Surface *screen = SDL_SetVideoMode(kWidth, kHeight, 32, SDL_SWSURFACE);
    if (screen == nullptr) {
        std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        return 1;
    }

    dux_FillSurfaceRgb(screen, 0, 0, 64);
    dux_FilledBoxRgb(screen, 2, 2, 11, 11, 255, 0, 0);
    dux_SegmentRgb(screen, 0, 39, 39, 20, 0, 255, 0);
    dux_BoxRgb(screen, 20, 2, 29, 11, 255, 255, 0);
    dux_FilledBoxAlphaRgb(screen, 40, 2, 49, 11, 255, 255, 255, 128);
    dux_BitmapFont *font = make_font();
    if (font == nullptr) {
        std::fprintf(stderr, "font: %s\n", SDL_GetError());
        return 1;
    }
    dux_BitmapTextOut(screen, font, "II", 60, 20);
    dux_CloseBitmapFont(font);

    if (SDL_SaveBMP(screen, path) != 0) {
        std::fprintf(stderr, "SDL_SaveBMP %s: %s\n", path, SDL_GetError());
        return 1;
    }
    SDL_Surface *saved = SDL_LoadBMP(path);
    if (saved == nullptr) {
        std::fprintf(stderr, "SDL_LoadBMP %s: %s\n", path, SDL_GetError());
        return 1;
    }

    const Expected expected[] = {
        {2, 2, 255, 0, 0, "box corner"},
        {11, 11, 255, 0, 0, "box corner"},
        {12, 12, 0, 0, 64, "background"},
        {0, 39, 0, 255, 0, "line start"},
        {39, 20, 0, 255, 0, "line end"},
        {20, 11, 255, 255, 0, "outline corner"},
        {25, 6, 0, 0, 64, "inside the outline"},
        // Each channel moves floor((new - old) * 128 / 256) of the way.
        {45, 6, 127, 127, 159, "blended box"},
        {61, 20, 255, 255, 255, "first I"},
        {65, 24, 255, 255, 255, "second I"},
        {62, 20, 0, 0, 64, "between the letters"},
        {61, 25, 0, 0, 64, "below the letters"},
    };
    int failures = 0;
    for (const Expected &e : expected) {
        SDL_LockSurface(saved);
        const Uint32 raw = dux_ReadPixel(saved, e.x, e.y);
        SDL_UnlockSurface(saved);
        Uint8 r, g, b;
        SDL_GetRGB(raw, saved->format, &r, &g, &b);
        if (r != e.r || g != e.g || b != e.b) {
            std::fprintf(stderr, "%s at (%d, %d): rgb(%d, %d, %d), expected rgb(%d, %d, %d)\n",
                         e.what, e.x, e.y, r, g, b, e.r, e.g, e.b);
            ++failures;
        }
    }
    SDL_FreeSurface(saved);
    if (failures == 0)
        std::printf("consumer: %s drawn and checked\n", path);
    return failures == 0 ? 0 : 1;
}
