// Nest Duel: see nest_duel.h for the game.
#include "nest_duel.h"

int main(int, char **) {
    nestduel::start_game();
    nestduel::quit_game(nestduel::run_event_loop());
}
