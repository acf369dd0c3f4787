// The request layer of the loaded game against the fake game server
// (tests/peers/game_peer.py, which signs with Python's MD5 and JSON): the
// address query, the token and session, the stamp, the stage lock, the
// time-outs, the idle close, server errors, broken and mis-signed frames,
// barred saves and outdated clients; and the server-held data it feeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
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
#include "mod/advanture/Advanture.h"
#include "mod/conf/PlayerSet.h"
#include "rt/core/Uncaught.h"
#include "rt/platform/NativeApplication.h"
#include "ui/view/frame/AlertView.h"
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

// An earlier run cached a game server address that is now another
// program's port; the web API fails. Without the launcher's word the cached
// address is tried first (the game's own rule); with it, the server it
// named is used and the other program never sees a connection.
class CachedAddressTest : public GameNetTest {
protected:
    peers::TcpPeer stranger;
    std::vector<rt::Value> got;
    void run(bool named) {
        ASSERT_TRUE(startAtBuiltInAddress({"--address-error"}));
        DgCache::cSetData("serIp", rt::Value("127.0.0.1"));
        DgCache::cSetData("serp", rt::Value(stranger.port()));
        if (named) {
            const std::string web = peer->webApiHost().substr(peer->webApiHost().rfind(':') + 1);
            const std::string word = "web=" + web + " game=" + std::to_string(peer->gamePort());
            ASSERT_EQ(GameSettings::applyLocalServer(word.c_str()), "");
        }
        request(302, got);
    }
};

TEST_F(CachedAddressTest, WithoutTheLaunchersWordTheCachedAddressIsTriedFirst) {
    ASSERT_NO_FATAL_FAILURE(run(false));
    bool reached = false;
    EXPECT_TRUE(pump([&] { return reached = reached || stranger.accept(0); }));
}

TEST_F(CachedAddressTest, WhereTheLauncherNamedTheServerTheCachedAddressIsNotUsed) {
    ASSERT_NO_FATAL_FAILURE(run(true));
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    EXPECT_EQ(net().sport, peer->gamePort());
    EXPECT_FALSE(stranger.accept(0)) << "the cached port got a connection";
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

// The address answer's port is read as its integer: as text or with a
// fraction it names the port and the request goes through; one that would
// wrap into another port (2^32 + the port) names none, and the request ends
// at once with the data-error text.
TEST_F(GameNetTest, TheAddressAnswersPortIsReadAsItsInteger) {
    peers::GamePeer served(test::gameServerKeys());
    ASSERT_TRUE(served.up());
    const double port = served.gamePort();
    struct Case {
        const char* what;
        std::string json;
        bool connects;
    };
    const std::vector<Case> cases = {{"text", "\"" + rt::numberToString(port) + "\"", true},
                                     {"a fraction", rt::numberToString(port + 0.7), true},
                                     {"2^32 + the port", rt::numberToString(4294967296.0 + port), false}};
    const std::string badData = std::string("Err. ") + DgNet::TEXT_BAD_FRAME;
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer = std::make_unique<peers::GamePeer>(
            test::gameServerKeys(),
            std::vector<std::string>{"--address-body", R"({"data":{"host":"127.0.0.1","port":)" + c.json + "}}"});
        ASSERT_TRUE(peer->up());
        wire();
        if (first) game->newGame();
        first = false;
        // The next request asks the web API again.
        net().closeSocket();
        net()._session.reset();
        net().sip.clear();
        Pop::_insts_list.clear();
        std::vector<rt::Value> got;
        request(302, got);
        if (c.connects) {
            ASSERT_TRUE(pump([&] { return got.size() == 1; }));
            EXPECT_EQ(net().sport, served.gamePort());
        } else {
            ASSERT_TRUE(pump([&] { return toastShown(badData); }));
            EXPECT_TRUE(net().sip.empty());
            EXPECT_TRUE(got.empty());
        }
        EXPECT_FALSE(SUIHelp::locked());
        game->frames(40);
    }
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

// ---- the values of the server's replies, field by field -------------------------------

namespace {

// A value a reply field may carry, as JSON text ("" leaves the field out),
// and what the reply reads from it: its integer, or nothing where the field
// is left out (its reading would wrap past 32 bits or lie below zero; a
// clock outside the window).
struct GameNetFieldValue {
    const char* what;
    std::string json;
    std::optional<int32_t> read;
};

// The values every integer field is tried with. 1e400 arrives as Infinity,
// whose integer is 0.
std::vector<GameNetFieldValue> gameNetIntValues() {
    return {{"a fraction", "55.5", 55},
            {"numeric text", R"("66")", 66},
            {"missing", "", 0},
            {"null", "null", 0},
            {"negative", "-5", std::nullopt},
            {"2^31", "2147483648", std::nullopt},
            {"2^32 + 5", "4294967301", std::nullopt},
            {"1e300", "1e300", std::nullopt},
            {"1e400", "1e400", 0},
            {"text", R"("abc")", 0}};
}

// The same for a server clock around the device's (whole seconds), and the
// window's edges with ten minutes to spare for the frames a test runs.
std::vector<GameNetFieldValue> gameNetClockValues(double device) {
    const auto at = [](double s) { return rt::numberToString(s); };
    const auto d = static_cast<int32_t>(device);
    return {{"a fraction", at(device + 0.5), d},
            {"numeric text", "\"" + at(device) + "\"", d},
            {"missing", "", std::nullopt},
            {"null", "null", std::nullopt},
            {"negative", "-5", std::nullopt},
            {"2^31", "2147483648", std::nullopt},
            {"2^32 + 5", "4294967301", std::nullopt},
            {"1e300", "1e300", std::nullopt},
            {"1e400", "1e400", std::nullopt},
            {"text", R"("abc")", std::nullopt},
            {"121 hours ahead", at(device + 121 * 3600.0), std::nullopt},
            {"119 hours ahead", at(device + 119 * 3600.0), d + 119 * 3600},
            {"15 days and 10 minutes behind", at(device - 15 * 86400.0 - 600), std::nullopt},
            {"15 days less 10 minutes behind", at(device - 15 * 86400.0 + 600), d - 15 * 86400 + 600}};
}

using GameNetJsonFields = std::vector<std::pair<std::string, std::string>>;

// A JSON object's text from name/text pairs, with `field` given `json`
// (left out when that is empty).
std::string gameNetJsonWith(const GameNetJsonFields& fields, const std::string& field = "", const std::string& json = "") {
    std::string out = "{";
    for (const auto& [k, v] : fields) {
        const std::string& text = k == field ? json : v;
        if (text.empty()) continue;
        if (out.size() > 1) out += ",";
        out += "\"" + k + "\":" + text;
    }
    return out + "}";
}

// The number a value's JSON text reads as (NaN for none).
double gameNetJsonNumber(const std::string& json) {
    return json.empty() ? std::nan("") : rt::json::parse("[" + json + "]")[0].toNumber();
}

// The server data's own fields of the 302 and the session replies.
struct GameNetDataField {
    const char* name;
    std::vector<GameNetFieldValue> values;
};

}  // namespace

namespace {

// The game started with a fake server that answers as the options say,
// and the crash-log lines of reply values left out gathered.
class ServerDataFieldTest : public GameNetTest {
protected:
    void TearDown() override { rt::setHandledErrorSink({}); }
    // The fake server replaced by one with these options (the game has
    // asked nothing of the first).
    void restartPeer(const std::vector<std::string>& options) {
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), options);
        ASSERT_TRUE(peer->up());
        wire();
        rt::setHandledErrorSink([this](const std::string& line) {
            if (line.rfind("reply #", 0) == 0) notes.push_back(line);
        });
    }
    // Whether a toast said that a reply was refused (the data-error text).
    bool refusedAReply() {
        for (const auto& t : shell2::GameRun::toasts())
            if (t.find(DgNet::TEXT_BAD_FRAME) != std::string::npos) return true;
        return false;
    }
    // Closes the connection as 40 idle seconds do, then opens a session
    // (command 0: the session's reply is the only one). False when the
    // callback did not run.
    bool newSession() {
        net()._last_time = static_cast<int32_t>(App::timer->getTime()) - GameNet::IDLE_MS - 1;
        net().clearNetTick();
        if (net().is_ready()) return false;
        bool called = false;
        net().sendJS(0, rt::Handler::fn([&called] { called = true; }), rt::Value(nullptr), false);
        const bool done = pump([&] { return called || !SUIHelp::locked(); }) && called;
        // Command 0 leaves the stage locked for the request it stands for.
        if (called) net()._flushLockB(0);
        return done;
    }
    // Puts the values the server data holds to marks a reply must replace.
    void markServerData(ServerData& sd, double device) {
        sd.rgold(1234);
        sd.vip_time = 999;
        VIPLogic::vip_time(999);
        sd._login_time_remote.v(static_cast<int32_t>(device) - 1000);
        sd._time_events = std::map<uint32_t, std::shared_ptr<ValueHelp>>{{101, std::make_shared<ValueHelp>(4242)}};
        sd._login_time_memory = 4242000;
        notes.clear();
        Pop::_insts_list.clear();
    }
    // The field's value after the reply: the value read, or the mark it
    // had, or the good value the reply's other fields carry.
    void expectServerData(ServerData& sd, const std::string& field, const GameNetFieldValue& v, double device, int cmd,
                          const rt::Value& savedBefore, bool noteChecked = true) {
        const auto d = static_cast<int32_t>(device);
        auto pick = [&](const char* name, int32_t good, int32_t mark) {
            return field != name ? good : v.read ? *v.read : mark;
        };
        EXPECT_EQ(sd.getRemoteTime(), pick("timestamp", d, d - 1000));
        EXPECT_EQ(sd.vip_time, pick("vip_time", 7200, 999));
        EXPECT_EQ(VIPLogic::vip_time(), pick("vip_time", 7200, 999));
        EXPECT_EQ(sd.rgold(), pick("diamond", 77, 1234));
        const rt::Value saved = GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN);
        if (field == "timestamp" && !v.read)
            EXPECT_TRUE(saved.strictEquals(savedBefore)) << "the saved clock stays";
        else
            EXPECT_EQ(saved.toNumber(), 1000 * (field == "timestamp" ? gameNetJsonNumber(v.json) : device));
        EXPECT_FALSE(refusedAReply());
        if (!noteChecked) return;
        const bool left = !field.empty() && !v.read;
        ASSERT_EQ(notes.size(), left ? 1u : 0u) << (notes.empty() ? "" : notes[0]);
        if (left) {
            EXPECT_NE(notes[0].find("reply #" + std::to_string(cmd) + ": \"" + field + "\""), std::string::npos)
                << notes[0];
        }
    }
    std::vector<std::string> notes;
};

}  // namespace

// The server data of a 302 reply, field by field, against the fake server:
// each value is read as the reply reads it, as its integer (a fraction cut,
// numeric text read; missing, null, text and 1e400, which arrives as
// Infinity, read 0). Only a field whose reading would wrap past 32 bits or
// lie below zero, or a clock outside the window the fight gate plays on,
// is left out, with one crash-log line naming the command and the field:
// its last good value stays (and the saved clock), the rest of the reply
// is taken. No reply is refused: a balance of 55.5 or a clock with a
// fraction refused it whole, and a 1e400 anywhere threw it away.
TEST_F(ServerDataFieldTest, A302ReplyTakesEachFieldAsItsIntegerAndLeavesOutOnlyAHarmfulOne) {
    start();
    ServerData& sd = *Global::server_data;
    const double device = std::floor(ServerData::deviceNowSec());
    const std::vector<GameNetDataField> fields = {
        {"timestamp", gameNetClockValues(device)}, {"vip_time", gameNetIntValues()}, {"diamond", gameNetIntValues()}};
    const GameNetJsonFields good = {{"timestamp", rt::numberToString(device)}, {"vip_time", "7200"}, {"diamond", "77"}};
    std::string script = R"({"302":[{"mode":"normal"})";
    for (const auto& f : fields)
        for (const auto& v : f.values) script += R"(,{"body":)" + gameNetJsonWith(good, f.name, v.json) + "}";
    ASSERT_NO_FATAL_FAILURE(restartPeer({"--script", script + "]}"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    for (const auto& f : fields) {
        for (const auto& v : f.values) {
            SCOPED_TRACE(std::string(f.name) + " " + v.what);
            markServerData(sd, device);
            const rt::Value savedBefore = GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN);
            // As reload() asks, and seeing the reply arrive.
            const size_t n = got.size();
            net().sendJS(302, rt::Handler::fn([&](rt::Value res) {
                got.push_back(res);
                sd._updateTimeDiamond(res);
            }), rt::Value(nullptr), false);
            ASSERT_TRUE(pump([&] { return got.size() == n + 1; }));
            expectServerData(sd, f.name, v, device, 302, savedBefore);
            EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), 4242) << "a 302 reply holds no table";
        }
    }
}

// The same for the session's reply (301), with the server-held table
// ("funcs"): each element's "value" is its integer, and one that would
// wrap or lie below zero is left out alone (the login time held before
// stays); its "func_id" is read as an unsigned integer, 0 (also missing,
// null, text, 1e400) names nothing, and one that would wrap (below zero,
// past 2^32) leaves the element out. A login time of any size that fits
// is taken: a far-future one only asks for a verification before the
// hill's reports, which the player is told.
TEST_F(ServerDataFieldTest, ASessionReplyTakesEachFieldAsItsIntegerAndLeavesOutOnlyAHarmfulOne) {
    start();
    ServerData& sd = *Global::server_data;
    const double device = std::floor(ServerData::deviceNowSec());
    std::vector<GameNetDataField> fields = {{"timestamp", gameNetClockValues(device)},
                                     {"vip_time", gameNetIntValues()},
                                     {"diamond", gameNetIntValues()},
                                     {"value", gameNetIntValues()}};
    fields.back().values.push_back({"2^31 - 1, far in the future", "2147483647", 2147483647});
    struct IdCase {
        const char* what;
        std::string json;
        bool names101;  // the element's value is taken as the login time
        bool note;      // the element is left out with a crash-log line
    };
    const std::vector<IdCase> ids = {{"a fraction", "101.5", true, false},
                                     {"numeric text", R"("101")", true, false},
                                     {"missing", "", false, false},
                                     {"null", "null", false, false},
                                     {"negative", "-5", false, true},
                                     {"2^31", "2147483648", false, false},
                                     {"2^32 + 101", "4294967397", false, true},
                                     {"1e300", "1e300", false, true},
                                     {"1e400", "1e400", false, false},
                                     {"text", R"("abc")", false, false}};
    const GameNetJsonFields element = {{"func_id", "101"}, {"value", "1000"}};
    auto body = [&](const std::string& field, const std::string& json, const std::string& elementField = "") {
        const std::string funcs =
            "[" + (elementField.empty() ? gameNetJsonWith(element, field, json) : gameNetJsonWith(element, elementField, json)) +
            "]";
        const GameNetJsonFields session = {{"state", "0"},         {"session", R"("ses")"}, {"dbver", "155"},
                                    {"timestamp", rt::numberToString(device)},       {"vip_time", "7200"},
                                    {"diamond", "77"},      {"funcs", funcs}};
        return R"({"body":)" + gameNetJsonWith(session, field, json) + "}";
    };
    std::string script = R"({"301":[{"mode":"normal"})";
    for (const auto& f : fields)
        for (const auto& v : f.values) script += "," + body(f.name, v.json);
    for (const auto& c : ids) script += "," + body("", c.json, "func_id");
    ASSERT_NO_FATAL_FAILURE(restartPeer({"--script", script + "]}"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    for (const auto& f : fields) {
        for (const auto& v : f.values) {
            SCOPED_TRACE(std::string(f.name) + " " + v.what);
            markServerData(sd, device);
            const rt::Value savedBefore = GameDb::ext_obj->getTempExtVal(CDbExt::SYS_SERVERTIME_LOGIN);
            ASSERT_TRUE(newSession());
            const std::string name = f.name;
            if (name != "value") {
                expectServerData(sd, name, v, device, 301, savedBefore);
                EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), 1000);
                EXPECT_EQ(sd._login_time_memory, 1000000.0);
                continue;
            }
            expectServerData(sd, "", v, device, 301, savedBefore, false);
            const int32_t login = v.read ? *v.read : 4242;
            EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), login);
            EXPECT_EQ(sd._login_time_memory, 1000.0 * login);
            ASSERT_EQ(notes.size(), v.read ? 0u : 1u);
            if (!v.read) { EXPECT_NE(notes[0].find("reply #301: \"value\""), std::string::npos) << notes[0]; }
        }
    }
    for (const auto& c : ids) {
        SCOPED_TRACE(std::string("func_id ") + c.what);
        markServerData(sd, device);
        ASSERT_TRUE(newSession());
        // Without an element naming 101 the table holds 0 for it.
        EXPECT_EQ(sd.timeEvent(ServerData::FUNC_LOGIN), c.names101 ? 1000 : 0);
        EXPECT_EQ(sd._login_time_memory, c.names101 ? 1000000.0 : 0.0);
        EXPECT_EQ(sd.rgold(), 77);
        ASSERT_EQ(notes.size(), c.note ? 1u : 0u);
        if (c.note) { EXPECT_NE(notes[0].find("reply #301: \"func_id\""), std::string::npos) << notes[0]; }
        EXPECT_FALSE(refusedAReply());
    }
    EXPECT_EQ(sd.timeEvent(static_cast<int32_t>(2147483648u)), std::nullopt) << "the last table has no 2^31";
}

// The session's own fields, each read as the reply reads it. "state" is
// tested as the reply tests it (loose ==: "0" is 0; anything else, also a
// missing one, is an outdated client). "dbver" is its integer: "156" bars
// the save (at 155), and one that would wrap (2^31, 2^32 + 5, 1e300) into
// another version bars nothing, left out with a crash-log line. "session"
// is its text (a number's text); without one (missing, null) no request
// can go: it ends as an unreadable reply does, with a crash-log line, and
// no outdated-client alert. A number as "notice" is no text to show.
TEST_F(ServerDataFieldTest, TheSessionsOwnFieldsAreReadAsTheReplyReadsThem) {
    start();
    enum Outcome { Open, Outdated, Dropped, Barred };
    struct Case {
        std::string what;
        std::string field;
        std::string json;
        Outcome outcome;
        std::string session = "ses";
        bool note = false;
        std::string notice = "";  // the notice shown, if any
    };
    const std::vector<Case> cases = {
        {"state a fraction", "state", "0.5", Outdated},
        {"state numeric text", "state", R"("0")", Open},
        {"state missing", "state", "", Outdated},
        {"state null", "state", "null", Outdated},
        {"state negative", "state", "-5", Outdated},
        {"state 2^31", "state", "2147483648", Outdated},
        {"state 2^32 + 5", "state", "4294967301", Outdated},
        {"state 2^32, whose integer is 0", "state", "4294967296", Outdated},
        {"state 1e300", "state", "1e300", Outdated},
        {"state 1e400", "state", "1e400", Outdated},
        {"state text", "state", R"("abc")", Outdated},
        {"dbver a fraction", "dbver", "155.9", Open},
        {"dbver missing", "dbver", "", Open},
        {"dbver null", "dbver", "null", Open},
        {"dbver negative", "dbver", "-5", Open},
        {"dbver 2^31", "dbver", "2147483648", Open, "ses", true},
        {"dbver 2^32 + 5", "dbver", "4294967301", Open, "ses", true},
        {"dbver 2^32 + 156", "dbver", "4294967452", Open, "ses", true},
        {"dbver 1e300", "dbver", "1e300", Open, "ses", true},
        {"dbver 1e400", "dbver", "1e400", Open},
        {"dbver text", "dbver", R"("abc")", Open},
        {"dbver numeric text above the save's", "dbver", R"("156")", Barred},
        {"session a fraction", "session", "55.5", Open, "55.5"},
        {"session numeric text", "session", R"("66")", Open, "66"},
        {"session missing", "session", "", Dropped, "", true},
        {"session null", "session", "null", Dropped, "", true},
        {"session negative", "session", "-5", Open, "-5"},
        {"session 2^31", "session", "2147483648", Open, "2147483648"},
        {"session 2^32 + 5", "session", "4294967301", Open, "4294967301"},
        {"session 1e300", "session", "1e300", Open, "1e+300"},
        {"session 1e400", "session", "1e400", Open, "Infinity"},
        {"session text", "session", R"("abc")", Open, "abc"},
        {"notice a fraction", "notice", "55.5", Open},
        {"notice numeric text", "notice", R"("66")", Open, "ses", false, "66"},
        {"notice missing", "notice", "", Open},
        {"notice null", "notice", "null", Open},
        {"notice negative", "notice", "-5", Open},
        {"notice 2^31", "notice", "2147483648", Open},
        {"notice 2^32 + 5", "notice", "4294967301", Open},
        {"notice 1e300", "notice", "1e300", Open},
        {"notice 1e400", "notice", "1e400", Open},
        {"notice text", "notice", R"("abc")", Open, "ses", false, "abc"},
    };
    const double device = std::floor(ServerData::deviceNowSec());
    const GameNetJsonFields session = {{"state", "0"},    {"session", R"("ses")"},
                                       {"dbver", "155"},  {"timestamp", rt::numberToString(device)},
                                       {"vip_time", "0"}, {"diamond", "77"},
                                       {"notice", ""}};
    std::string script = R"({"301":[{"mode":"normal"})";
    for (const auto& c : cases) script += R"(,{"body":)" + gameNetJsonWith(session, c.field, c.json) + "}";
    ASSERT_NO_FATAL_FAILURE(restartPeer({"--script", script + "]}"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    game->frames(300);  // the first session's toasts fade
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pop::_insts_list.clear();
        AlertView::queue.clear();
        notes.clear();
        pages.clear();
        net()._has_pop = false;
        PlayerSet::NEED_UPDATE = false;
        const bool opened = newSession();
        EXPECT_EQ(opened, c.outcome == Open);
        EXPECT_FALSE(SUIHelp::locked());
        const bool outdated = !AlertView::queue.empty() &&
                              AlertView::queue.front().text.rfind(GameNet::TEXT_TOO_OLD, 0) == 0;
        EXPECT_EQ(outdated, c.outcome == Outdated);
        EXPECT_EQ(PlayerSet::NEED_UPDATE, c.outcome == Outdated);
        EXPECT_EQ(refusedAReply(), c.outcome == Dropped);
        EXPECT_EQ(net()._db_ver_ban, c.outcome == Barred);
        EXPECT_EQ(toastShown(GameNet::TEXT_SAVE_TOO_OLD), c.outcome == Barred);
        if (c.outcome == Open) { EXPECT_EQ(net()._session.value_or(""), c.session); }
        if (c.outcome == Open) { EXPECT_EQ(Global::server_data->rgold(), 77); }
        // A notice is text: a number is none to show.
        for (const char* shown : {"55.5", "-5", "2147483648", "4294967301", "1e+300", "Infinity", "66", "abc"})
            EXPECT_EQ(onStage(game->stage.get(), shown), c.notice == shown) << shown;
        ASSERT_EQ(notes.size(), c.note ? 1u : 0u) << (notes.empty() ? "" : notes[0]);
        if (c.note) { EXPECT_NE(notes[0].find("reply #301: \"" + c.field + "\""), std::string::npos) << notes[0]; }
        net()._db_ver_ban = false;
        game->frames(300);  // toasts fade
    }
    PlayerSet::NEED_UPDATE = false;
}

// The token's reply (300): the id is its integer (a fraction cut, numeric
// text read, below zero kept as the server's name for the player); 0 (also
// missing, 1e400) is an outdated client; one that would wrap (2^32 + 5
// reads 5, another player) ends the request as an unreadable reply does,
// with a crash-log line, and keeps nothing.
TEST_F(ServerDataFieldTest, TheTokensIdIsReadAsItsIntegerAndOneThatWrapsIsRefused) {
    start();
    struct Case {
        const char* what;
        std::string json;
        std::optional<int32_t> id;  // kept, or none (refused or outdated)
        bool outdated;
    };
    const std::vector<Case> cases = {
        {"a fraction", "1001.5", 1001, false},     {"numeric text", R"("1002")", 1002, false},
        {"negative", "-5", -5, false},             {"2^32 + 5", "4294967301", std::nullopt, false},
        {"1e300", "1e300", std::nullopt, false},   {"1e400", "1e400", std::nullopt, true},
        {"missing", "", std::nullopt, true},       {"text", R"("abc")", std::nullopt, true},
        {"null", "null", std::nullopt, true},      {"2^31", "2147483648", std::nullopt, false},
    };
    std::string script = R"({"300":[{"mode":"normal"})";
    for (const auto& c : cases) script += R"(,{"body":)" + gameNetJsonWith({{"id", c.json}, {"token2", R"("tk")"}}) + "}";
    ASSERT_NO_FATAL_FAILURE(restartPeer({"--script", script + "]}"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    game->frames(300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pop::_insts_list.clear();
        AlertView::queue.clear();
        notes.clear();
        net()._id = 0;
        net()._id_v = nullptr;
        net()._token.reset();
        const bool opened = newSession();
        EXPECT_EQ(opened, c.id.has_value());
        EXPECT_FALSE(SUIHelp::locked());
        EXPECT_EQ(net()._id, c.id.value_or(0));
        if (c.id) { EXPECT_EQ(GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toNumber(), *c.id); }
        EXPECT_EQ(!AlertView::queue.empty(), c.outdated);
        const bool refused = !c.id && !c.outdated;
        EXPECT_EQ(refusedAReply(), refused);
        ASSERT_EQ(notes.size(), refused ? 1u : 0u);
        if (refused) { EXPECT_NE(notes[0].find("reply #300: \"id\""), std::string::npos) << notes[0]; }
        game->frames(300);
    }
}

// The online check against the fake server. Three days and an hour after
// the last server time the resume stops at the alert; "yes" locks the
// stage with "请稍后N秒" and asks the server. Its replies (the session's,
// then the 302) carry a balance of 55.5: read as 55, with the clock taken,
// the gate opens and the lock lifts. Such a reply was refused whole, no
// clock was taken, and the lock stayed for good.
TEST_F(ServerDataFieldTest, TheOnlineCheckLiftsOnReplyWhoseBalanceHasAFraction) {
    start();
    ServerData& sd = *Global::server_data;
    const double last = 1000.0 * sd.getRemoteTime();
    game->clock->advance(static_cast<int64_t>(last + (3 * 24 + 1) * 3600000.0 - 1000.0 * ServerData::deviceNowSec()));
    ASSERT_FALSE(Global::checkEnableFight());
    const std::string now = rt::numberToString(std::floor(ServerData::deviceNowSec()));
    ASSERT_NO_FATAL_FAILURE(restartPeer({"--timestamp", now, "--diamond", "55.5"}));
    AlertYesNoView::queue.clear();
    rt::NativeApplication::nativeApplication()->simulateSuspend(20000);
    game->frame();
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    EXPECT_EQ(AlertYesNoView::queue.front().text, "每3天至少需要打开狩猎场联网1次才能继续战斗");
    AlertYesNoView::answer(true);
    game->frames(20);
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_EQ(SUIHelp::lockText().rfind("请稍后", 0), 0u) << SUIHelp::lockText();
    // The request's own lock lifts with its reply; the check's, at its next
    // look (every 5 s).
    ASSERT_TRUE(pump([] { return PlayerSet::ENABLE_EXP && !SUIHelp::locked(); }, 600));
    EXPECT_EQ(sd.rgold(), 55);
    EXPECT_FALSE(Advanture::paused());
    EXPECT_TRUE(Global::checkEnableFight());
    EXPECT_TRUE(notes.empty());
}

// A network verification runs its action once a reply of its own brought a
// clock: one whose clock is left out (here text) runs nothing and says the
// verification failed, and the player may ask again; one whose balance is
// left out (below zero) but whose clock is taken runs it.
TEST_F(ServerDataFieldTest, AVerificationRunsItsActionOnlyOnAReplyWhoseClockWasTaken) {
    start();
    const std::string now = rt::numberToString(std::floor(ServerData::deviceNowSec()));
    ASSERT_NO_FATAL_FAILURE(restartPeer(
        {"--script", R"({"302":[{"mode":"normal"},{"body":{"timestamp":"abc","diamond":5,"vip_time":0}},)"
                     R"({"body":{"timestamp":)" + now + R"(,"diamond":-5,"vip_time":0}}]})"}));
    std::vector<rt::Value> got;
    request(302, got);
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    ServerData& sd = *Global::server_data;
    int runs = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "clock left out" : "balance left out");
        game->frames(100);
        Pop::_insts_list.clear();
        AlertView::queue.clear();
        notes.clear();
        sd.checkLoginTime([&runs] { ++runs; }, "扫荡");
        ASSERT_EQ(AlertView::queue.size(), 1u);
        AlertView::confirm();
        if (round == 0) {
            ASSERT_TRUE(pump([&] { return toastShown(ServerData::TEXT_VERIFY_FAILED); }));
            EXPECT_EQ(runs, 0);
            EXPECT_EQ(sd.rgold(), 5) << "the rest of the reply is taken";
        } else {
            ASSERT_TRUE(pump([&] { return runs == 1; }));
            EXPECT_TRUE(toastShown(ServerData::TEXT_VERIFIED));
            EXPECT_EQ(sd.rgold(), 5) << "the last good balance stays";
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(round == 0 ? "\"timestamp\"" : "\"diamond\""), std::string::npos) << notes[0];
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
