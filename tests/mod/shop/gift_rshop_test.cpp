// Gift-code rows and the diamond shop's replies in a running game: the code
// cleaning, kind folding, VIP time texts, rows refused or bounded, the kind
// that would edit the save, pack B's shell streak, the server's price list
// and a purchase of two rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopGameTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "App.h"
#include "mod/base/BaseAttr.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/Item.h"
#include "mod/gift/GiftCode.h"
#include "mod/gift/GiftSpecialCode.h"
#include "mod/role/Player.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/shop/ShellBank.h"
#include "mod/vip/VIPLogic.h"

using namespace tw;

namespace {

// Adds two helpers to the shop's game fixture. Tests built on it run against live global state
// (coins, VIP time, shop singletons), so each one sets or records the starting value before it
// checks a change.
class GiftShopTest : public test::ShopGameTest {
protected:
    // The text of the newest long toast on the stage (empty when none).
    static std::string longToast() {
        // Walks from the last child down, so when several pops are on the stage the newest long
        // one wins. Children of other classes give a null cast and are skipped.
        for (int i = App::stage->numChildren() - 1; i >= 0; --i) {
            auto p = std::dynamic_pointer_cast<Pop>(App::stage->getChildAt(i));
            if (p && p->_long_pop == 1) return p->t->text();
        }
        return {};
    }
    // Builds a row with state 1, the value under which onGift grants. A row given no VIP time
    // still carries the field, as 0. Replies that must fail are built by hand.
    static rt::Value row(int32_t type, int32_t subtype, int32_t val, int32_t vip = 0) {
        return rt::Value::object(
            {{"state", 1}, {"type", type}, {"subtype", subtype}, {"val", val}, {"vip_time", vip}});
    }
};

TEST(GiftCodeClean, LettersAndDigitsAtMostThirty) {
    EXPECT_EQ(GiftCode::cleanCode("ab-12 CD!"), "ab12CD");
    // Forty characters are cut to thirty, not refused.
    EXPECT_EQ(GiftCode::cleanCode(std::string(40, 'x')), std::string(30, 'x'));
    EXPECT_EQ(GiftCode::cleanCode("-!? ,"), "");
    // The bytes of a character outside ASCII are dropped as well, and what follows it survives.
    EXPECT_EQ(GiftCode::cleanCode("码a1"), "a1");
}

TEST_F(GiftShopTest, EmptyCodeIsRefused) {
    // Nothing of this code is left after cleaning, so the call must end in the toast and not in a
    // request with an empty code.
    GiftCode().getGift("--!!");
    EXPECT_EQ(game->toasts().back(), GiftCode::TEXT_BAD_CODE);
}

TEST_F(GiftShopTest, KindsAboveTenThousandFold) {
    // The part above ten thousand is dropped: 10101 comes back as the gold kind and 20002 as the
    // ordinary item kind, while 102 is below the limit and comes back unchanged.
    EXPECT_EQ(GiftCode::transformType(10101), RewardKind(CItem::TYPE_GOLD));
    EXPECT_EQ(GiftCode::transformType(20002), RewardKind(CItem::TYPE_ITEM_NORMAL));
    EXPECT_EQ(GiftCode::transformType(102), RewardKind(102));
}

TEST_F(GiftShopTest, StoneCoinRowsAreGrantedRefusedOrBounded) {
    GlobalGold::gold(1000);
    // Uses the unfolded kind on purpose, so onGift has to fold it before it grants: 1000 + 500 =
    // 1500.
    GiftCode::onGift(row(10101, 0, 500));
    EXPECT_EQ(GlobalGold::gold(), 1500);
    // A negative amount must not take coins away, so the balance stays at 1500.
    GiftCode::onGift(row(101, 0, -500));
    EXPECT_EQ(GlobalGold::gold(), 1500);
    GiftCode::onGift(row(101, 0, 2000000000));
    // Only the ceiling is fixed here: whatever part of the two billion is granted, one row adds no
    // more than Item::MAX_AMOUNT.
    EXPECT_LE(GlobalGold::gold(), 1500 + Item::MAX_AMOUNT);
}

TEST_F(GiftShopTest, VipTimeTexts) {
    struct Case {
        // Seconds by which the row's VIP time lies above the stored one.
        int32_t above;
        std::string tail;
    };
    for (const Case& c : {Case{3600, "\nVIP时间+1小时"}, Case{5400, "\nVIP时间+1.5小时"}}) {
        // Reset in each pass, because the row before has raised the stored time. The row carries
        // an absolute time, and the text shows the gain: 1000 to 4600 is 3600 s, or 1 hour, and
        // 1000 to 6400 is 5400 s, or 1.5 hours.
        VIPLogic::vip_time(1000);
        GiftCode::onGift(row(101, 0, 1, 1000 + c.above));
        EXPECT_EQ(VIPLogic::vip_time(), 1000 + c.above);
        const std::string t = longToast();
        // Guards the subtraction below: the sizes are unsigned, so a toast shorter than the tail
        // would wrap round.
        ASSERT_GE(t.size(), c.tail.size());
        EXPECT_EQ(t.substr(t.size() - c.tail.size()), c.tail);
    }
    // A time this large is announced as permanent instead of as a number of hours.
    GiftCode::onGift(row(101, 0, 1, 94608001));
    const std::string t = longToast();
    EXPECT_NE(t.find("\n永久VIP"), std::string::npos);
    VIPLogic::vip_time(5000);
    // A row with an earlier time than the stored one must not shorten the VIP: 4000 against 5000
    // leaves 5000.
    GiftCode::onGift(row(101, 0, 1, 4000));
    EXPECT_EQ(VIPLogic::vip_time(), 5000);
}

TEST_F(GiftShopTest, ListedRowsCollectTheirTexts) {
    std::vector<std::string> texts;
    // With a list passed in, the row's text is appended to it for the caller to join. A value of 4
    // reads as 60 minutes, so one unit is 15 minutes.
    GiftCode::onGift(row(9995, 0, 4), false, &texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "快速战斗增加60分钟");
    GiftCode::onGift(row(100, 0, 1), false, &texts);
    // This kind shows its toast even though a list was passed.
    EXPECT_EQ(game->toasts().back(), GiftSpecialCode::TEXT_DIAMOND);
}

TEST_F(GiftShopTest, TheDebugKindDoesNotTouchTheSave) {
    // The stored 3 differs from the row's value 1, so a write by the row would show.
    GameDb::ext_obj->updateObj(CDbExt::NPC_BUILD_WBALL, rt::Value::object({{"req", 3}}));
    GiftCode::onGift(row(9910, 0, 1));
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::NPC_BUILD_WBALL)["req"].toNumber(), 3);
}

TEST_F(GiftShopTest, PackBShellStreak) {
    ShellBank::getInst()->_bank_lvl = 13;
    // Read afresh around every draw, so each check sees the pay of that draw alone.
    auto shells = [] { return ShellBank::getInst()->shell_gold(); };
    int32_t before = shells();
    GiftSpecialCode::gambleB(0, 0.40);  // 32-66: the streak starts at 5
    EXPECT_EQ(shells() - before, 5);
    // The order of draws matters. The first paid 5 and left a streak of 4; a roll of 0.95 does not
    // refill it, so the next draws pay 4, 3 and 2 and leave 1 for the refill below.
    for (int32_t pay : {4, 3, 2}) {
        before = shells();
        GiftSpecialCode::gambleB(0, 0.95);
        EXPECT_EQ(shells() - before, pay);
    }
    before = shells();
    GiftSpecialCode::gambleB(0, 0.40);  // refilled: 1 + 5
    EXPECT_EQ(shells() - before, 6);
}

TEST_F(GiftShopTest, PriceListShowsCheapGoodsAndKeepsTheRest) {
    RShopLogic& shop = RShopLogic::getInst();
    // The list is null until a price reply has been handled, so this check has to come before the
    // callback.
    EXPECT_EQ(shop.view_list(), nullptr);
    shop.initRShopCb(rt::Value::object(
        {{"list", rt::Value::array({rt::Value::object({{"id", 21}, {"price", 1000000}}),
                                    rt::Value::object({{"id", 22}, {"price", 300}}),
                                    rt::Value::object({{"id", 202}, {"price", 60}})})}}));
    ASSERT_NE(shop.view_list(), nullptr);
    // Only good 22 is put on view. Goods 21 and 202 are left out of the list, but their prices are
    // still kept for specialPrice.
    ASSERT_EQ(shop.view_list()->size(), 1u);
    EXPECT_EQ(shop.view_list()->front().id, 22);
    EXPECT_EQ(shop.view_list()->front().price, 300);
    EXPECT_EQ(shop.specialPrice(21), 1000000);
    EXPECT_EQ(shop.specialPrice(202), 60);
    // Good 8 is not in the reply, yet it has a price of 50 without one.
    EXPECT_EQ(shop.specialPrice(8), 50);
}

TEST_F(GiftShopTest, PurchaseRepliesStoreTheBalanceAndJoinTexts) {
    RShopLogic& shop = RShopLogic::getInst();
    // The balance is taken from the reply even when the state is not a success.
    shop._buyRProductCb(rt::Value::object({{"diamond", 12}, {"state", 1}}));
    EXPECT_EQ(Global::server_data->rgold(), 12);
    shop._buyRProductCb(rt::Value::object({{"diamond", 11}, {"state", 2}}));
    EXPECT_EQ(game->toasts().back(), RShopLogic::TEXT_NOT_NOW);
    GlobalGold::gold(0);
    // In a purchase reply state 0 means success, whereas a gift row needs state 1. The row of -7
    // is refused without stopping the others: 100 + 200 = 300.
    shop._buyRProductCb(rt::Value::object(
        {{"diamond", 5},
         {"state", 0},
         {"content", rt::Value::array({row(101, 0, 100), row(101, 0, -7), row(101, 0, 200)})}}));
    EXPECT_EQ(Global::server_data->rgold(), 5);
    EXPECT_EQ(GlobalGold::gold(), 300);
    const std::string t = game->toasts().back();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The line break below shows that both texts share one toast.
    EXPECT_EQ(t.rfind("获得", 0), 0u);
    EXPECT_NE(t.find('\n'), std::string::npos);
}

}  // namespace

namespace {

TEST_F(GiftShopTest, AWrongCodeOffersTheGiftPageFromTheSettings) {
    std::string asked;
    // Stands in for the dialog and confirms at once, so the page opens within the onGift call.
    GameUi::alert = [&asked](const std::string& text, std::function<void()> onOk) {
        asked = text;
        if (onOk) onOk();
    };
    std::string opened;
    GameNet::openPage = [&opened](const std::string& url) { opened = url; };
    GameSettings::set("gift_code_url", "http://127.0.0.1:9/gift");
    const int32_t gold = GlobalGold::gold();
    // The reply names a kind and an amount, but state 0 must keep them from being granted.
    GiftCode::onGift(rt::Value::object({{"state", 0}, {"type", 101}, {"val", 50}}));
    EXPECT_EQ(game->toasts().back(), GiftCode::TEXT_FAILED);
    EXPECT_EQ(asked, GiftCode::TEXT_GO_PAGE);
    EXPECT_EQ(opened, "http://127.0.0.1:9/gift");
    EXPECT_EQ(GlobalGold::gold(), gold);
}

}  // namespace

namespace {

TEST_F(GiftShopTest, AVipGoodAsksOnlyBeyondNineHundredNinetyNineDays) {
    // Any request goes to a closed local port.
    GameSettings::set("web_api_host", "http://127.0.0.1:9");
    GameSettings::set("game_server_host", "127.0.0.1");
    GameSettings::set("game_server_port", "9");
    std::vector<std::string> asked;
    // Records the question and never confirms it, so the first purchase stops there.
    GameUi::alert = [&asked](const std::string& text, std::function<void()>) { asked.push_back(text); };
    Global::server_data->_inited = true;
    // Plenty of diamonds, so that the only question possible here is the one about VIP.
    Global::server_data->rgold(100000);
    VIPLogic::vip_time(1000 * 86400);
    RShopLogic::getInst().buyRProduct(101);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], RShopLogic::TEXT_ALREADY_VIP);
    // The limit is strict: 1000 days ask, exactly 999 do not, and the count of questions stays at
    // 1.
    VIPLogic::vip_time(999 * 86400);
    RShopLogic::getInst().buyRProduct(101);
    EXPECT_EQ(asked.size(), 1u);
    // Below the price: refused before anything is sent.
    Global::server_data->rgold(5);
    RShopLogic::getInst().buyRProduct(21);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], RShopLogic::TEXT_NO_DIAMONDS);
}

TEST_F(GiftShopTest, ADynamicPurchaseRetriesOnceWhileTheServerDataIsNotReady) {
    std::vector<std::string> asked;
    GameUi::alert = [&asked](const std::string& text, std::function<void()>) { asked.push_back(text); };
    RShopLogic& shop = RShopLogic::getInst();
    int applied = 0;
    // The server data is not ready, so the call only marks a retry and does not run the callback.
    shop.buyDynamic([&applied] { ++applied; }, RShopLogic::FLUSH_TOWER);
    EXPECT_EQ(shop._trying, 1);
    // Lets enough frames pass for the retry, which still finds no server data and ends in the wait
    // toast.
    game->frames(40);
    EXPECT_EQ(game->toasts().back(), RShopLogic::TEXT_WAIT);
    // Ready now, but 50 diamonds are needed for the tower reset.
    Global::server_data->_inited = true;
    // One diamond below the price.
    Global::server_data->rgold(49);
    shop.buyDynamic([&applied] { ++applied; }, RShopLogic::FLUSH_TOWER);
    EXPECT_EQ(shop._trying, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], RShopLogic::TEXT_NO_DIAMONDS);
    // Covers both calls: the callback ran neither on the failed retry nor on the refused purchase.
    EXPECT_EQ(applied, 0);
}

}  // namespace

namespace {

TEST_F(GiftShopTest, PackACoinsGrowWithRebirths) {
    // r = 0: 15 x 10000 coins before the rebirth factor; r2 = 0.9: no extra.
    struct Case {
        int32_t age, coins;
    };
    // The rebirth factor is 1 at age 0 and 2 at age 20: 150000 x 2 = 300000.
    for (const Case& c : {Case{0, 150000}, Case{20, 300000}}) {
        Global::player.ref()->age(c.age);
        // Emptied first, so the balance afterwards is the payout itself.
        GlobalGold::gold(0);
        GiftSpecialCode::gambleA(0, 0.9);
        EXPECT_EQ(GlobalGold::gold(), c.coins) << c.age;
    }
}

TEST_F(GiftShopTest, AnAttributeRowRaisesThePlayersBase) {
    BaseAttr* base = Global::player.ref()->base();
    const int32_t atk = base->atk();
    // Subtype 3 selects the attack. The negative row below is refused, so the attack stays at +7
    // and does not fall back.
    GiftCode::onGift(row(9992, 3, 7));
    EXPECT_EQ(base->atk(), atk + 7);
    GiftCode::onGift(row(9992, 3, -7));
    EXPECT_EQ(base->atk(), atk + 7);
}

}  // namespace
