// The settings store on the runtime's real shared objects in a temporary
// data directory.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SlotWriteCounter.h"
#include "dragon/core/DgCache.h"
#include "mod/conf/PlayerSet.h"
#include "rt/io/File.h"
#include "rt/io/SharedObject.h"
#include "rt/core/Uncaught.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

struct StoreTest : ::testing::Test {
    std::string dir;
    std::vector<std::string> warnings;
    int64_t slotWrites = 0;
    void SetUp() override {
        char tmpl[] = "/tmp/tw_shell_store_XXXXXX";
        dir = mkdtemp(tmpl);
        rt::setDataDirectory(dir);
        rt::SharedObject::resetAll();
        rt::setStorageWarningSink([this](const std::string& w) { warnings.push_back(w); });
        DgCache::shutdown();
        test::countSlotWrites(slotWrites);
        DgCache::setCredentialDir(std::nullopt);
        PlayerSet::resetAll();
    }
    void TearDown() override {
        rt::setHandledErrorSink({});
        DgCache::shutdown();
        DgCache::setOpener(nullptr);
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

// The credential file carries its length and CRC-32: a file cut short, with
// a byte changed, or of another form is set aside (kept, renamed) and reads
// as no password, so the player is asked for it again.
TEST_F(StoreTest, ADamagedCredentialFileIsSetAsideAndThePasswordAskedAgain) {
    const std::string cred = dir + "/settings/zqvpass.cred";
    DgCache::init();
    DgCache::cSetData("zqvpass", rt::Value("s3cret-pw"));
    const std::string good = read(cred);
    ASSERT_GT(good.size(), 9u);
    std::string flipped = good;
    flipped.back() = static_cast<char>(flipped.back() ^ 1);
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut short", good.substr(0, good.size() - 3)},
        {"one byte changed", flipped},
        {"the bare password", "s3cret-pw"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : damaged) {
        for (const auto& e : fs::directory_iterator(dir + "/settings"))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) fs::remove(e.path());
        std::ofstream(cred, std::ios::binary | std::ios::trunc) << bytes;
        warnings.clear();
        restart();
        EXPECT_TRUE(DgCache::cGetData("zqvpass").isNull()) << what;
        EXPECT_FALSE(fs::exists(cred)) << what;
        bool keptAside = false;
        for (const auto& e : fs::directory_iterator(dir + "/settings"))
            if (e.path().filename().string().rfind("zqvpass.cred.damaged-", 0) == 0) keptAside = read(e.path()) == bytes;
        EXPECT_TRUE(keptAside) << what;
        ASSERT_FALSE(warnings.empty()) << what;
        EXPECT_NE(warnings.back().find("asked for again"), std::string::npos) << warnings.back();
    }
    // A new password is written whole again.
    DgCache::cSetData("zqvpass", rt::Value("new-pw"));
    restart();
    EXPECT_EQ(DgCache::cGetData("zqvpass").toString(), "new-pw");
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenKeepsItsValuesAndRetries) {
    // The tests run as root, for whom a read-only folder stops no write: a
    // directory standing where a store's file belongs does.
    const std::string settings = dir + "/settings";
    const std::vector<std::string> files = {"enavroM.so", "enavroM1.so", "zqvpass.cred"};
    auto block = [&](const std::string& file) { fs::create_directories(settings + "/" + file + "/in-the-way"); };
    auto unblock = [&](const std::string& file) { fs::remove_all(settings + "/" + file); };

    DgCache::init();
    ASSERT_TRUE(DgCache::is_new);
    for (const auto& f : files) block(f);

    // Every write fails, is reported once, and changes nothing of the values.
    EXPECT_NO_THROW(DgCache::cSetData("priDoc", true));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.back().find("enavroM.so"), std::string::npos) << warnings.back();
    EXPECT_TRUE(DgCache::cGetData("priDoc").toBoolean());
    DgCache::setUid("hero", 1);
    // Two warnings: the shared object's write, and the slot object that
    // cannot be read (it opens empty).
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings.back().find("enavroM1"), std::string::npos) << warnings.back();
    EXPECT_EQ(DgCache::getUid(1).toString(), "hero");
    DgCache::setData("POP_GOLD", false);
    EXPECT_EQ(slotWrites, 1);
    EXPECT_EQ(warnings.size(), 4u);
    ASSERT_TRUE(DgCache::getData("POP_GOLD").isBool());
    EXPECT_FALSE(DgCache::getData("POP_GOLD").toBoolean());
    DgCache::cSetData("zqvpass", rt::Value("pw"));
    EXPECT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings.back().find("zqvpass.cred"), std::string::npos) << warnings.back();
    EXPECT_EQ(DgCache::cGetData("zqvpass").toString(), "pw") << "kept in memory, not lost";
    // The slot object's write is still pending: its ninth tick tries again.
    for (int t = 0; t < 9; ++t) DgCache::tick();
    EXPECT_EQ(slotWrites, 2);
    EXPECT_EQ(warnings.size(), 6u);
    // Nothing but the obstacles is on disk: no temporary file was left behind.
    std::vector<std::string> onDisk;
    for (const auto& e : fs::directory_iterator(settings)) onDisk.push_back(e.path().filename().string());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, files);

    // The obstacles go away: the next write of each store succeeds and
    // carries everything that waited in memory.
    for (const auto& f : files) unblock(f);
    DgCache::cSetData("enable_ads", true);
    EXPECT_TRUE(fs::is_regular_file(settings + "/enavroM.so"));
    EXPECT_TRUE(fs::is_regular_file(settings + "/zqvpass.cred")) << "the waiting credential goes with it";
    EXPECT_FALSE(fs::exists(settings + "/enavroM1.so")) << "the slot object waits for its tick";
    for (int t = 0; t < 9; ++t) DgCache::tick();
    EXPECT_EQ(slotWrites, 3);
    EXPECT_TRUE(fs::is_regular_file(settings + "/enavroM1.so"));
    EXPECT_EQ(warnings.size(), 6u);

    // A failed write of the shared object gets one more try at exit (here
    // the file is even gone: everything comes back from memory).
    unblock("enavroM.so");
    block("enavroM.so");
    DgCache::cSetData("serp", 9);
    EXPECT_EQ(warnings.size(), 7u);
    unblock("enavroM.so");
    DgCache::onExit();
    EXPECT_EQ(warnings.size(), 7u);
    EXPECT_TRUE(fs::is_regular_file(settings + "/enavroM.so"));

    // What the next start reads back.
    DgCache::shutdown();
    rt::SharedObject::resetAll();
    DgCache::init();
    EXPECT_FALSE(DgCache::is_new);
    EXPECT_TRUE(DgCache::cGetData("priDoc").toBoolean());
    EXPECT_TRUE(DgCache::cGetData("enable_ads").toBoolean());
    EXPECT_EQ(DgCache::cGetData("serp").toInt32(), 9);
    EXPECT_EQ(DgCache::cGetData("zqvpass").toString(), "pw");
    EXPECT_EQ(DgCache::getUid(1).toString(), "hero");
    DgCache::setUid("hero", 1);
    ASSERT_TRUE(DgCache::getData("POP_GOLD").isBool());
    EXPECT_FALSE(DgCache::getData("POP_GOLD").toBoolean());
}

namespace {

// A child process that writes one settings file in a loop, each write with
// the next number (and 2 MiB beside it, so that a write takes a while), and
// is killed (SIGKILL) as soon as a write's temporary file appears, after at
// least one write has finished: the parent sees both through inotify on the
// settings folder. Writes follow one another, so the renames seen before a
// temporary file appears are exactly the writes that finished.
struct KilledWrite {
    int finished = 0;       // writes whose rename was seen
    bool leftTemporary = false;  // the temporary file was there after the kill
};

enum class KilledWriter { SlotStore, Credential };

const std::string kKilledPad(2 << 20, 'x');

KilledWrite killOneSettingsWrite(const std::string& settings, KilledWriter writer) {
    const std::string target = writer == KilledWriter::SlotStore ? std::string(DgCache::STORE_NAME) + "1.so"
                                                                 : std::string(DgCache::CREDENTIAL_KEY) + ".cred";
    const auto isTemporary = [&](const std::string& name) {
        return writer == KilledWriter::SlotStore ? rt::isWriteTemporaryOf(name, target) : name == target + ".tmp";
    };
    KilledWrite out;
    const int in = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    EXPECT_GE(in, 0);
    EXPECT_GE(inotify_add_watch(in, settings.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        DgCache::init();
        DgCache::setUid("hero", 1);
        DgCache::getClient().set("pad", rt::Value(kKilledPad));
        for (int i = 1; i < 1000000; ++i) {
            if (writer == KilledWriter::SlotStore) {
                // A write at once, then the write throttle run down.
                DgCache::setData("n", i);
                for (int t = 0; t < 9; ++t) DgCache::tick();
            } else {
                DgCache::cSetData(DgCache::CREDENTIAL_KEY, rt::Value("secret-" + std::to_string(i) + kKilledPad));
            }
        }
        _exit(2);
    }
    bool killed = false;
    alignas(inotify_event) char buf[1 << 16];
    while (!killed) {
        pollfd p{in, POLLIN, 0};
        // A safety net only: a child that died without being killed.
        if (poll(&p, 1, 1000) == 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
            ADD_FAILURE() << "the writer ended by itself";
            close(in);
            return out;
        }
        const ssize_t n = read(in, buf, sizeof buf);
        for (ssize_t at = 0; n > 0 && at < n && !killed;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            const std::string name = e->len ? e->name : "";
            if ((e->mask & IN_MOVED_TO) && name == target) ++out.finished;
            if ((e->mask & IN_CREATE) && isTemporary(name) && out.finished > 0) {
                kill(pid, SIGKILL);
                killed = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(in);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (const auto& e : fs::directory_iterator(settings))
        out.leftTemporary = out.leftTemporary || isTemporary(e.path().filename().string());
    return out;
}

}  // namespace

// A write of the settings killed between its temporary file and its rename
// leaves the temporary file (2 MiB of settings, or the password); the next
// start removes it, names it in the crash log, and reads the last write that
// finished. Each kill lands in that gap: a kill that came after the rename
// (no temporary file left) does not count, and the writer is started again.
TEST_F(StoreTest, AStartRemovesTheTemporaryFileOfAKilledSettingsWrite) {
    std::vector<std::string> notes;
    rt::setHandledErrorSink([&notes](const std::string& line) { notes.push_back(line); });
    const std::string settings = dir + "/settings";
    ASSERT_TRUE(fs::create_directories(settings));
    for (KilledWriter writer : {KilledWriter::SlotStore, KilledWriter::Credential}) {
        SCOPED_TRACE(writer == KilledWriter::SlotStore ? "slot store" : "credential");
        KilledWrite k;
        for (int attempt = 0; attempt < 50 && !k.leftTemporary; ++attempt) k = killOneSettingsWrite(settings, writer);
        ASSERT_TRUE(k.leftTemporary) << "no kill landed between a write's temporary file and its rename";
        notes.clear();
        DgCache::shutdown();
        rt::SharedObject::resetAll();
        DgCache::init();
        for (const auto& e : fs::directory_iterator(settings))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        ASSERT_EQ(notes.size(), 1u) << ::testing::PrintToString(notes);
        EXPECT_NE(notes[0].find("did not finish removed"), std::string::npos) << notes[0];
        if (writer == KilledWriter::SlotStore) {
            DgCache::setUid("hero", 1);
            EXPECT_EQ(DgCache::getData("n").toInt32(), k.finished) << "the last write that finished";
            EXPECT_EQ(DgCache::getData("pad").toString().size(), kKilledPad.size());
        } else {
            EXPECT_EQ(DgCache::cGetData(DgCache::CREDENTIAL_KEY).toString(),
                      "secret-" + std::to_string(k.finished) + kKilledPad);
        }
    }
}
