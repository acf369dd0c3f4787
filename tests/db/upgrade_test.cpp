// Saves of every older table structure, built as files of their time, opened
// through GameDb and checked at the current structure; saves at or above it
// untouched to the byte; a failing upgrade leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "OldSaves.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbSysSolid.h"
#include "db/XGameDbTimeEvent.h"
#include "utl/TimeHelp.h"

namespace {

using namespace dbtest;
using rt::Value;
using tw::CDbExt;
using tw::DBValueHelp;
using tw::GameDb;

// One salt serves the whole list. It does not suit a pet's skills, where the salt depends on the
// skill.
std::vector<int32_t> upgradeDecodeAll(const Value& list, int32_t salt) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < list.length(); ++i) out.push_back(DBValueHelp::decodeInt(list[i], salt));
    return out;
}

// Replaces the two clock callbacks with recorders, so a test can see which of them an upgrade
// called and with what value. They are set after the base SetUp so that it cannot overwrite them.
class UpgradeTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        tw::SaveEnv::updateStampByDb = [this](double t) { stamp = t; };
        tw::SaveEnv::updateStampByDb2 = [this] { ++stamp2; };
    }
    // Optional, so that a callback never made differs from one made with 0. The other callback
    // carries no value and is counted, which would also show a second call.
    std::optional<double> stamp;
    int stamp2 = 0;
};

class EveryOldStructure : public UpgradeTest, public ::testing::WithParamInterface<int> {};

// Builds a save of structure s, opens it once and compares all tables with values that hold for
// every s. Where an expectation depends on s, a step changes that value only in saves that start
// low enough. Later starts keep what the builder wrote.
TEST_P(EveryOldStructure, ReachesTheCurrentStructureWithItsValues) {
    const int s = GetParam();
    {
        // The block ends the builder's life before openSlot touches the same file.
        OldSave old(slotPath(), s);
        old.build();
    }
    auto db = openSlot(1);
    ASSERT_TRUE(GameDb::isOpen()) << (notices.empty() ? "" : notices[0]);
    EXPECT_FALSE(db->new_create_db);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(GameDb::structNumber(), 25);
    // The upgrade is on disk before any frame runs.
    EXPECT_EQ(peekFile(slotPath(), "SELECT val FROM GDBSysSolid WHERE id=109;")[0]["val"].toNumber(), 25);
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toString(), "n-9") << "carried over or kept";

    // Clock stamps: from the player's old last fight up to 10; recoded at 11.
    if (s <= 10) {
        ASSERT_TRUE(stamp.has_value());
        EXPECT_EQ(*stamp, kOldLastFight);
    } else {
        EXPECT_FALSE(stamp.has_value());
    }
    // Only a save that starts at exactly 11 gets this call. Older ones had their stamp set through
    // the first callback, and from 12 on neither is called.
    EXPECT_EQ(stamp2, s == 11 ? 1 : 0);

    // Single values: moved out of GDBExt below 8, current codes in GDBSys.
    for (auto [id, v] : {std::pair{CDbExt::BAG_LVL, 3}, {CDbExt::PETS_BAG_LVL, 2}, {CDbExt::ADV_TOWER_LVL, 15}})
        EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(id), id), v) << id;
    // BAG_LVL must be gone from GDBExt after the move, or two stores would hold it. ADV_TYPE
    // belongs there and keeps its 4.
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::BAG_LVL), 0);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TYPE), 4);
    if (s >= 9) {
        EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::SHELL_GOLD, CDbExt::SHELL_GOLD), 777);
        // SHELL_CHECK is the exception to the rule that a value is salted with its own id: it has
        // a salt constant of its own.
        EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::SHELL_CHECK), CDbExt::SHELL_CHECK_SALT), 31);
    }

    // Player.
    const int32_t P = CDbExt::DMASK_PLY;
    Value ply = GameDb::playerDb->selectData();
    EXPECT_EQ(ply["nnickname"].toString(), "老玩家");
    EXPECT_EQ(ply["fcount"].toNumber(), 321);
    for (auto [c, v] : {std::pair{"bhp", 500}, {"gdex", 16}, {"lvl", 40}, {"exp", 12345}, {"gold", 99999}, {"pro", 3}})
        EXPECT_EQ(DBValueHelp::decodeInt(ply[c], P), v) << c;
    EXPECT_EQ(upgradeDecodeAll(ply["soul"], P), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(upgradeDecodeAll(ply["age_add"], P).back(), 11);

    // Equipment: ids kept, the position code unchanged, two base pairs at most,
    // a row with one base pair kept whole; the next piece counts on.
    Value bag = GameDb::eqpDb->selectEquipsArr(1);
    ASSERT_EQ(bag.length(), 1u);
    EXPECT_EQ(bag[0]["id"].toNumber(), 5);
    EXPECT_EQ(bag[0]["nnickname"].toString(), "旧剑");
    EXPECT_EQ(bag[0]["part"].toNumber(), 2);
    EXPECT_EQ(DBValueHelp::decodeInt(bag[0]["lvl"], CDbExt::DMASK_EQP), 9);
    EXPECT_EQ(DBValueHelp::decodeInt(bag[0]["eqplock"], CDbExt::DMASK_EQP), 1);
    // Attributes are compared as an ordered list, so a swap of atk and def during recoding would
    // fail as well.
    tw::EquipAttrList two = {{"atk", 120}, {"def", 45}};
    EXPECT_EQ(tw::XGameDbEquip::decodeAttrs(bag[0]["base_attr"]), two);
    EXPECT_EQ(tw::XGameDbEquip::decodeAttrs(bag[0]["ext_attr"]), (tw::EquipAttrList{{"crit_rate", 3}}));
    Value store = GameDb::eqpDb->selectEquipsArr(101);
    ASSERT_EQ(store.length(), 1u);
    EXPECT_EQ(tw::XGameDbEquip::decodeAttrs(store[0]["base_attr"]), (tw::EquipAttrList{{"atk", 7}}));

    // Totems: kinds kept, numbers in current codes.
    Value pets = GameDb::petTotemDb->selectPetTotemArr();
    ASSERT_GE(pets.length(), 1u);
    EXPECT_EQ(tw::XGameDbPetTotem::decodeLvl(pets[0]), 4);
    Value eggs = GameDb::petTotemDb->selectEggTotemArr();
    ASSERT_EQ(eggs.length(), 2u);
    EXPECT_EQ(tw::XGameDbPetTotem::decodeLvl(eggs[0]), 500);
    EXPECT_EQ(tw::XGameDbPetTotem::decodeLvl(eggs[1]), 9);

    // Tasks: ids kept; the next task counts on from the highest.
    Value main = GameDb::task->selectDataByType(102);
    ASSERT_EQ(main.length(), 1u);
    EXPECT_EQ(main[0]["id"].toNumber(), 5);
    EXPECT_EQ(DBValueHelp::decodeInt(main[0]["val"], CDbExt::DMASK_TASK), 37);
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::task->selectDataByType(101)[0]["demand"], CDbExt::DMASK_TASK), 100);

    // Pets.
    const int32_t PT = CDbExt::DMASK_PET;
    Value pet = GameDb::petDb->selectPetByID(4)[0];
    EXPECT_EQ(DBValueHelp::decodeInt(pet["lvl"], PT), 30);
    EXPECT_EQ(DBValueHelp::decodeInt(pet["exp"], PT), 900);
    EXPECT_EQ(DBValueHelp::decodeInt(pet["loyal"], PT), 80);
    EXPECT_EQ(upgradeDecodeAll(pet["base"], PT).front(), 10);
    EXPECT_EQ(pet["skills"][0].toNumber(), 101);
    // Entry 0 is a plain skill id, but this number is coded with the pet salt plus 102, the skill
    // it belongs to. An upgrade step therefore cannot recode the array with one salt.
    EXPECT_EQ(DBValueHelp::decodeInt(pet["skills"][3], PT + 102), 5);
    // Saves up to 19 have position 21 moved to 201. In later ones 21 is left as it is, so the step
    // must not run for them.
    EXPECT_EQ(pet["pos"].toNumber(), s <= 19 ? 201 : 21);
    EXPECT_EQ(pet["type"].toNumber(), s <= 21 ? 11 : 1);
    Value talent = pet["ext"]["talent"];
    EXPECT_EQ(DBValueHelp::decodeInt(talent["lvl"], PT), 2);
    std::vector<int32_t> attr = upgradeDecodeAll(talent["lvl_attr"], PT);
    // Only the first two numbers are rewritten, 6 and 12 to 3 and 318. The remaining 50, 1, 2, 3
    // must come through unchanged.
    EXPECT_EQ(attr, s <= 15 ? (std::vector<int32_t>{3, 318, 50, 1, 2, 3}) : (std::vector<int32_t>{6, 12, 50, 1, 2, 3}));
    Value exp = pet["ext"]["skillexp"];
    // The text 101$500$102$20 is split at the dollar signs into four entries: skill ids stay text,
    // amounts are coded with the pet salt. Saves above 17 keep the text, so both forms occur in
    // current files.
    if (s <= 17) {
        ASSERT_TRUE(exp.isArray());
        ASSERT_EQ(exp.length(), 4u);
        EXPECT_EQ(exp[0].toString(), "101");
        EXPECT_EQ(DBValueHelp::decodeInt(exp[1], PT), 500);
        EXPECT_EQ(DBValueHelp::decodeInt(exp[3], PT), 20);
    } else {
        EXPECT_EQ(exp.toString(), "101$500$102$20");
    }
    if (s >= 8) {
        EXPECT_EQ(DBValueHelp::decodeInt(pet["ext"]["sbe"], PT), 3) << "the lock bits survive every step";
        EXPECT_EQ(GameDb::petDb->selectPetByID(7)[0]["ext"]["skillexp"].toNumber(), 42) << "unreadable: kept";
    }
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::petDb->selectPetByID(6)[0]["lvl"], PT), 2);
    EXPECT_EQ(GameDb::petDb->selectPetByID(6)[0]["pos"].toNumber(), 1) << "only position 21 moves";
    EXPECT_EQ(GameDb::petDb->selectPetByID(6)[0]["type"].isNull(), true) << "not a stone species";

    // Materials: the clean-ups of 11 and 16 (the example of the merge).
    std::map<int32_t, std::pair<int32_t, int32_t>> mtr;
    Value rows = GameDb::mtrDb->selectItemsArr();
    for (size_t i = 0; i < rows.length(); ++i) {
        int32_t id = rows[i]["id"].toInt32();
        // A count is salted with the id of its own row, so moving it to another id means decoding
        // and coding it again. The map holds count and cost for each id.
        mtr[id] = {DBValueHelp::decodeInt(rows[i]["count"], id), rows[i]["cost"].toInt32()};
    }
    std::map<int32_t, std::pair<int32_t, int32_t>> want = {{501, {10, 3}}, {6999, {1, 0}}};
    if (s <= 16) {
        // Worked through: 6001 with 2 and 6050 with 3 become 6501 with 5, and 6210 with 4 becomes
        // 6503. The source rows go, the cost of 1 on 6001 is not carried over, and targets without
        // a source are still made with count 0.
        for (auto [id, n] : {std::pair{6501, 5}, {6502, 0}, {6503, 4}, {6504, 0}, {6505, 0}}) want[id] = {n, 0};
    } else {
        want[6001] = {2, 1};
        want[6050] = {3, 0};
        want[6210] = {4, 0};
    }
    // The clean-up of 11 removes 7001, so only saves that start above it still have the row.
    if (s > 11) want[7001] = {8, 0};
    EXPECT_EQ(mtr, want);

    // Blueprints: ids and arrays kept, levels recomputed from experience, the
    // later columns present.
    const int32_t EG = CDbExt::DMASK_PETEGG;
    Value egg = GameDb::petEgg->selectObjByID(3)[0];
    EXPECT_EQ(egg["eggid"].toNumber(), 3005);
    EXPECT_EQ(DBValueHelp::decodeInt(egg["exp"], EG), 350);
    // The level comes from experience: 350 gives 4. The second blueprint, with experience 4,
    // reaches level 0 and so stores null.
    EXPECT_EQ(DBValueHelp::decodeInt(egg["lvl"], EG), 4);
    EXPECT_EQ(upgradeDecodeAll(egg["ext_val"], EG), (std::vector<int32_t>{7, 0, 9}));
    EXPECT_EQ(egg["pos"].toNumber(), 0);
    EXPECT_TRUE(egg.has("gIdx"));
    EXPECT_TRUE(GameDb::petEgg->selectObjByID(8)[0]["lvl"].isNull()) << "experience 4 is level 0";

    // Talents and professions.
    EXPECT_EQ(GameDb::talent->getTalentLvl(5, 1), 3);
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::talent->selectItemsArr()[0]["equiped"], CDbExt::DMASK_PRO), 1);
    Value pro = GameDb::pro->selectItemsArr(3);
    EXPECT_EQ(DBValueHelp::decodeInt(pro["lvl"], CDbExt::DMASK_PRO), 12);
    EXPECT_EQ(DBValueHelp::decodeInt(pro["s0"], CDbExt::DMASK_PRO), 4);
    EXPECT_EQ(pro["ps0"].toNumber(), 1);
    EXPECT_TRUE(pro.has("exp"));

    // Counters, and the manor's flag word 5 (bits 1 and 4) up to 14.
    EXPECT_EQ(GameDb::time->getDataX(42, kOldT), 3);
    double today = tw::TimeHelp::getLocalTodayUTC();
    if (s <= 14) {
        // The word 5 is 1 + 4, and each set bit becomes a counter of its own with value 1, dated
        // today. 11201 gets no row. Saves above 14 keep their own 11201 under its old date.
        EXPECT_EQ(GameDb::time->getDataX(11101, today), 1);
        EXPECT_EQ(GameDb::time->getDataX(11202, today), 1);
        EXPECT_TRUE(GameDb::time->getData(11201).isNull());
    } else {
        EXPECT_TRUE(GameDb::time->getData(11101).isNull());
        EXPECT_EQ(GameDb::time->getDataX(11201, kOldT), 1);
    }

    // New rows count on above every copied id.
    EXPECT_EQ(GameDb::task->insertObj(103, 0, 0, 0, 0), 10);
    auto piece = std::make_shared<TestEquip>();
    GameDb::eqpDb->insertObj(Value(piece));
    EXPECT_EQ(piece->row.id, 10);
    auto t = std::make_shared<TestTalent>();
    GameDb::talent->insertObj(Value(t));
    EXPECT_EQ(t->row.id, 3);

    EXPECT_TRUE(GameDb::checkVerAccess());
    GameDb::close();
    // Opened again: nothing runs a second time.
    std::string after = fileBytes(slotPath());
    openSlot(1);
    GameDb::close();
    EXPECT_TRUE(fileBytes(slotPath()) == after);
}

// The numbers lie on both sides of the limits tested above, such as 7 and 8, 10 and 11, 11 and 12,
// 19 and 21, 21 and 24. A new step needs a value on each side of its own limit.
INSTANTIATE_TEST_SUITE_P(Structures, EveryOldStructure, ::testing::Values(0, 7, 8, 9, 10, 11, 12, 15, 19, 21, 24),
                         [](const auto& info) { return "s" + std::to_string(info.param); });

TEST(UpgradeCodes, OldCodesBecomeCurrentAndUnreadableTextIsKept) {
    using tw::OldCodec;
    const int32_t salt = 77;
    // Gen1 codes are made without a salt and Gen2 codes with one, and both must become current
    // codes under salt 77. A Gen2 code of 0 becomes null, the current form of zero. Text that is
    // no code passes unchanged, so nothing stored is lost.
    struct Case {
        OldCodec codec;
        Value in;
        Value want;
    } cases[] = {
        {OldCodec::Gen1, Value(nullptr), Value(nullptr)},
        {OldCodec::Gen1, tw::XDBValueHelp::encodeInt(7), DBValueHelp::encodeInt(7, salt)},
        {OldCodec::Gen1, tw::XDBValueHelp::encodeInt(-123456), DBValueHelp::encodeInt(-123456, salt)},
        {OldCodec::Gen1, Value("oops"), Value("oops")},
        {OldCodec::Gen2, tw::X2DBValueHelp::encodeInt(7, salt), DBValueHelp::encodeInt(7, salt)},
        {OldCodec::Gen2, Value(tw::X2DBValueHelp::getEncodeString(0)), Value(nullptr)},
        {OldCodec::Gen2, Value("oops"), Value("oops")},
        {OldCodec::Gen2, Value(nullptr), Value(nullptr)},
    };
    for (const auto& c : cases) {
        Value got = tw::recodeOld(c.codec, c.in, salt);
        // Null is compared by itself, so that a null cannot pass for a text that happens to print
        // the same.
        EXPECT_TRUE(got.isNull() ? c.want.isNull() : got.toString() == c.want.toString())
            << c.in.toString() << " -> " << got.toString();
    }
}

// A save at the current structure opens with no step run. One of a newer
// structure than this build knows is refused like a newer version (its
// tables may hold what no step here reads; it used to open as current),
// with the file as it was.
TEST_F(UpgradeTest, SavesAtOrAboveTheCurrentStructureAreNotTouched) {
    for (int s : {25, 26, 99}) {
        slot = s == 25 ? 1 : s == 26 ? 2 : 3;
        openSlot(slot);
        // The save is made normally and only its number is raised, so the number alone can be the
        // reason for the refusal.
        if (s > 25) GameDb::sys->updateObj(CDbExt::SYS_DB_STRUCT, s);
        GameDb::close();
        // Clears whatever making the save recorded, so that only the second opening counts.
        stamp.reset();
        std::string before = fileBytes(slotPath(slot));
        GameDb db;
        EXPECT_FALSE(db.new_create_db);
        EXPECT_EQ(GameDb::structNumber(), s);
        // The number is still reported as found, 26 or 99, while access is denied. Only 25 passes.
        EXPECT_EQ(GameDb::checkVerAccess(), s == 25) << s;
        GameDb::close();
        EXPECT_TRUE(fileBytes(slotPath(slot)) == before) << s;
        EXPECT_FALSE(stamp.has_value()) << "no step ran";
    }
}

TEST_F(UpgradeTest, AFailingUpgradeLeavesTheFileAsItWasAndSaysSo) {
    // Two old pieces under one id: the copy cannot keep both ids.
    {
        OldSave old(slotPath(), 7);
        old.build();
        // The builder has already stored a piece with id 5. The old table accepts the second one,
        // so the clash shows up only when the rows are copied.
        old.sql("INSERT INTO GDBEquips (id, pos, part) VALUES (5, 1, 3);");
    }
    std::string before = fileBytes(slotPath());
    slot = 1;
    GameDb db;
    EXPECT_FALSE(GameDb::isOpen());
    EXPECT_TRUE(GameDb::damaged);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], GameDb::TEXT_UPGRADE_FAILED);
    EXPECT_FALSE(GameDb::checkVerAccess());
    // Closing is part of the check: after a failed upgrade it must not write anything either, so
    // the bytes are compared afterwards.
    GameDb::close();
    EXPECT_TRUE(fileBytes(slotPath()) == before);
}

// An old save whose version marker or build stamp this build refuses: its
// marker lies in the old tables, so it is known only once the steps ran, and
// the refusal must not come after a committed upgrade. Markers before 9 sit in
// GDBSys, from 9 in GDBSysSolid.
TEST_F(UpgradeTest, AnOldSaveOfARefusedVersionIsNotRewritten) {
    struct Case {
        int structure;
        const char* table;
        int32_t id;
        Value val;
    };
    // Marker 4 is a refused version, and kBuild + 86400000 is a build stamp one day ahead in
    // milliseconds. Each kind is tried once in either table.
    const Case cases[] = {
        {7, "GDBSys", CDbExt::SYS_VER, Value(4)},
        {8, "GDBSys", CDbExt::SYS_VER_D, Value(kBuild + 86400000.0)},
        {10, "GDBSysSolid", CDbExt::SYS_VER, Value(4)},
        {21, "GDBSysSolid", CDbExt::SYS_VER_D, Value(kBuild + 86400000.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        slot = c.structure == 7 ? 1 : c.structure == 8 ? 2 : 3;
        // Structures 10 and 21 share slot 3, so the file of the earlier case has to go before the
        // next one is built.
        std::filesystem::remove(slotPath(slot));
        {
            OldSave old(slotPath(slot), c.structure);
            old.build();
            // A table name cannot be a bound parameter in SQL, so it is joined into the text,
            // while value and id are bound.
            old.sql(std::string("UPDATE ") + c.table + " SET val=:v WHERE id=:id;",
                    Value::object({{":v", c.val}, {":id", c.id}}));
        }
        std::string before = fileBytes(slotPath(slot));
        notices.clear();
        {
            GameDb db;
            EXPECT_FALSE(GameDb::checkVerAccess());
            EXPECT_FALSE(GameDb::isOpen());
            // A refusal differs from a failed upgrade: the slot is closed in both, but here
            // neither the damaged flag nor a notice may appear.
            EXPECT_FALSE(GameDb::damaged) << "refused, not damaged";
            EXPECT_TRUE(notices.empty());
            GameDb::close();
        }
        EXPECT_TRUE(fileBytes(slotPath(slot)) == before) << "the refused save is rewritten";
        // SQLite may keep committed pages in this side file, so equal bytes in the main file would
        // not by themselves prove that nothing was written.
        EXPECT_FALSE(std::filesystem::exists(slotPath(slot) + "-wal"));
    }
}

TEST_F(UpgradeTest, OldTablesThatAreMissingOrEmptyAreLeftAlone) {
    {
        OldSave old(slotPath(), 7);
        old.build("GDBEquips");
        old.sql("DELETE FROM GDBTask;");
        old.sql("DELETE FROM GDBTimeEvent;");
    }
    openSlot(1);
    ASSERT_TRUE(GameDb::isOpen());
    EXPECT_EQ(GameDb::structNumber(), 25);
    EXPECT_TRUE(GameDb::eqpDb->selectEquipsArr(1).isNull());
    GameDb::close();
    Value names = peekFile(slotPath(), "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'GDB%' ORDER BY name;");
    std::vector<std::string> left;
    for (size_t i = 0; i < names.length(); ++i) left.push_back(names[i]["name"].toString());
    // Old tables are dropped once their rows are copied, but the emptied GDBTask and GDBTimeEvent
    // stay. GDBExt, GDBSys and GDBSysSolid are still in use, and GDBEquips was never built.
    EXPECT_EQ(left, (std::vector<std::string>{"GDBExt", "GDBSys", "GDBSysSolid", "GDBTask", "GDBTimeEvent"}));
}

TEST_F(UpgradeTest, TheMaterialMergeAddsToRowsAlreadyAtTheMergedIds) {
    openSlot(1);
    // The table has to exist before the raw inserts below, which bypass the class.
    GameDb::mtrDb->checkTable();
    auto put = GameDb::_utl->statement("INSERT INTO XGameDbMaterial VALUES (:id, :n, :c);");
    for (auto [id, n, c] : {std::tuple{6001, 2, 0}, {6501, 7, 4}, {6503, 1, 0}, {6620, 9, 0}}) {
        put->parameters = Value::object({{":id", id}, {":n", DBValueHelp::encodeInt(n, id)}, {":c", c}});
        put->execute();
    }
    GameDb::mtrDb->clearProUpItem();
    std::map<int32_t, std::pair<int32_t, int32_t>> got;
    Value rows = GameDb::mtrDb->selectItemsArr();
    for (size_t i = 0; i < rows.length(); ++i) {
        int32_t id = rows[i]["id"].toInt32();
        got[id] = {DBValueHelp::decodeInt(rows[i]["count"], id), rows[i]["cost"].toInt32()};
    }
    // 6501 had 7 and takes the 2 from 6001, giving 9 with its own cost of 4. 6503 keeps its 1, the
    // missing targets appear with 0, and 6620 lies outside the merge.
    std::map<int32_t, std::pair<int32_t, int32_t>> want = {{6501, {9, 4}}, {6502, {0, 0}}, {6503, {1, 0}},
                                                           {6504, {0, 0}}, {6505, {0, 0}}, {6620, {9, 0}}};
    EXPECT_EQ(got, want);
    // Nothing to merge: nothing changes.
    GameDb::mtrDb->clearProUpItem();
    // Six rows as before: a second run finds the targets in place and adds no duplicates.
    EXPECT_EQ(GameDb::mtrDb->selectItemsArr().length(), 6u);
}

}  // namespace
