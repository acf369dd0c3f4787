// The request layer of the loaded game against the fake game server
// (tests/peers/game_peer.py, which signs with Python's MD5 and JSON): the
// address query, the token and session, the stamp, the stage lock, the
// time-outs, the idle close, server errors, broken and mis-signed frames,
// barred saves and outdated clients; and the server-held data it feeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "GamePeer.h"
#include "InGameTest.h"
#include "App.h"
#include "kit/core/managers/LogManager.h"
#include "PeerPump.h"
#include "TcpPeer.h"
#include "db/CDbExt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbSysSolid.h"
#include "mod/core/GameNet.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/mob/BaseAds.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/VPetEgg.h"
#include "mod/vip/VIPLogic.h"
#include "ui/view/frame/ViewControl.h"
#include "kit/core/components/Label.h"
#include "rt/core/Number.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"

using namespace tw;

namespace {

const std::string kConnectFailedToast = std::string("Err. ") + DgNet::TEXT_CONNECT_FAILED;

class GameNetTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::unique_ptr<peers::GamePeer> peer;
    std::vector<std::string> pages;

    // The fake server with these options, and a new game that reaches it
    // through the web API.
    void start(const std::vector<std::string>& options = {}) {
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), options);
        ASSERT_TRUE(peer->up());
        wire();
        game->newGame();
        ASSERT_TRUE(Global::_inited);
        AlertView::queue.clear();
        AlertYesNoView::queue.clear();
        Pop::_insts_list.clear();
    }
    void wire() {
        ServerData::maker = nullptr;
        GameSettings::set("web_api_host", peer->webApiHost());
        GameNet::openPage = [this](const std::string& url) { pages.push_back(url); };
    }
    GameNet& net() { return *Global::net; }
    // A new game whose built-in address is the peer's own game port, for a
    // peer whose address answer the game cannot take. False when the peer
    // did not start.
    bool startAtBuiltInAddress(std::vector<std::string> args) {
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), std::move(args));
        if (!peer->up()) return false;
        wire();
        GameSettings::set("game_server_host", "127.0.0.1");
        GameSettings::set("game_server_port", std::to_string(peer->gamePort()));
        game->newGame();
        return true;
    }
    // Frames (33 ms each) until done; what the game awaits from the peer
    // comes between two frames, in real time, with the game's clock still.
    bool pump(const std::function<bool()>& done, int frames = 300) {
        return peers::pumpFrames(done, [this] { game->frame(); }, frames);
    }
    // Frames on the manual clock alone, for what only the game's clock ends
    // (time-outs, the idle close): the sockets are still polled every frame,
    // but nothing waits on real time.
    bool clockUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game->frame();
        }
        return done();
    }
    void idleFrames(int n) { game->frames(n); }
    // Until the peer has logged its n-th request of the command since the
    // test began (real time while a reply is owed): after it, a silent peer
    // stays silent, so only the clock is left to wait on.
    bool peerLogged(int cmd, int n = 1) {
        return pump([&] {
            while (peer->hasLine()) readAhead.push_back(note(peer->nextLine()));
            return std::count(loggedCmds.begin(), loggedCmds.end(), cmd) >= n;
        });
    }
    rt::Value line() {
        std::string l;
        if (!readAhead.empty()) {
            l = readAhead.front();
            readAhead.pop_front();
        } else {
            l = note(peer->nextLine());
        }
        if (getenv("TW_NET_TRACE")) fprintf(stderr, "peer: %s\n", l.c_str());
        return rt::json::parse(l);
    }
    std::deque<std::string> readAhead;  // logged lines read by peerLogged, not yet by line()
    std::vector<int> loggedCmds;        // the command of every game-server request logged
    const std::string& note(const std::string& l) {
        rt::Value v = rt::json::parse(l);
        if (v["cmd"].isNumber()) loggedCmds.push_back(v["cmd"].toInt32());
        return l;
    }
    bool toastShown(const std::string& text) {
        auto t = shell2::GameRun::toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    static bool onStage(const rt::DisplayObject* o, const std::string& text) {
        return shell2::GameRun::onStage(o, text);
    }
    bool anyToastMatches(const std::string& re) {
        for (const auto& t : shell2::GameRun::toasts())
            if (std::regex_match(t, std::regex(re))) return true;
        return false;
    }
    // A request whose reply body is recorded.
    bool request(int cmd, std::vector<rt::Value>& into, rt::Value arg = rt::Value(nullptr), bool out = false) {
        return net().sendJS(cmd, rt::Handler::fn([&into](rt::Value v) { into.push_back(v); }), arg, out);
    }
};

}  // namespace

TEST_F(GameNetTest, AFirstRequestFindsTheServerGetsATokenAndASessionAndTheSlotKeepsThem) {
    start();
    std::vector<rt::Value> got;
    request(302, got);
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_EQ(SUIHelp::lockText(), "服务器通信中");
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_EQ(got[0]["diamond"].toNumber(), 88);

    rt::Value q = line();
    EXPECT_EQ(q["http"].toString(), "/v1/");
    EXPECT_EQ(q["query"]["c"].toString(), "gs");
    EXPECT_EQ(q["query"]["app_key"].toString(), GameSettings::get("app_key"));
    rt::Value token = line();
    EXPECT_EQ(token["cmd"].toNumber(), 300);
    EXPECT_EQ(token["flag"].toNumber(), 0);
    EXPECT_EQ(token["req"]["key"].toString(), GameSettings::get("client_key"));
    EXPECT_EQ(token["req"]["version"].toNumber(), 155);
    EXPECT_TRUE(token["req"]["stamp"].isNumber());
    rt::Value session = line();
    EXPECT_EQ(session["cmd"].toNumber(), 301);
    EXPECT_TRUE(session["s_ok"].toBoolean());
    EXPECT_TRUE(session["token_ok"].toBoolean());
    EXPECT_EQ(session["req"]["id"].toNumber(), 1001);
    rt::Value req = line();
    EXPECT_EQ(req["cmd"].toNumber(), 302);
    EXPECT_EQ(req["req"]["id"].toNumber(), 1001);
    EXPECT_EQ(req["req"]["session"].toString(), "ses1");
    EXPECT_TRUE(req["req"]["stamp"].isNumber());

    // The session reply brought the server data.
    EXPECT_TRUE(Global::server_data->_inited);
    EXPECT_EQ(Global::server_data->rgold(), 88);
    // The address that worked is cached.
    EXPECT_EQ(DgCache::cGetData("serIp").toString(), "127.0.0.1");
    EXPECT_EQ(DgCache::cGetData("serp").toNumber(), peer->gamePort());

    // The reopened slot holds the id and the token.
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::net->_id, 1001);
    ASSERT_TRUE(Global::net->_token.has_value());
    EXPECT_EQ(*Global::net->_token, "tok1001");
}

TEST_F(GameNetTest, AfterFortySecondsIdleTheConnectionClosesAndTheNextRequestOpensASessionWithoutAToken) {
    start({"--notice", "今晚<b>维护</b>"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    for (int i = 0; i < 4; ++i) line();
    // The notice is shown once, escaped: its tags stay letters.
    EXPECT_TRUE(onStage(game->stage.get(), "今晚&lt;b&gt;维护&lt;/b&gt;"));
    game->frames(300);  // it fades
    Pop::_insts_list.clear();
    // Idle: the 400-frame check after 40 s without a request closes the
    // connection (the check runs every 13.2 s at 33 ms a frame).
    idleFrames(1000);
    EXPECT_TRUE(net().is_ready());
    idleFrames(800);
    EXPECT_FALSE(net().is_ready());
    EXPECT_FALSE(net()._session.has_value());
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
    rt::Value s = line();
    EXPECT_EQ(s["cmd"].toNumber(), 301);
    EXPECT_EQ(s["conn"].toNumber(), 2);
    EXPECT_EQ(s["req"]["id"].toNumber(), 1001);
    EXPECT_EQ(s["req"]["token"].toString(), "tok1001");
    EXPECT_EQ(line()["cmd"].toNumber(), 302);
    EXPECT_FALSE(onStage(game->stage.get(), "今晚&lt;b&gt;维护&lt;/b&gt;"));
}

TEST_F(GameNetTest, FramesSplitJoinedOrPrecededByAnEmptyFrameAllArrive) {
    start({"--script",
           R"({"302":[{"mode":"normal"},{"mode":"join"},{"mode":"normal"},{"mode":"split41"},{"mode":"empty-before"}]})"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    // Two requests of one command in flight; both replies come in one write.
    request(302, got, rt::Value::object({{"n", rt::Value(1)}}));
    request(302, got, rt::Value::object({{"n", rt::Value(2)}}));
    ASSERT_TRUE(pump([&] { return got.size() == 3; }));
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 4; }));
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 5; }));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(shell2::GameRun::toasts().empty());
}

TEST_F(GameNetTest, ServerErrorsAreToastedAndMisSignedRepliesTimeOut) {
    start({"--script", R"({"302":[{"mode":"normal"},{"mode":"error","desc":"坏了","code":3},{"mode":"baddigest"}]})"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    request(302, got);
    ASSERT_TRUE(pump([&] { return anyToastMatches("Err\\. 坏了\n#302[0-9]{1,3},3"); }));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_FALSE(SUIHelp::locked());
    // A reply with the wrong digest is dropped: it answers the request (its
    // entry goes) but nothing runs until the time-out.
    request(302, got);
    ASSERT_EQ(net().pendingCount(302), 1u);
    ASSERT_TRUE(pump([&] { return net().pendingCount(302) == 0; }));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(SUIHelp::locked());
    ASSERT_TRUE(clockUntil([&] { return toastShown(GameNet::TEXT_TIMEOUT); }, 1000));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_EQ(net().pendingCount(302), 0u);
}

TEST_F(GameNetTest, AFrameOfLengthThreeClosesTheConnectionWithoutALaterTimeOut) {
    start({"--script", R"({"302":[{"mode":"normal"},{"mode":"len3"}]})"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    request(302, got);
    ASSERT_TRUE(pump([&] { return !net().is_ready(); }));
    EXPECT_TRUE(toastShown(kConnectFailedToast));
    EXPECT_FALSE(SUIHelp::locked());
    Pop::_insts_list.clear();
    idleFrames(1000);  // 33 s: past the request's time-out
    EXPECT_FALSE(toastShown(GameNet::TEXT_TIMEOUT));
    // The address stays known: the next request reconnects.
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
}

TEST_F(GameNetTest, SilenceTimesOutAndTheLateStepsAreDropped) {
    start({"--script", R"({"300":[{"mode":"silence"}]})"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(peerLogged(300));
    ASSERT_TRUE(clockUntil([&] { return toastShown(GameNet::TEXT_TIMEOUT); }, 1000));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(got.empty());
    // The same session start works the second time.
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
}

TEST_F(GameNetTest, TheGuardRefusesAPlayerRequestWithinOneSecond) {
    start();
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    game->frames(31);  // > 1000 ms
    EXPECT_TRUE(request(302, got, rt::Value(nullptr), true));
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
    // Just sent: a player's request right after it is refused.
    int32_t before = net()._last_time;
    request(302, got);  // not guarded, moves the mark
    EXPECT_EQ(net()._last_time - before >= 0, true);
    EXPECT_FALSE(request(302, got, rt::Value(nullptr), true));
    EXPECT_TRUE(toastShown(GameNet::TEXT_WAIT));
}

TEST_F(GameNetTest, CommandZeroWithAnOpenSessionCallsBackAndLeavesTheStageUnlocked) {
    start();
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    int called = 0;
    EXPECT_FALSE(net().sendJS(0, rt::Handler::fn([&called] { ++called; }), rt::Value(nullptr), false));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(SUIHelp::locked());
}

TEST_F(GameNetTest, ASaveOlderThanTheServerAcceptsIsBarredAndAsksBeforeOpeningThePage) {
    start({"--dbver", "160"});
    std::vector<int32_t> fullAds;
    int banners = 0;
    BaseAds::adfun_full_show = [&fullAds](int32_t n) { fullAds.push_back(n); };
    BaseAds::adfun_banner_show = [&banners] { ++banners; };
    std::vector<rt::Value> got;
    request(201, got);
    ASSERT_TRUE(pump([&] { return net()._db_ver_ban; }));
    EXPECT_TRUE(toastShown(GameNet::TEXT_SAVE_TOO_OLD));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(fullAds.empty()) << "asked first";
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    AlertYesNoView::answer(true);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], PlayerSet::ENABLE_QQ());
    EXPECT_EQ(fullAds, std::vector<int32_t>{5});
    EXPECT_EQ(banners, 1);
    // A no keeps the page closed; the advertisement comes all the same.
    EXPECT_FALSE(net().checkDbNet(1000));
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    AlertYesNoView::answer(false);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(fullAds, (std::vector<int32_t>{5, 5}));
    // Only 302 and 303 may go out now.
    EXPECT_FALSE(request(201, got));
    EXPECT_FALSE(SUIHelp::locked());
}

TEST_F(GameNetTest, AClientWithoutAnIdIsToldToUpdate) {
    start({"--too-old"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return !AlertView::queue.empty(); }));
    EXPECT_EQ(AlertView::queue.front().text, std::string(GameNet::TEXT_TOO_OLD) + GameSettings::get("update_contact"));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_FALSE(PlayerSet::NEED_UPDATE);
    AlertView::confirm();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], PlayerSet::UPDATE_URL());
    EXPECT_TRUE(got.empty());
}

TEST_F(GameNetTest, ARefusedSessionMarksTheBuildOutdated) {
    start({"--session-state", "2"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return !AlertView::queue.empty(); }));
    EXPECT_EQ(AlertView::queue.front().text, std::string(GameNet::TEXT_TOO_OLD) + GameSettings::get("update_contact"));
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(PlayerSet::NEED_UPDATE);
    EXPECT_TRUE(got.empty());
}

TEST_F(GameNetTest, AFailedAddressQueryFallsBackToTheBuiltInAddress) {
    ASSERT_TRUE(startAtBuiltInAddress({"--address-error"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    EXPECT_EQ(net().sip, "127.0.0.1");
    EXPECT_EQ(net().sport, peer->gamePort());
    // Not from the web API: nothing is cached.
    EXPECT_TRUE(DgCache::cGetData("serIp").isNullish());
}

TEST_F(GameNetTest, AnAddressFromTheWebApiIsCheckedAndCachedOnlyAfterAGoodConnection) {
    // The web API names a port where nothing listens.
    peers::RefusingPort refusing;
    peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(),
                                             std::vector<std::string>{"--address-port", std::to_string(refusing.port())});
    ASSERT_TRUE(peer->up());
    wire();
    game->newGame();
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return toastShown(kConnectFailedToast); }));
    EXPECT_TRUE(DgCache::cGetData("serIp").isNullish());
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_FALSE(GameNet::validAddress("a b", 80));
    EXPECT_FALSE(GameNet::validAddress("h;rm", 80));
    EXPECT_FALSE(GameNet::validAddress("127.0.0.1", 0));
    EXPECT_FALSE(GameNet::validAddress("127.0.0.1", 65536));
    EXPECT_TRUE(GameNet::validAddress("gs.example-1.test", 36542));
}

TEST_F(GameNetTest, TooLongARequestIsRefusedAndNothingIsSent) {
    start();
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    for (int i = 0; i < 4; ++i) line();
    EXPECT_FALSE(request(303, got, rt::Value::object({{"code", rt::Value(std::string(70000, 'a'))}})));
    EXPECT_FALSE(SUIHelp::locked());
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
    EXPECT_EQ(line()["cmd"].toNumber(), 302);
}

// ---- server-held data ---------------------------------------------------------------

TEST_F(GameNetTest, AServerDataReplySetsTheTimeBaseWhichMovesOnForAtMostAMinute) {
    const int32_t stamp = static_cast<int32_t>(peers::GamePeer::kClockStart) + 100;
    start({"--timestamp", std::to_string(stamp), "--vip-time", "3600", "--diamond", "120"});
    ServerData& sd = *Global::server_data;
    // The local time base is whole seconds of the run: 0 reads as "none".
    game->frames(40);
    EXPECT_FALSE(sd.check_inited());
    // The session reply brings the data first, then the 302 reply.
    ASSERT_TRUE(pump([&] { return sd._inited && !SUIHelp::locked(); }));
    EXPECT_EQ(sd.getRemoteTime(), stamp);
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN).toNumber(), 1000.0 * stamp);
    EXPECT_EQ(sd.rgold(), 120);
    EXPECT_EQ(sd.vip_time, 3600);
    EXPECT_TRUE(VIPLogic::is_vip()) << "the server's VIP time reaches the VIP status";
    EXPECT_LE(VIPLogic::vip_time(), 3600);
    EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), 0);
    int32_t base = sd.getServerTimeXSec();
    EXPECT_LE(base - stamp, 1);
    game->frame(30000);
    EXPECT_EQ(sd.getServerTimeXSec(), base + 30);
    game->frame(30000);
    EXPECT_EQ(sd.getServerTimeXSec(), stamp);
    EXPECT_TRUE(sd.check_inited());
}

// A server-data reply whose clock or balance cannot be used is refused
// whole, with the network-error toast naming the command: no time base, no
// saved stamp, no balance, no VIP time, no ready flag. Clocks: missing,
// zero, text, negative, beyond 32 bits, more than 120 hours ahead of the
// device or more than 15 days behind it (the fight gate's own limits: a
// permanent VIP plays 15 days past the last server time); balances:
// missing, negative, beyond 32 bits, text, a fraction.
TEST_F(GameNetTest, AServerDataReplyWithAnUnusableClockOrBalanceIsRefusedWhole) {
    start();
    ServerData& sd = *Global::server_data;
    const double device = std::floor(ServerData::deviceNowSec());
    const std::string now = rt::numberToString(device);
    const std::vector<std::string> bodies = {
        R"({"diamond":55,"vip_time":7200})",
        R"({"timestamp":0,"diamond":55,"vip_time":7200})",
        R"({"timestamp":"soon","diamond":55,"vip_time":7200})",
        R"({"timestamp":-5,"diamond":55,"vip_time":7200})",
        R"({"timestamp":1e20,"diamond":55,"vip_time":7200})",
        R"({"timestamp":2147483647,"diamond":55,"vip_time":7200})",
        R"({"timestamp":)" + rt::numberToString(device + 121 * 3600.0) + R"(,"diamond":55,"vip_time":7200})",
        R"({"timestamp":)" + rt::numberToString(device - 15 * 86400.0 - 1) + R"(,"diamond":55,"vip_time":7200})",
        R"({"timestamp":)" + now + R"(,"vip_time":7200})",
        R"({"timestamp":)" + now + R"(,"diamond":-5,"vip_time":7200})",
        R"({"timestamp":)" + now + R"(,"diamond":-1000000000,"vip_time":7200})",
        R"({"timestamp":)" + now + R"(,"diamond":2147483648,"vip_time":7200})",
        R"({"timestamp":)" + now + R"(,"diamond":"abc","vip_time":7200})",
        R"({"timestamp":)" + now + R"(,"diamond":1.5,"vip_time":7200})",
    };
    sd._inited = false;
    const int32_t remote = sd.getRemoteTime();
    const int32_t local = sd._login_time_local.v();
    const int32_t gold = sd.rgold();
    const rt::Value saved = GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN);
    for (const std::string& body : bodies) {
        Pop::_insts_list.clear();
        sd._updateTimeDiamond(rt::json::parse(body));
        EXPECT_TRUE(toastShown(std::string(ServerData::TEXT_BAD_REPLY) + "\n#302")) << body;
        EXPECT_EQ(sd.rgold(), gold) << body;
        EXPECT_NE(sd.vip_time, 7200) << body;
        EXPECT_FALSE(sd._inited) << body;
        EXPECT_EQ(sd.getRemoteTime(), remote) << body;
        EXPECT_EQ(sd._login_time_local.v(), local) << body;
        EXPECT_TRUE(GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN).strictEquals(saved)) << body;
    }
    // 120 hours ahead, and 15 days behind (a device that fast still lets a
    // permanent VIP play), are still the device's clock.
    sd._updateTimeDiamond(rt::json::parse(R"({"timestamp":)" + rt::numberToString(device + 119 * 3600.0) +
                                          R"(,"diamond":2147483647,"vip_time":7200})"));
    EXPECT_TRUE(sd._inited);
    EXPECT_EQ(sd.rgold(), 2147483647);
    const double fifteenDays = std::ceil(ServerData::deviceNowSec() - 15 * 86400.0);
    for (double stamp : {device + 120 * 3600.0, device - 121 * 3600.0, fifteenDays}) {
        sd._inited = false;
        sd._updateTimeDiamond(rt::json::parse(R"({"timestamp":)" + rt::numberToString(stamp) +
                                              R"(,"diamond":56,"vip_time":7200})"));
        EXPECT_TRUE(sd._inited) << stamp - device;
        EXPECT_EQ(sd.getRemoteTime(), stamp) << stamp - device;
    }
}

// The VIP time of a server-data reply and the login time the session's
// table holds (func 101) are checked with its clock and balance, against
// the fake server. A VIP time that is missing, negative, text or beyond 32
// bits refuses the session's and the 302 reply whole, with the
// network-error toast naming each: no balance, no VIP status, no time base,
// no table. A login time that is negative, a fraction, text, beyond 32 bits
// or more than 120 hours ahead of the device's clock refuses the session's
// data (the 302 reply, which holds no login time, is still taken): no
// table, no login time. A permanent VIP's time (2^31 - 1), a VIP time with
// a fraction (read as its integer, as the reply always read it), a login
// time of 0 (none recorded), one years old and one 119 hours ahead are
// taken.
TEST_F(GameNetTest, AServerDataReplyWithAnUnusableVipOrLoginTimeIsRefusedWhole) {
    const std::string ahead121 = std::to_string(peers::GamePeer::kClockStart + 121 * 3600);
    const std::string ahead119 = std::to_string(peers::GamePeer::kClockStart + 119 * 3600);
    struct Case {
        std::string name;
        std::vector<std::string> options;
        // What is refused: the VIP time (both replies), the login time (the
        // session's data only), or nothing.
        enum { Vip, Login, None } refused;
        double vip = 0;
        double login = 0;
    };
    const std::vector<Case> cases = {
        {"VIP time missing", {"--omit", "vip_time"}, Case::Vip},
        {"VIP time negative", {"--vip-time", "-5"}, Case::Vip},
        {"VIP time a fraction, read as its integer", {"--vip-time", "7200.9"}, Case::None, 7200},
        {"VIP time text", {"--vip-time", R"("abc")"}, Case::Vip},
        {"VIP time beyond 32 bits", {"--vip-time", "2147483648"}, Case::Vip},
        {"VIP time 1e20", {"--vip-time", "1e20"}, Case::Vip},
        {"login time negative", {"--login-value", "-5"}, Case::Login},
        {"login time a fraction", {"--login-value", "1700000000.5"}, Case::Login},
        {"login time text", {"--login-value", R"("abc")"}, Case::Login},
        {"login time beyond 32 bits", {"--login-value", "2147483648"}, Case::Login},
        {"login time far in the future", {"--login-value", "2147483647"}, Case::Login},
        {"login time 121 hours ahead", {"--login-value", ahead121}, Case::Login},
        {"permanent VIP", {"--vip-time", "2147483647"}, Case::None, 2147483647},
        {"no login recorded", {"--login-value", "0"}, Case::None, 0, 0},
        {"login years ago", {"--login-value", "1000000000"}, Case::None, 0, 1000000000},
        {"login 119 hours ahead", {"--login-value", ahead119}, Case::None, 0, std::stod(ahead119)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.reset();
        game.reset();
        game = std::make_unique<shell2::GameRun>(dir.path() + "/" + std::to_string(&c - cases.data()));
        start(c.options);
        ServerData& sd = *Global::server_data;
        game->frames(40);
        sd.check_inited();
        // The session's reply, then the reply of the 302 that asked for it.
        ASSERT_TRUE(peerLogged(302));
        ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
        const std::string refused = std::string(ServerData::TEXT_BAD_REPLY) + "\n#";
        EXPECT_EQ(toastShown(refused + "301"), c.refused != Case::None);
        EXPECT_EQ(toastShown(refused + "302"), c.refused == Case::Vip);
        if (c.refused == Case::Vip) {
            EXPECT_FALSE(sd._inited);
            EXPECT_EQ(sd.rgold(), 0);
            EXPECT_FALSE(VIPLogic::is_vip());
            EXPECT_EQ(sd._login_time_local.v(), 0) << "no time base";
        } else {
            EXPECT_TRUE(sd._inited);
            EXPECT_EQ(sd.rgold(), 88);
            EXPECT_EQ(sd.vip_time, c.vip);
            EXPECT_EQ(VIPLogic::is_vip(), c.vip > 0);
        }
        if (c.refused == Case::None) {
            EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), c.login);
            EXPECT_EQ(sd._login_time_memory, 1000.0 * c.login);
        } else {
            EXPECT_FALSE(sd.timeEvent(ServerData::FUNC_LOGIN).has_value()) << "no table";
            EXPECT_TRUE(std::isnan(sd._login_time_memory)) << "no login time";
        }
    }
}

// Training a blueprint asks for the network check first and trains once the
// server confirmed; the stone screens' back step goes to the previous screen.
TEST_F(GameNetTest, TrainingABlueprintRunsTheNetworkCheckAndBackGoesBack) {
    start({"--login-value", "1700000000"});
    auto egg = PetEggCtl::getInst().createEggByNpc(10001, 2, 0, rt::Value::array({3, 3}));
    ASSERT_TRUE(egg);
    PetEggCtl::getInst().preStartTrain(egg, {});
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "该功能\n\n需要1次网络验证");
    EXPECT_FALSE(PetEggCtl::checkEggStartTrain(egg)) << "nothing trained before the check";
    AlertView::confirm();
    ASSERT_TRUE(pump([&] { return PetEggCtl::checkEggStartTrain(egg); }));
    EXPECT_TRUE(toastShown(ServerData::TEXT_VERIFIED));

    const int home = ViewControl::cur_view();
    ViewControl::switchView(ViewControl::VIEW_FIGHT);
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);
    ASSERT_TRUE(PetEggCtl::viewPop);
    PetEggCtl::viewPop();
    EXPECT_EQ(ViewControl::cur_view(), home);
}

TEST_F(GameNetTest, TheServerValueTableIgnoresIdZeroAndDefaultsTheLoginTime) {
    start();
    ServerData& sd = *Global::server_data;
    sd._updateTimeEvents(rt::json::parse(R"({"funcs":[{"func_id":0,"value":5},null,{"func_id":7,"value":9}]})"));
    EXPECT_EQ(sd.timeEvent(7), 9);
    EXPECT_FALSE(sd.timeEvent(0).has_value());
    EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), 0);
    EXPECT_EQ(sd._login_time_memory, 0);
    // Without "funcs" the table stays.
    sd._updateTimeEvents(rt::json::parse("{}"));
    EXPECT_EQ(sd.timeEvent(7), 9);
    // Before any reply of this run the offset asks the server.
    EXPECT_EQ(sd.server_time_offset(), 99999999);
}

TEST_F(GameNetTest, ANetworkVerificationUploadsTheLoginTimeAndRunsItsActionOnce) {
    start({"--login-value", "1700000000"});
    ServerData& sd = *Global::server_data;
    int runs = 0;
    sd.checkLoginTime([&runs] { ++runs; }, "扫荡");
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "扫荡\n\n需要1次网络验证");
    AlertView::confirm();
    ASSERT_TRUE(pump([&] { return runs == 1; }));
    EXPECT_TRUE(toastShown(ServerData::TEXT_VERIFIED));
    EXPECT_TRUE(sd.isDbCheckTimeOk());
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVER_CHECK_TIME).toNumber(), 1000.0 * sd.getRemoteTime());
    // A second successful upload runs nothing more.
    sd._do_upload();
    ASSERT_EQ(net().pendingCount(501), 1u);
    ASSERT_TRUE(pump([&] { return net().pendingCount(501) == 0; }));
    EXPECT_TRUE(peerLogged(501, 2));
    EXPECT_EQ(runs, 1);
}

TEST_F(GameNetTest, ARefusedUploadDoesNotBlockTheNextVerification) {
    start({"--script", R"({"501":[{"mode":"normal","body":{"state":1}}]})"});
    ServerData& sd = *Global::server_data;
    int runs = 0;
    sd.checkLoginTime([&runs] { ++runs; }, "训练");
    AlertView::confirm();
    ASSERT_TRUE(pump([&] { return toastShown(ServerData::TEXT_VERIFY_FAILED); }));
    EXPECT_EQ(runs, 0);
    game->frames(100);
    Pop::_insts_list.clear();
    sd.checkLoginTime([&runs] { ++runs; }, "训练");
    EXPECT_FALSE(toastShown(ServerData::TEXT_TOO_FAST));
    ASSERT_EQ(AlertView::queue.size(), 1u);
    AlertView::confirm();
    ASSERT_TRUE(pump([&] { return runs == 1; }));
}

TEST_F(GameNetTest, AVerificationAskedAgainWhileOneIsInFlightIsTooFast) {
    start({"--script", R"({"501":[{"mode":"silence"}]})"});
    ServerData& sd = *Global::server_data;
    sd.checkLoginTime([] {}, "a");
    AlertView::confirm();
    ASSERT_TRUE(pump([&] { return static_cast<bool>(sd._inited_cb); }));
    ASSERT_TRUE(peerLogged(501));
    AlertView::queue.clear();
    sd.checkLoginTime([] {}, "b");
    EXPECT_TRUE(toastShown(ServerData::TEXT_TOO_FAST));
    EXPECT_TRUE(AlertView::queue.empty());
    // An upload that never answers holds nothing back for long.
    idleFrames(1900);
    sd.checkLoginTime([] {}, "c");
    EXPECT_EQ(AlertView::queue.size(), 1u);
}

// The address answer is read up to 64 KiB: a longer one (here 10 MB) fails
// as the load does, so the request goes on to the built-in address, and no
// more than the limit is held.
TEST_F(GameNetTest, AnAddressAnswerOverItsLimitIsRefusedAndTheBuiltInAddressIsUsed) {
    ASSERT_TRUE(startAtBuiltInAddress({"--address-size", "10485760"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    int refused = 0;
    for (const auto& l : App::log->lines())
        if (l.find("answer larger than 65536 bytes") != std::string::npos) ++refused;
    EXPECT_EQ(refused, 2);  // the query and its one retry
    EXPECT_EQ(net().sport, peer->gamePort());
    EXPECT_TRUE(DgCache::cGetData("serIp").isNullish());
}

// An address answer that names no usable address ends the request at once
// with the data-error text, once: no time-out toast follows, and the next
// request asks the web API again.
TEST_F(GameNetTest, AnUnusableAddressAnswerIsToldAtOnceAndOnce) {
    const std::string badData = std::string("Err. ") + DgNet::TEXT_BAD_FRAME;
    struct Case {
        const char* what;
        std::vector<std::string> options;
    };
    const std::vector<Case> cases = {
        {"port 70000", {"--address-body", R"({"data":{"host":"127.0.0.1","port":70000}})"}},
        {"NUL in the host", {"--address-body", R"({"data":{"host":"127.0.0.1\u0000x","port":36542}})"}},
        {"50,000-deep nesting", {"--address-deep", "50000"}},
        {"not JSON", {"--address-body", "<html>"}},
        {"no data", {"--address-body", R"({"host":"127.0.0.1","port":36542})"}},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), c.options);
        ASSERT_TRUE(peer->up());
        wire();
        if (first) game->newGame();
        first = false;
        Pop::_insts_list.clear();
        std::vector<rt::Value> got;
        request(302, got);
        ASSERT_TRUE(pump([&] { return toastShown(badData); }));
        EXPECT_FALSE(SUIHelp::locked());
        EXPECT_TRUE(net().sip.empty());
        Pop::_insts_list.clear();
        idleFrames(1000);  // 33 s: past the address query's time-out
        EXPECT_TRUE(shell2::GameRun::toasts().empty());
        EXPECT_TRUE(got.empty());
    }
}

// A game-server reply that cannot be read (bytes that are no UTF-8) ends
// its request at once with the data-error text, a session reply too; no
// time-out toast follows and the next request is answered.
TEST_F(GameNetTest, AReplyThatIsNoUtf8IsToldAtOnceAsADataError) {
    const std::string badData = std::string("Err. ") + DgNet::TEXT_BAD_FRAME;
    start({"--script", R"({"301":[{"mode":"badutf8"}],"302":[{"mode":"badutf8"}]})"});
    std::vector<rt::Value> got;
    for (const char* step : {"the session reply", "the request's reply"}) {
        SCOPED_TRACE(step);
        request(302, got);
        ASSERT_TRUE(pump([&] { return toastShown(badData); }));
        EXPECT_FALSE(SUIHelp::locked());
        EXPECT_TRUE(got.empty());
        Pop::_insts_list.clear();
        idleFrames(1000);  // 33 s: past every time-out
        EXPECT_TRUE(shell2::GameRun::toasts().empty());
    }
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
}

// Replies nobody asked for are told once a connection, not once a frame.
TEST_F(GameNetTest, AStreamOfRepliesNobodyAskedForIsToldOnce) {
    start({"--script", R"({"302":[{"mode":"normal"},{"mode":"flood","cmd":999,"count":800}]})"});
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    request(302, got);
    // The 800 frames come before the reply on the same stream.
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
    auto t = shell2::GameRun::toasts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Err. #999 e"), 1) << ::testing::PrintToString(t);
    EXPECT_FALSE(SUIHelp::locked());
}
