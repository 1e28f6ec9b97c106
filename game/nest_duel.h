/*
 * Nest Duel: two players take turns on a three-by-three field of nests. A
 * move picks a nest, then one of the tray's offers for it; every move takes a
 * nest one step further along empty -> whole egg -> half eaten -> shell (steps
 * may be skipped, never undone). Three nests in a line holding the same kind
 * of egg win for whoever completed the line.
 *
 * The game's state is program-wide, as the program is one window with one
 * event loop. These routines are the game; main() only calls start_game,
 * run_event_loop and quit_game.
 */
#ifndef NEST_DUEL_H
#define NEST_DUEL_H

#include "dux.h"

#include <string>

namespace nestduel {

// ---- Slot states and geometry ---------------------------------------------

enum SlotState { EMPTY = 0, SHELL = 1, HALF = 2, FULL = 3 };

constexpr int kNests = 9;     // slots 0-8: the field, row by row
constexpr int kFirstTray = 9; // slots 9-11: the tray, top to bottom
constexpr int kSlots = 12;
constexpr int kCell = 100; // every slot is a 100 x 100 cell

// Left edges of the three field columns and of the tray column; top edges of
// the three rows. x 300-304 and 405-409 belong to no slot.
extern const int nest_x[4];
extern const int nest_y[3];

// Top-left corner of a slot's cell (0-11): nest i at column i mod 3, row
// i div 3; tray slot 9 + k in the tray column at row k.
void slot_corner(int slot, int &x, int &y);

// ---- Program-wide state ---------------------------------------------------

extern SDL_Surface *screen;        // the window's surface; SDL owns it
extern SDL_Surface *egg_images[4]; // indexed by SlotState, display format
extern dux_BitmapFont *font;       // null until the first status text

extern int board[kSlots];
extern int selected;            // 0-8, or -1 when no nest is selected
extern int player;              // 0: player 1 to move, 1: player 2
extern std::string status_text; // what the status line shows now

// ---- Start-up and the event loop ------------------------------------------

// Brings up SDL and the window, loads the images and draws the first
// picture. Any failure prints its reason and ends the process with code 1.
void start_game();

// A BMP picture converted to the display format, or null with the SDL error
// text "Couldn't load <name>" (missing, unreadable, or a surface SDL could not
// convert) or "Couldn't convert <name>". The stream is closed in every case;
// a null stream counts as a missing file.
SDL_Surface *load_picture(SDL_RWops *stream, const char *name);
SDL_Surface *load_picture(const char *path);

// Loads the four egg images in state order. 0, or -1 after the first failure
// with the SDL error text naming the file; images loaded before stay loaded.
int load_egg_images();

// Handles events until Escape or a window close (returns 0), or until SDL
// cannot deliver events any more (prints the reason, returns 1).
int run_event_loop();

// Frees the images and the font and ends the process with `code`.
[[noreturn]] void quit_game(int code);

// ---- Board rules ------------------------------------------------------------

void on_click(int x, int y);
void reset_board();   // all slots empty and drawn; refreshes nothing
void fill_tray();     // the offers for the selected nest, drawn and refreshed
int check_win();      // 1 when a row, column or diagonal holds three equal eggs
void switch_player(); // passes the turn and names the new player

// ---- Rendering -------------------------------------------------------------

void draw_grid();
void draw_nest(int slot);   // its box and image; refreshes nothing
void select_nest(int nest); // records the selection and draws its frame

// ---- Text ---------------------------------------------------------------------

void show_status(const char *text);
void show_start_status(); // the message that opens every game
void show_info();         // modal: returns once the information screen is closed

} // namespace nestduel

#endif
