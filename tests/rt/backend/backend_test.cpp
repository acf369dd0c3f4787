// Backends: showAll placement, key codes, headless frames, screenshots and
// simulated suspends, byte-identical runs of the executable (its --suspend
// option and exit statuses), and the SDL window and clipboard under an Xvfb
// server that the test starts itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ProcessHelpers.h"
#include "XProxy.h"
#include "Xvfb.h"
#include "PeerPump.h"
#include "TcpPeer.h"
#include "rt/backend/Backend.h"
#include "rt/backend/KeyMap.h"
#include "rt/backend/Viewport.h"
#include "rt/backend/WindowBackend.h"
#include "rt/core/Clock.h"
#include "rt/display/Events.h"
#include "rt/display/Filters.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/net/Socket.h"
#include "rt/platform/NativeApplication.h"
#include "rt/render/Surface.h"

// Xlib's macros (Bool, None, ...) clash with runtime names: included last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace rt;
namespace fs = std::filesystem;

namespace {

// A scene with shapes, transparency, text and a glow, drawn the same way
// every time.
void buildScene(Stage& stage) {
    stage.setColor(0x203040);
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0xE0544B);
    s->graphics().drawRoundRect(40, 40, 300, 200, 40);
    s->graphics().beginFill(0x4BB4E0, 0.6);
    s->graphics().drawCircle(400, 300, 150);
    stage.addChild(s);
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("Arial", 36.0, 0xFFFFFFu));
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setHtmlText("塔恩威克 <font color='#FFD24A'>Tarnwick</font>");
    tf->setX(60);
    tf->setY(600);
    tf->setFilters({std::make_shared<GlowFilter>(0x000000, 1.0, 3, 3, 4, 1)});
    stage.addChild(tf);
}

using testproc::Xvfb;
using testproc::XProxy;
using testproc::exitStatus;
using testproc::runCapture;
using testproc::slurp;

fs::path tempDir(const std::string& name) { return testproc::tempDir("backend-" + name); }

// Reads the window's pixels from the X server (0xRRGGBB).
std::vector<uint32_t> windowPixels(SDL_Window* w, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* d = info.info.x11.display;
    XSync(d, False);
    XImage* img = XGetImage(d, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!img) return {};
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF);
    XDestroyImage(img);
    return out;
}

}  // namespace

TEST(Viewport, ShowAllLetterbox) {
    struct Case {
        double ww, wh;
        double scale, x, y;
    };
    const Case cases[] = {
        {640, 960, 1, 0, 0},       // exact
        {1280, 960, 1, 320, 0},    // wide: bars left and right
        {320, 960, 0.5, 0, 240},   // tall: bars above and below
        {1280, 1920, 2, 0, 0},     // doubled
        {1170, 2532, 1170.0 / 640, 0, (2532 - 960 * (1170.0 / 640)) / 2},
    };
    for (const auto& c : cases) {
        ShowAllViewport v = computeShowAll(c.ww, c.wh, 640, 960);
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.ww << "x" << c.wh;
        EXPECT_DOUBLE_EQ(v.x, c.x) << c.ww << "x" << c.wh;
        EXPECT_DOUBLE_EQ(v.y, c.y) << c.ww << "x" << c.wh;
    }
    ShowAllViewport v = computeShowAll(1280, 960, 640, 960);
    Point p = v.windowToStage(330, 10);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 10);
}

TEST(KeyMap, CodesOfTheOriginal) {
    EXPECT_EQ(keyCodeFromSdl(SDLK_a), 65u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_l), 76u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_5), 53u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_ESCAPE), Keyboard::BACK);
    EXPECT_EQ(keyCodeFromSdl(SDLK_RETURN), 13u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_LEFT), 37u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_DOWN), 40u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_F1), 112u);
    EXPECT_EQ(charCodeFromSdl(SDLK_a, true), static_cast<uint32_t>('A'));
    EXPECT_EQ(charCodeFromSdl(SDLK_a, false), static_cast<uint32_t>('a'));
}

TEST(Headless, FramesFollowTheSteppedClock) {
    auto clock = std::make_shared<ManualClock>(1000);
    setClock(clock);
    auto stage = std::make_shared<Stage>(64, 48);
    stage->setFrameRate(30);
    std::vector<int64_t> times;
    stage->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) { times.push_back(getTimer()); }));
    HeadlessBackend backend(*stage, clock);
    for (int i = 0; i < 4; ++i) backend.step();
    EXPECT_EQ(times, (std::vector<int64_t>{1000, 1033, 1066, 1100}));
    EXPECT_EQ(backend.frame().width(), 64);
    setClock(std::make_shared<SystemClock>());

    EXPECT_EQ(numberedScreenshotPath("out/frame.png", 60), "out/frame-000060.png");
    EXPECT_EQ(numberedScreenshotPath("a.b/shot", 7), "a.b/shot-000007.png");
}

// The headless frame is drawn when looked at: after steps nobody looked at
// (shapes moved, recoloured, added and removed in them), it is the frame a
// backend drawing every step shows, pixel for pixel.
TEST(Headless, AFrameDrawnWhenLookedAtIsTheOneDrawnAtEveryStep) {
    auto scene = [](bool lookEveryStep) {
        auto stage = std::make_shared<Stage>(96, 64);
        auto mover = std::make_shared<Sprite>();
        mover->graphics().beginFill(0xE0544B);
        mover->graphics().drawRect(0, 0, 20, 14);
        stage->addChild(mover);
        std::shared_ptr<Sprite> passer;
        int frame = 0;
        stage->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) {
            ++frame;
            mover->setX(3.0 * frame);
            mover->setY(frame % 5 * 7.0);
            if (frame % 4 == 0) {
                mover->graphics().clear();
                mover->graphics().beginFill(frame % 8 == 0 ? 0x4BB4E0 : 0x40A060, 0.7);
                mover->graphics().drawCircle(10, 7, 9);
            }
            if (frame == 3) {
                passer = std::make_shared<Sprite>();
                passer->graphics().beginFill(0x202020);
                passer->graphics().drawRect(50, 30, 30, 20);
                stage->addChild(passer);
            }
            if (frame == 9) stage->removeChild(passer);
        }));
        HeadlessBackend backend(*stage);
        std::vector<uint32_t> pixels;
        for (int i = 0; i < 12; ++i) {
            backend.step();
            if (lookEveryStep || i == 6) backend.frame();
        }
        const render::Surface& f = backend.frame();
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) pixels.push_back(f.getPixel32(x, y));
        return pixels;
    };
    const std::vector<uint32_t> everyStep = scene(true), looked = scene(false);
    ASSERT_EQ(everyStep.size(), 96u * 64u);
    EXPECT_TRUE(everyStep == looked);
    EXPECT_NE(std::count(everyStep.begin(), everyStep.end(), everyStep.front()), static_cast<long>(everyStep.size()));
}

// A frame waits, in real time and with the clock still, for the answer a
// socket owes. The peer (a thread here) answers only once the frame has
// begun waiting, so a frame that did not wait would miss it; the answer
// arrives at the last frame's time, before the next frame runs.
TEST(Headless, AFrameWaitsForTheAnswerAPeerOwes) {
    auto clock = std::make_shared<ManualClock>(1000);
    setClock(clock);
    auto stage = std::make_shared<Stage>(32, 32);
    stage->setFrameRate(30);
    tw::peers::TcpPeer peer;
    std::promise<void> waiting;
    std::future<void> frameWaits = waiting.get_future();
    std::thread server([&peer, &frameWaits] {
        if (!peer.accept(tw::peers::kPatienceMs) || peer.receive(3, tw::peers::kPatienceMs) != "ask") return;
        if (frameWaits.wait_for(std::chrono::milliseconds(tw::peers::kPatienceMs)) != std::future_status::ready) return;
        peer.send("answer");
    });
    auto s = Socket::make();
    bool asked = false;
    bool told = false;
    s->setAnswerOwed([&] {
        if (!asked) return false;
        if (!told) {
            told = true;
            waiting.set_value();
        }
        return s->bytesAvailable() < 6;
    });
    std::vector<int64_t> dataAt;
    s->addEventListener("socketData", Handler::fn([&](Event&) { dataAt.push_back(getTimer()); }));
    HeadlessBackend backend(*stage, clock);
    s->connect("127.0.0.1", peer.port());
    backend.step();
    EXPECT_TRUE(s->connected()) << "the connection is made before the frame";
    s->writeUTFBytes("ask");
    s->flush();
    asked = true;
    backend.step();
    EXPECT_EQ(s->readUTFBytes(s->bytesAvailable()), "answer");
    EXPECT_EQ(dataAt, std::vector<int64_t>{1000});
    EXPECT_EQ(getTimer(), 1033);
    if (!told) waiting.set_value();
    server.join();
    s->close();
    setClock(std::make_shared<SystemClock>());
}

TEST(Headless, PeriodicScreenshotsAndExit) {
    auto clock = std::make_shared<ManualClock>(0);
    setClock(clock);
    NativeApplication::nativeApplication()->reset();
    auto stage = std::make_shared<Stage>(32, 32);
    stage->setFrameRate(30);
    buildScene(*stage);
    fs::path dir = tempDir("shots");
    RunOptions opts;
    opts.frames = 10;
    opts.screenshot = (dir / "s.png").string();
    opts.screenshotEvery = 4;
    HeadlessBackend backend(*stage, clock);
    std::string err;
    ASSERT_TRUE(backend.run(opts, &err)) << err;
    EXPECT_TRUE(fs::exists(dir / "s-000004.png"));
    EXPECT_TRUE(fs::exists(dir / "s-000008.png"));
    EXPECT_FALSE(fs::exists(dir / "s-000010.png"));

    // An exit request ends the run.
    int frames = 0;
    stage->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) {
                                if (++frames == 3) NativeApplication::nativeApplication()->exit(0);
                            }));
    opts.frames = -1;
    opts.screenshot.clear();
    HeadlessBackend again(*stage, clock);
    ASSERT_TRUE(again.run(opts, &err));
    EXPECT_EQ(again.framesRun(), 3);
    NativeApplication::nativeApplication()->reset();
    setClock(std::make_shared<SystemClock>());
    fs::remove_all(dir);
}

TEST(Headless, SimulatedSuspendMovesTheClockOnce) {
    const double wall0 = 1767225600000.0;
    auto clock = std::make_shared<ManualClock>(1000, wall0);
    setClock(clock);
    auto app = NativeApplication::nativeApplication();
    app->reset();
    auto stage = std::make_shared<Stage>(32, 32);
    stage->setFrameRate(30);
    std::vector<int64_t> times;
    std::vector<double> dates;
    stage->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) {
                                times.push_back(getTimer());
                                dates.push_back(dateNow());
                            }));
    std::vector<std::pair<std::string, int64_t>> seen;
    auto note = Handler::fn([&](Event& e) { seen.emplace_back(e.type(), getTimer()); });
    app->addEventListener(Event::DEACTIVATE, note);
    app->addEventListener(Event::ACTIVATE, note);

    RunOptions opts;
    opts.frames = 6;
    opts.suspendAfterFrame = 3;
    opts.suspendMs = 5000;
    HeadlessBackend backend(*stage, clock);
    std::string err;
    ASSERT_TRUE(backend.run(opts, &err)) << err;
    EXPECT_EQ(backend.framesRun(), 6);
    // One jump of 5000 ms between frames 3 and 4; the frames keep their
    // spacing (33, 33, 34 ms) on both sides of it.
    EXPECT_EQ(times, (std::vector<int64_t>{1000, 1033, 1066, 6100, 6133, 6166}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("deactivate"), int64_t{1066}));
    EXPECT_EQ(seen[1], std::make_pair(std::string("activate"), int64_t{6066}));
    EXPECT_TRUE(app->active());
    ASSERT_EQ(dates.size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(dates[i], wall0 + static_cast<double>(times[i] - 1000)) << i;

    // Later frames go on from there, one interval at a time.
    backend.step();
    EXPECT_EQ(times.back(), 6200);

    // A suspend sent straight to the application (not through the backend)
    // moves the schedule just the same: no frozen clock, no going back.
    app->simulateSuspend(60000);
    EXPECT_EQ(getTimer(), 66200);
    backend.step();
    backend.step();
    EXPECT_EQ(times[times.size() - 2], 66233);
    EXPECT_EQ(times.back(), 66266);

    // Before the first frame (F = 0), and a suspend of 0 ms moves nothing.
    seen.clear();
    times.clear();
    HeadlessBackend fresh(*stage, clock);
    opts.frames = 2;
    opts.suspendAfterFrame = 0;
    opts.suspendMs = 1000;
    ASSERT_TRUE(fresh.run(opts, &err)) << err;
    EXPECT_EQ(times, (std::vector<int64_t>{67266, 67299}));
    EXPECT_EQ(seen.size(), 2u);
    fresh.suspend(0);
    EXPECT_EQ(getTimer(), 67299);
    EXPECT_EQ(seen.size(), 4u);

    app->reset();
    setClock(std::make_shared<SystemClock>());
}

TEST(Headless, ExitOnDeactivateEndsTheRunThere) {
    auto clock = std::make_shared<ManualClock>(0);
    setClock(clock);
    auto app = NativeApplication::nativeApplication();
    app->reset();
    bool activated = false;
    app->addEventListener(Event::DEACTIVATE, Handler::fn([&](Event&) { app->exit(0); }));
    app->addEventListener(Event::ACTIVATE, Handler::fn([&](Event&) { activated = true; }));
    auto stage = std::make_shared<Stage>(16, 16);
    stage->setFrameRate(30);
    HeadlessBackend backend(*stage, clock);
    RunOptions opts;
    opts.frames = 10;
    opts.suspendAfterFrame = 2;
    opts.suspendMs = 5000;
    ASSERT_TRUE(backend.run(opts));
    EXPECT_EQ(backend.framesRun(), 2);
    EXPECT_EQ(getTimer(), 33);  // the clock stays where the last frame ran
    EXPECT_FALSE(activated);
    app->reset();
    setClock(std::make_shared<SystemClock>());
}

TEST(Headless, NewFrameRateCountsFromTheLastFrame) {
    auto clock = std::make_shared<ManualClock>(0);
    setClock(clock);
    auto stage = std::make_shared<Stage>(16, 16);
    stage->setFrameRate(30);
    std::vector<int64_t> times;
    stage->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) {
                                times.push_back(getTimer());
                                if (times.size() == 4) stage->setFrameRate(10);
                            }));
    HeadlessBackend backend(*stage, clock);
    for (int i = 0; i < 7; ++i) backend.step();
    // 30 fps up to frame 4 (at 100 ms), then 100 ms apart from there.
    EXPECT_EQ(times, (std::vector<int64_t>{0, 33, 66, 100, 200, 300, 400}));
    setClock(std::make_shared<SystemClock>());
}

TEST(Executable, SameSeedAndFramesGiveIdenticalPngs) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::path dir = tempDir("exe");
    auto runOnce = [&](const std::string& name) {
        std::string cmd = "'" + exe + "' --demo --headless --seed 7 --frames 45 --data-dir '" + (dir / "data").string() +
                          "' --screenshot '" + (dir / name).string() + "' > /dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(runOnce("a.png"), 0);
    ASSERT_EQ(runOnce("b.png"), 0);
    std::string a = slurp(dir / "a.png"), b = slurp(dir / "b.png");
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
    // More frames give a different picture (the scene moves).
    std::string cmd = "'" + exe + "' --demo --headless --seed 7 --frames 46 --data-dir '" + (dir / "data").string() +
                      "' --screenshot '" + (dir / "c.png").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(slurp(dir / "c.png"), a);
    // Bad options and a missing display are one-line failures; a window that
    // cannot be opened has its own status (3), on which `make run` falls
    // back to a headless run, also when DISPLAY names no server.
    EXPECT_EQ(exitStatus("'" + exe + "' --frames x > /dev/null 2>&1"), 2);
    EXPECT_EQ(exitStatus("env -u DISPLAY -u WAYLAND_DISPLAY '" + exe + "' > /dev/null 2>&1"), 3);
    EXPECT_EQ(exitStatus("env -u WAYLAND_DISPLAY DISPLAY=:64999 SDL_VIDEODRIVER=x11 '" + exe + "' > /dev/null 2>&1"), 3);
    // Left to choose, SDL falls back to a driver that shows nothing; that is
    // no window either (a run that got one anyway stops after a few frames).
    EXPECT_EQ(exitStatus("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:64999 '" + exe +
                         "' --demo --frames 5 > /dev/null 2>&1"),
              3);
    std::string line = runCapture("env -u DISPLAY -u WAYLAND_DISPLAY '" + exe + "' 2>&1 >/dev/null");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    fs::remove_all(dir);
}

// SDL2, libcurl and SQLCipher are opened when a window, a transfer or a
// database is first wanted: a headless start of the game runs with all three
// made unloadable (a broken file of each name found first on the library
// path), and a window run without a
// loadable SDL2 is the no-window status (3) that `make run` falls back on,
// with one line naming the library.
TEST(Executable, OpensTheWindowHttpAndDatabaseLibrariesOnlyWhenWanted) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::path dir = tempDir("libs");
    fs::create_directories(dir / "libs");
    std::ofstream(dir / "libs" / TW_SDL2_SONAME) << "not a library";
    std::ofstream(dir / "libs" / TW_CURL_SONAME) << "not a library";
    std::ofstream(dir / "libs" / TW_SQLCIPHER_SONAME) << "not a library";
    std::string env = "env -u WAYLAND_DISPLAY LD_LIBRARY_PATH='" + (dir / "libs").string() + "' ";
    EXPECT_EQ(exitStatus(env + "'" + exe + "' --headless --frames 2 --data-dir '" + (dir / "data").string() +
                         "' > /dev/null 2>&1"),
              0);
    std::string window = env + "DISPLAY=:0 '" + exe + "' --frames 2 --data-dir '" +
                         (dir / "data").string() + "'";
    EXPECT_EQ(exitStatus(window + " > /dev/null 2>&1"), 3);
    std::string err = runCapture(window + " 2>&1 >/dev/null");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(std::string("cannot load ") + TW_SDL2_SONAME), std::string::npos) << err;
    fs::remove_all(dir);
}

// Numeric options take decimal digits only, within their range; everything
// else (signs, blanks, values past the range that used to be clamped into an
// endless run) is one line on stderr and status 2. A data folder that is a
// file is refused the same way.
TEST(Executable, NumericOptionsAreStrict) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::path dir = tempDir("strict");
    std::ofstream(dir / "a-file") << "x";
    struct Case {
        std::string args;
        int status;
    };
    const std::vector<Case> cases = {
        {"--frames 3", 0},
        {"--frames 0", 0},
        {"--frames ' 5'", 2},
        {"--frames +5", 2},
        {"--frames -5", 2},
        {"--frames 5x", 2},
        {"--frames 0x10", 2},
        {"--frames ''", 2},
        {"--frames 1000000000001", 2},
        {"--frames 99999999999999999999", 2},
        {"--frames 3 --seed 18446744073709551615", 0},
        {"--frames 3 --seed 18446744073709551616", 2},
        {"--frames 3 --seed ' 7'", 2},
        {"--frames 3 --seed +7", 2},
        {"--frames 3 --screenshot-every ' 2' --screenshot x.png", 2},
        {"--frames 3 --screenshot-every 0 --screenshot x.png", 2},
        {"--frames 3 --data-dir '" + (dir / "a-file").string() + "'", 2},
        // An option given twice is refused rather than letting one win.
        {"--frames 3 --frames 5", 2},
        {"--frames 3 --seed 1 --seed 1", 2},
        {"--frames 3 --headless", 2},
        {"--frames 3 -h --help", 2},
    };
    for (const auto& c : cases) {
        std::string cmd = "'" + exe + "' --demo --headless " + c.args;
        if (c.args.find("--data-dir") == std::string::npos) cmd += " --data-dir '" + (dir / "data").string() + "'";
        EXPECT_EQ(exitStatus(cmd + " > /dev/null 2>&1"), c.status) << c.args;
        if (c.status != 2) continue;
        std::string err = runCapture(cmd + " 2>&1 >/dev/null");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
        EXPECT_EQ(err.rfind("tarnwick: ", 0), 0u) << err;
    }
    std::string err = runCapture("'" + exe + "' --headless --frames 1 --data-dir '" + (dir / "a-file").string() +
                                 "' 2>&1 >/dev/null");
    EXPECT_NE(err.find("a-file is a file, not a folder"), std::string::npos) << err;
    // A launch that writes nothing leaves no data folder behind.
    EXPECT_FALSE(fs::exists(dir / "data"));
    // A folder that cannot be written is named at once (the game still runs).
    // The tests run as root, whom no folder mode stops: this run is the
    // unprivileged user "nobody", for whom a folder of root's is read-only.
    if (geteuid() == 0 && exitStatus("command -v setpriv > /dev/null") == 0) {
        fs::create_directories(dir / "ro");
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        std::string ro = (dir / "ro").string();
        std::string cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups '" + exe +
                          "' --demo --headless --frames 1 --data-dir '" + ro + "'";
        EXPECT_EQ(exitStatus(cmd + " > /dev/null 2>&1"), 0);
        err = runCapture(cmd + " 2>&1 >/dev/null");
        EXPECT_NE(err.find("the data folder " + ro + " cannot be written"), std::string::npos) << err;
    }
    fs::remove_all(dir);
}

// Launch parameters take the known names with values in their range (a
// frame rate of 0 or below ran the window at 0.01 frames a second); an
// unknown name is named with the known ones. An input script that is a
// folder is named as one. Each refusal is one line on stderr and status 2.
TEST(Executable, LaunchParametersAndTheInputScriptAreChecked) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::path dir = tempDir("params");
    fs::create_directories(dir / "scripts");
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"--param GAME_FPS=60", 0, ""},
        {"--param GAME_FPS=1 --param tipDelay=0", 0, ""},
        // A name given twice is refused like any option given twice.
        {"--param GAME_FPS=30 --param GAME_FPS=60", 2, "--param GAME_FPS is given more than once"},
        {"--param tipDelay=0 --param GAME_FPS=30 --param tipDelay=0", 2, "--param tipDelay is given more than once"},
        {"--param GAME_FPS=0", 2, "GAME_FPS must be a whole number from 1 to 120"},
        {"--param GAME_FPS=-5", 2, "GAME_FPS must be a whole number from 1 to 120"},
        {"--param GAME_FPS=121", 2, "GAME_FPS must be a whole number from 1 to 120"},
        {"--param GAME_FPS=0.5", 2, "GAME_FPS must be a whole number"},
        {"--param GAME_FPS=", 2, "GAME_FPS must be a whole number"},
        {"--param tipDelay=0", 0, ""},
        {"--param tipDelay=99999999999", 2, "tipDelay must be a whole number from 0 to 60000"},
        {"--param tipFollowMove=false", 0, ""},
        {"--param tipFollowMove=no", 2, "tipFollowMove must be true or false"},
        {"--param FPS=30", 2, "unknown launch parameter FPS (known: GAME_FPS, MOVIE_INTERVAL,"},
        {"--param uiPath=/etc/passwd", 2, "unknown launch parameter uiPath"},
        {"--input '" + (dir / "scripts").string() + "'", 2, (dir / "scripts").string() + " is a folder, not a script file"},
    };
    for (const auto& c : cases) {
        std::string cmd = "'" + exe + "' --demo --headless --frames 3 --data-dir '" + (dir / "data").string() + "' " + c.args;
        EXPECT_EQ(exitStatus(cmd + " > /dev/null 2>&1"), c.status) << c.args;
        if (c.status != 2) continue;
        std::string err = runCapture(cmd + " 2>&1 >/dev/null");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
        EXPECT_EQ(err.rfind("tarnwick: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << ": " << err;
    }
    // An unknown name of 100,000 characters is cut, not echoed whole.
    std::string err = runCapture("'" + exe + "' --demo --headless --frames 3 --data-dir '" + (dir / "data").string() +
                                 "' --param " + std::string(100000, 'N') + "=1 2>&1 >/dev/null");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.size();
    EXPECT_LT(err.size(), 1000u);
    EXPECT_NE(err.find("unknown launch parameter NNN"), std::string::npos) << err.substr(0, 300);
    EXPECT_NE(err.find("(100000 bytes)"), std::string::npos) << err.substr(0, 300);
    fs::remove_all(dir);
}

TEST(Executable, SuspendOption) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::path dir = tempDir("suspend");
    auto shot = [&](const std::string& name, const std::string& extra) {
        std::string cmd = "'" + exe + "' --demo --headless --seed 7 --frames 45 --data-dir '" + (dir / "data").string() +
                          "' --screenshot '" + (dir / name).string() + "' " + extra + " > /dev/null 2>&1";
        return exitStatus(cmd);
    };
    ASSERT_EQ(shot("plain.png", ""), 0);
    ASSERT_EQ(shot("s1.png", "--suspend 10:5000"), 0);
    ASSERT_EQ(shot("s2.png", "--suspend 10:5000"), 0);
    // The same suspend gives the same pictures. The demo's one-second
    // timer shows 2 after the suspend (it fired once on waking, no
    // catch-up, and once more a second later) where the plain run shows 1;
    // a clock frozen by the suspend would show 1 as well.
    std::string plain = slurp(dir / "plain.png"), s1 = slurp(dir / "s1.png");
    EXPECT_GT(s1.size(), 1000u);
    EXPECT_EQ(s1, slurp(dir / "s2.png"));
    EXPECT_TRUE(s1 != plain) << "the suspend left no trace in the picture";
    // Before the first frame and at the last one are allowed.
    EXPECT_EQ(shot("s3.png", "--suspend 0:1"), 0);
    EXPECT_EQ(shot("s4.png", "--suspend 45:0"), 0);

    // Bad values: one plain line on stderr and status 2.
    const std::vector<std::string> bad = {"--suspend",          "--suspend 10",       "--suspend :5",
                                          "--suspend 10:",      "--suspend x:5",      "--suspend 10:5s",
                                          "--suspend -1:5",     "--suspend 10:-5",    "--suspend +3:5",
                                          "--suspend 10:5:6",   "--suspend ' 10:5'",  "--suspend 46:100",
                                          "--suspend 1:99999999999999999999",        "--suspend 1:3155760000001"};
    for (const auto& b : bad) {
        std::string cmd = "'" + exe + "' --demo --headless --frames 45 --data-dir '" + (dir / "data").string() + "' " + b;
        EXPECT_EQ(exitStatus(cmd + " > /dev/null 2>&1"), 2) << b;
        std::string err = runCapture(cmd + " 2>&1 >/dev/null");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << b << ": " << err;
        EXPECT_EQ(err.rfind("tarnwick: ", 0), 0u) << err;
    }
    // A window run cannot pretend to sleep.
    EXPECT_EQ(exitStatus("'" + exe + "' --suspend 1:5 > /dev/null 2>&1"), 2);
    fs::remove_all(dir);
}

TEST(Window, PresentsTheHeadlessFrameAndMapsInput) {
    Xvfb server;
    if (!server.ok()) GTEST_SKIP() << "window test skipped: " << server.why();
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    NativeApplication::nativeApplication()->reset();
    auto clock = std::make_shared<ManualClock>(0);
    setClock(clock);

    // The same scene drawn headless and in a 640 x 960 window.
    auto reference = std::make_shared<Stage>(640, 960);
    buildScene(*reference);
    HeadlessBackend headless(*reference, clock);
    headless.step();

    auto stage = std::make_shared<Stage>(640, 960);
    buildScene(*stage);
    {
        std::string why;
        ASSERT_TRUE(WindowBackend::displayAvailable(&why)) << why;
        WindowBackend window(*stage);
        WindowBackend::Options o;
        o.width = 640;
        o.height = 960;
        o.renderer = "software";
        std::string err;
        ASSERT_TRUE(window.open(o, &err)) << err;
        window.pumpEvents();
        window.step();
        window.pumpEvents();
        window.present();
        auto pixels = windowPixels(window.window(), 640, 960);
        ASSERT_EQ(pixels.size(), 640u * 960u);
        size_t differ = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixels[static_cast<size_t>(y) * 640 + x] != (headless.frame().getPixel32(x, y) & 0xFFFFFF)) ++differ;
        EXPECT_EQ(differ, 0u);

        // Letterboxed: a 1280 x 960 window shows the stage in the middle
        // and maps the pointer back to stage coordinates.
        // (Kept on the screen: X can only read back what is visible.)
        int resizes = 0;
        stage->addEventListener(Event::RESIZE, Handler::fn([&](Event&) { ++resizes; }));
        SDL_SetWindowPosition(window.window(), 0, 0);
        SDL_SetWindowSize(window.window(), 1280, 960);
        window.pumpEvents();
        EXPECT_EQ(resizes, 1);
        ShowAllViewport vp = window.viewport();
        EXPECT_DOUBLE_EQ(vp.x, 320);
        EXPECT_DOUBLE_EQ(vp.scale, 1);
        window.present();
        auto wide = windowPixels(window.window(), 1280, 960);
        ASSERT_EQ(wide.size(), 1280u * 960u);
        EXPECT_EQ(wide[10 * 1280 + 10], 0u);                      // black bar
        EXPECT_EQ(wide[100 * 1280 + 320 + 100], 0xE0544Bu);       // the rounded rectangle
        double clickX = -1, clickY = -1;
        stage->addEventListener(MouseEvent::CLICK, Handler::fn([&](MouseEvent& e) {
                                    clickX = e.stageX;
                                    clickY = e.stageY;
                                }));
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 420;
        e.button.y = 150;
        window.handleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        window.handleEvent(e);
        EXPECT_DOUBLE_EQ(clickX, 100);
        EXPECT_DOUBLE_EQ(clickY, 150);

        // Typed text reaches a focused input field; Escape is the back key.
        auto field = std::make_shared<TextField>();
        field->setType(TextFieldType::INPUT);
        stage->addChild(field);
        stage->setFocus(field);
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", "你好");
        window.handleEvent(e);
        EXPECT_EQ(field->text(), "你好");
        uint32_t backKey = 0;
        NativeApplication::nativeApplication()->addEventListener(
            KeyboardEvent::KEY_DOWN, Handler::fn([&](KeyboardEvent& k) { backKey = k.keyCode; }));
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        window.handleEvent(e);
        EXPECT_EQ(backKey, Keyboard::BACK);

        // Closing the window is the application's exit, after "exiting".
        bool exitingSeen = false;
        NativeApplication::nativeApplication()->addEventListener(Event::EXITING,
                                                                 Handler::fn([&](Event&) { exitingSeen = true; }));
        e = SDL_Event{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        EXPECT_FALSE(window.pumpEvents());
        EXPECT_TRUE(exitingSeen);
        EXPECT_TRUE(window.exiting());
    }
    NativeApplication::nativeApplication()->reset();
    setClock(std::make_shared<SystemClock>());
}

TEST(Window, ClipboardTakesChineseText) {
    Xvfb server;
    if (!server.ok()) GTEST_SKIP() << "clipboard test skipped: " << server.why();
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    NativeApplication::nativeApplication()->reset();
    auto stage = std::make_shared<Stage>(64, 96);
    {
        WindowBackend window(*stage);
        // No window, no clipboard.
        EXPECT_FALSE(window.setClipboardText("早"));
        WindowBackend::Options o;
        o.width = 64;
        o.height = 96;
        o.renderer = "software";
        std::string err;
        ASSERT_TRUE(window.open(o, &err)) << err;
        const std::string text = "[info] 宠物升级！当前等级：12\n[warn] 塔恩威克 😀 \"复制\" <b>&amp;</b>";
        ASSERT_TRUE(window.setClipboardText(text)) << SDL_GetError();
        EXPECT_TRUE(SDL_HasClipboardText());
        char* back = SDL_GetClipboardText();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back), text);
        SDL_free(back);
        // A later copy replaces the earlier one.
        ASSERT_TRUE(window.setClipboardText("日志"));
        back = SDL_GetClipboardText();
        EXPECT_EQ(std::string(back ? back : ""), "日志");
        SDL_free(back);
    }
    NativeApplication::nativeApplication()->reset();
}

// A display that is there but refuses a connection now and then (a busy
// server) is asked once more before the window gives up; one that keeps
// refusing is given up after that second try, saying that no display
// answers at its name (SDL's own word was "x11 not available"). The
// executable starts on a display that refuses its first connection (it
// used to end with status 3, "cannot open the display: x11 not available").
TEST(Window, ADisplayThatRefusesAConnectionIsAskedOnceMore) {
    Xvfb server;
    if (!server.ok()) GTEST_SKIP() << "window test skipped: " << server.why();
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    {
        XProxy once(server.socketPath(), {1, -1});
        ASSERT_TRUE(once.ok());
        setenv("DISPLAY", once.display().c_str(), 1);
        std::string why;
        EXPECT_TRUE(WindowBackend::displayAvailable(&why)) << why;
        EXPECT_GE(once.connections(), 2);
    }
    {
        XProxy never(server.socketPath(), {1000, -1});
        ASSERT_TRUE(never.ok());
        setenv("DISPLAY", never.display().c_str(), 1);
        std::string why;
        EXPECT_FALSE(WindowBackend::displayAvailable(&why));
        EXPECT_EQ(why, "no display answers at " + never.display());
        EXPECT_EQ(never.connections(), 2) << "asked once more, not again and again";
    }
    {
        XProxy once(server.socketPath(), {1, -1});
        ASSERT_TRUE(once.ok());
        fs::path dir = tempDir("refused");
        std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
        std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + once.display() + " '" + exe +
                          "' --frames 3 --data-dir '" + (dir / "data").string() + "' 2>&1";
        std::string out = runCapture(cmd + "; echo status=$?");
        EXPECT_NE(out.find("status=0"), std::string::npos) << out;
        fs::remove_all(dir);
    }
}

// Drawing through shared memory fails (every MIT-SHM image request is
// refused with BadDrawable, as it was once in twenty starts under a virtual
// display): the window goes on with plain image requests and shows the same
// pixels, letterboxed alike, with SDL's GL renderer and its software one.
// Xlib's default handler used to end the process with status 1.
TEST(Window, DrawingGoesOnWithoutSharedMemoryWhenItFails) {
    Xvfb server;
    if (!server.ok()) GTEST_SKIP() << "window test skipped: " << server.why();
    Display* direct = XOpenDisplay(server.display().c_str());
    ASSERT_NE(direct, nullptr);
    int shm = -1, firstEvent = 0, firstError = 0;
    bool hasShm = XQueryExtension(direct, "MIT-SHM", &shm, &firstEvent, &firstError);
    XCloseDisplay(direct);
    if (!hasShm) GTEST_SKIP() << "the X server has no shared memory to fail";
    XProxy proxy(server.socketPath(), {0, shm});
    ASSERT_TRUE(proxy.ok());
    setenv("DISPLAY", proxy.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    NativeApplication::nativeApplication()->reset();
    auto clock = std::make_shared<ManualClock>(0);
    setClock(clock);
    auto reference = std::make_shared<Stage>(640, 960);
    buildScene(*reference);
    HeadlessBackend headless(*reference, clock);
    headless.step();

    for (const char* renderer : {"", "software"}) {
        SCOPED_TRACE(std::string("renderer '") + renderer + "'");
        int brokenBefore = proxy.brokenShmPuts();
        auto stage = std::make_shared<Stage>(640, 960);
        buildScene(*stage);
        WindowBackend window(*stage);
        WindowBackend::Options o;
        o.width = 640;
        o.height = 960;
        o.renderer = renderer;
        std::string err;
        ASSERT_TRUE(window.open(o, &err)) << err;
        window.pumpEvents();
        window.step();
        window.pumpEvents();
        EXPECT_GT(proxy.brokenShmPuts(), brokenBefore) << "the shared-memory path was tried";
        EXPECT_TRUE(window.drawingWithoutSharedMemory());
        EXPECT_FALSE(window.exiting());
        auto pixels = windowPixels(window.window(), 640, 960);
        ASSERT_EQ(pixels.size(), 640u * 960u);
        size_t differ = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixels[static_cast<size_t>(y) * 640 + x] != (headless.frame().getPixel32(x, y) & 0xFFFFFF)) ++differ;
        EXPECT_EQ(differ, 0u);

        SDL_SetWindowPosition(window.window(), 0, 0);
        SDL_SetWindowSize(window.window(), 1280, 960);
        window.pumpEvents();
        window.present();
        auto wide = windowPixels(window.window(), 1280, 960);
        ASSERT_EQ(wide.size(), 1280u * 960u);
        EXPECT_EQ(wide[10 * 1280 + 10], 0u);                 // black bar
        EXPECT_EQ(wide[100 * 1280 + 320 + 100], 0xE0544Bu);  // the rounded rectangle
        EXPECT_FALSE(window.exiting());
    }
    NativeApplication::nativeApplication()->reset();
    setClock(std::make_shared<SystemClock>());
}

// The window closed from outside: by the window manager (WM_DELETE_WINDOW)
// it is the application's cancelable exit; destroyed, it ends the
// application with an "exiting" no listener can decline, and not the
// process (Xlib's default handler used to end it with status 1 at the next
// frame, before anything was written).
TEST(Window, ClosedOrDestroyedFromOutsideItEndsTheApplication) {
    Xvfb server;
    if (!server.ok()) GTEST_SKIP() << "window test skipped: " << server.why();
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        NativeApplication::nativeApplication()->reset();
        auto app = NativeApplication::nativeApplication();
        int exitingSeen = 0;
        bool cancelable = false;
        app->addEventListener(Event::EXITING, Handler::fn([&](Event& e) {
                                  ++exitingSeen;
                                  cancelable = e.cancelable();
                                  // Declining works only where it can be done.
                                  if (destroy) e.preventDefault();
                              }));
        auto stage = std::make_shared<Stage>(64, 96);
        WindowBackend window(*stage);
        WindowBackend::Options o;
        o.width = 64;
        o.height = 96;
        std::string err;
        ASSERT_TRUE(window.open(o, &err)) << err;
        window.pumpEvents();
        window.step();
        ASSERT_FALSE(window.exiting());

        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window.window(), &info));
        Display* outside = XOpenDisplay(server.display().c_str());
        ASSERT_NE(outside, nullptr);
        Window id = info.info.x11.window;
        if (destroy) {
            XDestroyWindow(outside, id);
        } else {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = id;
            e.xclient.message_type = XInternAtom(outside, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(outside, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(outside, id, False, NoEventMask, &e);
        }
        // The server has done it once this returns.
        XSync(outside, False);
        XCloseDisplay(outside);
        window.pumpEvents();
        if (!window.exiting()) window.step();
        EXPECT_TRUE(window.exiting());
        EXPECT_EQ(exitingSeen, 1);
        EXPECT_EQ(cancelable, !destroy);
        EXPECT_EQ(window.windowLost(), destroy);
        EXPECT_TRUE(app->exitRequested());
    }
    NativeApplication::nativeApplication()->reset();
}

// ---- the display's connection lost ----------------------------------------------

namespace {

// How the display goes away under an open window.
enum class Loss {
    // Another client closes the window's connection (what xkill does).
    ClientKilled,
    // The X server ends.
    ServerEnded,
    // The connection is closed, and the loss is met once more while the
    // application's exit runs (as an older Xlib does when a listener uses
    // the dead connection again).
    MetAgain,
    // The connection is closed while an I/O error handler that returns (a
    // library's) has taken the window's place: Xlib goes on to the
    // display's exit handler.
    HandlerReturns,
};

// A window whose display goes away as `how` says, in the death test's
// process: on `shared`, or on a server of its own that it ends. Never
// returns: the loss ends the process (status 99 when it did not). The
// "exiting" listener declines (it cannot), asks the window for a frame and
// the clipboard, and notes in `mark` what it got, one line each.
[[noreturn]] void loseTheDisplay(const Xvfb& shared, Loss how, const fs::path& mark) {
    auto note = [mark](const std::string& line) { std::ofstream(mark, std::ios::app) << line << "\n"; };
    std::unique_ptr<Xvfb> own;
    if (how == Loss::ServerEnded) own = std::make_unique<Xvfb>();
    // A server of its own goes first (static destructors do not run).
    auto end = [&own](int status) {
        if (own) own->stop();
        std::_Exit(status);
    };
    const std::string display = own ? own->display() : shared.display();
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    NativeApplication::nativeApplication()->reset();
    auto app = NativeApplication::nativeApplication();
    auto stage = std::make_shared<Stage>(64, 96);
    WindowBackend window(*stage);
    WindowBackend::Options o;
    o.width = 64;
    o.height = 96;
    std::string err;
    if (!window.open(o, &err)) {
        std::fprintf(stderr, "no window: %s\n", err.c_str());
        end(98);
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window.window(), &info);
    Display* connection = info.info.x11.display;
    app->addEventListener(Event::EXITING, Handler::fn([&](Event& e) {
                              e.preventDefault();
                              note(std::string("exiting cancelable=") + (e.cancelable() ? "1" : "0"));
                              window.step();
                              note(std::string("clipboard=") + (window.setClipboardText("日志") ? "1" : "0"));
                              if (how == Loss::MetAgain) {
                                  XIOErrorHandler current = XSetIOErrorHandler(nullptr);
                                  XSetIOErrorHandler(current);
                                  current(connection);
                              }
                          }));
    window.setDisplayLostHandler([&](const std::string& lost) {
        note("told " + std::string(lost == display ? "its display" : lost) + " code=" +
             std::to_string(app->exitCode()));
    });
    window.pumpEvents();
    window.step();
    if (how == Loss::HandlerReturns) XSetIOErrorHandler([](Display*) { return 0; });
    if (own) {
        own->stop();
    } else {
        Display* outside = XOpenDisplay(display.c_str());
        XKillClient(outside, info.info.x11.window);
        // The window's connection is closed once the server answered this.
        XSync(outside, False);
        XCloseDisplay(outside);
    }
    for (int i = 0; i < 100; ++i) {
        window.pumpEvents();
        window.step();
    }
    end(99);
    std::abort();
}

std::vector<std::string> linesOf(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

}  // namespace

// The display's connection lost under the window: Xlib's default handler
// printed "X connection to :N broken" and ended the process with status 1
// before the application heard of it. Now the application's exit runs
// first, once and not to be declined, while the window sends nothing more
// (no frame, no clipboard text); then the process ends with the status for
// a lost display after the application's own line. A loss met again while
// the exit runs (the dead connection used once more on the way out) ends
// the process there, with the same status and a line saying so, instead of
// running the exit twice or hanging. A library's I/O error handler that
// returns in place of the window's still ends through the same exit
// (libX11's exit handler, where it has one), not through Xlib's exit(1).
TEST(Window, ALostConnectionRunsTheApplicationsExitFirst) {
    Xvfb server;
    if (!server.ok()) GTEST_SKIP() << "window test skipped: " << server.why();
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string told = "told its display code=" + std::to_string(WindowBackend::kDisplayLostStatus);
    struct Case {
        const char* name;
        Loss how;
        const char* said;
        std::vector<std::string> noted;
    };
    std::vector<Case> cases = {
        {"client killed", Loss::ClientKilled, "", {"exiting cancelable=0", "clipboard=0", told}},
        {"server ended", Loss::ServerEnded, "", {"exiting cancelable=0", "clipboard=0", told}},
        {"met again", Loss::MetAgain, "was lost again while the program was ending",
         {"exiting cancelable=0", "clipboard=0"}},
    };
    if (dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"))
        cases.push_back({"handler returns", Loss::HandlerReturns, "", {"exiting cancelable=0", "clipboard=0", told}});
    else
        std::printf("this libX11 has no exit handler to choose (before 1.7): that case is not run\n");
    const fs::path dir = tempDir("loss");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path mark = dir / (std::string(c.name) + ".txt");
        EXPECT_EXIT(loseTheDisplay(server, c.how, mark), ::testing::ExitedWithCode(WindowBackend::kDisplayLostStatus),
                    c.said);
        EXPECT_EQ(linesOf(mark), c.noted);
    }
    fs::remove_all(dir);
}
