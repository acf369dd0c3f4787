// Gift codes and a diamond purchase against the fake game server on
// 127.0.0.1: the code the player typed arrives cleaned, the reward row the
// server answers with is granted, and a charged effect runs its callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InGameTest.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftCode.h"
#include "mod/log/Pop.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/vip/VIPLogic.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/ViewControl.h"

using namespace tw;

namespace {

// The game starts in each test, once the server is up.
class GiftNetTest : public test::InGameTest {
protected:
    void SetUp() override {}
};

TEST_F(GiftNetTest, TypedCodeIsSentCleanedAndItsRowGranted) {
    if (!startServer(R"({"303":[{"body":{"state":1,"type":19994,"subtype":0,"val":3}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    ASSERT_NO_FATAL_FAILURE(startNewGame(false));
    const int32_t before = ExtGlobal::ex_quick_fight();
    game->frames(40);  // past the request layer's one-second guard after loading
    GiftCode().getGift("ab-12 CD!");
    ASSERT_TRUE(runUntil([before] { return ExtGlobal::ex_quick_fight() == before + 3; }));
    EXPECT_EQ(request(303)["code"].toString(), "ab12CD");
}

TEST_F(GiftNetTest, AChargedEffectRunsItsCallbackOnce) {
    if (!startServer(R"({"402":[{"body":{"state":0,"diamond":40,"content":[]}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    ASSERT_NO_FATAL_FAILURE(startNewGame(false));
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
class PurchaseBalanceTest : public test::InGameTest {
protected:
    void SetUp() override {}
    // Starts the fake server with the reply script, makes a new game and
    // waits for the session's server data.
    void startWith(const std::string& script) {
        ASSERT_TRUE(startServer(script));
        ServerData::maker = nullptr;
        ASSERT_NO_FATAL_FAILURE(startNewGame(false));
        game->frames(40);
        Global::server_data->check_inited();
        // The session's data, then the reply of the request that asked for it.
        ASSERT_TRUE(runUntil([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
    }
    // Whether the game sent a request of the command (the peer logs each).
    bool sent(int cmd) {
        bool found = false;
        while (peer->hasLine())
            if (rt::json::parse(peer->nextLine())["cmd"].toNumber() == cmd) found = true;
        return found;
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
    peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), std::vector<std::string>{"--script", script});
    ASSERT_TRUE(peer->up());
    ServerData::maker = nullptr;
    GameSettings::set("web_api_host", peer->webApiHost());
    ASSERT_NO_FATAL_FAILURE(startNewGame(false));
    game->frames(40);
    Global::server_data->check_inited();
    // The session's data, then the reply of the request that asked for it.
    ASSERT_TRUE(runUntil([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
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
            ASSERT_TRUE(runUntil([&] { return toasted(refused); }));
            EXPECT_EQ(applied, 0);
            EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick);
            EXPECT_EQ(Global::server_data->rgold(), 100000);
        }
    }
    // A balance in range: paid out, the effect runs, the balance is the new one.
    RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
    ASSERT_TRUE(runUntil([&] { return applied == 1; }));
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
    EXPECT_EQ(Global::server_data->rgold(), 40);
}

// A reward row's VIP time, of a gift code's reply (303) or of a purchase's
// rows (402), is checked with the reply before anything of it is paid: a
// VIP time beyond 32 bits (2147483648; 4294970896, which wraps to one hour;
// 1e20, which wraps to 52 years; the same as text) refuses the reply with
// the network-error toast naming the command. The row's goods are not paid,
// the VIP time stays, a purchase's sound first row is not paid either, its
// effect does not run and the balance stays. Then a gift row with 7200 and a
// purchase row without a VIP time are paid.
TEST_F(PurchaseBalanceTest, ARewardRowWithAWrappingVipTimePaysNothing) {
    // Beyond 32 bits the row's integer read would wrap (4294970896 to an
    // hour, 1e20 to "永久VIP"): refused. Below zero, a fraction or text
    // are read as the row's rules read them (-5 and "abc" change nothing,
    // 1.5 is 1 second): paid.
    struct Case {
        std::string vip;
        bool refused;
        int32_t vipAfter;  // the row's integer read, taken when above the current 0
    };
    const std::vector<Case> cases = {{"2147483648", true, 0}, {"4294970896", true, 0}, {"1e20", true, 0},
                                     {R"("4294970896")", true, 0}, {"-4294963696", true, 0}, {"-5", false, 0},
                                     {"1.5", false, 1}, {R"("abc")", false, 0}};
    std::string gifts = R"({"303":[)";
    std::string buys = R"("402":[)";
    for (const auto& c : cases) {
        gifts += R"({"body":{"state":1,"type":101,"subtype":0,"val":100,"vip_time":)" + c.vip + "}},";
        buys += R"({"body":{"diamond":40,"state":0,"content":[{"type":19994,"subtype":0,"val":3},)"
                R"({"type":101,"subtype":0,"val":100,"vip_time":)" +
                c.vip + "}]}},";
    }
    gifts += R"({"body":{"state":1,"type":101,"subtype":0,"val":100,"vip_time":7200}}],)";
    buys += R"({"body":{"diamond":40,"state":0,"content":[{"type":19994,"subtype":0,"val":3}]}}]})";
    ASSERT_NO_FATAL_FAILURE(startWith(gifts + buys));
    ASSERT_EQ(VIPLogic::vip_time(), 0);
    int applied = 0;
    for (const bool gift : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE((gift ? "gift code, VIP time " : "purchase, VIP time ") + c.vip);
            game->frames(40);  // past the request layer's one-second guard
            Pop::_insts_list.clear();
            GiftCode::_last_click = 0;
            Global::server_data->rgold(100000);
            VIPLogic::vip_time(0);
            const int32_t quick = ExtGlobal::ex_quick_fight();
            const int32_t gold = GlobalGold::gold();
            const int before = applied;
            if (gift)
                GiftCode().getGift("abc123");
            else
                RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
            if (c.refused) {
                const std::string refused = std::string(ServerData::TEXT_BAD_REPLY) + (gift ? "\n#303" : "\n#402");
                ASSERT_TRUE(runUntil([&] { return toasted(refused); }));
                EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick) << "nothing paid";
                // The home screen's idle fights earn a few coins meanwhile.
                EXPECT_LT(GlobalGold::gold() - gold, 100) << "the row's 100 coins not paid";
                EXPECT_EQ(applied, before);
                EXPECT_EQ(Global::server_data->rgold(), 100000);
            } else {
                ASSERT_TRUE(runUntil([&] { return GlobalGold::gold() >= gold + 100; })) << "the row's coins paid";
                if (!gift) {
                    ASSERT_TRUE(runUntil([&] { return applied == before + 1; }));
                    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
                    EXPECT_EQ(Global::server_data->rgold(), 40);
                }
            }
            EXPECT_EQ(VIPLogic::vip_time(), c.vipAfter);
        }
        if (gift) {
            VIPLogic::vip_time(0);
            game->frames(40);
            GiftCode::_last_click = 0;
            const int32_t gold = GlobalGold::gold();
            GiftCode().getGift("abc123");
            ASSERT_TRUE(runUntil([&] { return GlobalGold::gold() >= gold + 100; }));
            EXPECT_EQ(VIPLogic::vip_time(), 7200);
            VIPLogic::vip_time(0);
        }
    }
    game->frames(40);
    Global::server_data->rgold(100000);
    const int32_t quick = ExtGlobal::ex_quick_fight();
    const int before = applied;
    RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
    ASSERT_TRUE(runUntil([&] { return applied == before + 1; }));
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
    EXPECT_EQ(Global::server_data->rgold(), 40);
}

// The diamond shop's list (401) is checked whole before any of it is kept:
// one price below zero (also "-300"), a fraction, text that is no number,
// null, missing, or beyond 32 bits, or an entry that is no object, refuses
// the list with the network-error toast. The shop does not open, no price
// is kept (not even the sound entry before the bad one, which a bought
// effect's local balance test would use), nothing is bought, the balance
// stays; the next opening asks again. A sound list opens the shop (a price sent as the text "300"
// reads as 300), hides a good at 1000000 and keeps the price of an id that
// names no good.
TEST_F(PurchaseBalanceTest, AListWithAnUnusablePriceIsRefusedAndNothingOfItKept) {
    const std::vector<std::string> bad = {R"({"id":22,"price":-5})",         R"({"id":22,"price":1.5})",
                                          R"({"id":22,"price":"abc"})",      R"({"id":22,"price":"-300"})",
                                          R"({"id":22,"price":null})",       R"({"id":22})",
                                          R"({"id":22,"price":2147483648})", R"({"id":22,"price":1e20})",
                                          "22"};
    std::string script = R"({"401":[)";
    for (const auto& e : bad) script += R"({"body":{"list":[{"id":9,"price":70},)" + e + "]}},";
    script += R"({"body":{"list":[{"id":9,"price":70},{"id":22,"price":"300"},{"id":21,"price":1000000},)"
              R"({"id":"x","price":5}]}}]})";
    ASSERT_NO_FATAL_FAILURE(startWith(script));
    Global::server_data->rgold(100000);
    RShopLogic& shop = RShopLogic::getInst();
    const double before = shop.specialPrice(RShopLogic::SPECIAL_ITEM);  // 10 before any list
    const std::string refused = std::string(ServerData::TEXT_BAD_REPLY) + "\n#401";
    sent(401);
    for (const auto& e : bad) {
        SCOPED_TRACE(e);
        game->frames(40);  // past the request layer's one-second guard
        Pop::_insts_list.clear();
        shop.openView();
        ASSERT_TRUE(runUntil([&] { return toasted(refused); }));
        game->frames(2);
        EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_DONATE);
        EXPECT_EQ(shop.view_list(), nullptr);
        EXPECT_EQ(shop.specialPrice(RShopLogic::SPECIAL_ITEM), before) << "no price kept";
        EXPECT_EQ(Global::server_data->rgold(), 100000);
    }
    EXPECT_FALSE(sent(402)) << "nothing bought";
    game->frames(40);
    shop.openView();
    ASSERT_TRUE(runUntil([] { return ViewControl::cur_view() == ViewControl::VIEW_DONATE; }));
    ASSERT_NE(shop.view_list(), nullptr);
    ASSERT_EQ(shop.view_list()->size(), 1u);
    EXPECT_EQ(shop.view_list()->front().id, 22);
    EXPECT_EQ(shop.view_list()->front().price, 300);
    EXPECT_EQ(shop.specialPrice(RShopLogic::SPECIAL_ITEM), 70);
    EXPECT_EQ(shop.specialPrice(21), 1000000);
}

}  // namespace
