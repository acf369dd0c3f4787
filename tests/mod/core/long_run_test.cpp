// A game left open for weeks, against the fake game server: the scheduler's
// millisecond timer passes 2^31 (24.8 days) and 2^32 (49.7 days), and the
// online check, the request guard, the verification of paid actions and the
// hill's cool-down still keep their times. Each test is one run whose clock
// goes forward through the moments of the table; every step of a moment
// lies close around it, so a step whose time was cut to 32 bits sees its
// own times on either side of the wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "GamePeer.h"
#include "InGameTest.h"
#include "PeerPump.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameNet.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "rt/io/Json.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/AlertYesNoView.h"

using namespace tw;

namespace {

constexpr int64_t kLongRunMinute = 60000;
constexpr int64_t kLongRun2p31 = int64_t{1} << 31;
constexpr int64_t kLongRun2p32 = int64_t{1} << 32;

// The moments, in the order one run reaches them.
const int64_t kLongRunMoments[] = {kLongRun2p31 - kLongRunMinute, kLongRun2p31 + kLongRunMinute, kLongRun2p32, kLongRun2p32 + kLongRunMinute, int64_t{1} << 33};
// The wraps themselves, for what runs across one.
const int64_t kLongRunWraps[] = {kLongRun2p31, kLongRun2p32, int64_t{1} << 33};

std::string longRunMomentName(int64_t m) {
    if (m == kLongRun2p31) return "2^31 ms";
    if (m == kLongRun2p32) return "2^32 ms";
    if (m == (int64_t{1} << 33)) return "2^33 ms";
    const int64_t base = std::abs(m - kLongRun2p31) <= kLongRunMinute ? kLongRun2p31 : kLongRun2p32;
    return std::string(base == kLongRun2p31 ? "2^31 ms" : "2^32 ms") + (m < base ? " - 1 min" : " + 1 min");
}

class LongRunTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::unique_ptr<peers::GamePeer> peer;
    std::vector<int> logged;  // the command of every game-server request the peer logged

    void start(const std::string& script = "{}") {
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), std::vector<std::string>{"--script", script});
        ASSERT_TRUE(peer->up());
        ServerData::maker = nullptr;
        GameSettings::set("web_api_host", peer->webApiHost());
        game->newGame();
        ASSERT_TRUE(Global::_inited);
        AlertView::queue.clear();
        AlertYesNoView::queue.clear();
        Pop::_insts_list.clear();
    }
    int64_t timer() const { return App::timer->getTime(); }
    // The clock (timer and date alike) forward to the scheduler time `at`:
    // the game idled until then, and its last 400 frames (13.2 s) saw the
    // connection closed after its 40 idle seconds, as an idle game's is.
    // The server's clock follows the device's.
    void idleTo(int64_t at) {
        constexpr int kIdleFrames = 400;
        ASSERT_NO_FATAL_FAILURE(advanceTo(at - kIdleFrames * 33));
        game->frames(kIdleFrames);
        ASSERT_EQ(timer(), at);
        EXPECT_FALSE(Global::net->is_ready()) << "the idle connection closed";
        ASSERT_TRUE(peer->setClock(static_cast<long long>(std::floor(ServerData::deviceNowSec()))));
    }
    // The clock forward to `at` in one frame.
    void advanceTo(int64_t at) {
        ASSERT_GE(at, timer());
        if (at > timer()) game->frame(at - timer());
        ASSERT_EQ(timer(), at);
        ASSERT_TRUE(peer->setClock(static_cast<long long>(std::floor(ServerData::deviceNowSec()))));
    }
    bool pump(const std::function<bool()>& done, int frames = 600) {
        return peers::pumpFrames(done, [this] { game->frame(); }, frames);
    }
    // Frames until the peer logged n requests of the command in all.
    bool peerLogged(int cmd, int n) {
        return pump([&] {
            while (peer->hasLine()) {
                rt::Value v = rt::json::parse(peer->nextLine());
                if (v["cmd"].isNumber()) logged.push_back(v["cmd"].toInt32());
            }
            return std::count(logged.begin(), logged.end(), cmd) >= n;
        });
    }
    int count(int cmd) const { return static_cast<int>(std::count(logged.begin(), logged.end(), cmd)); }
    static bool toastShown(const std::string& text) {
        auto t = shell2::GameRun::toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The server last heard from four days ago: the three-day rule holds
    // the fight at the next resume.
    void lastOnlineDaysAgo(int days) {
        Global::server_data->_login_time_remote.v(
            static_cast<int32_t>(std::floor(ServerData::deviceNowSec())) - days * 24 * 3600);
    }
};

// The online check of a resume after the three-day rule stopped the fight:
// its question's 确定 asks the server (no "稍等3秒再试"), the stage's
// "请稍后N秒" lifts with the answer, and a verification of a paid action
// runs its action. Cut to 32 bits, the timer past 2^31 ms stood below the
// time of the last request, and every request was refused as too soon.
TEST_F(LongRunTest, TheOnlineCheckAndAVerificationGoOutWhateverTheTimerReads) {
    ASSERT_NO_FATAL_FAILURE(start());
    int verified = 0;
    for (int64_t m : kLongRunMoments) {
        SCOPED_TRACE(longRunMomentName(m));
        ASSERT_NO_FATAL_FAILURE(idleTo(m - 3000));
        lastOnlineDaysAgo(4);
        const int asked = count(GameNet::CMD_SERVER_DATA);
        AlertYesNoView::queue.clear();
        Pop::_insts_list.clear();
        rt::NativeApplication::nativeApplication()->simulateSuspend(1000);
        game->frame();
        ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
        EXPECT_EQ(AlertYesNoView::queue.front().text, "每3天至少需要打开狩猎场联网1次才能继续战斗");
        AlertYesNoView::answer(true);
        EXPECT_TRUE(SUIHelp::locked());
        ASSERT_TRUE(pump([] { return PlayerSet::ENABLE_EXP && !SUIHelp::locked(); })) << SUIHelp::lockText();
        EXPECT_FALSE(toastShown(GameNet::TEXT_WAIT));
        EXPECT_TRUE(peerLogged(GameNet::CMD_SERVER_DATA, asked + 1)) << "the online check's request";
        EXPECT_TRUE(Global::checkEnableFight());

        game->frames(40);
        AlertView::queue.clear();
        const int uploads = count(GameNet::CMD_UPLOAD);
        Global::server_data->checkLoginTime([&verified] { ++verified; }, "扫荡");
        ASSERT_EQ(AlertView::queue.size(), 1u);
        AlertView::confirm();
        ASSERT_TRUE(pump([&] { return verified == uploads + 1 && !SUIHelp::locked(); }));
        EXPECT_TRUE(toastShown(ServerData::TEXT_VERIFIED));
        EXPECT_TRUE(peerLogged(GameNet::CMD_UPLOAD, uploads + 1));
        game->frames(40);
    }
}

// A verification the player closed without confirming may be asked for
// again 4 s later, however long the game has run (no upload was ever made):
// the timer cut to 32 bits read as before the run's start, and every later
// ask was "操作太快,请稍等".
TEST_F(LongRunTest, AClosedVerificationMayBeAskedAgainWhateverTheTimerReads) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (int64_t m : {kLongRun2p31 + kLongRunMinute, kLongRun2p32, int64_t{1} << 33}) {
        SCOPED_TRACE(longRunMomentName(m));
        ASSERT_NO_FATAL_FAILURE(advanceTo(m));
        for (int ask = 0; ask < 2; ++ask) {
            AlertView::queue.clear();
            Pop::_insts_list.clear();
            Global::server_data->checkLoginTime([] { ADD_FAILURE() << "no verification was confirmed"; }, "扫荡");
            EXPECT_EQ(AlertView::queue.size(), 1u) << "ask " << ask;
            EXPECT_FALSE(toastShown(ServerData::TEXT_TOO_FAST)) << "ask " << ask;
            AlertView::cancel();
            game->frame(4000);
        }
    }
}

// The request guard measures the time since the last request, across 2^31
// and 2^32 ms as anywhere: 999 ms after a request the next one is refused
// with "稍等3秒再试", 1000 ms after it goes out and the stage unlocks.
TEST_F(LongRunTest, TheRequestGuardCountsTheSameOnEitherSideOfAWrap) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (int64_t m : kLongRunMoments) {
        SCOPED_TRACE(longRunMomentName(m));
        ASSERT_NO_FATAL_FAILURE(idleTo(m - 500));
        const int asked = count(GameNet::CMD_SERVER_DATA);
        Pop::_insts_list.clear();
        Global::server_data->reload(true);
        ASSERT_TRUE(peerLogged(GameNet::CMD_SERVER_DATA, asked + 1));
        ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
        EXPECT_FALSE(toastShown(GameNet::TEXT_WAIT));
        // The reply may have taken frames: the guard counts from the
        // request's own time.
        const int64_t sent = Global::net->_last_time;
        ASSERT_LE(timer(), sent + 999);
        if (timer() < sent + 999) game->frame(sent + 999 - timer());
        Global::server_data->reload(true);
        EXPECT_TRUE(toastShown(GameNet::TEXT_WAIT)) << "999 ms after the request";
        EXPECT_FALSE(SUIHelp::locked());
        Pop::_insts_list.clear();
        game->frame(1);
        Global::server_data->reload(true);
        EXPECT_FALSE(toastShown(GameNet::TEXT_WAIT)) << "1000 ms after the request";
        EXPECT_TRUE(peerLogged(GameNet::CMD_SERVER_DATA, asked + 2));
        EXPECT_TRUE(pump([] { return !SUIHelp::locked(); }));
    }
}

// The hill's cool-down after a refused challenge (20 to 28 s) lasts as long
// across 2^31, 2^32 and 2^33 ms as anywhere (the refusal 5 s before the
// wrap): a challenge within it says "请N秒后再试" and sends nothing, one
// after it goes to the server.
TEST_F(LongRunTest, TheHillsCoolDownLastsItsSecondsAcrossAWrap) {
    const std::string list =
        R"({"body":{"list":[{"name":"青草坡","star":2,"is_vip":0,"min_fight_point":0,)"
        R"("max_fight_point":2000000000,"count":1,"count_max":5}],"pos":0,"prise":300}})";
    std::string opens, refusals;
    for (size_t i = 0; i < std::size(kLongRunWraps); ++i) {
        opens += (i ? "," : "") + list;
        refusals += std::string(i ? "," : "") + R"({"body":{"state":0}},{"body":{"state":0}})";
    }
    ASSERT_NO_FATAL_FAILURE(start(R"({"201":[)" + opens + R"(],"202":[)" + refusals + "]}"));
    PvpHillLogc& hill = *PvpHillLogc::inst;
    for (int64_t m : kLongRunWraps) {
        SCOPED_TRACE(longRunMomentName(m));
        ASSERT_NO_FATAL_FAILURE(idleTo(m - 40000));
        // The server's time known afresh, the seats listed.
        Global::server_data->reload(false);
        ASSERT_TRUE(pump([] { return Global::server_data->server_time_offset_offline() < 60000 && !SUIHelp::locked(); }));
        game->frames(40);
        hill.hill_list = rt::Value::array();
        hill.openView();
        ASSERT_TRUE(pump([&] { return hill.hill_list.length() == 1 && !SUIHelp::locked(); }));
        ASSERT_NO_FATAL_FAILURE(advanceTo(m - 5000));
        const int challenges = count(PvpHillLogc::CMD_CHALLENGE);
        Pop::_insts_list.clear();
        hill.fightSwitch(hill.hill_list[0]);
        ASSERT_TRUE(pump([] { return toastShown(PvpHillLogc::TEXT_INVALID) && !SUIHelp::locked(); }));
        ASSERT_TRUE(peerLogged(PvpHillLogc::CMD_CHALLENGE, challenges + 1));
        Pop::_insts_list.clear();
        game->frames(40);
        hill.fightSwitch(hill.hill_list[0]);
        bool coolDown = false;
        for (int n = 15; n <= 27; ++n) coolDown |= toastShown("请" + std::to_string(n) + "秒后再试");
        EXPECT_TRUE(coolDown) << "a challenge within the cool-down";
        EXPECT_FALSE(SUIHelp::locked());
        game->frame(28000);
        Pop::_insts_list.clear();
        hill.fightSwitch(hill.hill_list[0]);
        EXPECT_TRUE(peerLogged(PvpHillLogc::CMD_CHALLENGE, challenges + 2)) << "a challenge after the cool-down";
        EXPECT_TRUE(pump([] { return toastShown(PvpHillLogc::TEXT_INVALID) && !SUIHelp::locked(); }));
    }
}

}  // namespace
