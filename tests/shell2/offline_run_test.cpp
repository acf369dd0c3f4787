// Offline fighting in the whole game: a played save asleep for five hours
// wakes to a replay of the capped time with its toast and its stage lock,
// fights it out frame by frame, and unlocks; a game closed mid-replay
// replays the rest at its next start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRun.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/core/Global.h"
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

}  // namespace
