/*
 * Opens a 400x300 window, scatters 2000 randomly coloured discs, writes a greeting on a dark band
 * below them, shows it all in one refresh and waits for the window to close.
 */
#include <dux.h>
#include <stdio.h>
#include <stdlib.h>
/* The library reports its failures through SDL's error text, as SDL does. */
static int cannot_start(const char *what) {
    fprintf(stderr, "hello: %s: %s\n", what, SDL_GetError());
    return 1;
}
int main(int argc, char **argv) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return cannot_start("no video");
    atexit(SDL_Quit);
    if (dux_OutlineEngineStart() < 0)
        return cannot_start("no TrueType engine");
    SDL_Surface *screen = SDL_SetVideoMode(400, 300, 32, SDL_SWSURFACE);
    if (screen == NULL)
        return cannot_start("no window");
    dux_OutlineFont *font = dux_OutlineOpenFile(argc > 1 ? argv[1] : "DejaVuSans.ttf", 20);
    if (font == NULL)
        return cannot_start("no font (usage: hello FONT.ttf)");
    dux_AutoUpdateOff(); /* many draws, then one screen update */
    for (int i = 0; i < 2000; i++)
        dux_DiscRgb(screen, rand() % 400, rand() % 260, 4, rand() % 256, 96, 255);
    dux_FilledBoxRgb(screen, 0, 262, 399, 299, 32, 32, 48);
    dux_OutlineWriteLatin1Rgb(screen, font, "Hello, dux", 10, 290, 255, 255, 255, 32, 32, 48, 255);
    dux_AutoUpdateOn();
    dux_RefreshRect(screen, 0, 0, 400, 300);
    /* Setting HELLO_NO_WAIT in the environment ends the program at once instead of waiting. */
    for (SDL_Event e; !getenv("HELLO_NO_WAIT") && SDL_WaitEvent(&e) && e.type != SDL_QUIT;)
        ;
    dux_OutlineClose(font);
}
