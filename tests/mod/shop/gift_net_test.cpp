// Gift codes and a diamond purchase against the fake game server on
// 127.0.0.1: the code the player typed arrives cleaned, the reward row the
// server answers with is granted, and a charged effect runs its callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InGameTest.h"
#include "rt/core/Uncaught.h"
#include "mod/base/BaseAttr.h"
#include "mod/role/Player.h"
#include "mod/conf/CItem.h"
#include "mod/advanture/AdvanturePlus.h"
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

// A purchase reply (402) comes after the server has charged the diamonds:
// whatever its balance reads, the reward rows are paid and the bought
// effect runs. A balance that is negative, beyond 32 bits, missing or text
// is not shown: the last good balance stays, one crash-log line names it,
// and the player is not told of a refusal.
class PurchaseBalanceTest : public test::InGameTest {
protected:
    void SetUp() override {
        rt::setHandledErrorSink([this](const std::string& line) {
            if (line.rfind("reply #", 0) == 0) notes.push_back(line);
        });
    }
    void TearDown() override { rt::setHandledErrorSink({}); }
    // The crash-log lines about values of server replies left unused.
    std::vector<std::string> notes;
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
    // Sends the gift code and waits for its answer (which moves the last
    // click back from the time it was sent).
    bool redeem() {
        GiftCode::_last_click = 0;
        GiftCode().getGift("abc123");
        const double sentAt = GiftCode::_last_click;
        return sentAt != 0 && runUntil([sentAt] { return GiftCode::_last_click != sentAt; });
    }
};

TEST_F(PurchaseBalanceTest, AnUnusableBalanceKeepsTheLastGoodOneAndTheChargedGoodsArePaid) {
    const std::vector<std::string> balances = {R"("diamond":-5,)", R"("diamond":-1000000000,)",
                                               R"("diamond":2147483648,)", "", R"("diamond":"abc",)"};
    // Each balance twice: once for a bought effect, once for a catalogue good.
    std::string script = R"({"402":[)";
    for (int round = 0; round < 2; ++round)
        for (const auto& b : balances)
            script += R"({"body":{)" + b + R"("state":0,"content":[{"type":19994,"subtype":0,"val":3}]}},)";
    script += R"({"body":{"diamond":40,"state":0,"content":[{"type":19994,"subtype":0,"val":3}]}}]})";
    ASSERT_NO_FATAL_FAILURE(startWith(script));
    Global::server_data->rgold(100000);
    int applied = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& b : balances) {
            SCOPED_TRACE((round == 0 ? "effect " : "good ") + b);
            game->frames(40);  // past the request layer's one-second guard
            Pop::_insts_list.clear();
            notes.clear();
            const int32_t quick = ExtGlobal::ex_quick_fight();
            const int before = applied;
            if (round == 0) {
                RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
                ASSERT_TRUE(runUntil([&] { return applied == before + 1; })) << "the effect runs";
            } else {
                RShopLogic::getInst().buyRProduct(31);
                ASSERT_TRUE(runUntil([] { return toasted("获得快速战斗次数"); })) << "the good is paid";
                EXPECT_EQ(applied, before);
            }
            EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
            EXPECT_EQ(Global::server_data->rgold(), 100000) << "the last good balance stays";
            EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "no refusal";
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_NE(notes[0].find("reply #402: \"diamond\""), std::string::npos) << notes[0];
        }
    }
    // A balance in range is shown.
    game->frames(40);
    const int32_t quick = ExtGlobal::ex_quick_fight();
    notes.clear();
    RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
    ASSERT_TRUE(runUntil([&] { return applied == 6; }));
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
    EXPECT_EQ(Global::server_data->rgold(), 40);
    EXPECT_TRUE(notes.empty());
}

// Hostile replies of a gift code (303) and a purchase (402), each after the
// server used the code or charged the diamonds. Every case starts from the
// same values (no quick-fight uses, no grey stones, no VIP time, base
// attack 130, 100000 diamonds) and names all it may change: each bad value
// is left out alone with one crash-log line, the rest of the reply is paid,
// and no reply is refused. Rows that add up past 2^31 stop at the amount
// one row may grant, where they wrapped (the quick-fight count to
// -1794967296, base attack to -1794967166, quick-fight time to none).
TEST_F(PurchaseBalanceTest, HostileRepliesPayTheChargedGoodsAndLeaveOutOnlyTheBadValue) {
    enum How { Gift, Effect, Good };
    struct Case {
        const char* name;
        How how;
        std::string body;
        int32_t quick;
        int32_t stones;
        int32_t vip;
        int32_t atk;
        int32_t rgold;
        size_t notes;
    };
    const std::string q3 = R"({"type":19994,"subtype":0,"val":3})";
    const std::string s5 = R"({"type":1,"subtype":4010,"val":5)";  // grey stones, the row left open
    auto rows = [](const std::string& row, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + row;
        return out;
    };
    const std::string max = "2147483647";
    const std::vector<Case> cases = {
        {"balance missing", Effect, R"({"state":0,"content":[)" + q3 + "]}", 3, 0, 0, 130, 100000, 1},
        {"balance text", Effect, R"({"diamond":"abc","state":0,"content":[)" + q3 + "]}", 3, 0, 0, 130, 100000, 1},
        {"balance negative", Effect, R"({"diamond":-5,"state":0,"content":[)" + q3 + "]}", 3, 0, 0, 130, 100000, 1},
        {"balance wrapping to 40", Effect, R"({"diamond":4294967336,"state":0,"content":[)" + q3 + "]}", 3, 0, 0,
         130, 100000, 1},
        {"catalogue good, balance missing", Good, R"({"state":0,"content":[)" + q3 + "," + s5 + "}]}", 3, 5, 0, 130,
         100000, 1},
        {"wrapping VIP row among others", Effect,
         R"({"diamond":40,"state":0,"content":[)" + q3 + "," + s5 + R"(,"vip_time":1e20},)" + s5 +
             R"(,"vip_time":7200}]})",
         3, 10, 7200, 130, 40, 1},
        {"VIP row wrapping as text", Effect,
         R"({"diamond":40,"state":0,"content":[)" + s5 + R"(,"vip_time":"4294970896"}]})", 0, 5, 0, 130, 40, 1},
        {"gift, VIP time 1e20", Gift, R"({"state":1,"type":1,"subtype":4010,"val":5,"vip_time":1e20})", 0, 5, 0,
         130, 100000, 1},
        {"gift, VIP time wrapping to an hour", Gift,
         R"({"state":1,"type":1,"subtype":4010,"val":5,"vip_time":4294970896})", 0, 5, 0, 130, 100000, 1},
        {"gift, amount negative", Gift, R"({"state":1,"type":1,"subtype":4010,"val":-5,"vip_time":7200})", 0, 0,
         7200, 130, 100000, 1},
        // A special kind's row ends before its VIP time is read.
        {"gift, special amount negative", Gift, R"({"state":1,"type":19994,"subtype":0,"val":-5,"vip_time":7200})",
         0, 0, 0, 130, 100000, 1},
        // Its read would wrap it: the amount is left out alone (not bounded to
        // another one), the row's VIP time still applies.
        {"gift, amount past 32 bits", Gift,
         R"({"state":1,"type":1,"subtype":4010,"val":2147483648,"vip_time":7200})", 0, 0, 7200, 130, 100000, 1},
        {"gift, amount wrapping to 5", Gift, R"({"state":1,"type":1,"subtype":4010,"val":4294967301})", 0, 0, 0,
         130, 100000, 1},
        {"quick-fight uses past 2^31", Effect,
         R"({"diamond":40,"state":0,"content":[)" + rows(R"({"type":19994,"subtype":0,"val":)" + max + "}", 25) +
             "]}",
         100000000, 0, 0, 130, 40, 0},
        {"base attack past 2^31", Effect,
         R"({"diamond":40,"state":0,"content":[)" + rows(R"({"type":19992,"subtype":3,"val":)" + max + "}", 25) +
             "]}",
         0, 0, 0, 100000000, 40, 0},
    };
    std::string gifts;
    std::string buys;
    for (const Case& c : cases) (c.how == Gift ? gifts : buys) += R"({"body":)" + c.body + "},";
    // Quick-fight time last: it runs once granted. Ten rows of 100000000
    // seconds wrapped the budget below zero, which left none.
    buys += R"({"body":{"diamond":40,"state":0,"content":[)" +
            rows(R"({"type":19995,"subtype":0,"val":)" + max + "}", 10) + "]}}";
    gifts.pop_back();
    ASSERT_NO_FATAL_FAILURE(startWith(R"({"303":[)" + gifts + R"(],"402":[)" + buys + "]}"));
    Player& player = *Global::player;
    int applied = 0;
    auto reset = [&] {
        game->frames(40);  // past the request layer's one-second guard
        Pop::_insts_list.clear();
        notes.clear();
        ExtGlobal::ex_quick_fight(0);
        held(CItem::ITEM_STONE, 0);
        VIPLogic::vip_time(0);
        player.base()->setProperty("atk", rt::Value(130));
        Global::server_data->rgold(100000);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const int before = applied;
        if (c.how == Gift) {
            ASSERT_TRUE(redeem());
        } else if (c.how == Effect) {
            RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
            ASSERT_TRUE(runUntil([&] { return applied == before + 1; })) << "the effect runs";
        } else {
            RShopLogic::getInst().buyRProduct(31);
            ASSERT_TRUE(runUntil([] { return toastedPart("获得快速战斗次数"); })) << "the good is paid";
        }
        EXPECT_EQ(ExtGlobal::ex_quick_fight(), c.quick);
        EXPECT_EQ(has(CItem::ITEM_STONE), c.stones);
        EXPECT_EQ(VIPLogic::vip_time(), c.vip);
        EXPECT_EQ(player.base()->getProperty("atk").toInt32(), c.atk);
        EXPECT_EQ(Global::server_data->rgold(), c.rgold);
        EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "no reply refused";
        EXPECT_EQ(notes.size(), c.notes) << (notes.empty() ? "" : notes[0]);
    }
    reset();
    const int before = applied;
    RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
    ASSERT_TRUE(runUntil([&] { return applied == before + 1; }));
    EXPECT_GT(AdvanturePlus::time(), 99000000) << "quick-fight time paid";
    EXPECT_LE(AdvanturePlus::time(), 100000000) << "and stopped at 100000000 seconds";
    EXPECT_EQ(Global::server_data->rgold(), 40);
    EXPECT_TRUE(notes.empty());
}

// A reward row's VIP time, of a gift code's reply (303) or of a purchase's
// rows (402), that the row's 32-bit read would wrap (2147483648;
// 4294970896, which wraps to one hour; 1e20, which wraps to 52 years; the
// same as text; -4294963696, which wraps to one hour) is left out alone:
// the row's coins are paid, the VIP time stays, one crash-log line names
// it; a purchase's other row is paid, its effect runs and its balance is
// shown. Below zero, a fraction or text are read as the row reads them
// (-5 and "abc" change nothing, 1.5 is 1 second). Then a gift row with 7200
// and a purchase row without a VIP time are paid.
TEST_F(PurchaseBalanceTest, ARewardRowWithAWrappingVipTimeIsPaidWithoutIt) {
    struct Case {
        std::string vip;
        bool wraps;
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
            notes.clear();
            Global::server_data->rgold(100000);
            VIPLogic::vip_time(0);
            const int32_t quick = ExtGlobal::ex_quick_fight();
            const int32_t gold = GlobalGold::gold();
            const int before = applied;
            if (gift) {
                ASSERT_TRUE(redeem());
            } else {
                RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
                ASSERT_TRUE(runUntil([&] { return applied == before + 1; }));
                EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3);
                EXPECT_EQ(Global::server_data->rgold(), 40);
            }
            EXPECT_GE(GlobalGold::gold(), gold + 100) << "the row's coins paid";
            EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "no refusal";
            EXPECT_EQ(VIPLogic::vip_time(), c.vipAfter);
            ASSERT_EQ(notes.size(), c.wraps ? 1u : 0u);
            if (c.wraps) {
                EXPECT_NE(notes[0].find(gift ? "reply #303: \"vip_time\"" : "reply #402: \"vip_time\""),
                          std::string::npos)
                    << notes[0];
            }
        }
        if (gift) {
            VIPLogic::vip_time(0);
            game->frames(40);
            const int32_t gold = GlobalGold::gold();
            ASSERT_TRUE(redeem());
            EXPECT_GE(GlobalGold::gold(), gold + 100);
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

// The diamond shop's list (401) is taken entry by entry. An entry priced
// below zero (also "-300") or beyond 32 bits would be kept for the
// local balance test or shown as it stands: it alone is left out (no good
// shown, no price kept) with one crash-log line each. A price that is no
// number (missing, text) hides its good as the list's own rule does, as
// does 1000000 or more (its price kept aside); a fraction is shown as it
// stands, numeric text reads as its number, null as 0; an entry that is no
// object is passed over; an id that names no good keeps its price aside.
// The other goods show: the shop opens with them.
TEST_F(PurchaseBalanceTest, AListWithOneOddEntryShowsTheOthers) {
    const std::string list =
        R"([{"id":9,"price":70},{"id":22,"price":-5},{"id":31,"price":"abc"},{"id":32},{"id":33,"price":"-300"},)"
        R"({"id":34,"price":2147483648},{"id":35,"price":1e20},{"id":36,"price":1.5},{"id":37,"price":null},)"
        R"({"id":38,"price":"300"},{"id":21,"price":1000000},{"id":"x","price":5},22,{"id":11,"price":120}])";
    ASSERT_NO_FATAL_FAILURE(startWith(R"({"401":[{"body":{"list":)" + list + "}}]}"));
    Global::server_data->rgold(100000);
    RShopLogic& shop = RShopLogic::getInst();
    game->frames(40);  // past the request layer's one-second guard
    shop.openView();
    ASSERT_TRUE(runUntil([] { return ViewControl::cur_view() == ViewControl::VIEW_DONATE; }));
    EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "the list is not refused";
    ASSERT_NE(shop.view_list(), nullptr);
    std::vector<std::pair<int32_t, double>> shown;
    for (const auto& g : *shop.view_list()) shown.emplace_back(g.id, g.price);
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, double>>{{36, 1.5}, {37, 0}, {38, 300}, {11, 120}}));
    EXPECT_EQ(shop.specialPrice(RShopLogic::SPECIAL_ITEM), 70);
    EXPECT_EQ(shop.specialPrice(21), 1000000);
    for (int32_t id : {22, 33, 34, 35}) EXPECT_TRUE(std::isnan(shop.specialPrice(id))) << id << " left out";
    EXPECT_EQ(notes.size(), 4u);
    for (const auto& n : notes) EXPECT_NE(n.find("reply #401: \"price\""), std::string::npos) << n;
    EXPECT_EQ(Global::server_data->rgold(), 100000);
    EXPECT_FALSE(sent(402)) << "nothing bought";
}

}  // namespace
