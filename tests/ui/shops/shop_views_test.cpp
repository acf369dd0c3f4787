// The three shop screens over the whole game in-process: the convenience
// store (the home button, the tabs, quick fight's price and uses, held
// draws, full bags, the bag upgrades with their limits), the shell bank
// (its labels after every change, each refusal as the player meets it, the
// upgrade's task, the dividend, held buttons, no bank kept past its save)
// and the diamond shop against the fake game server (the categories, the
// detail dialog, a purchase, a refusal, no button for real money). Each
// screen with data is kept as a gallery picture.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ui/ShopScreens.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/SelectGroup.h"
#include "rt/display/TextField.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/io/Json.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/SolidGlobal.h"
#include "mod/ddata/ServerData.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/shop/ShellBank.h"
#include "mod/task/TaskLogic.h"
#include "rt/core/Random.h"
#include "mod/core/GameNet.h"
#include "mod/log/Pop.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/character/OtherView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/shops/GoldShopView.h"
#include "ui/view/shops/RShopDetailView.h"
#include "ui/view/shops/RShopView.h"
#include "ui/view/shops/ShellBankView.h"
#include "utl/StringUtlMine.h"

using namespace tw;

namespace {

// ---- the convenience store ---------------------------------------------------------

class GoldShopViewTest : public test::ShopScreensTest {
protected:
    std::shared_ptr<GoldShopView> store() { return open<GoldShopView>(ViewControl::VIEW_SHOP); }
    // The equipment bag with no free place.
    static void fillBag() {
        while (Bag::avail()) Bag::aquireEquip(EquipLogic::creatEqp(1, 1, 4, 0), true, true);
    }
};

TEST_F(GoldShopViewTest, TheHomeButtonOpensTheFirstTabWithTheStoneCoins) {
    auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
    ASSERT_TRUE(home);
    GlobalGold::gold(123456);
    tap(home->shop);
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_SHOP);
    EXPECT_FALSE(toasted("该功能暂未开放"));
    auto v = std::dynamic_pointer_cast<GoldShopView>(ViewControl::current());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->g->text(), "剩余: 123456G");
    EXPECT_TRUE(v->shop1->visible());
    EXPECT_FALSE(v->shop2->visible());
    EXPECT_FALSE(v->lv2->visible()) << "the scratch card waits for the store's upgrade";
    GlobalGold::gold(5000);
    game->frame();
    EXPECT_EQ(v->g->text(), "剩余: 5000G");
    // The second tab, and back.
    tap(v->shopSwitcher->items()[1]);
    EXPECT_FALSE(v->shop1->visible());
    EXPECT_TRUE(v->shop2->visible());
    tap(v->shopSwitcher->items()[0]);
    EXPECT_TRUE(v->shop1->visible());
    // The upgraded store shows the scratch card from its next opening.
    Global::solid_global->gshop_u1.v(1);
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    EXPECT_TRUE(store()->lv2->visible());
}

TEST_F(GoldShopViewTest, QuickFightShowsItsPriceOrTimeLeftAndTheUses) {
    EXPECT_EQ(GoldShopView::quickUses(3, 0), "(3次)");
    EXPECT_EQ(GoldShopView::quickUses(3, -1), "(3次)");
    EXPECT_EQ(GoldShopView::quickUses(3, 2), "(3+2次)");
    auto v = store();
    ASSERT_TRUE(v);
    auto gold = Global::core_gold.ref();
    EXPECT_EQ(v->p4->text(), "0 G");
    EXPECT_FALSE(v->btn4->disabled());
    EXPECT_EQ(v->quick->text(), GoldShopView::quickUses(gold->doubleFightTimesLocal(), gold->doubleFightTimesExt()));
    const int32_t uses = gold->doubleFightTimes();
    tap(v->btn4);
    EXPECT_EQ(lastToast(), GoldShop::TEXT_QUICK);
    EXPECT_EQ(gold->doubleFightTimes(), uses - 1);
    EXPECT_TRUE(v->btn4->disabled());
    EXPECT_EQ(v->p4->text(), "剩余" + StringUtlMine::minText(AdvanturePlus::time()) + "分钟");
    EXPECT_EQ(v->p4->text(), "剩余20分钟");
    EXPECT_EQ(v->quick->text(), GoldShopView::quickUses(gold->doubleFightTimesLocal(), gold->doubleFightTimesExt()));
    // 90 s left: the minutes of what is left.
    AdvanturePlus::inst->check(90 - AdvanturePlus::time());
    game->frames(Config::GAME_FPS);
    EXPECT_EQ(v->p4->text(), "剩余" + StringUtlMine::minText(AdvanturePlus::time()) + "分钟");
    EXPECT_TRUE(v->btn4->disabled());
}

TEST_F(GoldShopViewTest, AHeldDrawRepeatsEveryTwoFramesAndFullBagsRefuseEachTime) {
    auto v = store();
    ASSERT_TRUE(v);
    GlobalGold::gold(100000000);
    rt::seedRandom(3);
    const int32_t tokens = has(CItem::ITEM_GAMBLE);
    pressOn(v->btn3);
    game->frames(10);
    releaseOn(v->btn3);
    game->frame();
    // Five repeats while held, and the tap's own draw at the release.
    EXPECT_EQ(has(CItem::ITEM_GAMBLE), tokens + 6);
    EXPECT_EQ(GlobalGold::gold(), 100000000 - 6 * 100000);

    fillBag();
    const int32_t gold = GlobalGold::gold();
    pressOn(v->btn3);
    game->frames(6);
    releaseOn(v->btn3);
    game->frame();
    EXPECT_EQ(has(CItem::ITEM_GAMBLE), tokens + 6);
    EXPECT_EQ(GlobalGold::gold(), gold);
    int refusals = 0;
    for (const auto& t : shell2::GameRun::toasts()) refusals += t == GoldShopView::TEXT_BAG_FULL;
    EXPECT_GE(refusals, 3);
}

TEST_F(GoldShopViewTest, TheScratchCardBuysOnlyWhileHeld) {
    Global::solid_global->gshop_u1.v(1);
    auto v = store();
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->lv2->visible());
    GlobalGold::gold(100000000);
    tap(v->btn11);
    EXPECT_EQ(has(CItem::ITEM_GAMBLE2), 0) << "a tap shorter than two frames buys nothing";
    EXPECT_EQ(GlobalGold::gold(), 100000000);
    pressOn(v->btn11);
    game->frames(4);
    releaseOn(v->btn11);
    game->frame();
    EXPECT_EQ(has(CItem::ITEM_GAMBLE2), 2);
    EXPECT_EQ(GlobalGold::gold(), 100000000 - 2 * 3000000);
}

TEST_F(GoldShopViewTest, BagUpgradesAskFirstAndStopAtTheirLimits) {
    auto v = store();
    ASSERT_TRUE(v);
    tap(v->shopSwitcher->items()[1]);
    GlobalGold::gold(100000000);
    const int32_t price = CShop::BAG_UP_PRICE();
    EXPECT_EQ(v->bagp1->text(), std::to_string(price) + "G");
    tap(v->bagbtn1);
    EXPECT_EQ(alertText(), GoldShopView::ASK_BAG);
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(PlayerSet::BAG_LVL(), 1);
    EXPECT_EQ(GlobalGold::gold(), 100000000 - price);
    EXPECT_EQ(lastToast(), GoldShop::TEXT_BAG_UP);
    EXPECT_EQ(v->bagp1->text(), std::to_string(CShop::BAG_UP_PRICE()) + "G");

    tap(v->bagbtn2);
    EXPECT_EQ(alertText(), GoldShopView::ASK_PET_BAG);
    AlertView::confirm();
    EXPECT_EQ(PlayerSet::PET_BAG_LVL(), 1);

    // At the limit the button does nothing. Below it the last level is
    // bought once; a question answered after the limit was reached charges
    // nothing (a level past the limit would be set back to 1 at the next
    // load).
    PlayerSet::BAG_LVL(CShop::BAG_NUM_LVL_MAX_2.v());
    tap(v->bagbtn1);
    EXPECT_FALSE(AlertView::panel().shown());
    PlayerSet::BAG_LVL(CShop::BAG_NUM_LVL_MAX_2.v() - 1);
    GlobalGold::gold(900000000);  // the last level costs some 190 million
    const int32_t last = CShop::BAG_UP_PRICE();
    tap(v->bagbtn1);
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(PlayerSet::BAG_LVL(), CShop::BAG_NUM_LVL_MAX_2.v());
    EXPECT_EQ(GlobalGold::gold(), 900000000 - last);
    PlayerSet::BAG_LVL(CShop::BAG_NUM_LVL_MAX_2.v() - 1);
    tap(v->bagbtn1);
    ASSERT_EQ(alertText(), GoldShopView::ASK_BAG);
    PlayerSet::BAG_LVL(CShop::BAG_NUM_LVL_MAX_2.v());
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(PlayerSet::BAG_LVL(), CShop::BAG_NUM_LVL_MAX_2.v());
    EXPECT_EQ(GlobalGold::gold(), 900000000 - last);
    // Without the coins, only the coins' toast.
    PlayerSet::PET_BAG_LVL(3);
    GlobalGold::gold(0);
    tap(v->bagbtn2);
    AlertView::confirm();
    EXPECT_EQ(PlayerSet::PET_BAG_LVL(), 3);
    EXPECT_NE(lastToast().find("石币不足"), std::string::npos);
}

TEST_F(GoldShopViewTest, StorageExtensionsAskWithTheirItemCountAndShowTheLevel) {
    auto v = store();
    ASSERT_TRUE(v);
    tap(v->shopSwitcher->items()[1]);
    const int32_t price = CShop::zbag_price();
    EXPECT_EQ(v->bagp3->text(), CItem::getName(CItem::ITEM_BAG_NUM) + " x" + std::to_string(price));
    EXPECT_EQ(v->baglb3->text(), "0 / 15");
    EXPECT_EQ(v->baglb4->text(), "0 / 15");
    Material::addMaterial(CItem::ITEM_BAG_NUM, price, false);
    tap(v->bagbtn3);
    EXPECT_EQ(alertText(), langFormat(GoldShopView::ASK_STORAGE, price));
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(PlayerSet::BAG_ZLVL(), 1);
    EXPECT_EQ(v->baglb3->text(), "1 / 15");
    EXPECT_EQ(v->bagp3->text(), CItem::getName(CItem::ITEM_BAG_NUM) + " x" + std::to_string(CShop::zbag_price()));
    // At the limit nothing is asked.
    PlayerSet::PET_BAG_ZLVL(CShop::BAG_NUM_LVL_MAX_Z3.v());
    tap(v->bagbtn4);
    EXPECT_FALSE(AlertView::panel().shown());
}

// Neither page's offers reach the balance at the bottom: the bag page's
// fourth panel used to cover the top half of "剩余".
TEST_F(GoldShopViewTest, NoOfferPanelCoversTheBalance) {
    auto v = store();
    ASSERT_TRUE(v);
    Global::solid_global->gshop_u1.v(1);
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    v = store();
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        tap(v->shopSwitcher->items()[page]);
        game->frame();
        const auto& box = page == 0 ? v->shop1 : v->shop2;
        ASSERT_TRUE(box->visible());
        const rt::Rectangle balance = v->g->getBounds(game->stage.get());
        std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
            if (!o.visible()) return;
            if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o); c && c->numChildren() > 0) {
                for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i));
                return;
            }
            const rt::Rectangle r = o.getBounds(game->stage.get());
            if (r.width <= 0 || r.height <= 0) return;
            EXPECT_TRUE(r.y + r.height <= balance.y || r.y >= balance.y + balance.height ||
                        r.x + r.width <= balance.x || r.x >= balance.x + balance.width)
                << o.name() << " " << o.className() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        };
        walk(*box);
    }
}

// The bag page with its prices and storage levels.
TEST_F(GoldShopViewTest, GalleryPictureOfTheBagPage) {
    GlobalGold::gold(106196);
    auto v = store();
    ASSERT_TRUE(v);
    tap(v->shopSwitcher->items()[1]);
    game->frames(2);
    shotAlone(*v, 0, 0, "GoldShopView-bag.png");
}

TEST_F(GoldShopViewTest, GalleryPictureOfTheConvenienceStore) {
    Global::solid_global->gshop_u1.v(1);
    GlobalGold::gold(1234567);
    auto v = store();
    ASSERT_TRUE(v);
    game->frames(2);
    shotAlone(*v, 0, 0, "GoldShopView.png");
}

// ---- the shell bank ---------------------------------------------------------------

class ShellBankViewTest : public test::ShopScreensTest {
protected:
    std::shared_ptr<ShellBankView> bankView() { return open<ShellBankView>(ViewControl::VIEW_SHELL_BANK); }
    static ShellBank& bank() { return *ShellBank::getInst(); }
};

TEST_F(ShellBankViewTest, LabelsFollowEveryChangeTheBankSaves) {
    GlobalGold::gold(10000000);
    auto v = bankView();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->lb1->text(), "持有贝壳币: 0 / 10");
    EXPECT_EQ(v->lb2->text(), "累计分红: 0G");
    EXPECT_EQ(v->btn2->label(), "10WG");
    tap(v->btn2);
    EXPECT_EQ(bank().shell_gold(), 1);
    EXPECT_EQ(v->lb1->text(), "持有贝壳币: 1 / 10");
    EXPECT_EQ(v->btn2->label(), "11WG") << "110000";
    tap(v->btn2);
    EXPECT_EQ(v->btn2->label(), "12WG") << "121000";
    tap(v->btn3);
    EXPECT_EQ(v->lb1->text(), "持有贝壳币: 1 / 10");
    EXPECT_EQ(GlobalGold::gold(), 10000000 - 100000 - 110000 + 100000);
    EXPECT_EQ(StringUtlMine::money(9999) + "G", "9999G");
    EXPECT_EQ(StringUtlMine::money(125000) + "G", "12WG");
}

TEST_F(ShellBankViewTest, EachRefusalAsThePlayerMeetsIt) {
    auto v = bankView();
    ASSERT_TRUE(v);
    struct Case {
        const char* what;
        int32_t gold, shells, level;
        std::shared_ptr<Button> ShellBankView::*button;
        std::string toast;
    };
    const std::vector<Case> cases = {
        {"buy past the cap", 10000000, 10, 0, &ShellBankView::btn2, ShellBank::TEXT_FULL},
        {"buy without the coins", 99999, 0, 0, &ShellBankView::btn2, "石币不足"},
        {"sell with none held", 0, 0, 0, &ShellBankView::btn3, ShellBank::TEXT_TOO_FEW},
        {"sell past the coins' cap", 999950000, 1, 0, &ShellBankView::btn3, "石币超过上限"},
        {"upgrade at the last level", 0, 0, 13, &ShellBankView::btn1, ShellBank::TEXT_TOP_LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalGold::gold(c.gold);
        bank()._shell_gold = c.shells;
        bank()._bank_lvl = c.level;
        tap((*v).*c.button);
        EXPECT_NE(lastToast().find(c.toast), std::string::npos) << lastToast();
        EXPECT_EQ(GlobalGold::gold(), c.gold);
        EXPECT_EQ(bank().shell_gold(), c.shells);
        EXPECT_EQ(bank().bank_lvl(), c.level);
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_SHELL_BANK);
    }
    // Nothing to collect: no question.
    bank()._shell_bonus = 0;
    tap(v->btn4);
    EXPECT_FALSE(AlertView::panel().shown());
}

TEST_F(ShellBankViewTest, TheUpgradeHandsOutItsTaskAndOpensTheTaskScreen) {
    auto v = bankView();
    ASSERT_TRUE(v);
    tap(v->btn1);
    ASSERT_TRUE(TaskLogic::inst());
    EXPECT_TRUE(TaskLogic::inst()->getTaskByType(ShellBank::TASK_FAMILY, bank().nextTaskId()));
    EXPECT_TRUE(toasted(ShellBank::TEXT_UPGRADE_TASK));
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_TASK);
}

TEST_F(ShellBankViewTest, TheDividendIsPaidOnConfirmation) {
    auto v = bankView();
    ASSERT_TRUE(v);
    GlobalGold::gold(1000);
    bank()._shell_bonus = 5000;
    bank().save();
    EXPECT_EQ(v->lb2->text(), "累计分红: 5000G");
    tap(v->btn4);
    EXPECT_EQ(alertText(), std::string(ShellBank::TEXT_BONUS) + "5000");
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(GlobalGold::gold(), 6000);
    EXPECT_EQ(v->lb2->text(), "累计分红: 0G");
}

TEST_F(ShellBankViewTest, HeldButtonsBuyEveryTenAndSellEveryFiveFrames) {
    auto v = bankView();
    ASSERT_TRUE(v);
    GlobalGold::gold(100000000);
    pressOn(v->btn2);
    game->frames(30);
    releaseOn(v->btn2);
    game->frame();
    EXPECT_EQ(bank().shell_gold(), 4) << "three repeats and the tap";
    pressOn(v->btn3);
    game->frames(15);
    releaseOn(v->btn3);
    game->frame();
    EXPECT_EQ(bank().shell_gold(), 0) << "three repeats and the tap";
}

TEST_F(ShellBankViewTest, TheScreenKeepsNoBankPastItsSave) {
    auto v = bankView();
    ASSERT_TRUE(v);
    std::weak_ptr<ShellBank> old = ShellBank::getInst();
    ShellBank::create();
    EXPECT_TRUE(old.expired()) << "a bank kept alive would go on hearing the game's events";
    bank()._shell_gold = 7;
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    v = bankView();
    EXPECT_EQ(v->lb1->text(), "持有贝壳币: 7 / 10");
    bank().addGold(1);
    EXPECT_EQ(v->lb1->text(), "持有贝壳币: 8 / 10");
}

TEST_F(ShellBankViewTest, GalleryPictureOfTheShellBank) {
    GlobalGold::gold(10000000);
    bank()._shell_gold = 6;
    bank()._shell_bonus = 30000;
    auto v = bankView();
    ASSERT_TRUE(v);
    game->frames(2);
    shotAlone(*v, 0, 0, "ShellBankView.png");
}

// ---- the diamond shop --------------------------------------------------------------

// The server's prices: one VIP good, two materials (32 has one line of
// description, 31 too; 12 of the other goods has two), a pet.
const char* const kShopViewsList =
    R"({"401":[{"body":{"list":[{"id":101,"price":300},{"id":32,"price":20},{"id":31,"price":50},)"
    R"({"id":21,"price":900},{"id":12,"price":10},{"id":7,"price":60}]}}],)"
    R"("402":[{"body":{"state":0,"diamond":80,"content":[{"type":19994,"subtype":0,"val":3}]}}]})";

class RShopViewTest : public test::ShopScreensTest {
protected:
    std::shared_ptr<RShopView> openShop() {
        RShopLogic::getInst().openView();
        if (!runUntil([] { return ViewControl::cur_view() == ViewControl::VIEW_DONATE; })) return nullptr;
        game->frame();
        return std::dynamic_pointer_cast<RShopView>(ViewControl::current());
    }
    static std::vector<std::string> rows(const RShopView& v) {
        std::vector<std::string> out;
        for (int i = 0; i < v.bag_list->length(); ++i) out.push_back(v.bag_list->getItem(i)["name"].toString());
        return out;
    }
    static std::shared_ptr<Button> category(RShopView& v, const char* name) {
        return std::dynamic_pointer_cast<Button>(v.getChildByName(name));
    }
    static std::shared_ptr<Box> cellOf(RShopView& v, int index) {
        return v.bag_list->getCell(index);
    }
};

TEST_F(RShopViewTest, TheServersListByCategoryWithTheBalance) {
    if (!startServer(kShopViewsList)) GTEST_SKIP() << "python3 is needed for the fake game server";
    auto v = openShop();
    ASSERT_TRUE(v);
    EXPECT_EQ(request(401).isNullish(), false);
    EXPECT_EQ(rows(*v), std::vector<std::string>{"VIP礼包 ( 30天 ) "});
    EXPECT_FALSE(v->btn_charge->visible()) << "no button spends real money";
    Global::server_data->rgold(100);
    game->frame();
    EXPECT_EQ(v->rleft->text(), "剩余: 100 钻 ");
    tap(category(*v, "m3"));
    EXPECT_EQ(rows(*v), (std::vector<std::string>{"忠诚丹x15", "金傀儡x1"}));
    EXPECT_EQ(v->_select_idx, 3);
    const rt::Value shown = v->bag_list->array();
    tap(category(*v, "m3"));
    EXPECT_TRUE(v->bag_list->array().strictEquals(shown)) << "the same category is not built again";
    tap(category(*v, "m2"));
    EXPECT_EQ(rows(*v), std::vector<std::string>{"绝版金色机暴礼包"});
    tap(category(*v, "m4"));
    EXPECT_EQ(rows(*v), std::vector<std::string>{"抽打开发者礼包"});
    // A new opening starts on VIP again; the cell shows name and price.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    v = openShop();
    ASSERT_TRUE(v);
    EXPECT_EQ(rows(*v), std::vector<std::string>{"VIP礼包 ( 30天 ) "});
    auto cell = cellOf(*v, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("pri"))->text(), "300");
}

// Each category opens on its first good, whatever the last one was
// scrolled to: with every good the game knows on offer, each category
// scrolled to its end, then each other one tapped. 其他 used to open on its
// second good after 材料 had been scrolled down.
TEST_F(RShopViewTest, EachCategoryShowsItsFirstGoodWhereverTheLastWasScrolledTo) {
    std::string list;
    for (int32_t id = 1; id < 100000; ++id)
        if (RShopLogic::getInst().good(id))
            list += std::string(list.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"price":10})";
    if (!startServer(R"({"401":[{"body":{"list":[)" + list + "]}}]}"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    auto v = openShop();
    ASSERT_TRUE(v);
    auto bar = v->bag_list->scrollBar();
    ASSERT_TRUE(bar);
    int scrolled = 0;
    for (const char* from : {"m1", "m2", "m3", "m4"})
        for (const char* to : {"m1", "m2", "m3", "m4"}) {
            if (std::string(from) == to) continue;
            SCOPED_TRACE(std::string(from) + " scrolled down, then " + to);
            tap(category(*v, from));
            game->frame();
            // The wheel over the list, down to its end.
            const rt::Point over = v->bag_list->localToGlobal({v->bag_list->width() / 2, 40});
            for (int i = 0; i < 20; ++i) game->stage->mouseWheel(over.x, over.y, -1);
            game->frame();
            if (bar->value() > 0) ++scrolled;
            tap(category(*v, to));
            game->frames(2);
            ASSERT_GT(v->bag_list->length(), 0);
            EXPECT_EQ(v->bag_list->startIndex(), 0);
            EXPECT_EQ(bar->value(), 0);
            EXPECT_EQ(v->bag_list->content()->scrollRect()->y, 0);
            // The top row shows the category's first good.
            auto top = cellOf(*v, 0);
            ASSERT_TRUE(top);
            EXPECT_EQ(std::dynamic_pointer_cast<Label>(top->getChildByName("eqp"))->text(),
                      rt::escapeMarkup(rows(*v)[0]));
        }
    EXPECT_GE(scrolled, 3) << "the categories longer than the list's view scrolled";
}

// One odd entry of the server's list does not close the shop: a price that
// is no number hides its good as the list's own rule does, a negative one
// is left out, and the screen opens with the other goods at their prices.
TEST_F(RShopViewTest, OneOddEntryOfTheListLeavesTheOtherGoodsShown) {
    if (!startServer(R"({"401":[{"body":{"list":[{"id":101,"price":300},{"id":32,"price":"abc"},)"
                     R"({"id":31,"price":-50},{"id":33,"price":40},{"id":34}]}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    auto v = openShop();
    ASSERT_TRUE(v);
    EXPECT_EQ(rows(*v), std::vector<std::string>{"VIP礼包 ( 30天 ) "});
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cellOf(*v, 0)->getChildByName("pri"))->text(), "300");
    tap(category(*v, "m3"));
    EXPECT_EQ(rows(*v), std::vector<std::string>{"活力石x30"});
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cellOf(*v, 0)->getChildByName("pri"))->text(), "40");
}

TEST_F(RShopViewTest, ARowOpensItsDetailAndBuyingClosesItAtOnce) {
    if (!startServer(kShopViewsList)) GTEST_SKIP() << "python3 is needed for the fake game server";
    auto v = openShop();
    ASSERT_TRUE(v);
    Global::server_data->_inited = true;
    Global::server_data->rgold(100);
    tap(category(*v, "m3"));
    tap(cellOf(*v, 0));
    auto d = v->_pop_view;
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isPopup());
    EXPECT_EQ(v->bag_list->selectedIndex(), -1) << "the same row can be tapped again";
    EXPECT_EQ(d->title->text(), "忠诚丹x15");
    // Its one element of two lines: the first on the headline, the second
    // in the body.
    EXPECT_TRUE(d->subtitle->visible());
    EXPECT_EQ(shown(d->subtitle), "补充宠物忠诚度");
    EXPECT_TRUE(d->des->visible());
    EXPECT_EQ(shown(d->des), "(地图或者狩猎积分兑奖可以获得)");
    EXPECT_EQ(d->btn->label(), "20Z");
    const int32_t quick = ExtGlobal::ex_quick_fight();
    tap(d->btn);
    EXPECT_FALSE(d->isPopup()) << "closed at once, whatever the server answers";
    ASSERT_TRUE(runUntil([] { return Global::server_data->rgold() == 80; }));
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 3) << "the reward row";
    game->frame();
    EXPECT_EQ(v->rleft->text(), "剩余: 80 钻 ");
    rt::Value buy = request(402);
    EXPECT_EQ(buy["merchandise_id"].toNumber(), 32);
    // Two lines: the body shows too. Too few diamonds: refused at once.
    tap(category(*v, "m4"));
    tap(cellOf(*v, 0));
    EXPECT_TRUE(d->des->visible());
    EXPECT_TRUE(d->subtitle->visible());
    Global::server_data->rgold(5);
    tap(d->btn);
    EXPECT_FALSE(d->isPopup());
    EXPECT_EQ(alertText(), RShopLogic::TEXT_NO_DIAMONDS);
}

// No game server: from the frame after the tap on "钻石商店" until the
// request fails, the wait sign "服务器通信中" stands on top of everything;
// then the failure is told and the stage is given back.
TEST_F(RShopViewTest, WithoutAServerTheWaitSignShowsFromTheTapUntilTheFailure) {
    GameSettings::set("web_api_host", "http://127.0.0.1:1");
    GameSettings::set("game_server_host", "127.0.0.1");
    GameSettings::set("game_server_port", "1");
    game->frames(40);
    PopViewControll::call(PopViewControll::VIEW_OTHER, rt::Value(1));
    game->frame();
    auto other = std::dynamic_pointer_cast<OtherView>(PopViewControll::cached(PopViewControll::VIEW_OTHER));
    ASSERT_TRUE(other);
    const size_t toastsBefore = shell2::GameRun::toasts().size();
    tap(other->donate);
    int waited = 0;
    for (; waited < 1200 && shell2::GameRun::toasts().size() == toastsBefore; ++waited) {
        ASSERT_TRUE(SUIHelp::locked()) << "frame " << waited;
        EXPECT_EQ(SUIHelp::lockText(), GameNet::TEXT_BUSY);
        const auto& stage = *game->stage;
        auto top = std::dynamic_pointer_cast<Pop>(stage.getChildAt(stage.numChildren() - 1));
        ASSERT_TRUE(top) << "nothing covers the sign";
        EXPECT_EQ(top->t->text(), GameNet::TEXT_BUSY);
        EXPECT_TRUE(top->visible());
        EXPECT_EQ(top->alpha(), 1);
        EXPECT_FALSE(stage.mouseChildren());
        game->frame();
        rt::net::waitForActivity(5);
    }
    ASSERT_LT(waited, 1200) << "the request failed in the end";
    game->frame();
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(game->stage->mouseChildren());
    EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_DONATE);
}

// Every good of the local server's catalogue (server/catalogue.json) that
// the shop lists opens a detail that shows every line of its description:
// the headline on its one line, whole, and the body wrapped inside the
// panel, above the buy button, where it either fits or scrolls to its last
// line. Goods with one element of description (金傀儡x1, 超级罐头, 忠诚丹x15)
// used to put all of it on the one-line headline, which showed its first
// line only; the VIP good of 180 days ran past its panel.
TEST_F(RShopViewTest, EveryGoodOfTheCatalogueShowsItsWholeDescription) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/server/catalogue.json");
    const rt::Value catalogue = rt::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    rt::Value list = rt::Value::array();
    for (size_t i = 0; i < catalogue["goods"].length(); ++i) {
        const rt::Value& g = catalogue["goods"][i];
        list.push(rt::Value::object({{"id", g["id"]}, {"price", g["price"]}}));
    }
    const std::string listJson = rt::json::stringify(rt::Value::object({{"list", list}}));
    if (!startServer(R"({"401":[{"body":)" + listJson + "}]}"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    auto v = openShop();
    ASSERT_TRUE(v);
    // The lines of a description as the player reads them (markup out).
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> out;
        std::string plain;
        bool inTag = false;
        for (char c : text) {
            if (c == '<') inTag = true;
            if (!inTag) plain += c;
            if (c == '>') inTag = false;
        }
        plain = rt::replaceAll(rt::replaceAll(rt::replaceAll(plain, "&lt;", "<"), "&gt;", ">"), "&amp;", "&");
        size_t from = 0;
        while (from <= plain.size()) {
            size_t nl = plain.find('\n', from);
            std::string line = plain.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            while (!line.empty() && line.front() == ' ') line.erase(0, 1);
            if (!line.empty()) out.push_back(line);
            if (nl == std::string::npos) break;
            from = nl + 1;
        }
        return out;
    };
    int goods = 0, scrolled = 0, kept = 0;
    for (const char* cat : {"m1", "m2", "m3", "m4"}) {
        tap(category(*v, cat));
        for (int row = 0; row < v->bag_list->length(); ++row) {
            const rt::Value good = v->bag_list->getItem(row);
            const std::string id = rt::numberToString(good["id"].toNumber());
            SCOPED_TRACE("good " + id + " " + good["name"].toString());
            v->bag_list->scrollTo(row);
            game->frame();
            tap(cellOf(*v, row));
            auto d = v->_pop_view;
            ASSERT_TRUE(d && d->isPopup());
            game->frames(2);
            const std::vector<std::string> des = RShopLogic::getInst().getDes(id);
            std::string all;
            for (const auto& e : des) all += e + "\n";
            const std::vector<std::string> want = linesOf(all);
            // The gallery keeps the two whose one element was cut most, and
            // the longest body, from its first line.
            if (id == "31" || id == "35" || id == "103")
                shotAlone(*d, (640 - d->width()) / 2, (960 - d->height()) / 2, "RShopDetailView-" + id + ".png");
            std::string onScreen;
            if (d->subtitle->visible()) {
                const auto& tf = *d->subtitle->textField();
                EXPECT_EQ(tf.numLines(), 1) << "the headline is one line";
                EXPECT_LE(tf.textWidth(), d->subtitle->width() - 4) << "and not cut";
                onScreen += tf.text() + "\n";
            }
            if (d->des->visible()) {
                const auto& tf = *d->des->textField();
                onScreen += tf.text();
                const rt::Point top = d->des->localToGlobal({0, 0}), panel = d->localToGlobal({0, 0});
                const rt::Point btn = d->btn->localToGlobal({0, 0});
                EXPECT_GE(top.x, panel.x + 20);
                EXPECT_LE(top.x + d->des->width(), panel.x + d->width() - 10) << "inside the panel's frame";
                EXPECT_LE(top.y + d->des->height(), btn.y) << "above the buy button";
                if (tf.maxScrollV() > 1) {
                    ++scrolled;
                    auto area = std::dynamic_pointer_cast<TextArea>(d->des);
                    ASSERT_TRUE(area && area->scrollBar()->visible()) << "a body longer than its place scrolls";
                    EXPECT_EQ(tf.scrollV(), 1) << "from its first line";
                    area->scrollTo(tf.maxScrollV());
                    EXPECT_EQ(tf.bottomScrollV(), tf.numLines()) << "to its last line";
                } else {
                    EXPECT_LE(tf.textHeight(), d->des->height() - 4) << "the body fits";
                }
            }
            EXPECT_EQ(linesOf(onScreen), want) << "every line, in its order";
            if (des.size() == 2 && des[0].find('\n') == std::string::npos) {
                // A good whose headline fits keeps its layout: the headline
                // and the body as they were, the body as wide as before.
                EXPECT_EQ(shown(d->subtitle), des[0]);
                auto body = std::make_shared<rt::TextField>();
                body->setHtmlText(des[1]);
                EXPECT_EQ(shown(d->des), body->text());
                EXPECT_EQ(d->des->x(), 20);
                EXPECT_EQ(d->des->y(), 98);
                EXPECT_EQ(d->des->textField()->width(), 400);
                ++kept;
            }
            d->close();
            game->frame();
            ++goods;
        }
    }
    EXPECT_EQ(goods, 21) << "the goods the shop lists";
    EXPECT_EQ(scrolled, 2) << "the VIP goods of 90 and 180 days";
    EXPECT_EQ(kept, 8) << "the goods with a headline of one line and a body";
}

TEST_F(RShopViewTest, GalleryPicturesOfTheDiamondShopAndAGood) {
    if (!startServer(kShopViewsList)) GTEST_SKIP() << "python3 is needed for the fake game server";
    auto v = openShop();
    ASSERT_TRUE(v);
    Global::server_data->rgold(345);
    tap(category(*v, "m3"));
    game->frames(2);
    shotAlone(*v, 0, 0, "RShopView.png");
    tap(category(*v, "m1"));
    tap(cellOf(*v, 0));
    auto d = v->_pop_view;
    ASSERT_TRUE(d && d->isPopup());
    game->frames(2);
    shotAlone(*d, (640 - d->width()) / 2, (960 - d->height()) / 2, "RShopDetailView.png");
}

}  // namespace
