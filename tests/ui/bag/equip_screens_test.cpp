// The equipment screens behind the bag's buttons, over the whole game
// in-process on the manual clock: strengthening, the skill downgrade, the
// spirit blessing and its desk, the equipment storage, the suit list and
// the forge preview; each drawn for the gallery.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "ui/BagGameTest.h"
#include "kit_ui/Golden.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "mod/advanture/Advanture.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/SkillLogic.h"
#include "mod/store/StoreEquip.h"
#include "rt/core/Random.h"
#include "rt/render/Surface.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/BagAllView.h"
#include "ui/view/bag/BagEquipView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/bag/EqpForgeView.h"
#include "ui/view/bag/EqpSRebirthView.h"
#include "ui/view/bag/EqpSkillDownView.h"
#include "ui/view/bag/EqpStrengthView.h"
#include "ui/view/bag/EquipSelectView.h"
#include "ui/view/bag/MaterialSelectView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/bag/SkillView.h"
#include "ui/view/bag/StoreEquipView.h"
#include "ui/view/bag/SuitDesView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

class EquipScreensTest : public tw::test::BagGameTest {
protected:
    std::shared_ptr<BagEquipView> openBagOn(const std::shared_ptr<Equip>& e) {
        home->bag->dispatchEvent("click");
        game->frame();
        auto bag = std::dynamic_pointer_cast<BagAllView>(ViewControl::current());
        if (!bag) return nullptr;
        auto page = std::dynamic_pointer_cast<BagEquipView>(bag->_view_stack->selection());
        const auto& rows = Bag::data.ref();
        auto at = std::find(rows.begin(), rows.end(), e);
        if (!page || at == rows.end()) return page;
        game->frame();
        page->bag_list->setSelectedIndex(static_cast<int>(at - rows.begin()));
        page->onChange(nullptr);
        return page;
    }
    template <class T>
    static std::shared_ptr<T> popUp(int id) {
        auto v = std::dynamic_pointer_cast<T>(PopViewControll::cached(id));
        return v && v->stage() ? v : nullptr;
    }
    // Presses the button of the shared menu shown last that reads `label`.
    static bool pressMenu(const std::string& label) {
        auto* list = StageClickUtl::watchList();
        auto menu = list && !list->empty() ? std::dynamic_pointer_cast<PopBtnView>(list->back()) : nullptr;
        if (!menu) return false;
        for (const auto& b : menu->buttons())
            if (b->visible() && b->label() == label) {
                b->dispatchEvent("select");
                return true;
            }
        return false;
    }
    // A row of the suit list as its template builds it, rendered by the screen.
    static std::shared_ptr<Box> suitRow(const std::shared_ptr<SuitDesView>& v, int index) {
        auto cell = Component::create<Box>();
        for (const char* n : {"bname", "lbreq", "lbmat", "suit1", "suit2", "suit3", "suit4"}) {
            auto l = Component::create<Label>();
            l->setName(n);
            cell->addChild(l);
        }
        auto b = Component::create<Button>();
        b->setName("btn");
        cell->addChild(b);
        v->listRender(rt::Value(cell), index);
        return cell;
    }
    static std::string lastToast() {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }
    static bool toasted(const std::string& text) {
        auto t = shell2::GameRun::toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    static std::string labelOf(const std::shared_ptr<Box>& cell, const std::string& name) {
        auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName(name));
        return l ? l->text() : std::string("<none>");
    }

};

// ---- strengthening ---------------------------------------------------------

TEST_F(EquipScreensTest, StrengtheningShowsTheNextAttemptsChanceAndPrice) {
    auto e = piece(CEquip::PART_HEAD, 3);
    auto page = openBagOn(e);
    ASSERT_TRUE(page);
    Global::gold(53000);
    press(page->btn_strength);
    auto v = popUp<EqpStrengthView>(PopIds::EQP_STRENGTH);
    ASSERT_TRUE(v) << "the bag's 强化 opens pop-up 11";
    EXPECT_EQ(v->data(), e);
    struct Row {
        int32_t lvl;
        const char* rate;
        const char* price;
    };
    for (const Row& r : {Row{0, "70.0%", "300 g"}, Row{1, "70.0%", "580 g"}, Row{5, "40.0%", "2175 g"},
                         Row{10, "16.0%", "7885 g"}, Row{20, "8.0%", "171436 g"}}) {
        SCOPED_TRACE(r.lvl);
        e->lvl(r.lvl);
        v->show(rt::Value(e));
        EXPECT_EQ(v->strength_rate->text(), r.rate);
        EXPECT_EQ(v->strength_gold->text(), r.price);
        EXPECT_EQ(v->gold->text(), "53000G");
    }
    e->lvl(0);
    v->show(rt::Value(e));
    shot("EqpStrengthView.png");
}

TEST_F(EquipScreensTest, StrengtheningByHandOnceOrByItselfEveryTenFramesToItsTarget) {
    auto e = piece(CEquip::PART_HEAD, 3);
    auto page = openBagOn(e);
    ASSERT_TRUE(page);
    Global::gold(10000000);
    press(page->btn_strength);
    auto v = popUp<EqpStrengthView>(PopIds::EQP_STRENGTH);
    ASSERT_TRUE(v);

    // "手动": exactly one attempt, no loop.
    e->lvl(12);
    rt::scriptRandom(std::vector<double>(40, 0.0));  // every attempt succeeds
    press(v->btn_strength);
    EXPECT_EQ(e->lvl(), 13);
    game->frames(30);
    EXPECT_EQ(e->lvl(), 13) << "no loop by hand";

    // Target 15 from 12: one attempt at once, the note, then one attempt
    // every 10 frames; back to "手动" once the target is reached.
    e->lvl(12);
    v->autostr->setSelectedIndex(2);
    press(v->btn_strength);
    EXPECT_EQ(e->lvl(), 13);
    EXPECT_EQ(lastToast(), EqpStrengthView::TEXT_AUTO);
    game->frames(9);
    EXPECT_EQ(e->lvl(), 13);
    game->frames(1);
    EXPECT_EQ(e->lvl(), 14);
    game->frames(10);
    EXPECT_EQ(e->lvl(), 15);
    game->frames(10);
    EXPECT_EQ(e->lvl(), 15) << "the target is reached: no further attempt";
    EXPECT_EQ(v->autostr->selectedIndex(), 0) << "back to 手动";
    EXPECT_EQ(v->strength_rate->text(), "12.0%") << "the figures follow each attempt";

    // Target 10 with the piece at 15: one attempt, back to "手动", no note.
    v->autostr->setSelectedIndex(1);
    const size_t toastsBefore = shell2::GameRun::toasts().size();
    e->lvl(10);
    press(v->btn_strength);
    EXPECT_EQ(e->lvl(), 11);
    EXPECT_EQ(v->autostr->selectedIndex(), 0);
    auto t = shell2::GameRun::toasts();
    EXPECT_EQ(std::count(t.begin() + static_cast<long>(std::min(toastsBefore, t.size())), t.end(),
                         std::string(EqpStrengthView::TEXT_AUTO)),
              0);

    // Hidden mid-loop: the loop stops at once and the next opening shows "手动".
    e->lvl(2);
    v->autostr->setSelectedIndex(3);
    press(v->btn_strength);
    EXPECT_EQ(e->lvl(), 3);
    StageClickUtl::remove(v);
    game->frames(40);
    EXPECT_EQ(e->lvl(), 3);
    PopViewControll::call(PopIds::EQP_STRENGTH, rt::Value(e));
    EXPECT_EQ(v->autostr->selectedIndex(), 0);
}

TEST_F(EquipScreensTest, AStrengthLoopStopsOnARefusedAttempt) {
    auto e = piece(CEquip::PART_HEAD, 3);
    auto page = openBagOn(e);
    ASSERT_TRUE(page);
    e->lvl(2);
    Global::gold(e->strength_gold());  // one attempt's price
    press(page->btn_strength);
    auto v = popUp<EqpStrengthView>(PopIds::EQP_STRENGTH);
    ASSERT_TRUE(v);
    v->autostr->setSelectedIndex(1);
    rt::scriptRandom(std::vector<double>(10, 0.0));
    press(v->btn_strength);
    EXPECT_EQ(e->lvl(), 3);
    game->frames(10);
    EXPECT_EQ(e->lvl(), 3) << "no coins left: refused";
    EXPECT_EQ(v->autostr->selectedIndex(), 0);
}

// ---- skill downgrade -------------------------------------------------------

TEST_F(EquipScreensTest, TheDowngradeChargesOneShellAndStopsAtLevelOne) {
    Global::solid_global->eqp_skill_down(1);
    auto e = piece(CEquip::PART_HEAD, 3, 2, 1, 3);
    auto page = openBagOn(e);
    ASSERT_TRUE(page);
    auto bank = ShellBank::getInst();
    bank->addGold(5);
    page->eqpOp(rt::Value(e), 11);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "每次消耗1贝壳币,降低装备精灵技能等级");
    AlertView::confirm();
    auto v = popUp<EqpSkillDownView>(PopIds::EQP_DOWN);
    ASSERT_TRUE(v) << "pop-up 24 after the bag's confirmation";
    EXPECT_EQ(v->lb2->text(), "5");
    // Level 3, minus 5: level 1, one shell, and the toast says -5.
    press(v->btn2);
    EXPECT_EQ(e->skill_lvl(), 1);
    EXPECT_EQ(bank->shell_gold(), 4);
    EXPECT_NE(lastToast().find(" 等级-5"), std::string::npos) << lastToast();
    EXPECT_EQ(v->lb2->text(), "4") << "the new balance after the press";
    // At level 1 every button refuses and keeps the shells.
    for (const auto& b : {v->btn1, v->btn2, v->btn3}) {
        press(b);
        EXPECT_EQ(lastToast(), "不能再降了");
    }
    EXPECT_EQ(bank->shell_gold(), 4);
    shot("EqpSkillDownView.png");
    // The random reduction is 5 to 10.
    std::set<int32_t> seen;
    for (double r : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.999}) {
        rt::scriptRandom({r});
        seen.insert(EqpSkillDownView::deltaOf(3));
    }
    EXPECT_EQ(*seen.begin(), -10);
    EXPECT_EQ(*seen.rbegin(), -5);
    EXPECT_EQ(EqpSkillDownView::deltaOf(0), 0);
}

// ---- spirit blessing -------------------------------------------------------

TEST_F(EquipScreensTest, TheSpiritBlessingShowsItsQuickButtonPast150AndAsksWhenAtRisk) {
    auto e = piece(CEquip::PART_HEAD, 3, 2, 1, 10);
    auto page = openBagOn(e);
    ASSERT_TRUE(page);
    Global::player->age(150);
    Global::player->lucky(0);  // the chance table is the one without luck
    page->eqpOp(rt::Value(e), 3);
    auto v = std::dynamic_pointer_cast<SkillView>(ViewControl::current());
    ASSERT_TRUE(v) << "the bag's 精灵祝福 opens screen 16";
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_SKILL);
    EXPECT_FALSE(v->btn_quick->visible()) << "age 150";
    EXPECT_EQ(v->gold->text(), "86593G");
    EXPECT_EQ(v->rate_light->text(), "10%");
    shot("SkillView.png");
    ViewControl::pop();
    Global::player->age(151);
    ViewControl::switchView(ViewControl::VIEW_SKILL, rt::Value(e));
    EXPECT_TRUE(v->btn_quick->visible()) << "age 151";

    // Level 10 at age 3 or more: no question.
    Global::gold(0);
    AlertView::queue.clear();
    press(v->btn1);
    EXPECT_TRUE(AlertView::queue.empty());
    // Level 11, unprotected: asked first.
    e->skill_lvl(11);
    press(v->btn1);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, SkillView::TEXT_RISK);
    AlertView::cancel();
    // A young player is asked at any level.
    e->skill_lvl(2);
    Global::player->age(2);
    press(v->btn1);
    ASSERT_FALSE(AlertView::queue.empty());
    AlertView::cancel();

    // A success raises the level shown and the figures at once.
    Global::player->age(20);
    e->skill_lvl(2);
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    ViewControl::switchView(ViewControl::VIEW_SKILL, rt::Value(e));
    Global::gold(1000000);
    rt::scriptRandom({0.0});
    press(v->btn1);
    EXPECT_EQ(e->skill_lvl(), 3);
    EXPECT_NE(v->skill1->text().find("Lv.3"), std::string::npos) << v->skill1->text();
    EXPECT_EQ(v->gold->text(), "11763G");
    EXPECT_EQ(v->g->text(), "剩余: " + std::to_string(Global::gold()) + "G");
    // A loss: the piece is gone, the screen goes back, and the protection
    // reads the lost level plus 9 on the next visit.
    rt::scriptRandom({0.999});
    press(v->btn1);
    EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_SKILL);
    const auto& bag = Bag::data.ref();
    EXPECT_EQ(std::find(bag.begin(), bag.end(), e), bag.end());
    auto next = piece(CEquip::PART_HAND, 3, 2, 1, 1);
    ViewControl::switchView(ViewControl::VIEW_SKILL, rt::Value(next));
    EXPECT_EQ(v->fboom->text(), "12级及以下装备");

    // A piece without skill level leaves the screen at once.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    auto plain = piece(CEquip::PART_RING, 3, 2, 1, 0);
    ViewControl::switchView(ViewControl::VIEW_SKILL, rt::Value(plain));
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

TEST_F(EquipScreensTest, TheBlessingDeskListsTheBlessablePiecesAndStepsThroughThem) {
    auto a = piece(CEquip::PART_HEAD, 3, 2, 2, 19);
    auto b = piece(CEquip::PART_RING, 3, 2, 1, 5);
    auto c = piece(CEquip::PART_NECK, 3, 2, 1, 2);
    piece(CEquip::PART_SHOES, 3, 2, 1, 20);          // level 20: not listed
    piece(CEquip::PART_PANTS, 3, 2, 1, 4, 1);        // locked
    piece(CEquip::PART_CLOTH, 3, 2, 1, 4)->sub_type(501);  // a suit piece
    Global::player->lucky(0);
    PopViewControll::call(PopIds::EQP_SKILL_REBIRTH, rt::Value(1));
    auto v = popUp<EqpSRebirthView>(PopIds::EQP_SKILL_REBIRTH);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->bag_list->length(), 3);
    EXPECT_EQ(v->bag_list->getItem(0).native<Equip>(), c) << "same skill: the lower level first";
    EXPECT_EQ(v->bag_list->getItem(1).native<Equip>(), b);
    EXPECT_EQ(v->bag_list->getItem(2).native<Equip>(), a) << "level 19 is listed";
    EXPECT_EQ(v->bag_list->selectedIndex(), 0);
    EXPECT_EQ(v->rate_light->text(), "64%");
    EXPECT_EQ(v->gold->text(), "8844G");
    shot("EqpSRebirthView.png");

    // "下一件" steps on; past the last row one press selects the empty place
    // after it (figures "-"), the next one row 0.
    press(v->btn2);
    press(v->btn2);
    EXPECT_EQ(v->bag_list->selectedIndex(), 2);
    EXPECT_EQ(v->fskill->text(), CSkill::getLabel(a->skill(), 19));
    press(v->btn2);
    EXPECT_EQ(v->bag_list->selectedIndex(), 3) << "the place after the last row";
    for (const auto& l : {v->rate_light, v->gold, v->fskill, v->rate_light2, v->gold2}) EXPECT_EQ(l->text(), "-");
    shot("EqpSRebirthView-past-last.png");
    // Nothing to bless or sell there.
    const int32_t coins = Global::gold();
    press(v->btn1);
    press(v->btnSell);
    EXPECT_EQ(v->bag_list->length(), 3);
    EXPECT_EQ(Global::gold(), coins);
    press(v->btn2);
    EXPECT_EQ(v->bag_list->selectedIndex(), 0);
    EXPECT_EQ(v->rate_light->text(), "64%");
    // With nothing selected, "下一件" selects the first row.
    v->bag_list->setSelectedIndex(-1);
    press(v->btn2);
    EXPECT_EQ(v->bag_list->selectedIndex(), 0);

    // Selling takes the row off at once; a valuable piece asks, and when the
    // player keeps it, it is listed again at the next opening.
    v->bag_list->setSelectedIndex(1);
    b->lvl(6);
    AlertView::queue.clear();
    press(v->btnSell);
    ASSERT_FALSE(AlertView::queue.empty());
    AlertView::cancel();
    EXPECT_EQ(v->bag_list->length(), 2) << "the row left at once";
    EXPECT_EQ(v->bag_list->selectedIndex(), -1);
    EXPECT_EQ(v->rate_light->text(), "-");
    EXPECT_TRUE(std::find(Bag::data.ref().begin(), Bag::data.ref().end(), b) != Bag::data.ref().end())
        << "kept in the bag";
    StageClickUtl::remove(v);
    PopViewControll::call(PopIds::EQP_SKILL_REBIRTH, rt::Value(1));
    ASSERT_EQ(v->bag_list->length(), 3) << "listed again";
    v->bag_list->setSelectedIndex(1);
    press(v->btnSell);
    AlertView::confirm();
    EXPECT_EQ(v->bag_list->length(), 2);
    EXPECT_TRUE(std::find(Bag::data.ref().begin(), Bag::data.ref().end(), b) == Bag::data.ref().end()) << "sold";
    EXPECT_EQ(v->bag_list->selectedIndex(), -1);
    EXPECT_EQ(v->rate_light->text(), "-");
}

// ---- equipment storage -----------------------------------------------------

TEST_F(EquipScreensTest, TheStorageListsItsRowsAndGivesThemBack) {
    auto a = piece(CEquip::PART_HEAD, 3, 2);
    auto b = piece(CEquip::PART_RING, 4, 3);
    b->lvl(3);
    b->changeNickname(std::string("<i>我的戒指"));
    b->save();
    Global::gold(5000);
    StoreEquip::Inst().push(a, 101);
    StoreEquip::Inst().push(b, 101);
    ASSERT_EQ(StoreEquip::Inst().getCount(101), 2);
    ViewControl::switchView(ViewControl::VIEW_STORE_EQUIP);
    auto v = std::dynamic_pointer_cast<StoreEquipView>(ViewControl::current());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->bag_con->text(), "A. 2/" + std::to_string(StoreEquip::Inst().max_count()));
    std::string first = StoreEquipView::rowText(StoreEquip::Inst().getCache(0, 101));
    std::string second = StoreEquipView::rowText(StoreEquip::Inst().getCache(1, 101));
    EXPECT_EQ(first.substr(first.size() - 2), " 3") << "level 0: the grade, no bracket";
    EXPECT_EQ(second.substr(second.size() - 8), " 4( +3 )") << second;
    EXPECT_NE(second.find("&lt;i&gt;我的戒指"), std::string::npos) << "its own name, as text";
    shot("StoreEquipView.png");

    // A tap on a row shows the stored piece's card; a tap outside closes it.
    game->frame();
    auto row = v->bag_list->getCell(1);
    ASSERT_TRUE(row);
    row->dispatchEvent(rt::MouseEvent::CLICK);
    ASSERT_TRUE(v->_tip->stage());
    EXPECT_EQ(v->_tip->data()->lvl(), 3);
    EXPECT_EQ(v->_tip->data()->id(), 0) << "the card's piece is no live piece";
    StageClickUtl::remove(v->_tip);

    // Store B is kept across visits; "仓B" again re-reads nothing.
    press(v->btnb);
    EXPECT_EQ(v->bag_con->text().substr(0, 5), "B. 0/");
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    ViewControl::switchView(ViewControl::VIEW_STORE_EQUIP);
    EXPECT_EQ(v->_store_id, 102);
    press(v->btna);
    EXPECT_EQ(v->_store_id, 101);

    // Taking both out: the list empties and the count reads 0.
    for (int i = 0; i < 2; ++i) {
        auto cell = v->bag_list->getCell(0);
        ASSERT_TRUE(cell);
        auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
        ASSERT_TRUE(btn);
        btn->dispatchEvent(rt::MouseEvent::CLICK);
        game->frame();
    }
    EXPECT_EQ(v->bag_list->length(), 0);
    EXPECT_FALSE(v->_tip->stage()) << "取 opens no card";
    EXPECT_EQ(v->bag_con->text().substr(0, 5), "A. 0/");
    EXPECT_EQ(Bag::data.ref().size(), 2u);
}

// ---- suit list and forge preview -------------------------------------------

TEST_F(EquipScreensTest, TheSuitListShowsItsSeriesAndFindsTheFittingPieces) {
    home->help->dispatchEvent("click");
    game->frame();
    ASSERT_TRUE(pressMenu("套装介绍"));
    auto v = std::dynamic_pointer_cast<SuitDesView>(ViewControl::current());
    ASSERT_TRUE(v) << "help → 套装介绍 opens the suit list";
    game->frame();

    // Rows: the series, its requirement and its suits (four, three, one).
    struct Row {
        int index;
        const char* name;
        const char* req;
        int suits;
    };
    for (const Row& r : {Row{0, "新手系1", "要求: 装备阶数>=2", 1}, Row{3, "苍绿系1", "要求: 装备阶数>=5", 4},
                         Row{5, "深红系1", "要求: 装备阶数>=7", 3}}) {
        SCOPED_TRACE(r.name);
        auto cell = suitRow(v, r.index);
        EXPECT_EQ(labelOf(cell, "bname"), r.name);
        EXPECT_EQ(labelOf(cell, "lbreq"), r.req);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(cell->getChildByName("suit" + std::to_string(n))->visible(), n <= r.suits) << n;
    }

    // Group keys: exact entries only; a series nobody leads to has none.
    EXPECT_EQ(SuitDesView::groupKey(10101), 10000);
    EXPECT_EQ(SuitDesView::groupKey(10502), 10501);
    EXPECT_FALSE(SuitDesView::groupKey(10201).has_value());

    // Fitting pieces: plain ones of the grade asked, never locked ones; a
    // piece already in the series fits whatever its grade.
    auto low = piece(CEquip::PART_HEAD, 4);
    auto ok = piece(CEquip::PART_RING, 5);
    auto locked = piece(CEquip::PART_NECK, 9, 2, 0, 0, 1);
    auto inSeries = piece(CEquip::PART_SHOES, 1);
    inSeries->sub_type(1);
    auto fits = SuitDesView::fittingPieces(10101);
    EXPECT_EQ(fits, (std::vector<std::shared_ptr<Equip>>{ok, inSeries}));
    EXPECT_TRUE(SuitDesView::fittingPieces(10201).empty()) << "no group key: no fitting piece";
    (void)low;
    (void)locked;
    shot("SuitDesView.png");

    // No fitting piece: the alert names the grade.
    press(suitRow(v, 9)->getChildByName("btn"));  // 尼斯系1
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "该套装要求13阶以上装备...\n前往百人道场试试手气?");
    AlertView::cancel();
    // A fitting piece goes to the picker, which leads to the preview.
    press(suitRow(v, 3)->getChildByName("btn"));  // 苍绿系1
    auto picker = popUp<EquipSelectView>(PopIds::EQP_SELECT);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->bag_list->length(), 2);
}

TEST_F(EquipScreensTest, TheForgePreviewNamesTheChangeAndTheCost) {
    auto e = piece(CEquip::PART_HEAD, 6);
    auto page = openBagOn(e);
    ASSERT_TRUE(page);
    // Synthesis waits for a minute of play after the start.
    game->frames(7, 10000);
    // The bag's 合成: the series the piece may join.
    page->eqpOp(rt::Value(e), 2);
    ASSERT_TRUE(pressMenu("苍绿1系")) << "the forge menu";
    auto v = popUp<EqpForgeView>(PopIds::EQP_FORGE);
    ASSERT_TRUE(v) << "pop-up 15";
    EXPECT_EQ(v->lbn->text(), "苍绿1系" + std::string(CEquip::PART_NAME[CEquip::PART_HEAD]));
    EXPECT_EQ(v->lbmat->text(), "需要: " + e->nickname + " + " + CItem::getName(CItem::ITEM_STONE1) + " + " +
                                    CItem::getName(CItem::ITEM_MAT_SOUL_GROUND1));
    EXPECT_NE(v->lbattr->text().find("主属性变化: "), std::string::npos);
    EXPECT_NE(v->lbattr->text().find("合成后根据颜色,副属性每条+20%"), std::string::npos);
    shot("EqpForgeView.png");
    // Without a second material only one " + ".
    StageClickUtl::remove(v);
    PopViewControll::call(PopIds::EQP_FORGE, EquipForge::getInst().forgeViewParam(e, 10501));
    EXPECT_EQ(v->lbmat->text(), "需要: " + e->nickname + " + " + CItem::getName(CItem::ITEM_WOOD1));
    EXPECT_EQ(v->lbattr->text().substr(0, 15), "主属性不变");
    // Forging without the materials: refused, nothing spent, closed.
    press(v->btn_sure);
    EXPECT_FALSE(v->stage());
    EXPECT_EQ(e->sub_type(), 0);
    // With them: the draw (roll 600) gives suit 102, the piece joins the
    // series at grade 1 and the materials are spent.
    Material::addMaterial(CItem::ITEM_STONE1, 1);
    Material::addMaterial(CItem::ITEM_MAT_SOUL_GROUND1, 1);
    page->eqpOp(rt::Value(e), 2);
    ASSERT_TRUE(pressMenu("苍绿1系"));
    rt::scriptRandom({0.6, 0.0});
    press(v->btn_sure);
    EXPECT_FALSE(v->stage());
    EXPECT_EQ(e->sub_type(), 102);
    EXPECT_EQ(e->glvl(), 1);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_STONE1), 0);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_MAT_SOUL_GROUND1), 0);
    EXPECT_EQ(lastToast().rfind("成功合成装备:", 0), 0u) << lastToast();
}

// ---- material picker -------------------------------------------------------

TEST_F(EquipScreensTest, TheMaterialPickerHandsOverOneChoiceOnce) {
    int calls = 0;
    rt::Value got;
    auto cb = rt::Value(rt::Handler::fn([&](rt::Value v) {
        ++calls;
        got = v;
    }));
    // Without a list, or with an empty one, it never shows.
    for (const rt::Value& param :
         {rt::Value(1), rt::Value::object({{"cb", cb}}), rt::Value::object({{"cb", cb}, {"arr", rt::Value::array()}})}) {
        PopViewControll::call(PopIds::MAT_SELECT, param);
        EXPECT_FALSE(popUp<MaterialSelectView>(PopIds::MAT_SELECT));
    }
    Material::addMaterial(CItem::ITEM_WOOD1, 3);
    const int32_t wood = CItem::ITEM_WOOD1->v(), shell = CItem::ITEM_PET_TRAIN3->v();
    PopViewControll::call(PopIds::MAT_SELECT,
                          rt::Value::object({{"cb", cb}, {"arr", rt::Value::array({rt::Value(shell), rt::Value(wood)})}}));
    auto v = popUp<MaterialSelectView>(PopIds::MAT_SELECT);
    ASSERT_TRUE(v);
    game->frame();
    auto cell = v->bag_list->getCell(1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(labelOf(cell, "eqp"), CItem::getName(CItem::ITEM_WOOD1));
    EXPECT_EQ(labelOf(cell, "count"), " x3");
    shot("MaterialSelectView.png");
    // 确定 without a choice: closed, nothing handed over.
    press(v->btn_sure);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(v->stage());
    // The close button hands nothing over either.
    PopViewControll::call(PopIds::MAT_SELECT,
                          rt::Value::object({{"cb", cb}, {"arr", rt::Value::array({rt::Value(wood)})}}));
    v->bag_list->setSelectedIndex(0);
    press(v->btnClose2);
    EXPECT_EQ(calls, 0);
    // A choice and 确定: once, with that item.
    PopViewControll::call(PopIds::MAT_SELECT,
                          rt::Value::object({{"cb", cb}, {"arr", rt::Value::array({rt::Value(shell), rt::Value(wood)})}}));
    v->bag_list->setSelectedIndex(1);
    press(v->btn_sure);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.toInt32(), wood);
    EXPECT_FALSE(v->stage());
}

}  // namespace
