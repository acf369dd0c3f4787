// Offline fighting: the credit and its cap, the replay a frame's share at a
// time with what its start changes and its end restores, and the ticks still
// owed kept in the save when the game closes mid-replay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreLogic.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "ui/SUIHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

constexpr int64_t kOfflineHour = 3600000;

class OfflineTest : public advtest::AdvRunTest {
protected:
    void SetUp() override {
        AdvRunTest::SetUp();
        frame();
        TimeHelp::saveStampByAdv();
    }
    void TearDown() override {
        OffLineFight::stop();
        AdvRunTest::TearDown();
    }
    // The game closed and started again: what was written is read back.
    void reopen() {
        OffLineFight::stop();
        TimeHelp::forceSaveStamp();
        db.reset();
        GameDb::close();
        db = openSlot();
        Material::init(GameDb::mtrDb->selectItemsArr());
        TimeHelp::initStamp();
    }
    // Time away with the stamp left where the last fight put it.
    void away(int64_t ms) {
        clock->advance(ms);
        frame(0);
    }
    // Frames until the replay ends; the number of frames it took.
    int replayToEnd(int limit = 100000) {
        int n = 0;
        while (OffLineFight::running() && n < limit) {
            CoreLogic::update();
            ++n;
        }
        return n;
    }
};

TEST_F(OfflineTest, CapByRebirths) {
    struct Case {
        int32_t age;
        double in, credited;
        const char* maxHour;
    };
    const double h = kOfflineHour;
    const Case cases[] = {{0, 5 * h, 12600000, "3.5"}, {0, 3 * h, 3 * h, "3.5"},   {1, 5 * h, 4 * h, "4"},
                          {17, 20 * h, 12 * h, "12"},  {30, 20 * h, 12 * h, "12"}, {0, -5, 0, "3.5"},
                          {0, 0, 0, "3.5"}};
    for (const Case& c : cases) {
        Global::player->age(c.age);
        EXPECT_EQ(OffLineFight::_checkOffTimeNum(c.in), c.credited) << c.age << " " << c.in;
        EXPECT_EQ(OffLineFight::_getMaxHour(), c.maxHour) << c.age;
    }
    EXPECT_EQ(OffLineFight::_checkOffTimeNum(std::nan("")), 0);
    struct Step {
        int32_t scale, step;
    };
    for (const Step& s : {Step{0, 40}, Step{1, 52}, Step{5, 100}, Step{6, 115}, Step{7, 120}, Step{8, 180},
                          Step{9, 240}, Step{12, 40}, Step{-1, 40}})
        EXPECT_EQ(OffLineFight::stepOfScale(s.scale), s.step) << s.scale;
}

TEST_F(OfflineTest, FiveHoursAwayAtAgeZero) {
    Global::player->age(0);
    Advanture::login();
    away(5 * kOfflineHour);
    const int32_t exp0 = ExtGlobal::ex_player_exp();
    const int32_t fights0 = Global::fight_count;
    EXPECT_EQ(OffLineFight::login(), 12600000);
    auto r = OffLineFight::running();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->_count(), 22909);
    EXPECT_EQ(r->updateStep(), 40);
    // Its start: the stage locked, gold toasts off, +22 and +4 experience,
    // the stamp moved to now (the same absence is never paid twice).
    EXPECT_TRUE((SUIHelp::lockCount() > 0));
    EXPECT_FALSE(static_cast<bool>(PlayerSet::POP_GOLD));
    EXPECT_TRUE(Pop2NoBack::paced()) << "its gains float in turn";
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0 + 26);
    EXPECT_EQ(OffLineFight::_getOffLineTime(), 0);
    CoreLogic::update();
    CoreLogic::update();
    ASSERT_TRUE(OffLineFight::running());
    const int32_t left = r->_count();
    EXPECT_LT(left, 22909);
    EXPECT_EQ(r->toastText(), "(0转)领取离线收益:" + TimeString::format(550 * left) + "\n最多累计3.5小时( 转生可提高 )");
    // Every frame runs at most its share of ticks: 22,908 ticks in 573 frames
    // after the one in which the replay joins the frame callbacks.
    int frames = 2 + replayToEnd();
    EXPECT_EQ(frames, 1 + 573);
    EXPECT_FALSE(OffLineFight::running());
    EXPECT_GT(Global::fight_count, fights0);
    // Its end restores what the start changed.
    EXPECT_FALSE((SUIHelp::lockCount() > 0));
    EXPECT_EQ(OffLineFight::offlineLock(), 0);
    EXPECT_TRUE(static_cast<bool>(PlayerSet::POP_GOLD));
    EXPECT_FALSE(Pop2NoBack::paced());
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0);
    EXPECT_FALSE(PlayerSet::HIDE_OFFLINE_LOG2);
    ASSERT_FALSE(Log::msg.empty());
    EXPECT_NE(Log::msg.back().find("离线战斗额外+27%经验"), std::string::npos);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_OFFLINE_OWED), 0);
}

TEST_F(OfflineTest, ShortAbsences) {
    away(59);
    EXPECT_EQ(OffLineFight::login(), 0);
    EXPECT_FALSE(OffLineFight::running());
    EXPECT_FALSE((SUIHelp::lockCount() > 0));
    // 60 to 1099 ms: a count of 0 or 1 ends on its first frame, no tick.
    for (int64_t ms : {60, 549, 1099}) {
        TimeHelp::saveStampByAdv();
        away(ms);
        const int32_t fights0 = Global::fight_count;
        EXPECT_EQ(OffLineFight::login(), static_cast<double>(ms));
        ASSERT_TRUE(OffLineFight::running());
        EXPECT_TRUE((SUIHelp::lockCount() > 0));
        EXPECT_EQ(replayToEnd(), 2) << ms;  // joins, then ends
        EXPECT_EQ(Global::fight_count, fights0);
        EXPECT_FALSE((SUIHelp::lockCount() > 0));
        EXPECT_EQ(OffLineFight::running(), nullptr);
    }
}

TEST_F(OfflineTest, SleepCreditsJoinARunningReplay) {
    away(kOfflineHour);
    OffLineFight::login();
    auto r = OffLineFight::running();
    ASSERT_TRUE(r);
    const int32_t c0 = r->_count();
    away(20000);
    OffLineFight::addOffFightFromSleep(20000);
    EXPECT_EQ(OffLineFight::running(), r);
    EXPECT_EQ(r->_count(), c0 + 36);
    EXPECT_EQ(SUIHelp::lockCount(), 1);
    replayToEnd();
    EXPECT_FALSE((SUIHelp::lockCount() > 0));
    // Asleep 10 hours at age 0: the capped time, not the time asleep.
    Global::player->age(0);
    away(10 * kOfflineHour);
    OffLineFight::addOffFightFromSleep(static_cast<int32_t>(10 * kOfflineHour));
    ASSERT_TRUE(OffLineFight::running());
    EXPECT_EQ(OffLineFight::running()->_count(), 22909);
    replayToEnd();
    ASSERT_FALSE(Log::msg.empty());
    EXPECT_NE(Log::msg.back().find("后台战斗默认+25%经验"), std::string::npos);
}

TEST_F(OfflineTest, BoughtReplaysAreNotCapped) {
    const int32_t exp0 = ExtGlobal::ex_player_exp();
    ExtGlobal::force_new_pet = true;
    OffLineFight::addFromDoubleFight(108000000);
    auto r = OffLineFight::running();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->_count(), 196363);
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0 + 26);
    PlayerSet::OFF_SCALE->v(9);
    OffLineFight::stop();
    EXPECT_FALSE((SUIHelp::lockCount() > 0));
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0);
    EXPECT_FALSE(static_cast<bool>(ExtGlobal::force_new_pet));
    // A bought replay while another runs joins it: one lock, one bonus.
    OffLineFight::addFromDoubleFight(5500);
    OffLineFight::addFromDoubleFight(5500);
    ASSERT_TRUE(OffLineFight::running());
    EXPECT_EQ(OffLineFight::running()->_count(), 20);
    EXPECT_EQ(OffLineFight::running()->updateStep(), 240);
    EXPECT_EQ(SUIHelp::lockCount(), 1);
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0 + 26);
    replayToEnd();
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0);
    EXPECT_FALSE((SUIHelp::lockCount() > 0));
}

TEST_F(OfflineTest, TheOwedTicksSurviveAClose) {
    Advanture::login();
    away(kOfflineHour);
    OffLineFight::login();
    ASSERT_TRUE(OffLineFight::running());
    const int32_t c0 = OffLineFight::running()->_count();
    for (int i = 0; i < 3; ++i) CoreLogic::update();
    const int32_t owed = OffLineFight::running()->_count();
    EXPECT_LT(owed, c0);
    // Closed mid-replay: the stage unlocked, the owed ticks in the save.
    reopen();
    EXPECT_FALSE((SUIHelp::lockCount() > 0));
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_OFFLINE_OWED), owed);
    // The next start pays them on top of its own absence.
    away(11000);
    EXPECT_EQ(OffLineFight::login(), 11000);
    ASSERT_TRUE(OffLineFight::running());
    EXPECT_EQ(OffLineFight::running()->_count(), owed + 20);
    replayToEnd();
    reopen();
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_OFFLINE_OWED), 0);
    // Nothing owed and no time away: no replay.
    EXPECT_EQ(OffLineFight::login(), 0);
    EXPECT_FALSE(OffLineFight::running());
}

TEST_F(OfflineTest, AnotherSlotOpenedMidReplay) {
    away(kOfflineHour);
    OffLineFight::login();
    ASSERT_TRUE(OffLineFight::running());
    CoreLogic::update();
    CoreLogic::update();
    const int32_t owed = OffLineFight::running()->_count();
    // The slot closes under the replay (no stop): the next save starts clean
    // and the stage is let go at the next frame.
    db.reset();
    GameDb::close();
    db = openSlot(2);
    EXPECT_EQ(ExtGlobal::ex_player_exp(), 0);
    CoreLogic::update();
    EXPECT_FALSE(OffLineFight::running());
    EXPECT_EQ(SUIHelp::lockCount(), 0);
    EXPECT_EQ(ExtGlobal::ex_player_exp(), 0);
    EXPECT_TRUE(static_cast<bool>(PlayerSet::POP_GOLD));
    EXPECT_FALSE(Pop2NoBack::paced());
    EXPECT_FALSE(PlayerSet::HIDE_OFFLINE_LOG2);
    // The first slot kept what was owed.
    db.reset();
    GameDb::close();
    db = openSlot(1);
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_OFFLINE_OWED), owed);
}

}  // namespace
