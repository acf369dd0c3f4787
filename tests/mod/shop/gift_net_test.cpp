// Gift codes and a diamond purchase against the fake game server on
// 127.0.0.1: the code the player typed arrives cleaned, the reward row the
// server answers with is granted, and a charged effect runs its callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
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
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftCode.h"
#include "mod/gift/GiftSpecialCode.h"
#include "mod/log/Pop.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/vip/VIPLogic.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/PopViewControll.h"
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
// effect runs. The balance is read as its integer; one that would show
// below zero or wrap past 32 bits is not shown: the last good balance
// stays, one crash-log line names it, and the player is not told of a
// refusal.
class PurchaseBalanceTest : public test::InGameTest {
protected:
    void SetUp() override {
        rt::setHandledErrorSink([this](const std::string& line) {
            if (line.rfind("reply #", 0) == 0) notes.push_back(line);
        });
    }
    void TearDown() override {
        rt::setHandledErrorSink({});
        GameUi::alert = nullptr;  // it may hold this fixture
    }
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
    // The fake server answers each 402 body twice over: once for a bought
    // effect, then once for a catalogue good (see buyRound); each case has its `body`.
    template <class Cases>
    void startWithTwoRounds(const Cases& cases) {
        std::string script = R"({"402":[)";
        for (int round = 0; round < 2; ++round)
            for (const auto& c : cases) script += R"({"body":)" + std::string(c.body) + "},";
        script.back() = ']';
        ASSERT_NO_FATAL_FAILURE(startWith(script + "}"));
        GameUi::alert = [this](const std::string& text, std::function<void()>) { alerts.push_back(text); };
    }
    // One purchase of the round: an effect bought (which counts `applied`
    // when it runs), or catalogue good 31. Starts from 100000 diamonds with
    // no toast, alert or note left from the last one.
    void buyRound(int round, int& applied) {
        game->frames(40);  // past the request layer's one-second guard
        Pop::_insts_list.clear();
        alerts.clear();
        notes.clear();
        Global::server_data->rgold(100000);
        if (round == 0)
            RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
        else
            RShopLogic::getInst().buyRProduct(31);
    }
    // The alerts shown since the last purchase (startWithTwoRounds).
    std::vector<std::string> alerts;
    // Whether the game sent a request of the command (the peer logs each).
    bool sent(int cmd) {
        bool found = false;
        while (peer->hasLine())
            if (rt::json::parse(peer->nextLine())["cmd"].toNumber() == cmd) found = true;
        return found;
    }
    // Frames until the game has sent a request of the command (the wait
    // asks more than once, and each look reads the lines it sees).
    bool sentSoon(int cmd) {
        bool seen = false;
        return runUntil([&] { return seen = seen || sent(cmd); });
    }
    // Sends the gift code and waits for its answer (which moves the last
    // click back from the time it was sent, or tells a refused code).
    bool redeem() {
        GiftCode::_last_click = 0;
        GiftCode().getGift("abc123");
        const double sentAt = GiftCode::_last_click;
        return sentAt != 0 &&
               runUntil([sentAt] { return GiftCode::_last_click != sentAt || toasted(GiftCode::TEXT_FAILED); });
    }
    // Buys the bought effect of the rider's finish (10 diamonds) and waits
    // for the effect to run.
    bool buyEffect(int& applied) {
        const int before = applied;
        RShopLogic::getInst().buyDynamic([&applied] { ++applied; }, RShopLogic::SPECIAL_ITEM);
        return runUntil([&] { return applied == before + 1; });
    }
    // The one crash-log line names the command and the field.
    void expectNote(const char* field, int cmd) {
        if (!field) {
            EXPECT_TRUE(notes.empty()) << (notes.empty() ? "" : notes[0]);
            return;
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("reply #" + std::to_string(cmd) + ": \"" + field + "\""), std::string::npos)
            << notes[0];
    }
};

// A value a field may carry, as JSON text around a good value B ("" leaves
// the field out), and whether it reads as B, as 0, or is left out (its
// integer would wrap past 32 bits or lie below zero).
enum class GiftNetRead { Good, Zero, Left };
struct GiftNetValue {
    const char* what;
    std::string json;
    GiftNetRead read;
};

// The values every field is tried with, around a good whole value B.
std::vector<GiftNetValue> giftNetValues(int32_t b) {
    const std::string t = std::to_string(b);
    return {{"a fraction", t + ".5", GiftNetRead::Good},
            {"numeric text", "\"" + t + "\"", GiftNetRead::Good},
            {"missing", "", GiftNetRead::Zero},
            {"null", "null", GiftNetRead::Zero},
            {"negative", "-5", GiftNetRead::Left},
            {"2^31", "2147483648", GiftNetRead::Left},
            {"2^32 + 5", "4294967301", GiftNetRead::Left},
            {"1e300", "1e300", GiftNetRead::Left},
            {"1e400", "1e400", GiftNetRead::Zero},
            {"text", R"("abc")", GiftNetRead::Zero}};
}

// A JSON object's members from name/text pairs (a member whose text is
// empty is left out).
std::string giftNetMembers(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        if (v.empty()) continue;
        out += (out.empty() ? "" : ",") + ("\"" + k + "\":" + v);
    }
    return out;
}

// The balance and the state of a purchase reply (402), for a bought effect
// and for a catalogue good. The balance is its integer (55.5 is 55, "66"
// 66; missing, null, text and 1e400 read 0, as the reply reads them); one
// that would show below zero or wrap is left out with one crash-log line
// and the last good one stays. The state is tested as the reply tests it
// (loose ==): only 1 (also "1") is "钻石余额不足 " and 2 "该物品暂时不能兑换",
// each after the balance is stored; anything else pays the rows and runs
// the effect. No reply is refused.
TEST_F(PurchaseBalanceTest, APurchaseBalanceIsReadAsItsIntegerAndTheChargedGoodsArePaid) {
    const std::string row = R"({"type":19994,"subtype":0,"val":3})";
    struct Case {
        std::string what;
        std::string body;
        int32_t shown;       // the balance after it (100000 before)
        const char* note;    // the field left out, if any
        const char* told;    // what refuses the purchase, if anything
    };
    std::vector<Case> cases;
    for (const auto& v : giftNetValues(55)) {
        const int32_t shown = v.read == GiftNetRead::Good ? 55 : v.read == GiftNetRead::Zero ? 0 : 100000;
        cases.push_back({"diamond " + std::string(v.what),
                         "{" + giftNetMembers({{"diamond", v.json}, {"state", "0"}, {"content", "[" + row + "]"}}) + "}",
                         shown, v.read == GiftNetRead::Left ? "diamond" : nullptr, nullptr});
    }
    for (const auto& v : giftNetValues(7)) {
        cases.push_back({"state " + std::string(v.what),
                         "{" + giftNetMembers({{"diamond", "40"}, {"state", v.json}, {"content", "[" + row + "]"}}) + "}",
                         40, nullptr, nullptr});
    }
    cases.push_back({"state 1 as text", R"({"diamond":12,"state":"1","content":[)" + row + "]}", 12, nullptr,
                     RShopLogic::TEXT_NO_DIAMONDS});
    cases.push_back({"state 2", R"({"diamond":11,"state":2,"content":[)" + row + "]}", 11, nullptr,
                     RShopLogic::TEXT_NOT_NOW});
    cases.push_back({"state 1.5", R"({"diamond":10,"state":1.5,"content":[)" + row + "]}", 10, nullptr, nullptr});
    // A row whose amount is 1e400 (Infinity, whose integer is 0) beside the
    // good one: the reply is read, the good row paid.
    cases.push_back({"a row of 1e400 beside a good one",
                     R"({"diamond":9,"state":0,"content":[{"type":19994,"subtype":0,"val":1e400},)" + row + "]}", 9,
                     nullptr, nullptr});
    ASSERT_NO_FATAL_FAILURE(startWithTwoRounds(cases));
    int applied = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE((round == 0 ? "effect, " : "good, ") + c.what);
            const int32_t quick = ExtGlobal::ex_quick_fight();
            const int before = applied;
            buyRound(round, applied);
            ASSERT_TRUE(runUntil([&] {
                return applied == before + 1 || toastedPart("快速战斗次数") || !alerts.empty() ||
                       toasted(RShopLogic::TEXT_NOT_NOW);
            }));
            game->frames(2);
            const bool refused = c.told != nullptr;
            EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + (refused ? 0 : 3));
            if (round == 0) { EXPECT_EQ(applied, before + (refused ? 0 : 1)) << "the effect runs"; }
            EXPECT_EQ(Global::server_data->rgold(), c.shown);
            if (c.told == RShopLogic::TEXT_NO_DIAMONDS) { EXPECT_EQ(alerts, std::vector<std::string>{c.told}); }
            if (c.told == RShopLogic::TEXT_NOT_NOW) { EXPECT_TRUE(toasted(c.told)); }
            EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "no refusal";
            expectNote(c.note, 402);
        }
    }
}

// A purchase reply (402) that is no object has none of its fields, and each
// is read as missing, as the reply reads it: the balance 0 (missing reads
// 0), no refusal, and no rows, so nothing is paid and the effect does not
// run. Only a null reply is no reply at all: the balance stays. For a
// bought effect and a catalogue good alike; nothing is refused or noted.
TEST_F(PurchaseBalanceTest, APurchaseReplyThatIsNoObjectReadsEveryFieldAsMissing) {
    struct Case {
        const char* what;
        const char* body;
        int32_t shown;  // the balance after it (100000 before)
    };
    const Case cases[] = {{"a number", "1", 0},    {"a text", R"("diamond")", 0}, {"a list", R"([{"diamond":5}])", 0},
                          {"true", "true", 0},      {"null", "null", 100000}};
    ASSERT_NO_FATAL_FAILURE(startWithTwoRounds(cases));
    int applied = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(round == 0 ? "effect, " : "good, ") + c.what);
            const int32_t quick = ExtGlobal::ex_quick_fight();
            buyRound(round, applied);
            // Sent, then answered: nothing is owed by the peer any more.
            ASSERT_TRUE(sentSoon(402));
            ASSERT_TRUE(runUntil([] { return !rt::net::awaitingPeer(); }));
            game->frames(3);
            EXPECT_EQ(Global::server_data->rgold(), c.shown);
            EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick) << "no row paid";
            EXPECT_EQ(applied, 0) << "no effect";
            EXPECT_TRUE(alerts.empty());
            EXPECT_FALSE(toasted(RShopLogic::TEXT_NOT_NOW));
            EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "no refusal";
            expectNote(nullptr, 402);
        }
    }
}

// The fields of a reward row, of a gift code's reply (303) and of a
// purchase's rows (402), each after the server used the code or charged
// the diamonds. Each value is read as the row reads it (its integer) and
// left out alone, with one crash-log line, only where the row's kind reads
// it and it would do harm: a kind, sub-kind or amount that wraps past 32
// bits names another good; an amount below zero (also coins given as the
// sub-kind) would take from the player. A VIP time is stored only above
// the current one, so below zero it changes nothing; one that wraps is left
// out while the row's coins are paid. A 303 reply's state is tested
// loosely: only 1 (also "1") grants.
TEST_F(PurchaseBalanceTest, EachFieldOfARewardRowIsReadAsItsIntegerAndOnlyAHarmfulOneIsLeftOut) {
    struct Case {
        std::string what;
        std::string row;  // the row's members
        int32_t quick = 0;
        int32_t stones = 0;
        int32_t gold = 0;  // coins gained
        int32_t vip = 0;
        const char* note = nullptr;
    };
    std::vector<Case> cases;
    auto good = [](const GiftNetValue& v, int32_t n) { return v.read == GiftNetRead::Good ? n : 0; };
    auto left = [](const GiftNetValue& v, const char* field) { return v.read == GiftNetRead::Left ? field : nullptr; };
    for (const auto& v : giftNetValues(19994)) {
        // Below zero a kind names none; it is not left out.
        const bool wraps = v.read == GiftNetRead::Left && std::string(v.what) != "negative";
        cases.push_back({"type " + std::string(v.what),
                         giftNetMembers({{"type", v.json}, {"subtype", "0"}, {"val", "3"}}), good(v, 3), 0, 0, 0,
                         wraps ? "type" : nullptr});
    }
    for (const auto& v : giftNetValues(4010)) {
        // An item that is not there grants nothing; one that would wrap into
        // another is left out.
        const bool wraps = v.read == GiftNetRead::Left && std::string(v.what) != "negative";
        cases.push_back({"item subtype " + std::string(v.what),
                         giftNetMembers({{"type", "1"}, {"subtype", v.json}, {"val", "5"}}), 0, good(v, 5), 0, 0,
                         wraps ? "subtype" : nullptr});
    }
    for (const auto& v : giftNetValues(500))
        cases.push_back({"coins as subtype " + std::string(v.what),
                         giftNetMembers({{"type", "101"}, {"subtype", v.json}, {"val", "0"}}), 0, 0, good(v, 500), 0,
                         left(v, "subtype")});
    for (const auto& v : giftNetValues(5))
        cases.push_back({"val " + std::string(v.what),
                         giftNetMembers({{"type", "1"}, {"subtype", "4010"}, {"val", v.json}}), 0, good(v, 5), 0, 0,
                         left(v, "val")});
    for (const auto& v : giftNetValues(7200)) {
        const bool wraps = v.read == GiftNetRead::Left && std::string(v.what) != "negative";
        cases.push_back({"vip_time " + std::string(v.what),
                         giftNetMembers({{"type", "101"}, {"subtype", "0"}, {"val", "100"}, {"vip_time", v.json}}),
                         0, 0, 100, good(v, 7200), wraps ? "vip_time" : nullptr});
    }
    std::string gifts = R"({"303":[)";
    std::string buys = R"("402":[)";
    for (const auto& c : cases) {
        gifts += R"({"body":{"state":1,)" + c.row + "}},";
        buys += R"({"body":{"diamond":40,"state":0,"content":[{)" + c.row + "}]}},";
    }
    // The gift code's state, with a row of 100 coins.
    std::vector<std::pair<GiftNetValue, bool>> states;
    for (const auto& v : giftNetValues(1)) states.push_back({v, v.json == R"("1")"});
    states.push_back({{"1", "1", GiftNetRead::Good}, true});
    for (const auto& [v, grants] : states)
        gifts += R"({"body":{)" + giftNetMembers({{"state", v.json}, {"type", "101"}, {"subtype", "0"}, {"val", "100"}}) +
                 "}},";
    gifts.back() = ']';
    buys.back() = ']';
    ASSERT_NO_FATAL_FAILURE(startWith(gifts + "," + buys + "}"));
    GameUi::alert = [](const std::string&, std::function<void()>) {};
    int applied = 0;
    for (const bool gift : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE((gift ? "gift code, " : "purchase, ") + c.what);
            game->frames(40);  // past the request layer's one-second guard
            Pop::_insts_list.clear();
            notes.clear();
            ExtGlobal::ex_quick_fight(0);
            held(CItem::ITEM_STONE, 0);
            VIPLogic::vip_time(0);
            Global::server_data->rgold(100000);
            const int32_t gold = GlobalGold::gold();
            if (gift) {
                ASSERT_TRUE(redeem());
            } else {
                ASSERT_TRUE(buyEffect(applied)) << "the effect runs";
                EXPECT_EQ(Global::server_data->rgold(), 40);
            }
            EXPECT_EQ(ExtGlobal::ex_quick_fight(), c.quick);
            EXPECT_EQ(has(CItem::ITEM_STONE), c.stones);
            EXPECT_EQ(GlobalGold::gold() - gold, c.gold);
            EXPECT_EQ(VIPLogic::vip_time(), c.vip);
            EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "no reply refused";
            expectNote(c.note, gift ? 303 : 402);
        }
        if (!gift) continue;
        for (const auto& [v, grants] : states) {
            SCOPED_TRACE(std::string("gift code, state ") + v.what);
            game->frames(40);
            Pop::_insts_list.clear();
            const int32_t gold = GlobalGold::gold();
            ASSERT_TRUE(redeem());
            EXPECT_EQ(GlobalGold::gold() - gold, grants ? 100 : 0);
            EXPECT_EQ(toasted(GiftCode::TEXT_FAILED), !grants);
        }
    }
}

// The kinds that grant no amount act whatever the row's amount reads: the
// lucky-draw packs A and B pay their coins, the diamond reload reloads
// (and says "钻石兑换成功 "), the name change opens its pop-up, the pet
// level cap and the rebirth demand act, each with an amount of -1 (also
// past 32 bits). Where the amount was checked first, the server had
// charged and neither the coins nor the message came. The kinds that
// grant the amount (quick-fight time and uses, the attribute gain) grant
// nothing for -1, with one crash-log line.
TEST_F(PurchaseBalanceTest, APackReloadOrNameChangeActsWhateverItsAmountReads) {
    struct Case {
        const char* what;
        int32_t type;
        std::string val;
        bool noted;  // the amount is read, and left out
    };
    // The VIP reload reads the amount for its text only: left out of it, the
    // reload still runs.
    const std::vector<Case> cases = {
        {"pack A", 9993, "-1", false},           {"pack B", 9902, "-1", false},
        {"pack A, 2^31", 19993, "2147483648", false}, {"diamond reload", 100, "-1", false},
        {"diamond reload, 1e300", 100, "1e300", false}, {"name change", 9990, "-1", false},
        {"pet level cap", 9996, "-1", false},    {"rebirth demand", 9997, "-1", false},
        {"VIP reload", 99, "-1", true},          {"quick-fight time", 9995, "-1", true},
        {"quick-fight uses", 9994, "-1", true},  {"attribute", 9992, "-1", true},
    };
    std::string gifts = R"({"303":[)";
    std::string buys = R"("402":[)";
    for (const auto& c : cases) {
        const std::string row = R"("type":)" + std::to_string(c.type) + R"(,"subtype":3,"val":)" + c.val;
        gifts += R"({"body":{"state":1,)" + row + "}},";
        buys += R"({"body":{"diamond":40,"state":0,"content":[{)" + row + "}]}},";
    }
    gifts.back() = ']';
    buys.back() = ']';
    ASSERT_NO_FATAL_FAILURE(startWith(gifts + "," + buys + "}"));
    GameUi::alert = [](const std::string&, std::function<void()>) {};
    int named = 0;
    const auto openName = GiftSpecialCode::openNameChange;
    GiftSpecialCode::openNameChange = [&named, openName] {
        ++named;
        if (openName) openName();
    };
    int applied = 0;
    Player& player = *Global::player;
    for (const bool gift : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE((gift ? "gift code, " : "purchase, ") + std::string(c.what));
            game->frames(40);
            Pop::_insts_list.clear();
            notes.clear();
            while (peer->hasLine()) peer->nextLine();
            GlobalGold::gold(0);
            named = 0;
            ExtGlobal::ex_quick_fight(0);
            const int32_t atk = player.base()->atk();
            const int32_t budget = AdvanturePlus::inst ? AdvanturePlus::inst->budget() : 0;
            if (gift) {
                ASSERT_TRUE(redeem());
            } else {
                ASSERT_TRUE(buyEffect(applied)) << "the effect runs";
            }
            game->frames(2);
            switch (c.type % 10000) {
                case 9993:
                case 9902:
                    EXPECT_GE(GlobalGold::gold(), 150000) << "the pack's coins";
                    EXPECT_TRUE(toastedPart("获得石币 +"));
                    break;
                case 100:
                    EXPECT_TRUE(toasted(GiftSpecialCode::TEXT_DIAMOND));
                    ASSERT_TRUE(sentSoon(302)) << "the balance is reloaded";
                    break;
                case 99: ASSERT_TRUE(sentSoon(302)) << "the VIP time is reloaded"; break;
                case 9990:
                    EXPECT_EQ(named, 1);
                    EXPECT_NE(PopViewControll::cached(PopViewControll::PLAYER_NAME), nullptr);
                    break;
                case 9997: EXPECT_TRUE(toasted(GiftSpecialCode::TEXT_REBIRTH_EASIER)); break;
                case 9996: break;  // the fighting pet's cap, when there is one
                default:
                    EXPECT_EQ(ExtGlobal::ex_quick_fight(), 0);
                    EXPECT_EQ(player.base()->atk(), atk);
                    EXPECT_EQ(AdvanturePlus::inst ? AdvanturePlus::inst->budget() : 0, budget);
            }
            expectNote(c.noted ? "val" : nullptr, gift ? 303 : 402);
            EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY));
        }
    }
    GiftSpecialCode::openNameChange = openName;
}

// Quick-fight time is 15 minutes a unit of the row's amount: one row of
// 200000 gives 180,000,000 seconds (inside the 32-bit budget) and says
// "快速战斗增加3000000分钟", where it was cut to 99,999,996 seconds under
// the same text. Rows past what the 32-bit budget holds (2^31 - 1 units of
// 420 ms, 901,943,131 seconds) stop there and say what they gave: the rest
// of the budget, then 0 minutes.
TEST_F(PurchaseBalanceTest, QuickFightTimeIsGivenAsTheRowSaysUpToWhatTheBudgetHolds) {
    const std::string big = R"({"type":19995,"subtype":0,"val":2147483647})";
    ASSERT_NO_FATAL_FAILURE(startWith(R"({"303":[{"body":{"state":1,"type":19995,"subtype":0,"val":200000}}],)"
                                      R"("402":[{"body":{"diamond":40,"state":0,"content":[)" +
                                      big + "," + big + "," + big + "]}}]}"));
    ASSERT_TRUE(AdvanturePlus::inst);
    AdvanturePlus& plus = *AdvanturePlus::inst;
    ASSERT_EQ(plus.budget(), 0);
    game->frames(40);
    Pop::_insts_list.clear();
    ASSERT_TRUE(redeem());
    EXPECT_TRUE(toasted("快速战斗增加3000000分钟"));
    // The units of 180,000,000 seconds (the budget's own conversion keeps a
    // second short of them, as every grant), less a tick that may have
    // run in the frame since.
    const int32_t units = AdvanturePlus::secToUnits(180000000);
    EXPECT_LE(plus.budget(), units);
    EXPECT_GE(plus.budget(), units - 1);
    EXPECT_EQ(AdvanturePlus::time(), 179999999);
    EXPECT_TRUE(notes.empty());
    // Its ticks held, so the budget moves only by the grants.
    plus.setPause(true);
    // Three rows past the budget: the first fills it, the others give none.
    game->frames(40);
    Pop::_insts_list.clear();
    const int32_t before = plus.budget();
    int applied = 0;
    ASSERT_TRUE(buyEffect(applied));
    EXPECT_EQ(plus.budget(), 2147483647) << "full, not wrapped";
    EXPECT_EQ(AdvanturePlus::time(), 901943131);
    const int32_t givenSec = AdvanturePlus::unitsToSec(2147483647.0 - before);
    EXPECT_TRUE(toasted("快速战斗增加" + std::to_string(givenSec / 60) + "分钟"));
    EXPECT_TRUE(toasted("快速战斗增加0分钟"));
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

// The diamond shop's list (401) is taken entry by entry as the list reads
// it: Number(price), a number compared as a number, so nothing of it
// wraps, and every entry's price is kept. A catalogue good priced below
// 1000000 is shown at it (a fraction as it stands, numeric text as its
// number, null as 0); one priced 1000000 or more, or whose price is no
// number (missing, text), is hidden and its price kept for the local test;
// one priced below zero (also "-300") would be shown paying diamonds: it is
// hidden the same way, with one crash-log line. The id is the list's text
// of it; an id no good has keeps its price aside; an entry that is no
// object is passed over. The shop opens with the other goods.
TEST_F(PurchaseBalanceTest, AListWithOneOddEntryShowsTheOthers) {
    const std::string list =
        R"([{"id":9,"price":70},{"id":22,"price":-5},{"id":31,"price":"abc"},{"id":32},{"id":33,"price":"-300"},)"
        R"({"id":34,"price":2147483648},{"id":35,"price":1e20},{"id":36,"price":1.5},{"id":37,"price":null},)"
        R"({"id":38,"price":"300"},{"id":21,"price":1000000},{"id":"x","price":5},22,{"id":11,"price":120},)"
        R"({"id":39,"price":1e400},{"id":40,"price":-1e400}])";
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
    EXPECT_EQ(shop.specialPrice(22), -5);
    EXPECT_EQ(shop.specialPrice(33), -300);
    EXPECT_EQ(shop.specialPrice(34), 2147483648.0);
    EXPECT_EQ(shop.specialPrice(35), 1e20);
    EXPECT_EQ(shop.specialPrice(39), std::numeric_limits<double>::infinity());
    EXPECT_EQ(shop.specialPrice(40), -std::numeric_limits<double>::infinity());
    for (int32_t id : {31, 32}) EXPECT_TRUE(std::isnan(shop.specialPrice(id))) << id << " kept as no number";
    ASSERT_EQ(notes.size(), 3u);
    for (const auto& n : notes) EXPECT_NE(n.find("reply #401: \"price\""), std::string::npos) << n;
    EXPECT_EQ(Global::server_data->rgold(), 100000);
    EXPECT_FALSE(sent(402)) << "nothing bought";
}

// Each field of a list entry, with the values every reply field is tried
// with: the price of a catalogue good (31, "金傀儡x1") and its id. The
// price is Number(price): shown below 1000000 and from 0; else hidden with
// its price kept (a crash-log line below zero); the id is the entry's text
// (31.5 and "31 " name no good, whose price is kept under that text).
TEST_F(PurchaseBalanceTest, EachFieldOfAListEntryIsReadAsTheListReadsIt) {
    struct Case {
        std::string what;
        std::string entry;
        std::optional<double> shownAt;  // the good's price shown, or hidden
        std::string keptUnder;          // the id text its price is kept under when hidden
        double kept;                    // that price (NaN: no number)
        bool note;
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"price a fraction", R"({"id":31,"price":300.5})", 300.5, "", 0, false},
        {"price numeric text", R"({"id":31,"price":"300"})", 300, "", 0, false},
        {"price missing", R"({"id":31})", std::nullopt, "31", nan, false},
        {"price null", R"({"id":31,"price":null})", 0, "", 0, false},
        {"price negative", R"({"id":31,"price":-5})", std::nullopt, "31", -5, true},
        {"price 2^31", R"({"id":31,"price":2147483648})", std::nullopt, "31", 2147483648.0, false},
        {"price 2^32 + 5", R"({"id":31,"price":4294967301})", std::nullopt, "31", 4294967301.0, false},
        {"price 1e300", R"({"id":31,"price":1e300})", std::nullopt, "31", 1e300, false},
        {"price 1e400", R"({"id":31,"price":1e400})", std::nullopt, "31", inf, false},
        {"price text", R"({"id":31,"price":"abc"})", std::nullopt, "31", nan, false},
        {"id a fraction", R"({"id":31.5,"price":300})", std::nullopt, "31.5", 300, false},
        {"id numeric text", R"({"id":"31","price":300})", 300, "", 0, false},
        {"id missing", R"({"price":300})", std::nullopt, "", 0, false},
        {"id null", R"({"id":null,"price":300})", std::nullopt, "", 0, false},
        {"id negative", R"({"id":-5,"price":300})", std::nullopt, "-5", 300, false},
        {"id 2^31", R"({"id":2147483648,"price":300})", std::nullopt, "2147483648", 300, false},
        {"id 2^32 + 31", R"({"id":4294967327,"price":300})", std::nullopt, "4294967327", 300, false},
        {"id 1e300", R"({"id":1e300,"price":300})", std::nullopt, "1e+300", 300, false},
        {"id 1e400", R"({"id":1e400,"price":300})", std::nullopt, "Infinity", 300, false},
        {"id text", R"({"id":"abc","price":300})", std::nullopt, "abc", 300, false},
    };
    std::string script = R"({"401":[)";
    for (const auto& c : cases) script += R"({"body":{"list":[)" + c.entry + R"(,{"id":11,"price":120}]}},)";
    script.back() = ']';
    ASSERT_NO_FATAL_FAILURE(startWith(script + "}"));
    RShopLogic& shop = RShopLogic::getInst();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->frames(40);  // past the request layer's one-second guard
        notes.clear();
        Pop::_insts_list.clear();
        // As openView asks for the list (once a run; here once a case).
        bool listed = false;
        Global::net->sendJS(RShopLogic::CMD_LIST, rt::Handler::fn([&](const rt::Value& res) {
                                shop.initRShopCb(res);
                                listed = true;
                            }),
                            rt::Value(nullptr), true, 0);
        ASSERT_TRUE(runUntil([&] { return listed; }));
        EXPECT_FALSE(toastedPart(ServerData::TEXT_BAD_REPLY)) << "the list is not refused";
        ASSERT_NE(shop.view_list(), nullptr);
        std::vector<std::pair<int32_t, double>> shown;
        for (const auto& g : *shop.view_list()) shown.emplace_back(g.id, g.price);
        std::vector<std::pair<int32_t, double>> expected;
        if (c.shownAt) expected.emplace_back(31, *c.shownAt);
        expected.emplace_back(11, 120);
        EXPECT_EQ(shown, expected);
        if (!c.keptUnder.empty()) {
            auto it = shop.specialPrices().find(c.keptUnder);
            ASSERT_NE(it, shop.specialPrices().end()) << c.keptUnder;
            if (std::isnan(c.kept))
                EXPECT_TRUE(std::isnan(it->second));
            else
                EXPECT_EQ(it->second, c.kept);
        }
        EXPECT_EQ(notes.size(), c.note ? 1u : 0u);
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_DONATE) << "the shop opens";
    }
}

// A list entry's price is what the local balance test compares, as the
// list keeps it. Priced 2^31 (hidden, kept), the tower reset alerts
// "钻石余额不足 " at a balance of 100 and sends nothing; priced -5 (kept),
// it is sent at a balance of 20. Dropping such an entry left the price of
// 50 from before, which sent the first and refused the second.
TEST_F(PurchaseBalanceTest, AListPriceOutOfRangeIsStillTheOneTheBalanceIsTestedWith) {
    ASSERT_NO_FATAL_FAILURE(startWith(R"({"401":[{"body":{"list":[{"id":8,"price":2147483648}]}},)"
                                      R"({"body":{"list":[{"id":8,"price":-5}]}}],)"
                                      R"("402":[{"body":{"diamond":25,"state":0,"content":[]}}]})"));
    std::vector<std::string> alerts;
    GameUi::alert = [&alerts](const std::string& text, std::function<void()>) { alerts.push_back(text); };
    RShopLogic& shop = RShopLogic::getInst();
    for (const double price : {2147483648.0, -5.0}) {
        SCOPED_TRACE(price);
        game->frames(40);
        bool listed = false;
        Global::net->sendJS(RShopLogic::CMD_LIST, rt::Handler::fn([&](const rt::Value& res) {
                                shop.initRShopCb(res);
                                listed = true;
                            }),
                            rt::Value(nullptr), true, 0);
        ASSERT_TRUE(runUntil([&] { return listed; }));
        EXPECT_EQ(shop.specialPrice(RShopLogic::FLUSH_TOWER), price);
        game->frames(40);
        alerts.clear();
        while (peer->hasLine()) peer->nextLine();
        int applied = 0;
        Global::server_data->rgold(price > 0 ? 100 : 20);
        shop.buyDynamic([&applied] { ++applied; }, RShopLogic::FLUSH_TOWER);
        if (price > 0) {
            EXPECT_EQ(alerts, std::vector<std::string>{RShopLogic::TEXT_NO_DIAMONDS});
            game->frames(40);
            EXPECT_FALSE(sent(402));
        } else {
            EXPECT_TRUE(alerts.empty());
            ASSERT_TRUE(runUntil([&] { return applied == 1; }));
            EXPECT_EQ(Global::server_data->rgold(), 25);
        }
    }
}

}  // namespace
