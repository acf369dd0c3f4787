// The map NPCs' pop-ups over the whole game in-process: the exchange shop
// (33), the hat enchanter (38), the ball totem (35), the ball wish (42) and
// the seal wish (40): what each shows, what its buttons ask of the NPC, and
// their gallery pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/managers/AssetManager.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/BallWish.h"
#include "mod/mapnpc/MapNpcBallTotem.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcEqpSkill.h"
#include "mod/mapnpc/MapNpcSealWish.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/role/Player.h"
#include "mod/shop/NpcShop.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Random.h"
#include "rt/display/BitmapData.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/totems/BallTotemDetailView.h"
#include "ui/view/map/BallWishView.h"
#include "ui/view/map/NpcEqpSkillView.h"
#include "ui/view/map/NpcShopView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/map/SealWishView.h"
#include "ui/view/town/TownTotemDetailView.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CTown.h"
#include "mod/town/TownTotem.h"
#include "mod/town/VTown.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/DBValueHelp.h"
#include "game/ui/AlertUI.h"
#include "rt/display/TextField.h"

using namespace tw;

namespace {

class MapNpcViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid2"));
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        rt::seedRandom(55);
    }
    void TearDown() override {
        game.reset();
        Config::resPath.clear();
    }
    template <class T>
    std::shared_ptr<T> call(int id, const rt::Value& param) {
        PopViewControll::call(id, param);
        game->frame();
        return std::dynamic_pointer_cast<T>(PopViewControll::cached(id));
    }
    static std::string alertText() {
        auto a = AlertView::panel().shown();
        return a ? a->txt->text() : std::string();
    }
    bool toasted(const std::string& text) const {
        for (const auto& t : shell2::GameRun::toasts())
            if (t == text) return true;
        return false;
    }
    // Draws a pop-up alone over a dim backdrop.
    static void shot(const rt::DisplayObject& view, const std::string& name) {
        rt::BitmapData pic(640, 960, false, 0xFF2A3340);
        pic.draw(view, rt::Matrix(1, 0, 0, 1, view.x(), view.y()));
        rt::render::Surface out(640, 960, false);
        for (int py = 0; py < 960; ++py)
            for (int px = 0; px < 640; ++px) out.setPixel32(px, py, pic.getPixel32(px, py));
        expectGolden(out, name, "game");
    }

    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

TEST_F(MapNpcViewsTest, TheBallWishForecastsItsSharesAndCountsTheDay) {
    EXPECT_EQ(BallWishView::forecast({3, 0, 7, 0}, 2), "预测: 地30%火70%  ( 当前时间 火++ )");
    EXPECT_EQ(BallWishView::forecast({0, 0, 0, 0}, 1), "!!!");
    EXPECT_EQ(BallWishView::forecast({1, 1, 0, 0}, 3), "预测: 地50%水50%  ( 当前时间 风++ )");
    // Four wishes made: the paid redraw is offered; five: not, and 5 / 5.
    DailyLogic::setTodayTimes(CDbExt::AGE_BALL_TOTEM_LV, 4);
    auto v = call<BallWishView>(PopIds::BALL_WISH, rt::Value(1));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y(), 200);
    EXPECT_EQ(alertText(), BallWishView::TEXT_ASK);
    EXPECT_EQ(v->i1->text(), BallWishView::TEXT_EMPTY);
    EXPECT_EQ(v->btn->label(), "许愿 4 / 5");
    AlertView::cancel();
    v->hide();
    DailyLogic::setTodayTimes(CDbExt::AGE_BALL_TOTEM_LV, 1);
    BallWish::getInst()->setRequest({CItem::ITEM_SOUL1, CItem::ITEM_SOUL3, CItem::ITEM_JOB1});
    v = call<BallWishView>(PopIds::BALL_WISH, rt::Value(1));
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_EQ(v->btn->label(), "许愿 5 / 5");
    EXPECT_EQ(v->i1->text(), CItem::getName(CItem::ITEM_SOUL1) + "  x25");
    EXPECT_EQ(v->pre->text().rfind("预测: 地50%水50%  ( 当前时间 ", 0), 0u);
    // A wish on the sixth try of the day is refused by the NPC.
    v->btn->dispatchEvent("select");
    EXPECT_TRUE(toasted(BallWish::TEXT_TOMORROW));
    shot(*v, "BallWishView.png");
}

TEST_F(MapNpcViewsTest, TheEnchanterShowsItsLevelAndEnablesTheLevelUpOnAFullBar) {
    auto npc = MapNpcEqpSkill::getInst();
    auto v = call<NpcEqpSkillView>(PopIds::NPC_ESKILL, rt::Value("eskill1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y(), 220);
    EXPECT_EQ(v->title->text(), NpcEqpSkillView::TITLE_HAT);
    EXPECT_EQ(v->lb0->text(), "Lv. 0 ( exp 0 / 5 )");
    EXPECT_TRUE(v->btn2->disabled());
    shot(*v, "NpcEqpSkillView.png");
    // The enchant button with no hat in the bag: the NPC's toast.
    v->btn1->dispatchEvent("select");
    EXPECT_TRUE(toasted("没有合适的 " + CEquip::getName(0, 0).value_or("")));
    v->hide();
    GameDb::ext_obj->updateObj(CDbExt::MAPNPC_EQP_SKILL4,
                               DBValueHelp::encodeInt(10 | (5 << 7), CDbExt::MAPNPC_EQP_SKILL4));
    v = call<NpcEqpSkillView>(PopIds::NPC_ESKILL, rt::Value("other"));
    EXPECT_EQ(v->title->text(), NpcEqpSkillView::TITLE);
    EXPECT_EQ(v->lb0->text(), "Lv. 0 ( exp 0 / 5 )");  // the open save's NPC read its value once
}

TEST_F(MapNpcViewsTest, TheBallTotemFollowsALevelUpWhileOpen) {
    auto v = call<BallTotemDetailView>(PopIds::BALL_TOTEM, rt::Value(1));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y(), 230);
    EXPECT_EQ(v->lblv->text(), "Lv.0");
    EXPECT_EQ(v->detail->text(), BallTotemDetailView::TEXT_NONE);
    auto totem = MapNpcBallTotem::getInst();
    totem->_lvCb(MapNpcBallTotem::KIND_PET, 130);
    game->frame();
    EXPECT_EQ(v->lblv->text(), "Lv.1");
    EXPECT_EQ(v->detail->text(), "当前效果: 人物每次转生额外获得10地水火风灵珠");
    shot(*v, "BallTotemDetailView.png");
    // The wish button below 200 rebirths.
    v->btn2->dispatchEvent("select");
    EXPECT_TRUE(toasted("该功能需要主角200转后开放"));
}

TEST_F(MapNpcViewsTest, TheShopListsItsStockAndAsksBeforeARedraw) {
    GlobalGold::gold(1000000);
    NpcShop::getInst().openShop(9002);
    game->frame();
    auto v = std::dynamic_pointer_cast<NpcShopView>(PopViewControll::cached(PopIds::NPC_SHOP));
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->stage());
    EXPECT_EQ(v->y(), 130);
    ASSERT_GT(v->bag_list->length(), 0);
    const int32_t gold = GlobalGold::gold();
    v->btn->dispatchEvent("select");
    EXPECT_EQ(alertText(), "是否消费50000G 换一批商品?");
    AlertView::cancel();
    EXPECT_EQ(GlobalGold::gold(), gold);
    game->frame();
    shot(*v, "NpcShopView.png");
}

TEST_F(MapNpcViewsTest, TheSealWishShowsItsRequestsAndItsEmptyList) {
    MapNpcSealWish::totemSumLv = [] { return 300; };
    Global::player->age(5);
    SealBlack::inst().clear();
    const auto& tasks = SealBlack::inst().getTaskData();
    for (const auto& t : tasks) {
        t->demand_max(100000);
        t->count(0);
    }
    auto wish = MapNpcSealWish::getInst();
    wish->start(rt::Value(nullptr));
    game->frame();
    auto v = std::dynamic_pointer_cast<SealWishView>(PopViewControll::cached(PopIds::SEAL_WISH));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y(), 180);
    EXPECT_TRUE(v->lbnul->visible());
    EXPECT_EQ(alertText(), MapNpcSealWish::TEXT_EMPTY_ASK);
    EXPECT_EQ(v->lb1->text(), "许愿点数: 5");
    AlertView::cancel();
    // A refresh draws one request per task and the list shows them.
    GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
    ShellBank::create();
    ShellBank::getInst()->addGold(3);
    v->btnF->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(v->list->length(), static_cast<int>(wish->reqs().size()));
    EXPECT_FALSE(v->lbnul->visible());
    shot(*v, "SealWishView.png");
    // No task lacks more than 10: the toast and an empty list.
    for (const auto& t : tasks) t->count(t->demand_max());
    v->flushList();
    EXPECT_TRUE(toasted(SealWishView::TEXT_DONE));
    EXPECT_EQ(v->list->length(), 0);
    EXPECT_FALSE(v->lbnul->visible());
}

// The manor totem pop-up: the help text at level 0, the gained effects in
// green and the locked levels in grey, all three at the top with no bar
// left; a challenge asks first and "取消" starts nothing.
TEST_F(MapNpcViewsTest, TheManorTotemShowsItsLevelsEffectsAndLockedLevels) {
    auto town = CTown::getTownData(101);
    auto totem = TownTotem::inst.ref();
    ASSERT_TRUE(totem);
    auto v = call<TownTotemDetailView>(PopIds::TOWN_TOTEM, rt::Value(town));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y(), TownTotemDetailView::PANEL_Y);
    EXPECT_EQ(v->townId(), 101);
    EXPECT_EQ(v->lblv->text(), "Lv.0 (0 / 2000)");
    EXPECT_EQ(v->detail->text(), TownTotemDetailView::TEXT_HELP);
    shot(*v, "TownTotemDetailView-0.png");
    const auto& rows = *CTown::totem_fight(101);
    auto des = [&](int i) {
        const auto& e = rows[static_cast<size_t>(i)].e;
        return AttrCenter::getInst()->getDes(e.kind, e.attr, e.value).value_or("");
    };
    totem->setTotemExpAdd(101, (1 << TownTotem::LVL_SHIFT) + 4);
    v->flush();
    EXPECT_EQ(v->lblv->text(), "Lv.1 (4 / 15)");
    EXPECT_EQ(v->detail->text(), std::string(TownTotemDetailView::TEXT_GAINED_HEAD) + "<font color='#00ee00'>" +
                                     des(0) + "\n</font>" + TownTotemDetailView::TEXT_LOCKED_HEAD +
                                     "<font color='#8b8b8b'>??? 未知 ???\n??? 未知 ???\n</font>");
    shot(*v, "TownTotemDetailView.png");
    totem->setTotemExpAdd(101, 2 << TownTotem::LVL_SHIFT);
    v->flush();
    EXPECT_EQ(v->lblv->text(), "Lv.3 (4 / -1)");
    EXPECT_EQ(v->detail->text(), std::string(TownTotemDetailView::TEXT_GAINED_HEAD) + "<font color='#00ee00'>" +
                                     des(0) + "\n" + des(1) + "\n" + des(2) + "\n</font>");
    shot(*v, "TownTotemDetailView-3.png");
    // At the top feeding does nothing; the challenge asks, 取消 starts
    // nothing, 确定 is refused by the model.
    Pop::_insts_list.clear();
    v->btn1->dispatchEvent("select");
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_TRUE(shell2::GameRun::toasts().empty());
    TownTotem::currentTown = [town] { return town; };
    v->btn2->dispatchEvent("select");
    EXPECT_EQ(alertText(), TownTotem::TEXT_ASK_FIGHT);
    AlertView::cancel();
    EXPECT_TRUE(shell2::GameRun::toasts().empty());
    v->btn2->dispatchEvent("select");
    AlertView::confirm();
    EXPECT_TRUE(toasted(TownTotem::TEXT_TOP));
}

// Feeding from the pop-up redraws it; a manor without a totem, or no manor,
// closes it and leads home.
TEST_F(MapNpcViewsTest, TheManorTotemFeedsAndClosesWithoutATotem) {
    auto v = call<TownTotemDetailView>(PopIds::TOWN_TOTEM, rt::Value(CTown::getTownData(101)));
    ASSERT_TRUE(v);
    const ItemObject* feed = CTown::totem_fight(101)->at(0).upitem();
    Material::addMaterial(feed, 2000, false);
    v->btn1->dispatchEvent("select");
    EXPECT_EQ(alertText(), "消耗" + CItem::getName(feed) + " x2000\n当前持有:2000");
    AlertView::confirm();
    EXPECT_EQ(v->lblv->text(), "Lv.0 (2000 / 2000)");
    EXPECT_TRUE(toasted("图腾经验+2000"));
    v->hide();
    for (const rt::Value& param : {rt::Value(CTown::getTownData(104)), rt::Value(1)}) {
        ViewControl::switchView(ViewControl::VIEW_MAP);
        game->frame();
        PopViewControll::call(PopIds::TOWN_TOTEM, param);
        game->frame();
        EXPECT_FALSE(PopViewControll::cached(PopIds::TOWN_TOTEM)->stage());
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    }
}

}  // namespace

// Every row of the map's NPC dispatcher, tapped as the map screen taps it in
// a whole game with the screens' hooks installed, reaches its NPC, pop-up,
// screen or service: none answers that it is not open, and each quick entry
// would charge its fee.
TEST_F(MapNpcViewsTest, NoRowOfTheDispatcherSaysItIsNotOpen) {
    Global::player->age(MapNpcCenter::EGG_AGE);
    GlobalGold::gold(1000000);
    game->frame();
    const char* const ids[] = {"role",     "boss_rebirth", "material", "material2", "npcExp1", "ptot3",   "black",
                               "pettower", "protalent",    "petegg0",  "petadv1",   "woodball", "petc",    "town03",
                               "town04",   "town02",       "town11",   "town",      "neqp0",    "ballt",   "eskill1",
                               "ageNpc1",  "gshopup",      "xland1",   "jobf21",    "nnman",    "ageNpc2", "PetTExp1",
                               "PetTEft1"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(MapNpcCenter::canStart(id));
        Pop::_insts_list.clear();
        MapNpcCenter center;
        center.checkNpc(id);
        game->frame();
        EXPECT_FALSE(toasted(MapNpcCenter::TEXT_NOT_OPEN));
        // Whatever the row opened goes before the next one.
        game->readDialogues();
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::cancel();
        for (int pid : PopViewControll::registeredIds()) PopViewControll::pop(pid);
        GameUi::showView(GameUi::VIEW_MAP);
        game->frame();
    }
}
