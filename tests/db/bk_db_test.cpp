// The cloud backup against a fake of its web API on 127.0.0.1 (the game in
// process, a real slot file): login by the dialog, list, upload of a copy,
// restore over the slot, the cool-downs, and downloads that must not replace
// a slot (wrong key, an extra table, a trigger, a status other than 200, an
// error answer). Failed logins clear only the account; no error leaves the
// stage locked.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "GameRun.h"
#include "OtherGame.h"
#include "PeerPump.h"
#include "Process.h"
#include "TempDir.h"

#include "db/BkDb.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/SaveEnv.h"
#include "dragon/core/DgCache.h"
#include "dragon/core/DgSqlite.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "rt/net/URLLoader.h"
#include "rt/core/Uncaught.h"
#include "rt/sql/SQLConnection.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/LoginView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/PopBkListView.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

const char* const kAppKey = "0123456789abcdef0123456789abcdef";

class BackupPeer {
public:
    static BackupPeer& get() {
        static BackupPeer p;
        return p;
    }
    bool up() const { return port_ > 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    BackupPeer() {
        if (!peers::haveProgram("python3")) return;
        if (!child_.start({"python3", TW_SOURCE_DIR "/tests/peers/backup_peer.py", kAppKey})) return;
        std::string line = child_.readLine();
        port_ = line.empty() ? 0 : std::stoi(line);
    }
    peers::Child child_;
    int port_ = 0;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// The MD5 digest in hexadecimal, by OpenSSL.
std::string digestByOpenssl(const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_md5(), nullptr);
    return hex(std::string(reinterpret_cast<const char*>(out), len));
}

// What a start told of a cut restore of slot 1, among the messages that the
// start's own toasts cannot push away: "completed", "not done" or "nothing".
std::string toldOfRestore() {
    std::string told = "nothing";
    for (const auto& t : Pop::asideTexts()) {
        if (t == BkDb::textRestoreCompleted(1)) told = "completed";
        if (t == BkDb::textRestoreNotDone(1)) told = "not done";
    }
    return told;
}

class BkDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BackupPeer::get().up()) << "python3 backup peer could not start";
        game->newGame("阿宝");
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        GameSettings::set("web_api_host", BackupPeer::get().base());
        GameSettings::set("app_key", kAppKey);
        // The peer's backups carry the game's date.
        ctl("{\"reset\": true, \"now\": " + std::to_string(static_cast<long long>(game->clock->wallMs() / 1000)) + "}");
    }
    void TearDown() override { GameSettings::reset(); }

    // A request to the peer's control, pumped to its end.
    void ctl(const std::string& json) {
        auto l = rt::URLLoader::make();
        bool done = false;
        l->addEventListener("complete", rt::Handler::fn([&done] { done = true; }));
        l->addEventListener("ioError", rt::Handler::fn([&done] { done = true; }));
        rt::URLRequest r(BackupPeer::get().base() + "/_ctl");
        r.method = "POST";
        r.setData(json);
        r.contentType = "application/json";
        l->load(r);
        ASSERT_TRUE(until([&done] { return done; }));
    }
    // Frames until the condition holds; what the game awaits from the peer
    // comes between two frames, in real time, with the game's clock still.
    bool until(const std::function<bool()>& f) {
        return peers::pumpFrames(f, [this] { game->frame(); }, 300);
    }
    bool toasted(const std::string& t) {
        for (const auto& s : shell2::GameRun::toasts())
            if (s == t) return true;
        return false;
    }
    void login() {
        game->frames(50);  // past the 1.5 s guard of network actions
        BkDb::getInst().loadList();
        auto ui = BkDbScreens::loginUi();
        ASSERT_TRUE(ui && ui->isPopup());
        ui->zqvnick->setText("ana");
        ui->zqvpass->setText("pw1");
        ui->btnZqvl->dispatchEvent("select");
        ASSERT_TRUE(until([] { return BkDbScreens::listUi() && BkDbScreens::listUi()->isPopup(); }))
            << ::testing::PrintToString(shell2::GameRun::toasts());
    }
    std::string slot1() { return FileDbHelp::inst->pathOf("1", 1); }
    // Whether a restore's download or record is left beside the saves.
    bool downloadLeft() const {
        for (const auto& e : fs::directory_iterator(SaveEnv::storageDir()))
            if (e.path().filename().string().rfind("bk-download-", 0) == 0) return true;
        return false;
    }
    // The restore of row 0, confirmed, to its end.
    void restoreRow0() {
        game->frames(50);  // past the 1.5 s guard
        ASSERT_TRUE(BkDb::getInst().doloadDb(0));
        ASSERT_TRUE(AlertView::confirm());
        ASSERT_TRUE(until([] { return !SUIHelp::locked(); }));
        game->frames(3);
    }

    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

TEST_F(BkDbTest, LoginListUploadAndRestoreWithTheirCoolDowns) {
    login();
    EXPECT_TRUE(toasted("登陆《Tarnwick》成功"));
    EXPECT_EQ(DgCache::cGetData("zqvuser").toString(), "ana");
    EXPECT_EQ(BkDbScreens::listUi()->n1->text(), "---");
    EXPECT_EQ(BkDbScreens::loginUi()->zqvpass->text(), "") << "the typed password is not kept";
    EXPECT_TRUE(BkDbScreens::loginUi()->zqvpass->asPassword());

    // No backup of slot 1 on the server: the upload starts at once.
    ASSERT_TRUE(BkDb::getInst().doSaveDb(1));
    ASSERT_TRUE(until([this] { return toasted("存档备份成功"); }));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_FALSE(fs::exists(fs::path(slot1()).parent_path() / "bk-upload-1.tmp")) << "the copy is gone";
    EXPECT_FALSE(BkDb::getInst().doSaveDb(1));
    EXPECT_TRUE(toasted("该存档30分钟内只能备份1次"));

    // The list again, then the restore over slot 1.
    BkDb::getInst().loadList();
    ASSERT_TRUE(until([] { return BkDbScreens::listUi()->n1->text() != "---"; }));
    EXPECT_EQ(BkDbScreens::listUi()->n2->text(), "---");
    std::string before = slurp(slot1());
    restoreRow0();
    EXPECT_TRUE(toasted("存档读取覆盖成功")) << ::testing::PrintToString(shell2::GameRun::toasts());
    EXPECT_FALSE(GameDb::isOpen()) << "the open slot was closed before its file was replaced";
    EXPECT_TRUE(DgCache::cGetData("netbkload1").isNumber());
    EXPECT_TRUE(DgCache::cGetData("netbksave1").isNumber());
    // The restored file opens as a save and holds the player written before
    // the backup (the journal's commits went into the uploaded copy).
    auto c = DgSqlite::connect(slot1(), SaveEnv::currentKey, false);
    ASSERT_TRUE(c && c->connected());
    auto st = rt::SQLStatement::make();
    st->sqlConnection = c;
    st->text = "SELECT COUNT(*) AS n FROM XGameDbPlayer;";
    st->execute();
    auto r = st->getResult();
    ASSERT_TRUE(r && r->data.isArray());
    EXPECT_GT(r->data[0]["n"].toNumber(), 0);
    st.reset();
    c->close();

    // A second restore within six hours is refused.
    game->frames(50);
    EXPECT_FALSE(BkDb::getInst().doloadDb(0));
    EXPECT_TRUE(toasted("该存档6小时内只能读取1次"));
    // A row without an entry.
    EXPECT_FALSE(BkDb::getInst().doloadDb(1));
}

TEST_F(BkDbTest, CraftedDownloadsLeaveTheSlotUnchanged) {
    login();
    ASSERT_TRUE(BkDb::getInst().doSaveDb(1)) << ::testing::PrintToString(shell2::GameRun::toasts());
    ASSERT_TRUE(until([this] { return toasted("存档备份成功"); }));
    BkDb::getInst().loadList();
    ASSERT_TRUE(until([] { return BkDbScreens::listUi()->n1->text() != "---"; }));
    GameDb::close();
    std::string good = slurp(slot1());

    // A copy of the real save, changed with the save key.
    auto crafted = [this, &good](const std::string& sql) {
        std::string p = dir.path() + "/crafted.db";
        std::ofstream(p, std::ios::binary) << good;
        auto c = DgSqlite::connect(p, SaveEnv::currentKey, false);
        c->exec(sql, "craft");
        c->close();
        return slurp(p);
    };
    struct Row {
        const char* what;
        std::string bytes;
        int status;
        const char* toast;
    };
    // Another program's database, opened with the save key.
    auto foreign = [this](const std::string& sql) {
        std::string p = dir.path() + "/foreign.db";
        std::filesystem::remove(p);
        auto c = DgSqlite::connect(p, SaveEnv::currentKey, false);
        c->exec(sql, "foreign");
        c->close();
        return slurp(p);
    };
    std::string noise;
    uint32_t seed = 12345;
    for (int i = 0; i < 9000; ++i) noise += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    const char* refused = "云端存档无法读取,本地存档未改动";
    const Row rows[] = {
        // SQLite opens an empty file as an empty database: nothing in it
        // was refused, and the slot became a new game.
        {"an empty file", "", 200, refused},
        {"random bytes", noise, 200, refused},
        {"another key's file", std::string(8192, '\x5a'), 200, refused},
        {"another program's database", foreign("CREATE TABLE notes (id INTEGER PRIMARY KEY, t TEXT);"), 200, refused},
        {"a database with a save's table names of another schema",
         foreign("CREATE TABLE GDBExt (k TEXT); CREATE TABLE GDBSys (v BLOB); CREATE TABLE XGameDbPlayer (x);"), 200,
         refused},
        {"the save's tables without a player", crafted("DELETE FROM XGameDbPlayer;"), 200, refused},
        {"an extra table", crafted("CREATE TABLE evil (x TEXT);"), 200, refused},
        {"a trigger", crafted("CREATE TRIGGER t1 AFTER INSERT ON XGameDbPlayer BEGIN SELECT 1; END;"), 200, refused},
        {"a view", crafted("CREATE VIEW v1 AS SELECT 1;"), 200, refused},
        {"the real file with status 203", good, 203, "请重试"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        DgCache::cSetData("netbkload1", rt::Value(nullptr));
        ctl("{\"put\": {\"1\": \"" + hex(r.bytes) + "\"}, \"status\": " + std::to_string(r.status) + "}");
        Pop::resetAll();
        restoreRow0();
        EXPECT_TRUE(toasted(r.toast));
        EXPECT_FALSE(toasted("存档读取覆盖成功"));
        EXPECT_EQ(slurp(slot1()), good) << "the slot is unchanged";
        EXPECT_FALSE(DgCache::cGetData("netbkload1").isNumber());
        EXPECT_FALSE(SUIHelp::locked());
        EXPECT_FALSE(downloadLeft()) << "the next start would say the restore did not finish";
    }
    // An error answer: its message, escaped, and no download left behind.
    DgCache::cSetData("netbkload1", rt::Value(nullptr));
    ctl("{\"put\": {\"1\": \"" + hex("{\"code\":7,\"msg\":\"<i>过期</i>\"}") + "\"}}");
    restoreRow0();
    EXPECT_TRUE(toasted("&lt;i&gt;过期&lt;/i&gt;"));
    EXPECT_EQ(slurp(slot1()), good);
    EXPECT_FALSE(downloadLeft()) << "the next start would say the restore did not finish";
}

// A backup holds a whole save, which belongs to no slot: a save made in
// slot 2 and kept on the server as slot 1's backup is a save of this game,
// and restoring it over slot 1 gives slot 1 that player.
TEST_F(BkDbTest, AnotherSlotsSaveRestoresOverTheSlot) {
    game->relaunch();
    auto v = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
    ASSERT_TRUE(v);
    v->nick2->setText("二号");
    game->enterSlot(2);
    ASSERT_TRUE(Global::_inited);
    GameDb::close();
    const std::string other = slurp(FileDbHelp::inst->pathOf("2", 1));
    GameSettings::set("web_api_host", BackupPeer::get().base());
    GameSettings::set("app_key", kAppKey);
    ctl("{\"put\": {\"1\": \"" + hex(other) + "\"}}");
    login();
    ASSERT_TRUE(until([] { return BkDbScreens::listUi()->n1->text() != "---"; }));
    restoreRow0();
    EXPECT_TRUE(toasted("存档读取覆盖成功")) << ::testing::PrintToString(shell2::GameRun::toasts());
    auto c = DgSqlite::connect(slot1(), SaveEnv::currentKey, false);
    ASSERT_TRUE(c && c->connected());
    auto st = rt::SQLStatement::make();
    st->sqlConnection = c;
    st->text = "SELECT nnickname FROM XGameDbPlayer;";
    st->execute();
    auto r = st->getResult();
    ASSERT_TRUE(r && r->data.isArray() && r->data.length() == 1);
    EXPECT_EQ(r->data[0]["nnickname"].toString(), "二号");
    st.reset();
    c->close();
}

// Another game of the player has slot 1 open: a restore into it is refused
// with the in-use text, whether that game opened the slot before the
// restore was asked for (nothing is asked) or while the download was on its
// way (the answer replaces nothing). The other game plays on, on its own
// file, and keeps what it writes; once it has ended, the restore goes
// through as before.
TEST_F(BkDbTest, ARestoreLeavesASlotAnotherGameHasOpen) {
    GameDb::close();
    const std::string slot = slot1();
    const std::string cloud = dir.path() + "/cloud.m";
    fs::copy_file(slot, cloud);
    {
        auto c = DgSqlite::connect(cloud, SaveEnv::currentKey, false);
        c->exec("UPDATE XGameDbPlayer SET nnickname='云端';", "name");
        c->close();
    }
    ctl("{\"put\": {\"1\": \"" + hex(slurp(cloud)) + "\"}}");
    fs::remove(cloud);
    game->relaunch();  // at the slot screen: no slot open here
    GameSettings::set("web_api_host", BackupPeer::get().base());
    GameSettings::set("app_key", kAppKey);
    login();
    ASSERT_TRUE(until([] { return BkDbScreens::listUi()->n1->text() != "---"; }));
    // The file the slot's name names (its inode; 0: none).
    auto named = [&slot] {
        struct stat st {};
        return ::lstat(slot.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0ull;
    };
    auto playerIn = [](const std::string& save) {
        auto c = DgSqlite::inspect(save, SaveEnv::currentKey);
        auto st = rt::SQLStatement::make();
        st->sqlConnection = c;
        st->text = "SELECT nnickname FROM XGameDbPlayer;";
        st->execute();
        auto r = st->getResult();
        std::string name = r && r->data.isArray() && r->data.length() == 1 ? r->data[0]["nnickname"].toString() : "";
        st.reset();
        c->close();
        return name;
    };
    for (const bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "opened before the restore was asked for" : "opened while the download came");
        Pop::resetAll();
        test::OtherGame other;
        unsigned long long held = 0;
        game->frames(50);  // past the 1.5 s guard of network actions
        if (openedFirst) {
            ASSERT_TRUE(other.open(1));
            held = named();
            EXPECT_FALSE(BkDb::getInst().doloadDb(0));
            EXPECT_FALSE(AlertView::panel().shown()) << "nothing is asked";
        } else {
            ASSERT_TRUE(BkDb::getInst().doloadDb(0));
            ASSERT_TRUE(AlertView::confirm());
            ASSERT_TRUE(other.open(1));
            held = named();
            ASSERT_TRUE(until([] { return !SUIHelp::locked(); }));
            game->frames(3);
        }
        EXPECT_TRUE(toasted(GameDb::TEXT_IN_USE)) << ::testing::PrintToString(shell2::GameRun::toasts());
        EXPECT_FALSE(toasted("存档读取覆盖成功"));
        EXPECT_FALSE(downloadLeft());
        EXPECT_EQ(named(), held) << "the slot's file is the one the other game has open";
        ASSERT_TRUE(other.rename(openedFirst ? "玩着的" : "还玩着的"));
        ASSERT_TRUE(other.close());
        EXPECT_EQ(playerIn(slot), openedFirst ? "玩着的" : "还玩着的") << "what the other game wrote is kept";
        EXPECT_TRUE(DgCache::cGetData("netbkload1").isNullish()) << "no restore counted";
    }
    // That game has ended.
    Pop::resetAll();
    restoreRow0();
    EXPECT_TRUE(toasted("存档读取覆盖成功")) << ::testing::PrintToString(shell2::GameRun::toasts());
    EXPECT_EQ(playerIn(slot), "云端");
}

// ---- a restore that never empties a slot and that a kill never loses -----------

// What the test does with a child stopped at a system call (below).
enum class AtStop { Go, Kill, Fail };

// Runs `body` in a child traced from the test (ptrace), so the game knows
// nothing of it: the child stops at the entry and the exit of every system
// call of its main thread (where the game's files are written), and
// `decide` looks at the files while it is stopped there. Kill: the child is
// killed at once (SIGKILL, as a player's kill), with the files as they are.
// Fail: the call at whose entry the child stopped fails with EACCES, as a
// full or read-only disk would make it (x86-64 only). True when the child
// was killed; false when it ended by itself.
bool runTraced(const std::function<void()>& body, const std::function<AtStop(bool entry, long nr)>& decide) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(4);
        raise(SIGSTOP);
        body();
        _exit(3);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return false;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool entry = false;  // the next system-call stop is an entry
    bool failing = false;
    int signal = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) return false;
        signal = 0;
        if (waitpid(pid, &status, __WALL) != pid || WIFEXITED(status) || WIFSIGNALED(status)) return false;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status) == SIGSTOP || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            continue;
        }
        entry = !entry;
        long nr = -1;
#if defined(__x86_64__)
        user_regs_struct regs{};
        if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) == 0) nr = static_cast<long>(regs.orig_rax);
        if (!entry && failing) {
            // The skipped call returns the error.
            ptrace(PTRACE_POKEUSER, pid, offsetof(user, regs.rax), -static_cast<long>(EACCES));
            failing = false;
            continue;
        }
#endif
        switch (decide(entry, nr)) {
            case AtStop::Go:
                break;
            case AtStop::Kill:
                kill(pid, SIGKILL);
                while (waitpid(pid, &status, __WALL) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
                }
                return true;
            case AtStop::Fail:
#if defined(__x86_64__)
                // The call is skipped (no such call), its result set at its exit.
                if (entry && ptrace(PTRACE_POKEUSER, pid, offsetof(user, regs.orig_rax), -1L) == 0) failing = true;
#endif
                break;
        }
    }
}

bool isRename(long nr) {
#if defined(__x86_64__)
    return nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2;
#else
    (void)nr;
    return false;
#endif
}

// The slot's file, its killed run's journal and a backup that differs from
// both: the old save's player is "旧档" (a commit left in its write-ahead
// journal by a killed run: a plain removal of the journal would lose it),
// the backup's "云端". The peer records a download's time, as the server
// does.
class BkDbReplaceTest : public BkDbTest {
protected:
    // Slot 1 closed, with a killed run's last commit in its journal; the
    // backup on the server; the list loaded.
    void prepare() {
        GameDb::close();
        ASSERT_TRUE(fs::exists(slot1()));
        backup = renamed(slurp(slot1()), "云端");
        large = withFreePages(backup);
        older = olderKeyed(backup);
        ctl("{\"put\": {\"1\": \"" + hex(backup) + "\"}}");
        ASSERT_NO_FATAL_FAILURE(login());
        ASSERT_TRUE(until([] { return BkDbScreens::listUi()->n1->text() != "---"; }));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto c = DgSqlite::connect(slot1(), SaveEnv::currentKey, false);
            c->exec("UPDATE XGameDbPlayer SET nnickname='旧档';", "killed run");
            kill(getpid(), SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GT(fs::file_size(slot1() + "-wal"), 0u) << "the killed run's commit is in the journal";
        game->frames(50);  // past the guard of network actions
    }
    // A copy of the save over DgSqlite::COMPACT_ABOVE with free pages, as a
    // save is after pieces were sold (批卖): rows that filled pages, deleted.
    // Written without the game's opening, which would compact it.
    std::string withFreePages(const std::string& save) {
        const std::string p = dir.path() + "/large.db";
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << save;
        {
            rt::ByteArray key;
            key.writeUTFBytes(SaveEnv::currentKey);
            auto c = rt::SQLConnection::make();
            c->open(p, rt::SQLMode::Update, false, 1024, &key);
            c->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
                    "INSERT INTO XGameDbEquip (nnickname) SELECT hex(zeroblob(400)) FROM n;",
                    "pieces");
            c->exec("DELETE FROM XGameDbEquip WHERE length(nnickname) = 800;", "sold");
            auto st = rt::SQLStatement::make();
            st->sqlConnection = c;
            st->text = "PRAGMA freelist_count;";
            st->execute();
            auto r = st->getResult();
            EXPECT_TRUE(r && r->data.isArray() && r->data[0]["freelist_count"].toNumber() > 10) << "free pages";
            st.reset();
            c->close();
        }
        std::string bytes = slurp(p);
        fs::remove(p);
        EXPECT_GT(bytes.size(), DgSqlite::COMPACT_ABOVE);
        return bytes;
    }
    // The save under the older key, as an older backup (file-name variant 0)
    // is held on the server.
    std::string olderKeyed(const std::string& save) {
        const std::string p = dir.path() + "/older.db";
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << save;
        auto c = DgSqlite::connect(p, SaveEnv::currentKey, false);
        DgSqlite::changeKey(*c, SaveEnv::oldKey);
        c->close();
        std::string bytes = slurp(p);
        for (const char* x : {"", "-wal", "-shm"}) fs::remove(p + x);
        return bytes;
    }
    // A copy of a save whose player is named `name` (written with the key).
    std::string renamed(const std::string& save, const std::string& name) {
        const std::string p = dir.path() + "/named.db";
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << save;
        auto c = DgSqlite::connect(p, SaveEnv::currentKey, false);
        c->exec("UPDATE XGameDbPlayer SET nnickname='" + name + "';", "name");
        c->close();
        return slurp(p);
    }
    // The data folder as it is now, put back by restore().
    void snapshot() {
        fs::copy(dir.path(), snap.path() + "/d", fs::copy_options::recursive);
        fs::remove_all(snap.path() + "/d/named.db");
    }
    void restore() {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        fs::copy(snap.path() + "/d", dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::string download() const { return dir.path() + "/bk-download-1.tmp"; }
    std::string record() const { return dir.path() + "/bk-download-1.json"; }
    // What the next start finds, in a child (this process keeps its game):
    // the slot entered as a player enters it, and
    // "player|download|loaded|told", where download says whether a
    // bk-download file is left and told is what the start said of the
    // restore (toldOfRestore: "completed", "not done" or "nothing"). With `retry`, the
    // child then logs in with the stored account and asks 网络同步 → 读取
    // for the same backup: "|retry allowed" when its confirmation shows,
    // "|retry refused" on the six-hour toast.
    //
    // `later` moves the device's clock, in the started game, to each of its
    // times after the start's and asks again there: "|+T restore allowed"
    // or "refused" (读取 of the same backup), "|+T backup allowed" or
    // "refused" (备份 of the slot, the 30-minute rule), where T is the time
    // after this process's clock. The start itself is `startAfterMs` after it.
    struct Probe {
        const char* at;  // as printed
        double ms;
        bool restore;    // else a backup
    };
    std::string nextStart(bool retry = false, const std::vector<Probe>& later = {}, double startAfterMs = 60000) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const double base = game->clock->wallMs();
            game->relaunch(startAfterMs);
            const std::string told = toldOfRestore();
            game->enterSlot(1);
            std::string out = Global::_inited && GameDb::playerDb
                                  ? GameDb::playerDb->selectData()["nnickname"].toString()
                                  : std::string("(none)");
            out += std::string("|") + (downloadLeft() ? "download left" : "no download") + "|" +
                   (Global::_inited ? "loaded" : "not loaded") + "|" + told;
            if (retry) {
                GameSettings::set("web_api_host", BackupPeer::get().base());
                GameSettings::set("app_key", kAppKey);
                game->frames(50);
                BkDb::getInst().loadList();
                const bool listed =
                    until([] { return BkDbScreens::listUi() && BkDbScreens::listUi()->isPopup(); });
                game->frames(50);
                if (!listed) {
                    out += "|no list";
                } else if (BkDb::getInst().doloadDb(0)) {
                    out += "|retry allowed";
                } else {
                    out += toasted("该存档6小时内只能读取1次") ? "|retry refused" : "|retry not asked";
                }
                AlertView::cancel();
                for (const Probe& p : later) {
                    game->clock->setWall(base + p.ms);
                    game->frames(50);  // past the guard of network actions
                    Pop::resetAll();
                    out += std::string("|+") + p.at + (p.restore ? " restore " : " backup ");
                    if (p.restore ? BkDb::getInst().doloadDb(0) : BkDb::getInst().doSaveDb(1)) {
                        out += "allowed";
                    } else if (toasted(p.restore ? "该存档6小时内只能读取1次" : "该存档30分钟内只能备份1次")) {
                        out += "refused";
                    } else {
                        out += "not asked " + ::testing::PrintToString(shell2::GameRun::toasts());
                    }
                    AlertView::cancel();
                }
            }
            (void)!write(fds[1], out.data(), out.size());
            _exit(0);
        }
        close(fds[1]);
        std::string out;
        char buf[256];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return out;
    }
    static constexpr double kMinute = 60 * 1000.0;
    // The waits after a restore, asked 31 minutes, 5 hours and 6 hours 2
    // minutes after it: the 30-minute backup rule and the six-hour rule.
    static std::vector<Probe> waitProbes() {
        return {{"31 min", 31 * kMinute, false}, {"5 h", 300 * kMinute, true}, {"6 h 2 min", 362 * kMinute, true}};
    }
    inline static const std::string kWaits = "|+31 min backup allowed|+5 h restore refused|+6 h 2 min restore allowed";
    bool exists(const std::string& p) const { return fs::exists(p); }
    bool empty(const std::string& p) const {
        std::error_code ec;
        return fs::exists(p) && fs::file_size(p, ec) == 0;
    }
    peers::TempDir snap;
    std::string backup;
    // The backup over DgSqlite::COMPACT_ABOVE with free pages.
    std::string large;
    // The backup under the older key.
    std::string older;
};

// A restore killed at every moment of its course, found from outside by
// the slot's files while the child is stopped at one of its system calls:
// before its download is whole the next start has the old save (its
// killed run's commit included) and says the restore did not happen; from
// the moment the download is whole, the next start completes the restore
// and says so. The slot is never empty, it always loads, no download is
// left behind, and a restore that did not happen can be asked again at
// once (the server recorded its download); one that happened cannot, and
// its two waits count from the restore, not from the start that completed
// it (a start 20 minutes later: a backup 31 minutes after the restore, a
// restore 6 hours and 2 minutes after it). A backup over the size the
// game's opening compacts, with free pages, is settled by what the files
// hold as well (checking the download must not change it), and so is an
// older backup, re-keyed before its rename.
TEST_F(BkDbReplaceTest, ARestoreKilledAtAnyMomentCompletesOrLeavesTheOldSaveAndTellsWhich) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    snapshot();
    const std::string target = slot1();
    enum class Held { Backup, Large, Older };
    struct Kill {
        const char* moment;
        // At a stop of the child: entry or exit, and the system call.
        std::function<bool(bool entry, long nr)> reached;
        std::string start;  // what the next start finds
        Held held = Held::Backup;  // what the server holds
        // The start 20 minutes after the restore, and the two waits counted
        // from the restore, not from that start.
        bool waits = false;
    };
    const Kill kills[] = {
        {"confirmed, the download not begun", [&](bool, long) { return empty(download()) && !exists(record()); },
         "旧档|no download|loaded|not done|retry allowed"},
        {"the download's size recorded, no byte of it written",
         [&](bool, long) { return exists(record()) && empty(download()); },
         "旧档|no download|loaded|not done|retry allowed"},
        {"the download whole, the server's backup byte for byte",
         [&](bool, long) { return exists(download()) && slurp(download()) == backup; },
         "云端|no download|loaded|completed|retry refused"},
        {"the old save's journal folded into it and gone",
         [&](bool, long) { return exists(download()) && !exists(target + "-wal"); },
         "云端|no download|loaded|completed|retry refused"},
        {"the backup in the slot's place, the stamps not yet written",
         [&](bool, long) { return !exists(download()) && exists(record()) && slurp(target) == backup; },
         "云端|no download|loaded|completed|retry refused"},
        {"the restore done",
         [&](bool, long) { return !exists(download()) && !exists(record()) && slurp(target) == backup; },
         "云端|no download|loaded|nothing|retry refused"},
        {"over 43 KB with free pages: the download whole and checked, the rename next",
         [&](bool, long) { return exists(record()) && exists(download()) && !exists(target + "-wal"); },
         "云端|no download|loaded|completed|retry refused" + kWaits, Held::Large, true},
        {"over 43 KB with free pages: the backup in the slot's place, the stamps not yet written",
         [&](bool, long) { return !exists(download()) && exists(record()); },
         "云端|no download|loaded|completed|retry refused" + kWaits, Held::Large, true},
        // The record names the bytes after the re-key, which the rename puts
        // in place: a start completes the restore.
        {"an older backup re-keyed, its record written again, the rename next",
         [&](bool entry, long nr) {
             return entry && isRename(nr) && exists(record()) && exists(download()) && !empty(download()) &&
                    !exists(target + "-wal");
         },
         "云端|no download|loaded|completed|retry refused", Held::Older},
    };
    for (const Kill& k : kills) {
        SCOPED_TRACE(k.moment);
        const std::string& held = k.held == Held::Large ? large : k.held == Held::Older ? older : backup;
        // No download of the rows before counts: each restore is asked anew.
        ctl("{\"put\": {\"1\": \"" + hex(held) + "\"}, \"index\": {\"1\": " +
            (k.held == Held::Older ? "0" : "1") + "}, \"load_time\": {\"1\": 0}}");
        restore();
        const bool killed = runTraced(
            [this, &k] {
                // The list again: the game learns the backup's file-name variant from it.
                if (k.held == Held::Older) {
                    BkDb::resetAll();
                    game->frames(50);
                    BkDb::getInst().loadList();
                    if (!until([] { return BkDb::getInst().listData().isArray(); })) return;
                }
                restoreRow0();
            },
                                      [&k](bool entry, long nr) { return k.reached(entry, nr) ? AtStop::Kill : AtStop::Go; });
        ASSERT_TRUE(killed) << "the restore reached the moment";
        EXPECT_EQ(k.waits ? nextStart(true, waitProbes(), 20 * kMinute) : nextStart(true), k.start);
    }
    // The restore run to its end: the backup, and the two waits (a backup
    // over the 21,000 bytes the backup's own rule asks).
    ctl("{\"put\": {\"1\": \"" + hex(large) + "\"}, \"index\": {\"1\": 1}}");
    restore();
    restoreRow0();
    EXPECT_TRUE(toasted("存档读取覆盖成功"));
    EXPECT_FALSE(exists(download()) || exists(record()));
    EXPECT_EQ(nextStart(true, waitProbes(), 20 * kMinute), "云端|no download|loaded|nothing|retry refused" + kWaits);
}

// A rename that fails (from outside: the child's rename call made to fail)
// keeps the old save (the download goes); over a slot that has no save,
// the download is kept and the next start puts it in place.
TEST_F(BkDbReplaceTest, AFailedRenameKeepsTheOldSaveOrTheDownload) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the test fails a system call on x86-64 only";
#endif
    ASSERT_NO_FATAL_FAILURE(prepare());
    const std::string target = slot1();
    // The replacement's rename: the first once the download is whole and
    // the old save's journals are gone.
    auto failRename = [&](bool entry, long nr) {
        return entry && isRename(nr) && exists(download()) && slurp(download()) == backup &&
                       !exists(target + "-wal")
                   ? AtStop::Fail
                   : AtStop::Go;
    };
    struct Case {
        const char* what;
        bool hadSave;
        const char* toast;
        bool kept;          // the download left for the next start
        const char* start;  // what the next start finds
    };
    const Case cases[] = {
        {"over the slot's save", true, "存档写入失败,本地存档未改动", false, "旧档|no download|loaded|nothing"},
        {"over a slot without a save", false, BkDb::TEXT_RENAME_FAILED_KEPT, true, "云端|no download|loaded|completed"},
    };
    snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        if (!c.hadSave) {
            for (const char* x : {"", "-wal", "-shm"}) fs::remove(target + x);
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The child reports what it toasted and left.
        const bool killed = runTraced(
            [&] {
                close(fds[0]);
                restoreRow0();
                std::string out = (toasted(c.toast) && !toasted("存档读取覆盖成功") ? "told" : "not told");
                out += exists(download()) && exists(record()) ? "|kept" : "|gone";
                (void)!write(fds[1], out.data(), out.size());
            },
            failRename);
        close(fds[1]);
        std::string out;
        char buf[64];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        ASSERT_FALSE(killed);
        EXPECT_EQ(out, std::string("told|") + (c.kept ? "kept" : "gone"));
        EXPECT_EQ(nextStart(), c.start);
    }
}

// What a start does with what a cut restore left, for every slot file it
// may find beside it. The crash log names each.
TEST_F(BkDbReplaceTest, AStartSettlesACutRestore) {
    GameDb::close();
    const std::string save = slurp(slot1());
    const std::string cloud = renamed(save, "云端");
    auto olderKey = [this, &cloud] {
        const std::string p = dir.path() + "/older.db";
        std::ofstream(p, std::ios::binary) << cloud;
        auto c = DgSqlite::connect(p, SaveEnv::currentKey, false);
        DgSqlite::changeKey(*c, SaveEnv::oldKey);
        c->close();
        std::string bytes = slurp(p);
        fs::remove(p);
        return bytes;
    }();
    std::string noise(9000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 % 251);
    const std::string killedJournal = [this, &save] {
        // A run over the old file killed after a commit: its journal only.
        const std::string p = dir.path() + "/journal.db";
        std::ofstream(p, std::ios::binary) << save;
        pid_t pid = fork();
        if (pid == 0) {
            auto c = DgSqlite::connect(p, SaveEnv::currentKey, false);
            c->exec("UPDATE XGameDbPlayer SET nnickname='旧档';", "killed run");
            kill(getpid(), SIGKILL);
            _exit(3);
        }
        waitpid(pid, nullptr, 0);
        std::string wal = slurp(p + "-wal");
        for (const char* x : {"", "-wal", "-shm"}) fs::remove(p + x);
        return wal;
    }();
    ASSERT_FALSE(killedJournal.empty());
    // A record as an older build wrote it (the size alone), and one with the
    // digest of the bytes named.
    auto recordOf = [](size_t size) {
        return "{\"size\":" + std::to_string(size) + ",\"name\":\"云端备份\"}";
    };
    auto digestOf = [](size_t size, const std::string& bytes) {
        return "{\"size\":" + std::to_string(size) + ",\"md5\":\"" + digestByOpenssl(bytes) + "\",\"name\":\"云端备份\"}";
    };
    const rt::Value uid = DgCache::getUid(1);
    snapshot();
    struct Case {
        const char* what;
        const char* slotFile;   // "save", "cloud" or null: none
        const char* download;   // null: none
        std::string bytes;
        std::string rec;        // the record beside it; empty: none
        const char* journal;    // the old file's journal left beside the slot
        const char* told;       // what the start told: "completed", "not done" or "nothing"
        const char* start;      // what the start after it finds; null: no slot file
        const char* note;       // the crash log's line names this
        bool setAside;
        bool named;             // the slot takes the record's name
    };
    const Case cases[] = {
        {"a save and a whole sound download", "save", "tmp", cloud, recordOf(cloud.size()), nullptr,
         "completed", "云端|no download|loaded|nothing", "backup put in place", false, true},
        {"a save and a download cut short of its size", "save", "tmp", cloud.substr(0, 3000), recordOf(cloud.size()),
         nullptr, "not done", "阿宝|no download|loaded|nothing", "the slot kept", false, false},
        // Bytes that open as a save, but not as many as the server sent.
        {"a save and a sound download shorter than its size", "save", "tmp", cloud, recordOf(cloud.size() + 4096),
         nullptr, "not done", "阿宝|no download|loaded|nothing", "the slot kept", false, false},
        {"a save and a download of its size that is no save", "save", "tmp", noise, recordOf(noise.size()), nullptr,
         "not done", "阿宝|no download|loaded|nothing", "the slot kept", false, false},
        {"a save and a download without its size (killed before it was known)", "save", "tmp", cloud, "", nullptr,
         "not done", "阿宝|no download|loaded|nothing", "the slot kept", false, false},
        {"a save and a record cut while written", "save", "tmp", cloud, "{\"size\":", nullptr,
         "not done", "阿宝|no download|loaded|nothing", "the slot kept", false, false},
        {"a save, its journal and a whole download", "save", "tmp", cloud, recordOf(cloud.size()), "wal",
         "completed", "云端|no download|loaded|nothing", "backup put in place", false, true},
        {"the backup renamed into place, its record left", "cloud", nullptr, "", recordOf(cloud.size()), nullptr,
         "completed", "云端|no download|loaded|nothing", "the restore finished", false, true},
        {"a record left beside the old save", "save", nullptr, "", recordOf(cloud.size() + 4096), nullptr,
         "nothing", "阿宝|no download|loaded|nothing", "record without its download", false, false},
        {"a save and a whole sound download, its digest recorded", "save", "tmp", cloud,
         digestOf(cloud.size(), cloud), nullptr, "completed", "云端|no download|loaded|nothing", "backup put in place",
         false, true},
        {"a save and a sound download of its size and another digest", "save", "tmp", cloud,
         digestOf(cloud.size(), save), nullptr, "not done", "阿宝|no download|loaded|nothing", "the slot kept", false,
         false},
        {"a save and a record whose digest is none", "save", "tmp", cloud,
         "{\"size\":" + std::to_string(cloud.size()) + ",\"md5\":7,\"name\":\"云端备份\"}", nullptr, "not done",
         "阿宝|no download|loaded|nothing", "the slot kept", false, false},
        {"the backup renamed into place, its digest recorded", "cloud", nullptr, "", digestOf(cloud.size(), cloud),
         nullptr, "completed", "云端|no download|loaded|nothing", "the restore finished", false, true},
        {"the old save of the recorded size beside a record of the backup's digest", "save", nullptr, "",
         digestOf(save.size(), cloud), nullptr, "nothing", "阿宝|no download|loaded|nothing",
         "record without its download", false, false},
        {"no save and a sound download of an older build", nullptr, "tmp", cloud, "", nullptr,
         "completed", "云端|no download|loaded|nothing", "backup put in place", false, false},
        {"no save and a whole download of the older key", nullptr, "tmp", olderKey, recordOf(olderKey.size()),
         nullptr, "completed", "云端|no download|loaded|nothing", "backup put in place", false, true},
        {"no save, the old file's journal and a sound download", nullptr, "tmp", cloud, "", "wal",
         "completed", "云端|no download|loaded|nothing", "backup put in place", false, false},
        {"no save and a download that cannot be read", nullptr, "tmp", noise, "", nullptr, "not done", nullptr, "set aside", true,
         false},
        {"no save and a restore not begun", nullptr, "tmp", "", "", nullptr, "not done", nullptr, "the slot kept", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        DgCache::changeCacheNickname(uid.toString(), 1);
        Pop::resetAll();
        if (!c.slotFile) fs::remove(slot1());
        if (c.slotFile && std::string(c.slotFile) == "cloud") std::ofstream(slot1(), std::ios::binary) << cloud;
        if (c.journal) std::ofstream(slot1() + "-wal", std::ios::binary) << killedJournal;
        if (c.download) std::ofstream(download(), std::ios::binary) << c.bytes;
        if (!c.rec.empty()) std::ofstream(record(), std::ios::binary) << c.rec;
        std::vector<std::string> lines;
        rt::setHandledErrorSink([&lines](const std::string& line) { lines.push_back(line); });
        // The start's file check, as the next start runs it.
        FileDbHelp::create();
        rt::setHandledErrorSink({});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("save slot 1"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.note), std::string::npos) << lines[0];
        bool aside = false;
        for (const auto& e : fs::directory_iterator(dir.path()))
            aside = aside || e.path().filename().string().rfind("bk-download-1.tmp.damaged-", 0) == 0;
        EXPECT_EQ(aside, c.setAside);
        EXPECT_FALSE(exists(record()));
        EXPECT_EQ(DgCache::getUid(1).toString() == "云端备份", c.named);
        EXPECT_EQ(toldOfRestore(), c.told);
        if (c.start) {
            EXPECT_EQ(nextStart(), c.start);
        } else {
            EXPECT_FALSE(fs::exists(slot1()));
            EXPECT_FALSE(exists(download()));
        }
    }
}

// A start while another game has the slot open leaves what a cut restore
// left (its whole download and the record) for a later start, and the
// other game's save as it is; the first start that finds the slot free
// completes the restore.
TEST_F(BkDbReplaceTest, AStartLeavesACutRestoreOfASlotAnotherGameHasOpen) {
    GameDb::close();
    const std::string cloud = renamed(slurp(slot1()), "云端");
    auto inode = [this] {
        struct stat st {};
        return ::lstat(slot1().c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0ull;
    };
    test::OtherGame other;
    ASSERT_TRUE(other.open(1));
    const unsigned long long held = inode();
    std::ofstream(download(), std::ios::binary) << cloud;
    std::ofstream(record(), std::ios::binary)
        << "{\"size\":" + std::to_string(cloud.size()) + ",\"md5\":\"" + digestByOpenssl(cloud) + "\",\"name\":\"云端备份\"}";
    Pop::resetAll();
    FileDbHelp::create();
    EXPECT_EQ(toldOfRestore(), "nothing");
    EXPECT_TRUE(exists(download()) && exists(record())) << "left for a later start";
    EXPECT_EQ(inode(), held);
    ASSERT_TRUE(other.rename("玩着的"));
    ASSERT_TRUE(other.close());
    // The slot is free now.
    Pop::resetAll();
    FileDbHelp::create();
    EXPECT_EQ(toldOfRestore(), "completed");
    EXPECT_FALSE(exists(download()) || exists(record()));
    EXPECT_EQ(nextStart(), "云端|no download|loaded|nothing");
}

// The server's "load_time" is the time of the backup's last download, which
// it records when the request reaches it. The mark of this device's own
// unfinished download (written just before its request) excuses that
// download alone: another download's time counts, and so does any time once
// the mark is past six hours.
TEST_F(BkDbTest, TheMarkOfAnUnfinishedDownloadExcusesThatDownloadAlone) {
    login();
    ctl("{\"put\": {\"1\": \"" + hex("x") + "\"}}");
    const double now = std::floor(game->clock->wallMs() / 1000);
    struct Row {
        const char* what;
        double markAgo;      // seconds before now; negative: no mark
        double loadAfterMark;  // the server's "load_time", seconds after the mark's time
        bool allowed;
        // The mark as an older build wrote it: the device's time alone (ms).
        bool olderMark = false;
    };
    const Row rows[] = {
        {"no mark: a restore an hour ago", -1, 3600, false},
        {"this device's download an hour ago, never completed", 3600, 2, true},
        {"this device's download, the server's clock a minute behind", 3600, -60, true},
        {"another device's restore after this device's download", 7200, 3600, false},
        {"a restore before this device's download, which never reached the server", 3600, -3600, false},
        {"a mark past six hours, the server's time of its download within them", BkDb::_LOAD_CD + 100, 200, false},
        {"this device's download an hour ago, marked by an older build", 3600, 2, true, true},
        {"another device's restore after a download an older build marked", 7200, 3600, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const double mark = now - (r.markAgo < 0 ? 3600 : r.markAgo);
        // The two clocks agree here: the mark's time on the server's clock is
        // the device's.
        rt::Value m = rt::Value::object();
        m.set("at", rt::Value(mark * 1000));
        m.set("server", rt::Value(mark * 1000));
        if (r.olderMark) m = rt::Value(mark * 1000);
        DgCache::cSetData("netbkvoid1", r.markAgo < 0 ? rt::Value(nullptr) : m);
        DgCache::cSetData("netbkload1", rt::Value(nullptr));
        ctl("{\"load_time\": {\"1\": " + std::to_string(static_cast<long long>(mark + r.loadAfterMark)) + "}}");
        // The list fetched again, with the server's time.
        BkDb::resetAll();
        game->frames(50);
        BkDb::getInst().loadList();
        ASSERT_TRUE(until([] { return BkDb::getInst().listData().isArray(); }));
        Pop::resetAll();
        game->frames(50);
        EXPECT_EQ(BkDb::getInst().doloadDb(0), r.allowed);
        EXPECT_EQ(toasted("该存档6小时内只能读取1次"), !r.allowed);
        AlertView::cancel();
    }
}

// The server's clock and the device's minutes apart, either way: this
// device's own unfinished download (the restore refused: the bytes are no
// save) is excused as when they agree, and another device's restore 6
// minutes after it on the server's clock counts. The game learns the
// server's clock from the Date of its answers.
TEST_F(BkDbTest, AnUnfinishedDownloadIsExcusedWhateverTheTwoClocksSay) {
    login();
    const std::string noSave(9000, 'x');
    struct Row {
        double serverAheadMin;
        bool another;  // another device's restore 6 minutes after this one's download
        bool allowed;
    };
    std::vector<Row> rows;
    for (double ahead : {-10.0, -4.0, 4.0, 10.0})
        for (bool another : {false, true}) rows.push_back({ahead, another, !another});
    auto list = [this] {
        BkDb::resetAll();
        game->frames(50);
        BkDb::getInst().loadList();
        ASSERT_TRUE(until([] { return BkDb::getInst().listData().isArray(); }));
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.serverAheadMin) + " min" + (r.another ? ", another device's restore" : ""));
        const long long server = static_cast<long long>(std::floor(game->clock->wallMs() / 1000) + r.serverAheadMin * 60);
        DgCache::cSetData("netbkvoid1", rt::Value(nullptr));
        DgCache::cSetData("netbkload1", rt::Value(nullptr));
        ctl("{\"now\": " + std::to_string(server) + ", \"put\": {\"1\": \"" + hex(noSave) +
            "\"}, \"load_time\": {\"1\": 0}}");
        ASSERT_NO_FATAL_FAILURE(list());
        Pop::resetAll();
        restoreRow0();
        ASSERT_TRUE(toasted("云端存档无法读取,本地存档未改动")) << "the download never became a restore";
        if (r.another) ctl("{\"load_time\": {\"1\": " + std::to_string(server + 360) + "}}");
        ASSERT_NO_FATAL_FAILURE(list());
        Pop::resetAll();
        game->frames(50);
        EXPECT_EQ(BkDb::getInst().doloadDb(0), r.allowed);
        EXPECT_EQ(toasted("该存档6小时内只能读取1次"), !r.allowed);
        AlertView::cancel();
    }
}

TEST_F(BkDbTest, FailedLoginsClearOnlyTheAccountAndNeverLeaveTheStageLocked) {
    DgCache::cSetData("netbksave2", rt::Value(1234.0));
    struct Row {
        const char* user;
        const char* toast;
    };
    for (const Row& r : {Row{"bob", "登陆失败#3\n&lt;b&gt;密码错误&lt;/b&gt;"}, Row{"nodata", "登陆失败#0\nok"}}) {
        SCOPED_TRACE(r.user);
        game->frames(50);
        DgCache::cSetData("zqvuser", rt::Value(r.user));
        DgCache::cSetData("zqvpass", rt::Value("secret"));
        BkDb::getInst().loadList();
        ASSERT_TRUE(until([this, &r] { return toasted(r.toast); }));
        EXPECT_FALSE(BkDb::getInst().loggedIn());
        EXPECT_TRUE(DgCache::cGetData("zqvuser").isNullish());
        EXPECT_TRUE(DgCache::cGetData("zqvpass").isNullish());
        EXPECT_EQ(DgCache::cGetData("netbksave2").toNumber(), 1234.0) << "the slots' stamps stay";
        EXPECT_FALSE(SUIHelp::locked());
    }
    // No peer at the address: "请重试" and the stage free again.
    GameSettings::set("web_api_host", "http://127.0.0.1:1");
    game->frames(50);
    DgCache::cSetData("zqvuser", rt::Value("ana"));
    DgCache::cSetData("zqvpass", rt::Value("pw1"));
    BkDb::getInst().loadList();
    EXPECT_TRUE(SUIHelp::locked());
    ASSERT_TRUE(until([this] { return toasted("请重试"); }));
    EXPECT_FALSE(SUIHelp::locked());
}

}  // namespace
