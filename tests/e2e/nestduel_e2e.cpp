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
 * Nothing waits a fixed time: every step polls screenshots until the expected
 * picture appears or a deadline passes, and then says what it waited for and
 * where the picture differed. Every way out (failure, exception, signal, the
 * X connection breaking) kills the game and the X server; the children also
 * die with the driver (PR_SET_PDEATHSIG).
 *
 * Usage: nestduel_e2e GAME_BINARY REPOSITORY_ROOT [--save-ppm FILE]
 * The optional PPM is a mid-game screenshot (frame, eggs and status line).
 */
#include "dux.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const int kWidth = 410, kHeight = 330;
// Generous: they only run out when something is wrong, and the game may run
// under the sanitizers on a busy machine.
const seconds kStepTimeout{20};
const seconds kStartTimeout{40};
const milliseconds kPollInterval{15};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const Clock::time_point g_start = Clock::now();

void note(const std::string &text) {
    const auto ms = std::chrono::duration_cast<milliseconds>(Clock::now() - g_start).count();
    std::printf("e2e: %5.2f s: %s\n", static_cast<double>(ms) / 1000.0, text.c_str());
}

// ---- Child processes ---------------------------------------------------------------

// Everything started here, so that every way out can end it.
std::vector<pid_t> g_children;

void killChildren() {
    for (pid_t pid : g_children) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    g_children.clear();
}

// Asks the children to end and gives them a second (the X server removes its
// socket and lock file), then kills what is left. Only async-signal-safe calls.
void onFatalSignal(int number) {
    for (pid_t pid : g_children)
        kill(pid, SIGTERM);
    const timespec tick{0, 10 * 1000 * 1000};
    for (int i = 0; i < 100; ++i) {
        bool waiting = false;
        for (pid_t pid : g_children)
            waiting = waiting || waitpid(pid, nullptr, WNOHANG) == 0;
        if (!waiting)
            break;
        nanosleep(&tick, nullptr);
    }
    for (pid_t pid : g_children)
        kill(pid, SIGKILL);
    _exit(128 + number);
}

// A file that collects a child's error output, removed with its owner.
class TempFile {
  public:
    explicit TempFile(const char *stem) : path_(std::string("/tmp/") + stem + "-XXXXXX") {
        const int fd = mkstemp(path_.data());
        if (fd < 0)
            throw Failure("cannot create a temporary file");
        close(fd);
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Launch {
    std::vector<std::string> argv;
    std::string cwd;                 // empty: the driver's
    std::vector<std::string> env;    // "NAME=value" settings added for the child
    int stdout_fd = -1;              // -1: /dev/null
    std::string stderr_file;         // empty: /dev/null
    int inherited_fd = -1;           // one more descriptor the child keeps
};

class Process {
  public:
    explicit Process(const Launch &l) {
        pid_ = fork();
        if (pid_ < 0)
            throw Failure("fork failed");
        if (pid_ == 0)
            exec(l);
        g_children.push_back(pid_);
    }
    ~Process() { stop(); }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // The exit code, or kStillRunning at the deadline. A process ended by a
    // signal counts as 128 + signal.
    static constexpr int kStillRunning = -1;
    int waitExit(milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            if (reap(WNOHANG))
                return status_;
            if (Clock::now() >= deadline)
                return kStillRunning;
            std::this_thread::sleep_for(milliseconds(5));
        }
    }

    bool running() { return !reap(WNOHANG); }

    // Asks first, so that the X server removes its socket and lock file;
    // a process that does not end soon is killed.
    void stop() {
        if (pid_ <= 0 || reaped_)
            return;
        kill(pid_, SIGTERM);
        if (waitExit(milliseconds(3000)) == kStillRunning) {
            kill(pid_, SIGKILL);
            reap(0);
        }
    }

  private:
    [[noreturn]] static void exec(const Launch &l) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(l.stdout_fd >= 0 ? l.stdout_fd : null, STDOUT_FILENO);
        const int err = l.stderr_file.empty()
                            ? null
                            : open(l.stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        if (l.inherited_fd >= 0)
            fcntl(l.inherited_fd, F_SETFD, 0);
        if (!l.cwd.empty() && chdir(l.cwd.c_str()) != 0)
            _exit(126);
        for (const std::string &setting : l.env)
            putenv(const_cast<char *>(setting.c_str()));
        std::vector<char *> args;
        for (const std::string &a : l.argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }

    bool reap(int options) {
        if (reaped_)
            return true;
        int status = 0;
        if (waitpid(pid_, &status, options) != pid_)
            return false;
        reaped_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        for (auto it = g_children.begin(); it != g_children.end(); ++it)
            if (*it == pid_) {
                g_children.erase(it);
                break;
            }
        return true;
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
};

// Reads from `fd` until end of file or the deadline; true at end of file.
bool readAll(int fd, std::string &out, Clock::time_point deadline,
             const std::function<bool(const std::string &)> &enough = nullptr) {
    for (;;) {
        if (enough && enough(out))
            return true;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        char buffer[1024];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n > 0)
            out.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            return false;
    }
}

struct ToolResult {
    int code;
    std::string out, err;
};

// Runs a tool to its end; one that outlives the deadline fails the test.
ToolResult runTool(const std::vector<std::string> &argv, seconds timeout = kStepTimeout) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw Failure("pipe failed");
    Launch l;
    l.argv = argv;
    l.stdout_fd = fds[1];
    const TempFile errors("nestduel-e2e-tool");
    l.stderr_file = errors.path();
    Process tool(l);
    close(fds[1]);
    std::string out;
    const bool ended = readAll(fds[0], out, Clock::now() + timeout);
    close(fds[0]);
    const int code = ended ? tool.waitExit(timeout) : Process::kStillRunning;
    const std::string err = readFile(errors.path());
    std::string command;
    for (const std::string &a : argv)
        command += (command.empty() ? "" : " ") + a;
    if (code == Process::kStillRunning)
        throw Failure("'" + command + "' did not finish within " +
                      std::to_string(timeout.count()) + " s");
    return {code, out, err};
}

// Runs a tool that must succeed.
void tool(const std::vector<std::string> &argv) {
    const ToolResult r = runTool(argv);
    if (r.code != 0)
        throw Failure("'" + argv[0] + " " + argv[1] + "' failed with code " +
                      std::to_string(r.code) + ": " + r.err);
}

// ---- The virtual X server ----------------------------------------------------------

int onXError(Display *, XErrorEvent *) { return 0; } // a failed request shows in its result

int onXIoError(Display *) {
    for (pid_t pid : g_children)
        kill(pid, SIGKILL);
    std::fprintf(stderr, "e2e: FAILED: the connection to the X server broke\n");
    _exit(1);
}

class VirtualScreen {
  public:
    VirtualScreen() : log_("nestduel-e2e-xvfb") {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw Failure("pipe failed");
        // -displayfd: the server picks a free display number itself and
        // writes it here once it accepts connections.
        Launch l;
        l.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x16",
                  "-nolisten", "tcp"};
        l.stderr_file = log_.path();
        l.inherited_fd = fds[1];
        server_.emplace(l);
        close(fds[1]);
        std::string number;
        readAll(fds[0], number, Clock::now() + kStartTimeout,
                [](const std::string &s) { return s.find('\n') != std::string::npos; });
        close(fds[0]);
        if (number.find('\n') == std::string::npos)
            throw Failure("Xvfb did not start (scripts/install-deps.sh installs it): " +
                          readFile(log_.path()));
        name_ = ":" + number.substr(0, number.find('\n'));
        setenv("DISPLAY", name_.c_str(), 1); // for the tools run from here on
        XSetErrorHandler(onXError);
        XSetIOErrorHandler(onXIoError);
        display_ = XOpenDisplay(name_.c_str());
        if (!display_)
            throw Failure("cannot connect to Xvfb on " + name_);
        note("Xvfb on display " + name_);
    }
    ~VirtualScreen() {
        if (display_)
            XCloseDisplay(display_);
    }
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    Display *display() const { return display_; }
    const std::string &name() const { return name_; }

  private:
    TempFile log_;
    std::optional<Process> server_;
    std::string name_;
    Display *display_ = nullptr;
};

// ---- Pictures ----------------------------------------------------------------------

// 5-6-5 pixel values, row by row.
struct Picture {
    int w = 0, h = 0;
    std::vector<Uint16> px;
    Uint16 at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    bool operator==(const Picture &o) const { return w == o.w && h == o.h && px == o.px; }
};

struct Area {
    int x, y, w, h;
};

std::string hex(Uint16 v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", v);
    return text;
}

// "" when `got` equals `want` over the area, else where and how it differs.
std::string compareArea(const Picture &got, const Picture &want, Area a,
                        std::optional<Uint16> wantSkip = std::nullopt) {
    int differing = 0;
    std::string first;
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x) {
            const Uint16 expected = want.at(x, y);
            if ((wantSkip && expected == *wantSkip) || got.at(x, y) == expected)
                continue;
            if (differing++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                        hex(got.at(x, y)) + " instead of " + hex(expected);
        }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ, " + first;
}

// A screenshot of the window, or nothing while the server cannot give one.
std::optional<Picture> grab(Display *display, Window window) {
    XImage *image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Picture p;
    p.w = kWidth;
    p.h = kHeight;
    p.px.resize(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            p.px[static_cast<size_t>(y * kWidth + x)] =
                static_cast<Uint16>(XGetPixel(image, x, y));
    XDestroyImage(image);
    return p;
}

Picture pictureOf(SDL_Surface *s) {
    Picture p;
    p.w = s->w;
    p.h = s->h;
    p.px.resize(static_cast<size_t>(s->w * s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.px[static_cast<size_t>(y * s->w)],
                    static_cast<const Uint8 *>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 2);
    SDL_UnlockSurface(s);
    return p;
}

// A binary PPM, each 5- or 6-bit channel scaled to 8 bits.
void savePpm(const Picture &p, const std::string &path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << p.w << " " << p.h << "\n255\n";
    for (Uint16 v : p.px) {
        const char rgb[3] = {static_cast<char>(((v >> 11) & 31) * 255 / 31),
                             static_cast<char>(((v >> 5) & 63) * 255 / 63),
                             static_cast<char>((v & 31) * 255 / 31)};
        out.write(rgb, 3);
    }
    if (!out)
        throw Failure("cannot write " + path);
}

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
        SDL_Rect to{static_cast<Sint16>(x + 50 - egg->w / 2), static_cast<Sint16>(y + 50 - egg->h / 2),
                    0, 0};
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

// Under the sanitizers the game's exit is checked for leaks; those Xlib keeps
// for the life of the process are not the game's (see the file). The table of
// suppressions used would land on the game's stderr, which must stay empty.
std::string leakOptions(const std::string &root) {
    const char *given = std::getenv("LSAN_OPTIONS");
    return std::string("LSAN_OPTIONS=") + (given && *given ? std::string(given) + ":" : "") +
           "suppressions=" + root + "/tests/e2e/x11_leaks.supp:print_suppressions=0";
}

class Game {
  public:
    Game(const VirtualScreen &x, const std::string &binary, const std::string &root)
        : x_(x), errors_("nestduel-e2e-game") {
        Launch l;
        l.argv = {binary};
        l.cwd = root;
        l.env = {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=x11", leakOptions(root)};
        l.stderr_file = errors_.path();
        process_.emplace(l);
        window_ = findWindow();
        note("game window " + std::to_string(window_));
    }
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    void click(int slot) {
        int x, y;
        cellCorner(slot, x, y);
        tool({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x + 50),
              std::to_string(y + 50), "click", "1"});
    }

    // Key presses go where the pointer is (the server's default focus), so
    // the pointer is moved into the window first, onto no slot. The server
    // carries out one client's fake events in order, so the move needs no
    // --sync (which waits for a movement, in vain when the pointer is there).
    void key(const std::string &name) {
        tool({"xdotool", "mousemove", "--window", std::to_string(window_), "302", "150", "key",
              name});
    }

    Picture screenshot() {
        for (;;) {
            if (std::optional<Picture> p = grab(x_.display(), window_))
                return *p;
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    // Polls screenshots until `check` finds nothing wrong ("") and returns
    // that picture; fails with `what` and the last difference at the deadline.
    Picture waitFor(const std::string &what, const std::function<std::string(const Picture &)> &check,
                    seconds timeout = kStepTimeout) {
        const auto deadline = Clock::now() + timeout;
        std::string problem;
        for (;;) {
            requireRunning(what);
            const Picture p = screenshot();
            problem = check(p);
            if (problem.empty())
                return p;
            if (Clock::now() >= deadline)
                throw Failure("waited " + std::to_string(timeout.count()) + " s for " + what +
                              ": " + problem);
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    int waitExit() {
        const int code = process_->waitExit(kStepTimeout);
        if (code == Process::kStillRunning)
            throw Failure("the game did not end within " + std::to_string(kStepTimeout.count()) +
                          " s");
        return code;
    }

    std::string errors() const { return readFile(errors_.path()); }

  private:
    // Polled rather than searched with --sync, so that a game that ends
    // early is reported with its error text instead of a time-out.
    unsigned long findWindow() {
        const auto deadline = Clock::now() + kStartTimeout;
        for (;;) {
            requireRunning("its window");
            const ToolResult r = runTool({"xdotool", "search", "--name", "^Nest Duel$"});
            if (r.code == 0 && !r.out.empty())
                return std::stoul(r.out);
            if (Clock::now() >= deadline)
                throw Failure("no window named \"Nest Duel\" within " +
                              std::to_string(kStartTimeout.count()) + " s");
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    void requireRunning(const std::string &what) {
        if (!process_->running())
            throw Failure("the game ended (code " + std::to_string(process_->waitExit({})) +
                          ") while waiting for " + what + "; its stderr: \"" + errors() + "\"");
    }

    const VirtualScreen &x_;
    TempFile errors_;
    std::optional<Process> process_;
    unsigned long window_ = 0;
};

// ---- What the game should show ------------------------------------------------------
//
// A check looks at a screenshot and says what is wrong with it ("" for
// nothing); the script below waits for checks to pass.

using Check = std::function<std::string(const Picture &)>;

std::string both(const std::string &a, const std::string &b) {
    return a.empty() ? b : b.empty() ? a : a + "; " + b;
}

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
            {5, 5, 30}, {95, 95, 130}, {5, 95, 30}, {95, 5, 30},
            // The middle of each of the twelve lines: right, top, bottom and
            // left edges, outer ring first.
            {95, 50, 130}, {94, 50, 80}, {93, 50, 30}, {50, 5, 30}, {50, 6, 80}, {50, 7, 130},
            {50, 95, 130}, {50, 94, 80}, {50, 93, 30}, {5, 50, 30}, {6, 50, 80}, {7, 50, 130}};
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

struct Options {
    std::string binary, root, ppm;
};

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
    const Picture after = game.waitFor(
        name + ": the egg in nest " + std::to_string(nest) + ", the empty tray and \"" +
            statusAfter + "\"",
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
    const int code = game.waitExit();
    const std::string errors = game.errors();
    if (code != 0 || !errors.empty())
        throw Failure("the game ended with code " + std::to_string(code) + " (0 expected)" +
                      (errors.empty() ? "" : "; its stderr: " + errors));
}

// The game runs in another working directory.
std::string absolute(const std::string &path) {
    char *resolved = realpath(path.c_str(), nullptr);
    const std::string result = resolved ? resolved : path;
    std::free(resolved);
    return result;
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--save-ppm" && i + 1 < argc)
            o.ppm = argv[++i];
        else if (o.binary.empty())
            o.binary = absolute(arg);
        else if (o.root.empty())
            o.root = absolute(arg);
        else
            o.binary.clear(), i = argc; // unknown argument: usage
    }
    if (o.binary.empty() || o.root.empty()) {
        std::fprintf(stderr, "usage: %s GAME_BINARY REPOSITORY_ROOT [--save-ppm FILE]\n", argv[0]);
        return 2;
    }
    for (int fatal : {SIGINT, SIGTERM, SIGHUP, SIGALRM})
        ::signal(fatal, onFatalSignal);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    int result = 0;
    try {
        play(o);
        note("passed");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "e2e: FAILED: %s\n", e.what());
        result = 1;
    }
    killChildren();
    return result;
}
