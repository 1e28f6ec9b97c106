/*
 * The event loop and the ways out of the game.
 *
 * The game ends the process it runs in (quit_game exits), so every case runs
 * in a child process: the child moves into a temporary folder of fixture
 * pictures, starts the game, queues SDL events, runs the loop and leaves
 * through quit_game; the parent judges the exit code, the standard error text
 * and what the child reported.
 *
 * A case is a list of phases. A phase queues its events and runs the loop
 * until it returns, so a phase that ends on a window close leaves the game
 * ready for the next one. After each phase the child reports what the loop
 * returned, the game's state, how many queued events were left unread (which
 * tells exactly which event ended the loop), how many whole-window updates
 * were made (three for each information screen: its black fill, its page and
 * the restored picture; nothing else in these cases updates the whole window)
 * and the screen's pixels.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "crafted_picture.h"
#include "harness.h"
#include "nest_duel.h"

namespace {

using nestduel::kSlots;
using Phase = std::vector<SDL_Event>;

// A child that has not ended by then is stuck in a loop and is killed.
const int kChildSeconds = 20;
const int kWidth = 410, kHeight = 330;

// ---- Events ------------------------------------------------------------------

SDL_Event key(Uint8 type, SDLKey sym) {
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event keyDown(SDLKey sym) { return key(SDL_KEYDOWN, sym); }
SDL_Event keyUp(SDLKey sym) { return key(SDL_KEYUP, sym); }

// Mouse events at the centre of a slot's cell.
SDL_Event mouse(Uint8 type, int slot, Uint8 button) {
    int x, y;
    nestduel::slot_corner(slot, x, y);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Uint16>(x + 50);
        e.motion.y = static_cast<Uint16>(y + 50);
    } else {
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Uint16>(x + 50);
        e.button.y = static_cast<Uint16>(y + 50);
    }
    return e;
}
SDL_Event press(int slot, Uint8 button = SDL_BUTTON_LEFT) {
    return mouse(SDL_MOUSEBUTTONDOWN, slot, button);
}
SDL_Event release(int slot) { return mouse(SDL_MOUSEBUTTONUP, slot, SDL_BUTTON_LEFT); }
SDL_Event motion(int slot) { return mouse(SDL_MOUSEMOTION, slot, 0); }

SDL_Event closeWindow() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// ---- Fixture pictures ----------------------------------------------------------

void saveBmp(SDL_Surface *s, const std::filesystem::path &path) {
    if (SDL_SaveBMP(s, path.c_str()) != 0)
        throw std::runtime_error(SDL_GetError());
    SDL_FreeSurface(s);
}

SDL_Surface *block(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

// 256 cells of 5 x 7 in one row, each glyph a 4 x 6 block with its code's low
// bits cut out of it, so different texts draw different pictures; the bottom
// row (background, black) stays clear.
SDL_Surface *gridFont() {
    const int cw = 5, ch = 7;
    SDL_Surface *s = block(256 * cw, ch, 0, 0, 0);
    const Uint32 ink = SDL_MapRGB(s->format, 255, 255, 255);
    for (int code = 0; code < 256; ++code) {
        SDL_Rect glyph{static_cast<Sint16>(code * cw), 0, cw - 1, ch - 1};
        SDL_FillRect(s, &glyph, ink);
        for (int bit = 0; bit < 8; ++bit)
            if (code >> bit & 1) {
                SDL_Rect hole{static_cast<Sint16>(code * cw + bit % 4),
                              static_cast<Sint16>(1 + bit / 4), 1, 1};
                SDL_FillRect(s, &hole, 0);
            }
    }
    return s;
}

// A temporary folder holding gfx/ with the six pictures, less those named
// missing; those named crafted hold the crafted picture instead.
class FixtureFolder {
  public:
    explicit FixtureFolder(const std::vector<std::string> &missing = {},
                           const std::vector<std::string> &crafted = {}) {
        char name[] = "/tmp/nestduel-loop-XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("mkdtemp failed");
        path_ = name;
        std::filesystem::create_directory(path_ / "gfx");
        write("gfx/empty.bmp", block(21, 15, 90, 60, 30), missing);
        write("gfx/shell.bmp", block(40, 30, 200, 200, 200), missing);
        write("gfx/half.bmp", block(31, 21, 240, 200, 0), missing);
        write("gfx/full.bmp", block(60, 70, 250, 250, 230), missing);
        write("gfx/font.bmp", gridFont(), missing);
        write("gfx/big.bmp", block(300, 200, 40, 120, 250), missing);
        const std::vector<Uint8> bytes = harness::craftedBmp();
        for (const std::string &file : crafted) {
            std::FILE *f = std::fopen((path_ / file).c_str(), "wb");
            if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
                throw std::runtime_error("cannot write " + file);
            std::fclose(f);
        }
    }
    ~FixtureFolder() { std::filesystem::remove_all(path_); }
    FixtureFolder(const FixtureFolder &) = delete;
    FixtureFolder &operator=(const FixtureFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

  private:
    void write(const std::string &file, SDL_Surface *s, const std::vector<std::string> &missing) {
        bool skip = false;
        for (const std::string &m : missing)
            skip = skip || m == file;
        if (skip)
            SDL_FreeSurface(s);
        else
            saveBmp(s, path_ / file);
    }

    std::filesystem::path path_;
};

// ---- The child ----------------------------------------------------------------

struct PhaseReport {
    int loop_result = -1;
    int selected = -2;
    int player = -1;
    std::array<int, kSlots> board{};
    int unread = -1;
    int whole_updates = -1;
    std::vector<Uint16> pixels; // kWidth x kHeight, row by row
};

int unreadEvents() {
    SDL_Event queued[128];
    return SDL_PeepEvents(queued, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

int wholeWindowUpdates() {
    int n = 0;
    for (const SDL_Rect &r : harness::updatedRects())
        n += r.x == 0 && r.y == 0 && r.w == 0 && r.h == 0;
    return n;
}

void writeReport(std::FILE *out, int loop_result) {
    using namespace nestduel;
    const int header[] = {loop_result, selected, player, unreadEvents(), wholeWindowUpdates()};
    std::fwrite(header, sizeof header, 1, out);
    std::fwrite(board, sizeof board, 1, out);
    // Without video (a case may shut it down) there is no picture: zeros.
    const bool video = SDL_GetVideoSurface() != nullptr;
    const std::vector<Uint8> bytes =
        video ? harness::snapshot(screen) : std::vector<Uint8>(kWidth * kHeight * 2);
    const int pitch = video ? screen->pitch : kWidth * 2;
    for (int y = 0; y < kHeight; ++y)
        std::fwrite(bytes.data() + y * pitch, 2, kWidth, out);
}

// `afterStart`, when given, runs in the child between start-up and the loop.
[[noreturn]] void runChild(const std::filesystem::path &folder, const std::vector<Phase> &phases,
                           int stderrPipe, void (*afterStart)()) {
    dup2(stderrPipe, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0)
        _exit(100);
    // The state a fresh process starts with, whatever earlier tests left.
    nestduel::screen = nullptr;
    for (SDL_Surface *&image : nestduel::egg_images)
        image = nullptr;
    nestduel::font = nullptr;
    nestduel::selected = -1;
    nestduel::player = 0;

    nestduel::start_game();
    if (afterStart)
        afterStart();
    std::FILE *out = std::fopen("phases.bin", "wb");
    if (!out)
        _exit(101);
    int result = 0;
    for (const Phase &phase : phases) {
        harness::recorder().clear();
        for (SDL_Event e : phase)
            SDL_PushEvent(&e);
        result = nestduel::run_event_loop();
        writeReport(out, result);
        SDL_Event rest;
        while (SDL_PollEvent(&rest)) {
        }
    }
    std::fclose(out);
    nestduel::quit_game(result);
}

struct Outcome {
    bool timed_out = false;
    bool exited = false;
    int code = -1;   // exit code when exited, else the signal
    std::string err; // everything written on the standard error stream
    std::vector<PhaseReport> phases;
};

std::vector<PhaseReport> readReports(const std::filesystem::path &file) {
    std::vector<PhaseReport> reports;
    std::FILE *in = std::fopen(file.c_str(), "rb");
    if (!in)
        return reports;
    for (;;) {
        PhaseReport r;
        int header[5];
        if (std::fread(header, sizeof header, 1, in) != 1)
            break;
        r.loop_result = header[0];
        r.selected = header[1];
        r.player = header[2];
        r.unread = header[3];
        r.whole_updates = header[4];
        r.pixels.resize(kWidth * kHeight);
        if (std::fread(r.board.data(), sizeof(int), kSlots, in) != kSlots ||
            std::fread(r.pixels.data(), 2, r.pixels.size(), in) != r.pixels.size())
            break;
        reports.push_back(std::move(r));
    }
    std::fclose(in);
    return reports;
}

Outcome play(const FixtureFolder &folder, const std::vector<Phase> &phases,
             void (*afterStart)() = nullptr) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr); // the child must not write the parent's buffered output again
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(fds[0]);
        runChild(folder.path(), phases, fds[1], afterStart);
    }
    close(fds[1]);
    Outcome o;
    // The child's end of the pipe closes when it exits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kChildSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            o.timed_out = true;
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
        if (n > 0)
            o.err.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    o.exited = WIFEXITED(status);
    o.code = o.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    o.phases = readReports(folder.path() / "phases.bin");
    return o;
}

std::string describe(const Outcome &o) {
    const std::string end =
        o.timed_out ? "no end within " + std::to_string(kChildSeconds) + " s (a loop never ended)"
        : o.exited  ? "exit code " + std::to_string(o.code)
                    : "killed by signal " + std::to_string(o.code);
    return end + ", stderr: \"" + o.err + "\"";
}

// ---- Cases --------------------------------------------------------------------

struct LoopCase {
    const char *name;
    Phase events;
    int selected;               // afterwards
    int unread;                 // events left in the queue when the loop returned
    int info_screens;           // information screens shown and closed
    std::array<int, 9> nests{}; // afterwards; all empty unless given
};

void PrintTo(const LoopCase &c, std::ostream *os) { *os << c.name; }

using nestduel::FULL;
using nestduel::HALF;

const LoopCase kLoopCases[] = {
    {"EscapeDownEndsTheLoop", {press(4), keyDown(SDLK_ESCAPE), press(5)}, 4, 1, 0},
    {"EscapeUpIsIgnored", {keyUp(SDLK_ESCAPE), press(4), closeWindow()}, 4, 0, 0},
    {"WindowCloseEndsTheLoop", {press(4), closeWindow(), press(5)}, 4, 1, 0},
    // Two whole moves, each needing both of its buttons to count.
    {"EveryButtonClicks",
     {press(0, SDL_BUTTON_RIGHT), press(11, SDL_BUTTON_WHEELUP), press(4, SDL_BUTTON_WHEELDOWN),
      press(10, SDL_BUTTON_MIDDLE), closeWindow()},
     -1,
     0,
     0,
     {FULL, 0, 0, 0, HALF, 0, 0, 0, 0}},
    {"ButtonUpAndMotionAreIgnored", {release(4), motion(4), closeWindow()}, -1, 0, 0},
    // Had any of them opened the information screen, the close would only
    // have closed it and the Escape would have ended the loop.
    {"OtherKeysAreIgnored",
     {keyDown(SDLK_a), keyDown(SDLK_RETURN), keyDown(SDLK_LSHIFT), keyDown(SDLK_F1),
      keyUp(SDLK_SPACE), closeWindow(), keyDown(SDLK_ESCAPE)},
     -1,
     1,
     0},
    {"EscapeOnlyClosesTheInformation",
     {keyDown(SDLK_SPACE), keyDown(SDLK_ESCAPE), press(4), closeWindow()},
     4,
     0,
     1},
    {"CloseOnlyClosesTheInformation",
     {keyDown(SDLK_SPACE), closeWindow(), press(4), closeWindow()},
     4,
     0,
     1},
    {"AnyKeyClosesTheInformation",
     {keyDown(SDLK_SPACE), keyDown(SDLK_a), press(4), closeWindow()},
     4,
     0,
     1},
    // Releases and motion leave the page up; the click closes it and goes no
    // further, so no nest is selected.
    {"AClickClosesTheInformationAndIsUsedUp",
     {keyDown(SDLK_SPACE), keyUp(SDLK_SPACE), release(4), motion(4), press(4), closeWindow()},
     -1,
     0,
     1},
};

class EventLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(EventLoop, HandlesEachEventAsItsKindSays) {
    const LoopCase &c = GetParam();
    FixtureFolder folder;
    const Outcome o = play(folder, {c.events});
    ASSERT_TRUE(o.exited && o.code == 0 && o.err.empty()) << describe(o);
    ASSERT_EQ(o.phases.size(), 1u);
    const PhaseReport &r = o.phases[0];
    EXPECT_EQ(r.loop_result, 0);
    EXPECT_EQ(r.selected, c.selected);
    EXPECT_EQ(r.unread, c.unread);
    EXPECT_EQ(r.whole_updates, 3 * c.info_screens);
    EXPECT_EQ(std::vector<int>(r.board.begin(), r.board.begin() + 9),
              std::vector<int>(c.nests.begin(), c.nests.end()));
}

INSTANTIATE_TEST_SUITE_P(Game, EventLoop, testing::ValuesIn(kLoopCases),
                         [](const testing::TestParamInfo<LoopCase> &param) {
                             return std::string(param.param.name);
                         });

// A picture that SDL loads but cannot convert (the crafted one) fails start-up
// as a missing one does, instead of ending the game inside SDL.
TEST(GameStartUp, AMissingOrCraftedPictureOrFontEndsWithItsMessageAndCodeOne) {
    const struct {
        const char *file;
        bool crafted; // else missing
        const char *message;
    } cases[] = {
        {"gfx/shell.bmp", false, "Error: Couldn't load gfx/shell.bmp\n"},
        {"gfx/font.bmp", false, "Error: DUX - Couldn't load font file: gfx/font.bmp\n"},
        {"gfx/empty.bmp", true, "Error: Couldn't load gfx/empty.bmp\n"},
        {"gfx/full.bmp", true, "Error: Couldn't load gfx/full.bmp\n"},
        {"gfx/font.bmp", true, "Error: DUX - Couldn't load font file: gfx/font.bmp\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.crafted ? " crafted" : " missing"));
        const std::vector<std::string> file{c.file};
        FixtureFolder folder(c.crafted ? std::vector<std::string>{} : file,
                             c.crafted ? file : std::vector<std::string>{});
        const Outcome o = play(folder, {{closeWindow()}});
        EXPECT_TRUE(o.exited && o.code == 1) << describe(o);
        EXPECT_EQ(o.err, c.message);
        EXPECT_TRUE(o.phases.empty()) << "the loop ran";
    }
}

// As the information screen's background, the crafted picture is left out.
TEST(GameInformation, ACraftedBackgroundIsLeftOut) {
    FixtureFolder folder({}, {"gfx/big.bmp"});
    const Outcome o = play(folder, {{keyDown(SDLK_SPACE), keyDown(SDLK_ESCAPE), closeWindow()}});
    EXPECT_TRUE(o.exited && o.code == 0 && o.err.empty()) << describe(o);
    ASSERT_EQ(o.phases.size(), 1u);
    EXPECT_EQ(o.phases[0].whole_updates, 3);
}

// When SDL can no longer wait for events, the loop ends the game with SDL's
// reason, or its own when SDL gives none, instead of spinning or reading an
// event that was never written; an error text from before the wait is never
// mistaken for the reason.
TEST(GameStartUp, AnEventQueueThatFailsEndsWithAMessageAndCodeOne) {
    static const char *reason;
    const struct {
        const char *reason;
        const char *message;
    } cases[] = {
        {"", "Error: SDL stopped delivering events\n"},
        {"the queue broke", "Error: the queue broke\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        reason = c.reason;
        FixtureFolder folder;
        const Outcome o = play(folder, {{closeWindow()}}, [] {
            harness::eventWaitFailure() = {true, reason};
            SDL_SetError("an older error, not the loop's");
        });
        EXPECT_TRUE(o.exited && o.code == 1) << describe(o);
        EXPECT_EQ(o.err, c.message);
        ASSERT_EQ(o.phases.size(), 1u);
        EXPECT_EQ(o.phases[0].loop_result, 1);
    }
}

// After a move and a selection, the information screen (with and without its
// background picture) gives back the very same picture when it closes.
TEST(GameInformation, ClosingItRestoresThePictureExactly) {
    for (const bool withBackground : {true, false}) {
        SCOPED_TRACE(withBackground ? "with gfx/big.bmp" : "without gfx/big.bmp");
        FixtureFolder folder(withBackground ? std::vector<std::string>{}
                                            : std::vector<std::string>{"gfx/big.bmp"});
        const Outcome o =
            play(folder,
                 {{press(0), press(11), press(4), closeWindow()},
                  {keyDown(SDLK_SPACE), keyUp(SDLK_SPACE), keyDown(SDLK_ESCAPE), closeWindow()}});
        ASSERT_TRUE(o.exited && o.code == 0 && o.err.empty()) << describe(o);
        ASSERT_EQ(o.phases.size(), 2u);
        const PhaseReport &before = o.phases[0], &after = o.phases[1];

        // The picture holds a frame on nest 4 and a status text.
        SDL_PixelFormat *format = SDL_GetVideoSurface()->format;
        EXPECT_EQ(before.pixels[105 * kWidth + 105], SDL_MapRGB(format, 30, 30, 30));
        EXPECT_EQ(before.pixels[195 * kWidth + 195], SDL_MapRGB(format, 130, 130, 130));
        bool statusDrawn = false;
        for (int y = 301; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                statusDrawn = statusDrawn || before.pixels[y * kWidth + x] != 0;
        EXPECT_TRUE(statusDrawn);

        EXPECT_EQ(after.whole_updates, 3);
        EXPECT_EQ(after.unread, 0);
        EXPECT_EQ(after.selected, 4);
        EXPECT_EQ(after.board, before.board);
        EXPECT_TRUE(after.pixels == before.pixels) << "the picture changed";
    }
}

} // namespace
