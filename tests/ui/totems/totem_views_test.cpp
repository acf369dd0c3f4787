// The rune slots' screen (40) and the ring totem's pop-up (34) over the whole
// game in-process: what the overview and a slot's page show, what the
// buttons ask, the map NPCs that open them, and their gallery pictures.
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
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/AssetManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/player/EquipTotem.h"
#include "mod/ringtotem/RingTotem.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Random.h"
#include "rt/display/TextField.h"
#include "rt/display/Events.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/EquipTotemView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/totems/RingTotemDetailView.h"
#include "ui/view/frame/ViewControl.h"
#include "game/ui/AlertUI.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

// A new temporary directory and game run serve each test. The game object already exists when
// SetUp() starts, because it is a member initializer, but the save with its player is only made by
// newGame().
class TotemViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        // The fixed seed repeats the same random draws on every run, which the picture comparisons
        // rely on.
        rt::seedRandom(7);
        game->newGame("阿宝");
        // A failed ASSERT in SetUp() makes gtest skip the test body, so no test runs on without
        // its skin.
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid2"));
        // Clears the alerts left by the start, or alertText() would read them in place of a test's
        // own question. The bound of five ends the loop even if confirming one alert brings up
        // another.
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        Advanture::setPause(true);
    }
    void TearDown() override {
        // The game goes first, while the resource path it ran with is still set.
        game.reset();
        Config::resPath.clear();
    }
    static EquipTotem& totem() { return *Global::equip_totem.ref(); }
    // Returns an empty string when no alert is up, so comparing with "" checks that nothing is
    // being asked.
    static std::string alertText() {
        auto a = AlertView::panel().shown();
        return a ? a->txt->text() : std::string();
    }
    // Compares whole texts and looks through the full toast list, so the toast need not be the
    // latest one.
    bool toasted(const std::string& text) const {
        for (const auto& t : shell2::GameRun::toasts())
            if (t == text) return true;
        return false;
    }
    // A tap on the middle of o, as the stage delivers it.
    static void tap(const std::shared_ptr<rt::DisplayObject>& o) {
        // The event is dispatched on o itself with no hit test, so it arrives even if something
        // covers o or its text is empty, as with the name label of an empty slot.
        auto e = std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false);
        // A 100 by 40 object gives the local point (50, 20), which is then turned into stage
        // coordinates for the event.
        rt::Point at = o->localToGlobal(rt::Point(o->width() / 2, o->height() / 2));
        e->stageX = at.x;
        e->stageY = at.y;
        o->dispatchEvent(e);
    }
    // One frame runs after the switch before the current view is read. The result is null if
    // another kind of view is current, so callers assert it first.
    std::shared_ptr<EquipTotemView> openScreen() {
        ViewControl::switchView(ViewControl::VIEW_EQUIP_TOTEM);
        game->frame();
        return std::dynamic_pointer_cast<EquipTotemView>(ViewControl::current());
    }
    // A rune ring put into a slot.
    static std::shared_ptr<Equip> embed(int32_t slot, Equip::AttrPairs ext, int32_t sub = 0) {
        // The slot key is 30000 plus the slot number, so 30005 is the slot behind lb5. The ring
        // enters the bag before addEquip() moves it to the slot. EXPECT_TRUE does not stop the
        // helper, so the ring is returned even when the slot refuses it.
        auto p = std::make_shared<Equip>();
        p->part(6);
        p->glvl(4);
        p->color(4);
        p->sub_type(sub);
        p->skill(CSkill::TOTEM_EQUIP);
        p->skill_lvl(1);
        p->extAttr = std::move(ext);
        p->flushName();
        p->calculateAtt();
        Bag::aquireEquip(p, true, true);
        EXPECT_TRUE(totem().addEquip(p, slot));
        return p;
    }
    // The frame as the player sees it, for the gallery.
    void shot(const std::string& name) {
        // These frames let the screen run on before it is drawn. They also advance the game for
        // whatever the test does after the picture.
        game->frames(120);
        rt::render::Surface s(640, 960, false);
        game->stage->drawTo(s);
        expectGolden(s, name, "game");
    }

    // Must stay declared before game, which takes its path: members are built in this order and
    // destroyed in reverse, so the directory outlives the game.
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

TEST_F(TotemViewsTest, AnEmptyTotemShowsSixPlusSignsAndItsExplanation) {
    auto v = openScreen();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->g1->visible());
    EXPECT_FALSE(v->g2->visible());
    for (const auto& lb : {v->lb1, v->lb2, v->lb3, v->lb4, v->lb5, v->lb6}) EXPECT_EQ(lb->text(), "");
    for (const auto& l : {v->l1, v->l2, v->l3, v->l4, v->l5, v->l6}) EXPECT_EQ(l->text(), "");
    for (const auto& j : {v->jia1, v->jia2, v->jia3, v->jia4, v->jia5, v->jia6}) EXPECT_TRUE(j->visible());
    EXPECT_EQ(v->des->text(), EquipTotemView::TEXT_EMPTY);
    EXPECT_EQ(v->btn_ex->label(), "许愿");
    shot("EquipTotemView.png");
    // An empty slot's page: no ring, embedding offers the pick list.
    tap(v->lb3);
    EXPECT_TRUE(v->g2->visible());
    EXPECT_EQ(v->k1->text(), "槽位3 (+0)");
    EXPECT_EQ(v->k3->text(), "全体敌方降低 \"防御 \" = 嵌入装备附加 防御属性");
    EXPECT_EQ(v->k2->text(), "");
    // With no fitting ring in the bag, one press yields both the picking hint and the notice that
    // nothing fits.
    v->btn2->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false));
    EXPECT_TRUE(toasted(EquipTotemView::TEXT_PICK));
    EXPECT_TRUE(toasted("背包中没有带" + CSkill::getName(CSkill::TOTEM_EQUIP) + "的装备"));
    // The close button of the page brings the overview back.
    v->btnClose2->dispatchEvent("select");
    EXPECT_TRUE(v->g1->visible());
    EXPECT_FALSE(v->g2->visible());
}

TEST_F(TotemViewsTest, ASlotPageShowsItsRingItsBonusAndTheEnemyRule) {
    // The level is stored before create() builds the bank anew, so the new bank can read it.
    GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
    ShellBank::create();
    // Writes the slot's level directly, without paying for two strengthenings. Level 2 means 6% on
    // the ring's own attributes, at 3% a level, and 20% on the enemy rule.
    totem()._lvs[30005] = ValueHelp(2);
    auto r = embed(30005, {{"atk", ValueHelp(20)}, {"mp", ValueHelp(10)}, {"hp", ValueHelp(30)}}, 10012);
    // A ring without a suit and without the slot's enemy attribute.
    auto plain = embed(30001, {{"def", ValueHelp(8)}});
    auto v = openScreen();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->l5->text(), "+2");
    EXPECT_FALSE(v->jia5->visible());
    EXPECT_EQ(v->lb5->text(), CColor::getColorText("生命符纹", 4));
    EXPECT_EQ(v->lb1->text(), plain->nickname_html) << "its own name, not an earlier ring's";
    EXPECT_TRUE(v->jia2->visible());
    // 20 attack with 6% more is 21.2, which the overview shows as 21.0. The enemy loses 20 with
    // 20% more, which is 24.0.
    EXPECT_NE(v->des->text().find("我方战宠 攻击 +21.0"), std::string::npos) << v->des->text();
    EXPECT_NE(v->des->text().find("敌方全体 攻击 -24.0"), std::string::npos) << v->des->text();
    shot("EquipTotemView_rings.png");
    tap(v->lb5);
    ASSERT_TRUE(v->g2->visible());
    EXPECT_EQ(v->selected(), 30005);
    EXPECT_EQ(v->k1->text(), "槽位5 (+2)");
    // The lines follow the order of the pairs given to embed(). Unlike the overview, the page
    // leaves each value unscaled and puts the percentage beside it.
    EXPECT_EQ(v->k2->text(),
              "攻击 +20 \t( 强化提升6% )\n气力 +10\t( 气力无效 )\n生命 +30 \t( 强化提升6% )\n全体敌方 攻击 -20 \t( +20% )");
    EXPECT_EQ(v->k4->text(), "生命符纹");
    shot("EquipTotemView_slot.png");
    // The slot of the ring without the enemy attribute: no enemy line.
    v->btnClose2->dispatchEvent("select");
    tap(v->lb1);
    // At level 0 the line carries no percentage.
    EXPECT_EQ(v->k2->text(), "防御 +8\n");
    EXPECT_EQ(v->k4->text(), "");
    // Strengthening asks with the price, then raises the level.
    ShellBank::getInst()->addGold(10);
    v->btn1->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false));
    EXPECT_EQ(alertText(), "该操作消耗5贝壳币");
    AlertView::confirm();
    EXPECT_EQ(v->k1->text(), "槽位1 (+1)");
    EXPECT_EQ(v->k2->text(), "防御 +8 \t( 强化提升3% )\n");
    // Embedding over a ring warns that the old one goes.
    v->btn2->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false));
    EXPECT_EQ(alertText(), EquipTotemView::TEXT_REPLACE);
    AlertView::cancel();
    // A suit ring replaced by one without a suit: the slot no longer shows
    // the suit's name.
    auto next = std::make_shared<Equip>();
    next->part(6);
    next->color(2);
    next->skill(CSkill::TOTEM_EQUIP);
    next->extAttr = {{"dex", ValueHelp(3)}};
    next->flushName();
    Bag::aquireEquip(next, true, true);
    // Calls the model directly with the old ring r, past the button and its warning, so the open
    // view has to be flushed by hand.
    ASSERT_TRUE(totem().confirmEmbed(next, 30005, r));
    v->flush();
    EXPECT_EQ(v->lb5->text(), next->nickname_html);
}

TEST_F(TotemViewsTest, TheEffectTextScalesByTheBonusPercent) {
    embed(30002, {{"hp", ValueHelp(10)}});
    // 10 life with 20% more is 12.0. The bonus is global and would carry over into later tests,
    // hence the return to 0.
    ExtGlobal::eqp_totem_add.ref().v(20);
    EXPECT_NE(EquipTotemView::effectText().find("我方战宠 生命 +12.0<br>"), std::string::npos);
    ExtGlobal::eqp_totem_add.ref().v(0);
}

TEST_F(TotemViewsTest, TheRingTotemShowsItsLevelAndAsksBeforeEachAction) {
    MapNpcCenter center;
    EXPECT_TRUE(center.checkNpc("neqp0"));
    game->frame();
    // The pop-up comes from the cache, which alone does not prove that it is open; the stage()
    // check does.
    auto v = std::dynamic_pointer_cast<RingTotemDetailView>(PopViewControll::cached(PopIds::RING_TOTEM));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->stage());
    EXPECT_EQ(v->y(), 250);
    EXPECT_EQ(v->lblv->text(), "Lv.0");
    EXPECT_EQ(v->detail->text(), RingTotemDetailView::TEXT_NONE);
    EXPECT_TRUE(v->btn2->disabled());
    shot("RingTotemDetailView.png");
    v->btn1->dispatchEvent("select");
    EXPECT_EQ(alertText(), "请选择一只不超过100级的宠物挑战boss\n(胜利后会祭献消耗该宠物)");
    AlertView::cancel();
    // A won fight's sacrifice, confirmed while the pop-up is open: the new
    // level shows at once and the enchanting opens.
    auto pet = std::make_shared<Pet>(3, 2);
    pet->init();
    pet->initGrowth();
    PetsBag::addPet(pet, true, true);
    // Reports a win without running a fight, which brings up the sacrifice question for this pet.
    RingTotem::getInst()->onEnd(pet, true);
    EXPECT_NE(alertText().find("升级图腾"), std::string::npos);
    AlertView::confirm();
    game->frame();
    // v is still the pointer taken at level 0, so this shows that the open pop-up redrew itself.
    EXPECT_EQ(v->lblv->text(), "Lv.1");
    EXPECT_FALSE(v->btn2->disabled());
    EXPECT_EQ(v->detail->text(),
              "戒指附魔随机获得祝福技能( 提高防御,幸运,恢复 )\n当前最高获得Lv.1祝福( 高阶戒指附魔需要更多材料 )");
    v->btn2->dispatchEvent("select");
    EXPECT_EQ(alertText(), RingTotemDetailView::TEXT_ASK_FORGE);
    AlertView::cancel();
}

TEST_F(TotemViewsTest, TheEquipmentTotemHotspotOpensTheScreen) {
    MapNpcCenter center;
    // The return value is not looked at; the test judges by the screen that is current one frame
    // later.
    center.checkNpc("ptot3");
    game->frame();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_EQUIP_TOTEM);
    EXPECT_FALSE(toasted(MapNpcCenter::TEXT_NOT_OPEN));
    EXPECT_TRUE(MapNpcCenter::canStart("ptot3"));
    EXPECT_TRUE(MapNpcCenter::canStart("neqp0"));
}

}  // namespace
