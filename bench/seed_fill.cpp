/*
 * Rows for the seed fill.
 *
 * Open surface: the whole 640 x 480 surface holds one colour and the fill
 * recolours all of it from a corner, beside SDL_FillRect of the same area,
 * the bound of any fill that must also find its region.
 *
 * Maze: a perfect maze of one-pixel corridors between one-pixel walls over
 * the whole surface, the most ragged connected region there is, filled from
 * a corner. The peer is a textbook scan-line fill written here: a growable
 * stack of seed points, each extended to its whole run, pushing one seed per
 * run found on the rows above and below. Before timing, both fill the same
 * maze and must leave the same bytes.
 *
 * Each call fills with the colour the seed does not hold, alternating between
 * two, so every call recolours the whole region again.
 */
#include "bench.h"

#include <dux.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace bench {
namespace {

Uint32 other_colour(SDL_Surface *s, Uint32 seed_value) {
    const Uint32 a = test_colour(s), b = SDL_MapRGB(s->format, 50, 100, 200);
    return seed_value == a ? b : a;
}

Uint32 read(SDL_Surface *s, int x, int y) {
    const Uint8 *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch;
    return s->format->BytesPerPixel == 2 ? reinterpret_cast<const Uint16 *>(p)[x]
                                         : reinterpret_cast<const Uint32 *>(p)[x];
}

void fill_open(SDL_Surface *s) { SDL_FillRect(s, nullptr, test_colour(s)); }

// Corridors on odd columns and rows, carved by a depth-first walk of the
// cells (2i + 1, 2j + 1) that knocks down the wall between neighbours.
void draw_maze(SDL_Surface *s) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    const Uint32 open = test_colour(s);
    const int cw = (s->w - 1) / 2, ch = (s->h - 1) / 2;
    std::vector<char> seen(static_cast<size_t>(cw * ch), 0);
    const auto open_at = [&](int x, int y) {
        SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
        SDL_FillRect(s, &r, open);
    };
    std::mt19937 rng(3);
    std::vector<std::pair<int, int>> path{{0, 0}};
    seen[0] = 1;
    open_at(1, 1);
    while (!path.empty()) {
        const auto [i, j] = path.back();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        int free[4], n = 0;
        for (int k = 0; k < 4; ++k) {
            const int ni = i + steps[k][0], nj = j + steps[k][1];
            if (ni >= 0 && ni < cw && nj >= 0 && nj < ch &&
                !seen[static_cast<size_t>(nj * cw + ni)])
                free[n++] = k;
        }
        if (n == 0) {
            path.pop_back();
            continue;
        }
        const int k = free[rng() % static_cast<unsigned>(n)];
        const int ni = i + steps[k][0], nj = j + steps[k][1];
        seen[static_cast<size_t>(nj * cw + ni)] = 1;
        open_at(2 * i + 1 + steps[k][0], 2 * j + 1 + steps[k][1]);
        open_at(2 * ni + 1, 2 * nj + 1);
        path.push_back({ni, nj});
    }
}

template <class T> void textbook_fill(SDL_Surface *s, int sx, int sy, Uint32 colour) {
    const auto row = [s](int y) {
        return reinterpret_cast<T *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch);
    };
    const T old = row(sy)[sx], fresh = static_cast<T>(colour);
    if (old == fresh)
        return;
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        T *line = row(y);
        if (line[x] != old)
            continue;
        int left = x;
        while (left > 0 && line[left - 1] == old)
            --left;
        bool above = false, below = false;
        for (int i = left; i < s->w && line[i] == old; ++i) {
            line[i] = fresh;
            if (y > 0) {
                const bool open = row(y - 1)[i] == old;
                if (open && !above)
                    stack.push_back({i, y - 1});
                above = open;
            }
            if (y + 1 < s->h) {
                const bool open = row(y + 1)[i] == old;
                if (open && !below)
                    stack.push_back({i, y + 1});
                below = open;
            }
        }
    }
}

void textbook(const Target &t) {
    SDL_Surface *s = t.surface;
    const Uint32 colour = other_colour(s, read(s, 1, 1));
    if (s->format->BytesPerPixel == 2)
        textbook_fill<Uint16>(s, 1, 1, colour);
    else
        textbook_fill<Uint32>(s, 1, 1, colour);
}

void seed_fill_maze(const Target &t) {
    dux_SeedFill(t.surface, 1, 1, other_colour(t.surface, read(t.surface, 1, 1)));
}

// Both fills must leave the same bytes on the same maze, at every depth.
void check_same_pixels() {
    for (int depth : kDepths) {
        const Uint32 b = 0x001F, a = depth == 16 ? 0 : 0xFF000000;
        SDL_Surface *one = SDL_CreateRGBSurface(
            SDL_SWSURFACE, kWidth, kHeight, depth, depth == 16 ? 0xF800 : 0xFF0000,
            depth == 16 ? 0x07E0 : 0xFF00, depth == 16 ? b : 0xFF, a);
        SDL_Surface *two = SDL_ConvertSurface(one, one->format, SDL_SWSURFACE);
        draw_maze(one);
        draw_maze(two);
        seed_fill_maze({one, two});
        textbook({two, one});
        const bool same =
            std::memcmp(one->pixels, two->pixels, static_cast<size_t>(one->pitch) * kHeight) == 0;
        SDL_FreeSurface(one);
        SDL_FreeSurface(two);
        if (!same) {
            std::fprintf(stderr, "seed fill and textbook fill differ at %d bits\n", depth);
            std::exit(1);
        }
    }
}

} // namespace

std::vector<Row> seed_fill_rows() {
    check_same_pixels();
    const double surface = double(kWidth) * kHeight;
    return {
        {"dux_SeedFill open",
         [](const Target &t) {
             dux_SeedFill(t.surface, 0, 0, other_colour(t.surface, read(t.surface, 0, 0)));
         },
         {{"SDL_FillRect",
           [](const Target &t) {
               SDL_FillRect(t.surface, nullptr, other_colour(t.surface, read(t.surface, 0, 0)));
           }}},
         surface,
         fill_open},
        {"dux_SeedFill maze",
         seed_fill_maze,
         {{"textbook scan-line", textbook}},
         surface / 2,
         draw_maze},
    };
}

} // namespace bench
