// The board rules, driven by clicks as the event loop delivers them.
#include "game_fixture.h"

#include <vector>

using namespace nestduel;
using harness::recorder;
using harness::updatedRects;

namespace gametest {
namespace {

const char *const kStart = "Start the game, Player 1! Press [SPACE] for info.";
const SDL_Rect kTrayRect{305, 0, 100, 300};
const SDL_Rect kStatusRect{0, 301, 410, 28};
// SDL_UpdateRect with all four values zero refreshes the whole screen, so the recorder stores that
// call as this rectangle.
const SDL_Rect kWholeWindow{0, 0, 0, 0};

// SDL 1.2 keeps x and y as Sint16 and w and h as Uint16, hence the casts.
SDL_Rect rect(int x, int y, int w, int h) {
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                    static_cast<Uint16>(h)};
}

// The twelve lines of a selection frame, each refreshed as drawn, in order.
std::vector<SDL_Rect> frameRects(int nest) {
    // The column is nest % 3 and the row is nest / 3, so nest 4 has its corner at (nest_x[1],
    // nest_y[1]). The sides come right, top, bottom, left, each as three rings running from 5 in
    // and 91 long to 7 in and 87 long.
    const int x = nest_x[nest % 3], y = nest_y[nest / 3];
    return {rect(x + 95, y + 5, 1, 91), rect(x + 94, y + 6, 1, 89), rect(x + 93, y + 7, 1, 87),
            rect(x + 5, y + 5, 91, 1),  rect(x + 6, y + 6, 89, 1),  rect(x + 7, y + 7, 87, 1),
            rect(x + 5, y + 95, 91, 1), rect(x + 6, y + 94, 89, 1), rect(x + 7, y + 93, 87, 1),
            rect(x + 5, y + 5, 1, 91),  rect(x + 6, y + 6, 1, 89),  rect(x + 7, y + 7, 1, 87)};
}

SDL_Rect cellRect(int nest) { return rect(nest_x[nest % 3], nest_y[nest / 3], 100, 100); }

std::vector<SDL_Rect> concat(std::vector<SDL_Rect> a, const std::vector<SDL_Rect> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Rules : public GameTest {
  protected:
    // One turn: select the nest, then take the tray's offer at `offer` (0-2).
    static void move(int nest, int offer) {
        click(nest);
        // The tray slot is kFirstTray + offer, which is 9, 10 or 11.
        click(kFirstTray + offer);
    }
    static void expectTray(int a, int b, int c) {
        EXPECT_EQ(board[9], a);
        EXPECT_EQ(board[10], b);
        EXPECT_EQ(board[11], c);
    }
};

TEST_F(Rules, ClicksOutsideEverySlotOrOnTheEmptyTrayDoNothing) {
    // Points at x 300 and 304 fall before the tray and 405 and 409 past it. (50, 300) is on the
    // separator row and (350, 329) is below the status rows. The three tray points offer nothing
    // while no nest is selected.
    const int points[][2] = {{300, 50},  {304, 50}, {405, 50},  {409, 50}, {50, 300},
                             {350, 329}, {350, 50}, {350, 150}, {350, 250}};
    for (const auto &p : points) {
        on_click(p[0], p[1]);
        EXPECT_EQ(selected, -1) << p[0] << "," << p[1];
    }
    EXPECT_EQ(boardNow(), std::vector<int>(kSlots, EMPTY));
    EXPECT_EQ(player, 0);
    EXPECT_TRUE(recorder().updates.empty());
}

TEST_F(Rules, SelectingAnEmptyNestFramesItAndOffersShellHalfAndWhole) {
    // Nest 4 spans 100 to 199 in both directions, so this point on its edge still selects it.
    on_click(199, 100); // the last column and first row of nest 4
    EXPECT_EQ(selected, 4);
    expectTray(SHELL, HALF, FULL);
    EXPECT_EQ(updatedRects(), concat(frameRects(4), {kTrayRect}));
}

TEST_F(Rules, ANestInTheSameStateMovesTheFrameAndKeepsTheTray) {
    click(4);
    recorder().clear();
    click(8);
    EXPECT_EQ(selected, 8);
    expectTray(SHELL, HALF, FULL);
    // The old nest's cell, then the new frame: no tray refresh.
    EXPECT_EQ(updatedRects(), concat({cellRect(4)}, frameRects(8)));
}

TEST_F(Rules, ANestInAnotherStateRedrawsTheTray) {
    move(0, 2); // nest 0 holds a whole egg
    click(4);
    recorder().clear();
    click(0);
    expectTray(SHELL, HALF, EMPTY);
    // The different state changes the offers, so after the old cell and the new frame the tray is
    // refreshed too.
    EXPECT_EQ(updatedRects(), concat(concat({cellRect(4)}, frameRects(0)), {kTrayRect}));
}

TEST_F(Rules, ClickingTheSelectedNestAgainChangesNothing) {
    click(4);
    recorder().clear();
    const auto before = harness::snapshot(screen());
    click(4);
    EXPECT_EQ(selected, 4);
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_TRUE(harness::sameSurface(screen(), before));
}

TEST_F(Rules, AMoveStoresTheOfferClearsTheTrayAndPassesTheTurn) {
    click(4);
    recorder().clear();
    click(11); // the whole egg
    EXPECT_EQ(board[4], FULL);
    EXPECT_EQ(selected, -1);
    expectTray(EMPTY, EMPTY, EMPTY);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(status_text, "Player 2");
    // The nest's cell, the tray and the status line are each refreshed once, in that order.
    EXPECT_EQ(updatedRects(), (std::vector<SDL_Rect>{cellRect(4), kTrayRect, kStatusRect}));
    // The nest shows its new image, unframed; the tray shows empty nests.
    int x, y;
    corner(4, x, y);
    EXPECT_EQ(harness::pixel(screen(), x + 1, y + 1), eggColour(FULL));
    // x + 95 lay on the old frame's outer ring, so the image colour there shows that the frame is
    // gone.
    EXPECT_EQ(harness::pixel(screen(), x + 95, y + 95), eggColour(FULL));
    EXPECT_EQ(harness::pixel(screen(), 305 + 50, 150), eggColour(EMPTY));
}

TEST_F(Rules, OneNestGoesFromEmptyToWholeToHalfToShell) {
    // Turns alternate: Player 1 sets the whole egg and Player 2 halves it, so the status line
    // names Player 1 again.
    move(4, 2);
    EXPECT_EQ(board[4], FULL);
    click(4);
    expectTray(SHELL, HALF, EMPTY);
    click(10);
    EXPECT_EQ(board[4], HALF);
    EXPECT_EQ(status_text, "Player 1");
    click(4);
    expectTray(SHELL, EMPTY, EMPTY);
    // An empty offer is no move, so the nest stays selected and the turn stays with Player 1.
    click(10); // no offer there
    EXPECT_EQ(board[4], HALF);
    EXPECT_EQ(selected, 4);
    click(9);
    EXPECT_EQ(board[4], SHELL);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(status_text, "Player 2");
}

TEST_F(Rules, AShellOffersNothingUntilAnotherNestIsSelected) {
    move(4, 0);
    click(4);
    expectTray(EMPTY, EMPTY, EMPTY);
    // After one move it stays Player 2's turn: clicks on the empty tray change neither the nest
    // nor the turn. Selecting empty nest 5 brings all three offers back.
    for (int offer = 0; offer < 3; ++offer)
        click(kFirstTray + offer);
    EXPECT_EQ(board[4], SHELL);
    EXPECT_EQ(player, 1);
    click(5);
    expectTray(SHELL, HALF, FULL);
}

struct WinCase {
    const char *name;
    std::vector<std::pair<int, int>> moves; // (nest, offer)
    const char *winnerText;
};

void PrintTo(const WinCase &c, std::ostream *os) { *os << c.name; }

class Wins : public Rules, public testing::WithParamInterface<WinCase> {};

TEST_P(Wins, TheWinnerIsShownForTwoSecondsThenANewGameStarts) {
    std::string shownDuringPause;
    std::vector<Uint32> statusPixels;
    // This runs from the SDL_Delay wrapper during the pause, before the reset. It keeps the status
    // text and 42 pixels of row 310, which is 14 glyphs of 3 columns each.
    const auto capture = [&](Uint32) {
        shownDuringPause = status_text;
        for (int x = 7; x < 7 + 3 * 14; ++x)
            statusPixels.push_back(harness::pixel(screen(), x, 310));
    };
    const auto &moves = GetParam().moves;
    // Every move but the last is played here, so no pause can happen before the recorder is
    // cleared and the capture installed.
    for (size_t i = 0; i + 1 < moves.size(); ++i)
        move(moves[i].first, moves[i].second);
    EXPECT_TRUE(recorder().delays.empty());
    click(moves.back().first);
    recorder().clear();
    recorder().onDelay = capture;
    click(kFirstTray + moves.back().second);

    EXPECT_EQ(recorder().delays, std::vector<Uint32>{2000});
    EXPECT_EQ(shownDuringPause, GetParam().winnerText);
    // "Player N Wins!" is 14 glyphs: two lit columns and a clear one each.
    std::vector<Uint32> glyphs;
    for (int i = 0; i < 14 * 3; ++i)
        glyphs.push_back(i % 3 == 2 ? 0 : 0xFFFF);
    EXPECT_EQ(statusPixels, glyphs);

    EXPECT_EQ(boardNow(), std::vector<int>(kSlots, EMPTY));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(player, 0);
    EXPECT_EQ(status_text, kStart);
    EXPECT_EQ(dux_AutoUpdateState(), 1);
    // After the pause the status line is refreshed as it is rewritten, and
    // the new board reaches the display in one update of the whole window.
    const auto rects = updatedRects();
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(rects[rects.size() - 2], kStatusRect);
    EXPECT_EQ(rects.back(), kWholeWindow);
    int x, y;
    // The last nest played is cleared again: black at its edge and the empty image at its centre.
    corner(moves.back().first, x, y);
    EXPECT_EQ(harness::pixel(screen(), x + 1, y + 1), 0u);
    EXPECT_EQ(harness::pixel(screen(), x + 50, y + 50), eggColour(EMPTY));
}

// In the second case Player 1 fills nests 2 and 0 while Player 2 puts shells on 4 and then 6,
// completing 2, 4, 6. The lambda turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    EachPlayer, Wins,
    testing::Values(
        // Player 1 completes the top row of whole eggs.
        WinCase{"Player1", {{0, 2}, {1, 2}, {2, 2}}, "Player 1 Wins!"},
        // Player 2 completes the anti-diagonal of shells.
        WinCase{"Player2", {{2, 0}, {4, 0}, {0, 2}, {6, 0}}, "Player 2 Wins!"}),
    [](const testing::TestParamInfo<WinCase> &c) { return std::string(c.param.name); });

TEST_F(Rules, LinesCountOnlyOnTheFieldAndOnlyForEqualEggs) {
    // Rows, columns and both diagonals of equal non-zero values count. A full field without such a
    // line gives 0, and so does an all-zero field, so three equal zeros are no line.
    const struct {
        std::vector<int> field;
        int win;
    } cases[] = {
        {{3, 3, 3, 0, 0, 0, 0, 0, 0}, 1}, {{0, 0, 0, 0, 0, 0, 2, 2, 2}, 1},
        {{0, 1, 0, 0, 1, 0, 0, 1, 0}, 1}, {{2, 0, 0, 0, 2, 0, 0, 0, 2}, 1},
        {{0, 0, 1, 0, 1, 0, 1, 0, 0}, 1}, {{3, 3, 2, 2, 2, 3, 3, 3, 2}, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0}, {{1, 2, 3, 1, 2, 3, 2, 3, 1}, 0},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < kNests; ++i)
            board[i] = c.field[i];
        board[9] = board[10] = board[11] = FULL; // the tray is no line
        EXPECT_EQ(check_win(), c.win) << testing::PrintToString(c.field);
    }
}

} // namespace
} // namespace gametest
