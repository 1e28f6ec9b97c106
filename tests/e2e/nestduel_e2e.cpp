/*
 * Nest Duel end to end: the real game binary in a real window.
 *
 * The driver starts its own virtual X server with a 16-bit screen, so the
 * window holds the game's 5-6-5 pixel values unchanged, runs the game there
 * with the repository root as its working directory, and plays a whole game
 * with real mouse clicks and key presses (xdotool, through the XTEST
 * extension). It reads the window back with XGetImage and compares exact
 * pixel values with what SDL and dux draw from the same gfx/ files in this
 * process: SDL on its dummy driver at 410 x 330 x 16 has the same 5-6-5
 * display format as the game's window, so an egg image converted here, or a
 * status text drawn here with the game's font, is bit for bit what the game
 * shows.
 *
 * The process, X server and picture machinery is shared (x_session.h).
 *
 * Usage: nestduel_e2e GAME_BINARY REPOSITORY_ROOT [--save-ppm FILE]
 * The optional PPM is a mid-game screenshot (frame, eggs and status line).
 */
#include "x_session.h"

using namespace e2e;

namespace {

const int kWidth = 410, kHeight = 330;

// ---- What the game should show -------------------------------------------------------

const char *const kEggFiles[4] = {"gfx/empty.bmp", "gfx/shell.bmp", "gfx/half.bmp",
                                  "gfx/full.bmp"};
enum { EMPTY, SHELL, HALF, FULL };

const Area kStatusArea{0, 301, kWidth, kHeight - 301};

void cellCorner(int slot, int &x, int &y) {
    static const int nest_x[4] = {0, 100, 200, 305}, nest_y[3] = {0, 100, 200};
    x = slot < 9 ? nest_x[slot % 3] : nest_x[3];
    y = slot < 9 ? nest_y[slot / 3] : nest_y[slot - 9];
}

// The inside of a cell (its first row and column carry the grid).
Area cellInside(int slot) {
    int x, y;
    cellCorner(slot, x, y);
    return {x + 1, y + 1, 99, 99};
}

// SDL and dux on the dummy driver in this process, drawing from the same files
// the game reads.
class Reference {
  public:
    explicit Reference(const std::string &root) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            throw Failure(std::string("SDL_Init: ") + SDL_GetError());
        screen_ = SDL_SetVideoMode(kWidth, kHeight, 16, 0);
        if (!screen_)
            throw Failure(std::string("SDL_SetVideoMode: ") + SDL_GetError());
        const SDL_PixelFormat *f = screen_->format;
        if (f->Rmask != 0xF800 || f->Gmask != 0x07E0 || f->Bmask != 0x001F)
            throw Failure("the reference screen is not 5-6-5");
        for (int state = EMPTY; state <= FULL; ++state) {
            const std::string path = root + "/" + kEggFiles[state];
            SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
            if (!loaded)
                throw Failure("cannot load " + path);
            eggs_[state] = SDL_DisplayFormat(loaded);
            SDL_FreeSurface(loaded);
        }
        const std::string fontPath = root + "/gfx/font.bmp";
        font_ = dux_OpenBitmapFont(fontPath.c_str(), DUX_FONT_KEYED);
        if (!font_)
            throw Failure(std::string("cannot open the font: ") + SDL_GetError());
        canvas_ = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 16, f->Rmask, f->Gmask,
                                       f->Bmask, 0);
    }
    ~Reference() {
        SDL_FreeSurface(canvas_);
        dux_CloseBitmapFont(font_);
        for (SDL_Surface *egg : eggs_)
            SDL_FreeSurface(egg);
        SDL_Quit();
    }
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;

    Uint16 grey(Uint8 level) const {
        return static_cast<Uint16>(SDL_MapRGB(screen_->format, level, level, level));
    }

    // The window as the status line draws it over black.
    Picture status(const char *text) {
        SDL_FillRect(canvas_, nullptr, 0);
        dux_BitmapTextOut(canvas_, font_, text, 7, 310);
        return pictureOf(canvas_);
    }

    // Text drawn over a colour the font never uses, which marks the pixels
    // that are not ink.
    Picture ink(const char *text, int x, int y) {
        SDL_FillRect(canvas_, nullptr, kNotInk);
        dux_BitmapTextOut(canvas_, font_, text, x, y);
        return pictureOf(canvas_);
    }
    static constexpr Uint16 kNotInk = 0xF81F; // magenta

    // A slot holding `state`: its black box with the image centred on it.
    Picture slot(int slot, int state) {
        int x, y;
        cellCorner(slot, x, y);
        SDL_FillRect(canvas_, nullptr, 0);
        SDL_Surface *egg = eggs_[state];
        SDL_Rect to{static_cast<Sint16>(x + 50 - egg->w / 2),
                    static_cast<Sint16>(y + 50 - egg->h / 2), 0, 0};
        SDL_BlitSurface(egg, nullptr, canvas_, &to);
        return pictureOf(canvas_);
    }

  private:
    SDL_Surface *screen_ = nullptr;
    SDL_Surface *canvas_ = nullptr;
    SDL_Surface *eggs_[4] = {nullptr, nullptr, nullptr, nullptr};
    dux_BitmapFont *font_ = nullptr;
};

// ---- The game in its window ------------------------------------------------------------

class Game {
  public:
    Game(const VirtualScreen &x, const std::string &binary, const std::string &root)
        : app_(x, AppLaunch{{binary}, root, "Nest Duel", kWidth, kHeight}) {}

    void click(int slot) {
        int x, y;
        cellCorner(slot, x, y);
        app_.click(x + 50, y + 50);
    }
    // With the pointer inside the window, on no slot.
    void key(const std::string &name) { app_.key(name, 302, 150); }
    Picture screenshot() { return app_.screenshot(); }
    Picture waitFor(const std::string &what,
                    const std::function<std::string(const Picture &)> &check,
                    seconds timeout = kStepTimeout) {
        return app_.waitFor(what, check, timeout);
    }
    void expectCleanExit() { app_.expectCleanExit(); }

  private:
    App app_;
};

// ---- What the game should show ------------------------------------------------------
//
// A check looks at a screenshot and says what is wrong with it ("" for
// nothing); the script below waits for checks to pass.

using Check = std::function<std::string(const Picture &)>;

Check allOf(std::vector<Check> checks) {
    return [checks](const Picture &p) {
        std::string problems;
        for (const Check &c : checks)
            problems = both(problems, c(p));
        return problems;
    };
}

class Expect {
  public:
    explicit Expect(Reference &ref) : ref_(ref) {}

    // The frame of a selected nest: dark outside and light inside on the top
    // and left, the reverse on the bottom and right.
    Check frameOn(int nest) const {
        int x0, y0;
        cellCorner(nest, x0, y0);
        struct Probe {
            int dx, dy;
            Uint8 grey;
        };
        static const Probe probes[] = {
            // The corners, where later lines overwrite earlier ones.
            {5, 5, 30},
            {95, 95, 130},
            {5, 95, 30},
            {95, 5, 30},
            // The middle of each of the twelve lines: right, top, bottom and
            // left edges, outer ring first.
            {95, 50, 130},
            {94, 50, 80},
            {93, 50, 30},
            {50, 5, 30},
            {50, 6, 80},
            {50, 7, 130},
            {50, 95, 130},
            {50, 94, 80},
            {50, 93, 30},
            {5, 50, 30},
            {6, 50, 80},
            {7, 50, 130}};
        Reference &ref = ref_;
        return [x0, y0, &ref](const Picture &p) {
            for (const Probe &probe : probes) {
                const Uint16 got = p.at(x0 + probe.dx, y0 + probe.dy);
                if (got != ref.grey(probe.grey))
                    return "frame pixel (" + std::to_string(x0 + probe.dx) + ", " +
                           std::to_string(y0 + probe.dy) + ") is " + hex(got) + ", not grey " +
                           std::to_string(probe.grey) + " " + hex(ref.grey(probe.grey));
            }
            return std::string();
        };
    }

    Check slotHolds(int slot, int state) const {
        const Picture want = ref_.slot(slot, state);
        return [want, slot](const Picture &p) { return compareArea(p, want, cellInside(slot)); };
    }

    // What the tray offers for an empty nest: shell, half-eaten egg, whole egg.
    Check offersForAnEmptyNest() const {
        return allOf({slotHolds(9, SHELL), slotHolds(10, HALF), slotHolds(11, FULL)});
    }

    Check emptyTray() const {
        return allOf({slotHolds(9, EMPTY), slotHolds(10, EMPTY), slotHolds(11, EMPTY)});
    }

    Check statusShows(const char *text) const {
        const Picture want = ref_.status(text);
        return [want](const Picture &p) { return compareArea(p, want, kStatusArea); };
    }

    // Exactly the given picture, all of the window.
    static Check window(const Picture &want) {
        return [want](const Picture &p) { return compareArea(p, want, {0, 0, kWidth, kHeight}); };
    }

    // The information screen over the given board: its title and rules
    // heading in ink, the board gone.
    Check informationOver(const Picture &board) const {
        const Picture title = ref_.ink("Nest Duel v1.1 (010910)", 5, 15);
        const Picture rules = ref_.ink("Rules:", 5, 55);
        return [board, title, rules](const Picture &p) {
            if (p == board)
                return std::string("the board is still shown");
            const Area all{0, 0, kWidth, kHeight};
            return both(compareArea(p, title, all, Reference::kNotInk),
                        compareArea(p, rules, all, Reference::kNotInk));
        };
    }

  private:
    Reference &ref_;
};

// ---- The play ------------------------------------------------------------------------------

const char *const kStartText = "Start the game, Player 1! Press [SPACE] for info.";

// The reference pictures are 5-6-5; the game must draw into a screen alike.
void requireRgb565(const VirtualScreen &x) {
    const Visual *visual = DefaultVisual(x.display(), DefaultScreen(x.display()));
    if (DefaultDepth(x.display(), DefaultScreen(x.display())) != 16 ||
        visual->red_mask != 0xF800 || visual->green_mask != 0x07E0 || visual->blue_mask != 0x001F)
        throw Failure("the X screen is not 16-bit 5-6-5");
}

// One turn on an empty nest: select it, see its frame and the tray's offers,
// pick one, see the egg in the nest, the tray emptied and the status line
// changed to the next player.
void move(Game &game, const Expect &expect, int nest, int offer, const char *statusAfter) {
    static int turn = 0;
    const std::string name = "move " + std::to_string(++turn);
    note(name);
    const Picture before = game.screenshot();
    game.click(nest);
    game.waitFor(name + ": the frame on nest " + std::to_string(nest) + " and the offers",
                 allOf({expect.frameOn(nest), expect.offersForAnEmptyNest()}));
    game.click(9 + offer);
    const Picture after =
        game.waitFor(name + ": the egg in nest " + std::to_string(nest) +
                         ", the empty tray and \"" + statusAfter + "\"",
                     allOf({expect.slotHolds(nest, SHELL + offer), expect.emptyTray(),
                            expect.statusShows(statusAfter)}));
    if (compareArea(after, before, kStatusArea).empty())
        throw Failure(name + ": the status area did not change");
}

void play(const Options &o) {
    Reference ref(o.root);
    const Expect expect(ref);
    VirtualScreen x;
    requireRgb565(x);
    Game game(x, o.binary, o.root);

    const Picture start = game.waitFor("the start text", expect.statusShows(kStartText));

    // Player 1 completes the top row with whole eggs; player 2 plays shells
    // on the falling diagonal, which never completes.
    move(game, expect, 0, 2, "Player 2");
    move(game, expect, 4, 0, "Player 1");
    move(game, expect, 1, 2, "Player 2");
    move(game, expect, 8, 0, "Player 1");
    note("four moves made");

    // Mid-game: a frame, eggs and the status line. The information screen
    // must give back exactly this picture.
    game.click(2);
    const Picture board = game.waitFor("the frame on nest 2", expect.frameOn(2));
    if (!o.ppm.empty()) {
        savePpm(board, o.ppm);
        note("screenshot written to " + o.ppm);
    }
    game.key("space");
    game.waitFor("the information screen", expect.informationOver(board));
    game.key("Return");
    game.waitFor("the board back after the information screen", Expect::window(board));
    note("information screen shown and closed");

    // The winning move: the winner's text, then, after the two-second pause,
    // the empty board with the start text, exactly as at the start.
    const auto clicked = Clock::now();
    game.click(11);
    game.waitFor("\"Player 1 Wins!\"",
                 allOf({expect.statusShows("Player 1 Wins!"), expect.slotHolds(2, FULL)}));
    game.waitFor("the new game", Expect::window(start));
    const auto pause = std::chrono::duration_cast<milliseconds>(Clock::now() - clicked);
    if (pause < milliseconds(2000))
        throw Failure("the new game came " + std::to_string(pause.count()) +
                      " ms after the winning click, before the two-second pause was over");
    note("win shown, new game after " + std::to_string(pause.count()) + " ms");

    game.key("Escape");
    game.expectCleanExit();
}

} // namespace

int main(int argc, char **argv) { return drive(argc, argv, "GAME_BINARY", play); }
