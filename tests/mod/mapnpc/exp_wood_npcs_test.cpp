// The pet lover "npcExp1" and the wood-bead crafter "woodball" in a loaded
// game, against recording fakes (alerts, bubbles, the button menu), scripted
// random draws and the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/MapNpc.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/mapnpc/MapNpcWBallMan.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Random.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

class ExpWoodNpcsTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::vector<std::string> alerts;
    std::function<void()> alertOk;
    std::vector<int32_t> bubbles;
    std::function<void()> bubbleClose;
    rt::Value menu;
    int keptMenus = 0;

    void SetUp() override {
        game->newGame();
        ASSERT_TRUE(Global::_inited);
        game->readDialogues();
        GameUi::alert = [this](const std::string& text, std::function<void()> ok) {
            alerts.push_back(text);
            alertOk = std::move(ok);
        };
        MapNpcUi::dialogue = [this](int32_t id, std::vector<std::string>, std::function<void()> close) {
            bubbles.push_back(id);
            bubbleClose = std::move(close);
        };
        MapNpcUi::buttons = [](const rt::Value&) { ADD_FAILURE() << "the crafter's menu closes after a press"; };
        MapNpcUi::keptButtons = [this](const rt::Value& entries) {
            menu = entries;
            ++keptMenus;
        };
        PlayerSet::IOS_VER = false;
    }
    void TearDown() override { PlayerSet::IOS_VER = false; }

    void confirm() {
        auto ok = std::move(alertOk);
        alertOk = nullptr;
        if (ok) ok();
    }
    void closeBubble() {
        auto c = std::move(bubbleClose);
        bubbleClose = nullptr;
        if (c) c();
    }
    void press(const std::string& lb) {
        for (size_t i = 0; i < menu.length(); ++i)
            if (menu[i]["lb"].toString() == lb) {
                menu[i]["cb"].call({rt::Value(1), menu[i]["dy"]});
                return;
            }
        ADD_FAILURE() << "no entry " << lb;
    }
    // The game clock past `ticks` ten-second ticks.
    void runTicks(int32_t ticks) {
        while (TimeHelp::getTick() < ticks) game->frame(1000);
    }
    std::string lastToast() const {
        auto t = game->toasts();
        return t.empty() ? "" : t.back();
    }
    static void shells(int32_t n) {
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
        ShellBank::create();
        ShellBank::getInst()->addGold(n);
    }
    static int32_t shellCount() { return ShellBank::getInst()->shell_gold(); }
    static std::shared_ptr<Pet> pet(int32_t mid, const std::string& name, int32_t out = 0, int32_t type = 0) {
        auto p = std::make_shared<Pet>(mid, 2);
        p->init();
        p->lvl(1);
        PetsBag::addPet(p, true, true);
        if (!name.empty()) p->changeNickname(name);
        p->type = type;
        p->out = out;
        return p;
    }
    static bool petInBag(const std::shared_ptr<Pet>& p) {
        const auto& d = PetsBag::pets.ref();
        return std::find(d.begin(), d.end(), p) != d.end();
    }
    static int32_t has(const ItemObject* item) { return Material::getItemNum(item); }
    // The count held of an item set to n, as gains and spending would.
    static void held(const ItemObject* item, int32_t n) {
        const int32_t now = has(item);
        if (n > now) Material::addMaterial(item, n - now, false);
        if (n < now) Material::removeMaterial(item, now - n);
    }
};

// ---- the pet lover "npcExp1" --------------------------------------------------

// Within the first thirty seconds no request can be drawn: the talk still
// costs its 2000 coins, which stay spent, and he only tells his hint.
TEST_F(ExpWoodNpcsTest, TheFirstTalkBeforeTheCoolDownCostsTwoThousandAndOnlyTells) {
    ASSERT_LT(TimeHelp::getTick(), 3);
    GlobalGold::gold(10000);
    MapNpcCenter center;
    EXPECT_TRUE(center.checkNpc("npcExp1"));
    EXPECT_EQ(lastToast(), MapNpc::TEXT_COOL_DOWN);
    EXPECT_EQ(GlobalGold::gold(), 8000);
    EXPECT_TRUE(alerts.empty());
    // Once the clock has passed tick 3 the talk costs 2000 and asks.
    runTicks(3);
    center.checkNpc("npcExp1");
    EXPECT_EQ(GlobalGold::gold(), 6000);
    EXPECT_EQ(alerts.size(), 1u);
    // Without the fee nothing happens but the coin service's refusal.
    GlobalGold::gold(1999);
    alerts.clear();
    Pop::_insts_list.clear();
    center.checkNpc("npcExp1");
    EXPECT_EQ(GlobalGold::gold(), 1999);
    EXPECT_TRUE(alerts.empty());
    EXPECT_NE(lastToast(), MapNpc::TEXT_COOL_DOWN);
}

// A request lasts five talks (5, 4, 3, 2, 1); the sixth draws a new one,
// one tick after the last draw at the earliest.
TEST_F(ExpWoodNpcsTest, ARequestLastsFiveTalksAndTheSixthDrawsAnew) {
    runTicks(3);
    GlobalGold::gold(100000);
    auto npc = std::make_shared<MapNpc>();
    // Map 100, k = 10: the first bound above 10 is 14, species 2.
    rt::scriptRandom({0.0, 0.10});
    npc->start(rt::Value(nullptr));
    EXPECT_EQ(npc->mid(), 2);
    EXPECT_EQ(npc->cdWait(), TimeHelp::getTick() + 1);
    for (int32_t n : {4, 3, 2, 1}) {
        npc->start(rt::Value(nullptr));
        EXPECT_EQ(npc->talkCnt(), n);
        EXPECT_EQ(npc->mid(), 2);
    }
    ASSERT_EQ(alerts.size(), 5u);
    EXPECT_EQ(alerts[0], "我在找一个叫做Baby的 <font color='dd81ff'>" + CMst::getName(2) +
                             "</font> ,\n你能帮我找到它吗?\n\n(对话5次可刷新兑换任务)");
    EXPECT_NE(alerts[4].find("(对话1次可刷新兑换任务)"), std::string::npos);
    EXPECT_EQ(GlobalGold::gold(), 100000 - 5 * 2000);
    // The sixth talk in the same tick: the cool-down; the 2000 stay spent
    // and the count is unchanged.
    npc->start(rt::Value(nullptr));
    EXPECT_EQ(lastToast(), MapNpc::TEXT_COOL_DOWN);
    EXPECT_EQ(GlobalGold::gold(), 88000);
    EXPECT_EQ(npc->talkCnt(), 1);
    EXPECT_EQ(alerts.size(), 5u);
    // A tick later: map 103, k = 99 past every bound keeps species 1.
    runTicks(npc->cdWait());
    rt::scriptRandom({0.999, 0.999});
    npc->start(rt::Value(nullptr));
    EXPECT_EQ(npc->talkCnt(), 5);
    EXPECT_EQ(npc->mid(), 1);
    EXPECT_EQ(GlobalGold::gold(), 86000);
}

// Only a pet of the species named exactly "Baby" or "baby", idle and of
// type 0 counts; the first one in the bag goes.
TEST_F(ExpWoodNpcsTest, OnlyAnIdleBabyOfTheSpeciesIsTaken) {
    runTicks(3);
    GlobalGold::gold(100000);
    auto npc = std::make_shared<MapNpc>();
    rt::scriptRandom({0.0, 0.10});
    npc->start(rt::Value(nullptr));
    ASSERT_EQ(npc->mid(), 2);
    struct Case {
        const char* why;
        int32_t mid;
        const char* name;
        int32_t out;
        int32_t type;
    };
    const Case refused[] = {
        {"other letter case", 2, "BABY", 0, 0}, {"an extra blank", 2, "Baby ", 0, 0},
        {"no name", 2, "", 0, 0},               {"fighting", 2, "Baby", 1, 0},
        {"ridden", 2, "baby", 2, 0},            {"a stone's pet", 2, "Baby", 0, 2},
        {"another species", 3, "Baby", 0, 0},
    };
    std::vector<std::shared_ptr<Pet>> kept;
    for (const auto& c : refused) kept.push_back(pet(c.mid, c.name, c.out, c.type));
    confirm();
    EXPECT_EQ(lastToast(), MapNpc::TEXT_NO_PET);
    EXPECT_EQ(npc->mid(), 2);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(petInBag(kept[i])) << refused[i].why;
    // Two that count: the first in the bag goes, the request ends.
    auto first = pet(2, "baby");
    auto second = pet(2, "Baby");
    npc->start(rt::Value(nullptr));
    confirm();
    EXPECT_FALSE(petInBag(first));
    EXPECT_TRUE(petInBag(second));
    EXPECT_TRUE(std::find(game->toasts().begin(), game->toasts().end(), MapNpc::TEXT_THANKS) != game->toasts().end());
    EXPECT_EQ(npc->mid(), 0);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::MAPNPC_TODAY), 1);
    for (const auto& p : kept) EXPECT_TRUE(petInBag(p));
}

// The prize roll by the requests fulfilled earlier today (t): 0..99 + 2t,
// bean A, B, C, one more quick fight, an energy stone, or coins.
TEST_F(ExpWoodNpcsTest, ThePrizeFollowsTheRollAndTheRequestsOfTheDay) {
    struct Case {
        int32_t t;
        double roll;
        const char* what;
    };
    const Case cases[] = {
        {0, 0.29, "beanA"},  {0, 0.30, "beanB"},  {0, 0.39, "beanB"},   {0, 0.40, "beanC"},
        {0, 0.449, "beanC"}, {0, 0.45, "fight"},  {0, 0.699, "fight"},  {0, 0.70, "energy"},
        {0, 0.849, "energy"}, {0, 0.85, "coins"}, {10, 0.29 * 100 / 120, "beanA"},
        // With t = 10, 85 to 119: 35 of 120 values give coins.
        {10, 85.0 / 120, "coins"}, {10, 84.9 / 120, "energy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " t=" + std::to_string(c.t) + " roll=" + std::to_string(c.roll));
        for (const ItemObject* item : {CItem::ITEM_EXP_BEAN1A, CItem::ITEM_EXP_BEAN1B, CItem::ITEM_EXP_BEAN1C,
                                       CItem::ITEM_ADS_ENERGY})
            held(item, 0);
        // The day's count set to t (a count never goes below 0).
        DailyLogic::setTodayTimes(CDbExt::MAPNPC_TODAY, -1000);
        DailyLogic::setTodayTimes(CDbExt::MAPNPC_TODAY, c.t);
        const int32_t fightsBefore = DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY);
        GlobalGold::gold(1000);
        // The roll, then the coin draw (0: the least); a draw left over
        // from the case before is dropped.
        rt::seedRandom(7);
        rt::scriptRandom({c.roll, 0.0});
        MapNpc().prise();
        const std::string w = c.what;
        EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1A), w == "beanA" ? 1 : 0);
        EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1B), w == "beanB" ? 1 : 0);
        EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1C), w == "beanC" ? 1 : 0);
        EXPECT_EQ(has(CItem::ITEM_ADS_ENERGY), w == "energy" ? 1 : 0);
        EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY), fightsBefore + (w == "fight"));
        // int(1000 + 10000 x 8 / (t + 100) x 100)
        EXPECT_EQ(GlobalGold::gold(), w == "coins" ? static_cast<int32_t>(1000 + 10000.0 * 8 / (c.t + 100) * 100) : 1000);
        EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::MAPNPC_TODAY), c.t + 1);
    }
}

// Four extra quick fights granted today: a roll of 45 to 69 pays an energy
// stone. More than 2000 beans A: a quarter of the prizes are coins.
TEST_F(ExpWoodNpcsTest, TheQuickFightLimitAndTheRichPrize) {
    DailyLogic::setTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY, 4);
    rt::scriptRandom({0.5});
    MapNpc().prise();
    EXPECT_EQ(has(CItem::ITEM_ADS_ENERGY), 1);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY), 4);

    held(CItem::ITEM_EXP_BEAN1A, 2001);
    GlobalGold::gold(0);
    const int32_t t = DailyLogic::checkTodayTimes(CDbExt::MAPNPC_TODAY);
    rt::scriptRandom({0.2, 1.0 - 1e-9});
    MapNpc().prise();
    EXPECT_EQ(GlobalGold::gold(), static_cast<int32_t>(10000.0 * (8 + (1.0 - 1e-9) * 10) / (t + 50) * 50));
    EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1A), 2001);
    // Exactly 2000 is not more than 2000: the roll decides (0.2 x 100 + 2t: bean A).
    held(CItem::ITEM_EXP_BEAN1A, 2000);
    GlobalGold::gold(0);
    rt::scriptRandom({0.2});
    MapNpc().prise();
    EXPECT_EQ(GlobalGold::gold(), 0);
    EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1A), 2001);
}

// The advertising question comes only on the devices that show ads, from
// the fifth request of the day, with at most one extra fight granted.
TEST_F(ExpWoodNpcsTest, TheAdvertisingQuestionOnlyWhereAdsAreShown) {
    DailyLogic::setTodayTimes(CDbExt::MAPNPC_TODAY, 4);
    rt::scriptRandom({0.1, 0.1});
    MapNpc().prise();
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1A), 1);

    PlayerSet::IOS_VER = true;
    rt::scriptRandom({0.1});
    MapNpc().prise();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], MapNpc::TEXT_ADS);
    EXPECT_EQ(has(CItem::ITEM_EXP_BEAN1A), 1);
    confirm();
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY), 1);
}

// ---- the wood-bead crafter "woodball" -------------------------------------------

TEST_F(ExpWoodNpcsTest, TheCrafterTalksThenKeepsItsMenuOpenForRepeatedPresses) {
    MapNpcCenter center;
    EXPECT_TRUE(center.checkNpc("woodball"));
    ASSERT_EQ(bubbles, std::vector<int32_t>{MapNpcWBallMan::DIALOGUE_OFFER});
    closeBubble();
    ASSERT_EQ(keptMenus, 1);
    ASSERT_EQ(menu.length(), 4u);
    const char* labels[] = {"合成木珠子1", "合成木珠子2", "合成木珠子3", "自动合木珠3"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(menu[i]["lb"].toString(), labels[i]);
        EXPECT_EQ(menu[i]["dy"].toInt32(), static_cast<int32_t>(i) + 2);
    }
    shells(3);
    held(CItem::ITEM_WOOD3, 20);
    held(CItem::ITEM_STONE4, 2);
    press("合成木珠子1");
    press("合成木珠子1");
    EXPECT_EQ(has(CItem::ITEM_WBALL1), 2);
    EXPECT_EQ(has(CItem::ITEM_WOOD3), 0);
    EXPECT_EQ(shellCount(), 1);
    EXPECT_EQ(keptMenus, 1);
}

// One bead of each plain recipe, and its refusals in order: inputs, then
// the shell coin; nothing is taken on a refusal.
TEST_F(ExpWoodNpcsTest, PlainRecipesTakeTheirInputsAndOneShellCoin) {
    shells(1);
    held(CItem::ITEM_WOOD3, 10);
    held(CItem::ITEM_STONE4, 1);
    MapNpcWBallMan npc;
    EXPECT_TRUE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_BALL1));
    EXPECT_EQ(has(CItem::ITEM_WBALL1), 1);
    EXPECT_EQ(has(CItem::ITEM_WOOD3), 0);
    EXPECT_EQ(has(CItem::ITEM_STONE4), 0);
    EXPECT_EQ(has(CItem::ITEM_WOOD2), 0);
    EXPECT_EQ(shellCount(), 0);
    // No shell coin: the inputs stay.
    held(CItem::ITEM_WBALL1, 3);
    held(CItem::ITEM_WOOD4, 10);
    EXPECT_FALSE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_BALL2));
    EXPECT_EQ(has(CItem::ITEM_WBALL1), 3);
    EXPECT_EQ(has(CItem::ITEM_WBALL2), 0);
    // One input short: the material service names it; nothing is taken.
    shells(5);
    held(CItem::ITEM_WOOD4, 9);
    const int32_t before = shellCount();
    EXPECT_FALSE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_BALL2));
    EXPECT_NE(lastToast().find(CItem::getName(CItem::ITEM_WOOD4)), std::string::npos);
    EXPECT_EQ(shellCount(), before);
    EXPECT_EQ(has(CItem::ITEM_WBALL1), 3);
    // Other codes do nothing.
    for (int32_t dy : {0, 1, 6}) EXPECT_FALSE(npc._forge(rt::Value(1), dy)) << dy;
}

// The wood refund: none at 0; at 2 each bead returns 2 to 7 "杉木2".
TEST_F(ExpWoodNpcsTest, EachBeadReturnsWoodWhenTheRefundIsSet) {
    shells(5);
    held(CItem::ITEM_WOOD3, 30);
    held(CItem::ITEM_STONE4, 3);
    held(CItem::ITEM_WOOD2, 0);
    MapNpcWBallMan npc;
    EXPECT_TRUE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_BALL1));
    EXPECT_EQ(has(CItem::ITEM_WOOD2), 0);
    ExtGlobal::ex_return_wood.ref().v(2);
    // The bead's announcement takes a draw (its place) before the refund's.
    rt::scriptRandom({0.5, 0.0});
    EXPECT_TRUE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_BALL1));
    EXPECT_EQ(has(CItem::ITEM_WOOD2), 2);
    rt::scriptRandom({0.5, 0.9999});
    EXPECT_TRUE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_BALL1));
    EXPECT_EQ(has(CItem::ITEM_WOOD2), 2 + 7);
}

// The automatic chain charges its 50,000 coins first and keeps them: with
// nothing at hand come thirteen refused attempts (three times three
// "木珠子1" and one plain "木珠子2", then one plain "木珠子3"), no shell coin
// is taken and the fee is not refunded. With everything, nine "木珠子1",
// three "木珠子2" and one "木珠子3", thirteen shell coins and the fee once;
// with part of it, the beads made stay made.
TEST_F(ExpWoodNpcsTest, TheAutomaticChainChargesFirstAndKeepsTheFee) {
    MapNpcWBallMan npc;
    shells(20);
    GlobalGold::gold(200000);
    Pop::_insts_list.clear();
    EXPECT_FALSE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_AUTO));
    EXPECT_EQ(GlobalGold::gold(), 150000);
    EXPECT_EQ(shellCount(), 20);
    // The toast list keeps the last five: the third round's three attempts
    // at "木珠子1" and its plain "木珠子2", then the plain "木珠子3".
    const std::string wood3 = "需要" + CItem::getName(CItem::ITEM_WOOD3) + " x10";
    const std::vector<std::string> lastFive = {wood3, wood3, wood3,
                                               "需要" + CItem::getName(CItem::ITEM_WBALL1) + " x3",
                                               "需要" + CItem::getName(CItem::ITEM_WBALL2) + " x3"};
    EXPECT_EQ(game->toasts(), lastFive);

    // Everything for the whole chain.
    held(CItem::ITEM_WOOD3, 90);
    held(CItem::ITEM_STONE4, 9);
    held(CItem::ITEM_WOOD4, 30);
    held(CItem::ITEM_WOOD5, 10);
    Pop::_insts_list.clear();
    EXPECT_FALSE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_AUTO));
    EXPECT_EQ(game->toasts().front(), MapNpcWBallMan::TEXT_AUTO_FEE);
    EXPECT_EQ(GlobalGold::gold(), 100000);
    EXPECT_EQ(has(CItem::ITEM_WBALL3), 1);
    EXPECT_EQ(has(CItem::ITEM_WBALL2), 0);
    EXPECT_EQ(has(CItem::ITEM_WBALL1), 0);
    EXPECT_EQ(has(CItem::ITEM_WOOD3), 0);
    EXPECT_EQ(shellCount(), 20 - 13);
    // With "木珠子2" x3 and "木5" x10 at hand it makes one directly.
    held(CItem::ITEM_WBALL2, 3);
    held(CItem::ITEM_WOOD5, 10);
    EXPECT_TRUE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_AUTO));
    EXPECT_EQ(has(CItem::ITEM_WBALL3), 2);
    EXPECT_EQ(GlobalGold::gold(), 50000);

    // Wood for three "木珠子1" only: one "木珠子2" is made and stays.
    held(CItem::ITEM_WBALL2, 0);
    held(CItem::ITEM_WOOD3, 30);
    held(CItem::ITEM_STONE4, 3);
    held(CItem::ITEM_WOOD4, 10);
    const int32_t shellsBefore = shellCount();
    EXPECT_FALSE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_AUTO));
    EXPECT_EQ(has(CItem::ITEM_WBALL2), 1);
    EXPECT_EQ(has(CItem::ITEM_WBALL3), 2);
    EXPECT_EQ(shellCount(), shellsBefore - 4);
    EXPECT_EQ(GlobalGold::gold(), 0);

    // Inputs at hand but not the fee: the toast, the coin service's refusal.
    held(CItem::ITEM_WBALL2, 3);
    held(CItem::ITEM_WOOD5, 10);
    GlobalGold::gold(49999);
    Pop::_insts_list.clear();
    EXPECT_FALSE(npc._forge(rt::Value(1), MapNpcWBallMan::RECIPE_AUTO));
    EXPECT_EQ(game->toasts().front(), MapNpcWBallMan::TEXT_AUTO_FEE);
    EXPECT_EQ(has(CItem::ITEM_WBALL3), 2);
    EXPECT_EQ(GlobalGold::gold(), 49999);
}

}  // namespace
