// Drawing the board and the status line, checked pixel by pixel.
#include "game_fixture.h"

#include <string>
#include <vector>

using namespace nestduel;
using harness::pixel;
using harness::recorder;

namespace gametest {
namespace {

class Render : public GameTest {};

TEST_F(Render, TheGridLiesOnTheCellsFirstRowsAndColumns) {
    draw_grid();
    // Each probe pairs a line's end with the pixel one past it. The field's lines at 100 and 200
    // run from 5 to 295, and the tray's rows run from x 310 to 400. The separator at x 305 runs
    // from y 5 to 295, and the one at y 300 from x 5 to 400.
    const Uint32 grid = rgb(60, 60, 80), separator = rgb(220, 220, 240);
    const struct {
        int x, y;
        Uint32 expected;
    } points[] = {
        {5, 100, grid},      {295, 200, grid},      {4, 100, 0},   {296, 100, 0},
        {310, 100, grid},    {400, 200, grid},      {309, 100, 0}, {401, 100, 0},
        {100, 5, grid},      {200, 295, grid},      {100, 4, 0},   {200, 296, 0},
        {305, 5, separator}, {305, 295, separator}, {305, 4, 0},   {305, 296, 0},
        {5, 300, separator}, {400, 300, separator}, {4, 300, 0},   {401, 300, 0},
        {300, 100, 0}, // the gap between the field and the tray stays clear
        {150, 150, 0},
    };
    for (const auto &p : points)
        EXPECT_EQ(pixel(screen(), p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(Render, TheFrameIsSunkenWithCornersOverwrittenInOrder) {
    // Nest 4's corner is (100, 100). Sides are drawn right, top, bottom, left, so a later side
    // overwrites the corners it shares. The outer top (30) replaces the right side's 130 at (95,
    // 5), and the inner top (130) replaces the right side's 30 at (93, 7).
    select_nest(4);
    EXPECT_EQ(selected, 4);
    const int x = 100, y = 100;
    const struct {
        int dx, dy, level;
    } points[] = {
        // outer ring: corners and one point of each side
        {5, 5, 30},
        {95, 5, 30},
        {5, 95, 30},
        {95, 95, 130},
        {50, 5, 30},
        {95, 50, 130},
        {50, 95, 130},
        {5, 50, 30},
        // middle ring
        {6, 6, 80},
        {94, 6, 80},
        {6, 94, 80},
        {94, 94, 80},
        // inner ring
        {7, 7, 130},
        {93, 7, 130},
        {7, 93, 130},
        {93, 93, 30},
        {50, 7, 130},
        {93, 50, 30},
        {50, 93, 30},
        {7, 50, 130},
        // inside and outside the frame
        {8, 8, -1},
        {4, 4, -1},
        {96, 96, -1},
    };
    for (const auto &p : points) {
        // A negative level means the pixel stays black.
        const Uint32 expected = p.level < 0 ? 0 : grey(static_cast<Uint8>(p.level));
        EXPECT_EQ(pixel(screen(), x + p.dx, y + p.dy), expected) << p.dx << "," << p.dy;
    }
}

TEST_F(Render, OutOfRangeSlotsAndNestsDrawNothing) {
    select_nest(2);
    // The recorder is cleared after the valid selection, so only the calls below are checked. Both
    // 9, the first tray slot, and -1 are refused as nests.
    recorder().clear();
    const auto before = harness::snapshot(screen());
    draw_nest(-1);
    draw_nest(12);
    select_nest(9);
    select_nest(-1);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(harness::sameSurface(screen(), before));
    EXPECT_TRUE(recorder().updates.empty());
}

// Every pixel of the cell's box is black or the image, the image centred on
// (x + 50, y + 50) with the halves of its size truncated.
void expectCellShows(SDL_Surface *screen, int slot, Uint32 imageColour, int w, int h) {
    int x, y;
    GameTest::corner(slot, x, y);
    // Halves are truncated, so an image 31 wide starts at x + 35 and ends at x + 65.
    const int left = x + 50 - w / 2, top = y + 50 - h / 2;
    int wrong = 0;
    // Offset 0 belongs to the grid. Mismatches are counted so that each slot fails at most once.
    for (int py = y + 1; py <= y + 99; ++py)
        for (int px = x + 1; px <= x + 99; ++px) {
            const bool inImage = px >= left && px < left + w && py >= top && py < top + h;
            wrong += pixel(screen, px, py) != (inImage ? imageColour : 0u);
        }
    EXPECT_EQ(wrong, 0) << "slot " << slot;
}

TEST_F(Render, ARedrawnNestWipesItsFrameAndCentresItsImage) {
    for (int state = EMPTY; state <= FULL; ++state) {
        // The coloured fill shows what the redraw touches, and the frame drawn next must vanish
        // under it.
        SDL_FillRect(screen(), nullptr, rgb(40, 80, 120));
        select_nest(4);
        board[4] = state;
        dux_AutoUpdateOff();
        recorder().clear();
        draw_nest(4);
        // Automatic updating was switched off just before, yet it reads as on after the redraw,
        // and no update was recorded.
        EXPECT_EQ(dux_AutoUpdateState(), 1);
        EXPECT_TRUE(recorder().updates.empty());
        expectCellShows(screen(), 4, eggColour(state), kEggs[state].w, kEggs[state].h);
        // The cell's first row and column belong to the grid and stay.
        EXPECT_EQ(pixel(screen(), 100, 150), rgb(40, 80, 120));
        EXPECT_EQ(pixel(screen(), 150, 100), rgb(40, 80, 120));
        EXPECT_EQ(pixel(screen(), 200, 150), rgb(40, 80, 120));
    }
}

TEST_F(Render, AnImageOfOddWidthSitsHalfAPixelLeft) {
    // Slot 10's corner is (305, 100), and 31 / 2 = 15 and 21 / 2 = 10 place the image at x 340 to
    // 370 and y 140 to 160.
    board[10] = HALF; // 31 x 21
    draw_nest(10);
    EXPECT_EQ(pixel(screen(), 305 + 35, 100 + 40), eggColour(HALF));
    EXPECT_EQ(pixel(screen(), 305 + 34, 100 + 40), 0u);
    EXPECT_EQ(pixel(screen(), 305 + 65, 100 + 60), eggColour(HALF));
    EXPECT_EQ(pixel(screen(), 305 + 66, 100 + 60), 0u);
    EXPECT_EQ(pixel(screen(), 305 + 65, 100 + 61), 0u);
}

// The status line: n glyphs of the fixture font at (7, 310).
std::vector<Uint32> statusRow(int y) {
    std::vector<Uint32> row;
    for (int x = 0; x < 410; ++x)
        row.push_back(pixel(nestduel::screen, x, y));
    return row;
}

std::vector<Uint32> expectedRow(int glyphs) {
    std::vector<Uint32> row(410, 0);
    // Columns are counted from x = 7. Each glyph's last column stays clear, and the run stops at
    // column 409.
    for (int i = 0; i < glyphs * kGlyphW && 7 + i < 410; ++i)
        if (i % kGlyphW != kGlyphW - 1)
            row[7 + i] = 0xFFFF;
    return row;
}

TEST_F(Render, AStatusTextReplacesTheLastOneInOneRefresh) {
    // The grey fill shows which rows the status area clears; row 300 keeps the grey.
    SDL_FillRect(screen(), nullptr, rgb(90, 90, 90));
    show_status("A long status text");
    recorder().clear();
    show_status("Short");
    EXPECT_EQ(status_text, "Short");
    // There is a single refresh of rows 301 to 328, and the longer text's tail is wiped in the
    // same redraw.
    EXPECT_EQ(harness::updatedRects(), (std::vector<SDL_Rect>{SDL_Rect{0, 301, 410, 28}}));
    EXPECT_EQ(statusRow(310), expectedRow(5));
    EXPECT_EQ(statusRow(313), expectedRow(5));
    EXPECT_EQ(statusRow(314), expectedRow(0)); // the glyphs' clear bottom row
    EXPECT_EQ(statusRow(301), expectedRow(0));
    EXPECT_EQ(statusRow(329), expectedRow(0));
    EXPECT_EQ(statusRow(300), std::vector<Uint32>(410, rgb(90, 90, 90))); // above the area
}

TEST_F(Render, AStatusTextIsCutOnlyByTheWindow) {
    // Glyphs past column 409 fall outside the window; the text itself is not shortened.
    show_status(std::string(200, 'x').c_str()); // 600 pixels of glyphs
    EXPECT_EQ(statusRow(310), expectedRow(200));
}

} // namespace
} // namespace gametest
