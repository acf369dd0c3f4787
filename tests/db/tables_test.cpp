// The table classes one by one: the key-value stores, professions, towns,
// blueprints, and the connection's queue and table operations.
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbProfession.h"
#include "db/XGameDbSysSolid.h"
#include "db/XGameDbTown.h"
#include "dragon/core/DgSqlite.h"

#include <chrono>
#include <filesystem>
#include "rt/core/Error.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"

namespace {

using namespace dbtest;
using rt::Value;
using tw::CDbExt;
using tw::DBValueHelp;
using tw::GameDb;

// The slot is opened twice: the first half checks what each store answers straight after a write,
// the second half what comes back from the file. A value found only in the first half would have
// lived in memory alone.
TEST_F(SaveTest, KeyValueStoresKeepTheirCopiesAsDescribed) {
    openSlot(1);
    // GDBExt: the loaded copy stays until the next load; the file has the value.
    GameDb::ext_int->updateObj(CDbExt::ADV_TYPE, 7);
    // The two getters differ on purpose. getTempExtVal answers from the copy loaded at open, still
    // 0, while getValue already gives the 7 just written. After the reopening below, the loaded
    // copy is 7 too.
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_TYPE), 0);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TYPE), 7);
    // GDBSys: codes and whole values, current at once.
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_EXP, 1), 0);
    GameDb::ext_obj->updateObj(CDbExt::TOWN_LVL_EXP, Value(nullptr));
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_LVL_EXP, 1), 0);
    // The last argument is the salt of the code, here the id itself, and getXInt must be given the
    // same one to get -123456 back. The value is negative to show that the sign survives.
    GameDb::ext_obj->updateXInt(CDbExt::TOWN_EXP, -123456, CDbExt::TOWN_EXP);
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_EXP, CDbExt::TOWN_EXP), -123456);
    GameDb::ext_obj->updateObj(CDbExt::PET_ADV, Value::object({{"site", 2}, {"pets", Value::array({4, 5})}}));
    // A second write under one id replaces the whole object and merges nothing: site becomes 3 and
    // pets holds only 6, as the checks after reopening confirm.
    GameDb::ext_obj->updateObj(CDbExt::PET_ADV, Value::object({{"site", 3}, {"pets", Value::array({6})}}));
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::PET_ADV)["site"].toNumber(), 3);
    // GDBSysSolid: a new id is appended and read from memory.
    GameDb::sys->updateObj(CDbExt::SYS_NID, Value("n-77"));
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toString(), "n-77");
    EXPECT_EQ(GameDb::sys->gettest(CDbExt::SYS_NID).toString(), "n-77");
    // An id that was never written answers null, not an empty string, so callers can tell that it
    // is absent.
    EXPECT_TRUE(GameDb::sys->gettest(CDbExt::SYS_NTOKEN).isNull());
    GameDb::close();

    openSlot(1);
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_TYPE), 7);
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_EXP, CDbExt::TOWN_EXP), -123456);
    Value adv = GameDb::ext_obj->getTempExtVal(CDbExt::PET_ADV);
    EXPECT_EQ(adv["site"].toNumber(), 3);
    EXPECT_EQ(adv["pets"][0].toNumber(), 6);
    EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toString(), "n-77");

    // Detached stores (no slot) keep values in memory only.
    tw::GameDbSysObj mem;
    // Id 5, value 9, salt 5: the store works without any open slot, so this checks its memory side
    // by itself.
    mem.updateXInt(5, 9, 5);
    EXPECT_EQ(mem.getXInt(5, 5), 9);
}

TEST_F(SaveTest, ProfessionRowsHoldCodesForTheirSkillsAndNullsForTheRest) {
    openSlot(1);
    EXPECT_EQ(GameDb::pro->selectItemsArr(3).asObject()->size(), 0u) << "no row: an empty record";
    // In order: row id 3, lvl 12, ap 40, glv 2, exp 5000, then the skills as pairs of level and
    // flag. Pair i fills the columns s and ps with that number, so {4, true} becomes s0 = 4 and
    // ps0 = 1.
    tw::ProfessionSaveRow p{3, 12, 40, 2, 5000, {{4, true}, {0, false}}};
    GameDb::pro->updateObj(p);
    Value row = GameDb::pro->selectItemsArr(3);
    EXPECT_EQ(DBValueHelp::decodeInt(row["lvl"]), 12);
    EXPECT_EQ(DBValueHelp::decodeInt(row["ap"]), 40);
    EXPECT_EQ(DBValueHelp::decodeInt(row["glv"]), 2);
    EXPECT_EQ(DBValueHelp::decodeInt(row["exp"]), 5000);
    EXPECT_EQ(DBValueHelp::decodeInt(row["s0"]), 4);
    EXPECT_TRUE(row["s1"].isNull()) << "a skill of level 0 is stored as null";
    // Skills that were not given at all read the same as one of level 0: null in the s column and
    // 0 in the ps column. The row alone cannot tell the two apart.
    EXPECT_TRUE(row["s2"].isNull());
    EXPECT_TRUE(row["s3"].isNull());
    EXPECT_EQ(row["ps0"].toNumber(), 1);
    EXPECT_EQ(row["ps1"].toNumber(), 0);
    EXPECT_EQ(row["ps3"].toNumber(), 0);
    // The column already exists, and the call is made twice, so it must accept a table that has it
    // and leave the stored 5000 alone.
    GameDb::pro->addExpColom();
    GameDb::pro->addExpColom();
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::pro->selectItemsArr(3)["exp"]), 5000);
}

TEST_F(SaveTest, TownRowsKeepTheLastLevelsAndZeroIsNull) {
    openSlot(1);
    EXPECT_TRUE(GameDb::town->selectItemsArr(101).isNull());
    GameDb::town->updateTown(101, 3, 0);
    // The same id again overwrites the row instead of adding one, which is why exactly one row
    // with 4 and 2 is expected below.
    GameDb::town->updateTown(101, 4, 2);
    GameDb::town->updateTown(102, 0, 5);
    Value rows = GameDb::town->selectItemsArr(101);
    ASSERT_EQ(rows.length(), 1u);
    EXPECT_EQ(DBValueHelp::decodeInt(rows[0]["lvl"]), 4);
    EXPECT_EQ(DBValueHelp::decodeInt(rows[0]["tlvl"]), 2);
    // Level 0 is stored as null, so a reader of the raw column must take null as 0 and not as a
    // missing town.
    EXPECT_TRUE(GameDb::town->selectItemsArr(102)[0]["lvl"].isNull());
}

TEST_F(SaveTest, BlueprintRowsInsertUpdateAndDelete) {
    openSlot(1);
    EXPECT_TRUE(GameDb::petEgg->selectEquipsArr(0).isNull());
    auto egg = std::make_shared<TestEgg>();
    egg->row.eggid = 3005;
    egg->row.color = 4;
    egg->row.exp = 250;
    egg->row.ext_val = Value::array({7, 0, 9});
    egg->row.ext_ids = Value::array({11, 12});
    GameDb::petEgg->insertObj(Value(egg));
    // insertObj writes the id of the new row back into the object. The later update, changeMid and
    // delete calls are handed this same object, so the test stops here if no id arrived.
    ASSERT_GT(egg->row.id, 0);
    Value row = GameDb::petEgg->selectObjByID(egg->row.id)[0];
    // Fields not set above are not all stored alike: pos, pet_id and ext_time come back as plain
    // 0, but lvl as null.
    EXPECT_EQ(row["pos"].toNumber(), 0);
    EXPECT_EQ(row["pet_id"].toNumber(), 0);
    EXPECT_EQ(row["ext_time"].toNumber(), 0);
    EXPECT_TRUE(row["lvl"].isNull());
    EXPECT_EQ(row["eggid"].toNumber(), 3005);
    // ext_val is stored in coded form and needs decodeArray, while ext_ids can be indexed
    // directly.
    EXPECT_EQ(DBValueHelp::decodeArray(row["ext_val"])[2].toNumber(), 9);
    EXPECT_EQ(row["ext_ids"][1].toNumber(), 12);

    egg->row.pos = 100;
    egg->row.lvl = 6;
    egg->row.auto_ready_egg = true;
    egg->row.ext_time = 1.5e12;
    // The quote in the name would end a text literal if the name were pasted into the SQL, so
    // reading it back unchanged shows that it is passed on properly.
    egg->row.nnickname = "石'头";
    egg->row.ext_add = Value::array({1, 2});
    GameDb::petEgg->updateObj(Value(egg));
    // The row has moved from position 0 to 100, and a selection that finds nothing is null, not an
    // empty list.
    EXPECT_TRUE(GameDb::petEgg->selectEquipsArr(0).isNull());
    row = GameDb::petEgg->selectEquipsArr(100)[0];
    // After this update the column holds the text x, although the object still has 11 and 12. Code
    // that reads ext_ids must therefore expect either an array or this text.
    EXPECT_EQ(row["ext_ids"].toString(), "x");
    EXPECT_EQ(DBValueHelp::decodeInt(row["lvl"]), 6);
    EXPECT_EQ(row["ext_time"].toNumber(), 1.5e12);
    EXPECT_EQ(row["nnickname"].toString(), "石'头");

    egg->row.eggid = 3006;
    GameDb::petEgg->changeMid(Value(egg));
    EXPECT_EQ(GameDb::petEgg->selectObjByID(egg->row.id)[0]["eggid"].toNumber(), 3006);
    // The id is copied first because deleteObj sets the object's own id to 0, and the last lookup
    // still needs the old one.
    int32_t id = egg->row.id;
    GameDb::petEgg->deleteObj(Value(egg));
    EXPECT_EQ(egg->row.id, 0);
    EXPECT_TRUE(GameDb::petEgg->selectObjByID(id).isNull());
    GameDb::petEgg->addGIdx();
    GameDb::petEgg->addPos();
}

TEST_F(SaveTest, TheQueueHoldsEachRowOnceAndTableNamesComeFromTheFixedList) {
    openSlot(1);
    // This reference keeps the connection object alive past GameDb::close below. Without it, the
    // onCommit call at the end would use an object that may be gone.
    auto keep = GameDb::_utl.ref();
    auto& utl = *keep;
    auto player = std::make_shared<TestPlayer>();
    auto other = std::make_shared<TestPlayer>();
    // An entry is the pair of row and writer. The second call repeats a waiting pair and adds
    // nothing, while updatePlayerAll uses another writer and so makes the second entry.
    GameDb::playerDb->updatePlayerFrequence(Value(player));
    GameDb::playerDb->updatePlayerFrequence(Value(player));
    GameDb::playerDb->updatePlayerAll(Value(player));
    EXPECT_EQ(utl.pendingWrites(), 2u) << "one per writer";
    // The handler is built anew from the same object and method, so clearing works by comparing
    // handlers, and both the row and the writer have to match.
    utl.clearDelayUpdate(Value(other), rt::Handler(GameDb::playerDb.get(), &tw::XGameDbPlayer::_updatePlayer));
    EXPECT_EQ(utl.pendingWrites(), 2u) << "a row never queued: nothing";
    utl.clearDelayUpdate(Value(player), rt::Handler(GameDb::playerDb.get(), &tw::XGameDbPlayer::_updatePlayerAll));
    EXPECT_EQ(utl.pendingWrites(), 1u);
    utl._delayTick();
    EXPECT_EQ(player->reads, 1);
    EXPECT_EQ(utl.pendingWrites(), 0u);

    // The table exists in every SQLite file, yet it is refused with ArgumentError, not SQLError:
    // the name is checked against the list and never gets as far as the database.
    EXPECT_THROW(utl.selectTable("sqlite_master"), rt::ArgumentError);
    EXPECT_THROW(utl.checkTable("XGameDbPlayer; DROP TABLE GDBSys", "[a] int"), rt::ArgumentError);
    utl.alertTable("XGameDbTown", " [lvl] String ");  // exists: ignored
    utl.updateTable("GDBPets", " SET pos=201 WHERE pos=21");  // no such table: ignored
    // Unlike alertTable and updateTable above, addColum passes the database error on, so its
    // callers must expect a throw when the column is already there.
    EXPECT_THROW(utl.addColum("XGameDbTown", "lvl", "String"), rt::SQLError);

    tw::GameDb::close();
    utl.onCommit();  // after closing: nothing
}

TEST_F(SaveTest, AWriterThatThrowsLeavesTheRowsNotYetWrittenQueued) {
    openSlot(1);
    auto keep = GameDb::_utl.ref();
    auto& utl = *keep;
    Value a = Value::object({{"n", "a"}}), b = Value::object({{"n", "b"}}), c = Value::object({{"n", "c"}}),
          d = Value::object({{"n", "d"}}), e = Value::object({{"n", "e"}}), z = Value::object({{"n", "z"}});
    std::string written;
    bool failB = true;
    // Both handlers are declared before they are assigned because the first lambda captures writer
    // by reference and queues further rows under it while it runs.
    rt::Handler writer, later;
    writer = rt::Handler::fn([&](const Value& row) {
        std::string n = row["n"].toString();
        if (n == "a") {
            utl.delayUpdate(e, writer);  // queued during the run: after the others
            utl.delayUpdate(c, writer);  // already waiting: still once
        }
        // The throw comes before the row is noted as written, so b counts as not done and must
        // stay in the queue.
        if (n == "b" && failB) throw rt::Error("disk I/O error");
        written += n;
    });
    later = rt::Handler::fn([&](const Value& row) { written += row["n"].toString(); });
    for (const Value& r : {a, b, c, d}) utl.delayUpdate(r, writer);
    utl.delayUpdate(z, later);

    EXPECT_THROW(utl._delayTick(), rt::Error);
    // Row a is done and has left the queue, but it added e behind d before b failed. That leaves
    // b, c, d and e for this writer, and z for the other, which was not reached.
    EXPECT_EQ(written, "a");
    EXPECT_EQ(utl.pendingWrites(), 5u) << "b, c, d, e and the other writer's z";
    failB = false;
    utl._delayTick();
    // The text goes on from the first run: a is not written again, e comes after d, and z follows
    // once the first writer's rows are through.
    EXPECT_EQ(written, "abcdez");
    EXPECT_EQ(utl.pendingWrites(), 0u);
    tw::GameDb::close();
}

}  // namespace

namespace {

using dbtest::SaveTest;

TEST_F(SaveTest, AFileWithoutAPlayerRowIsANewSave) {
    {
        // A file of the right key holding a table but no player.
        auto c = tw::DgSqlite::connect(slotPath(), kKey);
        c->exec("CREATE TABLE GDBSys (id INTEGER PRIMARY KEY NOT NULL, val BLOB);", "t");
        c->exec("INSERT INTO GDBSys VALUES (11001, 'stale');", "t");
        c->close();
    }
    auto db = openSlot(1);
    // Whether a save is new is decided by the player row, not by the file or its tables being
    // there. This file opens with its key and has a table, and still gets a new player.
    EXPECT_TRUE(db->new_create_db);
    EXPECT_EQ(GameDb::structNumber(), 25);
    EXPECT_EQ(GameDb::playerDb->selectData()["nnickname"].toString(), "阿宝");
}

TEST_F(SaveTest, SlotFilesCanBeDatedAndDeleted) {
    openSlot(1);
    GameDb::close();
    auto t = GameDb::getDbFileModTime(1);
    ASSERT_TRUE(t.has_value());
    // The time is in milliseconds since the epoch, and the allowance of 60000 is one minute.
    EXPECT_NEAR(*t, static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count()), 60000.0);
    EXPECT_FALSE(GameDb::getDbFileModTime(3).has_value());
    // Slot 3 was never made, so deleting a missing file has to pass quietly.
    GameDb::deleteDb(3);
    GameDb::deleteDb(1);
    EXPECT_FALSE(std::filesystem::exists(slotPath(1)));
}

TEST_F(SaveTest, EmptyPetExtIsAnEmptyRecord) {
    openSlot(1);
    auto pet = std::make_shared<TestPet>();
    GameDb::petDb->selectPetsBag();
    GameDb::petDb->insertPet(Value(pet));
    Value row = GameDb::petDb->selectPetByID(pet->row.id)[0];
    for (const char* c : {"exp", "age", "extLvl", "eskill", "ext"}) EXPECT_TRUE(row[c].isNull()) << c;
    // The ext column has two empty forms: null after the insert, and an object without members
    // once updatePetExt has run. Readers have to handle both.
    GameDb::petDb->updatePetExt(Value(pet));
    row = GameDb::petDb->selectPetByID(pet->row.id)[0];
    ASSERT_TRUE(row["ext"].isObject());
    EXPECT_EQ(row["ext"].asObject()->size(), 0u);
    EXPECT_THROW(GameDb::petDb->updatePet(Value(std::make_shared<TestPlayer>())), rt::TypeError);
}

TEST(DgSqlite, KeysOfAnotherLengthOpenNothingAndReKeyingMovesTheKey) {
    tw::peers::TempDir dir;
    std::string path = dir.file("k.db");
    // Keys of 15, 17 and 0 characters and an empty path give a null connection without a throw and
    // create no file. A wrong key of the right length, tried further down, throws SQLError
    // instead.
    EXPECT_EQ(tw::DgSqlite::connect(path, "123456789012345"), nullptr);
    EXPECT_EQ(tw::DgSqlite::connect(path, "12345678901234567"), nullptr);
    EXPECT_EQ(tw::DgSqlite::connect(path, ""), nullptr);
    EXPECT_EQ(tw::DgSqlite::connect("", kKey), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));

    auto c = tw::DgSqlite::connect(path, kKey);
    ASSERT_TRUE(c);
    c->exec("CREATE TABLE t (a TEXT);", "t");
    tw::DgSqlite::changeKey(*c, "abcdefghijklmnop");
    c->close();
    EXPECT_THROW(tw::DgSqlite::connect(path, kKey), rt::SQLError);
    EXPECT_TRUE(tw::DgSqlite::connect(path, "abcdefghijklmnop"));
}

int64_t freePages(const std::string& path) {
    auto c = tw::DgSqlite::connect(path, kKey);
    auto s = rt::SQLStatement::make();
    s->sqlConnection = c;
    s->text = "PRAGMA freelist_count;";
    s->execute();
    int64_t n = static_cast<int64_t>(s->getResult()->data[0]["freelist_count"].toNumber());
    c->close();
    return n;
}

// Makes a file of about `rows` KiB and frees most of its pages.
void fileWithFreePages(const std::string& path, int rows) {
    auto c = tw::DgSqlite::connect(path, kKey);
    c->exec("CREATE TABLE t (a BLOB);", "t");
    for (int i = 0; i < rows; ++i) c->exec("INSERT INTO t VALUES (zeroblob(900));", "t");
    // The first row stays and the rest go. SQLite puts the emptied pages on its free list and by
    // default does not shrink the file, so the size still reflects all the inserted rows.
    c->exec("DELETE FROM t WHERE rowid > 1;", "t");
    c->close();
}

TEST(DgSqlite, OnlyFilesAboveTheThresholdAreCompactedAtOpen) {
    tw::peers::TempDir dir;
    std::string big = dir.file("big.db"), small = dir.file("small.db");
    fileWithFreePages(big, 80);
    fileWithFreePages(small, 20);
    // The threshold has to lie between the two sizes, about 72,000 and 18,000 bytes of blobs. If
    // the constant is moved outside them, the test stops here and not at a misleading page count.
    ASSERT_GT(std::filesystem::file_size(big), tw::DgSqlite::COMPACT_ABOVE);
    ASSERT_LE(std::filesystem::file_size(small), tw::DgSqlite::COMPACT_ABOVE);
    // freePages opens through connect, which compacts the big file first.
    EXPECT_EQ(freePages(big), 0);
    // This is also the control: it shows that the helper does leave free pages, so the 0 of the
    // big file comes from compaction.
    EXPECT_GT(freePages(small), 0);
}

}  // namespace
