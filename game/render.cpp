/*
 * Drawing the board: the fixed grid, one slot at a time, and the sunken frame
 * of the selected nest.
 *
 * Grid lines lie on the first row and column of the cells, which slot drawing
 * never touches (a slot's box starts one pixel in), so slots can be redrawn in
 * any order without repairing the grid.
 */
#include "nest_duel.h"

namespace nestduel {

namespace {

const Uint8 kGrid = 60, kGridBlue = 80; // field and tray lines
const Uint8 kSeparator = 220, kSeparatorBlue = 240;

void slot_corner(int slot, int &x, int &y) {
    if (slot < kNests) {
        x = nest_x[slot % 3];
        y = nest_y[slot / 3];
    } else {
        x = nest_x[3];
        y = nest_y[slot - kFirstTray];
    }
}

Sint16 s16(int v) { return static_cast<Sint16>(v); }

void horiz(int x1, int x2, int y, Uint8 grey) {
    dux_HorizLineRgb(screen, s16(x1), s16(x2), s16(y), grey, grey, grey);
}

void vert(int x, int y1, int y2, Uint8 grey) {
    dux_VertLineRgb(screen, s16(x), s16(y1), s16(y2), grey, grey, grey);
}

} // namespace

void draw_grid() {
    for (int i = 1; i <= 2; ++i) {
        dux_HorizLineRgb(screen, s16(nest_x[0] + 5), s16(nest_x[2] + 95), s16(nest_y[i]), kGrid,
                         kGrid, kGridBlue);
        dux_HorizLineRgb(screen, s16(nest_x[3] + 5), s16(nest_x[3] + 95), s16(nest_y[i]), kGrid,
                         kGrid, kGridBlue);
    }
    for (int i = 1; i <= 2; ++i)
        dux_VertLineRgb(screen, s16(nest_x[i]), s16(nest_y[0] + 5), s16(nest_y[2] + 95), kGrid,
                        kGrid, kGridBlue);
    dux_VertLineRgb(screen, s16(nest_x[3]), s16(nest_y[0] + 5), s16(nest_y[2] + 95), kSeparator,
                    kSeparator, kSeparatorBlue);
    dux_HorizLineRgb(screen, s16(nest_x[0] + 5), s16(nest_x[3] + 95), s16(nest_y[2] + 100),
                     kSeparator, kSeparator, kSeparatorBlue);
}

// The box and the image reach the display together, in the caller's refresh:
// the box's own refresh is suppressed, and a blit never refreshes.
void draw_nest(int slot) {
    if (slot < 0 || slot >= kSlots)
        return;
    int x, y;
    slot_corner(slot, x, y);
    const int state = board[slot];
    SDL_Surface *image = state >= EMPTY && state <= FULL ? egg_images[state] : nullptr;

    dux_AutoUpdateOff();
    dux_FilledBoxRgb(screen, s16(x + 1), s16(y + 1), s16(x + 99), s16(y + 99), 0, 0, 0);
    dux_AutoUpdateOn();
    if (image)
        dux_BlitArea(image, screen, 0, 0, s16(x + 50 - image->w / 2), s16(y + 50 - image->h / 2),
                     s16(image->w), s16(image->h));
}

// Three one-pixel rings, dark outside and light inside on the top and left,
// the reverse on the bottom and right: a frame sunk into the board. The order
// matters, as later lines overwrite the corners of earlier ones.
void select_nest(int nest) {
    if (nest < 0 || nest >= kNests)
        return;
    selected = nest;
    int x, y;
    slot_corner(nest, x, y);
    vert(x + 95, y + 5, y + 95, 130);
    vert(x + 94, y + 6, y + 94, 80);
    vert(x + 93, y + 7, y + 93, 30);
    horiz(x + 5, x + 95, y + 5, 30);
    horiz(x + 6, x + 94, y + 6, 80);
    horiz(x + 7, x + 93, y + 7, 130);
    horiz(x + 5, x + 95, y + 95, 130);
    horiz(x + 6, x + 94, y + 94, 80);
    horiz(x + 7, x + 93, y + 93, 30);
    vert(x + 5, y + 5, y + 95, 30);
    vert(x + 6, y + 6, y + 94, 80);
    vert(x + 7, y + 7, y + 93, 130);
}

} // namespace nestduel
