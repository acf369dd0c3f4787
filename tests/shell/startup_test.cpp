// The start-up sequence on a headless stage with a hand-driven clock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "App.h"
#include "Config.h"
#include "MorvaneNet.h"
#include "Process.h"
#include "SlotWriteCounter.h"
#include "TempDir.h"
#include "dragon/core/DgCache.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreLogic.h"
#include "mod/core/GameSettings.h"
#include "motion/Tween.h"
#include "rt/core/Clock.h"
#include "rt/core/Reset.h"
#include "rt/display/Stage.h"
#include "rt/io/File.h"
#include "rt/io/SharedObject.h"
#include "rt/platform/NativeApplication.h"
#include "rt/platform/Services.h"
#include "x2mod/CrashReporter.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

// Runs the program in-process against a temporary data folder. Time moves only through frame(), so
// counts of frames and timer runs are exact and do not depend on the machine's speed.
struct StartupTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(0);
    std::shared_ptr<rt::Stage> stage;
    // Tests compare two readings of this count, so writes made during start-up do not matter.
    int64_t slotWrites = 0;
    std::string dir;
    int updates = 0;
    rt::Handler counter = rt::Handler::fn([this] { ++updates; });

    void SetUp() override {
        char tmpl[] = "/tmp/tw_shell_start_XXXXXX";
        // mkdtemp() overwrites the X's in place, so the template has to be a writable array and
        // not a pointer to a literal.
        dir = mkdtemp(tmpl);
        rt::setDataDirectory(dir);
        rt::setClock(clock);
        rt::SharedObject::resetAll();
        rt::NativeApplication::nativeApplication()->reset();
        rt::setStorageWarningSink([](const std::string&) {});
        resetShell();
        stage = std::make_shared<rt::Stage>(640, 960);
    }
    void TearDown() override {
        stage.reset();
        resetShell();
        DgCache::setOpener(nullptr);
        rt::SharedObject::resetAll();
        rt::NativeApplication::nativeApplication()->reset();
        rt::setStorageWarningSink(nullptr);
        rt::setClock(std::make_shared<rt::SystemClock>());
        // Comes last, after the shared objects that have files in this folder were dropped.
        fs::remove_all(dir);
    }
    // The whole program back to a fresh start; the display settings a
    // launch sets are the test's.
    void resetShell() {
        // Goes first, so that the values set below hold whatever the reset does to them. The 30
        // frames a second are what the start-up test expects to find on the stage.
        rt::resetProgram();
        Config::GAME_FPS = 30;
        Config::uiPath.clear();
        Config::resPath.clear();
        test::countSlotWrites(slotWrites);
    }
    void frame() {
        // The clock moves before services and stage run, so both see the new time. 33 ms is about
        // one frame at 30 a second.
        clock->advance(33);
        rt::pollServices();
        stage->runFrame();
    }
    // Runs of the settings' frame loop so far, read from its due frame (it
    // moves on by its period with every run).
    static int64_t dgCacheTicks() {
        // A new Handler around the same function is enough to find the job. The due frame divided
        // by the period gives a run count that may be offset by where the job began, so only
        // differences between two readings mean anything. With a period of 30, moving from due
        // frame 60 to 360 reads as 2 and then 12, which is ten runs. Without a timer or a job the
        // result is 0.
        const TimerHandler* job = App::timer ? App::timer->find(rt::Handler(&DgCache::tick)) : nullptr;
        return job ? job->exeTime() / job->delay() : 0;
    }
    // Frames until the asset files are in (bounded).
    void untilLoaded(const std::shared_ptr<MorvaneNet>& root) {
        // At most 600 frames, which is 19.8 seconds on the manual clock. The ASSERT below leaves
        // only this helper, so a calling test carries on after a failure.
        for (int i = 0; i < 600 && !root->loaded(); ++i) frame();
        ASSERT_TRUE(root->loaded());
    }
    // Stage, frame rate and settings are in place when this returns, but the asset files arrive
    // only while frames run. Call untilLoaded() before relying on the timer jobs.
    std::shared_ptr<MorvaneNet> start(rt::Value params = rt::Value(nullptr)) {
        auto root = std::make_shared<MorvaneNet>(params);
        stage->addChild(root);
        return root;
    }
};

}  // namespace

TEST_F(StartupTest, ThreeHundredFramesRunTheUpdateListEveryFrameAndTheSettingsEvery30) {
    auto root = start();
    EXPECT_EQ(App::stage, stage);
    EXPECT_EQ(stage->frameRate(), 30);
    EXPECT_EQ(stage->align(), "TL");
    EXPECT_TRUE(CrashReporter::started());
    EXPECT_EQ(CrashReporter::apiKey(), GameSettings::get("crash_report_key"));
    EXPECT_FALSE(PlayerSet::ENABLE_GIFT);
    EXPECT_FALSE(root->loaded()) << "nothing runs before the asset files are in";
    untilLoaded(root);
    CoreLogic::addUpdateCb(counter);
    CoreLogic::update();  // the counter becomes active at the end of a tick
    // Drops whatever the manual update() counted, so the 300 frames below are counted from zero.
    updates = 0;
    int64_t ticksBefore = dgCacheTicks();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(updates, 300);
    // Any 300 consecutive frames hold exactly ten runs of a job with period 30, wherever in its
    // period the count begins.
    EXPECT_EQ(dgCacheTicks() - ticksBefore, 10);
    EXPECT_NE(App::timer->find(rt::Handler(&CoreLogic::update)), nullptr);
    EXPECT_NE(App::timer->find(rt::Handler(&DgCache::tick)), nullptr);
}

TEST_F(StartupTest, BuiltInIdentifiersAreSettings) {
    EXPECT_EQ(GameSettings::get("crash_report_key").size(), 32u);
    // Written after get() has already returned the built-in key, so the check below also shows
    // that start() reads the file afresh.
    std::ofstream(dir + "/settings.conf") << "# local settings\ncrash_report_key = 0123456789abcdef0123456789abcdef\n";
    start();
    EXPECT_EQ(CrashReporter::apiKey(), "0123456789abcdef0123456789abcdef");
}

// The launcher's word on this run's server (its own, wherever it listens)
// is read at start, above settings.conf.
TEST_F(StartupTest, TheLaunchersLocalServerStandsAboveTheSettingsFile) {
    std::ofstream(dir + "/settings.conf") << "web_api_host=http://127.0.0.1:40001\ngame_server_port=40000\n";
    setenv(GameSettings::kLocalServerVariable, "web=45001 game=45000", 1);
    start();
    // The environment belongs to the whole process, so the variable is removed before another test
    // can start with it. The checks below still pass because the value was taken during start().
    unsetenv(GameSettings::kLocalServerVariable);
    // The web port is turned into a full local address, while the game port stays a bare number.
    EXPECT_EQ(GameSettings::get("web_api_host"), "http://127.0.0.1:45001");
    EXPECT_EQ(GameSettings::get("game_server_port"), "45000");
    EXPECT_TRUE(GameSettings::localServerNamed());
}

TEST_F(StartupTest, LogicalStageSize) {
    struct Case {
        int w, h, expect_w, expect_h;
    };
    // The base size is 640x960. A screen narrower than 2:3 keeps the width and grows in height:
    // 1170x2532 gives 2532 * 640 / 1170, about 1385. A wider one keeps the height: 2048x1536 gives
    // 2048 * 960 / 1536 = 1280.
    const Case cases[] = {{640, 960, 640, 960}, {1170, 2532, 640, 1385}, {2048, 1536, 1280, 960}};
    for (const auto& c : cases) {
        // A size that is already set is kept, as the second call below shows, so it is zeroed to
        // make each case compute its own.
        App::_stage_w = App::_stage_h = 0;
        App::stage = stage;
        stage->setScreenSize(c.w, c.h);
        App::_initStageWH(true);
        EXPECT_EQ(Config::stage_w, c.expect_w) << c.w << "x" << c.h;
        EXPECT_EQ(Config::stage_h, c.expect_h) << c.w << "x" << c.h;
        EXPECT_EQ(stage->scaleMode(), "showAll");
        // A second call changes nothing.
        stage->setScreenSize(100, 100);
        App::_initStageWH(true);
        EXPECT_EQ(App::_stage_w, c.expect_w);
        EXPECT_EQ(App::_stage_h, c.expect_h);
    }
}

TEST_F(StartupTest, LaunchParametersSetDisplaySettingsOnly) {
    // Set to true first, so that the false found later must come from the launch parameter.
    Config::tipFollowMove = true;
    start(rt::Value::object({{"GAME_FPS", "60"},
                             {"tipDelay", "500"},
                             {"tipFollowMove", "false"},
                             {"MOVIE_INTERVAL", "-3"},
                             {"noSuchSetting", "1"},
                             {"uiPath", "/etc/passwd"},
                             {"resPath", "http://elsewhere/"}}));
    EXPECT_EQ(Config::GAME_FPS, 60);
    EXPECT_FALSE(Config::tipFollowMove) << "the text false is false";
    EXPECT_EQ(Config::MOVIE_INTERVAL, 100) << "a value out of the setting's range is not taken";
    EXPECT_EQ(stage->frameRate(), 60) << "GAME_FPS among the launch parameters sets the stage's rate";
    EXPECT_EQ(Config::tipDelay, 500);
    EXPECT_EQ(Config::uiPath, "") << "file names are not taken from launch parameters";
    EXPECT_EQ(Config::resPath, "");
    // A static setting that resetShell() does not set itself, so it is put back by hand for the
    // tests that follow.
    Config::tipDelay = 200;
}

TEST_F(StartupTest, ResourcePaths) {
    // The path is joined to the name as it stands, so it has to bring its own trailing slash.
    Config::resPath = "res/";
    EXPECT_EQ(App::getResPath("http://host/a.png"), "http://host/a.png");
    EXPECT_EQ(App::getResPath("a.png"), "res/a.png");
    EXPECT_EQ(App::getResPath("https://host/a.png"), "res/https://host/a.png");
}

TEST_F(StartupTest, ExitWritesPendingSlotSettingsUnlessDebug) {
    for (bool debug : {false, true}) {
        // Each pass is a launch of its own: the previous one ended in exit(), so program,
        // application and stage are all renewed. DEBUG is set after this reset and before start().
        resetShell();
        rt::NativeApplication::nativeApplication()->reset();
        stage = std::make_shared<rt::Stage>(640, 960);
        PlayerSet::DEBUG = debug;
        untilLoaded(start());
        DgCache::setUid("hero", 1);
        DgCache::setData("a", 1);  // written at once
        DgCache::setData("b", 2);  // waits for the throttle
        // Read after "a" has been written, so the difference covers only what exit() does with the
        // waiting "b".
        int64_t before = slotWrites;
        rt::NativeApplication::nativeApplication()->exit(0);
        EXPECT_EQ(slotWrites - before, debug ? 0 : 1) << "debug " << debug;
    }
}

TEST_F(StartupTest, ASettingsFileCutShortDoesNotStopStartUp) {
    {
        auto so = rt::SharedObject::getLocal(DgCache::STORE_NAME);
        so->data.set("priDoc", true);
        so->data.set("1", "hero");
        so->flush();
        std::string path = so->filePath();
        fs::resize_file(path, fs::file_size(path) / 2);
        // Drops the object held in memory, so that start-up has to read the shortened file from
        // disk.
        rt::SharedObject::resetAll();
    }
    auto root = start();
    untilLoaded(root);
    int64_t ticksBefore = dgCacheTicks();
    // One frame more than the period of 30, so at least one run falls inside wherever the job
    // stands.
    for (int i = 0; i < 31; ++i) frame();
    // True although a slot name had been saved, so nothing was taken over from the cut file.
    EXPECT_TRUE(DgCache::is_new);
    EXPECT_GE(dgCacheTicks() - ticksBefore, 1);
}

TEST(Executable, StartsHeadlessWithADamagedSettingsFile) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    char tmpl[] = "/tmp/tw_shell_exe_XXXXXX";
    std::string dir = mkdtemp(tmpl);
    fs::create_directories(dir + "/settings");
    // A store cut off in its header.
    std::ofstream(dir + "/settings/enavroM.so", std::ios::binary) << "TWSO\x01";
    // The paths are quoted for the shell, and the output goes into the temporary folder, which is
    // removed at the end.
    std::string cmd = "'" + exe + "' --headless --frames 300 --seed 3 --data-dir '" + dir + "' > '" + dir +
                      "/out.txt' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    bool setAside = false;
    // The damaged store is kept under another name in the same folder, and the run still ends with
    // code 0.
    for (const auto& e : fs::directory_iterator(dir + "/settings")) {
        if (e.path().filename().string().find("damaged") != std::string::npos) setAside = true;
    }
    EXPECT_TRUE(setAside);
    fs::remove_all(dir);
}

// With no --data-dir and neither XDG_DATA_HOME nor HOME absolute, and an
// account without a home folder (a user id the account database does not
// know), the game has no data folder: it stops at once with one line and
// writes nothing, neither in /tmp nor below the folder it was started in.
// With --data-dir it plays. Needs the superuser, to run as such an account.
TEST(Executable, WithoutAnAbsoluteHomeItStopsWithOneLineUnlessAFolderIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "runs the game as an unknown user id, which needs the superuser";
    if (!tw::peers::haveProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed";
    const std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    tw::peers::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    struct Row {
        const char* what;
        std::vector<std::string> env;
        bool named;  // --data-dir
    };
    // The row with a named folder has to stay last. It writes below the shared directory, and the
    // emptiness check of any row after it would fail.
    const Row rows[] = {
        {"HOME and XDG_DATA_HOME unset", {}, false},
        {"both relative", {"HOME=home", "XDG_DATA_HOME=data"}, false},
        {"both empty", {"HOME=", "XDG_DATA_HOME="}, false},
        {"a folder named", {"HOME=home"}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // setpriv changes the user before env starts the game. With -i the game sees only the
        // variables of its row, and -C makes the temporary folder its working directory, so a file
        // written relative to it would show up in the check below.
        std::vector<std::string> argv = {"setpriv", "--reuid=54321", "--regid=54321", "--clear-groups",
                                         "env",     "-i",            "-C",            dir.path()};
        argv.insert(argv.end(), r.env.begin(), r.env.end());
        argv.insert(argv.end(), {exe, "--headless", "--frames", "2"});
        if (r.named) argv.insert(argv.end(), {"--data-dir", dir.path() + "/saves"});
        const auto res = tw::peers::runProcess(argv);
        if (r.named) {
            EXPECT_EQ(res.exitCode, 0) << res.err;
            continue;
        }
        EXPECT_NE(res.exitCode, 0);
        // rfind() with position 0 matches only at the start of the text, so this tests for a
        // prefix.
        EXPECT_EQ(res.err.rfind("tarnwick: no data folder", 0), 0u) << res.err;
        EXPECT_EQ(std::count(res.err.begin(), res.err.end(), '\n'), 1) << res.err;
        EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing written where the game started";
    }
}
