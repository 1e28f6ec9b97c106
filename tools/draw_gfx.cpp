/*
 * draw_gfx: draws the game's six pictures with the library and saves them as
 * BMP files.
 *
 *     draw_gfx <output directory> [font file]
 *
 *   empty.bmp shell.bmp half.bmp full.bmp   93 by 90: the same nest, empty or
 *                                           holding an egg in one state
 *   big.bmp                                 300 by 220: the information
 *                                           screen's background, a large nest
 *                                           with one egg of each kind
 *   font.bmp                                1536 by 10: the bitmap font
 *
 * The font file defaults to Debian's DejaVu Sans Mono. Everything is computed
 * from fixed numbers, so a run gives the same bytes every time; the pictures
 * are committed and the tool is run by hand only when they change.
 *
 * The tool never opens a window: it draws into software surfaces, and keeps
 * automatic updates off, as there is no screen to update.
 */
#include "egg.h"
#include "grid_font.h"
#include "nest.h"

#include "dux.h"

#include <cstdio>
#include <string>

namespace {

using namespace gfx;

const char *const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr int kEggWidth = 93, kEggHeight = 90;
constexpr double kDesignSide = 90; // nest and eggs are drawn in a square of 90 units
constexpr int kBigWidth = 300, kBigHeight = 220;

// A black 32-bit surface; SDL_SaveBMP writes it as 24-bit BMP.
SDL_Surface *black_surface(int width, int height) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
                                          0x000000FF, 0);
    if (!s) {
        std::fprintf(stderr, "draw_gfx: cannot make a surface: %s\n", SDL_GetError());
        return nullptr;
    }
    dux_FillSurfaceRgb(s, 0, 0, 0);
    return s;
}

enum class Egg { none, shell, half, whole };

void draw_egg(SDL_Surface *s, const Frame &f, Egg egg) {
    switch (egg) {
    case Egg::none:
        break;
    case Egg::shell:
        draw_empty_shell(s, f);
        break;
    case Egg::half:
        draw_half_egg(s, f);
        break;
    case Egg::whole:
        draw_whole_egg(s, f);
        break;
    }
}

// One pixel per unit. The design's scene lies a little below its middle, so
// it is lifted by 4 pixels; the pictures are 3 pixels wider than the design
// so that the nest's stray twigs end inside on both sides.
void draw_nest_picture(SDL_Surface *s, Egg egg) {
    const Frame f{(kEggWidth - kDesignSide) / 2, -4, 1};
    draw_nest_back(s, f);
    draw_egg(s, f, egg);
    draw_nest_front(s, f);
    if (egg == Egg::shell)
        draw_shell_cap(s, f);
}

// The nest 3.25 times as large, its bottom 16 pixels above the lower edge to
// leave room for stray twigs, and eggs 2.2 times as large: the whole one in the
// middle and a little higher, as if further back, the half-eaten one on the
// left and the shell on the right.
void draw_big_picture(SDL_Surface *s) {
    constexpr double kNestScale = 3.25, kEggScale = 2.2;
    const double mid = kBigWidth / 2.0;
    const double nest_bottom = NestPlace::rim_y + NestPlace::depth;
    const Frame nest{mid - NestPlace::x * kNestScale, kBigHeight - 16 - nest_bottom * kNestScale,
                     kNestScale};
    // An egg centred on x = `centre`, the top of its design square at `top`.
    auto egg_at = [](double centre, double top) {
        return Frame{centre - kDesignSide / 2 * kEggScale, top, kEggScale};
    };
    draw_nest_back(s, nest);
    draw_egg(s, egg_at(mid, -4), Egg::whole);
    draw_egg(s, egg_at(mid - 66, 4), Egg::half);
    draw_egg(s, egg_at(mid + 66, 4), Egg::shell);
    draw_nest_front(s, nest);
}

bool save(SDL_Surface *s, const std::string &dir, const char *name) {
    const std::string path = dir + "/" + name;
    if (SDL_SaveBMP(s, path.c_str()) != 0) {
        std::fprintf(stderr, "draw_gfx: cannot write %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

bool write_nest_pictures(const std::string &dir) {
    const struct {
        Egg egg;
        const char *name;
    } pictures[] = {{Egg::none, "empty.bmp"},
                    {Egg::shell, "shell.bmp"},
                    {Egg::half, "half.bmp"},
                    {Egg::whole, "full.bmp"}};
    for (const auto &p : pictures) {
        SDL_Surface *s = black_surface(kEggWidth, kEggHeight);
        if (!s)
            return false;
        draw_nest_picture(s, p.egg);
        const bool saved = save(s, dir, p.name);
        SDL_FreeSurface(s);
        if (!saved)
            return false;
    }
    return true;
}

bool write_big_picture(const std::string &dir) {
    SDL_Surface *s = black_surface(kBigWidth, kBigHeight);
    if (!s)
        return false;
    draw_big_picture(s);
    const bool saved = save(s, dir, "big.bmp");
    SDL_FreeSurface(s);
    return saved;
}

bool write_font(const std::string &dir, const char *font_path) {
    SDL_Surface *s = black_surface(256 * kCellWidth, kCellHeight);
    if (!s)
        return false;
    std::string error;
    bool done = draw_grid_font(s, font_path, error);
    if (!done)
        std::fprintf(stderr, "draw_gfx: %s\n", error.c_str());
    else
        done = save(s, dir, "font.bmp");
    SDL_FreeSurface(s);
    return done;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: draw_gfx <output directory> [font file]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const char *font_path = argc == 3 ? argv[2] : kDefaultFont;
    dux_AutoUpdateOff();
    const bool done =
        write_nest_pictures(dir) && write_big_picture(dir) && write_font(dir, font_path);
    return done ? 0 : 1;
}
