// The game in its window, on a virtual display of the test's own (Xvfb on a
// display number it picks; skipped with a message where Xvfb is missing):
// it starts twenty times in a row, each start reaching the first screen on
// a window the display shows, and it is closed from outside five times, by
// the window manager's close (WM_DELETE_WINDOW) and by destroying the
// window, each close leaving the save written.
//
// Nothing here waits on the clock: the test waits for what it needs to see
// (the process's exit, the window's pixels), with deadlines only as a
// safety net against a game that never gets there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../rt/backend/ProcessHelpers.h"
#include "../rt/backend/Xvfb.h"
#include "Config.h"
#include "GameRun.h"
#include "db/CDbExt.h"
#include "db/SaveEnv.h"
#include "dragon/core/DgSqlite.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"
#include "rt/backend/WindowBackend.h"
#include "rt/core/Clock.h"
#include "rt/render/Surface.h"

// Xlib's macros (Bool, None, Status) clash with the game's names: last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kPlayer = "小明";
// Tall enough for the window to open at the stage's own size (640 x 960),
// so a window pixel is a stage point.
const char* const kScreen = "1280x1100x24";
// Safety nets only.
constexpr auto kDeadline = std::chrono::seconds(90);
// How often a state the test waits for is looked at.
constexpr auto kLook = std::chrono::milliseconds(20);
// The first screen's "登陆" button of slot 1, in stage points.
constexpr int kEnterX = 447, kEnterY = 149, kEnterW = 148, kEnterH = 64;

const std::string& exe() {
    static const std::string path = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    return path;
}

// The game started as a player starts it, its output kept in a file.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const fs::path& log) {
        std::vector<std::string> argv = {exe()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, argv[0].c_str(), &files, nullptr, cargv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        if (pid_ > 0) exitFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    }
    ~GameProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (exitFd_ >= 0) close(exitFd_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running() {
        if (exited_ || pid_ <= 0) return false;
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) == pid_) finish(st);
        return !exited_;
    }
    // Waits for the exit: the exit status, or -1 when the process was
    // killed by a signal or is still running at the deadline.
    int wait() {
        if (pid_ <= 0) return -1;
        auto end = std::chrono::steady_clock::now() + kDeadline;
        while (running()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return -1;
            if (exitFd_ >= 0) {
                pollfd p{exitFd_, POLLIN, 0};
                poll(&p, 1, static_cast<int>(left.count()));
            } else {
                std::this_thread::sleep_for(kLook);
            }
        }
        return status_;
    }

private:
    void finish(int st) {
        exited_ = true;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    pid_t pid_ = -1;
    int exitFd_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

// The display as another program on it sees it: the window manager that
// closes windows, a user's tool that destroys one, a pointer that clicks.
class Outside {
public:
    explicit Outside(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (!d_) return;
        // A window the test looks at may be gone by the time the server
        // reads the request (SDL makes its window anew for GL; the game
        // ends): the request fails, and the test looks again.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        root_ = DefaultRootWindow(d_);
        // Every top-level window mapped from now on is announced.
        XSelectInput(d_, root_, SubstructureNotifyMask);
        XSync(d_, False);
    }
    ~Outside() {
        if (d_) XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }

    // Top-level windows mapped since the last call (the display is the
    // test's own: they are the game's).
    int windowsMapped() {
        int n = 0;
        XSync(d_, False);
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == MapNotify) ++n;
        }
        return n;
    }

    // The viewable top-level window of the process, or 0.
    Window windowOf(pid_t pid) {
        windowsMapped();
        Atom pidAtom = XInternAtom(d_, "_NET_WM_PID", False);
        Window r = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(d_, root_, &r, &parent, &kids, &n)) return 0;
        for (unsigned i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d_, kids[i], &a) || a.map_state != IsViewable) continue;
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d_, kids[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                                   &data) == Success &&
                data && count == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = kids[i];
            if (data) XFree(data);
        }
        if (kids) XFree(kids);
        return found;
    }

    // The window's pixels in a rectangle (0xRRGGBB), empty when it cannot
    // be read.
    std::vector<uint32_t> pixels(Window w, int x, int y, int width, int height) {
        XImage* img = XGetImage(d_, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                                ZPixmap);
        if (!img) return {};
        std::vector<uint32_t> out;
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) out.push_back(static_cast<uint32_t>(XGetPixel(img, i, j)) & 0xFFFFFF);
        XDestroyImage(img);
        return out;
    }
    XWindowAttributes attributes(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        return a;
    }

    // A click of the first button at a window point, as the pointer makes it.
    void click(Window w, int x, int y) {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(d_, w, root_, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(d_, -1, rx, ry, CurrentTime);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XSync(d_, False);
    }
    // The pointer onto a window point (as a player's hand comes to it).
    bool point(Window w, int x, int y) {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(d_, w, root_, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(d_, -1, rx, ry, CurrentTime);
        XSync(d_, False);
        return true;
    }

    // What a window manager sends when the user closes the window.
    void close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d_, w, False, NoEventMask, &e);
        XSync(d_, False);
    }
    void destroy(Window w) {
        XDestroyWindow(d_, w);
        XSync(d_, False);
    }
    // What xkill does: the server closes the connection the window belongs to.
    void killClient(Window w) {
        XKillClient(d_, w);
        XSync(d_, False);
    }

private:
    Display* d_ = nullptr;
    Window root_ = 0;
};

// Looks at `ready` until it holds; false when the game ended first or the
// safety deadline passed.
bool waitFor(GameProcess& game, const std::function<bool()>& ready) {
    auto end = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        if (!game.running()) return false;
        std::this_thread::sleep_for(kLook);
    }
    return false;
}

// The stage points of a rectangle of a picture the game drew (0xRRGGBB).
std::vector<uint32_t> region(const rt::render::Surface& s, int x, int y, int width, int height) {
    std::vector<uint32_t> out;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.push_back(s.getPixel32(x + i, y + j) & 0xFFFFFF);
    return out;
}

// The stamp of the last fight in the slot's file (ms; 0 when there is
// none): entering the slot stamps it (the time away is paid from it), and
// the exit writes it.
double fightStamp(const fs::path& save) {
    auto conn = tw::DgSqlite::connect(save.string(), tw::SaveEnv::currentKey, false);
    if (!conn) return 0;
    auto st = rt::SQLStatement::make();
    st->sqlConnection = conn;
    st->text = "SELECT val FROM GDBSys WHERE id=:id;";
    st->parameters = rt::Value::object({{":id", rt::Value(tw::CDbExt::LAST_FIGHT2)}});
    st->execute();
    auto result = st->getResult();
    conn->close();
    if (!result || result->data.length() != 1) return 0;
    std::string v = result->data[0]["val"].toString();
    size_t sep = v.find(tw::TimeHelp::STAMP_SEP);
    if (sep == std::string::npos) return 0;
    return static_cast<double>(tw::DBValueHelp::decodeInt(v.substr(0, sep))) * tw::TimeHelp::STAMP_BASE +
           tw::DBValueHelp::decodeInt(v.substr(sep + std::string(tw::TimeHelp::STAMP_SEP).size()));
}

// A new save in slot 1 made by the game in-process, dated now (the window
// runs on the real clock, which must not find it in the future).
void prepareSave(const fs::path& dataDir) {
    tw::Config::resPath = TW_RES_DIR "/";
    {
        shell2::GameRun game(dataDir.string());
        game.clock = std::make_shared<rt::ManualClock>(0, static_cast<double>(rt::SystemClock().wallMs()));
        rt::setClock(game.clock);
        game.newGame(kPlayer);
        game.readDialogues();
        game.frames(3);
        game.quit();
    }
    tw::Config::resPath.clear();
}

// The slot of the save entered as a player does: once the window shows the
// first screen as `enterButton` has it (the pointer comes onto the window
// as soon as it is there), "登陆" is clicked and the slot screen goes (the
// save is loaded). The game's window, or 0 when it never got there.
Window enterTheSlot(GameProcess& game, Outside& outside, const std::vector<uint32_t>& enterButton) {
    Window w = 0;
    bool pointed = false;
    if (!waitFor(game, [&] {
            w = outside.windowOf(game.pid());
            if (w && !pointed) pointed = outside.point(w, 320, 480);
            return w && outside.pixels(w, kEnterX, kEnterY, kEnterW, kEnterH) == enterButton;
        }))
        return 0;
    XWindowAttributes a = outside.attributes(w);
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 960);
    outside.click(w, kEnterX + kEnterW / 2, kEnterY + kEnterH / 2);
    if (!waitFor(game, [&] {
            auto now = outside.pixels(w, kEnterX, kEnterY, kEnterW, kEnterH);
            return !now.empty() && now != enterButton;
        }))
        return 0;
    return w;
}

}  // namespace

TEST(GameWindow, StartsTwentyTimesAndEveryCloseFromOutsideWritesTheSave) {
    testproc::Xvfb server(kScreen);
    if (!server.ok()) GTEST_SKIP() << "the window test needs Xvfb: " << server.why();
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    Outside outside(server.display());
    ASSERT_TRUE(outside.ok());
    fs::path dir = testproc::tempDir("game-window");
    fs::path data = dir / "data";
    prepareSave(data);
    ASSERT_TRUE(fs::exists(data / "os1.m"));

    // Twenty starts in a row, each to the first screen: the slot screen
    // (frame 2), on a window the display mapped.
    std::unique_ptr<rt::render::Surface> firstScreen;
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        fs::path dump = dir / "first.json", shot = dir / "first.png", log = dir / "start.log";
        fs::remove(dump);
        GameProcess game({"--frames", "3", "--data-dir", data.string(), "--dump-stage", dump.string(), "--screenshot",
                          shot.string()},
                         log);
        ASSERT_GT(game.pid(), 0);
        int status = game.wait();
        ASSERT_EQ(status, 0) << testproc::slurp(log);
        EXPECT_GE(outside.windowsMapped(), 1) << "the window was shown";
        EXPECT_NE(testproc::slurp(dump).find("\"LoginView\""), std::string::npos) << "the slot screen";
        if (!firstScreen) {
            std::string png = testproc::slurp(shot);
            firstScreen = rt::render::Surface::decodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size());
        }
    }
    ASSERT_TRUE(firstScreen);
    const std::vector<uint32_t> enterButton = region(*firstScreen, kEnterX, kEnterY, kEnterW, kEnterH);

    // Five times: the slot entered with the pointer, then the window closed
    // from outside; a sixth time the process is sent TERM (a system's
    // shutdown, `kill`), which ends the game as a close does.
    for (int i = 1; i <= 6; ++i) {
        const bool term = i == 6;
        const bool destroy = !term && i % 2 == 0;
        SCOPED_TRACE(std::string(term ? "TERM" : destroy ? "destroyed" : "closed") + ", run " + std::to_string(i));
        fs::path log = dir / ("close" + std::to_string(i) + ".log");
        const double before = fightStamp(data / "os1.m");
        ASSERT_GT(before, 0);
        GameProcess game({"--data-dir", data.string()}, log);
        ASSERT_GT(game.pid(), 0);
        // The window shows the first screen as the starts above drew it.
        Window w = enterTheSlot(game, outside, enterButton);
        ASSERT_NE(w, 0u) << testproc::slurp(log);
        if (term)
            kill(game.pid(), SIGTERM);
        else if (destroy)
            outside.destroy(w);
        else
            outside.close(w);
        EXPECT_EQ(game.wait(), 0) << testproc::slurp(log);
        EXPECT_GT(fightStamp(data / "os1.m"), before) << "the save was written";
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The display's connection lost while a save is open: another client closes
// the game's connection (xkill), or the X server ends. The game ends with
// the status for a lost display and one line saying so, and the save was
// written first (its fight stamp moved forward). Xlib used to end the game
// with status 1 and "X connection to :N broken", the save not written.
TEST(GameWindow, ALostDisplayStillWritesTheSave) {
    testproc::Xvfb server(kScreen);
    if (!server.ok()) GTEST_SKIP() << "the window test needs Xvfb: " << server.why();
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    fs::path dir = testproc::tempDir("game-window-lost");
    fs::path data = dir / "data";
    prepareSave(data);
    // The first screen as the game draws it.
    fs::path shot = dir / "first.png";
    {
        GameProcess first({"--frames", "3", "--data-dir", data.string(), "--screenshot", shot.string()},
                          dir / "first.log");
        ASSERT_EQ(first.wait(), 0) << testproc::slurp(dir / "first.log");
    }
    const std::string png = testproc::slurp(shot);
    auto firstScreen = rt::render::Surface::decodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    ASSERT_TRUE(firstScreen);
    const std::vector<uint32_t> enterButton = region(*firstScreen, kEnterX, kEnterY, kEnterW, kEnterH);

    for (bool serverEnds : {false, true}) {
        SCOPED_TRACE(serverEnds ? "the server ended" : "the connection closed");
        // The server that ends is one of this run's own.
        std::unique_ptr<testproc::Xvfb> own;
        if (serverEnds) {
            own = std::make_unique<testproc::Xvfb>(kScreen);
            ASSERT_TRUE(own->ok()) << own->why();
        }
        const std::string display = own ? own->display() : server.display();
        setenv("DISPLAY", display.c_str(), 1);
        auto outside = std::make_unique<Outside>(display);
        ASSERT_TRUE(outside->ok());
        fs::path log = dir / (serverEnds ? "ended.log" : "killed.log");
        const double before = fightStamp(data / "os1.m");
        ASSERT_GT(before, 0);
        GameProcess game({"--data-dir", data.string()}, log);
        ASSERT_GT(game.pid(), 0);
        Window w = enterTheSlot(game, *outside, enterButton);
        ASSERT_NE(w, 0u) << testproc::slurp(log);
        if (serverEnds) {
            // The test's own connection goes before its server does.
            outside.reset();
            own->stop();
        } else {
            outside->killClient(w);
        }
        EXPECT_EQ(game.wait(), rt::WindowBackend::kDisplayLostStatus) << testproc::slurp(log);
        const std::string said = testproc::slurp(log);
        const std::string line = "tarnwick: the connection to the display " + display + " was lost";
        EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(said.find(line), said.rfind(line)) << "said once: " << said;
        EXPECT_EQ(said.find("X connection to"), std::string::npos) << said;
        EXPECT_GT(fightStamp(data / "os1.m"), before) << "the save was written";
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
