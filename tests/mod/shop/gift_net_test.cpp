// Gift codes and a diamond purchase against the fake game server on
// 127.0.0.1: the code the player typed arrives cleaned, the reward row the
// server answers with is granted, and a charged effect runs its callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GamePeer.h"
#include "GameRun.h"
#include "PeerPump.h"
#include "Process.h"
#include "TempDir.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftCode.h"
#include "mod/log/Pop.h"
#include "mod/rshop/RShopLogic.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "ui/SUIHelp.h"

using namespace tw;

namespace {

class GiftNetTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    peers::Child server;

    // Starts the fake server with the given reply script and points the
    // game's settings at it.
    bool startServer(const std::string& script) {
        if (!peers::haveProgram("python3")) return false;
        if (!server.start({"python3", TW_SOURCE_DIR "/tests/peers/game_peer.py", "--request-key",
                           GameSettings::get("net_request_key"), "--reply-key1", GameSettings::get("net_reply_key1"),
                           "--reply-key2", GameSettings::get("net_reply_key2"), "--app-key",
                           GameSettings::get("app_key"), "--script", script, "--clock-start",
                           std::to_string(peers::GamePeer::kClockStart)}))
            return false;
        const std::string ports = server.readLine();
        const auto space = ports.find(' ');
        if (space == std::string::npos) return false;
        GameSettings::set("web_api_host", "http://127.0.0.1:" + ports.substr(0, space));
        GameSettings::set("game_server_host", "127.0.0.1");
        GameSettings::set("game_server_port", ports.substr(space + 1));
        return true;
    }
    // Frames until done(); what the game awaits from the server comes
    // between two frames, in real time, with the game's clock still.
    bool runUntil(const std::function<bool()>& done) {
        return peers::pumpFrames(done, [this] { game->frame(); }, 600);
    }
    // The next logged request of the command (the server logs each one).
    rt::Value request(int cmd) {
        for (int i = 0; i < 50; ++i) {
            const std::string line = server.readLine();
            if (line.empty()) break;
            rt::Value v = rt::json::parse(line);
            if (v["cmd"].toNumber() == cmd) return v["req"];
        }
        return rt::Value(nullptr);
    }
};

TEST_F(GiftNetTest, TypedCodeIsSentCleanedAndItsRowGranted) {
    if (!startServer(R"({"303":[{"body":{"state":1,"type":19994,"subtype":0,"val":3}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    const int32_t before = ExtGlobal::ex_quick_fight();
    game->frames(40);  // past the request layer's one-second guard after loading
    GiftCode().getGift("ab-12 CD!");
    ASSERT_TRUE(runUntil([before] { return ExtGlobal::ex_quick_fight() == before + 3; }));
    EXPECT_EQ(request(303)["code"].toString(), "ab12CD");
}

TEST_F(GiftNetTest, AChargedEffectRunsItsCallbackOnce) {
    if (!startServer(R"({"402":[{"body":{"state":0,"diamond":40,"content":[]}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    Global::server_data->_inited = true;
    Global::server_data->rgold(100);
    int applied = 0;
    RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::FLUSH_TOWER);
    ASSERT_TRUE(runUntil([] { return Global::server_data->rgold() == 40; }));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(request(402)["merchandise_id"].toNumber(), RShopLogic::FLUSH_TOWER);
}

// ---- hostile purchase replies ----------------------------------------------------

// A purchase reply's balance is checked before anything of it is used: a
// balance that is negative, beyond 32 bits, missing or text refuses the
// reply with the network-error toast naming the command. The reward rows
// of the same reply are not paid, the bought effect does not run and the
// balance stays as it was.
class PurchaseBalanceTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::unique_ptr<peers::GamePeer> peer;

    bool pump(const std::function<bool()>& done, int rounds = 600) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            rt::net::waitForActivity(10);
            game->frame();
        }
        return done();
    }
    static bool toasted(const std::string& text) {
        auto t = shell2::GameRun::toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

TEST_F(PurchaseBalanceTest, ARefusedBalancePaysNothingAndRunsNothing) {
    const std::vector<std::string> balances = {R"("diamond":-5,)", R"("diamond":-1000000000,)",
                                               R"("diamond":2147483648,)", "", R"("diamond":"abc",)"};
    // Each balance twice: once for a bought effect, once for a catalogue good.
    std::string script = R"({"402":[)";
    for (int round = 0; round < 2; ++round)
        for (const auto& b : balances)
            script += R"({"body":{)" + b + R"("state":0,"content":[{"type":19994,"subtype":0,"val":3}]}},)";
    script += R"({"body":{"diamond":40,"state":0,"content":[{"type":19994,"subtype":0,"val":3}]}}]})";
    peer = std::make_unique<peers::GamePeer>(
        std::vector<std::string>{GameSettings::get("net_request_key"), GameSettings::get("net_reply_key1"),
                                 GameSettings::get("net_reply_key2"), GameSettings::get("app_key")},
        std::vector<std::string>{"--script", script});
    ASSERT_TRUE(peer->up());
    ServerData::maker = nullptr;
    GameSettings::set("web_api_host", peer->webApiHost());
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    game->frames(40);
    Global::server_data->check_inited();
    // The session's data, then the reply of the request that asked for it.
    ASSERT_TRUE(pump([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
    Global::server_data->rgold(100000);
    const int32_t quick = ExtGlobal::ex_quick_fight();
    const std::string refused = std::string(ServerData::TEXT_BAD_REPLY) + "\n#402";
    int applied = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& b : balances) {
            SCOPED_TRACE((round == 0 ? "effect " : "good ") + b);
            Pop::_insts_list.clear();
            if (round == 0)
                RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
            else
                RShopLogic::getInst().buyRProduct(31);
            ASSERT_TRUE(pump([&] { return toasted(refused); }));
            EXPECT_EQ(applied, 0);
            EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick);
            EXPECT_EQ(Global::server_data->rgold(), 100000);
        }
    }
    // A balance in range: paid out, the effect runs, the balance is the new one.
    RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
    ASSERT_TRUE(pump([&] { return applied == 1; }));
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
    EXPECT_EQ(Global::server_data->rgold(), 40);
}

}  // namespace
