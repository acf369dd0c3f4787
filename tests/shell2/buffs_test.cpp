// Timed bonuses on the scheduler's clock.
#include <gtest/gtest.h>

#include <cmath>

#include "CharShell.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "dragon/binding/DgBindingUtils.h"

using namespace tw;

namespace {

// Each test gets a player and a fresh logic object, and `notices` counts the calls of the setter
// bound to its "array" property.
class BuffsTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        makePlayer();
        logic = std::make_shared<ExtBuffsLogic>();
        DgBindingUtils::bindSetter(rt::Handler::fn([this] { ++notices; }), logic.get(), "array");
        // Zeroing after the bind keeps any call made during binding out of the count.
        notices = 0;
    }
    void TearDown() override {
        logic.reset();
        CharShellTest::TearDown();
    }
    // Frames until the scheduler's clock reads t.
    void runTo(double t) {
        while (App::timer->getTime() < t) frame(std::min<int64_t>(1000, static_cast<int64_t>(t) - App::timer->getTime()));
    }
    std::shared_ptr<ExtBuffsLogic> logic;
    int notices = 0;
};

TEST_F(BuffsTest, ABonusRunsItsTimeAndEnds) {
    runTo(1000);
    auto b = logic->addBuffBytype(5, 22, 50, 60);
    // Started at 1000 for 60 s: 1000 + 60 * 1000 = 61000.
    EXPECT_EQ(b->end_time, 61000);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 50);
    EXPECT_EQ(notices, 1);
    // The end time itself counts as over: 60999 keeps the record and 61000 removes it.
    logic->update(60999);
    EXPECT_EQ(logic->array().size(), 1u);
    logic->update(61000);
    EXPECT_TRUE(logic->array().empty());
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 0);
    EXPECT_EQ(notices, 3);
    // The pooled record came back cleared.
    EXPECT_EQ(b->type(), 0);
    EXPECT_EQ(b->type2(), 0);
    EXPECT_EQ(b->value(), 0);
    EXPECT_FALSE(b->is_bad);
    EXPECT_FALSE(b->isActived());
}

TEST_F(BuffsTest, TheSchedulerChecksEvery400Frames) {
    logic->addBuffBytype(5, 22, 50, 10);
    // The 10 s are used up after about 100 frames of 100 ms, yet the record stays listed through
    // frame 399: expiry is looked at by frame count, not as soon as the time is reached.
    frames(399, 100);
    EXPECT_EQ(logic->array().size(), 1u);
    frame(100);
    EXPECT_TRUE(logic->array().empty());
}

TEST_F(BuffsTest, ExtensionsSuitsAndDrawbacks) {
    auto a = logic->addBuffByTypeOld(5, 22, 50, 60);
    auto b = logic->addBuffByTypeOld(5, 22, 50, 60);
    EXPECT_EQ(a, b);
    EXPECT_EQ(logic->array().size(), 1u);
    // The second call lengthens the first record instead of adding one: 60 s + 60 s from clock 0.
    EXPECT_EQ(a->end_time, 120000);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 50);  // applied once
    auto bad = logic->addBuffBytype(5, 1001, 100, 10);
    EXPECT_TRUE(bad->is_bad);
    auto suit = logic->addBuffBytype(5, 25, 40, 1);
    suit->suit_id = 3;
    // This time is far past both ends. The drawback goes, but the record with a suit_id stays
    // although it was given 1 s, until removeBuff ends it.
    logic->update(1e12);
    ASSERT_EQ(logic->array().size(), 1u);
    EXPECT_EQ(logic->array()[0], suit);
    EXPECT_EQ(ExtGlobal::map_mid_hp(), 1040);
    logic->removeBuff(suit);
    EXPECT_EQ(ExtGlobal::map_mid_hp(), 1000);
}

TEST_F(BuffsTest, ABonusCanBeExtendedAfterEightyHoursOfPlay) {
    // The game has been running for 81 hours.
    for (int i = 0; i < 81; ++i) frame(3600000);
    double now = App::timer->getTime();
    auto b = logic->addBuffByTypeOld(5, 22, 50, 300);
    EXPECT_EQ(b->end_time, now + 300000);
    logic->addBuffByTypeOld(5, 22, 50, 300);
    // An extension counts from the old end, not from now: 300 s + 300 s.
    EXPECT_EQ(b->end_time, now + 600000);
    // But never more than 80 hours left.
    logic->addBuffByTypeOld(5, 22, 50, 100 * 3600);
    EXPECT_EQ(b->end_time, now + ExtBuffsData::MAX_REMAINING_MS);
    // At the cap a further 60 s changes nothing.
    logic->addBuffByTypeOld(5, 22, 50, 60);
    EXPECT_EQ(b->end_time, now + ExtBuffsData::MAX_REMAINING_MS);
}

TEST_F(BuffsTest, RemovalsByTypeAndRecordsThatAreNotRunning) {
    logic->addBuffBytype(5, 22, 10, 60);
    logic->addBuffBytype(5, 24, 1, 60);
    logic->addBuffBytype(5, 22, 20, 60);
    // Unlike addBuffByTypeOld, this call keeps records of one type apart, so 10 and 20 add up.
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 30);
    notices = 0;
    logic->removeBuffByType(5, 22);
    EXPECT_EQ(logic->array().size(), 1u);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 0);
    logic->removeBuffByType(5, 99);
    // Two records matched the first removal; type 99 matches none and gives no notice.
    EXPECT_EQ(notices, 2);
    // A record added without being started is dropped by the next check,
    // and its effect is not removed a second time.
    auto idle = std::make_shared<ExtBuffsData>();
    // flushType only fills the record in; without active() its 70 is never applied.
    logic->flushType(idle, 5, 22, 70);
    logic->addBuff(idle);
    logic->update(0);
    EXPECT_EQ(logic->array().size(), 1u);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 0);
    // removeBuff of a record not in the list still ends its effect, quietly.
    auto loose = std::make_shared<ExtBuffsData>();
    logic->flushType(loose, 5, 22, 5);
    loose->active(60);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 5);
    notices = 0;
    logic->removeBuff(loose);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 0);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(loose->type(), 5);  // not pooled: kept as it is
    // Ending an ended record again must not take the 5 off twice.
    loose->deactive();
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), 0);
}

}  // namespace
