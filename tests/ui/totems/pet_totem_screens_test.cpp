// The totem and stone screens over the whole game in-process: the totem grid
// in both modes with its two detail pop-ups, the stone-making screen, the
// blueprint picker with its card, and the stone forge pop-up; each case from
// the rules' edges, each screen drawn for the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/SelectGroup.h"
#include "mod/advanture/Advanture.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/pet/VPetEgg.h"
#include "mod/pet/VPetTalent.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "rt/display/Events.h"
#include "rt/display/TextField.h"
#include "utl/StringUtlMine.h"
#include "rt/render/Surface.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/BigMsgView.h"
#include "ui/view/pets/PetEggTipView.h"
#include "ui/view/pets/PetNameView.h"
#include "ui/view/pets/PetSelectView.h"
#include "ui/view/pets/PetSkillView.h"
#include "ui/view/pets/PetTalentView.h"
#include "ui/view/pets/PetTipView.h"
#include "ui/view/pets/PetsBagView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/pets/StorePetView.h"
#include "mod/store/StorePet.h"
#include "mod/conf/CMst.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/pets/EggForgeView.h"
#include "ui/view/character/OtherView.h"
#include "ui/view/pets/PetEggSelectView.h"
#include "ui/view/pets/PetEggStartView.h"
#include "ui/view/totems/PetTotemDetailView.h"
#include "ui/view/totems/PetTotemView.h"
#include "mod/conf/CEggTotem.h"
#include "db/XGameDbPetTotem.h"
#include "mod/base/ItemObject.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CItem.h"
#include "rt/display/Events.h"
#include "mod/conf/CPetTotem.h"
#include "mod/pet/PetEggTotem.h"
#include "mod/pet/PetTotem.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Each case gets a new game in its own temporary folder, with the party paused. The helpers build
// pets and blueprints straight into the bag and act on the screens through the events a player
// would cause, so a case reads as setup, action and check.
class TotemScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        // Kept because the first case starts from a button of the home screen. The assertion stops
        // a case here if the view is not the expected type.
        home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
        ASSERT_TRUE(home);
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        // The party keeps still: nothing is caught, sold or levelled meanwhile.
        Advanture::setPause(true);
    }
    void TearDown() override { Config::resPath.clear(); }

    // A pet of the bag: species, quality, rebirths, level.
    static std::shared_ptr<Pet> pet(int32_t mid = 3, int32_t color = 2, int32_t age = 0, int32_t lvl = 1) {
        auto p = std::make_shared<Pet>(mid, color);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        p->age(age);
        p->lvl(lvl);
        p->recalculateAll();
        return p;
    }
    // A blueprint of the bag in a given state.
    static std::shared_ptr<VPetEgg> stone(int32_t state, int32_t glvl = 0) {
        auto e = std::make_shared<VPetEgg>();
        // Colour is the number of slots, and ext_val holds one entry for each, here three. A case
        // that changes the colour to see more slots has to lengthen ext_val too, as the making
        // screen's case does with five.
        e->color = 3;
        e->ext_val = rt::Value::array({1, 2, 3});
        e->initFromEggConfig(10001);
        PetsBag::addEgg(e, true, true);
        e->show_glvl = glvl;
        // The state is not written directly. Each branch sets only the fields that lead to it, and
        // flushState below works it out: ids with an end time for a running training, ids alone
        // for a waiting one, ids with a result for a finished one, nothing for idle.
        switch (state) {
            case CPetEgg::STATE_TRAIN_ING:
                e->ext_ids = rt::Value::array({990001});
                // The clock counts in milliseconds, so this end lies one minute ahead and the
                // training is still running when the state is worked out.
                e->ext_time = PetEggCtl::nowMs() + 60000;
                break;
            case CPetEgg::STATE_TRAIN_WAIT:
                e->ext_ids = rt::Value::array({990001});
                break;
            case CPetEgg::STATE_TRAIN_END:
                e->ext_ids = rt::Value::array({990001});
                e->ext_add = rt::Value::array({50});
                break;
            default:
                break;
        }
        // Has to follow the switch, since the state is derived from the fields set there.
        e->flushState();
        e->flushName();
        return e;
    }
    std::shared_ptr<PetsBagView> openBag(const rt::Value& param = rt::Value(nullptr)) {
        ViewControl::switchView(ViewControl::VIEW_PETS, param);
        game->frames(2);
        return std::dynamic_pointer_cast<PetsBagView>(ViewControl::current());
    }
    static void press(const std::shared_ptr<rt::EventDispatcher>& b) { b->dispatchEvent("select"); }
    static void click(const std::shared_ptr<rt::EventDispatcher>& b) { b->dispatchEvent("click"); }
    // A tap at the middle of the object, as the stage delivers it.
    static void tap(const std::shared_ptr<rt::DisplayObject>& o) {
        auto e = std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false);
        rt::Point at = o->localToGlobal(rt::Point(o->width() / 2, o->height() / 2));
        e->stageX = at.x;
        e->stageY = at.y;
        o->dispatchEvent(e);
    }
    // Picks the entry of the open pet picker that holds the pet.
    void pickPet(const std::shared_ptr<Pet>& p) {
        // The pop-up objects are kept after closing, so a non-null result does not mean it is
        // open. Being on the stage is what tells.
        auto picker = std::dynamic_pointer_cast<PetSelectView>(PopViewControll::cached(PopViewControll::PET_SELECT));
        ASSERT_TRUE(picker && picker->stage());
        for (int i = 0; i < picker->bag_list->length(); ++i)
            if (picker->bag_list->getItem(i).native<Pet>() == p) picker->bag_list->setSelectedIndex(i);
        press(picker->btn_sure);
        game->frames(1);
    }
    // Gives an empty string when there is no toast, so a comparison fails as a normal expectation
    // instead of reading from an empty list.
    std::string lastToast() const {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }
    static std::vector<std::string> labels(const rt::Value& menu) {
        std::vector<std::string> out;
        for (size_t i = 0; i < menu.length(); ++i) out.push_back(menu[i]["lb"].toString());
        return out;
    }
    // Presses the button of the open button menu that shows `label`.
    bool pressMenu(const std::string& label) {
        auto menu = shell2::GameRun::findOnStage<PopBtnView>(game->stage);
        if (!menu) return false;
        for (int i = 0; i < menu->numChildren(); ++i) {
            auto b = std::dynamic_pointer_cast<Button>(menu->getChildAt(i));
            if (b && b->visible() && b->label() == label) {
                press(b);
                game->frame();
                return true;
            }
        }
        return false;
    }
    // The shown text of a label (markup taken off).
    static std::string shown(const std::shared_ptr<Label>& l) { return l->textField()->text(); }
    // The frame as the player sees it, for the gallery.
    void shot(const std::string& name) {
        game->frames(60);
        rt::render::Surface s(640, 960, false);
        game->stage->drawTo(s);
        expectGolden(s, name, "game");
    }

    peers::TempDir dir;
    // Built from the folder's path, so it has to stay below dir, which also makes the folder
    // outlive the game.
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::shared_ptr<BasicView> home;
};


// ---- the totem grid and its details -------------------------------------------------------

TEST_F(TotemScreensTest, TheFurtherFunctionsOpenTheSpeciesGridAndTheSwitchTheStoneGrid) {
    home->other->dispatchEvent("click");
    auto other = std::dynamic_pointer_cast<OtherView>(PopViewControll::cached(PopViewControll::VIEW_OTHER));
    ASSERT_TRUE(other && other->stage());
    tap(other->totem);
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetTotemView>(ViewControl::current());
    ASSERT_TRUE(view) << "not open";
    EXPECT_NE(lastToast(), "该功能暂未开放");
    EXPECT_EQ(view->title->text(), PetTotemView::TITLE_PET);
    EXPECT_EQ(view->list->length(), 13);
    // Looks the cell up again on each call, so a check after a refresh reads the button the list
    // has now. It gives null for a missing cell, which the assertion below catches.
    auto btnOf = [&](int i) {
        auto cell = view->list->getCell(i);
        return cell ? std::dynamic_pointer_cast<Button>(cell->getChildByName("btn")) : nullptr;
    };
    ASSERT_TRUE(btnOf(0) && btnOf(5));
    EXPECT_EQ(btnOf(0)->label(), "Lv.0");
    EXPECT_EQ(btnOf(5)->label(), "?");
    // Position 5 is still locked: its press ends in a toast that names the condition, a total of
    // 20 totem levels, and no detail may open.
    press(btnOf(5));
    EXPECT_EQ(lastToast(), "宠物图腾等级之和20级后开放");
    EXPECT_FALSE(view->detailView());
    shot("PetTotemView.png");
    // A level-up refreshes the grid by itself.
    PetTotem::getInst()->levelup(3);
    game->frames(1);
    EXPECT_EQ(btnOf(0)->label(), "Lv.1");

    // Parameter 2 (or the switch): the stone totems.
    ViewControl::switchView(ViewControl::VIEW_PETTOTEM, rt::Value(2), true, true);
    game->frames(2);
    EXPECT_EQ(view->title->text(), PetTotemView::TITLE_EGG);
    EXPECT_EQ(view->totemGroup->selectedIndex(), 1);
    const auto& stones = PetEggCtl::getInst().egg_totem->data_view_list;
    // The number of stone totems comes from the loaded data, so it is compared with the model's
    // list and not with a fixed count.
    EXPECT_EQ(view->list->length(), static_cast<int>(stones.size()));
    EXPECT_EQ(btnOf(0)->label(), "Lv.0");
    shot("PetTotemViewStones.png");
    // Switches the mode on the open screen, without a new call to switchView, and the title and
    // the 13 species must come back.
    view->totemGroup->setSelectedIndex(0);
    game->frames(1);
    EXPECT_EQ(view->title->text(), PetTotemView::TITLE_PET);
    EXPECT_EQ(view->list->length(), 13);
}

TEST_F(TotemScreensTest, ASpeciesTotemShowsItsRowsItsHintAndLeadsToTheBossFight) {
    GameDb::petTotemDb->updateObj(21, 3);
    // The level was written to the database behind the model's back. Dropping the instance and
    // creating it again from the stored rows brings the model in line before the screen opens.
    PetTotem::inst.reset();
    PetTotem::create(GameDb::petTotemDb->selectPetTotemArr());
    ViewControl::switchView(ViewControl::VIEW_PETTOTEM, rt::Value(1));
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetTotemView>(ViewControl::current());
    ASSERT_TRUE(view);
    press(std::dynamic_pointer_cast<Button>(view->list->getCell(2)->getChildByName("btn")));
    auto detail = view->detailView();
    ASSERT_TRUE(detail && detail->stage());
    EXPECT_EQ(detail->_mid(), 21);
    EXPECT_EQ(shown(detail->nickname), CMst::getName(21) + "Lv.3");
    const std::string text = shown(detail->detail);
    size_t unknown = 0;
    // Counts the unknown rows by searching again one character after each hit. The totem has five
    // rows, and at level 3 the two above it are still hidden.
    for (size_t p = text.find("???"); p != std::string::npos; p = text.find("???", p + 1)) ++unknown;
    EXPECT_EQ(unknown, 2u);
    // Position 2 with no rebirth: the hint names 4 rebirths and level 20.
    EXPECT_NE(text.find("人物4转后在Lv.20地图"), std::string::npos) << text;
    EXPECT_FALSE(detail->btn->disabled());
    shot("PetTotemDetailView.png");
    // Four rebirths meet the condition exactly and three fall just short, so the two calls test
    // both sides of the limit. Setting the age does not redraw the pop-up, so show is called each
    // time.
    Global::player->age(4);
    detail->show(rt::Value(21));
    EXPECT_NE(shown(detail->detail).find("挑战成功后可以获得更多加成"), std::string::npos);
    Global::player->age(3);
    detail->show(rt::Value(21));
    EXPECT_NE(shown(detail->detail).find("人物4转后在Lv.20地图"), std::string::npos);

    // The challenge names the level limit; without a pet the picker stays shut.
    press(detail->btn);
    ASSERT_TRUE(AlertView::panel().shown());
    EXPECT_NE(AlertView::queue.front().text.find("不高于70级"), std::string::npos);
    AlertView::confirm();
    EXPECT_EQ(lastToast(), "缺少：不高于70级橙色或金色" + CMst::getName(21));
    // Level 70 is the highest that "not above 70" allows, so this pet tests the limit from inside.
    // The second pet is well below the level, so only its quality can keep it out, and the list
    // must hold one entry.
    auto p = pet(21, 4, 0, 70);
    pet(21, 3, 0, 10);  // quality 3 is not offered
    press(detail->btn);
    AlertView::confirm();
    ASSERT_EQ(detail->petList().size(), 1u);
    auto picker = std::dynamic_pointer_cast<PetSelectView>(PopViewControll::cached(PopViewControll::PET_SELECT));
    ASSERT_TRUE(picker && picker->stage());
    picker->bag_list->setSelectedIndex(0);
    press(picker->btn_sure);
    game->frames(2);
    // Choosing the pet has two effects to check: the detail pop-up leaves the stage and the fight
    // becomes the current screen.
    EXPECT_FALSE(detail->stage());
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);

    // At level 5: five green rows, no hint, the button off.
    GameDb::petTotemDb->updateObj(21, 5);
    PetTotem::inst.reset();
    PetTotem::create(GameDb::petTotemDb->selectPetTotemArr());
    // The detail left the stage when the fight began, so it is put back with its species as the
    // parameter, and it then reads the model created just above.
    StageClickUtl::add(detail, rt::Value(21));
    EXPECT_TRUE(detail->btn->disabled());
    EXPECT_EQ(shown(detail->detail).find("???"), std::string::npos);
    EXPECT_EQ(shown(detail->detail).find("挑战成功后"), std::string::npos);
    EXPECT_EQ(shown(detail->detail).find("转后"), std::string::npos);
}

TEST_F(TotemScreensTest, AStoneTotemShowsItsUnknownRowsAndOpensTheBlueprintPicker) {
    ViewControl::switchView(ViewControl::VIEW_PETTOTEM, rt::Value(2));
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetTotemView>(ViewControl::current());
    ASSERT_TRUE(view);
    press(std::dynamic_pointer_cast<Button>(view->list->getCell(0)->getChildByName("btn")));
    auto detail = view->detailEggView();
    ASSERT_TRUE(detail && detail->stage());
    // Taken from the front of the model's list, the same totem that cell 0 shows, so the expected
    // name, rows and blueprint kinds follow the loaded data.
    const int32_t id = PetEggCtl::getInst().egg_totem->data_view_list.front();
    const CEggTotem::Totem* row = CEggTotem::getTotem(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(detail->btn->label(), "升级图腾");
    EXPECT_EQ(shown(detail->nickname), row->n + "Lv.0(0/" + rt::numberToString(CEggTotem::getLvlExpMax(0)) + ")");
    const std::string text = shown(detail->detail);
    size_t unknown = 0;
    for (size_t p = text.find("???"); p != std::string::npos; p = text.find("???", p + 1)) ++unknown;
    // At level 0 no row is known yet, so there must be as many question marks as the totem has
    // effects.
    EXPECT_EQ(unknown, row->eft.size());
    shot("EggTotemDetailView.png");
    press(detail->btn);
    ASSERT_TRUE(AlertView::panel().shown());
    // The question has to name a blueprint kind that the totem accepts, and here the first of its
    // kinds is looked for.
    EXPECT_NE(AlertView::queue.front().text.find(CPetEgg::getConfig(row->egg.front()).n.value_or("?")),
              std::string::npos);
    AlertView::confirm();
    auto picker = std::dynamic_pointer_cast<PetEggSelectView>(PopViewControll::cached(PopViewControll::EGG_SELECT));
    ASSERT_TRUE(picker);
    EXPECT_EQ(lastToast(), PetEggSelectView::TEXT_EMPTY) << "no blueprint of those kinds";
}

// ---- the blueprint picker and its card ----------------------------------------------------------

TEST_F(TotemScreensTest, TheBlueprintPickerKeepsTheLastPicksAndDropsWhatItsCallbackConsumed) {
    std::vector<rt::Value> answers;
    // The callback gets the blueprint itself when one is to be chosen and an array when there are
    // several, so the answers are kept as plain values and unpacked by each check.
    const rt::Value cb = rt::Value(rt::Handler::fn([&answers](const rt::Value& v) { answers.push_back(v); }));
    std::vector<std::shared_ptr<VPetEgg>> eggs;
    rt::Value arr = rt::Value::array();
    for (int i = 0; i < 4; ++i) {
        eggs.push_back(stone(CPetEgg::STATE_IDLE));
        arr.push(rt::Value(eggs.back()));
    }
    // One to choose: A then B leaves B, and the callback gets B itself.
    PopViewControll::call(PopViewControll::EGG_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
    auto picker = std::dynamic_pointer_cast<PetEggSelectView>(PopViewControll::cached(PopViewControll::EGG_SELECT));
    ASSERT_TRUE(picker && picker->stage());
    // Without a cnt the picker wants one. The second pick pushes out the first, so the mark moves
    // from cell 0 to cell 1 and the card shows the newer blueprint.
    picker->bag_list->setSelectedIndex(0);
    picker->bag_list->setSelectedIndex(1);
    game->frames(1);
    ASSERT_EQ(picker->picks().size(), 1u);
    EXPECT_EQ(picker->picks()[0], eggs[1]);
    EXPECT_FALSE(picker->bag_list->getCell(0)->getChildByName("select_img")->visible());
    EXPECT_TRUE(picker->bag_list->getCell(1)->getChildByName("select_img")->visible());
    ASSERT_TRUE(picker->petTip());
    EXPECT_EQ(picker->petTip()->data(), eggs[1]);
    shot("PetEggSelectView.png");
    press(picker->btn_sure);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].native<VPetEgg>(), eggs[1]);
    EXPECT_FALSE(picker->stage());

    // Three to choose: A, B, C, D leaves B, C, D; two are too few.
    answers.clear();
    // The same picker object is called again, so its earlier pick must not count towards the three
    // now wanted.
    PopViewControll::call(PopViewControll::EGG_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", 3}}));
    picker->bag_list->setSelectedIndex(0);
    picker->bag_list->setSelectedIndex(1);
    press(picker->btn_sure);
    EXPECT_EQ(lastToast(), "需要选择3个");
    EXPECT_TRUE(answers.empty());
    // The refused confirmation kept A and B. C fills the third place, then D pushes out the
    // oldest, which leaves B, C, D with eggs[1] in front.
    picker->bag_list->setSelectedIndex(2);
    picker->bag_list->setSelectedIndex(3);
    ASSERT_EQ(picker->picks().size(), 3u);
    EXPECT_EQ(picker->picks()[0], eggs[1]);
    press(picker->btn_sure);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].length(), 3u);

    // Kept open: what the callback consumed leaves the list, the picker stays.
    const rt::Value eat = rt::Value(rt::Handler::fn([](const rt::Value& v) {
        if (auto e = v.native<VPetEgg>()) PetsBag::removeEgg(e, true);
        return true;
    }));
    PopViewControll::call(PopViewControll::EGG_SELECT, rt::Value::object({{"cb", eat}, {"arr", arr}, {"kop", true}}));
    picker->bag_list->setSelectedIndex(2);
    press(picker->btn_sure);
    EXPECT_TRUE(picker->stage());
    EXPECT_EQ(picker->bag_list->length(), 3);
    EXPECT_EQ(picker->bag_list->selectedIndex(), -1);
    EXPECT_EQ(arr.length(), 4u) << "the caller's list is not touched";
    press(picker->btnClose2);
    EXPECT_FALSE(picker->stage());
    // An empty list says so and closes.
    PopViewControll::call(PopViewControll::EGG_SELECT, rt::Value::object({{"cb", cb}, {"arr", rt::Value::array()}}));
    EXPECT_EQ(lastToast(), PetEggSelectView::TEXT_EMPTY);
    EXPECT_FALSE(picker->stage());
}

TEST_F(TotemScreensTest, TheBlueprintCardShowsItsSlotsAndEmptiesTheRest) {
    // The card is made on its own, outside any picker and off the stage, so what it shows comes
    // from the flush calls alone.
    auto tip = Component::create<PetEggTipView>(true);
    auto egg = stone(CPetEgg::STATE_IDLE);
    // Two slots from here on, although ext_val still has three entries. The colour decides, so the
    // third slot and those after it must be blank.
    egg->color = 2;
    egg->gIdx.v(0);
    tip->flush(egg);
    EXPECT_TRUE(tip->visible());
    EXPECT_EQ(tip->des->text(), "幻化石图纸");
    EXPECT_EQ(shown(tip->eatt0).find("宠1. "), 0u);
    EXPECT_NE(shown(tip->eval1), "");
    EXPECT_EQ(shown(tip->eatt2), "");
    EXPECT_EQ(shown(tip->eval4), "");
    // The effect line can only be expected blank when this kind has no such skill in its
    // configuration. With one, the line is left unchecked.
    if (!CPetEgg::getConfig(egg->eggid()).gSkill) {
        EXPECT_EQ(shown(tip->eggeft), "");
    }
    EXPECT_EQ(shown(tip->petbtip), "图纸加成:");
    // A finished stone shows what it gives a pet.
    auto ready = stone(CPetEgg::STATE_IDLE);
    ready->auto_ready_egg = true;
    tip->flush(ready);
    EXPECT_EQ(tip->des->text(), "天然幻化石");
    EXPECT_EQ(shown(tip->petbtip), "宠物装备后成长提升:");
    // Its experience announced: the card redraws.
    ready->exp(ready->exp() + 7);
    // No flush is called after the change. The announced property is what makes the card redraw,
    // and the name must be the one it listens for.
    DgBindingUtils::propertyChanged(ready.get(), "exp");
    EXPECT_NE(shown(tip->lvl).find("(" + rt::numberToString(ready->exp()) + "/"), std::string::npos);
    // A null blueprint hides the card, so a caller with nothing to show can still flush it.
    tip->flush(nullptr);
    EXPECT_FALSE(tip->visible());
}

// ---- the stone-making screen ------------------------------------------------------------------

TEST_F(TotemScreensTest, TheMakingScreenShowsOneSlotPerColourAndMovesAPetBetweenSlots) {
    auto egg = stone(CPetEgg::STATE_IDLE);
    egg->color = 5;
    // One value for each of the five slots, in place of the three that the helper filled in.
    egg->ext_val = rt::Value::array({1, 2, 3, 4, 5});
    ViewControl::switchView(ViewControl::VIEW_PET_EGG, rt::Value(egg));
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetEggStartView>(ViewControl::current());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->_list->length(), 5);
    EXPECT_EQ(shown(view->perfect), "合成完美度 50.0% ~ 70%");
    // Takes a slot index counted from 0, while the names on screen count from 1: slot 1 reads as
    // material 2.
    auto cellLabel = [&](int i, const char* name) {
        return std::dynamic_pointer_cast<Label>(view->_list->getCell(i)->getChildByName(name));
    };
    EXPECT_EQ(shown(cellLabel(0, "_attre")).find("0.["), 0u);
    EXPECT_EQ(shown(cellLabel(1, "_name")), "材料宠2");
    // Slot 0 names the allowed species; slot 2 does not.
    const auto& mids = CPetEgg::getConfig(egg->eggid()).mid;
    ASSERT_FALSE(mids.empty());
    auto a = pet(mids[0], 4, 0, 10);
    // Full loyalty is 1000, the lowest value accepted. The weak pet further down has 999 and tests
    // the limit from the other side.
    a->_loyal.v(1000);
    view->_list->setSelectedIndex(1);
    // The selection is taken back as soon as the picker opens. If it stayed at 1, choosing slot 1
    // again would be no change and the picker would not open a second time.
    EXPECT_EQ(view->_list->selectedIndex(), -1);
    auto toasts = shell2::GameRun::toasts();
    bool limited = false;
    for (const auto& t : toasts) limited = limited || t == "该槽位限定: " + CMst::getName(mids[0]) + ".";
    // With one allowed species the toast can be compared in full. A kind that allows several has a
    // longer text, so the start of the newest toast is accepted too.
    EXPECT_TRUE(limited || (!toasts.empty() && toasts.back().find("该槽位限定:") == 0));
    auto picker = std::dynamic_pointer_cast<PetSelectView>(PopViewControll::cached(PopViewControll::PET_SELECT));
    pickPet(a);
    // The list is indexed by slot and may be shorter than the number of slots, so its size is
    // asserted before an index is used.
    ASSERT_GE(view->petList().size(), 2u);
    EXPECT_EQ(view->petList()[1], a);
    // The same slot again opens the picker again.
    ASSERT_FALSE(picker->stage());
    view->_list->setSelectedIndex(1);
    EXPECT_TRUE(picker->stage());
    pickPet(a);
    EXPECT_EQ(view->petList()[1], a);
    shot("PetEggStartView.png");
    // The same pet chosen for slot 4 leaves slot 1.
    const size_t before = shell2::GameRun::toasts().size();
    view->_list->setSelectedIndex(4);
    EXPECT_EQ(shell2::GameRun::toasts().size(), before) << "slots from 2 on name no species";
    pickPet(a);
    ASSERT_GE(view->petList().size(), 5u);
    EXPECT_EQ(view->petList()[4], a);
    // One pet can fill only one slot. Putting it into slot 4 empties slot 1, which gets back its
    // placeholder name and its plus sign.
    EXPECT_FALSE(view->petList()[1]);
    EXPECT_EQ(shown(cellLabel(1, "_name")), "材料宠2");
    EXPECT_TRUE(view->_list->getCell(1)->getChildByName("_jia")->visible());
    // A pet below full loyalty is refused.
    auto weak = pet(mids[0], 4, 0, 10);
    weak->_loyal.v(999);
    view->_list->setSelectedIndex(2);
    pickPet(weak);
    EXPECT_EQ(lastToast(), PetEggStartView::TEXT_LOW_LOYAL);
    // A refused pet must leave slot 2 empty, and both ways of being empty pass: a list that does
    // not reach that far or a null entry.
    EXPECT_TRUE(view->petList().size() <= 2 || !view->petList()[2]);
    // Confirming with empty slots: the controller says why, nothing starts.
    tap(view->btnsure);
    // Only slot 4 is filled at this point, so the confirmation reaches the controller and is
    // turned down there, and the blueprint stays idle.
    EXPECT_EQ(lastToast(), PetEggCtl::TEXT_PET_STATE);
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_IDLE);

    // Colour 0: no slot; a ready-made stone or no blueprint goes back.
    egg->color = 0;
    ViewControl::switchView(ViewControl::VIEW_PET_EGG, rt::Value(egg), true, true);
    game->frames(2);
    // The screen object is reused when it opens again, so the pointer taken earlier shows the new
    // content.
    EXPECT_EQ(view->_list->length(), 0);
    egg->auto_ready_egg = true;
    ViewControl::switchView(ViewControl::VIEW_PET_EGG, rt::Value(egg), true, true);
    game->frames(2);
    EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_PET_EGG);
}

// ---- the stone forge ------------------------------------------------------------------------

TEST_F(TotemScreensTest, TheForgeShowsItsLinesFollowsTheCallersChoiceAndPassesTheKeys) {
    std::vector<std::string> keys;
    const rt::Value cb = rt::Value(rt::Handler::fn([&keys](const rt::Value& k) { keys.push_back(k.toString()); }));
    // The kind is taken from the configured order, and at() throws if there is no second entry, so
    // bad data cannot pass unnoticed.
    const int32_t kind = CPetEgg::pet_egg_order().at(1);
    const std::string name = CPetEgg::getConfig(kind).n.value_or("");
    // Holds what each line asks for. A level of 3 is added to the name, while a level of 0 reads
    // the same as no level at all, so the first and third lines match.
    rt::Value req = rt::Value::object({{"e0", rt::Value::object({{"mid", kind}})},
                                       {"c1", rt::Value::object({{"mid", kind}, {"lv", 3}})},
                                       {"c2", rt::Value::object({{"mid", kind}, {"lv", 0}})},
                                       {"it", CItem::EGG_UP1->v()},
                                       {"itc", 100}});
    rt::Value data = rt::Value::object({{"e0", nullptr}, {"c1", nullptr}, {"c2", nullptr}});
    PopViewControll::call(PopViewControll::EGG_FORGE, rt::Value::object({{"cb", cb}, {"req", req}, {"data", data}}));
    auto forge = std::dynamic_pointer_cast<EggForgeView>(PopViewControll::cached(PopViewControll::EGG_FORGE));
    ASSERT_TRUE(forge && forge->stage());
    EXPECT_EQ(shown(forge->lb1), name + "图纸");
    EXPECT_EQ(shown(forge->lb2), name + "图纸 Lv.3");
    EXPECT_EQ(shown(forge->lb3), name + "图纸");
    EXPECT_EQ(shown(forge->lb4), CItem::getName(CItem::EGG_UP1) + " x100");
    shot("EggForgeView.png");
    auto egg = stone(CPetEgg::STATE_IDLE);
    // The data object was handed over when the pop-up opened, and it is changed here from outside.
    // The pop-up must notice within ten frames, without a new call, and show the chosen
    // blueprint's own name in green.
    data.set("c1", rt::Value(egg));
    game->frames(10);
    EXPECT_EQ(shown(forge->lb2), egg->nickname);
    EXPECT_NE(forge->lb2->text().find("#00dd00"), std::string::npos);
    tap(forge->lb4);
    EXPECT_TRUE(keys.empty()) << "a tap on the panel passes nothing";
    for (auto b : {forge->btn1, forge->btn2, forge->btn3, forge->btn_sure}) tap(b);
    // The three slot buttons pass the same keys that req and data use, and the confirm button
    // passes "ok", so the caller can tell from the key what was pressed.
    EXPECT_EQ(keys, (std::vector<std::string>{"e0", "c1", "c2", "ok"}));
    EXPECT_TRUE(forge->stage()) << "the pop-up stays";
    // Without a callback it closes at once.
    PopViewControll::pop(PopViewControll::EGG_FORGE);
    PopViewControll::call(PopViewControll::EGG_FORGE, rt::Value::object({{"req", req}}));
    EXPECT_FALSE(forge->stage());
}

}  // namespace
