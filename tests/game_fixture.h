/*
 * The game on the test screen: fixture egg images of distinct sizes and
 * colours (one of odd width), and a fixture font whose every glyph is a 2 x 4
 * block in a 3 x 5 cell, so a text of n characters at (x, y) covers columns
 * x .. x + 3n - 2 of rows y .. y + 3, every third column left clear.
 */
#ifndef DUX_TESTS_GAME_FIXTURE_H
#define DUX_TESTS_GAME_FIXTURE_H

#include <gtest/gtest.h>

#include "harness.h"
#include "nest_duel.h"

namespace gametest {

struct EggSpec {
    int w, h;
    Uint8 r, g, b;
};
// Indexed by slot state.
inline const EggSpec kEggs[4] = {
    {21, 15, 90, 60, 30},    // EMPTY
    {40, 30, 200, 200, 200}, // SHELL
    {31, 21, 240, 200, 0},   // HALF: odd width
    {99, 99, 250, 250, 230}, // FULL: the whole cell
};
constexpr int kGlyphW = 3, kGlyphH = 5;

class GameTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    static SDL_Surface *screen() { return nestduel::screen; }
    static Uint32 grey(Uint8 level);
    static Uint32 rgb(Uint8 r, Uint8 g, Uint8 b);
    static Uint32 eggColour(int state);
    static void click(int slot); // at the centre of the slot's cell
    static void corner(int slot, int &x, int &y);
    static std::vector<int> boardNow();
};

} // namespace gametest

#endif
