// The equipment, talent, task, time-event and totem tables against real
// SQLCipher files: their edge cases, read back through the table and through
// a connection of its own.
#include <gtest/gtest.h>

#include <memory>

#include "SaveFixture.h"
#include "db/CDbExt.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbPetTotem.h"
#include "db/XGameDbTalent.h"
#include "db/XGameDbTask.h"
#include "db/XGameDbTimeEvent.h"
#include "dragon/core/DgSqlite.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace {

using namespace dbtest;
using rt::Value;
using tw::CDbExt;
using tw::DBValueHelp;
using tw::GameDb;

// The task table reads the id and the current value through the two overrides, so a test changes
// progress by assigning cur on an object that may already be queued.
struct TestTask : rt::NativeObject, tw::TaskSaveSource {
    int32_t id = 0, cur = 0;
    int32_t taskSaveId() const override { return id; }
    int32_t taskSaveValue() const override { return cur; }
};

// Builds a piece with a known row; the caller picks only the storage position and the part. The
// nickname mixes multi-byte characters with a single quote, which would end an SQL string literal
// early if it were pasted in unescaped. The id is not set here, because insertObj writes it back
// into the row.
std::shared_ptr<TestEquip> tables2NewEquip(int32_t pos, int32_t part) {
    auto e = std::make_shared<TestEquip>();
    e->row.pos = pos;
    e->row.part = part;
    e->row.color = 3;
    e->row.lvl = 7;
    e->row.base_attr = {{"atk", 120}, {"def", 45}};
    e->row.ext_attr = {{"crit_rate", 3}};
    e->row.nnickname = "屠龙'刀";
    return e;
}

// The steps depend on each other: ids 1 to 4 go to a, b, c and d in turn, and by the end d is the
// one row left in the table.
TEST_F(SaveTest, EquipmentIdsCountOnAndRowsFollowTheirPiece) {
    openSlot(1);
    EXPECT_TRUE(GameDb::eqpDb->selectEquipsArr(1).isNull()) << "first select creates the table";
    auto a = tables2NewEquip(1, 2);
    GameDb::eqpDb->insertObj(Value(a));
    EXPECT_EQ(a->row.id, 1);
    auto b = tables2NewEquip(1, 5);
    GameDb::eqpDb->insertObj(Value(b));
    EXPECT_EQ(b->row.id, 2);

    // Deleted ids are not handed out again, the highest one included.
    GameDb::eqpDb->deleteObj(Value(b));
    // An insert with both attribute lists empty. Once deleted, c also serves further down as the
    // piece without a row.
    auto c = tables2NewEquip(1, 0);
    c->row.base_attr.clear();
    c->row.ext_attr.clear();
    GameDb::eqpDb->insertObj(Value(c));
    EXPECT_EQ(c->row.id, 3);
    GameDb::eqpDb->deleteObj(Value(c));
    // This empties the table before d goes in. A next id taken from the highest remaining row
    // would start again at 1, so the 4 below shows that the counter outlives its rows.
    GameDb::eqpDb->deleteObj(Value(a));
    auto d = tables2NewEquip(1, 1);
    GameDb::eqpDb->insertObj(Value(d));
    EXPECT_EQ(d->row.id, 4);

    // A fresh piece reads back unlocked; names and attribute lists as given.
    Value row = GameDb::eqpDb->selectObjByID(d->row.id)[0];
    // The lock is checked twice on purpose: the column itself holds null, and decoding that null
    // gives 0, so readers need no special case for it.
    EXPECT_TRUE(row["eqplock"].isNull());
    EXPECT_EQ(DBValueHelp::decodeInt(row["eqplock"], CDbExt::DMASK_EQP), 0);
    EXPECT_EQ(row["part"].toNumber(), 1);
    EXPECT_EQ(row["nnickname"].toString(), "屠龙'刀");
    EXPECT_EQ(DBValueHelp::decodeInt(row["lvl"], CDbExt::DMASK_EQP), 7);
    auto base = tw::XGameDbEquip::decodeAttrs(row["base_attr"]);
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(base[0], std::make_pair(std::string("atk"), 120));
    EXPECT_EQ(base[1], std::make_pair(std::string("def"), 45));

    // Moving to storage page 101: found there at once, no longer in the bag.
    d->row.pos = 101;
    d->row.eqplock = 1;
    d->row.base_attr.clear();
    // No flushUpdate comes between this update and the selects below, so the table's own reads
    // have to show the move without one.
    GameDb::eqpDb->updateObj(Value(d));
    EXPECT_TRUE(GameDb::eqpDb->selectEquipsArr(1).isNull());
    Value stored = GameDb::eqpDb->selectEquipsArr(101);
    ASSERT_EQ(stored.length(), 1u);
    EXPECT_EQ(DBValueHelp::decodeInt(stored[0]["eqplock"], CDbExt::DMASK_EQP), 1);
    EXPECT_TRUE(stored[0]["base_attr"].isArray()) << "an empty list is stored as an empty list";
    EXPECT_EQ(stored[0]["base_attr"].length(), 0u);

    // Updating or deleting a piece whose row is gone changes nothing.
    GameDb::eqpDb->updateObj(Value(c));
    GameDb::eqpDb->deleteObj(Value(c));
    // Needed before peekFile, because a separate SQLite connection sees only what has been
    // committed.
    GameDb::flushUpdate();

    // Another reader sees the position as the saltless code, the id counter
    // past every id given.
    Value file = peekFile(slotPath(), "SELECT id, pos FROM XGameDbEquip;");
    ASSERT_EQ(file.length(), 1u);
    EXPECT_EQ(file[0]["pos"].toString(), tw::XDBValueHelp::encodeInt(101).toString());
    EXPECT_EQ(peekFile(slotPath(), "SELECT seq FROM sqlite_sequence WHERE name='XGameDbEquip';")[0]["seq"].toNumber(), 4);
}

TEST_F(SaveTest, TalentRowsCountFromOneAndZeroIsNull) {
    openSlot(1);
    EXPECT_TRUE(GameDb::talent->selectItemsArr().isNull()) << "fresh save: table made, no row";
    EXPECT_EQ(GameDb::talent->getTalentLvl(5, 1), 0);
    auto t = std::make_shared<TestTalent>();
    // The values are the id, the two keys that getTalentLvl takes, the level and the equipped
    // flag. The id 0 is a placeholder that insertObj replaces with 1.
    t->row = {0, 5, 1, 3, 0};
    GameDb::talent->insertObj(Value(t));
    EXPECT_EQ(t->row.id, 1);
    auto u = std::make_shared<TestTalent>();
    u->row = {0, 6, 1, 0, 1};
    GameDb::talent->insertObj(Value(u));
    EXPECT_EQ(u->row.id, 2);
    EXPECT_EQ(GameDb::talent->getTalentLvl(5, 1), 3);
    // This row exists, yet it gives the same 0 as a talent that was never stored, so a caller
    // cannot tell the two apart by the level.
    EXPECT_EQ(GameDb::talent->getTalentLvl(6, 1), 0) << "a stored level of 0 is null";
    EXPECT_EQ(GameDb::talent->getTalentLvl(5, 2), 0) << "another character";

    struct Case {
        int32_t equiped;
        bool null;
    } cases[] = {{0, true}, {1, false}};
    // Reads index 0, so it relies on t, the first row inserted, coming first in the select.
    for (auto c : cases) {
        t->row.equiped = c.equiped;
        GameDb::talent->updateObj(Value(t));
        Value row = GameDb::talent->selectItemsArr()[0];
        EXPECT_EQ(row["equiped"].isNull(), c.null) << c.equiped;
        EXPECT_EQ(DBValueHelp::decodeInt(row["equiped"], CDbExt::DMASK_PRO), c.equiped);
    }
    auto ghost = std::make_shared<TestTalent>();
    // Carries the keys 5 and 1 of the live row t but an unused id. Both rows surviving shows that
    // the delete goes by id and not by keys.
    ghost->row = {99, 5, 1, 1, 1};
    GameDb::talent->deleteObj(Value(ghost));
    EXPECT_EQ(GameDb::talent->selectItemsArr().length(), 2u);
    GameDb::talent->deleteObj(Value(u));
    EXPECT_EQ(GameDb::talent->selectItemsArr().length(), 1u);
}

TEST_F(SaveTest, TaskRowsByFamilyAndDeletesByFamilyOrId) {
    openSlot(1);
    EXPECT_TRUE(GameDb::task->selectDataByTypes({}).isNull());
    EXPECT_TRUE(GameDb::task->selectDataByTypes({102, 103, 106, 107}).isNull()) << "fresh save: table made, no row";
    int32_t main = GameDb::task->insertObj(102, 4, 2, 0, 0);
    EXPECT_EQ(main, 1);
    Value row = GameDb::task->selectDataByType(102)[0];
    EXPECT_TRUE(row["val"].isNull());
    EXPECT_EQ(DBValueHelp::decodeInt(row["val"], CDbExt::DMASK_TASK), 0);
    EXPECT_EQ(DBValueHelp::decodeInt(row["stype"], CDbExt::DMASK_TASK), 4);
    EXPECT_EQ(DBValueHelp::decodeInt(row["req1"], CDbExt::DMASK_TASK), 2);

    int32_t daily = GameDb::task->insertObj(103, 1, 0, 0, 0);
    GameDb::task->insertObj(107, 2, 0, 0, 0);
    for (int i = 0; i < 3; ++i) GameDb::task->insertObj(101, 10 + i, 5, 6, 100);
    // The ids so far are 1 for family 102, 2 for 103, 3 for 107 and 4 to 6 for 101. Four families
    // are asked for, but 106 has no row yet, so three rows come back.
    Value four = GameDb::task->selectDataByTypes({102, 103, 106, 107});
    ASSERT_EQ(four.length(), 3u);
    EXPECT_EQ(GameDb::task->selectDataByTypes({101}).length(), 3u);

    // The seal's delete: id 0, family 101, every seal row and nothing else.
    GameDb::task->deleteTask(0, 101);
    EXPECT_TRUE(GameDb::task->selectDataByType(101).isNull());
    EXPECT_EQ(GameDb::task->selectDataByTypes({102, 103, 106, 107}).length(), 3u);
    // The task system's delete: one row by id, family 0.
    GameDb::task->deleteTask(daily, 0);
    EXPECT_TRUE(GameDb::task->selectDataByType(103).isNull());
    EXPECT_EQ(GameDb::task->selectDataByTypes({102, 103, 106, 107}).length(), 2u);

    // Batched progress: queued twice, written once with the value at the batch.
    auto t = std::make_shared<TestTask>();
    t->id = main;
    t->cur = 5;
    GameDb::task->dellayUpdateObj(Value(t));
    t->cur = 9;
    GameDb::task->dellayUpdateObj(Value(t));
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 1u);
    auto other = std::make_shared<TestTask>();
    // This object was never queued, so clearing it must leave the pending write of t alone.
    GameDb::task->clearDellayUpdateObj(Value(other));
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 1u);
    GameDb::flushUpdate();
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::task->selectDataByType(102)[0]["val"], CDbExt::DMASK_TASK), 9);
    GameDb::task->dellayUpdateObj(Value(t));
    GameDb::task->clearDellayUpdateObj(Value(t));
    EXPECT_EQ(GameDb::_utl->pendingWrites(), 0u);
    // Only ids 1 and 3 are still in the table, so counting on from the highest live row would give
    // 4.
    EXPECT_EQ(GameDb::task->insertObj(106, 0, 0, 0, 0), 7) << "ids count on past deleted rows";
}

TEST_F(SaveTest, TimeCountersReadForTheirPeriodOnly) {
    openSlot(1);
    // Kept as a double because the value is far beyond 32 bits; a double still holds it exactly,
    // so T - 1 and T + 1 remain distinct.
    const double T = 1765843200000.0;
    EXPECT_EQ(GameDb::time->getDataX(42, T), 0) << "never stored";
    GameDb::time->updateObj(42, T, 3);
    struct Case {
        double t;
        int32_t want;
    } cases[] = {{T - 1, 3}, {T, 3}, {T + 1, 0}, {0, 3}};
    for (auto c : cases) EXPECT_EQ(GameDb::time->getDataX(42, c.t), c.want) << c.t - T;
    // A second update of the same id replaces both time and count: one row remains, holding 1 and
    // not 3 + 1.
    GameDb::time->updateObj(42, T + 86400000.0, 1);
    GameDb::flushUpdate();
    Value rows = peekFile(slotPath(), "SELECT * FROM XGameDbTimeEvent WHERE id=42;");
    ASSERT_EQ(rows.length(), 1u);
    EXPECT_EQ(rows[0]["t"].toNumber(), T + 86400000.0);
    // The count is decoded with the row's own id, 42, where the tables above use one shared mask
    // for every row.
    EXPECT_EQ(DBValueHelp::decodeInt(rows[0]["count"], 42), 1);
    // Id 77 was never stored, so this delete has nothing to remove.
    GameDb::time->deleteTime(77);
    GameDb::time->deleteTime(42);
    EXPECT_TRUE(GameDb::time->getData(42).isNull());
}

TEST_F(SaveTest, TotemRowsOfFourKindsAndTheManorWord) {
    openSlot(1);
    auto& db = GameDb::petTotemDb;
    EXPECT_TRUE(db->selectPetTotemArr().isNull());
    EXPECT_TRUE(db->selectEggTotemArr().isNull());
    EXPECT_TRUE(db->selectEqpTotemArr().isNull());
    EXPECT_TRUE(db->selectTownTotemArr().isNull());

    // There is no row for this id yet, so the update has to create it. Level 0 is stored as null
    // and decodes back to 0.
    db->updateEggObj(20001, 0);
    Value egg = db->selectEggTotemArr();
    ASSERT_EQ(egg.length(), 1u);
    EXPECT_TRUE(egg[0]["lvl"].isNull());
    EXPECT_EQ(egg[0]["type"].toString(), "101");
    EXPECT_EQ(tw::XGameDbPetTotem::decodeLvl(egg[0]), 0);

    db->updateObj(3, 4);
    // The same id again overwrites level 4 with 6 and adds no second row, which the count of one
    // below confirms.
    db->updateObj(3, 6);
    db->updateEqpObj(30002, 11);
    int32_t word = tw::XGameDbPetTotem::packTown(2, 150);
    // One integer carries both values: the level in steps of 67108864 (2 to the 26th) and the
    // experience below that, here 134217878. Experience must stay under one step or it would run
    // into the level, and a level of 32 would no longer fit a signed 32-bit integer.
    EXPECT_EQ(word, 2 * 67108864 + 150);
    db->updateTownObj(101, word);
    Value pets = db->selectPetTotemArr();
    ASSERT_EQ(pets.length(), 1u) << "only rows without a kind marker";
    EXPECT_EQ(tw::XGameDbPetTotem::decodeLvl(pets[0]), 6);
    Value town = db->selectTownTotemArr();
    ASSERT_EQ(town.length(), 1u);
    int32_t stored = tw::XGameDbPetTotem::decodeLvl(town[0]);
    EXPECT_EQ(tw::XGameDbPetTotem::townLvl(stored), 2);
    EXPECT_EQ(tw::XGameDbPetTotem::townExp(stored), 150);
    EXPECT_EQ(tw::XGameDbPetTotem::decodeLvl(db->selectEqpTotemArr()[0]), 11);
    GameDb::flushUpdate();
    EXPECT_EQ(peekFile(slotPath(), "SELECT count(*) AS n FROM XGameDbPetTotem;")[0]["n"].toNumber(), 4);
    // typeof tells a real SQL NULL from an empty text or a 0, and a row without a marker is what
    // the pet select looks for.
    EXPECT_EQ(peekFile(slotPath(), "SELECT typeof(type) AS t FROM XGameDbPetTotem WHERE id=3;")[0]["t"].toString(),
              "null");
}

}  // namespace
