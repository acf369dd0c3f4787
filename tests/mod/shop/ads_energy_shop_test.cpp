// The energy shop's rolls with their draw given: the coin roll's rows, the
// coin rain's 51 payments, bonus records renewed rather than stacked, and
// the harmful bonus that says more than it gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopGameTest.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/core/Global.h"
#include "mod/shop/AdsEnergyShop.h"

using namespace tw;

namespace {

class AdsEnergyShopTest : public test::ShopGameTest {
protected:
    void SetUp() override {
        ShopGameTest::SetUp();
        shop = AdsEnergyShop::getInst();
    }
    std::shared_ptr<AdsEnergyShop> shop;
};

TEST_F(AdsEnergyShopTest, CoinRollRows) {
    int32_t gold = Global::gold();
    shop->randGoldWith(3);
    EXPECT_EQ(Global::gold(), gold + 3000);
    EXPECT_EQ(game->toasts().back(), "gold +3000");
    // 10-44 doubles the stream when it is not doubled yet...
    shop->randGoldWith(20);
    EXPECT_EQ(shop->gold_double(), 40);
    EXPECT_EQ(game->toasts().back(), "财气逼人");
    // ...and pays 800-1599 coins when it is.
    gold = Global::gold();
    shop->randGoldWith(20);
    EXPECT_EQ(shop->gold_double(), 40);
    EXPECT_GE(Global::gold() - gold, 800);
    EXPECT_LE(Global::gold() - gold, 1599);
    EXPECT_EQ(game->toasts().back(), "gold +" + std::to_string(Global::gold() - gold));
    // A rain, then no second rain while it runs.
    shop->randGoldWith(80);
    EXPECT_EQ(game->toasts().back(), "下雨了,石币雨啊");
    gold = Global::gold();
    shop->randGoldWith(80);
    EXPECT_EQ(game->toasts().back(), "老板又来骗钱了");
    EXPECT_EQ(Global::gold(), gold);
    shop->randGoldWith(99);
    EXPECT_EQ(game->toasts().back(), "老板又来骗钱了");
}

TEST_F(AdsEnergyShopTest, ARainPaysOnFiftyOneTicksThenStops) {
    // Only the rain pays while it is counted: the party's fights (whose
    // wins pay coins too) rest.
    Advanture::setPause(true);
    shop->randGoldWith(75);
    int paid = 0;
    for (int i = 0; i < 200; ++i) {
        const int32_t before = Global::gold();
        game->frame();
        paid += Global::gold() > before;
    }
    EXPECT_EQ(paid, 51);
    EXPECT_EQ(shop->_quick_tick.v(), -1);
}

TEST_F(AdsEnergyShopTest, BonusRecordsAreRenewedNotStacked) {
    auto& logic = ExtBuffsLogic::inst.ref();
    const size_t before = logic->array().size();
    shop->randBuffWith(75);
    auto first = shop->_fight_mst_exp;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value(), 60);
    EXPECT_EQ(first->obj_cls, nullptr);
    const double end = first->end_time;
    shop->randBuffWith(75);
    EXPECT_EQ(shop->_fight_mst_exp, first);
    EXPECT_DOUBLE_EQ(first->end_time, end + 300000);
    EXPECT_EQ(logic->array().size(), before + 1);
    // A roll of 96 or more: the monster attack bonus of 100 for 183 s, while
    // the toast says 806.
    shop->randBuffWith(97);
    EXPECT_EQ(logic->array().size(), before + 2);
    auto bad = logic->array().back();
    EXPECT_EQ(bad->type(), 5);
    EXPECT_EQ(bad->type2(), 1001);
    EXPECT_EQ(bad->value(), 100);
    EXPECT_EQ(game->toasts().back(), "地图野怪攻击力+806%");
    // Below half an hour of quick fight a roll under 30 gives 30 seconds of
    // it; with more, and a rebirth count of 0, the monster coin bonus.
    const int32_t quick = AdvanturePlus::time();
    ASSERT_LT(quick, 30 * 60);
    shop->randBuffWith(5);
    EXPECT_EQ(game->toasts().back(), "快速战斗 +30秒");
    EXPECT_NEAR(AdvanturePlus::time(), quick + 30, 1);  // kept in 420 ms units
    AdvanturePlus::add(31 * 60);
    shop->randBuffWith(5);
    ASSERT_TRUE(shop->_fight_mst_gold);
    EXPECT_EQ(shop->_fight_mst_gold->value(), 100);
    EXPECT_EQ(shop->_fight_white_tiger, nullptr);
}

}  // namespace
