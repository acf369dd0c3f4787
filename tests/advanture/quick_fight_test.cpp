// Quick fight: the budget in units and saved seconds, its load threshold,
// the timer's ticks and catch-up, and the exchange for offline income.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/core/ExtGlobal.h"
#include "ui/view/frame/AlertView.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

class QuickFightTest : public advtest::AdvRunTest {
protected:
    void SetUp() override {
        AdvRunTest::SetUp();
        load();
    }
    void TearDown() override {
        OffLineFight::stop();
        AdvanturePlus::inst = nullptr;
        AdvRunTest::TearDown();
    }
    // The save is loaded: the quick-fight controller reads its budget.
    AdvanturePlus& load() {
        AdvanturePlus::inst = std::make_shared<AdvanturePlus>();
        std::shared_ptr<AdvanturePlus> p = AdvanturePlus::inst;
        return *p;
    }
    AdvanturePlus& qf() {
        std::shared_ptr<AdvanturePlus> p = AdvanturePlus::inst;
        return *p;
    }
    static int32_t savedSeconds() {
        return DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::TIME_QUICK_FIGHT_SEC),
                                      CDbExt::TIME_QUICK_FIGHT_SEC);
    }
    static void saveSeconds(int32_t s) {
        GameDb::ext_obj->updateObj(CDbExt::TIME_QUICK_FIGHT_SEC,
                                   DBValueHelp::encodeInt(s, CDbExt::TIME_QUICK_FIGHT_SEC));
    }
};

TEST_F(QuickFightTest, BudgetAddedAndSaved) {
    struct Case {
        int32_t add, units, saved;
        bool running;
    };
    const Case cases[] = {{2, 0, 0, false}, {0, 0, 0, false}, {-50, 0, 0, false}, {3, 7, 4, true}, {1200, 2864, 1202, true}};
    for (const Case& c : cases) {
        AdvanturePlus::add(c.add);
        EXPECT_EQ(qf().budget(), c.units) << c.add;
        EXPECT_EQ(qf().running(), c.running) << c.add;
    }
    // Added while running: more than 600 s are saved at once.
    EXPECT_EQ(savedSeconds(), 1202);
    EXPECT_EQ(AdvanturePlus::scale(), 3);
    // add(1200) alone: 2857 units, saved as 1199 s.
    saveSeconds(0);
    load();
    AdvanturePlus::add(1200);
    EXPECT_EQ(qf().budget(), 2857);
    EXPECT_EQ(savedSeconds(), 1199);
    EXPECT_EQ(AdvanturePlus::time(), 1199);
    EXPECT_EQ(AdvanturePlus::TRANS_2_OFFLINE_SCALE(), 3000);
    EXPECT_EQ(AdvanturePlus::secToUnits(318), 757);
    EXPECT_EQ(AdvanturePlus::unitsToSec(757), 317);
}

// The budget is a 32-bit count of 420 ms units: time past what it holds
// (2^31 - 1 units, 901,943,131 s) stops there, and add says what it gave;
// the units of one grant are worked out whole (those of 2^31 - 1 seconds
// wrapped past 32 bits). What was saved comes back.
TEST_F(QuickFightTest, TheBudgetStopsAtWhatItsThirtyTwoBitsHold) {
    EXPECT_EQ(AdvanturePlus::add(180000000), 180000000);
    EXPECT_EQ(qf().budget(), AdvanturePlus::secToUnits(180000000));
    const int32_t before = qf().budget();
    EXPECT_EQ(AdvanturePlus::add(2147483647), AdvanturePlus::unitsToSec(2147483647.0 - before));
    EXPECT_EQ(qf().budget(), 2147483647);
    EXPECT_EQ(AdvanturePlus::time(), 901943131);
    EXPECT_EQ(AdvanturePlus::add(1200), 0) << "full";
    EXPECT_EQ(qf().budget(), 2147483647);
    EXPECT_EQ(savedSeconds(), 901943131);
    EXPECT_EQ(load().budget(), AdvanturePlus::secToUnits(901943131));
}

TEST_F(QuickFightTest, LoadingKeepsEveryPaidSecond) {
    struct Case {
        int32_t saved, units;
        bool running;
    };
    // 317 s, under the load threshold, are kept too (dropping them lost paid time).
    for (const Case& c : {Case{0, 0, false}, Case{317, 754, true}, Case{318, 757, true}, Case{1, 2, true}}) {
        saveSeconds(c.saved);
        AdvanturePlus& p = load();
        EXPECT_EQ(p.budget(), c.units) << c.saved;
        EXPECT_EQ(p.running(), c.running) << c.saved;
    }
}

TEST_F(QuickFightTest, TicksSpendTheBudgetAndEndWithAnAlert) {
    AdvanturePlus::add(3);  // 7 units
    for (int i = 0; i < 6; ++i) qf().tick();
    EXPECT_EQ(qf().budget(), 1);
    EXPECT_TRUE(qf().running());
    EXPECT_TRUE(AdvanturePlus::time() == 0);
    qf().tick();
    EXPECT_FALSE(qf().running());
    EXPECT_EQ(qf().budget(), 1);
    EXPECT_EQ(AdvanturePlus::scale(), 1);
    EXPECT_EQ(savedSeconds(), 0);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "快速战斗结束,是否显示广告增加活力? ");
    // The timer: one tick every 420 ms while running, none while paused.
    AlertView::resetAll();
    AdvanturePlus::add(100);
    const int32_t b0 = qf().budget();
    frames(10, 420);
    EXPECT_EQ(qf().budget(), b0 - 10);
    qf().setPause(true);
    frames(10, 420);
    EXPECT_EQ(qf().budget(), b0 - 10);
    EXPECT_TRUE(qf().running());
    qf().setPause(false);
    frames(1, 420);
    EXPECT_EQ(qf().budget(), b0 - 11);
}

TEST_F(QuickFightTest, CatchUpAfterSleep) {
    AdvanturePlus::add(36000);
    const int32_t b0 = qf().budget();
    qf().activeFromSleep(60000);
    EXPECT_EQ(qf().budget(), b0 - 141);
    qf().activeFromSleep(400);  // less than one tick
    EXPECT_EQ(qf().budget(), b0 - 141);
}

TEST_F(QuickFightTest, ExchangeOffer) {
    struct Case {
        int32_t add;
        double offline;
        const char* text;  // null: no offer
    };
    const Case cases[] = {
        {1200, 3480000, "可以消耗快速战斗19分钟,兑换59分钟收益\n(期间宠物背包容量上限临时加倍) "},
        {1200, 3420000, nullptr},
        {420, 3480000, nullptr},  // time 419: under 1001
        {72000, 3480000, "可以消耗快速战斗600分钟,兑换1800分钟收益\n(期间宠物背包容量上限临时加倍) "},
    };
    for (const Case& c : cases) {
        saveSeconds(0);
        load();
        AlertView::resetAll();
        AdvanturePlus::add(c.add);
        AlertView::resetAll();
        qf().login(c.offline);
        if (!c.text) {
            EXPECT_TRUE(AlertView::queue.empty()) << c.add << " " << c.offline;
            continue;
        }
        ASSERT_EQ(AlertView::queue.size(), 1u);
        EXPECT_EQ(AlertView::queue.front().text, c.text);
    }
    saveSeconds(0);
    load();
    AdvanturePlus::add(1001);
    EXPECT_EQ(AdvanturePlus::time(), 1000);
    AlertView::resetAll();
    qf().login(3480000);
    EXPECT_TRUE(AlertView::queue.empty());
}

TEST_F(QuickFightTest, ExchangeConfirmed) {
    AdvanturePlus::add(1200);
    AlertView::resetAll();
    qf().login(3480000);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    AlertView::queue.front().cb();
    ASSERT_TRUE(OffLineFight::running());
    EXPECT_EQ(OffLineFight::running()->_count(), 3597000 / 550);
    EXPECT_EQ(qf().budget(), 2);
    EXPECT_EQ(AdvanturePlus::time(), 0);
    EXPECT_EQ(savedSeconds(), 0);
    EXPECT_TRUE(static_cast<bool>(ExtGlobal::force_new_pet));
    OffLineFight::stop();
    EXPECT_FALSE(static_cast<bool>(ExtGlobal::force_new_pet));
}

TEST_F(QuickFightTest, ExchangeThatDoesNotGoAheadChangesNothing) {
    // The budget ran down to 21 s (30 or less) while the offer was open.
    AdvanturePlus::add(21);
    const int32_t b0 = qf().budget();
    ASSERT_EQ(AdvanturePlus::time(), 21);
    qf().exchange(1200);
    EXPECT_FALSE(OffLineFight::running());
    EXPECT_FALSE(static_cast<bool>(ExtGlobal::force_new_pet));
    EXPECT_EQ(qf().budget(), b0);
    // Offered more than is left: only what is left is exchanged.
    AdvanturePlus::add(100);
    const int32_t t = AdvanturePlus::time();
    qf().exchange(5000);
    ASSERT_TRUE(OffLineFight::running());
    EXPECT_EQ(OffLineFight::running()->_count(), t * 3000 / 550);
    EXPECT_EQ(AdvanturePlus::time(), 0);
}

}  // namespace
