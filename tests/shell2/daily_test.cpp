// Daily counters in a real save, and the quick-fight uses built on them.
#include <gtest/gtest.h>

#include "Shell2Fixture.h"
#include "db/CDbExt.h"
#include "db/XGameDbTimeEvent.h"
#include "mod/core/CoreGold.h"
#include "mod/core/ExtGlobal.h"
#include "mod/daily/DailyLogic.h"
#include "rt/core/SaveState.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

class DailyTest : public shell2::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        rt::SaveState::drop();
    }
    void TearDown() override {
        rt::SaveState::drop();
        ShellTest::TearDown();
    }
    // Closes and opens the slot again, as a new start of the game does.
    void reopen() {
        GameDb::close();
        db = openSlot();
        DailyLogic::init();
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(DailyTest, TimeEventTableKeepsOneStampedRowPerId) {
    db = openSlot();
    auto& t = *GameDb::time;
    EXPECT_EQ(t.getDataX(7, 1000), 0);
    t.updateObj(7, 1000, 3);
    EXPECT_EQ(t.getDataX(7, 1000), 3);
    EXPECT_EQ(t.getDataX(7, 999), 3);
    EXPECT_EQ(t.getDataX(7, 1001), 0);
    EXPECT_EQ(t.getDataX(7, 0), 3);
    t.updateObj(7, 5000, 1);
    EXPECT_EQ(t.getDataX(7, 0), 1);
    EXPECT_EQ(t.getData(7)["t"].toNumber(), 5000);
    t.deleteTime(7);
    t.deleteTime(8);
    EXPECT_TRUE(t.getData(7).isNullish());
}

TEST_F(DailyTest, CountersBelongToTheDayTheSaveWasOpened) {
    db = openSlot();
    DailyLogic::init();
    const int32_t key = CDbExt::ADS_TODAY;
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 0);
    DailyLogic::setTodayTimes(key, 1);
    DailyLogic::setTodayTimes(key, 1);
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 2);
    reopen();
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 2);
    // Running past midnight keeps today's counters until the next opening.
    clock->setWall(kWall + 86400000.0);
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 2);
    reopen();
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 0);
    DailyLogic::setTodayTimes(key, 3);
    DailyLogic::setTodayTimes(key, -5);
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 0);
    // A change of 0 still rewrites the row with today's key.
    clock->setWall(kWall + 2 * 86400000.0);
    DailyLogic::setTodayTimes(key, 0);
    EXPECT_EQ(GameDb::time->getData(key)["t"].toNumber(), DailyLogic::today());
    // refresh starts a new day only once the key moved on.
    DailyLogic::setTodayTimes(key, 4);
    DailyLogic::refresh();
    EXPECT_EQ(DailyLogic::checkTodayTimes(key), 0);
}

TEST_F(DailyTest, QuickFightUses) {
    db = openSlot();
    DailyLogic::init();
    CoreGold gold;
    EXPECT_EQ(gold.doubleFightTimesLocal(), 4);
    EXPECT_EQ(gold.doubleFightTimes(), 4);
    for (int i = 0; i < 4; ++i) gold.costDoubleFight();
    EXPECT_EQ(gold.doubleFightTimesLocal(), 0);
    EXPECT_FALSE(gold.checkDoubleFightTimes());
    EXPECT_FALSE(gold.checkDoubleFightTimes());
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[0], CoreGold::TEXT_NO_TIMES);
    gold.costDoubleFight();  // unchecked: the stored pool goes negative
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), -1);
    ExtGlobal::ex_quick_fight(2);
    gold.costDoubleFight();
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), 1);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(gold.addDoubleFightTimesByTask());
    EXPECT_FALSE(gold.addDoubleFightTimesByTask());
    EXPECT_EQ(gold.doubleFightTimesLocal(), 4);
    EXPECT_EQ(gold.doubleFightTimes(), 5);
    EXPECT_TRUE(gold.checkDoubleFightTimes());
    // The next day the daily pool is full again; the stored pool stays.
    clock->setWall(kWall + 86400000.0);
    reopen();
    EXPECT_EQ(gold.doubleFightTimesLocal(), 4);
    EXPECT_EQ(gold.doubleFightTimesExt(), 1);
}

}  // namespace
