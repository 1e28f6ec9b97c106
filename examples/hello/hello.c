#include <dux.h>
#include <stdlib.h>
int main(int argc, char **argv) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || atexit(SDL_Quit) != 0 || dux_OutlineEngineStart() < 0)
        return 1;
    SDL_Surface *screen = SDL_SetVideoMode(400, 300, 32, SDL_SWSURFACE);
    dux_OutlineFont *font = dux_OutlineOpenFile(argc > 1 ? argv[1] : "DejaVuSans.ttf", 20);
    if (screen == NULL || font == NULL)
        return 1;
    dux_AutoUpdateOff(); /* many draws, then one screen update */
    for (int i = 0; i < 2000; i++)
        dux_DiscRgb(screen, rand() % 400, rand() % 260, 4, rand() % 256, 96, 255);
    dux_FilledBoxRgb(screen, 0, 262, 399, 299, 32, 32, 48);
    dux_OutlineWriteLatin1Rgb(screen, font, "Hello, dux", 10, 290, 255, 255, 255, 32, 32, 48, 255);
    dux_AutoUpdateOn();
    dux_RefreshRect(screen, 0, 0, 400, 300);
    for (SDL_Event e; !getenv("HELLO_NO_WAIT") && SDL_WaitEvent(&e) && e.type != SDL_QUIT;)
        ;
    dux_OutlineClose(font);
}
