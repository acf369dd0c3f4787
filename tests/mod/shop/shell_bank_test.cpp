// The shell bank in a running game: the dividend credited at load, the
// price per purchase of the day, the caps, spending, selling, collecting
// under the stone-coin cap, the advertisement bonus and the upgrade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopGameTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/core/GameUi.h"
#include "mod/shop/ShellBank.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Exercises the shell bank through its public calls and checks the three places where its effects
// land: the bank's own fields, the stone-coin balance in GlobalGold, and the saved rows in
// GameDb::ext_obj. A test takes the bank from getInst, or writes the saved rows first and has
// create build one from them, so load-time crediting can be replayed with chosen values. Boundary
// cases assign _shell_gold or _bank_lvl directly, which skips the purchase path. Purchase and
// advertisement counts come from DailyLogic, while advertisements and task submissions arrive as
// events through GameEventCenter.
class ShellBankTest : public test::ShopGameTest {
protected:
    // The credit day is kept as whole minutes, local midnight divided by 60000, because the
    // millisecond value would not fit in 32 bits.
    static int32_t todayMinutes() { return static_cast<int32_t>(TimeHelp::getLocalTodayUTC() / 60000); }
    // A bank loaded from a save holding these values.
    static ShellBank& loadWith(int32_t shells, int32_t bonus, int32_t daysAgo) {
        // The rows must be written before create, which reads them while loading. A row is
        // addressed by passing the same constant as both first and last argument. A day is 1440
        // minutes in the stored credit time.
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_GOLD, shells, CDbExt::SHELL_GOLD);
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BONUS, bonus, CDbExt::SHELL_BONUS);
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BONUS_TIME, todayMinutes() - daysAgo * 1440,
                                    CDbExt::SHELL_BONUS_TIME);
        return *ShellBank::create();
    }
};

TEST_F(ShellBankTest, NewSaveStartsEmptyWithTodayAsCreditDay) {
    auto& bank = *ShellBank::getInst();
    EXPECT_EQ(bank.shell_gold(), 0);
    EXPECT_EQ(bank.shell_bonus(), 0);
    EXPECT_EQ(bank.bank_lvl(), 0);
    EXPECT_EQ(bank.shell_max(), 10);
    EXPECT_EQ(bank.last_bonus_time(), todayMinutes());
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::SHELL_BONUS_TIME, CDbExt::SHELL_BONUS_TIME), todayMinutes());
}

TEST_F(ShellBankTest, DividendIsCreditedForAtMostThreeDaysOnce) {
    struct Case {
        int32_t shells, bonus, daysAgo, expected;
    };
    // The first row fixes the rate: 100 shells for 1 day give 500000, or 5000 per shell and day.
    // Ten days away still pay three, 3 x 500000 = 1500000, and zero days leave the old 7 alone. In
    // the last row 3 x 20000 x 5000 on top of 940000000 would come to 1240000000, but the stored
    // dividend stops at 950000000.
    for (const Case& c : {Case{100, 0, 1, 500000}, Case{100, 0, 10, 1500000}, Case{100, 7, 0, 7},
                          Case{20000, 940000000, 3, 950000000}}) {
        auto& bank = loadWith(c.shells, c.bonus, c.daysAgo);
        EXPECT_EQ(bank.shell_bonus(), c.expected) << c.daysAgo;
        EXPECT_EQ(bank.last_bonus_time(), todayMinutes());
        // A second load on the same day credits nothing.
        EXPECT_EQ(ShellBank::create()->shell_bonus(), c.expected);
    }
}

TEST_F(ShellBankTest, PriceRisesPerPurchaseOfTheDay) {
    // The base price depends on the shells held: 17999 is the last count at 100000, and 18000
    // moves it to 150000. Each purchase of the day then adds a tenth, compounded, so three give
    // 100000 x 1.1 x 1.1 x 1.1 = 133100.
    auto& bank = loadWith(17999, 0, 0);
    EXPECT_EQ(bank.shell_price(), 100000);
    bank._shell_gold = 18000;
    EXPECT_EQ(bank.shell_price(), 150000);
    bank._shell_gold = 0;
    DailyLogic::setTodayTimes(CDbExt::SHELL_GOLD_BUY_TODAY, 3);
    EXPECT_EQ(bank.shell_price(), 133100);
}

TEST_F(ShellBankTest, BuyingSpendsStoneCoinsAndStopsAtTheCap) {
    auto& bank = *ShellBank::getInst();
    GlobalGold::gold(1000000);
    EXPECT_TRUE(bank.buyShell(1));
    // 1000000 - 100000 leaves 900000. The purchase just counted raises the next price to 110000,
    // so the pair bought below costs 220000 and leaves 680000.
    EXPECT_EQ(GlobalGold::gold(), 900000);
    EXPECT_EQ(bank.today_buy_times(), 1);
    EXPECT_TRUE(bank.buyShell(2));  // one price for both: 2 x 110000
    EXPECT_EQ(GlobalGold::gold(), 680000);
    EXPECT_EQ(bank.shell_gold(), 3);
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::SHELL_GOLD, CDbExt::SHELL_GOLD), 3);
    // A level 0 bank holds 10 shells, so this fills it. The refusal must come before payment,
    // which the unchanged balance below shows.
    bank._shell_gold = 10;
    EXPECT_FALSE(bank.buyShell(1));
    EXPECT_EQ(game->toasts().back(), ShellBank::TEXT_FULL);
    EXPECT_EQ(GlobalGold::gold(), 680000);
}

TEST_F(ShellBankTest, HugeOrNegativeCountsNeitherWrapNorMint) {
    auto& bank = loadWith(0, 0, 0);
    GlobalGold::gold(1000000000);
    // 21475 x 100000 passes the int range: computed in 64 bits it is more
    // than any balance, so nothing is bought.
    EXPECT_FALSE(bank.buyShell(21475));
    EXPECT_EQ(bank.shell_gold(), 0);
    EXPECT_EQ(GlobalGold::gold(), 1000000000);
    // A negative count multiplied by a price would turn a purchase into income, and subtracting it
    // would add shells. All three calls therefore have to refuse it and leave both balances alone.
    EXPECT_FALSE(bank.buyShell(-5));
    EXPECT_FALSE(bank.sellShell(-5));
    EXPECT_FALSE(bank.checkConsume(-5));
    EXPECT_EQ(bank.shell_gold(), 0);
    EXPECT_EQ(GlobalGold::gold(), 1000000000);
}

TEST_F(ShellBankTest, SpendingSellingAndRewards) {
    auto& bank = *ShellBank::getInst();
    bank._shell_gold = 4;
    // Spending is all or nothing: 4 shells cannot cover 5 and none are taken, while exactly 5 is
    // enough and leaves 0.
    EXPECT_FALSE(bank.checkConsume(5));
    EXPECT_EQ(bank.shell_gold(), 4);
    EXPECT_EQ(game->toasts().back(), ShellBank::TEXT_SHORT);
    bank._shell_gold = 5;
    EXPECT_TRUE(bank.checkConsume(5));
    EXPECT_EQ(bank.shell_gold(), 0);
    bank._shell_gold = 5;
    // 5 + 10 would be 15, but a reward is cut to the level 0 limit of 10 and the excess is lost.
    bank.addGold(10);
    EXPECT_EQ(bank.shell_gold(), 10);
    EXPECT_TRUE(bank.meetShellMax());
    GlobalGold::gold(0);
    EXPECT_TRUE(bank.sellShell(2));
    EXPECT_EQ(GlobalGold::gold(), 200000);
    // Selling does not count as a purchase, so it leaves the day's price where it was. Two shells
    // brought 2 x 100000.
    EXPECT_EQ(bank.today_buy_times(), 0);
    EXPECT_FALSE(bank.sellShell(9));
    EXPECT_EQ(game->toasts().back(), ShellBank::TEXT_TOO_FEW);
    // One more sale would make 999950000 + 100000 = 1000050000, above the coin cap of 1000000000.
    // The sale is refused whole, so the 8 shells remain.
    GlobalGold::gold(999950000);
    EXPECT_FALSE(bank.sellShell(1));
    EXPECT_EQ(bank.shell_gold(), 8);
}

TEST_F(ShellBankTest, CollectingPaysOnlyTheRoomUnderTheCap) {
    auto& bank = loadWith(0, 3000000, 0);
    GlobalGold::gold(999000000);
    // There is room for 1000000 of the 3000000. The other 2000000 stay in the bank and are written
    // back, so a reload can neither lose them nor pay the first part again.
    bank.getBonus__();
    EXPECT_EQ(GlobalGold::gold(), 1000000000);
    EXPECT_EQ(bank.shell_bonus(), 2000000);
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::SHELL_BONUS, CDbExt::SHELL_BONUS), 2000000);
}

TEST_F(ShellBankTest, OnlyTheFirstAdvertisementOfTheDayPays) {
    auto& bank = *ShellBank::getInst();
    // The value sent with the event decides: 1 pays nothing, 0 pays 3 shells. The day's
    // advertisement count stands at 1 after both.
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_ADS_CLICK, 2, rt::Value(1));
    EXPECT_EQ(bank.shell_gold(), 0);
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_ADS_CLICK, 2, rt::Value(0));
    EXPECT_EQ(bank.shell_gold(), 3);
    EXPECT_EQ(game->toasts().back(), ShellBank::TEXT_ADS);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY), 1);
}

TEST_F(ShellBankTest, UpgradeAddsTheTaskOnceAndRisesOnItsSubmission) {
    auto& bank = *ShellBank::getInst();
    int added = 0;
    // The two hooks stand in for the task list and share one counter. After the first press
    // hasTask answers true, so the second press must open the screen without appending again.
    ShellBank::hasTask = [&added](int32_t, int32_t) { return added > 0; };
    ShellBank::appendTask = [&added](int32_t family, int32_t index) {
        EXPECT_EQ(family, 107);
        EXPECT_EQ(index, 5001);
        ++added;
    };
    // Each press opens the task screen on the bank's tasks (parameter 6).
    std::vector<std::pair<int, int>> switches;
    auto installed = GameUi::switchView;
    GameUi::switchView = [&switches](int id, const rt::Value& p) { switches.emplace_back(id, p.toInt32()); };
    bank.upgradeBank();
    bank.upgradeBank();
    // The replacement holds a reference to the local vector, so the installed handler goes back as
    // soon as the presses are done.
    GameUi::switchView = installed;
    EXPECT_EQ(added, 1);
    EXPECT_EQ(switches, (std::vector<std::pair<int, int>>{{ViewIds::VIEW_TASK, 6}, {ViewIds::VIEW_TASK, 6}}));
    // Another task's submission changes nothing; the bank's raises the level.
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_TASK_SUC,
                                        rt::Value::object({{"config_type", 107}, {"config_subtype", 5002}}));
    EXPECT_EQ(bank.bank_lvl(), 0);
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_TASK_SUC,
                                        rt::Value::object({{"config_type", 107}, {"config_subtype", 5001}}));
    EXPECT_EQ(bank.bank_lvl(), 1);
    EXPECT_EQ(bank.shell_max(), 20);
    // Level 13 is the highest, so pressing upgrade there gives a message and no task.
    bank._bank_lvl = 13;
    bank.upgradeBank();
    EXPECT_EQ(game->toasts().back(), ShellBank::TEXT_TOP_LEVEL);
}

}  // namespace

namespace {

TEST_F(ShellBankTest, ABankMadeWhileFightingIsBarredWaitsForTheNextLoad) {
    PlayerSet::ENABLE_EXP = false;
    // With ENABLE_EXP off the load neither credits nor moves the saved credit day. Those two days
    // stay owed, and the load after it is switched on pays 2 x 100 x 5000 = 1000000.
    auto& barred = loadWith(100, 0, 2);
    EXPECT_EQ(barred.shell_bonus(), 0);
    EXPECT_EQ(barred.last_bonus_time(), todayMinutes() - 2 * 1440);
    // Nor does it hear the advertisement bonus.
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_ADS_CLICK, 2, rt::Value(0));
    EXPECT_EQ(barred.shell_gold(), 100);
    PlayerSet::ENABLE_EXP = true;
    EXPECT_EQ(ShellBank::create()->shell_bonus(), 1000000);
}

}  // namespace
