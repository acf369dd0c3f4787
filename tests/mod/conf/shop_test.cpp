// Prices, bag limits, the shell bank and the NPC exchange shops.
#include <gtest/gtest.h>

#include <cmath>

#include "mod/base/VShopItem.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "utl/DropRand.h"

using namespace tw;

namespace {

// Checks the shop's prices and limits, the shell bank rows and the exchange offers drawn by a
// roll. Prices and limits are functions of bag levels held in the global PlayerSet, so a test sets
// a level and then reads the price. The fixture builds the tables before each test and clears the
// levels after it.
class ShopTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogue comes first because the shop copies item pointers from it;
        // CShop::classInit throws while the items are not built.
        CItem::classInit();
        CShop::classInit();
    }
    void TearDown() override {
        // The levels outlive the test, so they are set back to 0 for whatever runs next.
        PlayerSet::BAG_LVL(0);
        PlayerSet::PET_BAG_LVL(0);
        PlayerSet::BAG_ZLVL(0);
        PlayerSet::PET_BAG_ZLVL(0);
    }
};

TEST_F(ShopTable, BagPricesByLevel) {
    // 10000 x 1.6^L with the fraction dropped once, the level capped at 21;
    // the level-21 figure as node computes Math.trunc(10000 * Math.pow(1.6, 21)).
    struct Case {
        int32_t lvl, price;
    };
    // Dropping the fraction at each level would drift: level 6 would give 167771 instead of
    // 167772.
    for (Case c : {Case{0, 10000}, {1, 16000}, {2, 25600}, {3, 40960}, {10, 1099511}, {20, 120892581},
                   {21, 193428131}, {29, 193428131}, {30, 193428131}}) {
        PlayerSet::BAG_LVL(c.lvl);
        PlayerSet::PET_BAG_LVL(c.lvl);
        EXPECT_EQ(CShop::BAG_UP_PRICE(), c.price) << c.lvl;
        EXPECT_EQ(CShop::PET_BAG_UP_PRICE(), c.price) << c.lvl;
        // The price stops rising at level 21, but the bag can still grow until level 30, so the
        // two limits must be kept apart.
        EXPECT_EQ(CShop::BAG_IS_MAX(), c.lvl >= 30);
        EXPECT_EQ(CShop::PET_BAG_IS_MAX(), c.lvl >= 30);
    }
    // One price for each level from 0 to 15. Level 15 still returns a price though the bag is
    // full, so the price alone does not show the limit.
    const int32_t tokens[16] = {1, 2, 3, 5, 7, 10, 13, 17, 22, 29, 38, 51, 68, 92, 125, 170};
    for (int32_t z = 0; z <= 15; ++z) {
        PlayerSet::BAG_ZLVL(z);
        PlayerSet::PET_BAG_ZLVL(z);
        EXPECT_EQ(CShop::zbag_price(), tokens[z]) << z;
        EXPECT_EQ(CShop::zpet_bag_price(), tokens[z]) << z;
        EXPECT_EQ(CShop::ZBAG_IS_MAX(), z == 15);
        EXPECT_EQ(CShop::ZPET_BAG_IS_MAX(), z == 15);
    }
}

TEST_F(ShopTable, PricesAndShellBank) {
    struct Case {
        const ValueHelpConst& holder;
        int32_t v;
    };
    for (Case c : {Case{CShop::PVP_AWD_LOW, 200}, {CShop::SKILL_UP_PRICE, 5000}, {CShop::EquipRebuildPrice, 400000},
                   {CShop::SHOP_GAMBO, 100000}, {CShop::BAG_NUM_LVL_MAX_1, 21}, {CShop::BAG_NUM_LVL_MAX_2, 30},
                   {CShop::BAG_NUM_LVL_MAX_Z3, 15}, {CShop::ShopAdvPlus, 1203}, {CShop::STORE_POP_PRICE, 2500},
                   {CShop::LVLELUP_AWARD, 5000}, {CShop::EGG_AFT_UNPACK_PRICE, 3000000},
                   {CShop::PET_REBIRTH_PRICE, 300000}})
        EXPECT_EQ(c.holder.v(), c.v);
    ASSERT_EQ(CShop::ShellBankConfig.size(), 14u);
    EXPECT_EQ(CShop::ShellBankConfig[0].lock.v(), 5001);
    EXPECT_EQ(CShop::ShellBankConfig[0].max.v(), 10);
    EXPECT_EQ(CShop::ShellBankConfig[9].max.v(), 7000);
    EXPECT_EQ(CShop::ShellBankConfig[13].lock.v(), 0);
    EXPECT_EQ(CShop::ShellBankConfig[13].max.v(), 22000);
    // The last row has lock 0 and is left out. Writing i + 1 < size avoids a subtraction that
    // would wrap on an empty unsigned size.
    for (size_t i = 0; i + 1 < CShop::ShellBankConfig.size(); ++i)
        EXPECT_EQ(CShop::ShellBankConfig[i].lock.v(), 5001 + static_cast<int32_t>(i));
}

// The offer the NPC shop draws for a roll (default: the first offer).
const VShopItem& npcOffer(int32_t shop, int32_t roll) {
    const auto& items = CShop::NPC_SHOP(shop)->items;
    // Goes from the last offer down and takes the first whose threshold is below the roll, which
    // needs ascending thresholds. The condition tests n before lowering it, so the body sees the
    // last index down to 0 without wrapping.
    for (size_t n = items.size(); n-- > 0;)
        if (items[n].first < roll) return *items[n].second;
    // Reached when no threshold is below the roll, as with roll 0.
    return *items[0].second;
}

TEST_F(ShopTable, NpcShopsStockAndDraws) {
    EXPECT_EQ(CShop::NPC_SHOP(9003), nullptr);
    EXPECT_EQ(CShop::NPC_SHOP(0), nullptr);
    ASSERT_NE(CShop::NPC_SHOP(9001), nullptr);
    EXPECT_EQ(CShop::NPC_SHOP(9001)->fprice->v(), 20000);
    EXPECT_EQ(CShop::NPC_SHOP(9002)->fprice->v(), 50000);
    EXPECT_EQ(CShop::NPC_SHOP(9001)->items.size(), 12u);
    EXPECT_EQ(CShop::NPC_SHOP(9002)->items.size(), 9u);
    struct Case {
        int32_t shop, roll;
        const ItemObject* item;
    };
    // The rolls sit on both sides of a border: 600 still draws the first offer and 601 the next,
    // because a threshold must be strictly below the roll.
    for (Case c : {Case{9001, 0, CItem::ITEM_PET_FORGE_2}, {9001, 600, CItem::ITEM_PET_FORGE_2},
                   {9001, 601, CItem::TICKET_1}, {9001, 9300, CItem::ITEM_SOUL_DOWN}, {9001, 9301, CItem::ITEM_SOUL_UP},
                   {9001, 9999, CItem::ITEM_SOUL_UP}, {9002, 0, CItem::SRS_STONE0}, {9002, 5400, CItem::SRS_STONE0},
                   {9002, 5401, CItem::ITEM_PETTALENT_ATK1}, {9002, 9950, CItem::ITAG_AGE_PIECE},
                   {9002, 9951, CItem::ITAG_AGE_PIECE}})
        EXPECT_EQ(npcOffer(c.shop, c.roll).tar_item, c.item) << c.shop << ' ' << c.roll;
    // Rolls 9950 and 9951 draw the same item, so only the count tells the two offers apart.
    EXPECT_EQ(npcOffer(9002, 9950).count(), 268441600);
    EXPECT_EQ(npcOffer(9002, 9951).count(), 268441602);
    // 1 << 28 is 268435456, and adding 6146 gives 268441602, which still fits in an int32_t.
    EXPECT_EQ(npcOffer(9002, 9951).count(), (1 << 28) + 6146);
    EXPECT_EQ(npcOffer(9002, 9951).getShowName(), "精灵符文");
    const VShopItem& first = npcOffer(9001, 0);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(first.cost_item1, CItem::ITEM_PET_FORGE_1);
    EXPECT_EQ(first.price1(), 60);
    EXPECT_EQ(first.cost_item2, CItem::ITAG_SHELL);
    EXPECT_EQ(first.price2(), 600);
    EXPECT_EQ(npcOffer(9002, 8401).count(), 9);
    // A count of 9 is added to the shown name, while the large count of the offer at 9951 is not.
    EXPECT_EQ(npcOffer(9002, 9201).getShowName(), "强化的石化背甲2 x9");
}

}  // namespace
