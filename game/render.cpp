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

// A board position in the signed 16-bit type of SDL coordinates; the whole
// window lies well inside its range.
Sint16 coord(int v) { return static_cast<Sint16>(v); }

// One line of the selection frame, in offsets from the cell's corner: a
// vertical line at x = at from y = from to y = to, or a horizontal one at
// y = at from x = from to x = to.
struct FrameLine {
    bool vertical;
    int at, from, to;
    Uint8 grey;
};

// Three one-pixel rings (outer, middle, inner: 5, 6, 7 pixels in), dark
// outside and light inside on the top and left, the reverse on the bottom and
// right: a frame sunk into the board. The order matters, as later lines
// overwrite the corners of earlier ones.
const FrameLine kFrame[12] = {
    {true, 95, 5, 95, 130},  {true, 94, 6, 94, 80},  {true, 93, 7, 93, 30},  // right
    {false, 5, 5, 95, 30},   {false, 6, 6, 94, 80},  {false, 7, 7, 93, 130}, // top
    {false, 95, 5, 95, 130}, {false, 94, 6, 94, 80}, {false, 93, 7, 93, 30}, // bottom
    {true, 5, 5, 95, 30},    {true, 6, 6, 94, 80},   {true, 7, 7, 93, 130},  // left
};

} // namespace

void draw_grid() {
    for (int i = 1; i <= 2; ++i) {
        dux_HorizLineRgb(screen, coord(nest_x[0] + 5), coord(nest_x[2] + 95), coord(nest_y[i]),
                         kGrid, kGrid, kGridBlue);
        dux_HorizLineRgb(screen, coord(nest_x[3] + 5), coord(nest_x[3] + 95), coord(nest_y[i]),
                         kGrid, kGrid, kGridBlue);
    }
    for (int i = 1; i <= 2; ++i)
        dux_VertLineRgb(screen, coord(nest_x[i]), coord(nest_y[0] + 5), coord(nest_y[2] + 95),
                        kGrid, kGrid, kGridBlue);
    dux_VertLineRgb(screen, coord(nest_x[3]), coord(nest_y[0] + 5), coord(nest_y[2] + 95),
                    kSeparator, kSeparator, kSeparatorBlue);
    dux_HorizLineRgb(screen, coord(nest_x[0] + 5), coord(nest_x[3] + 95), coord(nest_y[2] + 100),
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
    dux_FilledBoxRgb(screen, coord(x + 1), coord(y + 1), coord(x + 99), coord(y + 99), 0, 0, 0);
    dux_AutoUpdateOn();
    if (image)
        dux_BlitArea(image, screen, 0, 0, coord(x + 50 - image->w / 2),
                     coord(y + 50 - image->h / 2), coord(image->w), coord(image->h));
}

void select_nest(int nest) {
    if (nest < 0 || nest >= kNests)
        return;
    selected = nest;
    int x, y;
    slot_corner(nest, x, y);
    for (const FrameLine &l : kFrame) {
        if (l.vertical)
            dux_VertLineRgb(screen, coord(x + l.at), coord(y + l.from), coord(y + l.to), l.grey,
                            l.grey, l.grey);
        else
            dux_HorizLineRgb(screen, coord(x + l.from), coord(x + l.to), coord(y + l.at), l.grey,
                             l.grey, l.grey);
    }
}

} // namespace nestduel
