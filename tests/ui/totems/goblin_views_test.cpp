// The goblin's screens over the whole game in-process: the contract screen
// (41) with its exchange pop-up, the forge's blessings (43) and the fusion
// bench (42): what each shows, what its buttons ask of the models, and their
// gallery pictures.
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
#include "mod/base/BaseAttr.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/pet/PetScreens.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "rt/core/Random.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "ui/view/frame/AlertView.h"
#include "game/ui/AlertUI.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "iterface/IPlayerAgeEft.h"
#include "ui/view/totems/MapTot03ForgeView.h"
#include "ui/view/totems/MapTotem03NPCView.h"
#include "ui/view/totems/MapTotem03View.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Skill numbers in these cases are written short and get this offset added, so 6131 stands for the
// sid X + 6131. The blessing case also uses the bare sids 5, 7 and 1, which go without it.
constexpr int32_t X = CSkill::XSKILL_TAG;

class GoblinViewsTest : public ::testing::Test {
protected:
    // A failed assertion in here keeps the test body from running, so a resource folder without
    // the picture class ends the case at once instead of as a string of picture mismatches.
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid2"));
        // Confirms start-up alerts one after another until none is shown. The bound of five keeps
        // an alert that comes back after each confirmation from hanging the run.
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        // Seeding after the start-up gives each case the same random sequence, however many
        // numbers the new game has already drawn.
        rt::seedRandom(55);
        // Contracts take up part of the base attack. With a million there is room for them, until
        // the contract case lowers the base itself to see the shortage text.
        Global::player->base_final()->atk(1000000);
    }
    void TearDown() override {
        // The game is dropped by hand because members are destroyed only after TearDown. Left to
        // that, it would shut down with the resource path already empty.
        game.reset();
        Config::resPath.clear();
    }
    // Returns null when the screen that is current after two frames is not a T, for example when
    // the requested one turned itself away. Callers therefore assert the result before using it.
    template <class T>
    std::shared_ptr<T> open(int id, const rt::Value& param) {
        ViewControl::switchView(id, param, true, true);
        game->frames(2);
        return std::dynamic_pointer_cast<T>(ViewControl::current());
    }
    // Sends the event straight to the button, with no hit test. It reaches the handler of a
    // disabled button too, and the fusion case needs that to read the refusal toast.
    static void press(const std::shared_ptr<rt::EventDispatcher>& b) { b->dispatchEvent("select"); }
    std::string lastToast() const {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }
    static std::string alertText() {
        auto a = AlertView::panel().shown();
        return a ? a->txt->text() : std::string();
    }
    // Reads the inner text field, where the markup is already gone. Label::text() still holds the
    // colour tags, so checks of a colour use that one instead.
    static std::string shown(const std::shared_ptr<Label>& l) { return l->textField()->text(); }
    // Runs sixty frames before drawing, so the steps of a case that follow a picture also start
    // sixty frames later.
    void shot(const std::string& name) {
        game->frames(60);
        rt::render::Surface s(640, 960, false);
        game->stage->drawTo(s);
        expectGolden(s, name, "game");
    }
    // Draws a pop-up alone over a dim backdrop.
    static void shotAlone(const rt::DisplayObject& view, const std::string& name) {
        rt::BitmapData pic(640, 960, false, 0xFF2A3340);
        // The matrix keeps the scale and carries the view's own position. The exchange pop-up,
        // whose y is 140, thus lands 140 pixels down and not at the top edge.
        pic.draw(view, rt::Matrix(1, 0, 0, 1, view.x(), view.y()));
        rt::render::Surface out(640, 960, false);
        for (int py = 0; py < 960; ++py)
            for (int px = 0; px < 640; ++px) out.setPixel32(px, py, pic.getPixel32(px, py));
        expectGolden(out, name, "game");
    }
    // Takes pairs of short skill number and level, and their order is kept: the fourth pair is
    // what the bench shows on its fourth line. Each call also sets the static level to 3, which
    // stays so for the rest of the case.
    static std::shared_ptr<Pet> stone(std::vector<std::pair<int32_t, double>> skills) {
        SPlayerAgeEftSkill::age_npc_lv.ref().v(3);
        std::vector<MapTotem03::StoneEntry> e;
        for (auto [n, lv] : skills) e.push_back({X + n, lv});
        return MapTotem03::inst()->createStonePet(e, true, 3);
    }

    // Must stay above the game: members are built in order of declaration, and the game takes this
    // folder's path when it is made.
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

// ---- screen 41 and the exchange --------------------------------------------------------------

TEST_F(GoblinViewsTest, TheContractScreenShowsTipsOrOneLinePairPerContract) {
    auto g = MapTotem03::inst();
    auto v = open<MapTotem03View>(ViewIds::VIEW_POI_TOTEM03, rt::Value(g));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->lbLv->text(), "Lv.0 ( exp. 0 / 30 )");
    EXPECT_EQ(v->lb0->text(), "tip1. 当前没有契约加成效果");
    EXPECT_EQ(v->lb2->text(), "tip2. 点击[ 兑换契约 ] 可以兑换获得精灵契约");
    EXPECT_EQ(v->lb4->text(), "tip3. 点击[ 签订契约 ], 消耗精灵契约, 获得相应特效");
    // Each contract owns two labels, an even one for name and level and the odd one after it for
    // what it occupies. The tips use the even labels only, so the odd ones must be blank.
    for (const auto& l : {v->lb1, v->lb3, v->lb5}) EXPECT_EQ(l->text(), "");
    EXPECT_FALSE(v->lbcd->visible());
    EXPECT_FALSE(v->btnExp->disabled());
    shot("MapTotem03View.png");

    auto p = stone({{6131, 3}, {6132, 2}});
    // Two contracts fill the first two label pairs, and the third pair falls back to a dash and an
    // empty line. The change is made in the model, and flush is then called by hand to redraw the
    // open screen.
    MapTot03Effect::changeEfts(MapTotem03::ageSkills(*p));
    v->flush();
    EXPECT_EQ(v->lb0->text(), CSkill::getName(X + 6131) + " Lv.3");
    EXPECT_EQ(v->lb2->text(), CSkill::getName(X + 6132) + " Lv.2");
    EXPECT_EQ(v->lb4->text(), "-");
    EXPECT_EQ(v->lb5->text(), "");
    EXPECT_EQ(shown(v->lb1).rfind("占用: 基础", 0), 0u) << shown(v->lb1);
    EXPECT_NE(shown(v->lb3).find("(当前"), std::string::npos);
    shot("MapTotem03View-contracts.png");
    // An effect whose base is too low reads red and says so.
    int32_t held = 0;
    // Adds up what the active contracts hold, so that the base set below follows from the loaded
    // skill data. If they held 50 together, the base would become 130 + 100 - 50 = 180.
    for (auto* e : Global::player_age_attr_plug.ref()->actived_efts()) held += e->getReqValue();
    Global::player->base_final()->atk(130 + 100 - held);  // 100 spare once the contracts give theirs back
    Global::player_age_attr_plug.ref()->onBaseChange();
    v->flush();
    EXPECT_NE(v->lb1->text().find("<font color='#cc0000'>基础"), std::string::npos) << v->lb1->text();
    EXPECT_NE(v->lb1->text().find(" 不足"), std::string::npos);

    // Without the goblin the screen goes back at once.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frame();
    ViewControl::switchView(ViewIds::VIEW_POI_TOTEM03, rt::Value(nullptr), true, false);
    game->frames(3);
    EXPECT_NE(ViewControl::cur_view(), ViewIds::VIEW_POI_TOTEM03);
}

TEST_F(GoblinViewsTest, TheExchangeListsRequestsAndItsRefreshes) {
    auto g = MapTotem03::inst();
    auto v = open<MapTotem03View>(ViewIds::VIEW_POI_TOTEM03, rt::Value(g));
    ASSERT_TRUE(v);
    // Empty at opening: the alert offers a refresh; confirming draws four.
    press(v->btnExp);
    game->frame();
    EXPECT_EQ(alertText(), MapTotem03ItemView::TEXT_EMPTY_ASK);
    AlertView::confirm();
    game->frames(2);
    EXPECT_EQ(g->getReqs().size(), 4u);
    StageClickUtl::removeAll();
    game->frame();

    // getReqs hands out the list itself, so assigning to it replaces the four random requests with
    // two known ones. The label is worded as "more than", so a required 88 reads as 87 in the text
    // checked below.
    g->getReqs() = {std::make_shared<MapTotem03::Req>(10001, 88, X + 6131),
                    std::make_shared<MapTotem03::Req>(10002, 9, X + 6137)};
    // lastTime counts seconds while TimeHelp counts milliseconds, hence the division. One hour
    // gone leaves just under seven, shown as 6 hours 59 minutes, so one refresh takes eight hours
    // to build up.
    g->lastTime(static_cast<int32_t>(TimeHelp::now() / 1000) - 3600);
    auto item = MapTotem03ItemView::open(g);
    game->frames(2);
    EXPECT_EQ(item->y(), 140);
    EXPECT_EQ(item->btnF->label(), "刷新 0/3");
    EXPECT_TRUE(item->btnF->disabled());
    EXPECT_TRUE(item->lbcd->visible());
    EXPECT_EQ(item->lbcd->text(), "6小时 59分钟 后才可以刷新祭献需求") << "whole seconds, rounded down";
    auto cell = std::dynamic_pointer_cast<Box>(item->list->getCell(0));
    ASSERT_TRUE(cell);
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb0 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb0"));
    EXPECT_EQ(shown(lb), CPetEgg::getConfig(10001).n.value_or("") + "幻化石图纸, 经验大于87");
    EXPECT_EQ(shown(lb0), "精灵契约( " + CSkill::getName(X + 6131) + " Lv.? )");
    shotAlone(*item, "MapTotem03ItemView.png");
    // A refresh pending: enabled, and the hint only when the list is empty.
    g->lastTime(static_cast<int32_t>(TimeHelp::now() / 1000) - 9 * 3600);
    item->flush();
    EXPECT_EQ(item->btnF->label(), "刷新 1/3");
    EXPECT_FALSE(item->btnF->disabled());
    EXPECT_FALSE(item->lbcd->visible());
    g->getReqs().clear();
    item->flush();
    EXPECT_TRUE(item->lbcd->visible());
    EXPECT_EQ(item->lbcd->text(), MapTotem03ItemView::TEXT_ASK_REFRESH);
}

// ---- screen 43 -------------------------------------------------------------------------------------

TEST_F(GoblinViewsTest, TheBlessingsLeadToTheForgeForAPetThatHasTheSkill) {
    std::vector<std::pair<int, rt::Value>> shownViews;
    game->frames(150);  // the new game's gift toast has floated away
    auto v = open<MapTotem03NPCView>(ViewIds::VIEW_POI_TOTEM03_NPCSHOP, rt::Value(nullptr));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->lblv->text(), "Lv.0");
    ASSERT_GT(v->bag_list->length(), 0);
    auto cell = std::dynamic_pointer_cast<Box>(v->bag_list->getCell(0));
    // The expected texts are built from the blessing behind the first cell, so the check holds
    // whichever blessing the model lists first.
    auto first = v->bag_list->getItem(0).native<MapTotem03Forge::Bless>();
    ASSERT_TRUE(cell && first);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"))->text(), CSkill::getName(first->sid));
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1"))->text(),
              "额外祝福 +" + std::to_string(first->v) + " (max2)");
    shot("MapTotem03NPCView.png");

    // The hook records the request instead of carrying it out, so the blessings screen stays open
    // and the parameters meant for the forge can be read.
    PetScreens::switchView = [&](int id, const rt::Value& p, bool, bool) { shownViews.push_back({id, p}); };
    // No pet: any entry goes to the forge with no pet.
    v->bag_list->setSelectedIndex(0);
    ASSERT_EQ(shownViews.size(), 1u);
    EXPECT_EQ(shownViews[0].first, ViewIds::VIEW_POI_TOTEM03FORGE);
    EXPECT_TRUE(shownViews[0].second["pet"].isNullish());
    EXPECT_EQ(shownViews[0].second["npc"].native<MapTotem03Forge::Bless>(), first);

    // For a pet whose skills are 5, 1, 7, 2: sid 7 goes on, sid 1 (a level) is refused.
    auto p = stone({{6131, 1}});
    // Each pair is a skill and its level. The number 1 occurs only as the level of skill 5, so a
    // search through all the numbers would wrongly find it as a skill.
    p->skills = {{5, 1}, {7, 2}};
    ViewControl::switchView(ViewIds::VIEW_POI_TOTEM03_NPCSHOP, rt::Value(p), true, true);
    game->frame();
    v->bag_list->setArray(rt::Value::array({rt::Value(std::make_shared<MapTotem03Forge::Bless>(7, 1, 2)),
                                            rt::Value(std::make_shared<MapTotem03Forge::Bless>(1, 1, 2))}));
    // Emptied before the refused pick, so a list that is still empty proves that no switch was
    // asked for.
    shownViews.clear();
    v->bag_list->setSelectedIndex(1);
    EXPECT_TRUE(shownViews.empty());
    EXPECT_EQ(lastToast(), p->nickname + "缺少:" + CSkill::getName(1));
    v->bag_list->setSelectedIndex(0);
    ASSERT_EQ(shownViews.size(), 1u);
    EXPECT_EQ(shownViews[0].second["pet"].native<Pet>(), p);
}

// ---- screen 42 -------------------------------------------------------------------------------------

TEST_F(GoblinViewsTest, TheFusionBenchShowsBothStonesAndRefusesBadPicks) {
    auto forge = MapTotem03Forge::inst();
    // Without a blessing the bench goes back at once.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frame();
    // A missing blessing can come in two forms, no parameter at all or an object whose npc is
    // null, and the bench has to turn back on both.
    for (const rt::Value& bad : {rt::Value(nullptr), rt::Value::object({{"npc", rt::Value(nullptr)}})}) {
        ViewControl::switchView(ViewIds::VIEW_POI_TOTEM03FORGE, bad, true, false);
        game->frames(3);
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    }

    auto bless = std::make_shared<MapTotem03Forge::Bless>(X + 6157, 2, 2);
    forge->setNpcExp(X + 6157, 7);
    auto v = open<MapTot03ForgeView>(ViewIds::VIEW_POI_TOTEM03FORGE,
                                     rt::Value::object({{"npc", rt::Value(bless)}, {"pet", rt::Value(nullptr)}}));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->expLb->text(), "熟练: Lv.0 (7/10)");
    EXPECT_EQ(v->_nickname->text(), "选择想升级的石头");
    EXPECT_EQ(v->_nickname2->text(), "添加高级耗材");
    EXPECT_EQ(v->pricelb->text(), "0%概率升级技能");
    EXPECT_EQ(v->_npc->text(), "融合: " + CSkill::getName(X + 6157) + "(祝福+2)");
    // No main stone: the cost button says so and opens the main picker.
    std::vector<std::pair<int, rt::Value>> pops;
    // The picker is not opened either. Its request is kept, and calling the recorded cb with a
    // stone plays the part of the player's choice.
    PetScreens::popCall = [&](int id, const rt::Value& p) { pops.push_back({id, p}); };
    press(v->_btn_cost);
    EXPECT_EQ(lastToast(), MapTot03ForgeView::TEXT_MAIN_FIRST);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].second["msg"].toString(), "缺少带有【" + CSkill::getName(X + 6157) + "】技能的精灵石头用于融合");
    press(v->btn_sure);
    EXPECT_EQ(lastToast(), MapTot03ForgeView::TEXT_NO_MAIN);

    auto main = stone({{6157, 3}, {6156, 2}, {6158, 1}, {6159, 4}});
    auto cost = stone({{6157, 5}, {6156, 1}});
    auto renamed = stone({{6157, 6}});
    // The new nickname is what makes this stone count as locked. The picker still offers it, and
    // the refusal comes from the callback.
    renamed->changeNickname("小石头");
    pops[0].second["cb"].call({rt::Value(main)});
    EXPECT_EQ(v->mainPet(), main);
    EXPECT_TRUE(v->btn_sure->disabled());
    press(v->btn_sure);
    EXPECT_EQ(lastToast(), MapTot03ForgeView::TEXT_NO_COST);
    pops.clear();
    press(v->_btn_cost);
    ASSERT_EQ(pops.size(), 1u);
    // These are the cost stone at level 5 and the renamed one at level 6.
    EXPECT_EQ(pops[0].second["arr"].length(), 2u) << "the stones above level 3 but the main";
    pops[0].second["cb"].call({rt::Value(main)});
    EXPECT_EQ(lastToast(), MapTot03ForgeView::TEXT_AGAIN);
    EXPECT_FALSE(v->costPet());
    pops[0].second["cb"].call({rt::Value(renamed)});
    EXPECT_EQ(lastToast(), MapTot03ForgeView::TEXT_LOCKED);
    EXPECT_FALSE(v->costPet());
    pops[0].second["cb"].call({rt::Value(cost)});
    EXPECT_EQ(v->costPet(), cost);
    EXPECT_FALSE(v->btn_sure->disabled());
    EXPECT_EQ(v->sk4->text(), CSkill::getName(X + 6159) + " Lv.4");
    EXPECT_EQ(v->skk2->text(), CSkill::getName(X + 6156) + " Lv.1");
    // The cost stone was made with two skills, so its third and fourth lines show dashes, while
    // the main stone fills all four.
    EXPECT_EQ(v->skk3->text(), "---");
    EXPECT_EQ(v->skk4->text(), "---");
    EXPECT_EQ(v->lb1->text(), "+?");
    EXPECT_EQ(v->lb2->text(), "");
    EXPECT_EQ(v->pricelb->text(), "46%升级主技能");
    // Choosing the cost stone as main stone is refused too.
    v->select_peta_cb(cost);
    EXPECT_EQ(lastToast(), MapTot03ForgeView::TEXT_AGAIN);
    EXPECT_EQ(v->mainPet(), main);
    // Shows how experience is split into levels: 7 reads as level 0 with 7 of 10, and 47 as level
    // 2 with 7 of 50. The first two levels therefore took 40 together, 10 and then 30.
    forge->setNpcExp(X + 6157, 47);
    v->flushTxt(cost);
    EXPECT_EQ(v->expLb->text(), "熟练: Lv.2 (7/50)");
    shot("MapTot03ForgeView.png");
    // The fusion asks first; the cost stone is gone afterwards.
    press(v->btn_sure);
    game->frame();
    EXPECT_NE(alertText().find("都会消失!"), std::string::npos) << alertText();
    // Cancelling ends the case at the question, so only its text is checked here and not the
    // outcome of a fusion.
    AlertView::cancel();
}

}  // namespace
