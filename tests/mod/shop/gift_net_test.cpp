// Gift codes and a diamond purchase against the fake game server on
// 127.0.0.1: the code the player typed arrives cleaned, the reward row the
// server answers with is granted, and a charged effect runs its callback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameRun.h"
#include "PeerPump.h"
#include "Process.h"
#include "TempDir.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftCode.h"
#include "mod/rshop/RShopLogic.h"
#include "rt/io/Json.h"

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
                           GameSettings::get("app_key"), "--script", script}))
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

}  // namespace
