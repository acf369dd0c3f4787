// Offline fighting in the whole game: a played save asleep for five hours
// wakes to a replay of the capped time with its toast and its stage lock,
// fights it out frame by frame, and unlocks; a game closed mid-replay
// replays the rest at its next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../db/SaveFixture.h"
#include "GameRun.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/advanture/Advanture.h"
#include "mod/role/Player.h"
#include "rt/core/Random.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

constexpr int64_t kOfflineRunHour = 3600000;

class OfflineRunTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    rt::NativeApplication& app() { return *rt::NativeApplication::nativeApplication(); }
    // The replay itself, not the shell tests' recording stand-in.
    static void realReplay() { OffLineFight::service.reset(); }
    int framesToEnd(int limit = 2000) {
        int n = 0;
        while (OffLineFight::running() && n < limit) {
            game->frame();
            ++n;
        }
        return n;
    }
};

TEST_F(OfflineRunTest, FiveHoursAsleep) {
    rt::seedRandom(3);
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    realReplay();
    game->frames(300);
    const int32_t fights0 = Global::fight_count;
    const int32_t lvl0 = Global::player->lvl();
    app().deactivate();
    game->clock->advance(5 * kOfflineRunHour);
    app().activate();
    auto r = OffLineFight::running();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->_count(), 22909);
    EXPECT_EQ(SUIHelp::lockCount(), 1);
    EXPECT_FALSE(game->stage->mouseChildren());
    game->frame();
    game->frame();
    const int32_t left = r->_count();
    EXPECT_EQ(r->toastText(), "领取后台收益:" + TimeString::format(550 * left));
    EXPECT_EQ(framesToEnd() + 2, 574);
    EXPECT_FALSE(OffLineFight::running());
    EXPECT_EQ(SUIHelp::lockCount(), 0);
    EXPECT_TRUE(game->stage->mouseChildren());
    EXPECT_GT(Global::fight_count - fights0, 1000);
    EXPECT_GT(Global::player->lvl(), lvl0);
}

// While the replay locks the stage, its count-down toast shows on top of
// the screen the player looks at, every frame until the end; a toast raised
// meanwhile (the level-up reward) rests clear of it: neither hides behind
// the other. (The count-down was drawn over the reward toast.)
TEST_F(OfflineRunTest, TheCountDownShowsThroughTheLockAndHidesNoToast) {
    rt::seedRandom(3);
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    realReplay();
    game->frames(300);
    app().deactivate();
    game->clock->advance(5 * kOfflineRunHour);
    app().activate();
    ASSERT_TRUE(OffLineFight::running());
    auto box = [](const rt::DisplayObject& o) {
        rt::Point a = o.localToGlobal({0, 0});
        return rt::Rectangle(a.x, a.y, o.width(), o.height());
    };
    int rewards = 0, framesSeen = 0;
    // The replay counts down from its first step, on the frame after it began.
    game->frame();
    while (OffLineFight::running() && OffLineFight::running()->toastText().empty()) {
        game->frame();
        ASSERT_LT(++framesSeen, 3);
    }
    while (auto r = OffLineFight::running()) {
        ASSERT_FALSE(game->stage->mouseChildren()) << "taps are locked out";
        // The count-down: a steady toast on the stage above the screen.
        std::shared_ptr<Pop> countDown;
        for (int i = 0; i < game->stage->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<Pop>(game->stage->getChildAt(i)); p && p->t && p->t->text() == r->toastText())
                countDown = p;
        ASSERT_TRUE(countDown) << "frame " << framesSeen;
        EXPECT_TRUE(countDown->visible());
        EXPECT_EQ(countDown->alpha(), 1);
        EXPECT_GT(game->stage->getChildIndex(countDown.get()), game->stage->getChildIndex(game->root.get()));
        const rt::Rectangle c = box(*countDown);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.y + c.height, 960);
        for (const auto& t : Pop::_insts_list) {
            if (!t->stage() || t->alpha() < 0.85) continue;  // coming in or leaving
            if (t->t->text().find("奖励你 5000G") != std::string::npos) ++rewards;
            EXPECT_FALSE(box(*t).intersects(c)) << "\"" << t->t->text() << "\" at " << box(*t).y << " over the count-down at " << c.y;
            EXPECT_GE(box(*t).y, 0);
            EXPECT_LE(box(*t).y + box(*t).height, 960);
        }
        game->frame();
        ASSERT_LT(++framesSeen, 2000);
    }
    EXPECT_GT(rewards, 0) << "a level-up reward came during the replay";
    EXPECT_TRUE(game->stage->mouseChildren());
}

TEST_F(OfflineRunTest, ClosedMidReplay) {
    rt::seedRandom(3);
    game->newGame();
    realReplay();
    game->frames(100);
    // Five hours later the game starts again: 3.5 hours are owed.
    game->relaunch(5 * kOfflineRunHour);
    realReplay();
    game->enterSlot(1);
    auto r = OffLineFight::running();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->_count(), 22909);
    EXPECT_EQ(r->toastText(), "");
    game->frames(100);
    ASSERT_TRUE(OffLineFight::running());
    EXPECT_NE(r->toastText().find("(0转)领取离线收益:"), std::string::npos);
    EXPECT_NE(r->toastText().find("\n最多累计3.5小时( 转生可提高 )"), std::string::npos);
    // Suspended mid-replay: the replay goes on after the wake.
    app().deactivate();
    game->clock->advance(20000);
    const int32_t before = r->_count();
    app().activate();
    EXPECT_EQ(OffLineFight::running(), r);
    EXPECT_EQ(r->_count(), before + 36);
    EXPECT_EQ(SUIHelp::lockCount(), 1);
    game->frames(10);
    const int32_t owed = r->_count();
    ASSERT_GT(owed, 10000);
    // Closed: the owed ticks are kept, and the next start (a minute later)
    // replays them with the minute's own 109.
    r.reset();
    game->relaunch(60000);
    realReplay();
    game->enterSlot(1);
    ASSERT_TRUE(OffLineFight::running());
    const int32_t resumed = OffLineFight::running()->_count();
    EXPECT_GE(resumed, owed + 109);
    EXPECT_LE(resumed, owed + 110);
    framesToEnd(5000);
    EXPECT_EQ(SUIHelp::lockCount(), 0);
    EXPECT_TRUE(game->stage->mouseChildren());
    game->relaunch(60000);
    realReplay();
    game->enterSlot(1);
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_OFFLINE_OWED), 0);
}

// What a kill -9 leaves of a running game: the files as they are on disk
// (the save with its write-ahead journal holds exactly what was committed;
// the journal's index is rebuilt on the next open), the settings as last
// written.
void offlineRunKillCopy(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        fs::path rel = fs::relative(e.path(), from);
        if (e.is_directory()) fs::create_directories(fs::path(to) / rel);
        else if (e.path().extension() != ".m-shm") fs::copy_file(e.path(), fs::path(to) / rel);
    }
}

struct OfflineRunTotals {
    int32_t fights = 0, lvl = 0, gold = 0;
};

OfflineRunTotals offlineRunTotals() { return {Global::fight_count, Global::player->lvl(), Global::gold()}; }

// Killed at any moment of a start-up replay, late ones included, the save
// holds the fights of exactly the ticks it no longer owes, and the next start
// replays the rest: killed runs end where the run that was never killed
// ends. (The owed count was written at once, the fights' results only with
// the save's 200-frame row writes: a kill between the two lost the fights
// of up to 200 frames that were no longer owed.)
TEST_F(OfflineRunTest, AReplayKilledAtAnyFrameEndsWhereAnUninterruptedOneEnds) {
    rt::seedRandom(3);
    game->newGame();
    realReplay();
    game->frames(100);
    game->relaunch(5 * kOfflineRunHour);
    realReplay();
    game->enterSlot(1);
    auto r = OffLineFight::running();
    ASSERT_TRUE(r);
    r.reset();

    // The uninterrupted run, killed (copied) at several frames on the way:
    // early, in the middle, a few frames before its end and just after it.
    const std::vector<int> kills = {37, 250, 569, 580};
    std::map<int32_t, int32_t> fightsWhenOwing;  // owed ticks -> fights by then
    std::map<int, double> wallAt;
    int frame = 0;
    while (frame < 700) {
        game->frame();
        ++frame;
        if (auto run = OffLineFight::running()) fightsWhenOwing[run->_count()] = Global::fight_count;
        else if (!fightsWhenOwing.count(0)) fightsWhenOwing[0] = Global::fight_count;
        if (std::find(kills.begin(), kills.end(), frame) != kills.end()) {
            offlineRunKillCopy(dir.path(), dir.path() + "-kill" + std::to_string(frame));
            wallAt[frame] = game->clock->wallMs();
        }
    }
    ASSERT_FALSE(OffLineFight::running());
    const OfflineRunTotals whole = offlineRunTotals();
    ASSERT_GT(whole.fights, 1000);
    game.reset();

    for (int k : kills) {
        SCOPED_TRACE("killed after frame " + std::to_string(k));
        const std::string copy = dir.path() + "-kill" + std::to_string(k);
        const std::string file = copy + "/os1.m";
        const rt::Value owedRow =
            dbtest::peekFile(file, "SELECT val FROM GDBExt WHERE id=" + std::to_string(CDbExt::ADV_OFFLINE_OWED));
        // No row: nothing of the replay was committed yet (its credit comes
        // again at the next start).
        const int32_t owed = owedRow.length() == 1 ? owedRow[0]["val"].toInt32() : -1;
        const int32_t fights = dbtest::peekFile(file, "SELECT fcount FROM XGameDbPlayer")[0]["fcount"].toInt32();
        if (owed >= 0) {
            ASSERT_TRUE(fightsWhenOwing.count(owed)) << owed;
            // The save's fights are those of the ticks fought (a normal tick
            // of the last frames may still wait for its row write).
            EXPECT_GE(fights, fightsWhenOwing[owed] - 3) << "owed " << owed;
        }

        // The next start, at once: it replays what is owed and ends where
        // the uninterrupted run ended (the fights differ by the draws only).
        game = std::make_unique<shell2::GameRun>(copy);
        game->clock = std::make_shared<rt::ManualClock>(0, wallAt[k]);
        rt::setClock(game->clock);
        game->boot();
        realReplay();
        game->enterSlot(1);
        ASSERT_TRUE(Global::_inited);
        if (owed != 0) {
            ASSERT_TRUE(OffLineFight::running());
            EXPECT_GE(OffLineFight::running()->_count(), owed);
        }
        framesToEnd(2000);
        ASSERT_FALSE(OffLineFight::running());
        const OfflineRunTotals resumed = offlineRunTotals();
        std::printf("killed after frame %d (owing %d): %d fights, level %d, %d coins; uninterrupted: %d, %d, %d\n", k,
                    owed, resumed.fights, resumed.lvl, resumed.gold, whole.fights, whole.lvl, whole.gold);
        EXPECT_NEAR(resumed.fights, whole.fights, whole.fights * 0.02);
        EXPECT_GE(resumed.lvl, whole.lvl - 1);
        EXPECT_NEAR(resumed.gold, whole.gold, whole.gold * 0.02);
        game.reset();
        std::filesystem::remove_all(copy);
    }
    game = std::make_unique<shell2::GameRun>(dir.path());
}

}  // namespace
