// The real executable on a played save, five hours later: the start-up
// replays the offline fights, and a run closed in the middle of the replay
// leaves the rest owed in the save for the next start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <utility>

#include "../db/SaveFixture.h"
#include "TempDir.h"
#include "db/CDbExt.h"
#include "utl/DBValueHelp.h"

namespace fs = std::filesystem;

namespace {

std::string offHeadlessSlurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class OfflineHeadless : public ::testing::Test {
protected:
    tw::peers::TempDir dir;
    fs::path run = fs::path(dir.path()) / "run";
    std::string exe = TW_BINARY_DIR "/app/tarnwick";

    int start(const std::string& data, const std::string& name, int frames, const std::string& script,
              const std::string& options) {
        std::ofstream(run / (name + ".txt")) << script;
        std::string cmd = "cd '" + run.string() + "' && '" + exe + "' --headless --seed 5 --frames " +
                          std::to_string(frames) + " --data-dir " + data + " --input " + name + ".txt " + options +
                          " > " + name + ".log 2>&1";
        return std::system(cmd.c_str());
    }
    struct Saved {
        int32_t fights = 0, exp = 0, lvl = 0, gold = 0, owed = -1;
        // Materials held, all kinds together (the drops).
        int64_t materials = 0;
    };
    Saved peek(const std::string& data) {
        std::string file = (run / data / "os1.m").string();
        rt::Value p = dbtest::peekFile(file, "SELECT fcount, exp, lvl, gold FROM XGameDbPlayer");
        rt::Value o = dbtest::peekFile(file, "SELECT val FROM GDBExt WHERE id=" +
                                                 std::to_string(tw::CDbExt::ADV_OFFLINE_OWED));
        Saved s;
        if (p.length() == 1) {
            s.fights = p[0]["fcount"].toInt32();
            s.exp = tw::DBValueHelp::decodeInt(p[0]["exp"], tw::CDbExt::DMASK_PLY);
            s.lvl = tw::DBValueHelp::decodeInt(p[0]["lvl"], tw::CDbExt::DMASK_PLY);
            s.gold = tw::DBValueHelp::decodeInt(p[0]["gold"], tw::CDbExt::DMASK_PLY);
        }
        s.owed = o.length() == 1 ? o[0]["val"].toInt32() : 0;
        rt::Value m = dbtest::peekFile(file, "SELECT id, count FROM XGameDbMaterial");
        for (size_t i = 0; i < m.length(); ++i) s.materials += tw::DBValueHelp::decodeInt(m[i]["count"], m[i]["id"].toInt32());
        return s;
    }
};

TEST_F(OfflineHeadless, FiveHoursAwayReplayTheFights) {
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::create_directories(run);
    // A new save, then a minute later 600 frames of play.
    ASSERT_EQ(start("data", "new", 150,
                    "60 tap-text 我已阅读并同意:\n60 tap-text 确定\n90 tap 240 455\n90 type 小明\n90 tap-text 确定\n", ""),
              0)
        << offHeadlessSlurp(run / "new.log");
    fs::copy(run / "data", run / "sleep", fs::copy_options::recursive);
    ASSERT_EQ(start("data", "play", 600, "60 tap 521 181\n", "--suspend 0:60000"), 0)
        << offHeadlessSlurp(run / "play.log");
    const Saved played = peek("data");
    ASSERT_GT(played.fights, 0);
    fs::copy(run / "data", run / "cut", fs::copy_options::recursive);

    const Saved fresh = peek("sleep");

    // Three absences from the saves copied above; they share nothing, so
    // they run side by side (each replay takes seconds of work) and are
    // checked when all have ended:
    // - five hours later: 3.5 hours of fights (22,909 ticks at 40 a frame)
    //   replayed after the slot is entered, the rest of the run played;
    // - the same absence closed after 300 frames, mid-replay: the ticks not
    //   yet fought stay owed (the save as it was then is kept in "cut-mid");
    //   the next start fights them;
    // - asleep five hours in the middle of a run (after frame 400, the save
    //   entered at frame 200, after its own creation's time): the wake
    //   replays the capped 3.5 hours the same way.
    auto away = std::async(std::launch::async,
                           [&] { return start("data", "away", 800, "60 tap 521 181\n", "--suspend 0:18000000"); });
    auto cutRuns = std::async(std::launch::async, [&]() -> std::pair<int, int> {
        int cutRun = start("cut", "cut", 300, "60 tap 521 181\n", "--suspend 0:18000000");
        if (cutRun != 0) return {cutRun, -1};
        fs::copy(run / "cut", run / "cut-mid", fs::copy_options::recursive);
        return {cutRun, start("cut", "resume", 800, "60 tap 521 181\n", "--suspend 0:60000")};
    });
    auto sleep = std::async(std::launch::async, [&] {
        return start("sleep", "sleep", 1100, "200 tap 521 181\n", "--suspend 400:18000000");
    });
    const int awayRun = away.get();
    const std::pair<int, int> cutRun = cutRuns.get();
    const int sleepRun = sleep.get();

    ASSERT_EQ(awayRun, 0) << offHeadlessSlurp(run / "away.log");
    EXPECT_FALSE(fs::exists(run / "data" / "crash.log")) << offHeadlessSlurp(run / "data" / "crash.log");
    const Saved after = peek("data");
    // Thousands of fights, where the run itself has time for a few dozen.
    EXPECT_GT(after.fights - played.fights, 1000);
    EXPECT_TRUE(after.lvl > played.lvl || after.exp > played.exp);
    EXPECT_GT(after.gold, played.gold);
    EXPECT_GT(after.materials, played.materials);
    std::printf("played: %d fights, lvl %d, %d coins, %lld materials; 5 h later: %d fights, lvl %d, %d coins, %lld materials\n",
                played.fights, played.lvl, played.gold, static_cast<long long>(played.materials), after.fights, after.lvl,
                after.gold, static_cast<long long>(after.materials));
    EXPECT_EQ(after.owed, 0);

    ASSERT_EQ(cutRun.first, 0) << offHeadlessSlurp(run / "cut.log");
    const Saved cut = peek("cut-mid");
    EXPECT_GT(cut.owed, 10000);
    EXPECT_LT(cut.owed, 22909);
    ASSERT_EQ(cutRun.second, 0) << offHeadlessSlurp(run / "resume.log");
    const Saved resumed = peek("cut");
    EXPECT_EQ(resumed.owed, 0);
    EXPECT_GT(resumed.fights - cut.fights, 1000);

    ASSERT_EQ(sleepRun, 0) << offHeadlessSlurp(run / "sleep.log");
    const Saved slept = peek("sleep");
    EXPECT_GT(slept.fights - fresh.fights, 1000);
    EXPECT_GT(slept.gold, fresh.gold);
    EXPECT_EQ(slept.owed, 0);
}

}  // namespace
