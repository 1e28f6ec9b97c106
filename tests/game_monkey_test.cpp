/*
 * A monkey plays the game: 100 000 random events (presses of every mouse
 * button anywhere in and around the window, releases, motion, any key, the
 * information screen opened and closed), handed to the real event loop one
 * at a time through SDL_WaitEvent. Each time the game waits for the next
 * event, the board, tray, selection, player and status text must agree with
 * a small model of the rules; every few hundred events the window must show
 * exactly that state, pixel for pixel as the game draws it from scratch. The
 * run ends on a final Escape, and the game leaves with code 0.
 *
 * The game ends its process, so it plays in a child; the child reports the
 * first disagreement on its standard error stream.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "harness.h"
#include "nest_duel.h"

namespace {

using namespace nestduel;

constexpr int kEvents = 100000;
constexpr int kPictureEvery = 397; // events between picture checks
const char *const kStart = "Start the game, Player 1! Press [SPACE] for info.";

// ---- The model ---------------------------------------------------------------

struct Model {
    int board[kSlots] = {};
    int selected = -1;
    int player = 0;
    std::string status = kStart;
    bool info_open = false;
    std::string win_text; // what the status line must show during the pause
    int moves = 0, wins = 0, infos = 0;

    static int column(int x) {
        if (x < 300)
            return x / 100;
        return x >= 305 && x < 405 ? 3 : -1;
    }

    void offer() {
        // What each state may become next, as the tray lists it top down.
        static const int offers[4][3] = {{SHELL, HALF, FULL},
                                         {EMPTY, EMPTY, EMPTY},
                                         {SHELL, EMPTY, EMPTY},
                                         {SHELL, HALF, EMPTY}};
        for (int k = 0; k < 3; ++k)
            board[kFirstTray + k] = selected < 0 ? EMPTY : offers[board[selected]][k];
    }

    bool line_of_three() const {
        static const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                        {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
        for (const auto &l : lines)
            if (board[l[0]] != EMPTY && board[l[0]] == board[l[1]] && board[l[1]] == board[l[2]])
                return true;
        return false;
    }

    void click(int x, int y) {
        const int col = column(x), row = y < 300 ? y / 100 : -1;
        if (col < 0 || row < 0)
            return;
        const int slot = col < 3 ? row * 3 + col : kFirstTray + row;
        if (slot == selected)
            return;
        if (slot < kNests) {
            selected = slot;
            offer();
            return;
        }
        if (board[slot] == EMPTY)
            return;
        board[selected] = board[slot];
        selected = -1;
        offer();
        player = 1 - player;
        status = player == 0 ? "Player 1" : "Player 2";
        ++moves;
        if (line_of_three()) {
            win_text = player == 0 ? "Player 2 Wins!" : "Player 1 Wins!";
            ++wins;
            for (int &s : board)
                s = EMPTY;
            player = 0;
            status = kStart;
        }
    }
};

// ---- The monkey --------------------------------------------------------------

[[noreturn]] void give_up(int event, const std::string &why) {
    std::fprintf(stderr, "after event %d: %s\n", event, why.c_str());
    std::fflush(stderr);
    _exit(1);
}

std::string describe(const int *slots, int chosen, int to_move, const std::string &text) {
    std::ostringstream os;
    os << "board";
    for (int s = 0; s < kSlots; ++s)
        os << " " << slots[s];
    os << ", selected " << chosen << ", player " << to_move << ", status \"" << text << "\"";
    return os.str();
}

std::string describe_game() { return describe(board, selected, player, status_text); }

std::string describe(const Model &m) { return describe(m.board, m.selected, m.player, m.status); }

// The window as the game would draw the same state from nothing.
bool picture_matches_a_fresh_drawing() {
    SDL_Surface *window = screen;
    const SDL_PixelFormat *f = window->format;
    SDL_Surface *fresh = SDL_CreateRGBSurface(SDL_SWSURFACE, window->w, window->h, f->BitsPerPixel,
                                              f->Rmask, f->Gmask, f->Bmask, 0);
    const std::string text = status_text;
    const int chosen = selected;
    screen = fresh;
    dux_FillSurfaceRgb(fresh, 0, 0, 0);
    draw_grid();
    for (int slot = 0; slot < kSlots; ++slot)
        draw_nest(slot);
    if (chosen >= 0)
        select_nest(chosen);
    show_status(text.c_str());
    screen = window;

    const std::vector<Uint8> shown = harness::snapshot(window), drawn = harness::snapshot(fresh);
    bool same = true;
    const size_t row = static_cast<size_t>(window->w) * f->BytesPerPixel;
    for (int y = 0; y < window->h && same; ++y)
        same =
            std::equal(shown.begin() + y * window->pitch, shown.begin() + y * window->pitch + row,
                       drawn.begin() + y * fresh->pitch);
    SDL_FreeSurface(fresh);
    return same;
}

class Monkey {
  public:
    explicit Monkey(unsigned seed) : rng_(seed) {}

    // In place of SDL_WaitEvent: the previous event has been handled in full.
    int next(SDL_Event *e) {
        check();
        harness::recorder().updates.clear(); // nothing reads them; keep memory flat
        *e = SDL_Event{};
        if (sent_ >= kEvents) {
            // The final Escape: the first one closes the information screen
            // if it is open, the next ends the game.
            key(e, SDL_KEYDOWN, SDLK_ESCAPE);
            ended_ = !model_.info_open;
            model_.info_open = false;
            ++sent_;
            return 1;
        }
        ++sent_;
        random_event(e);
        return 1;
    }

    // The pause after a win: the winner is named while it lasts.
    void pause(Uint32 ms) {
        if (ms != 2000 || model_.win_text.empty() || status_text != model_.win_text)
            give_up(sent_, "pause of " + std::to_string(ms) + " ms with status \"" + status_text +
                               "\", expected \"" + model_.win_text + "\"");
        model_.win_text.clear();
    }

    void finish() {
        check();
        if (!ended_ || sent_ != kEvents + 1 + (final_closed_info() ? 1 : 0))
            give_up(sent_, "the game ended before the final Escape");
        if (model_.moves == 0 || model_.wins == 0 || model_.infos == 0)
            give_up(sent_, "a dull run: " + std::to_string(model_.moves) + " moves, " +
                               std::to_string(model_.wins) + " wins, " +
                               std::to_string(model_.infos) + " information screens");
    }

  private:
    bool final_closed_info() const { return sent_ > kEvents + 1; }

    void check() {
        if (!model_.win_text.empty())
            give_up(sent_, "a win was not announced with a pause");
        bool same =
            selected == model_.selected && player == model_.player && status_text == model_.status;
        for (int s = 0; s < kSlots; ++s)
            same = same && board[s] == model_.board[s];
        if (!same)
            give_up(sent_, "game " + describe_game() + "; model " + describe(model_));
        if (!model_.info_open && sent_ - last_picture_ >= kPictureEvery) {
            last_picture_ = sent_;
            if (!picture_matches_a_fresh_drawing())
                give_up(sent_, "the window does not show " + describe(model_));
        }
    }

    int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    static void key(SDL_Event *e, Uint8 type, SDLKey sym) {
        e->key.type = type;
        e->key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e->key.keysym.sym = sym;
    }

    // Anywhere in and around the window half the time, else inside a slot.
    void position(Uint16 &x, Uint16 &y) {
        if (below(2) == 0) {
            x = static_cast<Uint16>(below(460));
            y = static_cast<Uint16>(below(380));
            return;
        }
        int cx, cy;
        slot_corner(below(kSlots), cx, cy);
        x = static_cast<Uint16>(cx + below(100));
        y = static_cast<Uint16>(cy + below(100));
    }

    void random_event(SDL_Event *e) {
        const int roll = below(100);
        const bool info = model_.info_open;
        if (roll < 55) { // a press of any button, the wheel included
            e->button.type = SDL_MOUSEBUTTONDOWN;
            e->button.state = SDL_PRESSED;
            e->button.button = static_cast<Uint8>(1 + below(5));
            position(e->button.x, e->button.y);
            if (info)
                model_.info_open = false;
            else
                model_.click(e->button.x, e->button.y);
        } else if (roll < 63) {
            e->button.type = SDL_MOUSEBUTTONUP;
            e->button.state = SDL_RELEASED;
            e->button.button = static_cast<Uint8>(1 + below(5));
            position(e->button.x, e->button.y);
        } else if (roll < 70) {
            e->motion.type = SDL_MOUSEMOTION;
            position(e->motion.x, e->motion.y);
        } else if (roll < 76) { // space, the release of a key included
            key(e, below(2) ? SDL_KEYDOWN : SDL_KEYUP, SDLK_SPACE);
            if (e->type == SDL_KEYDOWN) {
                model_.infos += !info;
                model_.info_open = !info;
            }
        } else if (roll < 90) { // any other key; Escape only ends the page
            SDLKey sym = static_cast<SDLKey>(1 + below(SDLK_LAST - 1));
            if (!info && sym == SDLK_ESCAPE)
                sym = SDLK_a;
            if (sym == SDLK_SPACE)
                sym = SDLK_b;
            key(e, below(3) ? SDL_KEYDOWN : SDL_KEYUP, sym);
            if (info && e->type == SDL_KEYDOWN)
                model_.info_open = false;
        } else if (roll < 93 && info) { // closing the window ends only the page
            e->type = SDL_QUIT;
            model_.info_open = false;
        } else {
            e->type = below(2) ? SDL_ACTIVEEVENT : SDL_VIDEOEXPOSE;
        }
    }

    std::mt19937 rng_;
    Model model_;
    int sent_ = 0;
    int last_picture_ = 0;
    bool ended_ = false;
};

[[noreturn]] void play_in_child(unsigned seed) {
    if (chdir(DUX_SOURCE_DIR) != 0)
        give_up(0, "no source folder");
    screen = nullptr;
    for (SDL_Surface *&image : egg_images)
        image = nullptr;
    font = nullptr;
    selected = -1;
    player = 0;

    start_game();
    Monkey monkey(seed);
    harness::recorder().onWait = [&](SDL_Event *e) { return monkey.next(e); };
    harness::recorder().onDelay = [&](Uint32 ms) { monkey.pause(ms); };
    const int result = run_event_loop();
    monkey.finish();
    harness::recorder().onWait = nullptr;
    harness::recorder().onDelay = nullptr;
    quit_game(result);
}

TEST(GameMonkey, HundredThousandRandomEventsKeepGameModelAndPictureInStep) {
    const unsigned seed = 20261216;
    char errPath[] = "/tmp/nestduel-monkey-XXXXXX";
    const int errFd = mkstemp(errPath);
    ASSERT_GE(errFd, 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        dup2(errFd, STDERR_FILENO);
        play_in_child(seed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream errFile(errPath);
    const std::string err((std::istreambuf_iterator<char>(errFile)),
                          std::istreambuf_iterator<char>());
    close(errFd);
    std::remove(errPath);
    ASSERT_TRUE(WIFEXITED(status))
        << "seed " << seed << ": killed by signal " << WTERMSIG(status) << "\n"
        << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "seed " << seed;
    EXPECT_EQ(err, "") << "seed " << seed;
}

} // namespace
