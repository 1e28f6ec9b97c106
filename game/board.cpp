/*
 * The board and its rules.
 *
 * A turn is any number of nest selections followed by one pick from the tray.
 * The tray offers exactly the states the selected nest may move to, so a move
 * can never go backwards: a game has at most 27 moves (9 nests x 3 steps) and a
 * field of nine shells always holds a line, hence every game ends in a win.
 */
#include "nest_duel.h"

namespace nestduel {

const int nest_x[4] = {0, 100, 200, 305};
const int nest_y[3] = {0, 100, 200};

int board[kSlots];
int selected = -1;
int player = 0;

namespace {

// What the tray offers (slots 9, 10, 11) for a nest in each state; EMPTY in a
// tray slot is no offer.
const int kOffers[4][3] = {
    {SHELL, HALF, FULL},   // EMPTY: any egg or part of one
    {EMPTY, EMPTY, EMPTY}, // SHELL: nothing further
    {SHELL, EMPTY, EMPTY}, // HALF: finish it
    {SHELL, HALF, EMPTY},  // FULL: eat it whole or in part
};

// The lines of three, in the order they are tested.
const int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                          {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

int first_index_containing(const int *starts, int count, int v) {
    for (int i = 0; i < count; ++i)
        if (starts[i] <= v && v < starts[i] + kCell)
            return i;
    return -1;
}

void refresh_cell(int nest) {
    int x, y;
    slot_corner(nest, x, y);
    dux_RefreshRect(screen, x, y, kCell, kCell);
}

void refresh_tray() { dux_RefreshRect(screen, nest_x[3], 0, kCell, 3 * kCell); }

void redraw_nest(int nest) {
    draw_nest(nest);
    refresh_cell(nest);
}

void clear_tray() {
    for (int slot = kFirstTray; slot < kSlots; ++slot) {
        board[slot] = EMPTY;
        draw_nest(slot);
    }
    refresh_tray();
}

// The winner's text stays for two seconds; then a new game starts, drawn
// off-screen and shown in one update of the whole window.
void end_game() {
    show_status(player == 0 ? "Player 2 Wins!" : "Player 1 Wins!");
    SDL_Delay(2000);
    dux_AutoUpdateOff();
    reset_board();
    selected = -1;
    show_start_status();
    player = 0;
    dux_AutoUpdateOn();
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}

void pick_nest(int nest) {
    const int before = selected;
    if (before >= 0)
        redraw_nest(before); // wipes its frame
    select_nest(nest);
    // The same state as before has the same offers: the tray stays as it is.
    if (before < 0 || board[nest] != board[before])
        fill_tray();
}

void pick_offer(int slot) {
    // Offers exist only while a nest is selected; the test keeps a stray
    // tray state from writing outside the field.
    if (board[slot] == EMPTY || selected < 0)
        return;
    board[selected] = board[slot];
    redraw_nest(selected);
    selected = -1;
    clear_tray();
    switch_player();
    if (check_win() == 1)
        end_game();
}

} // namespace

void slot_corner(int slot, int &x, int &y) {
    const bool nest = slot < kNests;
    x = nest ? nest_x[slot % 3] : nest_x[3];
    y = nest ? nest_y[slot / 3] : nest_y[slot - kFirstTray];
}

void on_click(int x, int y) {
    const int col = first_index_containing(nest_x, 4, x);
    const int row = first_index_containing(nest_y, 3, y);
    if (col < 0 || row < 0)
        return;
    const int slot = col <= 2 ? row * 3 + col : kFirstTray + row;
    if (slot == selected)
        return;
    if (slot < kNests)
        pick_nest(slot);
    else
        pick_offer(slot);
}

void reset_board() {
    for (int slot = 0; slot < kSlots; ++slot) {
        board[slot] = EMPTY;
        draw_nest(slot);
    }
}

void fill_tray() {
    if (selected >= 0 && selected < kNests && board[selected] >= EMPTY && board[selected] <= FULL)
        for (int k = 0; k < 3; ++k)
            board[kFirstTray + k] = kOffers[board[selected]][k];
    for (int slot = kFirstTray; slot < kSlots; ++slot)
        draw_nest(slot);
    refresh_tray();
}

int check_win() {
    for (const auto &line : kLines) {
        const int a = board[line[0]];
        if (a != EMPTY && a == board[line[1]] && board[line[1]] == board[line[2]])
            return 1;
    }
    return 0;
}

void switch_player() {
    player = player == 0 ? 1 : 0;
    show_status(player == 1 ? "Player 2" : "Player 1");
}

} // namespace nestduel
