// Saves and settings that are damaged, empty, crafted or kept in a folder
// that cannot be written: the game starts, says what is wrong, and keeps
// every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameRun.h"
#include "dragon/core/DgSqlite.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/io/ByteArray.h"
#include "rt/sql/SQLConnection.h"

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
