/*
 * The gallery: every drawing operation of the library on one poster.
 *
 * Draws the poster at 32 bits and at 16 bits (5-6-5), so the two depths can
 * be set side by side, and writes the first to POSTER (default gallery.bmp),
 * the second to the same name with "-16" before its extension. Both files
 * are 24-bit BMPs: SDL saves every surface without a palette at 24 bits, the
 * 16-bit poster's colours widened to 8 bits a channel. With a window
 * available it then shows the poster drawn at 32 bits until Escape or the
 * window is closed; on SDL's dummy video driver, or without video, it
 * writes and ends.
 *
 * Usage: gallery [POSTER.bmp]   run from the repository root (it reads
 * gfx/font.bmp and the DejaVu Sans font of fonts-dejavu-core).
 * Exit code 0, or 1 when a font or a poster cannot be made or written.
 */
#include "poster.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "gallery: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// "out/gallery.bmp" -> "out/gallery-16.bmp"; a name without an extension
// gets "-16" at its end.
std::string sixteen_bit_name(const std::string &path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "-16";
    return path.substr(0, dot) + "-16" + path.substr(dot);
}

void write_poster(const gallery::Fonts &fonts, int bits, const std::string &path) {
    SDL_Surface *poster = gallery::new_poster(bits);
    if (poster == nullptr)
        fail("cannot make the poster");
    gallery::draw_poster(poster, fonts);
    if (SDL_SaveBMP(poster, path.c_str()) < 0)
        fail(path.c_str());
    SDL_FreeSurface(poster);
    std::printf("gallery: wrote %s (drawn at %d bits)\n", path.c_str(), bits);
}

bool has_window() {
    char driver[32] = "";
    return SDL_VideoDriverName(driver, sizeof driver) != nullptr &&
           std::strcmp(driver, "dummy") != 0;
}

void show_until_escape(const std::string &path) {
    SDL_WM_SetCaption("dux gallery", "gallery");
    SDL_Surface *screen = SDL_SetVideoMode(gallery::kWidth, gallery::kHeight, 32, 0);
    SDL_Surface *poster = SDL_LoadBMP(path.c_str());
    if (screen == nullptr || poster == nullptr)
        fail("cannot show the poster");
    SDL_BlitSurface(poster, nullptr, screen, nullptr);
    SDL_FreeSurface(poster);
    SDL_Flip(screen);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
            return;
        if (e.type == SDL_VIDEOEXPOSE)
            SDL_Flip(screen);
    }
}

} // namespace

int main(int argc, char **argv) {
    const std::string path = argc > 1 ? argv[1] : "gallery.bmp";
    const bool video = SDL_Init(SDL_INIT_VIDEO) == 0;
    std::atexit(SDL_Quit);

    gallery::Fonts fonts;
    if (!gallery::open_fonts(fonts, gallery::kBitmapFontPath, gallery::kOutlineFontPath))
        fail("cannot open the fonts");
    write_poster(fonts, 32, path);
    write_poster(fonts, 16, sixteen_bit_name(path));
    gallery::close_fonts(fonts);

    if (video && has_window())
        show_until_escape(path);
    return 0;
}
