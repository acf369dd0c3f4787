// The reward tables of the world: rebirth gift packs, pet expedition sites
// and the hill award pool. Row counts and every figure the tables hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CRebirthGift.h"
#include "GameTest.h"
#include "mod/log/Pop.h"
#include "rt/core/Error.h"
#include "rt/core/Random.h"
#include "rt/core/Reset.h"
#include "rt/display/TextField.h"

using namespace tw;

namespace {

class CRebirthGiftTest : public tw::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The item table comes first because the pack rows refer to its kinds and items.
        CItem::classInit();
        CRebirthGift::classInit();
    }
    // Needs at least one toast in the list, so call it only after a grant that showed one.
    static std::string lastToast() { return Pop::_insts_list.back()->t->textField()->text(); }
};

TEST_F(CRebirthGiftTest, RefusedBeforeTheBuild) {
    // Undoes the build done in SetUp, which puts the table back into the state where both calls
    // must throw.
    rt::resetProgram();
    EXPECT_THROW(CRebirthGift::getGift(1), rt::IllegalOperationError);
    EXPECT_THROW(CRebirthGift::pack(1), rt::IllegalOperationError);
}

TEST_F(CRebirthGiftTest, FirstPackIsBuiltOnTheFirstGrantAndKeepsItsSouls) {
    for (int32_t c : {1, 50, 100}) {
        EXPECT_TRUE(CRebirthGift::hasEntry(c)) << c;
        EXPECT_EQ(CRebirthGift::pack(c), nullptr) << c;  // not built yet
    }
    // Two rows draw their soul at random. The seed makes the run repeatable, while the checks
    // below accept any of the four souls.
    rt::seedRandom(7);
    const size_t pops = Pop::_insts_list.size();
    const CRebirthGift::Pack* p = CRebirthGift::getGift(1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Pop::_insts_list.size(), pops + 1);
    EXPECT_EQ(lastToast(), "成功获得【1转】转生礼包");
    ASSERT_EQ(p->size(), 6u);
    const RewardKind normal = CItem::TYPE_ITEM_NORMAL;
    EXPECT_TRUE((*p)[0].kind == normal);
    EXPECT_EQ((*p)[0].sub, CItem::ITEM_PROFESSION_UPGRADE);
    EXPECT_EQ((*p)[0].amount->v(), 500);
    const IValue* souls[] = {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4};
    for (int row : {1, 2}) {
        EXPECT_TRUE((*p)[row].kind == normal);
        // Compares pointers, not numbers: a row must refer to the item table's own value.
        EXPECT_NE(std::find(std::begin(souls), std::end(souls), (*p)[row].sub), std::end(souls)) << row;
    }
    EXPECT_EQ((*p)[1].amount->v(), 7);
    EXPECT_EQ((*p)[2].amount->v(), 4);
    struct Case {
        int row;
        int32_t kind, sub, amount;
    };
    for (const Case& c : {Case{3, 15, 61, 206}, Case{4, 21, 5, 4}}) {
        EXPECT_TRUE((*p)[c.row].kind == RewardKind(c.kind)) << c.row;
        EXPECT_EQ((*p)[c.row].sub->v(), c.sub) << c.row;
        EXPECT_EQ((*p)[c.row].amount->v(), c.amount) << c.row;
    }
    EXPECT_TRUE((*p)[5].kind == RewardKind(CItem::TYPE_GOLD));
    // For gold the sum stands in the sub field and the amount is 1, unlike the item rows, where
    // sub names the item and amount is the quantity.
    EXPECT_EQ((*p)[5].sub->v(), 1000000);
    EXPECT_EQ((*p)[5].amount->v(), 1);
    // A second grant gives the same rows, souls drawn once.
    const IValue* a = (*p)[1].sub;
    const IValue* b = (*p)[2].sub;
    const CRebirthGift::Pack* again = CRebirthGift::getGift(1);
    EXPECT_EQ(again, p);
    EXPECT_EQ((*again)[1].sub, a);
    EXPECT_EQ((*again)[2].sub, b);
}

TEST_F(CRebirthGiftTest, CountsWithoutAPackGiveNothing) {
    const size_t pops = Pop::_insts_list.size();
    // Includes 20, whose pack is known to the builder but is not granted here.
    for (int32_t c = 2; c < 50; ++c) EXPECT_EQ(CRebirthGift::getGift(c), nullptr) << c;
    EXPECT_EQ(CRebirthGift::getGift(0), nullptr);
    EXPECT_EQ(CRebirthGift::getGift(101), nullptr);
    // A refused count must not show a toast either.
    EXPECT_EQ(Pop::_insts_list.size(), pops);
    EXPECT_FALSE(CRebirthGift::hasEntry(20));
}

TEST_F(CRebirthGiftTest, SoulPacksOfFiftyAndHundred) {
    const IValue* souls[] = {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4};
    // These packs hold one row per soul in fixed order, with nothing drawn. The amount is 20 times
    // the count: 50 gives 1000 and 100 gives 2000.
    for (auto [count, amount] : {std::pair{50, 1000}, std::pair{100, 2000}}) {
        const CRebirthGift::Pack* p = CRebirthGift::getGift(count);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE((*p)[i].kind == RewardKind(CItem::TYPE_ITEM_NORMAL));
            EXPECT_EQ((*p)[i].sub, souls[i]);
            EXPECT_EQ((*p)[i].amount->v(), amount);
        }
    }
}

TEST_F(CRebirthGiftTest, CountTwentyPackOnlyByDirectBuild) {
    // Building directly goes past the entry check that makes getGift(20) return null, and pack(20)
    // then finds the result.
    CRebirthGift::initAge(20);
    const CRebirthGift::Pack* p = CRebirthGift::pack(20);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->size(), 1u);
    EXPECT_EQ((*p)[0].sub, CItem::ITEM_ADS_ENERGY);
    EXPECT_EQ((*p)[0].amount->v(), 200);
}

}  // namespace
