// The settings store on the runtime's real shared objects in a temporary
// data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dragon/core/DgCache.h"
#include "mod/conf/PlayerSet.h"
#include "rt/io/File.h"
#include "rt/io/SharedObject.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

struct StoreTest : ::testing::Test {
    std::string dir;
    std::vector<std::string> warnings;
    void SetUp() override {
        char tmpl[] = "/tmp/tw_shell_store_XXXXXX";
        dir = mkdtemp(tmpl);
        rt::setDataDirectory(dir);
        rt::SharedObject::resetAll();
        rt::setStorageWarningSink([this](const std::string& w) { warnings.push_back(w); });
        DgCache::shutdown();
        DgCache::setOpener(nullptr);
        DgCache::setCredentialDir(std::nullopt);
        PlayerSet::resetAll();
    }
    void TearDown() override {
        DgCache::shutdown();
        rt::SharedObject::resetAll();
        rt::setStorageWarningSink(nullptr);
        PlayerSet::resetAll();
        fs::remove_all(dir);
    }
    // What a new process sees: nothing loaded, the files as they are.
    void restart() {
        DgCache::onExit();
        DgCache::shutdown();
        rt::SharedObject::resetAll();
        PlayerSet::resetAll();
        DgCache::init();
    }
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(StoreTest, PlayerOptionsSurviveARestart) {
    DgCache::init();
    EXPECT_TRUE(DgCache::is_new);
    DgCache::setUid("hero", 1);
    PlayerSet::init();
    PlayerSet::SHOW_PET_EGG = false;
    PlayerSet::AUTO_SELL_EGG = 4;
    PlayerSet::EQP_FORGE_ITEM = true;
    PlayerSet::OFF_SCALE.v(8);
    PlayerSet::save();

    restart();
    EXPECT_FALSE(DgCache::is_new);
    ASSERT_EQ(DgCache::getUid(1).toString(), "hero");
    DgCache::setUid("hero", 1);
    PlayerSet::init();
    EXPECT_FALSE(PlayerSet::SHOW_PET_EGG);
    EXPECT_EQ(PlayerSet::AUTO_SELL_EGG, 4);
    EXPECT_TRUE(PlayerSet::EQP_FORGE_ITEM);
    EXPECT_EQ(PlayerSet::OFF_SCALE.v(), 8);
    EXPECT_TRUE(PlayerSet::POP_GOLD);
}

TEST_F(StoreTest, ASettingsFileCutShortDoesNotStopStartUp) {
    DgCache::init();
    DgCache::cSetData("priDoc", true);
    DgCache::setUid("hero", 1);
    std::string path = rt::SharedObject::getLocal(DgCache::STORE_NAME)->filePath();
    std::string bytes = read(path);
    ASSERT_GT(bytes.size(), 8u);
    fs::resize_file(path, bytes.size() / 2);

    DgCache::shutdown();
    rt::SharedObject::resetAll();
    EXPECT_NO_THROW(DgCache::init());
    EXPECT_TRUE(DgCache::is_new) << "the damaged store opens empty";
    EXPECT_TRUE(DgCache::cGetData("priDoc").isNull());
    EXPECT_FALSE(warnings.empty());
    // The store works again afterwards.
    DgCache::cSetData("priDoc", true);
    rt::SharedObject::resetAll();
    DgCache::shutdown();
    DgCache::init();
    EXPECT_TRUE(DgCache::cGetData("priDoc").toBoolean());
}

TEST_F(StoreTest, PasswordLivesInAUserOnlyCredentialFile) {
    DgCache::init();
    DgCache::cSetData("zqvuser", rt::Value("player1"));
    DgCache::cSetData("zqvpass", rt::Value("s3cret-pw"));
    std::string cred = dir + "/settings/zqvpass.cred";
    ASSERT_TRUE(fs::exists(cred));
    struct stat sb {};
    ASSERT_EQ(stat(cred.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    std::string store = read(rt::SharedObject::getLocal(DgCache::STORE_NAME)->filePath());
    EXPECT_EQ(store.find("s3cret-pw"), std::string::npos);
    EXPECT_NE(store.find("player1"), std::string::npos);

    restart();
    EXPECT_EQ(DgCache::cGetData("zqvpass").toString(), "s3cret-pw");
    DgCache::cSetData("zqvpass", rt::Value(nullptr));
    EXPECT_FALSE(fs::exists(cred));
    EXPECT_TRUE(DgCache::cGetData("zqvpass").isNull());
}
