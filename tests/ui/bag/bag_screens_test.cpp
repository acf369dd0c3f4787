// The bag screens over the whole game in-process: the equipment bag with its
// tips, buttons and operation menu, the material bag and its use menu, the
// character's worn sets with the worn-piece detail, the equipment picker,
// and the energy screen's energy stone; each drawn for the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "ui/BagGameTest.h"
#include "kit_ui/Golden.h"

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/SelectGroup.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/items/MaterialLogic.h"
#include "mod/advanture/Advanture.h"
#include "mod/mob/BaseAds.h"
#include "mod/player/Arms.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/display/Events.h"
#include "rt/display/TextField.h"
#include "rt/render/Surface.h"
#include "ui/SUIHelp.h"
#include "ui/SubViewStack.h"
#include "ui/view/frame/AdsViews.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/BagAllView.h"
#include "ui/view/bag/BagEquipView.h"
#include "ui/view/bag/BagMatView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/bag/EquipSelectView.h"
#include "ui/view/bag/MaterialPopView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/character/RoleEquipDetailView.h"
#include "ui/view/character/RoleEquipView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Drives the bag's screens from outside, as a player would, over a game whose bag the base fixture
// has emptied. Pieces and materials go into static stores first, a frame lets the lists follow,
// and then the buttons get their events directly, without a hit test by position. Results are read
// from the widgets, the toasts, the alert queue and the watch list of open menus. Settings such as
// the capacity are static too, so a test that forces one has to put it back.
class BagScreensTest : public tw::test::BagGameTest {
protected:
    // Goes through the home screen's button instead of switchView, so the button's wiring is
    // tested as well. The frame lets the new screen lay out and fill its list. The result is null
    // when another screen came up.
    std::shared_ptr<BagAllView> openBag() {
        home->bag->dispatchEvent("click");
        game->frame();
        return std::dynamic_pointer_cast<BagAllView>(ViewControl::current());
    }
    // The equipment page is found as the stack's current selection, so this gives null while the
    // material page is selected.
    static std::shared_ptr<BagEquipView> equipPage(const std::shared_ptr<BagAllView>& bag) {
        return std::dynamic_pointer_cast<BagEquipView>(bag->_view_stack->selection());
    }
    // A menu is an array of entries with the caption under "lb" and the operation code under "dy";
    // this reads the captions in menu order.
    static std::vector<std::string> labels(const rt::Value& menu) {
        std::vector<std::string> out;
        for (size_t i = 0; i < menu.length(); ++i) out.push_back(menu[i]["lb"].toString());
        return out;
    }
    // An empty history gives an empty string, so a missing toast fails the comparison instead of
    // reading past an empty list.
    std::string lastToast() const {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }

};

TEST_F(BagScreensTest, TheHomeBagButtonOpensTheBagOnItsEquipmentPage) {
    auto bag = openBag();
    ASSERT_TRUE(bag);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BAG);
    ASSERT_TRUE(equipPage(bag));
    EXPECT_TRUE(equipPage(bag)->visible());
}

// No frame runs between the click and the check: the switch happens while the click is being
// handled.
TEST_F(BagScreensTest, TheHomeBagCountOpensTheBagToo) {
    home->bag_num->dispatchEvent("click");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BAG);
}

TEST_F(BagScreensTest, NextStepsThroughTheListAndWrapsToTheFirstRow) {
    auto bag = openBag();
    auto page = equipPage(bag);
    ASSERT_TRUE(page);
    // An empty bag: "下一个" does nothing, both tips hidden, the piece buttons idle.
    press(page->btn_next);
    EXPECT_EQ(page->bag_list->selectedIndex(), -1);
    EXPECT_FALSE(page->tip1->visible());
    EXPECT_FALSE(page->tip2->visible());
    for (const auto& b : {page->btn_skill, page->btn_equip, page->btn_sell, page->btn_strength}) press(b);
    // The watch list may be null before a menu was ever opened, so it is tested before it is asked
    // whether it is empty.
    EXPECT_FALSE(StageClickUtl::watchList() && !StageClickUtl::watchList()->empty()) << "no menu";
    EXPECT_EQ(Global::gold(), 0);
    // One piece: from no selection to it, and to it again.
    auto a = piece(CEquip::PART_HEAD, 3);
    game->frame();
    EXPECT_EQ(page->count->text(), Bag::count_string());
    press(page->btn_next);
    EXPECT_EQ(page->selected(), a);
    EXPECT_TRUE(page->tip1->visible());
    press(page->btn_next);
    EXPECT_EQ(page->selected(), a);
    // Three pieces: 0, 1, 2 and back to 0.
    auto b = piece(CEquip::PART_HAND, 4);
    auto c = piece(CEquip::PART_CLOTH, 5);
    game->frame();
    // The walk goes on from a, the piece selected above: b, c, then a after the wrap, and the
    // fourth press gives b again.
    std::vector<std::shared_ptr<Equip>> seen;
    for (int i = 0; i < 4; ++i) {
        press(page->btn_next);
        seen.push_back(page->selected());
    }
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<Equip>>{b, c, a, b}));
}

TEST_F(BagScreensTest, TheOperationMenuOffersTheEntriesOfThePiece) {
    auto bag = openBag();
    auto page = equipPage(bag);
    auto plain = piece(CEquip::PART_HEAD, 3);
    game->frame();
    press(page->btn_next);
    EXPECT_EQ(labels(page->operationMenu()), (std::vector<std::string>{"寄存A", "寄存B", "合成", "改名", "锁定"}));
    // A locked suit piece with a blessable spirit skill, downgrades allowed.
    plain->eqplock(1);
    plain->sub_type(10011);
    plain->skill(1);
    plain->skill_lvl(3);
    Global::solid_global->eqp_skill_down(1);
    EXPECT_EQ(labels(page->operationMenu()), (std::vector<std::string>{"寄存A", "寄存B", "合成", "改名", "精灵祝福",
                                                                     "降级", "解锁", "检查", "回炉"}));
    // The codes are what eqpOp() receives, and they don't follow the menu order: the seventh entry
    // is 5 for a locked piece, while locking is 6. An entry can therefore be moved, but its code
    // has to go with it.
    std::vector<int> codes;
    rt::Value m = page->operationMenu();
    for (size_t i = 0; i < m.length(); ++i) codes.push_back(m[i]["dy"].toInt32());
    EXPECT_EQ(codes, (std::vector<int>{1, 4, 2, 8, 3, 11, 5, 7, 9}));
    // Two conditions are withdrawn at once, the downgrade flag and the skill level, so the nine
    // entries become seven. The flag is global and has to go back to 0 in any case.
    Global::solid_global->eqp_skill_down(0);
    plain->skill_lvl(0);
    EXPECT_EQ(labels(page->operationMenu()).size(), 7u) << "no blessing at skill level 0";
    // "更多" shows the shared menu with the piece as its data.
    press(page->btn_skill);
    ASSERT_TRUE(StageClickUtl::watchList());
    // The newest menu stands last in the watch list. Its data must be the very same object as the
    // selected piece, since its buttons act on what the data holds.
    auto menu = std::dynamic_pointer_cast<PopBtnView>(StageClickUtl::watchList()->back());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->data().native<Equip>(), plain);
}

// Calls eqpOp() with the menu's codes instead of going through the menu. The steps build on one
// another: the gold left by one is the starting point of the next, and the shell spent by the
// first renaming is what the second one lacks.
TEST_F(BagScreensTest, OperationsLockCheckReworkAndRename) {
    auto bag = openBag();
    auto page = equipPage(bag);
    auto e = piece(CEquip::PART_HEAD, 3);
    e->sub_type(10011);
    game->frame();
    press(page->btn_next);
    // The value wraps the shared piece, not a copy, so what an operation changes can be read from
    // e.
    rt::Value self(e);
    page->eqpOp(self, 6);
    EXPECT_EQ(e->eqplock(), 1);
    EXPECT_EQ(lastToast(), "装备锁定成功");
    // The tip was filled when the piece was selected, so the operation itself has to refresh it
    // for the lock mark to appear and to go away.
    EXPECT_EQ(page->tip1->eqped->text(), "已锁定");
    EXPECT_TRUE(page->tip1->eqped->visible());
    page->eqpOp(self, 5);
    EXPECT_EQ(e->eqplock(), 0);
    EXPECT_EQ(lastToast(), "装备解锁成功");
    EXPECT_FALSE(page->tip1->eqped->visible());
    // The grade check costs 2,500: short, only the shortage.
    Global::gold(2499);
    page->eqpOp(self, 7);
    EXPECT_EQ(lastToast(), "石币不足2500 / <font color='#ff0000'>2499</font>");
    Global::gold(2500);
    page->eqpOp(self, 7);
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(lastToast(), "该装备原始阶数为:" + std::to_string(e->findOriginGlvl()));
    // The rework asks 400,000 a grade.
    page->eqpOp(self, 9);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "回炉装备花费石币:1200000\n(清空套装, 强化等级, 属性数值随机)");
    AlertView::confirm();
    EXPECT_EQ(e->sub_type(), 10011) << "nothing reworked without the coins";
    // Renaming costs one 奇异的贝壳; the clear button gives the table name back.
    e->changeNickname(std::string("旧名"));
    Material::addMaterial(CItem::ITEM_PET_TRAIN3, 1);
    page->_changeNameSure(self, rt::Value(nullptr));
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "消耗奇异的贝壳 x1\n当前持有:1");
    AlertView::confirm();
    EXPECT_EQ(e->nnickname, "");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_TRAIN3), 0);
    // Without the shell nothing is renamed.
    page->_changeNameSure(self, rt::Value("新名"));
    AlertView::confirm();
    EXPECT_EQ(lastToast(), "需要奇异的贝壳 x1");
    EXPECT_EQ(e->nnickname, "");
    // A deposit names its price first.
    page->eqpOp(self, 1);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "寄存价格 :  2500 G");
}

// The nickname holds a b tag and an ampersand, which would be taken as markup if it went into the
// label as typed. The check therefore reads the inner text field, which has what is displayed, and
// not the label's own text, which is the marked-up source.
TEST_F(BagScreensTest, NamesAreTextInTheListAndTheTip) {
    auto bag = openBag();
    auto page = equipPage(bag);
    auto e = piece(CEquip::PART_HEAD, 3);
    e->changeNickname(std::string("<b>x&"));
    game->frame();
    press(page->btn_next);
    game->frames(2);
    // The labels are markup; what they show is the name as typed.
    EXPECT_EQ(page->tip1->nickname->textField()->text(), "<b>x& 3");
    auto cell = page->bag_list->getCell(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))->textField()->text(), "<b>x& 3");
}

// Puts on a head piece of grade 2 and then adds a head piece and a ring of grade 5. Wearing takes
// a piece out of the bag, so row 0 is the new head piece, which has a worn counterpart, and row 1
// is the ring, which has none.
TEST_F(BagScreensTest, TheComparisonTipShowsTheWornPieceOfThePart) {
    auto bag = openBag();
    auto page = equipPage(bag);
    auto worn = piece(CEquip::PART_HEAD, 2);
    worn->eqplock(1);
    Global::armsCtl->changeEquip(worn);
    auto mine = piece(CEquip::PART_HEAD, 5);
    auto other = piece(CEquip::PART_RING, 5);
    game->frame();
    // press() only sends the "select" event and doesn't flip the toggle, so its state is set by
    // hand before the handler runs.
    page->show_comp->setSelected(true);
    press(page->show_comp);
    // The row is chosen in code and the page's handler is called directly, with no event, so that
    // both tips are up to date before the checks.
    page->bag_list->setSelectedIndex(0);
    page->onChange(nullptr);
    ASSERT_EQ(page->selected(), mine);
    EXPECT_TRUE(page->tip2->visible());
    // The comparison tip and the list take turns: while one is visible the other is hidden, so
    // every way out of the comparison has to bring the list back.
    EXPECT_FALSE(page->bag_list->visible());
    EXPECT_EQ(page->tip2->data(), worn);
    EXPECT_EQ(page->tip2->eqped->text(), "已装备") << "worn and locked: worn";
    shot("BagAllView_compare.png");
    // A tap on the comparison brings the list back.
    page->tip2->dispatchEvent("click");
    EXPECT_TRUE(page->bag_list->visible());
    EXPECT_FALSE(page->tip2->visible());
    // No worn piece of that part: the list stays.
    page->bag_list->setSelectedIndex(1);
    page->onChange(nullptr);
    ASSERT_EQ(page->selected(), other);
    EXPECT_TRUE(page->bag_list->visible());
    EXPECT_FALSE(page->tip2->visible());
}

TEST_F(BagScreensTest, WearingAPieceChangesTheWornSetAndCombatPower) {
    auto bag = openBag();
    auto page = equipPage(bag);
    auto e = piece(CEquip::PART_CLOTH, 8);
    game->frame();
    press(page->btn_next);
    // The combat power is taken before the press, since wearing the piece recalculates it at once.
    const int32_t before = Global::player->combat();
    press(page->btn_equip);
    EXPECT_EQ(Global::armsCtl->arms()->getEqpByPart(CEquip::PART_CLOTH), e);
    EXPECT_EQ(Bag::count(), 0);
    EXPECT_NE(Global::player->combat(), before);
    // The list is already empty without a frame: the page refreshes it as part of the press.
    EXPECT_EQ(page->bag_list->length(), 0);
}

TEST_F(BagScreensTest, SortAndBulkSaleFollowTheBag) {
    auto bag = openBag();
    auto page = equipPage(bag);
    // The pieces go in as 9 and then 10, so the order has to change for the check to hold. Ten
    // coming first also shows that grades are compared as numbers; as text, 9 would rank above 10.
    piece(CEquip::PART_HEAD, 9);
    auto ten = piece(CEquip::PART_HEAD, 10);
    game->frame();
    press(page->btn_sort);
    EXPECT_EQ(page->bag_list->getItem(0).native<Equip>(), ten);
    // The sale asks first and sells on confirmation. With two pieces in the bag, fewer than the
    // 100 it names, both go. The fixture starts at 0 gold, so the 100 at the end is what the two
    // brought together.
    press(page->btn_sell2);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "确定出售最后100件未锁定或强化的装备?");
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(page->bag_list->length(), 0);
    EXPECT_EQ(Global::gold(), 100);
    EXPECT_EQ(page->count->text(), Bag::count_string());
}

TEST_F(BagScreensTest, TheMaterialTabsSplitUsableFromOtherMaterials) {
    Material::addMaterial(CItem::ITEM_ADS_ENERGY, 3);
    Material::addMaterial(CItem::ITEM_STONE2, 2);
    Material::addMaterial(CItem::ITEM_SOUL1, 7);
    auto bag = openBag();
    press(bag->btn_mat1);
    auto mat = std::dynamic_pointer_cast<BagMatView>(bag->_view_stack->selection());
    ASSERT_TRUE(mat);
    game->frame();
    // Reads the list afresh at each call, so it can be used again after a change of tab. The items
    // are read as material ids; the counts are seen in the cells.
    auto ids = [&mat] {
        std::vector<int32_t> out;
        for (int i = 0; i < mat->bag_list->length(); ++i) out.push_back(mat->bag_list->getItem(i).toInt32());
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int32_t>{CItem::ITEM_ADS_ENERGY->v(), CItem::ITEM_STONE2->v()}));
    auto cell = mat->bag_list->getCell(0);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))->text(), "活力石");
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("count"))->text(), " x3");
    shot("BagAllView_mat1.png");
    press(bag->btn_mat2);
    // The list is read through the same mat as before: one page serves both material tabs and only
    // swaps the ids in its list.
    EXPECT_EQ(ids(), (std::vector<int32_t>{CItem::ITEM_SOUL1->v()}));
    // Counts changed by the menu come back at the next render.
    Material::addMaterial(CItem::ITEM_SOUL1, 1);
    // The flush passes the change on and the frame draws it; both come before the check for 7 + 1
    // = 8. The cell is fetched again because a rebuild may hand the row to another one.
    MaterialLogic::getInst().flush();
    game->frame();
    cell = mat->bag_list->getCell(0);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("count"))->text(), " x8");
    press(bag->btn_eqp);
    EXPECT_TRUE(equipPage(bag)->visible());
    // Leaving the tab hides the material page but keeps it, so the pointer can still be asked.
    EXPECT_FALSE(mat->visible());
}

TEST_F(BagScreensTest, ARebuildAfterACountChangeKeepsTheListsPlace) {
    // Sixteen usable materials: more rows than the list shows.
    for (const ItemObject* item : {CItem::ITEM_ADS_ENERGY, CItem::ITEM_PET_TRAIN1, CItem::ITEM_EXP_BEAN1A,
                                   CItem::ITEM_EXP_BEAN1B, CItem::ITEM_EXP_BEAN1C, CItem::ITEM_EXP_BEAN1D,
                                   CItem::ITEM_EXP_BEAN1E, CItem::ITEM_PVP_ANNOY, CItem::ITEM_EXP_BEAN2,
                                   CItem::ITEM_STONE, CItem::ITEM_STONE1, CItem::ITEM_STONE2, CItem::ITEM_STONE3,
                                   CItem::ITEM_STONE4, CItem::ITEM_STONE5, CItem::ITEM_STONE6})
        Material::addMaterial(item, 2);
    auto bag = openBag();
    press(bag->btn_mat1);
    auto mat = std::dynamic_pointer_cast<BagMatView>(bag->_view_stack->selection());
    game->frame();
    // The length is fixed first, since with too few rows there would be nothing to scroll.
    ASSERT_EQ(mat->bag_list->length(), 16);
    auto bar = mat->bag_list->scrollBar();
    ASSERT_TRUE(bar);
    bar->setValue(bar->max());
    game->frame();
    const double at = bar->value();
    // A bar standing at 0 would still be at 0 after a reset to the top, and the last check would
    // pass for nothing.
    ASSERT_GT(at, 0);
    // This material is already in the list with a count of 2, so the rebuild keeps sixteen rows
    // and the same scroll range. Only a rebuild that resets the bar could move it.
    Material::addMaterial(CItem::ITEM_STONE6, 1);
    MaterialLogic::getInst().flush();
    game->frame();
    EXPECT_EQ(bar->value(), at);
}

TEST_F(BagScreensTest, ATipWithoutAPieceHidesAndIgnoresTaps) {
    auto bag = openBag();
    auto page = equipPage(bag);
    // With a null piece the tip hides and drops its data. Its suit and skill labels still exist
    // and can receive events, so their handlers have to cope with having no piece.
    page->tip1->flush(nullptr, false);
    EXPECT_FALSE(page->tip1->visible());
    EXPECT_FALSE(page->tip1->data());
    page->tip1->suit->dispatchEvent("click");
    page->tip1->skill->dispatchEvent("click");
    EXPECT_FALSE(StageClickUtl::watchList() && !StageClickUtl::watchList()->empty());
}

TEST_F(BagScreensTest, ATapOnAMaterialOpensItsMenuWhoseButtonsAct) {
    Material::addMaterial(CItem::ITEM_ADS_ENERGY, 3);
    Material::addMaterial(CItem::ITEM_STONE2, 2);
    auto bag = openBag();
    press(bag->btn_mat1);
    auto mat = std::dynamic_pointer_cast<BagMatView>(bag->_view_stack->selection());
    game->frame();
    // Looks the cell up at each call, since a cell kept from before could have been rebuilt. Row 0
    // is the energy stone and row 1 the second stone, in the order of the list.
    auto ibg = [&mat](int i) {
        return std::dynamic_pointer_cast<Image>(mat->bag_list->getCell(i)->getChildByName("ibg"));
    };
    ibg(1)->dispatchEvent("click");
    auto menu = MaterialPopView::_inst;
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->stage());
    // Only the start of the text is compared; rfind with position 0 matches nowhere else.
    EXPECT_EQ(menu->_lb->text().rfind("石2  : ", 0), 0u);
    std::vector<std::string> caps;
    // The menu keeps its buttons and hides the ones a material doesn't use, so the captions are
    // gathered from the visible ones only.
    for (const auto& b : menu->buttons())
        if (b->visible()) caps.push_back(b->label());
    EXPECT_EQ(caps, (std::vector<std::string>{"出售", "批量出售", "升级", "批量升级", "拆分", "批量拆分"}));
    EXPECT_LE(menu->buttons()[5]->y() + menu->buttons()[5]->height(), menu->height()) << "the buttons are inside";
    shot("MaterialPopView.png");
    // Another material: the same menu with its own text and actions.
    StageClickUtl::remove(menu);
    // The menu is taken off first, so that the second tap has to open it again. It is one shared
    // instance refilled for the tapped material, and a pointer to it shows whatever was opened
    // last.
    ibg(0)->dispatchEvent("click");
    EXPECT_EQ(MaterialPopView::_inst, menu);
    EXPECT_EQ(menu->_lb->text().rfind("活力石  : ", 0), 0u);
    const int32_t energy = BaseAds::energy();
    // The button is addressed by its place, and its action depends on the material. For the energy
    // stone it gives 1000 energy and uses up one of the three, so the count becomes 2 after the
    // next frame. The test calls no flush here: the action sees to that itself.
    menu->buttons()[2]->dispatchEvent("select");  // "使用"
    EXPECT_EQ(BaseAds::energy(), energy + 1000);
    EXPECT_FALSE(menu->stage()) << "a press closes the menu";
    game->frame();
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(mat->bag_list->getCell(0)->getChildByName("count"))->text(), " x2");
}

TEST_F(BagScreensTest, TheEnergyScreensStoneButtonOpensTheStonesMenu) {
    Material::addMaterial(CItem::ITEM_ADS_ENERGY, 1);
    ViewControl::switchView(ViewControl::VIEW_ADS);
    auto ads = std::dynamic_pointer_cast<AdsViews>(ViewControl::current());
    ASSERT_TRUE(ads);
    press(ads->addBall);
    // The instance is null until the menu is first opened, and afterwards it stays while closed.
    // Being on the stage is therefore what tells that it is open.
    ASSERT_TRUE(MaterialPopView::_inst && MaterialPopView::_inst->stage());
    EXPECT_EQ(MaterialPopView::_inst->data()["v"].toInt32(), CItem::ITEM_ADS_ENERGY->v());
    EXPECT_EQ(MaterialPopView::_inst->buttons()[2]->label(), "使用");
}

TEST_F(BagScreensTest, TheWornSetShowsItsPartsAndTheirDetail) {
    // The page stands where the character screen holds it: among the
    // screens, under the pop-ups.
    auto view = Component::create<RoleEquipView>();
    // The home screen is hidden so that it doesn't show through in the picture; the page is added
    // to the same parent, which leaves the pop-ups above it.
    home->parent()->addChild(view);
    home->setVisible(false);
    view->setPosition(42, 455);
    auto head = piece(CEquip::PART_HEAD, 4, 3, 1, 2);
    Global::armsCtl->changeEquip(head);
    game->frame();
    EXPECT_EQ(view->nameLabel(0)->text(), head->full_name());
    EXPECT_EQ(view->nameLabel(0)->alpha(), 1);
    EXPECT_FALSE(view->skillLabel(0)->text().empty());
    // Slot 3 is empty. It shows the part's name faded to 0.2 and no skill, while the filled slot 0
    // shows the piece's full name at full strength.
    EXPECT_EQ(view->nameLabel(3)->text(), "衣服");
    EXPECT_DOUBLE_EQ(view->nameLabel(3)->alpha(), 0.2);
    EXPECT_EQ(view->skillLabel(3)->text(), "");
    EXPECT_EQ(view->eqpGroup->selectedIndex(), 0);
    shot("RoleEquipView.png");
    // A tap on an empty slot opens nothing; on the worn head its detail.
    auto tap = [](const std::shared_ptr<Image>& slot) {
        slot->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false));
    };
    tap(view->slot(3));
    // A pop-up is created at its first use and cached afterwards, so nothing opened means either
    // no cached one or one that is off the stage.
    EXPECT_FALSE(PopViewControll::cached(PopIds::ROLE_EQUIP_DETAIL) &&
                 PopViewControll::cached(PopIds::ROLE_EQUIP_DETAIL)->stage());
    tap(view->slot(0));
    auto detail = std::dynamic_pointer_cast<RoleEquipDetailView>(PopViewControll::cached(PopIds::ROLE_EQUIP_DETAIL));
    ASSERT_TRUE(detail && detail->stage());
    EXPECT_EQ(detail->piece(), head);
    EXPECT_EQ(detail->tip1->eqped->text(), "已装备");
    EXPECT_EQ(detail->strength_gold->text(), "300 g");
    EXPECT_EQ(detail->strength_rate->text(), "70.0%");
    EXPECT_FALSE(detail->btn_skill->disabled());
    shot("RoleEquipDetailView.png");
    // Take it off: the slot shows its part name again.
    press(detail->btn_undress);
    EXPECT_FALSE(detail->stage());
    game->frame();
    EXPECT_EQ(view->nameLabel(0)->text(), "帽子");
    EXPECT_EQ(Bag::count(), 1);
}

TEST_F(BagScreensTest, TheDetailRefusesWhatItCannotDo) {
    auto ring = piece(CEquip::PART_RING, 4, 3, 99, 1);
    Global::armsCtl->changeEquip(ring);
    PopViewControll::call(PopIds::ROLE_EQUIP_DETAIL, rt::Value(ring));
    auto detail = std::dynamic_pointer_cast<RoleEquipDetailView>(PopViewControll::cached(PopIds::ROLE_EQUIP_DETAIL));
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->btn_skill->disabled()) << "a skill outside the blessing list";
    // A full bag keeps the piece on.
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(0);
    press(detail->btn_undress);
    EXPECT_EQ(lastToast(), "背包容量不足");
    EXPECT_TRUE(detail->stage());
    PlayerSet::bag_count_dirty = true;
    // Without a piece the pop-up closes itself.
    StageClickUtl::remove(detail);
    // The pop-up is closed and then called with a number in place of a piece. It finds no piece in
    // it and leaves the stage by itself.
    PopViewControll::call(PopIds::ROLE_EQUIP_DETAIL, rt::Value(1));
    EXPECT_FALSE(detail->stage());
}

// The group's indexes 0 to 3 stand for the sets A to D. The view changes the current set of the
// shared controller, so both the selected index and cur_pos() are checked: they have to agree
// after a refusal as well as after a success.
TEST_F(BagScreensTest, SetDUnlocksAtCapacity81AndCNeedsVip) {
    auto view = Component::create<RoleEquipView>();
    game->stage->addChild(view);
    game->frame();
    auto& ctl = Global::armsCtl.ref();
    view->eqpGroup->setSelectedIndex(1);
    EXPECT_EQ(ctl->cur_pos(), RoleEquipView::SET_B);
    // D locked: the question, and one frame later back to A, whatever the answer.
    view->eqpGroup->setSelectedIndex(3);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.back().text, "是否激活装备栏D ?\n注意: 该操作会占用20格背包空位!");
    // The frame comes before the answer, so the question is still waiting when the selection has
    // gone back to A. Confirming later must therefore select D itself and can't count on the index
    // still being 3.
    game->frame();
    EXPECT_EQ(view->eqpGroup->selectedIndex(), 0);
    EXPECT_EQ(ctl->cur_pos(), RoleEquipView::SET_A);
    // Capacity 80: refused.
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(80);
    AlertView::confirm();
    EXPECT_EQ(lastToast(), "请至少有81格背包后再执行该操作");
    EXPECT_FALSE(ctl->getUnlockTag(RoleEquipView::SET_D));
    // Capacity 81: unlocked, worn and selected.
    view->eqpGroup->setSelectedIndex(3);
    // The selection returns to A again here, so the D seen after the confirmation comes from the
    // unlock and not from the click.
    game->frame();
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(81);
    AlertView::confirm();
    EXPECT_TRUE(ctl->getUnlockTag(RoleEquipView::SET_D));
    EXPECT_EQ(ctl->cur_pos(), RoleEquipView::SET_D);
    EXPECT_EQ(view->eqpGroup->selectedIndex(), 3);
    PlayerSet::bag_count_dirty = true;
    // C without VIP: its pieces come off, the toast, back to A.
    ExtGlobal::equip_bag_C_unlock = false;
    // The steps run only if checkLockC() still refuses with the flag off; otherwise the refusal
    // can't be brought about and the test ends here.
    if (!ctl->checkLockC()) {
        view->eqpGroup->setSelectedIndex(2);
        game->frame();
        EXPECT_EQ(lastToast(), "开通vip后可以解锁装备栏C");
        EXPECT_EQ(view->eqpGroup->selectedIndex(), 0);
        EXPECT_EQ(ctl->cur_pos(), RoleEquipView::SET_A);
    }
}

TEST_F(BagScreensTest, ThePickerHandsOverTheLastPicksUpToItsCount) {
    auto a = piece(CEquip::PART_HEAD, 1);
    auto b = piece(CEquip::PART_HEAD, 2);
    auto c = piece(CEquip::PART_HEAD, 3);
    std::vector<std::shared_ptr<Equip>> got;
    int calls = 0;
    // The handler receives an array in the order of the picks. One handler serves the three calls
    // of the picker, so calls and got add up over the test.
    auto cb = rt::Handler::fn([&](rt::Value chosen) {
        ++calls;
        for (size_t i = 0; i < chosen.length(); ++i) got.push_back(chosen[i].native<Equip>());
    });
    // An empty list: the toast, closed.
    PopViewControll::call(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", rt::Value::array()}}));
    EXPECT_EQ(lastToast(), "可选列表为空");
    // The cached picker exists even though it closed itself on the empty list, and the later calls
    // reuse it. The pointer is therefore taken once.
    auto picker = std::dynamic_pointer_cast<EquipSelectView>(PopViewControll::cached(PopIds::EQP_SELECT));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->stage());
    rt::Value arr = rt::Value::array({rt::Value(a), rt::Value(b), rt::Value(c)});
    PopViewControll::call(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", 2}}));
    ASSERT_TRUE(picker->stage());
    EXPECT_EQ(picker->_count, 2);
    shot("EquipSelectView.png");
    picker->bag_list->setSelectedIndex(0);
    // One pick of the two needed: the press is refused, and the picker stays open and keeps the
    // pick.
    press(picker->btn_sure);
    EXPECT_EQ(lastToast(), "需要选择2件物品");
    EXPECT_TRUE(picker->stage());
    // With a count of 2 the picks go from a to a, then a and b, then b and c: a third piece pushes
    // out the oldest instead of being refused.
    picker->bag_list->setSelectedIndex(0);  // the same piece again counts once
    picker->bag_list->setSelectedIndex(1);
    picker->bag_list->setSelectedIndex(2);
    ASSERT_TRUE(picker->_tip);
    // The tip follows the latest pick.
    EXPECT_EQ(picker->_tip->data(), c);
    press(picker->btn_sure);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, (std::vector<std::shared_ptr<Equip>>{b, c}));
    EXPECT_FALSE(picker->stage());
    // The close button hands nothing over.
    PopViewControll::call(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
    EXPECT_EQ(picker->_count, 1);
    press(picker->btnClose2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(picker->stage());
}

TEST_F(BagScreensTest, TheBagScreenAsThePlayerSeesIt) {
    auto a = piece(CEquip::PART_HEAD, 3, 2, 1, 2);
    piece(CEquip::PART_HAND, 5, 4, 3, 1);
    piece(CEquip::PART_RING, 7, 5);
    piece(CEquip::PART_SHOES, 1, 0, 4, 1);
    piece(CEquip::PART_NECK, 12, 6, 5002, 1)->lvl(3);
    // These extra attributes are set after piece() has done its calculation. The press below
    // selects the first row, so the tip in the picture is the one of this piece.
    a->extAttr = {{"atk", ValueHelp(12)}, {"lucky", ValueHelp(3)}};
    auto bag = openBag();
    auto page = equipPage(bag);
    press(page->btn_next);
    shot("BagAllView.png");
}

}  // namespace
