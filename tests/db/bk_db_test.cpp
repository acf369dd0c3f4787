// The cloud backup against a fake of its web API on 127.0.0.1 (the game in
// process, a real slot file): login by the dialog, list, upload of a copy,
// restore over the slot, the cool-downs, and downloads that must not replace
// a slot (wrong key, an extra table, a trigger, a status other than 200, an
// error answer). Failed logins clear only the account; no error leaves the
// stage locked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "GameRun.h"
#include "PeerPump.h"
#include "Process.h"
#include "TempDir.h"

#include "db/BkDb.h"
#include "db/FileDbHelp.h"
#include "dragon/core/DgCache.h"
#include "dragon/core/DgSqlite.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "rt/net/URLLoader.h"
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
    }
    // An error answer: its message, escaped.
    DgCache::cSetData("netbkload1", rt::Value(nullptr));
    ctl("{\"put\": {\"1\": \"" + hex("{\"code\":7,\"msg\":\"<i>过期</i>\"}") + "\"}}");
    restoreRow0();
    EXPECT_TRUE(toasted("&lt;i&gt;过期&lt;/i&gt;"));
    EXPECT_EQ(slurp(slot1()), good);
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
