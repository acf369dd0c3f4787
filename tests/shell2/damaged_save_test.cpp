// Saves and settings that are damaged, empty, crafted or kept in a folder
// that cannot be written: the game starts, says what is wrong, and keeps
// every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "GameRun.h"
#include "db/CDbExt.h"
#include "db/XGameDbPetEgg.h"
#include "dragon/core/DgSqlite.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/core/Global.h"
#include "mod/core/SaveCheck.h"
#include "mod/conf/CTown.h"
#include "mod/items/Material.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "ui/view/frame/AlertView.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/role/Player.h"
#include "rt/core/Uncaught.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Json.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

std::string damagedSaveRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void damagedSaveWrite(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A dictionary whose key is an array that contains itself: converting the
// key to text never ended.
const std::vector<uint8_t> kCyclicKey = {0x11, 0x03, 0x00, 0x09, 0x03, 0x01, 0x09, 0x02, 0x04, 0x01};

class DamagedSaveTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::string save() const { return dir.path() + "/os1.m"; }
};

TEST_F(DamagedSaveTest, ACyclicValueInASaveColumnLoadsTheGame) {
    game->newGame();
    game->quit();
    {
        auto conn = DgSqlite::connect(save(), SaveEnv::currentKey, false);
        ASSERT_TRUE(conn);
        auto st = rt::SQLStatement::make();
        st->sqlConnection = conn;
        st->text = "UPDATE XGameDbPlayer SET soul=:b;";
        st->parameters = rt::Value::object({{":b", rt::Value(std::make_shared<rt::ByteArray>(kCyclicKey))}});
        st->execute();
        conn->close();
    }
    game->boot();
    game->enterSlot(1);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_TRUE(Global::_inited);
}

TEST_F(DamagedSaveTest, ACyclicSettingsFileIsSetAsideAndTheGameStarts) {
    // The settings object {k: <dictionary keyed by itself>} in a sound store.
    std::vector<uint8_t> payload = {0x0A, 0x0B, 0x01, 0x03, 'k'};
    payload.insert(payload.end(), kCyclicKey.begin(), kCyclicKey.end());
    payload.push_back(0x01);
    rt::ByteArray file;
    file.writeRaw("TWSO", 4);
    file.writeByte(1);
    file.writeUnsignedInt(static_cast<uint32_t>(payload.size()));
    file.writeUnsignedInt(static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), payload.data(), static_cast<uInt>(payload.size()))));
    file.writeRaw(payload.data(), static_cast<uint32_t>(payload.size()));
    fs::create_directories(dir.path() + "/settings");
    std::string store = dir.path() + "/settings/" + DgCache::STORE_NAME + ".so";
    damagedSaveWrite(store, std::string(reinterpret_cast<const char*>(file.data()), file.length()));

    game->boot();
    EXPECT_TRUE(game->agreement()) << "the game starts as on a first launch";
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(dir.path() + "/settings"))
        if (e.path().filename().string().rfind(std::string(DgCache::STORE_NAME) + ".so.damaged-", 0) == 0) setAside = true;
    EXPECT_TRUE(setAside);
}

TEST_F(DamagedSaveTest, AFlippedPageGivesTheDamagedSaveMessageAndKeepsTheFile) {
    game->newGame();
    game->quit();
    std::string bytes = damagedSaveRead(save());
    ASSERT_GE(bytes.size(), 4096u);
    // One byte in the middle of the last page.
    bytes[bytes.size() - 512] = static_cast<char>(bytes[bytes.size() - 512] ^ 0x5A);
    damagedSaveWrite(save(), bytes);

    for (int launch = 0; launch < 2; ++launch) {
        game->boot();
        game->enterSlot(1);
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN) << "the slot screen stays usable";
        EXPECT_FALSE(Global::_inited);
        ASSERT_FALSE(game->toasts().empty());
        EXPECT_EQ(game->toasts().back(), GameDb::TEXT_DAMAGED);
        EXPECT_FALSE(GameDb::ban) << "saving was not stopped as after a fatal error";
        game->quit();
        EXPECT_EQ(damagedSaveRead(save()), bytes) << "kept byte for byte";
    }
}

TEST_F(DamagedSaveTest, AnEmptySlotFileTellsThePlayerThatANewGameStarts) {
    game->newGame();
    game->quit();
    damagedSaveWrite(save(), "");
    game->boot();
    game->enterSlot(1);
    bool told = false;
    for (const auto& t : game->toasts())
        if (t == GameDb::TEXT_EMPTY_FILE) told = true;
    EXPECT_TRUE(told);
    EXPECT_TRUE(Global::_inited);
    EXPECT_TRUE(game->stage) << "a new game runs";
}

TEST_F(DamagedSaveTest, ANewSaveIsCreatedOnlyWhenWrittenAndOnlyForThePlayer) {
    std::string data = dir.path() + "/data";
    game.reset();
    game = std::make_unique<shell2::GameRun>(data);
    game->boot();
    game->acceptAgreement();
    game->createFirstCharacter();
    ASSERT_TRUE(Global::_inited);
    game->quit();
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* f : {"/os1.m", "/settings/enavroM.so"}) {
        ASSERT_TRUE(fs::exists(data + f)) << f;
        EXPECT_EQ(fs::status(data + f).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << f;
    }
}

TEST_F(DamagedSaveTest, ADataFolderThatIsAFileIsNamedInTheGame) {
    std::string notAFolder = dir.path() + "/file";
    damagedSaveWrite(notAFolder, "x");
    game.reset();
    game = std::make_unique<shell2::GameRun>(notAFolder);
    game->newGame();
    EXPECT_FALSE(Global::_inited);
    ASSERT_FALSE(game->toasts().empty());
    EXPECT_EQ(game->toasts().back(), std::string(GameDb::TEXT_FOLDER_UNWRITABLE) + "\n" + notAFolder);
    EXPECT_EQ(damagedSaveRead(notAFolder), "x");
}

// The tests run as root, whom no folder mode stops: the game runs in a
// child process as the unprivileged user "nobody", whose own folder is
// read-only. The save written before must open with the folder's message,
// not load and then fail at its first commit, and stay as it was.
TEST_F(DamagedSaveTest, AReadOnlyDataFolderIsNamedAndTheSaveKept) {
    ::chmod(dir.path().c_str(), 0755);
    std::string data = dir.path() + "/data";
    game.reset();
    game = std::make_unique<shell2::GameRun>(data);
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    game.reset();
    std::string before = damagedSaveRead(data + "/os1.m");
    for (const auto& e : fs::recursive_directory_iterator(data)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    ::chmod(data.c_str(), 0555);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(10);
            shell2::GameRun run(data);
            run.boot();
            run.enterSlot(1);
            auto toasts = shell2::GameRun::toasts();
            bool named = !toasts.empty() &&
                         toasts.back() == std::string(GameDb::TEXT_FOLDER_UNWRITABLE) + "\n" + data;
            std::_Exit(Global::_inited ? 11 : named ? 0 : 12);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(damagedSaveRead(data + "/os1.m"), before);
}

// A save the player made read-only (0400), as the unprivileged "nobody" (root
// may write any file): the game names the file instead of calling it
// damaged, opens nothing (so no read-only journal file is left behind), and
// loads the save once it is writable again, also past a read-only journal
// index that an earlier read-only opening left.
TEST_F(DamagedSaveTest, AReadOnlySaveIsNamedAndOpensOnceWritable) {
    ::chmod(dir.path().c_str(), 0755);
    std::string data = dir.path() + "/data";
    game.reset();
    game = std::make_unique<shell2::GameRun>(data);
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    game.reset();
    const std::string file = data + "/os1.m";
    for (const auto& e : fs::recursive_directory_iterator(data)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    ::chmod(file.c_str(), 0400);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(10);
            {
                shell2::GameRun run(data);
                run.boot();
                run.enterSlot(1);
                auto toasts = shell2::GameRun::toasts();
                if (Global::_inited) std::_Exit(11);
                if (toasts.empty() || toasts.back() != std::string(GameDb::TEXT_FILE_UNWRITABLE) + "\n" + file)
                    std::_Exit(12);
                if (fs::exists(file + "-shm") || fs::exists(file + "-wal")) std::_Exit(13);
            }
            // What an opening of the read-only file leaves: a read-only index.
            {
                auto c = DgSqlite::connect(file, SaveEnv::currentKey, false);
                if (!c) std::_Exit(14);
                c->exec("SELECT count(*) FROM sqlite_master;", "read");
                c->close();
            }
            if (!fs::exists(file + "-shm") || ::access((file + "-shm").c_str(), W_OK) == 0) std::_Exit(15);
            ::chmod(file.c_str(), 0600);
            shell2::GameRun run(data);
            run.boot();
            run.enterSlot(1);
            for (const auto& t : shell2::GameRun::toasts())
                if (t == GameDb::TEXT_DAMAGED) std::_Exit(16);
            std::_Exit(Global::_inited ? 0 : 17);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

namespace {

// The save key is 16 bytes of UTF-8 wherever it is checked: five Chinese
// characters and one letter open every slot (they were "damaged" when the
// opening counted UTF-16 units).
TEST_F(DamagedSaveTest, ASixteenByteChineseSaveKeyOpensTheSlot) {
    damagedSaveWrite(dir.path() + "/settings.conf", "save_key=密钥密钥密a\n");
    ASSERT_EQ(std::string("密钥密钥密a").size(), 16u);
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(SaveEnv::currentKey, "密钥密钥密a");
    game->quit();
    game->boot();
    game->enterSlot(1);
    EXPECT_TRUE(Global::_inited);
    for (const auto& t : game->toasts()) EXPECT_NE(t, GameDb::TEXT_DAMAGED);
    game->quit();
    // The file is keyed with those 16 bytes.
    EXPECT_TRUE(DgSqlite::connect(save(), "密钥密钥密a", false));
}

}  // namespace

namespace {

// Damaged device-wide settings are set aside and the player is told; the
// first-start screen asks for a name again, but a slot whose save exists
// keeps the save's player name as its label.
TEST_F(DamagedSaveTest, LostSettingsAreToldAndTheSlotLabelComesFromTheSave) {
    game->newGame("阿宝");
    ASSERT_TRUE(Global::_inited);
    game->quit();
    damagedSaveWrite(dir.path() + "/settings/" + DgCache::STORE_NAME + ".so", "TWSO\x01 damaged");
    game->boot();
    bool told = false;
    for (const auto& t : game->toasts())
        if (t == Global::TEXT_SETTINGS_DAMAGED) told = true;
    EXPECT_TRUE(told);
    game->acceptAgreement();
    game->createFirstCharacter("小明");
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::player->nickname, "阿宝");
    EXPECT_EQ(DgCache::getUid(1).toString(), "阿宝");
}

}  // namespace

namespace {

// ---- damaged records inside a sound save ------------------------------------------

std::string damagedRecordHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The AMF 3 bytes a value is stored as in an Object column.
std::vector<uint8_t> damagedRecordAmf(const rt::Value& v) {
    rt::ByteArray b;
    b.writeObject(v);
    return std::vector<uint8_t>(b.data(), b.data() + b.length());
}

// The bytes with the first occurrence of `text` changed by one bit in its
// last character.
std::vector<uint8_t> damagedRecordFlip(std::vector<uint8_t> bytes, const std::string& text) {
    auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    if (at != bytes.end()) at[static_cast<std::ptrdiff_t>(text.size()) - 1] ^= 1;
    return bytes;
}

std::vector<uint8_t> damagedRecordCut(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// What one SELECT gives, as JSON: the damaged record before and after a run.
std::string damagedRecordRows(const std::shared_ptr<rt::SQLConnection>& conn, const std::string& sql) {
    auto st = rt::SQLStatement::make();
    st->sqlConnection = conn;
    st->text = sql;
    st->execute();
    auto r = st->getResult();
    return r ? rt::json::stringify(r->data) : std::string("null");
}

// A sound save (slot 1, a new game) with one record damaged. Each case is
// either refused (the slot screen stays, the toast names the slot and the
// record, the file is byte for byte as it was) or opened with the record
// skipped: the crash log names it and the record stays as it stood.
struct DamagedRecordCase {
    std::string name;
    // SQL that damages the save (run on the closed file).
    std::function<std::vector<std::string>()> damage;
    // Refused: the words after "存档1: " (nothing when the save opens or
    // is refused as a newer version).
    std::function<std::string()> refused;
    bool versionRefused = false;
    // Opened: what the crash-log line says, and a SELECT of the damaged
    // record that must read the same after the run.
    std::string logged;
    std::string kept;
};

class DamagedRecordTest : public DamagedSaveTest {
protected:
    std::vector<std::string> logged;
    void SetUp() override {
        rt::setHandledErrorSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { rt::setHandledErrorSink({}); }

    std::shared_ptr<rt::SQLConnection> open() { return DgSqlite::connect(save(), SaveEnv::currentKey, false); }
    // A new start entering slot 1, with no toast of the last run left.
    void reenterSlot1() {
        game->boot();
        Pop::_insts_list.clear();
        game->enterSlot(1);
    }
    // A stored piece in the storage's first page; its id.
    int32_t storedPiece() {
        auto conn = open();
        const auto code = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_EQP); };
        auto st = rt::SQLStatement::make();
        st->sqlConnection = conn;
        st->text =
            "INSERT INTO XGameDbEquip (pos, part, color, glvl, lvl, skill, skill_lvl, sub_type, growth, base_attr, "
            "ext_attr, nnickname) VALUES (:pos, 1, :c, :g, :l, NULL, NULL, NULL, :gr, :b, :e, '');";
        st->parameters = rt::Value::object({{":pos", XDBValueHelp::encodeInt(CEquip::EQUIP_POS_STORE)},
                                            {":c", code(3)},
                                            {":g", code(40)},
                                            {":l", code(2)},
                                            {":gr", code(7)},
                                            {":b", attrs()},
                                            {":e", rt::Value::array()}});
        st->execute();
        const auto id = static_cast<int32_t>(st->getResult()->lastInsertRowID);
        conn->close();
        return id;
    }
    static rt::Value attrs() {
        return rt::Value::array({rt::Value("atk"), DBValueHelp::encodeInt(120, CDbExt::DMASK_EQP), rt::Value("def"),
                                 DBValueHelp::encodeInt(80, CDbExt::DMASK_EQP)});
    }
    static rt::Value riderRecord(int32_t pet) {
        const int32_t trainer = CPetRiderTrainer::data().begin()->first;
        return rt::Value::object({{"list", rt::Value::array({rt::Value(trainer)})},
                                  {"bonus", 1},
                                  {"pet", pet},
                                  {"npc", 0},
                                  {"left", 0},
                                  {"luck", 0},
                                  {"done", 0},
                                  {"skill", 0},
                                  {"lvl", 0}});
    }
};

TEST_F(DamagedRecordTest, EachDamagedRecordRefusesTheSaveOrIsSkippedAndNamed) {
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    game->quit();
    const std::string cleanDir = dir.path() + "/clean";
    fs::create_directories(cleanDir);
    fs::copy_file(save(), cleanDir + "/os1.m");

    const auto rider = [](const std::vector<uint8_t>& bytes) {
        return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (391, X'" + damagedRecordHex(bytes) + "');"};
    };
    const std::string riderKept = "SELECT hex(val) AS v FROM GDBSys WHERE id=391;";
    const std::string riderLog = "the rider training record skipped: ";
    int32_t piece = 0;
    const auto pieceSql = [&piece](const std::string& set) {
        return std::vector<std::string>{"UPDATE XGameDbEquip SET " + set + " WHERE id=" + std::to_string(piece) + ";"};
    };
    const auto pieceNamed = [&piece](const char* what) {
        return "装备 #" + std::to_string(piece) + " 的" + what + "无法读取";
    };
    const std::vector<uint8_t> attrBytes = damagedRecordAmf(attrs());
    const auto sysRow = [](int32_t id, const std::string& sqlValue) {
        return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (" + std::to_string(id) + ", " + sqlValue +
                                        ");"};
    };
    // A value as the game codes it (the code's characters hold no quote).
    const auto codeText = [](int32_t v) { return "'" + DBValueHelp::encodeInt(v).asString() + "'"; };
    const auto trainer = [] { return std::to_string(CPetRiderTrainer::data().begin()->first); };

    const std::vector<DamagedRecordCase> cases = {
        {"rider record truncated", [&] { return rider(damagedRecordCut(damagedRecordAmf(riderRecord(0)))); }, nullptr,
         false, riderLog + "it is not a record", riderKept},
        {"rider record bit-flipped", [&] { return rider(damagedRecordFlip(damagedRecordAmf(riderRecord(0)), "pet")); },
         nullptr, false, riderLog + "a field cannot be read", riderKept},
        {"rider record of text",
         [] { return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (391, 'a rider');"}; }, nullptr, false,
         riderLog + "it is not a record", riderKept},
        {"another save's rider record", [&] { return rider(damagedRecordAmf(riderRecord(9999))); }, nullptr, false,
         riderLog + "it names a pet this save does not have", riderKept},
        {"storage row with cut attributes",
         [&] { return pieceSql("base_attr=X'" + damagedRecordHex(damagedRecordCut(attrBytes)) + "'"); },
         [&] { return pieceNamed("属性"); }, false, "", ""},
        {"storage row with flipped attributes",
         [&] { return pieceSql("base_attr=X'" + damagedRecordHex(damagedRecordFlip(attrBytes, "atk")) + "'"); },
         [&] { return pieceNamed("属性"); }, false, "", ""},
        {"storage row with a garbage place", [&] { return pieceSql("pos='#~garbage'"); }, [&] { return pieceNamed("位置"); }, false,
         "", ""},
        {"storage row of part 9999", [&] { return pieceSql("part=9999"); }, [&] { return pieceNamed("部位"); }, false, "", ""},
        {"task rows with garbage fields",
         [] {
             return std::vector<std::string>{
                 "UPDATE XGameDbTask SET stype='?!garbage', req1=X'00FF', val='zz' WHERE id=(SELECT min(id) FROM "
                 "XGameDbTask);"};
         },
         nullptr, false, "skipped: fields that cannot be read",
         "SELECT id, type, hex(stype) AS s, hex(req1) AS r, hex(val) AS v FROM XGameDbTask WHERE stype='?!garbage';"},
        {"a task row of type 99999",
         [] {
             return std::vector<std::string>{"UPDATE XGameDbTask SET type=99999 WHERE id=(SELECT min(id) FROM XGameDbTask);"};
         },
         nullptr, false, "skipped: a family that no task list loads",
         "SELECT id, type, stype FROM XGameDbTask WHERE type=99999;"},
        {"500 copies of a task row",
         [] {
             std::vector<std::string> sql;
             for (int i = 0; i < 500; ++i)
                 sql.push_back(
                     "INSERT INTO XGameDbTask (type, stype, req1, req2, demand, val) SELECT type, stype, req1, req2, "
                     "demand, val FROM XGameDbTask WHERE type=103 ORDER BY id LIMIT 1;");
             return sql;
         },
         nullptr, false, " more skipped: more daily tasks than the list holds",
         "SELECT count(*) AS n FROM XGameDbTask WHERE type=103;"},
        {"a manor row of garbage",
         [] {
             return std::vector<std::string>{
                 "CREATE TABLE IF NOT EXISTS XGameDbTown ([id] INTEGER PRIMARY KEY NOT NULL,[lvl] TEXT,[tlvl] TEXT);",
                 "REPLACE INTO XGameDbTown (id, lvl, tlvl) VALUES (101, 'garbage', X'00FF00');"};
         },
         [] { return std::string("庄园记录 101 无法读取"); }, false, "", ""},
        {"a blueprint of one colour step more than the game gives",
         [] {
             // The making screen shows one slot a colour step, all at once.
             return std::vector<std::string>{
                 std::string("CREATE TABLE IF NOT EXISTS XGameDbPetEgg (") + XGameDbPetEgg::COLUMNS + ");",
                 "INSERT INTO XGameDbPetEgg (id, eggid, color) VALUES (77, 11001, " +
                     std::to_string(CPetEgg::COLOR_MAX + 1) + ");"};
         },
         [] { return std::string("幻化石图纸 #77 的品质无法读取"); }, false, "", ""},
        {"goblin records of garbage",
         [] {
             return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (225, X'FF00FF00DEADBEEF');",
                                             "REPLACE INTO GDBSys (id, val) VALUES (228, 'garbage');"};
         },
         [] { return std::string("乌鲁鲁地精的记录无法读取"); }, false, "", ""},
        {"goblin record with more requests than it draws",
         [] {
             const auto code = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::NPC_BUILD_WBALL); };
             rt::Value req = rt::Value::array();
             for (int32_t i = 0; i <= MapTotem03::REQ_COUNT; ++i)
                 for (int32_t v : {MapTotem03::ranegg[0], 10, 1}) req.push(code(v));
             const rt::Value rec =
                 rt::Value::object({{"lvla", code(0)}, {"xp", code(0)}, {"ti", code(0)}, {"req", req}});
             return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (" +
                                             std::to_string(CDbExt::NPC_BUILD_WBALL) + ", X'" +
                                             damagedRecordHex(damagedRecordAmf(rec)) + "');"};
         },
         [] { return std::string("乌鲁鲁地精的记录无法读取"); }, false, "", ""},
        {"goblin contract effects of garbage",
         [] { return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (228, 'garbage');"}; },
         [] { return std::string("乌鲁鲁地精契约的记录无法读取"); }, false, "", ""},
        {"goblin forge of garbage",
         [] { return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (347, X'0A0B0103786101');"}; },
         [] { return std::string("修克的记录无法读取"); }, false, "", ""},
        {"joined-manor keys of plain numbers",
         [] {
             return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (11001, -5);",
                                             "REPLACE INTO GDBSys (id, val) VALUES (11003, 424242);",
                                             "REPLACE INTO GDBSys (id, val) VALUES (11004, -1);"};
         },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"joined manor's id alone a plain number", [&] { return sysRow(CDbExt::TOWN_ID, "-5"); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"joined manor's task alone a plain number", [&] { return sysRow(CDbExt::TOWN_TASKID, "424242"); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"joined manor's task time alone a plain number", [&] { return sysRow(CDbExt::TOWN_TASKTIME, "-1"); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"joined manor of an id no manor has", [&] { return sysRow(CDbExt::TOWN_ID, codeText(105)); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"joined manor's task of a number no task has", [&] { return sysRow(CDbExt::TOWN_TASKID, codeText(10)); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"trainer levels of garbage bytes", [&] { return sysRow(CDbExt::PET_RIDER_TRAINER, "X'00ff0a0b'"); },
         [] { return std::string("宠物训练师的等级无法读取"); }, false, "", ""},
        {"trainer experience of text", [&] { return sysRow(CDbExt::PET_RIDER_TRAINER_EXP, "'abc'"); },
         [] { return std::string("宠物训练师的经验无法读取"); }, false, "", ""},
        {"trainer levels below zero",
         [&] {
             return sysRow(CDbExt::PET_RIDER_TRAINER,
                           "X'" + damagedRecordHex(damagedRecordAmf(rt::Value::object({{trainer(), -3}}))) + "'");
         },
         [] { return std::string("宠物训练师的等级无法读取"); }, false, "", ""},
        {"trainer experience under a name that is no trainer id",
         [&] {
             return sysRow(CDbExt::PET_RIDER_TRAINER_EXP,
                           "X'" + damagedRecordHex(damagedRecordAmf(rt::Value::object({{"abc", 4}}))) + "'");
         },
         [] { return std::string("宠物训练师的经验无法读取"); }, false, "", ""},
        {"structure number 99",
         [] { return std::vector<std::string>{"UPDATE GDBSysSolid SET val=99 WHERE id=109;"}; }, nullptr, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        fs::remove(save());
        fs::copy_file(cleanDir + "/os1.m", save());
        piece = storedPiece();
        {
            auto conn = open();
            ASSERT_TRUE(conn);
            for (const std::string& sql : c.damage()) conn->exec(sql, "damage");
            conn->close();
        }
        const bool refuses = c.refused || c.versionRefused;
        std::string keptBefore;
        if (!c.kept.empty()) {
            auto conn = open();
            keptBefore = damagedRecordRows(conn, c.kept);
            conn->close();
        }
        const std::string before = damagedSaveRead(save());
        reenterSlot1();
        if (refuses) {
            EXPECT_FALSE(Global::_inited);
            EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN) << "the slot screen stays usable";
            ASSERT_FALSE(game->toasts().empty());
            EXPECT_EQ(game->toasts().back(), c.versionRefused ? std::string(GameDb::TEXT_VERSION_REFUSED)
                                                              : std::string(GameDb::TEXT_DAMAGED) + "\n存档1: " + c.refused());
            game->quit();
            EXPECT_EQ(damagedSaveRead(save()), before) << "kept byte for byte";
            continue;
        }
        EXPECT_TRUE(Global::_inited);
        bool named = false;
        for (const auto& l : logged) named = named || (l.rfind("save slot 1: ", 0) == 0 && l.find(c.logged) != std::string::npos);
        EXPECT_TRUE(named) << ::testing::PrintToString(logged);
        game->frames(100);
        game->quit();
        auto conn = open();
        EXPECT_EQ(damagedRecordRows(conn, c.kept), keptBefore) << "the damaged record stands as it was";
        conn->close();
    }
}

// What the game itself writes in the joined-manor and trainer records opens:
// a manor joined with a task under way, the manor left again (its id written
// as none), and a trainer's level above its top (lowered when read).
TEST_F(DamagedRecordTest, TheManorAndTrainerRecordsTheGameWritesOpen) {
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    auto town = CTown::getTownData(101);
    ASSERT_TRUE(town);
    Material::addMaterial(town->ticket, Town::TICKET_COUNT, false);
    if (Global::player->age() < town->req_age.v()) Global::player->age(town->req_age.v());
    Town::getInst().checkTown(101);
    for (int i = 0; i < 5 && VTown::readExt(CDbExt::TOWN_ID) == 0 && AlertView::panel().shown(); ++i)
        AlertView::confirm();
    ASSERT_EQ(VTown::readExt(CDbExt::TOWN_ID), 101) << ::testing::PrintToString(game->toasts());
    Town::getInst().startTask(1);
    ASSERT_EQ(VTown::readExt(CDbExt::TOWN_TASKID), 1);
    const int32_t trainer = CPetRiderTrainer::data().begin()->first;
    const std::string key = std::to_string(trainer);
    GameDb::ext_obj->updateObj(CDbExt::PET_RIDER_TRAINER, rt::Value::object({{key, 12}}));
    GameDb::ext_obj->updateObj(CDbExt::PET_RIDER_TRAINER_EXP, rt::Value::object({{key, 0}}));
    game->quit();

    reenterSlot1();
    ASSERT_TRUE(Global::_inited) << ::testing::PrintToString(game->toasts());
    ASSERT_TRUE(Town::getInst().town());
    EXPECT_EQ(Town::getInst().getTownId(), 101);
    EXPECT_EQ(Town::getInst().town()->taskid.v(), 1);
    EXPECT_EQ(PetRiderTrain::getInst().getNpcLlvl(trainer), std::min(PetRiderTrain::getInst().getNpcMaxLvl(trainer), 10));
    Town::getInst().exitTown();
    ASSERT_EQ(VTown::readExt(CDbExt::TOWN_ID), 0);
    game->quit();

    reenterSlot1();
    ASSERT_TRUE(Global::_inited) << ::testing::PrintToString(game->toasts());
    EXPECT_FALSE(Town::getInst().town());
}

// A save file copied from another slot opens as the save it is: the slot
// takes its player's name, and the player is told whose save it is.
TEST_F(DamagedRecordTest, AnotherSavesWholeFileOpensAsThatSaveAndSaysWhose) {
    game->newGame("阿宝");
    ASSERT_TRUE(Global::_inited);
    game->quit();
    {
        peers::TempDir other;
        shell2::GameRun run(other.path());
        run.newGame("小明");
        ASSERT_TRUE(Global::_inited);
        run.quit();
        fs::remove(save());
        fs::copy_file(other.path() + "/os1.m", save());
    }
    rt::setDataDirectory(dir.path());
    reenterSlot1();
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::player->nickname, "小明");
    auto toasts = game->toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), SaveCheck::slotPlayerText(1, "小明")), toasts.end())
        << ::testing::PrintToString(toasts);
    EXPECT_EQ(DgCache::getUid(1).toString(), "小明");
}

}  // namespace

