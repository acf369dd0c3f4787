// Equipment storage: the store ids, the places by age and bonus, deposits
// (refusals that say why and move nothing, the price, the row's new place,
// listed last until the next load) and taking out (a full bag, a vanished
// row, the piece back in the bag), each read back from the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "db/CDbExt.h"
#include "mod/core/ExtGlobal.h"
#include "mod/items/Equip.h"
#include "mod/store/StoreEquip.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

class StoreEquipTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        itemstest::ItemsTest::SetUp();
        db = openAndLoad();
        makePlayer();
        makeSets();
        Global::gold(100000);
    }
    void TearDown() override {
        db.reset();
        itemstest::ItemsTest::TearDown();
    }
    static std::shared_ptr<Equip> piece(int32_t part, int32_t glvl, int32_t sub = 0, int32_t skill = 0,
                                        int32_t skillLvl = 0, const std::string& nick = "") {
        auto p = std::make_shared<Equip>();
        p->part(part);
        p->glvl(glvl);
        p->sub_type(sub);
        p->skill(skill);
        p->skill_lvl(skillLvl);
        p->nnickname = nick;
        p->baseAttr = {{"hp", ValueHelp(30)}};
        p->flushName();
        p->calculateAtt();
        Bag::aquireEquip(p, true, true);
        return p;
    }
    static bool inBag(const std::shared_ptr<Equip>& p) {
        const auto& d = Bag::data.ref();
        return std::find(d.begin(), d.end(), p) != d.end();
    }
    static std::vector<int32_t> ids(int32_t store) {
        std::vector<int32_t> out;
        for (const auto& r : StoreEquip::Inst().getSource(store)) out.push_back(r["id"].toInt32());
        return out;
    }
    // The pieces at a position in the save.
    static std::vector<int32_t> savedAt(int32_t pos) {
        std::vector<int32_t> out;
        rt::Value rows = GameDb::eqpDb->selectEquipsArr(pos);
        for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) out.push_back(rows[i]["id"].toInt32());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(StoreEquipTest, StoreIdsAndPlaces) {
    for (auto [given, mapped] : std::vector<std::pair<int32_t, int32_t>>{{7, 101}, {101, 101}, {102, 102}, {0, 101},
                                                                         {-102, 101}, {103, 101}})
        EXPECT_EQ(StoreEquip::_checkStoreIdAvail(given), mapped) << given;
    struct Case {
        int32_t age, bonus, places;
    };
    for (const Case& c : {Case{0, 0, 10}, Case{4, 0, 10}, Case{5, 0, 12}, Case{14, 0, 14}, Case{14, 5, 19}}) {
        Global::player->age(c.age);
        ExtGlobal::ex_store_equip(c.bonus);
        EXPECT_EQ(StoreEquip::Inst().max_count(), c.places) << c.age << " " << c.bonus;
    }
    EXPECT_EQ(StoreEquip::Inst().getPrice(101), 2500);
    EXPECT_EQ(StoreEquip::Inst().getPrice(7), 2500);
}

TEST_F(StoreEquipTest, ADepositMovesTheRowAndIsListedLastUntilTheNextLoad) {
    auto suit = piece(CEquip::PART_HEAD, 3, 102);
    auto plain = piece(CEquip::PART_HAND, 4);
    StoreEquip& store = StoreEquip::Inst();
    store.push(plain, 102);
    store.push(suit, 7);  // store A
    EXPECT_EQ(Global::gold(), 95000);
    EXPECT_FALSE(inBag(plain));
    EXPECT_FALSE(inBag(suit));
    EXPECT_EQ(plain->pos(), 102);
    EXPECT_EQ(ids(102), (std::vector<int32_t>{plain->id()}));
    EXPECT_EQ(ids(101), (std::vector<int32_t>{suit->id()}));
    EXPECT_EQ(store.getCount(102), 1);
    // Two more in B: listed in deposit order, then by the display order.
    auto named = piece(CEquip::PART_RING, 5, 0, 0, 0, "zz");
    auto suit2 = piece(CEquip::PART_NECK, 2, 501);
    store.push(named, 102);
    store.push(suit2, 102);
    EXPECT_EQ(ids(102), (std::vector<int32_t>{plain->id(), named->id(), suit2->id()}));
    store.open();
    EXPECT_EQ(ids(102), (std::vector<int32_t>{suit2->id(), named->id(), plain->id()}))
        << "suits first, then the name descending";
    // In the save at their stores, out of the bag.
    EXPECT_EQ(savedAt(101), (std::vector<int32_t>{suit->id()}));
    EXPECT_EQ(savedAt(CEquip::EQUIP_POS_BAG), std::vector<int32_t>{});
    db = reopen();
    EXPECT_EQ(Bag::count(), 0);
    EXPECT_EQ(StoreEquip::Inst().getCount(102), 3);
}

TEST_F(StoreEquipTest, RefusalsSayWhyAndMoveNothing) {
    auto p = piece(CEquip::PART_HEAD, 3);
    StoreEquip& store = StoreEquip::Inst();
    // A full store: before any coins.
    for (int i = 0; i < store.max_count(); ++i) store.push(piece(CEquip::PART_HAND, 1), 101);
    ASSERT_EQ(store.getCount(101), 10);
    const int32_t coins = Global::gold();
    store.push(p, 101);
    EXPECT_EQ(toasts().back(), "仓库已经满了");
    EXPECT_EQ(Global::gold(), coins);
    EXPECT_TRUE(inBag(p));
    EXPECT_EQ(p->pos(), CEquip::EQUIP_POS_BAG);
    // Not in the bag (worn).
    Global::armsCtl->changeEquip(p);
    store.push(p, 102);
    EXPECT_EQ(toasts().back(), "装备状态异 ");
    EXPECT_EQ(Global::gold(), coins);
    EXPECT_EQ(store.getCount(102), 0);
    // Too few coins.
    auto q = piece(CEquip::PART_RING, 3);
    Global::gold(2499);
    store.push(q, 102);
    EXPECT_EQ(toasts().back(), "石币不足2500 / 2499");
    EXPECT_TRUE(inBag(q));
    EXPECT_EQ(store.getCount(102), 0);
    // A piece the save never had (no row): it stays in the bag, coins kept.
    Global::gold(2500);
    auto unsaved = std::make_shared<Equip>();
    unsaved->part(CEquip::PART_SHOES);
    unsaved->pos(CEquip::EQUIP_POS_BAG);
    unsaved->glvl(1);
    unsaved->flushName();
    Bag::data.push_back(unsaved);
    store.push(unsaved, 102);
    EXPECT_EQ(toasts().back(), "装备状态异 ");
    EXPECT_TRUE(inBag(unsaved));
    EXPECT_EQ(unsaved->pos(), CEquip::EQUIP_POS_BAG);
    EXPECT_EQ(Global::gold(), 2500);
    EXPECT_EQ(store.getCount(102), 0);
}

TEST_F(StoreEquipTest, TakingOutNeedsRoomAndGivesThePieceBack) {
    auto a = piece(CEquip::PART_HEAD, 3, 0, 1, 4);
    auto b = piece(CEquip::PART_HAND, 5);
    a->lvl(3);
    a->save();
    StoreEquip& store = StoreEquip::Inst();
    store.push(a, 101);
    store.push(b, 101);
    ASSERT_EQ(store.getCount(101), 2);
    EXPECT_TRUE(store.getCache(-1, 101).isNull());
    EXPECT_TRUE(store.getCache(2, 101).isNull());
    EXPECT_EQ(store.getCache(0, 7)["id"].toInt32(), a->id());
    // A full bag keeps the piece stored.
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(0);
    store.pop(0, 101);
    EXPECT_EQ(toasts().back(), "背包容量不足");
    EXPECT_EQ(store.getCount(101), 2);
    PlayerSet::bag_count_dirty = true;
    // Outside the list: nothing.
    store.pop(5, 101);
    EXPECT_EQ(store.getCount(101), 2);
    store.pop(0, 101);
    EXPECT_EQ(store.getCount(101), 1);
    ASSERT_EQ(Bag::count(), 1);
    auto back = Bag::data.ref().front();
    EXPECT_EQ(back->id(), a->id());
    EXPECT_EQ(back->pos(), CEquip::EQUIP_POS_BAG);
    EXPECT_EQ(back->lvl(), 3);
    EXPECT_EQ(back->skill_lvl(), 4);
    EXPECT_EQ(toasts().back(), "取出:  " + back->nickname);
    // A row whose piece left the save is dropped without a word.
    GameDb::eqpDb->deleteObj(b->selfValue());
    const size_t told = toasts().size();
    store.pop(0, 101);
    EXPECT_EQ(store.getCount(101), 0);
    EXPECT_EQ(Bag::count(), 1);
    EXPECT_EQ(toasts().size(), told);
    // Read back: the piece is in the bag, the store is empty.
    db = reopen();
    ASSERT_EQ(Bag::count(), 1);
    EXPECT_EQ(Bag::data.ref().front()->id(), a->id());
    EXPECT_EQ(StoreEquip::Inst().getCount(101), 0);
}

}  // namespace
