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
#include "mod/conf/CItem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/conf/CTown.h"
#include "mod/core/Global.h"
#include "mod/core/SaveCheck.h"
#include "mod/items/Material.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/core/Uncaught.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Json.h"
#include "rt/sql/SQLConnection.h"
#include "ui/view/frame/AlertView.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so that two reads can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string damagedSaveRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content; an empty `bytes` leaves a file of length 0. The stream creates the
// file but not its folder, which must exist already.
void damagedSaveWrite(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A dictionary whose key is an array that contains itself: converting the
// key to text never ended.
const std::vector<uint8_t> kCyclicKey = {0x11, 0x03, 0x00, 0x09, 0x03, 0x01, 0x09, 0x02, 0x04, 0x01};

// Each test plays in a temporary data folder of its own. The usual course is to let the game write
// a real save, quit so that the file is closed, damage it from outside, then boot and enter slot 1
// again.
class DamagedSaveTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    // Declared after `dir` because it is built from the folder's path, and because members are
    // destroyed in reverse order: the game ends before its folder goes.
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
        // The bytes are bound as a parameter, so they reach the column without passing through SQL
        // text.
        st->parameters = rt::Value::object({{":b", rt::Value(std::make_shared<rt::ByteArray>(kCyclicKey))}});
        st->execute();
        conn->close();
    }
    // Entering the slot has to return at all here; a loader that follows the cycle would hang the
    // test instead of failing it.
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
    // The header is 13 bytes: 4 for the mark, 1 for the byte after it, 4 for the length and 4 for
    // the CRC-32. Length and checksum are computed from the payload, so they match it and the
    // trouble starts only when the object is decoded.
    file.writeRaw("TWSO", 4);
    file.writeByte(1);
    file.writeUnsignedInt(static_cast<uint32_t>(payload.size()));
    file.writeUnsignedInt(static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), payload.data(), static_cast<uInt>(payload.size()))));
    file.writeRaw(payload.data(), static_cast<uint32_t>(payload.size()));
    // No game has booted in this folder yet, so the test makes the settings folder itself.
    fs::create_directories(dir.path() + "/settings");
    std::string store = dir.path() + "/settings/" + DgCache::STORE_NAME + ".so";
    damagedSaveWrite(store, std::string(reinterpret_cast<const char*>(file.data()), file.length()));

    game->boot();
    EXPECT_TRUE(game->agreement()) << "the game starts as on a first launch";
    // The name the file is moved to has a varying end after ".damaged-", so only its beginning is
    // compared.
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(dir.path() + "/settings"))
        if (e.path().filename().string().rfind(std::string(DgCache::STORE_NAME) + ".so.damaged-", 0) == 0) setAside = true;
    EXPECT_TRUE(setAside);
}

TEST_F(DamagedSaveTest, AFlippedPageGivesTheDamagedSaveMessageAndKeepsTheFile) {
    game->newGame();
    game->quit();
    std::string bytes = damagedSaveRead(save());
    // Guards the index below: with fewer than 512 bytes, size() - 512 would wrap around to a huge
    // number.
    ASSERT_GE(bytes.size(), 4096u);
    // One byte in the middle of the last page.
    bytes[bytes.size() - 512] = static_cast<char>(bytes[bytes.size() - 512] ^ 0x5A);
    // XOR with a value other than 0 always changes the byte, so the file is sure to differ from
    // the sound one while its length stays the same.
    damagedSaveWrite(save(), bytes);

    // The second launch meets what the first one left. A first launch that repaired, renamed or
    // replaced the file would show up here, either in the message or in the bytes.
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
    // A file of length 0 is treated apart from one with wrong bytes: there is nothing to lose in
    // it, so the slot starts a new game and says so instead of refusing.
    damagedSaveWrite(save(), "");
    game->boot();
    game->enterSlot(1);
    // Other toasts may come before or after this one, so the whole list is searched rather than
    // its last entry.
    bool told = false;
    for (const auto& t : game->toasts())
        if (t == GameDb::TEXT_EMPTY_FILE) told = true;
    EXPECT_TRUE(told);
    EXPECT_TRUE(Global::_inited);
    EXPECT_TRUE(game->stage) << "a new game runs";
}

TEST_F(DamagedSaveTest, ANewSaveIsCreatedOnlyWhenWrittenAndOnlyForThePlayer) {
    std::string data = dir.path() + "/data";
    // The old run is ended first. Assigning directly would build the second GameRun while the
    // first one still lives, because the right-hand side is evaluated before the old pointer is
    // released.
    game.reset();
    game = std::make_unique<shell2::GameRun>(data);
    game->boot();
    game->acceptAgreement();
    game->createFirstCharacter();
    ASSERT_TRUE(Global::_inited);
    game->quit();
    // The folder did not exist before, so its mode is the one the game chose: 0700 for the folder,
    // and 0600 for the slot file and the settings store below.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* f : {"/os1.m", "/settings/enavroM.so"}) {
        ASSERT_TRUE(fs::exists(data + f)) << f;
        EXPECT_EQ(fs::status(data + f).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << f;
    }
}

TEST_F(DamagedSaveTest, ADataFolderThatIsAFileIsNamedInTheGame) {
    // A plain file stands where the data folder should be, so nothing can be created below it. The
    // toast has the folder message on its first line and the path on its second, and the file
    // keeps its one byte.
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
    // Read only after the run has been destroyed, so that nothing it writes while ending is
    // missing from the comparison.
    std::string before = damagedSaveRead(data + "/os1.m");
    // The iterator visits what is inside the folder but not the folder itself, hence the separate
    // chown after the loop. Without the change of owner, "nobody" would fail on ownership instead
    // of on the folder's mode.
    for (const auto& e : fs::recursive_directory_iterator(data)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    ::chmod(data.c_str(), 0555);
    // The "fast" style forks and runs the statement at once, so the child shares the folder
    // prepared above. The "threadsafe" style would run the test again from its start in a new
    // process.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child's exit code tells how far it came: 10 the user could not be changed, 11 the save
    // was loaded, 12 the last toast was another one, 0 as wanted. The group is dropped before the
    // user, since after setuid the process may no longer change it. _Exit runs no destructors, so
    // the child does not remove the folder the parent still reads.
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
    // The folder goes to "nobody" as well and stays writable, so here the mode of the save file
    // alone stands in the way.
    for (const auto& e : fs::recursive_directory_iterator(data)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    ::chmod(file.c_str(), 0400);
    GTEST_FLAG_SET(death_test_style, "fast");
    // Exit codes name the step that failed: 10 changing user, 11 loaded although read-only, 12
    // wrong toast, 13 journal files left behind, 14 the direct connection, 15 no read-only index
    // to test with, 16 called damaged, 17 not loaded once writable. SQLite gives the -shm file the
    // mode of its database, so opening the 0400 save leaves an index that stays read-only after
    // the save is 0600 again. The first run sits in its own block so that it has ended before the
    // direct connection is made.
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
    // The parent sees the file as the child left it: the 0600 set there has not been narrowed or
    // widened by the game.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

namespace {

// The save key is 16 bytes of UTF-8 wherever it is checked: five Chinese
// characters and one letter open every slot (they were "damaged" when the
// opening counted UTF-16 units).
TEST_F(DamagedSaveTest, ASixteenByteChineseSaveKeyOpensTheSlot) {
    // Written before the first start, so that the save is created with this key and not rekeyed
    // later.
    damagedSaveWrite(dir.path() + "/settings.conf", "save_key=密钥密钥密a\n");
    // Five characters of 3 bytes and one letter of 1 byte: 5 * 3 + 1 = 16. Counted in UTF-16 units
    // the same text has a length of 6.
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
    // The text begins like a store, but what follows the mark fits neither a length nor a
    // checksum. The space after \x01 also ends the escape, which would otherwise take in any hex
    // digits that follow.
    damagedSaveWrite(dir.path() + "/settings/" + DgCache::STORE_NAME + ".so", "TWSO\x01 damaged");
    game->boot();
    bool told = false;
    for (const auto& t : game->toasts())
        if (t == Global::TEXT_SETTINGS_DAMAGED) told = true;
    EXPECT_TRUE(told);
    game->acceptAgreement();
    // A different name from the save's is typed in, so the two checks below can tell which one
    // won.
    game->createFirstCharacter("小明");
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::player->nickname, "阿宝");
    EXPECT_EQ(DgCache::getUid(1).toString(), "阿宝");
}

}  // namespace

namespace {

// ---- damaged records inside a sound save ------------------------------------------

std::string damagedRecordHex(const std::vector<uint8_t>& bytes) {
    // Gives two digits a byte, high half first, ready for an X'...' literal: the byte 0x0A becomes
    // "0A". No bytes give an empty string, which makes an empty blob.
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
    // The object is written into a new array, so the bytes from its start to length() are this
    // value alone.
    b.writeObject(v);
    return std::vector<uint8_t>(b.data(), b.data() + b.length());
}

// The bytes with the first occurrence of `text` changed by one bit in its
// last character.
std::vector<uint8_t> damagedRecordFlip(std::vector<uint8_t> bytes, const std::string& text) {
    // The length of the text does not change, so the bytes still decode, but to another name:
    // "pet" becomes "peu" and "atk" becomes "atj". If the text does not occur, the bytes come back
    // unchanged and the case would damage nothing.
    auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    if (at != bytes.end()) at[static_cast<std::ptrdiff_t>(text.size()) - 1] ^= 1;
    return bytes;
}

std::vector<uint8_t> damagedRecordCut(std::vector<uint8_t> bytes) {
    // Keeps the first half, rounded down, so the data ends in the middle of the value.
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
    // Both sides of the comparison come through here, so equal text means that the selected
    // columns are unchanged. Rows need a fixed order in the query wherever it can return more than
    // one.
    return r ? rt::json::stringify(r->data) : std::string("null");
}

// A sound save (slot 1, a new game) with one record damaged. Each case is
// either refused (the slot screen stays, the toast names the slot and the
// record, the file is byte for byte as it was) or opened with the record
// read as none or as its default: the crash log names it, the record stays
// as it stood, and the rest of the save is there.
struct DamagedRecordCase {
    // A case counts as refused when `refused` is set or `versionRefused` is true; otherwise the
    // save must open, and `logged`, `kept` and `reads` apply. `damage` and `refused` are functions
    // because the id of the stored piece is known only once the case runs.
    std::string name;
    // SQL that damages the save (run on the closed file).
    std::function<std::vector<std::string>()> damage;
    // Refused: the words after "存档1: " (nothing when the save opens or
    // is refused as a newer version).
    std::function<std::string()> refused;
    // Such a refusal shows its own message alone, without the line that names slot and record.
    bool versionRefused = false;
    // Opened: what the crash-log line says ("{piece}" stands for the stored
    // piece's id), and a SELECT of the damaged record that must read the
    // same after the run.
    std::string logged;
    std::string kept;
    // Opened: what the game reads of the record.
    std::function<void()> reads = nullptr;
};

// Adds to the fixture a record of the errors the game handles and reports, direct access to the
// closed save, and builders for sound records that the cases then spoil.
class DamagedRecordTest : public DamagedSaveTest {
protected:
    std::vector<std::string> logged;
    void SetUp() override {
        // The sink holds `this`, so it has to be taken out again in TearDown; left in place it
        // would write into a destroyed fixture during a later test.
        rt::setHandledErrorSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { rt::setHandledErrorSink({}); }

    // For use between runs. Callers close the connection before the game opens the slot or the
    // file's bytes are read.
    std::shared_ptr<rt::SQLConnection> open() { return DgSqlite::connect(save(), SaveEnv::currentKey, false); }
    // A new start entering slot 1, with no toast of the last run left.
    void reenterSlot1() {
        game->boot();
        // The list is static and outlives a run. It is cleared after boot, so toasts of the start
        // itself are dropped too and only those of entering the slot remain.
        Pop::_insts_list.clear();
        game->enterSlot(1);
    }
    // A stored piece in the storage's first page; its id.
    int32_t storedPiece() {
        auto conn = open();
        // Colour, levels and growth are stored coded with the equipment mask, while the position
        // has a coder of its own and `part` is a plain number. The row has to be sound in all of
        // this, or the game would object to more than the one field a case spoils.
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
        // The id comes from the insert's own result, so it is read before the connection closes.
        const auto id = static_cast<int32_t>(st->getResult()->lastInsertRowID);
        conn->close();
        return id;
    }
    static rt::Value attrs() {
        // A flat list in which names and coded values take turns: atk 120, def 80.
        return rt::Value::array({rt::Value("atk"), DBValueHelp::encodeInt(120, CDbExt::DMASK_EQP), rt::Value("def"),
                                 DBValueHelp::encodeInt(80, CDbExt::DMASK_EQP)});
    }
    static rt::Value riderRecord(int32_t pet) {
        // Taken from the table, so the record names a trainer that exists. With pet 0 nothing in
        // the record is wrong until a case cuts, flips or replaces something.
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

TEST_F(DamagedRecordTest, EachDamagedRecordRefusesTheSaveOrIsReadAsNoneAndNamed) {
    // One new game is played once and kept as a clean copy. Each case starts from that copy,
    // damages one thing by SQL, enters the slot and then checks either the refusal or the opened
    // game. This way no damage carries over from one case to the next.
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    // Something of the rest of the save, looked for in every save that opens
    // (the item table is made again at each start).
    Material::addMaterial(CItem::TOWN_C1, 7, false);
    // Read back instead of assuming 7, so that anything the new game already holds is counted in.
    const int32_t heldCount = Material::getItemNum(CItem::TOWN_C1);
    game->quit();
    const std::string cleanDir = dir.path() + "/clean";
    fs::create_directories(cleanDir);
    fs::copy_file(save(), cleanDir + "/os1.m");

    const auto rider = [](const std::vector<uint8_t>& bytes) {
        // REPLACE writes the row whether or not the new game already has one with this id.
        return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (391, X'" + damagedRecordHex(bytes) + "');"};
    };
    const std::string riderKept = "SELECT hex(val) AS v FROM GDBSys WHERE id=391;";
    const std::string riderLog = "the rider training record skipped: ";
    // The lambdas hold this by reference. The table below is built while it is still 0; the loop
    // sets it for each case before calling `damage` or `refused`.
    int32_t piece = 0;
    const auto pieceSql = [&piece](const std::string& set) {
        return std::vector<std::string>{"UPDATE XGameDbEquip SET " + set + " WHERE id=" + std::to_string(piece) + ";"};
    };
    const auto pieceNamed = [&piece](const char* what) {
        return "装备 #" + std::to_string(piece) + " 的" + what + "无法读取";
    };
    // This text is fixed before the piece's id is known, so the piece is found as the row with the
    // highest id, the one inserted last.
    const std::string pieceKept =
        "SELECT lvl, hex(base_attr) AS b FROM XGameDbEquip WHERE id=(SELECT max(id) FROM XGameDbEquip);";
    const std::vector<uint8_t> attrBytes = damagedRecordAmf(attrs());
    const auto sysRow = [](int32_t id, const std::string& sqlValue) {
        return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (" + std::to_string(id) + ", " + sqlValue +
                                        ");"};
    };
    const auto sysAmf = [&sysRow](int32_t id, const rt::Value& v) {
        return sysRow(id, "X'" + damagedRecordHex(damagedRecordAmf(v)) + "'");
    };
    // Joins two lists of statements, for damage that needs a sound record beside it.
    const auto both = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // hex() makes blobs, text and numbers comparable as text, and ORDER BY keeps the rows in the
    // same order before and after the run.
    const auto sysKept = [](const std::string& ids) {
        return "SELECT id, hex(val) AS v FROM GDBSys WHERE id IN (" + ids + ") ORDER BY id;";
    };
    // A value as the game codes it (the code's characters hold no quote).
    const auto codeText = [](int32_t v) { return "'" + DBValueHelp::encodeInt(v).asString() + "'"; };
    const auto code = [](int32_t v) { return DBValueHelp::encodeInt(v); };
    // The first two trainers of the table; the cases below spoil the entry of one and expect the
    // other's to survive.
    const int32_t trainerA = CPetRiderTrainer::data().begin()->first;
    const int32_t trainerB = std::next(CPetRiderTrainer::data().begin())->first;
    // A sound, coded membership in manor 101. The task cases add a bad task to it, so what is read
    // as none there can only come from the task.
    const auto joined101 = [&sysRow, &codeText] { return sysRow(CDbExt::TOWN_ID, codeText(101)); };
    const std::string townKeys = "11001, 11003, 11004";
    const auto manorRow = [](const std::string& values) {
        // The table may not be in a new save yet, so it is created when missing; an existing one
        // is left as it is.
        return std::vector<std::string>{
            "CREATE TABLE IF NOT EXISTS XGameDbTown ([id] INTEGER PRIMARY KEY NOT NULL,[lvl] TEXT,[tlvl] TEXT);",
            "REPLACE INTO XGameDbTown (id, lvl, tlvl) VALUES " + values + ";"};
    };
    const auto blueprint = [](int32_t id, const std::string& color) {
        return std::vector<std::string>{
            std::string("CREATE TABLE IF NOT EXISTS XGameDbPetEgg (") + XGameDbPetEgg::COLUMNS + ");",
                                        "INSERT INTO XGameDbPetEgg (id, eggid, color) VALUES (" + std::to_string(id) +
                                            ", 11001, " + color + ");"};
    };
    // Gives null when no blueprint with this id reached the bag, so a case can tell a dropped
    // record from one with a corrected colour.
    const auto bagEgg = [](int32_t id) -> std::shared_ptr<VPetEgg> {
        for (const auto& e : PetsBag::show_egg_list.ref())
            if (e && e->id() == id) return e;
        return nullptr;
    };
    const auto manor101 = [] {
        auto t = CTown::getTownData(101);
        EXPECT_TRUE(t && t->initFromDb());
        return t;
    };
    constexpr int32_t kAge = 0x10000000;
    // Two numbers in one: 2 in the low bits and 3 from bit 23 up, 3 * 8388608 + 2 = 25165826.
    const int32_t packed = 2 | (3 << 23);

    // Each row gives the name, the damage, the refusal text or nullptr, the version flag, the log
    // line, the SELECT to compare and, where it matters, what the game must read. A rule runs
    // through the groups: garbage is read as none or as a default and left in place, while a plain
    // number where a code belongs and whose value would make sense refuses the save.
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

        // Equipment: a piece no list would show, or one whose plain number a
        // move would write over, refuses; what cannot be read reads as 0.
        {"storage row with cut attributes",
         [&] { return pieceSql("base_attr=X'" + damagedRecordHex(damagedRecordCut(attrBytes)) + "'"); }, nullptr, false,
         "equipment #{piece}: attributes that cannot be read left out", pieceKept},
        {"storage row with flipped attributes",
         [&] { return pieceSql("base_attr=X'" + damagedRecordHex(damagedRecordFlip(attrBytes, "atk")) + "'"); },
         nullptr, false, "equipment #{piece}: attributes that cannot be read left out", pieceKept},
        {"storage row with a level of garbage", [&] { return pieceSql("lvl='?!'"); }, nullptr, false,
         "equipment #{piece}: values that are no codes read as 0", pieceKept},
        {"storage row with a level of plain text", [&] { return pieceSql("lvl='12'"); },
         [&] { return pieceNamed("数值"); }, false, "", ""},
        {"storage row with an attribute of a plain number",
         [&] {
             // Only the first value is plain; the second is coded as it should be. One plain
             // number is enough to refuse the whole save.
             const rt::Value plain = rt::Value::array({rt::Value("atk"), rt::Value(120), rt::Value("def"),
                                                       DBValueHelp::encodeInt(80, CDbExt::DMASK_EQP)});
             return pieceSql("base_attr=X'" + damagedRecordHex(damagedRecordAmf(plain)) + "'");
         },
         [&] { return pieceNamed("属性"); }, false, "", ""},
        {"storage row with a garbage place", [&] { return pieceSql("pos='#~garbage'"); }, [&] { return pieceNamed("位置"); }, false,
         "", ""},
        {"storage row of part 9999", [&] { return pieceSql("part=9999"); }, [&] { return pieceNamed("部位"); }, false, "", ""},

        {"task rows with garbage fields",
         [] {
             // Three columns of the same row are spoiled at once. The odd stype then serves as the
             // mark by which the row is found again after the run.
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
             // Ordering by id with a limit of 1 picks the same original row each time, so all
             // copies are alike. The count of type 103 must be the same after the run: surplus
             // rows are skipped in memory and not deleted.
             for (int i = 0; i < 500; ++i)
                 sql.push_back(
                     "INSERT INTO XGameDbTask (type, stype, req1, req2, demand, val) SELECT type, stype, req1, req2, "
                     "demand, val FROM XGameDbTask WHERE type=103 ORDER BY id LIMIT 1;");
             return sql;
         },
         nullptr, false, " more skipped: more daily tasks than the list holds",
         "SELECT count(*) AS n FROM XGameDbTask WHERE type=103;"},

        // Manor rows.
        {"a manor row of garbage", [&] { return manorRow("(101, 'garbage', X'00FF00')"); }, nullptr, false,
         "manor 101's level read as 1: it cannot be read", "SELECT id, lvl, hex(tlvl) AS t FROM XGameDbTown;",
         [&] {
             auto t = manor101();
             // Each field falls back by itself: the level to 1, the lowest, and the task levels to
             // 0.
             EXPECT_EQ(t->lvl(), 1);
             EXPECT_EQ(t->task_lvl(), 0);
         }},
        {"a manor row of a level and automatic levels the game never gives",
         [&] {
             // Task levels are packed 3 bits apart: 7 in the lowest three, 3 in the next three,
             // and one stray bit at 28, in all 7 + 24 + 268435456 = 268435487. Only the 3 is a
             // level the game gives, so it is the one that survives.
             const int32_t tlvl = 7 | (3 << 3) | (1 << 28);
             return manorRow("(101, " + codeText(12) + ", " + codeText(tlvl) + ")");
         },
         nullptr, false, "manor 101's automatic task levels the game never gives read as 0",
         "SELECT id, lvl, tlvl FROM XGameDbTown;",
         [&] {
             auto t = manor101();
             EXPECT_EQ(t->lvl(), 1) << "no level above 9";
             EXPECT_EQ(t->getAutoTaskLvl(1), 0);
             EXPECT_EQ(t->getAutoTaskLvl(2), 3) << "the readable task level stays";
         }},
        {"a manor row of an id no manor has", [&] { return manorRow("(105, " + codeText(3) + ", NULL)"); }, nullptr,
         false, "manor 105 left aside: no manor has this id", "SELECT id, lvl, tlvl FROM XGameDbTown;"},
        {"a manor row with a plain level", [&] { return manorRow("(101, '5', NULL)"); },
         [] { return std::string("庄园记录 101 无法读取"); }, false, "", ""},

        // Blueprints: the colour is written only when one is made.
        {"a blueprint of one colour step more than the game gives",
         [&] { return blueprint(77, std::to_string(CPetEgg::COLOR_MAX + 1)); }, nullptr, false,
         "blueprint #77: a colour the game never gives read as 5", "SELECT id, color FROM XGameDbPetEgg WHERE id=77;",
         [&] {
             auto egg = bagEgg(77);
             // Stops before the pointer is used; a blueprint with a bad colour has to be kept, not
             // dropped.
             ASSERT_TRUE(egg);
             EXPECT_EQ(egg->color, CPetEgg::COLOR_MAX) << "five slots, within the making screen's six";
         }},
        {"a blueprint of colour -1 and one of text",
         [&] { return both(blueprint(78, "-1"), blueprint(79, "'red'")); }, nullptr, false,
         "blueprint #78, #79: a colour the game never gives read as 2",
         "SELECT id, color FROM XGameDbPetEgg WHERE id IN (78, 79);",
         [&] {
             // Below the range and not a number at all end alike, at the lowest colour. The log
             // gathers both ids in one line.
             for (int32_t id : {78, 79}) {
                 auto egg = bagEgg(id);
                 ASSERT_TRUE(egg) << id;
                 EXPECT_EQ(egg->color, CPetEgg::COLOR_MIN) << id;
             }
         }},

        // The goblin.
        {"goblin records of garbage",
         [] {
             return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (225, X'FF00FF00DEADBEEF');",
                                             "REPLACE INTO GDBSys (id, val) VALUES (228, 'garbage');"};
         },
         nullptr, false, "the goblin's record read as none: it is not a record", sysKept("225, 228"),
         [] {
             ASSERT_TRUE(MapTotem03::inst());
             EXPECT_EQ(MapTotem03::inst()->getLv(), 0);
             // Effects may be absent or an empty list; both mean that nothing was taken from the
             // garbage.
             EXPECT_TRUE(!MapTot03Effect::getEf() || MapTot03Effect::getEf()->empty());
         }},
        {"goblin record with more requests than it draws",
         [&] {
             const auto c = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::NPC_BUILD_WBALL); };
             rt::Value req = rt::Value::array();
             // The <= makes one request too many. Each request is three coded values, so the list
             // holds 3 * (REQ_COUNT + 1) of them, every one readable by itself; only the number of
             // requests is impossible.
             for (int32_t i = 0; i <= MapTotem03::REQ_COUNT; ++i)
                 for (int32_t v : {MapTotem03::ranegg[0], 10, 1}) req.push(c(v));
             return sysAmf(CDbExt::NPC_BUILD_WBALL,
                           rt::Value::object({{"lvla", c(2)}, {"xp", c(40)}, {"ti", c(0)}, {"req", req}}));
         },
         nullptr, false, "the goblin's requests read as none: it cannot have drawn them", sysKept("225"),
         [] {
             ASSERT_TRUE(MapTotem03::inst());
             EXPECT_TRUE(MapTotem03::inst()->getReqs().empty());
             EXPECT_EQ(MapTotem03::inst()->getLv(), 2) << "the readable fields stay";
             EXPECT_EQ(MapTotem03::inst()->getExp(), 40);
         }},
        {"goblin level of a plain number",
         [&] {
             // Only the level is plain, the other two fields are coded. Its value 2 is a
             // believable level, which is why this refuses while the garbage above does not.
             return sysAmf(CDbExt::NPC_BUILD_WBALL,
                           rt::Value::object({{"lvla", 2}, {"xp", code(40)}, {"ti", code(0)}}));
         },
         [] { return std::string("乌鲁鲁地精的记录无法读取"); }, false, "", ""},
        {"goblin contract effects of garbage",
         [] { return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (228, 'garbage');"}; }, nullptr,
         false, "the goblin's contracts read as none: they are not a list", sysKept("228")},
        {"goblin contracts with one pair that cannot be read",
         [&] {
             // The list is read in pairs. The middle pair has an unreadable first half and goes as
             // a whole, with its readable 5; dropping just the one value would shift the pairs
             // after it.
             return sysAmf(CDbExt::NPC_BUILD_WBALL_EFTs,
                           rt::Value::array({code(kAge + 6131), code(packed), rt::Value("garbage"), code(5),
                                             code(kAge + 6133), code(packed)}));
         },
         nullptr, false, "the goblin's contracts that cannot be read left out", sysKept("228"),
         [&] {
             ASSERT_TRUE(MapTot03Effect::getEf());
             // Three pairs less the bad one. The last pair moves up to index 1 and still has its
             // own type.
             ASSERT_EQ(MapTot03Effect::getEf()->size(), 2u);
             EXPECT_EQ((*MapTot03Effect::getEf())[1]->type, kAge + 6133);
         }},
        {"goblin contracts of plain numbers",
         [&] {
             // The same values as in the case before, but uncoded, so the list is refused instead
             // of thinned out.
             return sysAmf(CDbExt::NPC_BUILD_WBALL_EFTs, rt::Value::array({rt::Value(kAge + 6131), rt::Value(packed)}));
         },
         [] { return std::string("乌鲁鲁地精契约的记录无法读取"); }, false, "", ""},
        {"goblin forge of garbage",
         [] { return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (347, X'0A0B0103786101');"}; },
         nullptr, false, "the forge's proficiency", sysKept("347")},
        {"goblin forge with an entry that names no skill",
         [&] {
             // The key "abc" is no number and so names no skill. The entry beside it must still
             // give its 40.
             return sysAmf(CDbExt::MAPNPC_AGESKILLFORGE,
                           rt::Value::object({{std::to_string(kAge + 6157), code(40)}, {"abc", code(10)}}));
         },
         nullptr, false, "the forge's proficiency entries that cannot be read left out", sysKept("347"),
         [&] { EXPECT_EQ(MapTotem03Forge::inst()->getNpcExp(kAge + 6157), 40); }},
        {"goblin forge of a plain number",
         [&] { return sysAmf(CDbExt::MAPNPC_AGESKILLFORGE, rt::Value::object({{std::to_string(kAge + 6157), 40}})); },
         [] { return std::string("修克的记录无法读取"); }, false, "", ""},

        // The joined manor: an id of no manor reads as none.
        {"joined-manor keys of plain numbers",
         [] {
             // None of these plain numbers names a manor or a task, so reading them as none loses
             // nothing. The plain 101 further down does name a manor, and there the save is
             // refused.
             return std::vector<std::string>{"REPLACE INTO GDBSys (id, val) VALUES (11001, -5);",
                                             "REPLACE INTO GDBSys (id, val) VALUES (11003, 424242);",
                                             "REPLACE INTO GDBSys (id, val) VALUES (11004, -1);"};
         },
         nullptr, false, "the joined manor read as none: its id cannot be read", sysKept(townKeys),
         [] {
             EXPECT_EQ(Town::joinedId(), 0);
             EXPECT_FALSE(Town::getInst().town());
         }},
        {"joined manor's id alone a plain number", [&] { return sysRow(CDbExt::TOWN_ID, "-5"); }, nullptr, false,
         "the joined manor read as none: its id cannot be read", sysKept(townKeys),
         [] { EXPECT_FALSE(Town::getInst().town()); }},
        {"joined manor of an id no manor has", [&] { return sysRow(CDbExt::TOWN_ID, codeText(105)); }, nullptr, false,
         "the joined manor read as none: its id names no manor", sysKept(townKeys),
         [] {
             // The id 105 is properly coded and readable; it fails only because no manor has it.
             EXPECT_EQ(Town::joinedId(), 0);
             EXPECT_FALSE(Town::getInst().town());
         }},
        {"joined manor's task alone a plain number",
         [&] { return both(joined101(), sysRow(CDbExt::TOWN_TASKID, "424242")); }, nullptr, false,
         "the manor task read as none: it cannot be read", sysKept(townKeys),
         [] {
             ASSERT_TRUE(Town::getInst().town());
             // A bad task must not cost the player the manor.
             EXPECT_EQ(Town::getInst().getTownId(), 101) << "the membership stays";
             EXPECT_EQ(Town::getInst().town()->taskid.v(), 0);
         }},
        {"joined manor's task of a number no task has",
         [&] { return both(joined101(), sysRow(CDbExt::TOWN_TASKID, codeText(10))); }, nullptr, false,
         "the manor task read as none: it names no task", sysKept(townKeys),
         [] {
             // Asserted first, since town() is null for a player without a manor and is used on
             // the next line.
             ASSERT_TRUE(Town::getInst().town());
             EXPECT_EQ(Town::getInst().town()->taskid.v(), 0);
         }},
        {"joined manor's task time alone a plain number",
         [&] {
             // Three rows: manor 101, task 1, and a start time of plain -1. With a sound task
             // beside it, the time alone is at fault.
             return both(both(joined101(), sysRow(CDbExt::TOWN_TASKID, codeText(1))),
                         sysRow(CDbExt::TOWN_TASKTIME, "-1"));
         },
         nullptr, false, "the manor task's start read as 0: it cannot be read", sysKept(townKeys),
         [] {
             ASSERT_TRUE(Town::getInst().town());
             // The task goes on and only its start falls back to 0.
             EXPECT_EQ(Town::getInst().town()->taskid.v(), 1);
             EXPECT_EQ(Town::getInst().town()->tasktime.v(), 0);
         }},
        {"joined manor's id a plain number of a manor", [&] { return sysRow(CDbExt::TOWN_ID, "101"); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},
        {"joined manor's task a plain number of a task",
         [&] { return both(joined101(), sysRow(CDbExt::TOWN_TASKID, "3")); },
         [] { return std::string("所加入庄园的记录无法读取"); }, false, "", ""},

        // The pet trainers: what cannot be read is left out, entry by entry.
        {"trainer levels of garbage bytes", [&] { return sysRow(CDbExt::PET_RIDER_TRAINER, "X'00ff0a0b'"); }, nullptr,
         false,
         "the pet trainers' levels read as none: it is not a record", sysKept("301"),
         [&] { EXPECT_EQ(PetRiderTrain::getInst().getNpcLlvl(trainerA), 0); }},
        {"trainer experience of text", [&] { return sysRow(CDbExt::PET_RIDER_TRAINER_EXP, "'abc'"); }, nullptr, false,
         "the pet trainers' experience read as none: it is not a record", sysKept("305"),
         [&] { EXPECT_EQ(PetRiderTrain::getInst().getNpcExp(trainerA), 0); }},
        {"trainer levels below zero beside a readable one",
         [&] {
             // The first trainer's level of -3 is left out and reads as 0, the same as having no
             // entry, while the second trainer keeps level 1.
             return sysAmf(CDbExt::PET_RIDER_TRAINER, rt::Value::object({{std::to_string(trainerA), -3},
                                                                         {std::to_string(trainerB), 1}}));
         },
         nullptr, false, "the pet trainers' levels: 1 entry that cannot be read left out", sysKept("301"),
         [&] {
             EXPECT_EQ(PetRiderTrain::getInst().getNpcLlvl(trainerA), 0);
             EXPECT_EQ(PetRiderTrain::getInst().getNpcLlvl(trainerB), 1) << "the readable level stays";
         }},
        {"trainer experience under a name that is no trainer id",
         [&] {
             // The name is what is wrong here, not the number: 4 would be a fine amount of
             // experience under a real trainer's id.
             return sysAmf(CDbExt::PET_RIDER_TRAINER_EXP,
                           rt::Value::object({{"abc", 4}, {std::to_string(trainerB), 3}}));
         },
         nullptr, false, "the pet trainers' experience: 1 entry that cannot be read left out", sysKept("305"),
         [&] { EXPECT_EQ(PetRiderTrain::getInst().getNpcExp(trainerB), 3); }},

        {"structure number 99",
         [] { return std::vector<std::string>{"UPDATE GDBSysSolid SET val=99 WHERE id=109;"}; }, nullptr, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        // copy_file without options fails when the target exists, so the last case's file has to
        // go first.
        fs::remove(save());
        fs::copy_file(cleanDir + "/os1.m", save());
        // Stored in every case, also in those about other records, and before the damage, whose
        // SQL needs the id.
        piece = storedPiece();
        {
            auto conn = open();
            ASSERT_TRUE(conn);
            for (const std::string& sql : c.damage()) conn->exec(sql, "damage");
            conn->close();
        }
        // A std::function converts to true when it holds a function, so the nullptr in the table
        // means "opens".
        const bool refuses = c.refused || c.versionRefused;
        std::string keptBefore;
        if (!c.kept.empty()) {
            // The reading comes after the damage and before the game, so it shows the damaged
            // record itself and not the sound one.
            auto conn = open();
            keptBefore = damagedRecordRows(conn, c.kept);
            conn->close();
        }
        // Taken when the test's own connections are closed. Opening the file to damage or query it
        // can change bytes, and only the game's changes are to be measured.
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
            // Nothing was loaded, so the checks of an opened game do not apply.
            continue;
        }
        ASSERT_TRUE(Global::_inited) << ::testing::PrintToString(game->toasts());
        for (const auto& t : game->toasts()) EXPECT_EQ(t.find(GameDb::TEXT_DAMAGED), std::string::npos) << t;
        std::string line = c.logged;
        // 7 is the length of "{piece}". Lines without the placeholder stay as they are.
        if (auto at = line.find("{piece}"); at != std::string::npos) line.replace(at, 7, std::to_string(piece));
        bool named = false;
        // The wanted words must stand in a line that begins with the slot's name; the same words
        // reported without it do not count.
        for (const auto& l : logged)
            named = named || (l.rfind("save slot 1: ", 0) == 0 && l.find(line) != std::string::npos);
        EXPECT_TRUE(named) << line << "\n" << ::testing::PrintToString(logged);
        EXPECT_EQ(Global::player->nickname, "阿宝") << "the rest of the save is there";
        EXPECT_EQ(Material::getItemNum(CItem::TOWN_C1), heldCount);
        if (c.reads) c.reads();
        // Gives the running game time to save, and quitting another chance. Only then does an
        // unchanged record show that it is really left alone and not just not yet written over.
        game->frames(100);
        game->quit();
        auto conn = open();
        EXPECT_EQ(damagedRecordRows(conn, c.kept), keptBefore) << "the damaged record stands as it was";
        conn->close();
    }
}

// What the game itself writes in the joined-manor and trainer records opens
// and reads back after a restart, nothing of it read as none: a manor joined
// with a task under way, trainers' levels and experience gained in training
// (and one level above its trainer's top, lowered when read), then the
// manor left again (its id written as none). No crash-log line names them.
TEST_F(DamagedRecordTest, TheManorAndTrainerRecordsTheGameWritesOpen) {
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    auto town = CTown::getTownData(101);
    ASSERT_TRUE(town);
    Material::addMaterial(town->ticket, Town::TICKET_COUNT, false);
    // Raises the age only when it is below what the manor asks, so the player never gets younger.
    if (Global::player->age() < town->req_age.v()) Global::player->age(town->req_age.v());
    Town::getInst().checkTown(101);
    // Joining may ask more than once. The loop confirms until the manor's id is stored or no
    // dialog is up, five times at most, so a dialog that keeps coming back fails the assert below
    // instead of hanging the test.
    for (int i = 0; i < 5 && VTown::readExt(CDbExt::TOWN_ID) == 0 && AlertView::panel().shown(); ++i)
        AlertView::confirm();
    ASSERT_EQ(VTown::readExt(CDbExt::TOWN_ID), 101) << ::testing::PrintToString(game->toasts());
    Town::getInst().startTask(1);
    ASSERT_EQ(VTown::readExt(CDbExt::TOWN_TASKID), 1);
    const int32_t taskStart = Town::getInst().town()->tasktime.v();
    // A start that cannot be read comes back as 0. Were it 0 here already, the comparison after
    // the restart would prove nothing.
    ASSERT_NE(taskStart, 0);

    // A trainer raised by training: level 0 to 1 to 2, then 3 experience.
    const int32_t trained = CPetRiderTrainer::data().begin()->first;
    const int32_t topped = std::next(CPetRiderTrainer::data().begin())->first;
    auto pet = std::make_shared<Pet>(3, 2);
    pet->init();
    pet->initGrowth();
    PetsBag::addPet(pet, true, true);
    auto& rider = PetRiderTrain::getInst();
    rider.startTrain(trained, pet);
    ASSERT_EQ(rider.training_npc_id(), trained) << ::testing::PrintToString(game->toasts());
    for (int i = 0; i < 3; ++i) rider.save(true);
    // Level and experience are pinned before the restart, so a difference found later belongs to
    // writing or reading and not to the training.
    ASSERT_EQ(rider.getNpcLlvl(trained), 2);
    ASSERT_EQ(rider.getNpcExp(trained), 3);
    // A level above the other trainer's top, beside the trained one's.
    rt::Value levels = GameDb::ext_obj->getTempExtVal(CDbExt::PET_RIDER_TRAINER);
    ASSERT_TRUE(levels.isObject());
    // The level is added to the object the game wrote, which is then stored whole. A new object
    // would lose the trained one's entry.
    levels.set(std::to_string(topped), rt::Value(12));
    GameDb::ext_obj->updateObj(CDbExt::PET_RIDER_TRAINER, levels);
    game->quit();

    // Drops what the first run logged, so that the loop further down judges this loading alone.
    logged.clear();
    reenterSlot1();
    ASSERT_TRUE(Global::_inited) << ::testing::PrintToString(game->toasts());
    ASSERT_TRUE(Town::getInst().town());
    EXPECT_EQ(Town::getInst().getTownId(), 101);
    EXPECT_EQ(Town::getInst().town()->taskid.v(), 1);
    EXPECT_EQ(Town::getInst().town()->tasktime.v(), taskStart);
    EXPECT_EQ(PetRiderTrain::getInst().getNpcLlvl(trained), 2);
    EXPECT_EQ(PetRiderTrain::getInst().getNpcExp(trained), 3);
    // The stored 12 comes down to the trainer's top, and to 10 if the top is higher: a top of 8
    // would give 8, a top of 15 would give 10.
    EXPECT_EQ(PetRiderTrain::getInst().getNpcLlvl(topped), std::min(PetRiderTrain::getInst().getNpcMaxLvl(topped), 10));
    // rfind with position 0 looks only at the beginning, so it gives 0 exactly for lines that
    // start with the slot's name. Lowering the level must not be reported as damage either.
    for (const auto& l : logged) EXPECT_NE(l.rfind("save slot 1: ", 0), 0u) << l;
    Town::getInst().exitTown();
    // Leaving writes an id of 0 and keeps the record, and the restart below must read this as no
    // manor without complaint.
    ASSERT_EQ(VTown::readExt(CDbExt::TOWN_ID), 0);
    game->quit();

    logged.clear();
    reenterSlot1();
    ASSERT_TRUE(Global::_inited) << ::testing::PrintToString(game->toasts());
    EXPECT_FALSE(Town::getInst().town());
    for (const auto& l : logged) EXPECT_NE(l.rfind("save slot 1: ", 0), 0u) << l;
}

// A joined manor's id of no manor reads as none, so the join offers of the
// manors are made again (not "leave your manor first" for a manor no screen
// can open), and the join writes its manor over the id.
TEST_F(DamagedRecordTest, AJoinedManorOfNoManorReadsAsNoneAndTheNextJoinWritesOverIt) {
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    // Written through the game and properly coded, so the only thing wrong with the id is that no
    // manor has it.
    GameDb::ext_obj->updateObj(CDbExt::TOWN_ID, DBValueHelp::encodeInt(105));
    game->quit();

    reenterSlot1();
    ASSERT_TRUE(Global::_inited) << ::testing::PrintToString(game->toasts());
    auto town = CTown::getTownData(101);
    ASSERT_TRUE(town);
    // Exactly one join's worth of tickets, so the count of 0 further down shows that the join took
    // its full price.
    Material::addMaterial(town->ticket, Town::TICKET_COUNT, false);
    if (Global::player->age() < town->req_age.v()) Global::player->age(town->req_age.v());
    Town::getInst().getCurrentTown();
    ASSERT_FALSE(game->toasts().empty());
    EXPECT_EQ(game->toasts().back(), Town::TEXT_NONE) << "the player is told there is no manor";
    // With 105 taken for a membership this would answer with TEXT_OTHER and offer nothing, leaving
    // the player stuck.
    Town::getInst().checkTown(101);
    for (const auto& t : game->toasts()) EXPECT_NE(t, Town::TEXT_OTHER);
    ASSERT_TRUE(AlertView::panel().shown()) << "the join is offered";
    AlertView::confirm();
    EXPECT_EQ(Town::joinedId(), 101);
    EXPECT_EQ(Material::getItemNum(town->ticket), 0);
    game->quit();

    logged.clear();
    reenterSlot1();
    // After the restart the id that replaced 105 is read from the file, and the log must no longer
    // mention the slot.
    EXPECT_EQ(Town::getInst().getTownId(), 101);
    for (const auto& l : logged) EXPECT_NE(l.rfind("save slot 1: ", 0), 0u) << l;
}

// A save file copied from another slot opens as the save it is: the slot
// takes its player's name, and the player is told whose save it is.
TEST_F(DamagedRecordTest, AnotherSavesWholeFileOpensAsThatSaveAndSaysWhose) {
    game->newGame("阿宝");
    ASSERT_TRUE(Global::_inited);
    game->quit();
    {
        // The second player's game runs in a folder of its own, which lasts only to the end of
        // this block, so the file is copied while it still exists.
        peers::TempDir other;
        shell2::GameRun run(other.path());
        run.newGame("小明");
        ASSERT_TRUE(Global::_inited);
        run.quit();
        // This slot's own save is removed first, as copy_file does not write over a file.
        fs::remove(save());
        fs::copy_file(other.path() + "/os1.m", save());
    }
    // Points the data directory back to this test's folder after the other run; that run's folder
    // is gone by now.
    rt::setDataDirectory(dir.path());
    reenterSlot1();
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::player->nickname, "小明");
    auto toasts = game->toasts();
    // The notice may stand anywhere among the toasts, so the whole list is searched.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), SaveCheck::slotPlayerText(1, "小明")), toasts.end())
        << ::testing::PrintToString(toasts);
    // The label came from the first player's game and has to follow the file, or the slot screen
    // would announce the wrong player.
    EXPECT_EQ(DgCache::getUid(1).toString(), "小明");
}

}  // namespace

