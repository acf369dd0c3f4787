/*
 * Runs the static Material counters against a real save slot. Each test opens and loads a slot,
 * and several reopen it so that the assertions read what was stored rather than what was still in
 * memory. Amounts held and amounts spent are counted apart, and an item gets its pair of holders
 * only when a saved row or a call needs them. Toasts, the log and the alert queue serve as the
 * record of what the player would have been told.
 */
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "mod/base/ItemObject.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

struct MaterialTest : itemstest::ItemsTest {
    // Writes rows straight into the slot's table, as an older build would have.
    void putRow(int32_t id, int32_t count, int32_t cost) {
        GameDb::mtrDb->checkTable();
        auto put = GameDb::_utl->statement("REPLACE INTO XGameDbMaterial VALUES (:id, :n, :c);");
        // The count is encoded together with the row's own id, while the cost is stored as a plain
        // number.
        put->parameters = rt::Value::object({{":id", id}, {":n", DBValueHelp::encodeInt(count, id)}, {":c", cost}});
        put->execute();
    }
};

}  // namespace

TEST_F(MaterialTest, SavedRowsLoadWithTheirHoldersAfterReopeningTheSlot) {
    auto db = openAndLoad();
    const ItemObject* a = CItem::ITEM_SOUL1;
    const ItemObject* b = CItem::ITEM_SOUL2;
    const ItemObject* c = CItem::ITEM_SOUL3;
    putRow(a->v(), 0, 5);    // spent down to 0: keeps its holders
    putRow(b->v(), -7, 0);   // a negative count loads as 0
    putRow(c->v(), 4999995, 0);
    putRow(99999, 3, 0);     // not in the catalogue: dropped
    // The rows went in behind the loaded counters, so only a fresh load picks them up.
    db = reopen();
    EXPECT_TRUE(Material::hasHolders(a));
    EXPECT_EQ(Material::getItemNum(a), 0);
    EXPECT_EQ(Material::getItemCostNum(a), 5);
    // Asked before getItemNum, because a read can itself create holders.
    EXPECT_FALSE(Material::hasHolders(b));
    EXPECT_EQ(Material::getItemNum(b), 0);
    EXPECT_EQ(Material::getItemNum(c), 4999995);

    Material::addMaterial(c, 10);
    // 4999995 + 10 would be 5000005; the sum stops at the cap.
    EXPECT_EQ(Material::getItemNum(c), Material::MAX_COUNT);
    EXPECT_TRUE(Material::checkComsumable(a, 0) == false);
    db = reopen();
    EXPECT_EQ(Material::getItemNum(c), 5000000);
    EXPECT_EQ(Material::getItemCostNum(a), 5);
}

TEST_F(MaterialTest, AnItemOutsideTheCatalogueWritesNoRow) {
    auto db = openAndLoad();
    ItemObject stray;
    stray.setCid(CItem::ITEM_SOUL1->v());  // same id, not the catalogue's object
    Material::addMaterial(&stray, 3);
    Material::addMaterial(nullptr, 3);
    Material::addMaterial(CItem::ITEM_SOUL1, 0);
    Material::addMaterial(CItem::ITEM_SOUL1, -2);
    db = reopen();
    // Null here means the table gave back no rows at all.
    EXPECT_TRUE(GameDb::mtrDb->selectItemsArr().isNull());
    EXPECT_FALSE(Material::hasHolders(CItem::ITEM_SOUL1));
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(Log::msg.empty());
}

TEST_F(MaterialTest, AddingAnnouncesAndLogsTheGain) {
    auto db = openAndLoad();
    Material::addMaterial(CItem::ITEM_SOUL1, 3);
    ASSERT_EQ(Log::msg.size(), 1u);
    EXPECT_NE(Log::msg[0].find("获得【地灵珠】x3"), std::string::npos);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 3);
}

TEST_F(MaterialTest, SpendingTestsAndCountsWhatWasConsumed) {
    auto db = openAndLoad();
    const ItemObject* a = CItem::ITEM_SOUL1;
    EXPECT_FALSE(Material::checkComsumable(a, 0));
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(Material::preCheckComsumable(a, 1));
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "需要地灵珠 x1");

    Material::addMaterial(a, 3);
    // Takes what there is: 10 asked, 3 held, so 3 is returned and added to the cost.
    EXPECT_EQ(Material::checkForceConsum(a, 10), 3);
    EXPECT_EQ(Material::getItemNum(a), 0);
    EXPECT_EQ(Material::getItemCostNum(a), 3);
    EXPECT_EQ(Material::checkForceConsum(a, 10), 0);
    EXPECT_EQ(Material::getItemCostNum(a), 3);

    Material::addMaterial(a, 4);
    EXPECT_TRUE(Material::preCheckComsumable(a, 4));
    // The check above spent nothing, so all 4 are still there.
    EXPECT_TRUE(Material::checkComsumable(a, 4));  // exactly what is held
    EXPECT_EQ(Material::getItemNum(a), 0);
    // 3 from the forced spending plus these 4.
    EXPECT_EQ(Material::getItemCostNum(a), 7);
    db = reopen();
    EXPECT_EQ(Material::getItemCostNum(a), 7);
    EXPECT_TRUE(Material::hasHolders(a));

    // A never-seen item reads 0 and gets its holders.
    EXPECT_EQ(Material::getItemCostNum(CItem::ITEM_SOUL4), 0);
    EXPECT_TRUE(Material::hasHolders(CItem::ITEM_SOUL4));
}

TEST_F(MaterialTest, TheListShowsHeldItemsInIdOrder) {
    auto db = openAndLoad();
    // Added in reverse id order, so a list in order of arrival would fail.
    Material::addMaterial(CItem::ITEM_SOUL3, 1);
    Material::addMaterial(CItem::ITEM_SOUL1, 2);
    // Holders with a count of 0 do not put an item on the list.
    Material::lazyInit(CItem::ITEM_SOUL2);
    const auto& list = Material::getArray();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_LT(list[0]->v(), list[1]->v());
    // Compares addresses: a repeated call hands back the same vector, not a copy.
    EXPECT_EQ(&Material::getArray(), &list);
}

TEST_F(MaterialTest, TheConfirmationSpendsOnlyWhenConfirmed) {
    auto db = openAndLoad();
    Material::addMaterial(CItem::ITEM_SOUL1, 2);
    int paid = 0;
    Material::alertItem(CItem::ITEM_SOUL1, 2, [&paid] { ++paid; }, "!");
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue[0].text, "消耗地灵珠 x2!\n当前持有:2");
    // Calling the callback by hand plays the player's confirmation.
    AlertView::queue[0].cb();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 0);
}
