/*
 * What the end-to-end tests share: a program of ours in a real window on a
 * virtual X server, driven with real mouse clicks and key presses (xdotool,
 * through the XTEST extension) and read back with XGetImage.
 *
 * The driver starts its own Xvfb with a 16-bit screen, so a window holds the
 * program's 5-6-5 pixel values unchanged and can be compared exactly with
 * what SDL and dux draw on the dummy driver in the driver's own process.
 *
 * Nothing waits a fixed time: every step polls screenshots until the
 * expected picture appears or a deadline passes, and then says what it
 * waited for and where the picture differed. Every way out (failure,
 * exception, signal, the X connection breaking) kills the program and the X
 * server; the children also die with the driver (PR_SET_PDEATHSIG).
 */
#ifndef DUX_TESTS_E2E_X_SESSION_H
#define DUX_TESTS_E2E_X_SESSION_H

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

namespace e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Generous: they only run out when something is wrong, and the program may
// run under the sanitizers on a busy machine.
inline const seconds kStepTimeout{20};
inline const seconds kStartTimeout{40};
inline const milliseconds kPollInterval{15};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline const Clock::time_point g_start = Clock::now();

inline void note(const std::string &text) {
    const auto ms = std::chrono::duration_cast<milliseconds>(Clock::now() - g_start).count();
    std::printf("e2e: %5.2f s: %s\n", static_cast<double>(ms) / 1000.0, text.c_str());
}

// ---- Child processes ---------------------------------------------------------------

// Everything started here, so that every way out can end it.
inline std::vector<pid_t> g_children;

inline void killChildren() {
    for (pid_t pid : g_children) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    g_children.clear();
}

// Asks the children to end and gives them a second (the X server removes its
// socket and lock file), then kills what is left. Only async-signal-safe calls.
inline void onFatalSignal(int number) {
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

inline std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Launch {
    std::vector<std::string> argv;
    std::string cwd;              // empty: the driver's
    std::vector<std::string> env; // "NAME=value" settings added for the child
    int stdout_fd = -1;           // -1: /dev/null
    std::string stderr_file;      // empty: /dev/null
    int inherited_fd = -1;        // one more descriptor the child keeps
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
inline bool readAll(int fd, std::string &out, Clock::time_point deadline,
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
inline ToolResult runTool(const std::vector<std::string> &argv, seconds timeout = kStepTimeout) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw Failure("pipe failed");
    Launch l;
    l.argv = argv;
    l.stdout_fd = fds[1];
    const TempFile errors("dux-e2e-tool");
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
inline void tool(const std::vector<std::string> &argv) {
    const ToolResult r = runTool(argv);
    if (r.code != 0)
        throw Failure("'" + argv[0] + " " + argv[1] + "' failed with code " +
                      std::to_string(r.code) + ": " + r.err);
}

// ---- The virtual X server ----------------------------------------------------------

inline int onXError(Display *, XErrorEvent *) { return 0; } // a failed request shows in its result

inline int onXIoError(Display *) {
    for (pid_t pid : g_children)
        kill(pid, SIGKILL);
    std::fprintf(stderr, "e2e: FAILED: the connection to the X server broke\n");
    _exit(1);
}

class VirtualScreen {
  public:
    VirtualScreen() : log_("dux-e2e-xvfb") {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw Failure("pipe failed");
        // -displayfd: the server picks a free display number itself and
        // writes it here once it accepts connections.
        Launch l;
        l.argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x16",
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

inline std::string hex(Uint16 v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", v);
    return text;
}

// "" when `got` equals `want` over the area, else where and how it differs.
inline std::string compareArea(const Picture &got, const Picture &want, Area a,
                               std::optional<Uint16> wantSkip = std::nullopt) {
    int differing = 0;
    std::string first;
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x) {
            const Uint16 expected = want.at(x, y);
            if ((wantSkip && expected == *wantSkip) || got.at(x, y) == expected)
                continue;
            if (differing++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + hex(got.at(x, y)) + " instead of " + hex(expected);
        }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ, " + first;
}

// A screenshot of the window, or nothing while the server cannot give one.
inline std::optional<Picture> grab(Display *display, Window window, int width, int height) {
    XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Picture p;
    p.w = width;
    p.h = height;
    p.px.resize(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.px[static_cast<size_t>(y * width + x)] = static_cast<Uint16>(XGetPixel(image, x, y));
    XDestroyImage(image);
    return p;
}

inline Picture pictureOf(SDL_Surface *s) {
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
inline void savePpm(const Picture &p, const std::string &path) {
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

// ---- A program in its window ----------------------------------------------------------

// Under the sanitizers a program's exit is checked for leaks; those Xlib keeps
// for the life of the process are not ours (see the file). The table of
// suppressions used would land on the program's stderr, which must stay empty.
inline std::string leakOptions(const std::string &root) {
    const char *given = std::getenv("LSAN_OPTIONS");
    return std::string("LSAN_OPTIONS=") + (given && *given ? std::string(given) + ":" : "") +
           "suppressions=" + root + "/tests/e2e/x11_leaks.supp:print_suppressions=0";
}

struct AppLaunch {
    std::vector<std::string> argv; // the binary first
    std::string cwd;               // its working directory: the repository root
    std::string title;             // the window's name, exactly
    int width, height;             // the window's size
};

class App {
  public:
    App(const VirtualScreen &x, const AppLaunch &launch)
        : x_(x), launch_(launch), errors_("dux-e2e-app") {
        Launch l;
        l.argv = launch.argv;
        l.cwd = launch.cwd;
        l.env = {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=x11", leakOptions(launch.cwd)};
        l.stderr_file = errors_.path();
        process_.emplace(l);
        window_ = findWindow();
        note("window " + std::to_string(window_));
    }
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    void click(int x, int y) {
        tool({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x),
              std::to_string(y), "click", "1"});
    }

    // Key presses go where the pointer is (the server's default focus), so
    // the pointer is moved into the window first, to (x, y). The server
    // carries out one client's fake events in order, so the move needs no
    // --sync (which waits for a movement, in vain when the pointer is there).
    void key(const std::string &name, int x, int y) {
        tool({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x),
              std::to_string(y), "key", name});
    }

    Picture screenshot() {
        for (;;) {
            if (std::optional<Picture> p =
                    grab(x_.display(), window_, launch_.width, launch_.height))
                return *p;
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    // Polls screenshots until `check` finds nothing wrong ("") and returns
    // that picture; fails with `what` and the last difference at the deadline.
    Picture waitFor(const std::string &what,
                    const std::function<std::string(const Picture &)> &check,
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
            throw Failure(launch_.title + " did not end within " +
                          std::to_string(kStepTimeout.count()) + " s");
        return code;
    }

    std::string errors() const { return readFile(errors_.path()); }

    // The program must end by itself with code 0 and nothing on stderr.
    void expectCleanExit() {
        const int code = waitExit();
        const std::string text = errors();
        if (code != 0 || !text.empty())
            throw Failure(launch_.title + " ended with code " + std::to_string(code) +
                          " (0 expected)" + (text.empty() ? "" : "; its stderr: " + text));
    }

  private:
    // Polled rather than searched with --sync, so that a program that ends
    // early is reported with its error text instead of a time-out.
    unsigned long findWindow() {
        const auto deadline = Clock::now() + kStartTimeout;
        for (;;) {
            requireRunning("its window");
            const ToolResult r =
                runTool({"xdotool", "search", "--name", "^" + launch_.title + "$"});
            if (r.code == 0 && !r.out.empty())
                return std::stoul(r.out);
            if (Clock::now() >= deadline)
                throw Failure("no window named \"" + launch_.title + "\" within " +
                              std::to_string(kStartTimeout.count()) + " s");
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    void requireRunning(const std::string &what) {
        if (!process_->running())
            throw Failure(launch_.title + " ended (code " +
                          std::to_string(process_->waitExit({})) + ") while waiting for " + what +
                          "; its stderr: \"" + errors() + "\"");
    }

    const VirtualScreen &x_;
    AppLaunch launch_;
    TempFile errors_;
    std::optional<Process> process_;
    unsigned long window_ = 0;
};

// ---- The driver ------------------------------------------------------------------------

inline std::string both(const std::string &a, const std::string &b) {
    return a.empty() ? b : b.empty() ? a : a + "; " + b;
}

// The program runs in another working directory.
inline std::string absolute(const std::string &path) {
    char *resolved = realpath(path.c_str(), nullptr);
    const std::string result = resolved ? resolved : path;
    std::free(resolved);
    return result;
}

struct Options {
    std::string binary, root, ppm;
};

// The driver's whole life: reads PROGRAM REPOSITORY_ROOT [--save-ppm FILE],
// then runs `play` with the fatal signals caught and every child ended after
// it. Returns the exit code: 0 passed, 1 failed, 2 bad arguments.
inline int drive(int argc, char **argv, const char *program,
                 const std::function<void(const Options &)> &play) {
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
        std::fprintf(stderr, "usage: %s %s REPOSITORY_ROOT [--save-ppm FILE]\n", argv[0], program);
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

} // namespace e2e

#endif
