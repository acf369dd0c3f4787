// The game clock: ticks and the start-up gate, relative times, texts, local
// day keys under fixed time zones, and the last-fight stamp in the save.
#include <gtest/gtest.h>

#include <chrono>

#include "Shell2Fixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysObj.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

class ClockTest : public shell2::ShellTest {
protected:
    void TearDown() override {
        TimeHelp::resetAll();
        ShellTest::TearDown();
    }
};

TEST_F(ClockTest, LogicTimeGateOpensAfterThreeTicks) {
    TimeHelp::init();
    EXPECT_FALSE(TimeHelp::checkLogicTime(30));
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "00:00:30后才可以进行该操作");
    EXPECT_FALSE(TimeHelp::checkLogicTime(30, false));
    EXPECT_EQ(toasts().size(), 1u);
    frame(10000);
    frame(10000);
    EXPECT_EQ(TimeHelp::getTick(), 2);
    EXPECT_FALSE(TimeHelp::checkLogicTime(30));
    EXPECT_EQ(toasts().back(), "00:00:10后才可以进行该操作");
    frame(10000);
    EXPECT_EQ(TimeHelp::getTick(), 3);
    EXPECT_TRUE(TimeHelp::checkLogicTime(30));
    // The default asks for one minute.
    EXPECT_FALSE(TimeHelp::checkLogicTime());
}

TEST_F(ClockTest, RelativeTimesFollowTheSchedulerClock) {
    frame(1000);
    int32_t nowSec = TimeHelp::getTimeStampSec();
    EXPECT_EQ(nowSec, static_cast<int32_t>((kWall + 1000) / 1000));
    // The device clock changing while the game runs is not seen.
    clock->setWall(kWall - 86400000.0);
    frame(1000);
    EXPECT_EQ(TimeHelp::getTimeStampSec(), nowSec + 1);
    int32_t t = TimeHelp::getTimeStampSec();
    EXPECT_EQ(TimeHelp::getTimeStampSecOver(t - 100, 30), 70);
    EXPECT_EQ(TimeHelp::getTimeStampSecOver(t - 10, 30), -20);
    EXPECT_FALSE(TimeHelp::compareTimeStampSec(t - 30, 30));
    EXPECT_TRUE(TimeHelp::compareTimeStampSec(t - 31, 30));
    // No 32-bit overflow in the sum.
    EXPECT_FALSE(TimeHelp::compareTimeStampSec(2147483647, 2147483647));
    EXPECT_EQ(TimeHelp::getTimeHeapCountByStampSec(t - 250, 100, 5), 2);
    EXPECT_EQ(TimeHelp::getTimeHeapCountByStampSec(t - 50, 100, 5), 0);
    EXPECT_EQ(TimeHelp::getTimeHeapCountByStampSec(t - 1000, 100, 5), 5);
}

TEST_F(ClockTest, Texts) {
    EXPECT_EQ(TimeString::format(3725000), "01:02:05");
    EXPECT_EQ(TimeString::format(0), "00:00:00");
    EXPECT_EQ(TimeString::format(360000000), "100:00:00");
    EXPECT_EQ(TimeString::secToTimeHM(3600), "1小时 0分钟");
    EXPECT_EQ(TimeString::secToTimeHM(3599), "60分钟");
    EXPECT_EQ(TimeString::secToTimeHM(60), "2分钟");
    EXPECT_EQ(TimeString::secToTimeHM(59), "1分钟");
    EXPECT_EQ(TimeString::secToTimeHM(0), "0");
    int32_t t = TimeHelp::getTimeStampSec();
    EXPECT_EQ(TimeString::getLeftTimeMin(t, 120), "3分钟");
    EXPECT_EQ(TimeString::getLeftTimeMin(t - 200, 120), "0");
    shell2::ScopedTz tz("Asia/Shanghai");
    double d = rt::fromLocalTime(2025, 0, 5, 13, 5, 9);
    EXPECT_EQ(TimeString::formatDate(&d), "2025-1-5 13:05:09");
    EXPECT_EQ(TimeString::formatDate(nullptr), "");
}

// Each local day has one key, 00:00 UTC of its calendar date; the key
// changes at local midnight and keys of days differ by whole days.
void expectDayKeys(rt::ManualClock& clock, int year, int month, int day) {
    double morning = rt::fromLocalTime(year, month, day, 0, 0, 1);
    double evening = rt::fromLocalTime(year, month, day, 23, 59, 59);
    double nextDay = rt::fromLocalTime(year, month, day + 1, 0, 0, 0);
    double utcMidnight = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::sys_days(std::chrono::year(year) / (month + 1) / day).time_since_epoch())
            .count());
    clock.setWall(morning);
    double key = TimeHelp::getLocalTodayUTC();
    EXPECT_EQ(key, utcMidnight) << year << "-" << month + 1 << "-" << day;
    clock.setWall(evening);
    EXPECT_EQ(TimeHelp::getLocalTodayUTC(), key);
    clock.setWall(nextDay);
    EXPECT_EQ(TimeHelp::getLocalTodayUTC(), key + 86400000.0);
    EXPECT_EQ(TimeHelp::getLocalDayDiff(key), 1);
    EXPECT_EQ(TimeHelp::getLocalDayDiff(key + 86400000.0), 0);
    EXPECT_EQ(TimeHelp::getLocalDayDiff(key + 2 * 86400000.0), 0);
}

TEST_F(ClockTest, LocalDayKeysInAZoneWithoutDaylightSaving) {
    shell2::ScopedTz tz("Asia/Shanghai");
    expectDayKeys(*clock, 2026, 0, 1);
    expectDayKeys(*clock, 2026, 6, 15);
    // 23:30 local on 31 Dec 2025 is 15:30 UTC the same day.
    clock->setWall(rt::fromLocalTime(2025, 11, 31, 23, 30));
    double key = TimeHelp::getLocalTodayUTC();
    EXPECT_EQ(key, 1767139200000.0);
    clock->setWall(rt::fromLocalTime(2026, 0, 10, 12, 0));
    EXPECT_EQ(TimeHelp::getLocalDayDiff(key), 10);
}

TEST_F(ClockTest, LocalDayKeysInAZoneWithDaylightSaving) {
    shell2::ScopedTz tz("Europe/Berlin");
    expectDayKeys(*clock, 2026, 0, 15);  // winter
    expectDayKeys(*clock, 2026, 6, 1);   // summer: an hour off the reference date's zone
    // The days of the changes are 23 and 25 hours long; yesterday is still
    // one day back.
    expectDayKeys(*clock, 2026, 2, 29);
    expectDayKeys(*clock, 2026, 9, 25);
    shell2::ScopedTz ny("America/New_York");
    expectDayKeys(*clock, 2026, 2, 8);
    expectDayKeys(*clock, 2026, 10, 1);
}

TEST_F(ClockTest, TheLastFightStampSurvivesARestart) {
    auto db = openSlot();
    TimeHelp::init();
    EXPECT_EQ(TimeHelp::fight_time2(), 0);
    frame(123456);
    TimeHelp::saveStampByAdv();
    double t = TimeHelp::now();
    EXPECT_EQ(TimeHelp::fight_time2(), t);
    // Written by the 200-frame loop, not before.
    EXPECT_TRUE(GameDb::ext_obj->getTempExtVal(CDbExt::LAST_FIGHT2).isNullish());
    frames(200);
    rt::Value entry = GameDb::ext_obj->getTempExtVal(CDbExt::LAST_FIGHT2);
    ASSERT_TRUE(entry.isString());
    EXPECT_NE(entry.toString().find("|||"), std::string::npos);
    GameDb::close();
    TimeHelp::resetAll();
    db = openSlot();
    TimeHelp::init();
    EXPECT_EQ(TimeHelp::fight_time2(), t);

    // A stamp written from a given time leaves the one in memory alone.
    TimeHelp::updateStampByDb(1000.0);
    EXPECT_EQ(TimeHelp::fight_time2(), t);
    TimeHelp::initStamp();
    EXPECT_EQ(TimeHelp::fight_time2(), 1000.0);
    // A malformed entry reads as 0; rewriting it from the older codec too.
    GameDb::ext_obj->updateObj(CDbExt::LAST_FIGHT2, rt::Value("abc"));
    TimeHelp::initStamp();
    EXPECT_EQ(TimeHelp::fight_time2(), 0);
    TimeHelp::updateStampByDb2();
    TimeHelp::initStamp();
    EXPECT_EQ(TimeHelp::fight_time2(), 0);
    TimeHelp::forceSaveStamp();
    TimeHelp::initStamp();
    EXPECT_EQ(TimeHelp::fight_time2(), TimeHelp::now());
}

}  // namespace
