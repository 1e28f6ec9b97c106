/*
 * A first C program on dux: checks that it runs with the library version its
 * header names, opens a window on SDL's dummy driver, draws a box, a line and
 * a disc, writes a line of TrueType text, saves the picture as a BMP, reads
 * the file back and checks its pixels. Exits with 0 when every pixel is as
 * drawn.
 *
 *     c_consumer font.ttf [output.bmp]
 */
#define _POSIX_C_SOURCE 200112L /* setenv */

#include <dux.h>

#include <stdio.h>
#include <stdlib.h>

#define WIDTH 120
#define HEIGHT 64
#define TEXT_X 4
#define BASELINE 50

typedef struct {
    int x, y;
    Uint8 r, g, b;
    const char *what;
} expected_pixel;

static int check_version(void) {
    SDL_version compiled;
    const SDL_version *linked = dux_Linked_Version();
    DUX_VERSION(&compiled);
    if (linked->major != compiled.major || linked->minor != compiled.minor ||
        linked->patch != compiled.patch) {
        fprintf(stderr, "built with dux %d.%d.%d, running with %d.%d.%d\n", compiled.major,
                compiled.minor, compiled.patch, linked->major, linked->minor, linked->patch);
        return 1;
    }
    return 0;
}

static void rgb_at(SDL_Surface *surface, int x, int y, Uint8 *r, Uint8 *g, Uint8 *b) {
    SDL_LockSurface(surface);
    SDL_GetRGB(dux_ReadPixel(surface, x, y), surface->format, r, g, b);
    SDL_UnlockSurface(surface);
}

static int check_pixel(SDL_Surface *surface, const expected_pixel *e) {
    Uint8 r, g, b;
    rgb_at(surface, e->x, e->y, &r, &g, &b);
    if (r == e->r && g == e->g && b == e->b)
        return 0;
    fprintf(stderr, "%s at (%d, %d): rgb(%d, %d, %d), expected rgb(%d, %d, %d)\n", e->what, e->x,
            e->y, r, g, b, e->r, e->g, e->b);
    return 1;
}

/* Solid mode writes whole glyph pixels in the foreground and leaves the rest
 * of the text's rectangle as it was: every pixel there is white or the
 * background, and the middle of the stem of an 'l' (a plain bar in any
 * ordinary face) is white. */
static int check_text(SDL_Surface *surface, SDL_Rect written, dux_OutlineFont *font) {
    int min_x, max_x, min_y, max_y, x, y, failures = 0;
    const int top = BASELINE - dux_OutlineAscent(font);
    if (written.x != TEXT_X || written.y != top || written.w == 0 ||
        written.h != dux_OutlineHeight(font)) {
        fprintf(stderr, "text written at {%d, %d, %d, %d}, expected {%d, %d, w, %d}\n", written.x,
                written.y, written.w, written.h, TEXT_X, top, dux_OutlineHeight(font));
        return 1;
    }
    for (y = written.y; y < written.y + written.h; ++y) {
        for (x = written.x; x < written.x + written.w; ++x) {
            Uint8 r, g, b;
            rgb_at(surface, x, y, &r, &g, &b);
            if (!(r == 255 && g == 255 && b == 255) && !(r == 0 && g == 0 && b == 64)) {
                fprintf(stderr, "text pixel (%d, %d): rgb(%d, %d, %d)\n", x, y, r, g, b);
                ++failures;
            }
        }
    }
    if (dux_OutlineGlyphBox(font, 'l', &min_x, &max_x, &min_y, &max_y, NULL) != 0) {
        fprintf(stderr, "glyph box of 'l': %s\n", SDL_GetError());
        return failures + 1;
    }
    {
        /* "l" is written first and has a left bearing of at least 0. */
        const expected_pixel stem = {TEXT_X + (min_x + max_x) / 2,
                                     BASELINE - (min_y + max_y) / 2,
                                     255,
                                     255,
                                     255,
                                     "stem of the l"};
        failures += check_pixel(surface, &stem);
    }
    return failures;
}

static int draw(SDL_Surface *screen, dux_OutlineFont *font, SDL_Rect *written) {
    dux_FillSurfaceRgb(screen, 0, 0, 64);
    dux_FilledBoxRgb(screen, 2, 2, 11, 11, 255, 0, 0);
    dux_SegmentRgb(screen, 20, 2, 39, 11, 0, 255, 0);
    dux_DiscRgb(screen, 60, 10, 5, 255, 255, 0);
    dux_FilledBoxAlphaRgb(screen, 80, 2, 89, 11, 255, 255, 255, 128);
    dux_OutlineSolidMode();
    *written = dux_OutlineWriteLatin1Rgb(screen, font, "lid", TEXT_X, BASELINE, 255, 255, 255, 0,
                                         0, 0, 255);
    if (written->w == 0) {
        fprintf(stderr, "text: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

int main(int argc, char **argv) {
    const char *path = argc > 2 ? argv[2] : "c_consumer.bmp";
    const expected_pixel expected[] = {
        {2, 2, 255, 0, 0, "box corner"},
        {11, 11, 255, 0, 0, "box corner"},
        {12, 12, 0, 0, 64, "background"},
        {20, 2, 0, 255, 0, "line start"},
        {39, 11, 0, 255, 0, "line end"},
        {60, 10, 255, 255, 0, "disc centre"},
        {65, 10, 255, 255, 0, "disc edge"},
        {66, 10, 0, 0, 64, "beside the disc"},
        /* Each channel moves floor((new - old) * 128 / 256) of the way. */
        {85, 6, 127, 127, 159, "blended box"},
    };
    SDL_Surface *screen, *saved;
    dux_OutlineFont *font;
    SDL_Rect written;
    size_t i;
    int failures = 0;

    if (argc < 2) {
        fprintf(stderr, "usage: c_consumer font.ttf [output.bmp]\n");
        return 2;
    }
    if (check_version() != 0)
        return 1;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || dux_OutlineEngineStart() < 0) {
        fprintf(stderr, "start: %s\n", SDL_GetError());
        return 1;
    }
    atexit(SDL_Quit);
    screen = SDL_SetVideoMode(WIDTH, HEIGHT, 32, SDL_SWSURFACE);
    font = dux_OutlineOpenFile(argv[1], 16);
    if (screen == NULL || font == NULL) {
        fprintf(stderr, "window or font: %s\n", SDL_GetError());
        return 1;
    }
    if (draw(screen, font, &written) != 0)
        return 1;

    if (SDL_SaveBMP(screen, path) != 0 || (saved = SDL_LoadBMP(path)) == NULL) {
        fprintf(stderr, "%s: %s\n", path, SDL_GetError());
        return 1;
    }
    for (i = 0; i < sizeof expected / sizeof expected[0]; ++i)
        failures += check_pixel(saved, &expected[i]);
    failures += check_text(saved, written, font);
    SDL_FreeSurface(saved);
    dux_OutlineClose(font);
    if (failures == 0)
        printf("c_consumer: %s drawn and checked\n", path);
    return failures == 0 ? 0 : 1;
}
