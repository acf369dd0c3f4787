// The pet screens over the whole game in-process: the pet bag with its tabs,
// cards, buttons and menus, the pet card, the picker and the naming pop-up,
// the talent screen with its pool help, and the skill screen; each case from
// the rules' edges, each screen drawn for the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "ui/PetGameTest.h"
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
#include "mod/core/Fight.h"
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
#include "ui/view/frame/FightRoleView.h"
#include "ui/view/frame/FightView.h"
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
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Plays the pet screens inside a running game. Cases make pets and stones, open a screen by its
// button, through ViewControl, PopViewControll or PetOp, work its controls, and read texts,
// visibility, selection and toasts back from the live components. The bag, the party, the training
// list, the fight teams and the store are shared state that the screens draw from, so later
// assertions in a case often rest on what its earlier steps left there. An entry in a pop-up menu
// is looked for after a frame has run since the press that opened the menu.
class PetScreensTest : public test::PetGameTest {};

// ---- the pet bag ---------------------------------------------------------------------------

TEST_F(PetScreensTest, ThePawButtonOpensTheBagWhichListsThePets) {
    auto a = pet(3, 2), b = pet(4, 4);
    click(home->pet);
    game->frames(2);
    auto bag = std::dynamic_pointer_cast<PetsBagView>(ViewControl::current());
    ASSERT_TRUE(bag);
    // The first half covers a run with no toast at all, where there is no last one to compare.
    EXPECT_TRUE(shell2::GameRun::toasts().empty() || lastToast() != "该功能暂未开放");
    EXPECT_EQ(bag->bag_list->length(), 2);
    // Opening selects row 0 without a tap, which is why the card and the buttons checked below
    // belong to a, the pet made first.
    EXPECT_EQ(bag->bag_list->selectedIndex(), 0);
    EXPECT_EQ(bag->bag_con->text(), "2/" + std::to_string(PetsBag::MAX_BAS_CAP()));
    // No stones: neither tab nor counter shows, whatever the tab was.
    EXPECT_FALSE(bag->tag_pet->visible());
    EXPECT_FALSE(bag->tag_egg->visible());
    EXPECT_FALSE(bag->cntpet->visible());
    EXPECT_FALSE(bag->cntegg->visible());
    EXPECT_TRUE(bag->tip1->visible());
    EXPECT_EQ(bag->tip1->data(), a.get());
    EXPECT_EQ(bag->btn_fight->label(), "出战");
    EXPECT_EQ(bag->btn_sell->label(), "售." + StringUtlMine::money(a->gold()));
    EXPECT_TRUE(bag->btn_sell->visible());
    // A row shows the pet's list name.
    auto cell = bag->bag_list->getCell(1);
    ASSERT_TRUE(cell);
    auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"));
    // Position 0 means the row starts with the nickname; whatever follows it in the row is left
    // open here.
    EXPECT_EQ(shown(eqp).find(b->nickname), 0u);
    shot("PetsBagView.png");
}

// A pet of every quality, the grey one first and shown on the card: the
// gallery keeps the list and the card as the player sees them.
TEST_F(PetScreensTest, GalleryPictureOfTheBagWithAPetOfEveryQuality) {
    auto grey = pet(3, 0);
    const int32_t species[] = {5, 6, 12, 21, 31};
    // Pairs each species with the next quality: 5 gets quality 1, 6 gets 2, and so on to 31 with
    // 5. With the grey pet of quality 0 that makes the six rows asserted below.
    for (int32_t c = 1; c <= 5; ++c) pet(species[c - 1], c);
    auto bag = openBag();
    ASSERT_TRUE(bag);
    game->frames(2);
    ASSERT_EQ(bag->bag_list->length(), 6);
    EXPECT_EQ(bag->tip1->data(), grey.get());
    auto eqp = std::dynamic_pointer_cast<Label>(bag->bag_list->getCell(0)->getChildByName("eqp"));
    ASSERT_TRUE(eqp);
    EXPECT_EQ(eqp->textField()->getTextFormat(0).color, 0x6e6e6eu) << "the grey quality's colour";
    shot("PetsBagView-qualities.png");
}

// Kin the bag tells apart by their pictures, not only their names: the
// simple and the dazed hen, the wave and the puff sea serpents, the orange
// and the gold frog.
TEST_F(PetScreensTest, GalleryPictureOfTheBagWithKinOfOneFamily) {
    // The ids stand in pairs, in the order the families are named above. One quality for the whole
    // list keeps the name colour from telling kin apart, so the pictures have to do it.
    for (int32_t mid : {32, 33, 1013, 1014, 42, 43}) pet(mid, 2);
    auto bag = openBag();
    ASSERT_TRUE(bag);
    game->frames(2);
    ASSERT_EQ(bag->bag_list->length(), 6);
    shot("PetsBagView-kin.png");
}

// A fight between several families, as the battle screen shows it: a frog,
// a turtle, a hen and a wyvern against a tiger, a mammoth, a tyrannosaur
// and a sea serpent, each told apart by its figure on its card.
TEST_F(PetScreensTest, GalleryPictureOfAFightBetweenSeveralFamilies) {
    // Owns the pets for the whole case. The team lists take plain pointers from p.get(), so
    // without this vector each pet would be gone when its turn in the lambda's loop ends.
    std::vector<std::shared_ptr<Pet>> fighters;
    auto team = [&](std::initializer_list<int32_t> species) {
        RoleList list;
        for (int32_t mid : species) {
            auto p = std::make_shared<Pet>(mid, 2);
            p->init();
            p->initGrowth();
            p->recalculateAll();
            p->nickname = CMst::getName(mid);
            // Written after recalculateAll, so these values are the last ones set before the cards
            // are drawn: hp at 100 of 100 for each fighter.
            p->f_hp_max.v(100);
            p->f_hp(100);
            p->f_mp(100);
            p->f_ground(true);
            fighters.push_back(p);
            list.push_back(p.get());
        }
        return list;
    };
    auto view = open<FightView>(ViewControl::VIEW_FIGHT, rt::Value(nullptr), 2);
    ASSERT_TRUE(view);
    game->readDialogues();  // the screen's first-visit guide
    Fight::a_team = team({41, 21, 31, 83});
    Fight::b_team = team({63, 71, 93, 1013});
    // The teams were filled after the screen had opened, so it is flushed by hand to draw them.
    view->flush(1);
    // With four fighters a side, cards 1 and 4 are the two ends of each row; if both show, the
    // team was laid out to its full length.
    for (const auto& card : {view->i1, view->i4, view->ei1, view->ei4}) EXPECT_TRUE(card->visible());
    shot("FightView-families.png");
    // The teams are global and point into fighters, which dies with this case. Emptying them keeps
    // later cases from reaching deleted pets.
    Fight::a_team = RoleList{};
    Fight::b_team = RoleList{};
}

// The pet count stands partly below the paw: a tap on that part opens the
// pet bag too.
TEST_F(PetScreensTest, ATapOnThePetCountBelowThePawOpensTheBag) {
    pet(3, 2);
    game->frames(2);
    // The paw's rectangle in stage coordinates. Both corners are converted, rather than one corner
    // plus the local size, so any scaling between the button and the stage is included.
    const rt::Rectangle paw = [&] {
        rt::Point a = home->pet->localToGlobal({0, 0});
        rt::Point b = home->pet->localToGlobal({home->pet->width(), home->pet->height()});
        return rt::Rectangle{a.x, a.y, b.x - a.x, b.y - a.y};
    }();
    // The middle of the count, 3 units above its lower edge, converted to stage coordinates like
    // the paw's corners.
    rt::Point at = home->pets_num->localToGlobal({home->pets_num->width() / 2, home->pets_num->height() - 3});
    // Guards the meaning of the case: if the layout put this point over the paw, the tap would
    // open the bag through the paw itself and prove nothing about the count.
    ASSERT_GT(at.y, paw.y + paw.height) << "the point lies below the paw";
    // Pointer input goes in at the stage, not as an event sent to pets_num, so what lies under the
    // point decides who gets the tap.
    game->stage->mouseMove(at.x, at.y);
    game->stage->mouseDown(at.x, at.y);
    game->stage->mouseUp(at.x, at.y);
    game->frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<PetsBagView>(ViewControl::current()));
}

TEST_F(PetScreensTest, AnEmptyBagSelectsNothingAndShowsNoCardOrButton) {
    auto bag = openBag();
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->bag_list->selectedIndex(), -1);
    EXPECT_FALSE(bag->tip1->visible());
    EXPECT_FALSE(bag->tip2->visible());
    EXPECT_FALSE(bag->btn_fight->visible());
    EXPECT_FALSE(bag->btn_sell->visible());
    EXPECT_FALSE(bag->btn_ext->visible());
    // Next has no row to go to here, so the selection must stay at -1, the value for no selection,
    // instead of moving to row 0.
    press(bag->btn_next);
    EXPECT_EQ(bag->bag_list->selectedIndex(), -1);
}

TEST_F(PetScreensTest, NextWrapsToTheFirstAndStartsThereWithoutASelection) {
    pet();
    pet();
    pet();
    auto bag = openBag();
    // Row 2 is the last of three. The presses then trace the rule: 2 wraps to 0, 0 goes on to 1,
    // and -1, no selection, starts at 0.
    bag->bag_list->setSelectedIndex(2);
    press(bag->btn_next);
    EXPECT_EQ(bag->bag_list->selectedIndex(), 0);
    press(bag->btn_next);
    EXPECT_EQ(bag->bag_list->selectedIndex(), 1);
    bag->bag_list->setSelectedIndex(-1);
    press(bag->btn_next);
    EXPECT_EQ(bag->bag_list->selectedIndex(), 0);
}

TEST_F(PetScreensTest, APlacedPetRestsAndIsNotForSaleAStonePetRestores) {
    auto fighter = pet();
    // The pet is placed before the bag opens, so the bag has to read the state from the pet and
    // does not learn it from a menu action.
    Global::player->changePetState(fighter, 1);
    auto stoned = pet();
    // Type 2 is the one thing that sets this pet apart. It turns the sell button from a sale into
    // a restore and gives the ext button the pet_aft_ext key.
    stoned->type = 2;
    auto bag = openBag();
    bag->bag_list->setSelectedItem(rt::Value(fighter));
    EXPECT_EQ(bag->btn_fight->label(), "休息");
    // Label and tag are checked as a pair: the label is what the player reads, the tag the key
    // that goes with it, and the two must change together.
    EXPECT_EQ(bag->btn_fight->tag().toString(), "pet_rest");
    EXPECT_FALSE(bag->btn_sell->visible());
    bag->bag_list->setSelectedItem(rt::Value(stoned));
    EXPECT_EQ(bag->btn_sell->label(), "还原");
    EXPECT_EQ(bag->btn_sell->tag().toString(), "egg_aft_unpack");
    EXPECT_EQ(bag->btn_ext->tag().toString(), "pet_aft_ext");
}

TEST_F(PetScreensTest, StonesOfferTheirStatesActionsAndSortByGradeThenId) {
    // One pet beside four stones gives the two counters different numbers, 1 and 4, so a mix-up
    // between the tabs would show.
    pet();
    // The grades are handed out against the order of making: idle 3, training 1, waiting 1, done
    // 0. Sorting must therefore turn the list into done, training, waiting, idle, with the two
    // stones of grade 1 told apart by id, the earlier made first.
    auto idle = stone(CPetEgg::STATE_IDLE, 3);
    auto training = stone(CPetEgg::STATE_TRAIN_ING, 1);
    auto waiting = stone(CPetEgg::STATE_TRAIN_WAIT, 1);
    auto done = stone(CPetEgg::STATE_TRAIN_END, 0);
    // The states are read back at once, because the labels and keys expected further down depend
    // on them.
    ASSERT_EQ(training->getState(), CPetEgg::STATE_TRAIN_ING);
    ASSERT_EQ(waiting->getState(), CPetEgg::STATE_TRAIN_WAIT);
    // The load of a save puts blueprints in training on the training list.
    for (const auto& e : {training, waiting, done}) PetEggCtl::getInst()._training_list.push_back(e);
    auto bag = openBag();
    EXPECT_TRUE(bag->tag_pet->visible());
    EXPECT_TRUE(bag->cntpet->visible());
    EXPECT_EQ(bag->cntpet->text(), "1");
    press(bag->tag_egg);
    // The counter follows the open tab: cntpet showed while the pets were listed, and now cntegg
    // takes over.
    EXPECT_TRUE(bag->cntegg->visible());
    EXPECT_FALSE(bag->cntpet->visible());
    EXPECT_EQ(bag->cntegg->text(), "4");
    // By grade, then by id.
    ASSERT_EQ(bag->bag_list->length(), 4);
    EXPECT_EQ(bag->bag_list->getItem(0).native<VPetEgg>(), done);
    EXPECT_EQ(bag->bag_list->getItem(1).native<VPetEgg>(), training);
    EXPECT_EQ(bag->bag_list->getItem(2).native<VPetEgg>(), waiting);
    EXPECT_EQ(bag->bag_list->getItem(3).native<VPetEgg>(), idle);
    struct Case {
        std::shared_ptr<VPetEgg> egg;
        const char* fight;
        const char* key;
        bool ext;
    };
    // Each stone is selected in turn and the buttons are compared with its state. Training and
    // waiting share the reset key, the idle stone alone has the ext button, and the sell button
    // reads the same for all four.
    for (const Case& c : {Case{idle, "孵化", "egg_start", true}, Case{training, "重置", "egg_clear", false},
                          Case{waiting, "重置", "egg_clear", false}, Case{done, "完成", "egg_end", false}}) {
        bag->bag_list->setSelectedItem(rt::Value(c.egg));
        EXPECT_EQ(bag->btn_fight->label(), c.fight) << c.key;
        EXPECT_EQ(bag->btn_fight->tag().toString(), c.key);
        EXPECT_TRUE(bag->btn_fight->visible());
        EXPECT_EQ(bag->btn_ext->visible(), c.ext) << c.key;
        EXPECT_EQ(bag->btn_sell->label(), "出售");
        EXPECT_FALSE(bag->tip1->visible());
        // A stone is described by its own card, which takes the place of tip1. The pointer is
        // asserted first because the next line goes through it.
        ASSERT_TRUE(bag->_egg_tip);
        EXPECT_TRUE(bag->_egg_tip->visible());
    }
    // A stone left waiting (never "孵化(错)") resets and gives its pets back.
    bag->bag_list->setSelectedItem(rt::Value(waiting));
    press(bag->btn_fight);
    EXPECT_EQ(waiting->getState(), CPetEgg::STATE_IDLE);
    // A finished stone splits, transforms and has more.
    idle->auto_ready_egg = false;
    auto ready = stone(CPetEgg::STATE_IDLE, 9);
    // State alone does not choose the button. This stone is idle like the one that offered
    // egg_start, but with the flag set it offers egg_equip.
    ready->auto_ready_egg = true;
    // The new stone was made while the bag was open, so the list is rebuilt before the stone is
    // selected in it.
    bag->_flushList(rt::Value());
    bag->bag_list->setSelectedItem(rt::Value(ready));
    EXPECT_EQ(bag->btn_fight->label(), "幻化");
    EXPECT_EQ(bag->btn_fight->tag().toString(), "egg_equip");
    shot("PetsBagView-stones.png");
}

TEST_F(PetScreensTest, TheComparisonShowsTheFightingPetInPlaceOfTheList) {
    auto mine = pet();
    auto fighter = pet(4, 3);
    // The comparison needs a pet in the party to compare with; place 1 makes this one the fighting
    // pet.
    Global::player->changePetState(fighter, 1);
    auto bag = openBag();
    bag->bag_list->setSelectedItem(rt::Value(mine));
    bag->show_comp->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK));
    EXPECT_TRUE(bag->show_comp->selected());
    EXPECT_FALSE(bag->bag_list->visible());
    EXPECT_TRUE(bag->tip2->visible());
    // The second card holds the placed pet, not the selected one, so mine and fighter stand side
    // by side.
    EXPECT_EQ(bag->tip2->data(), fighter.get());
    shot("PetsBagView-compare.png");
    click(bag->tip2);
    EXPECT_TRUE(bag->bag_list->visible());
    EXPECT_FALSE(bag->tip2->visible());
    EXPECT_TRUE(bag->show_comp->selected()) << "the box keeps its state";
}

TEST_F(PetScreensTest, AnAnnouncedEntrySwitchesTabSelectsAndScrolls) {
    // Eight pets are enough to push the last row, index 7, off the first page. With a list that
    // fits, the scroll check at the end could not hold.
    for (int i = 0; i < 8; ++i) pet();
    auto egg = stone(CPetEgg::STATE_IDLE);
    auto bag = openBag();
    EXPECT_EQ(bag->_state, 0);
    // Called while the bag is already open on the pets, so the announcement itself has to change
    // _state from 0 to 1 before it can select the stone.
    PetOp::inst().petsbagUI(rt::Value(egg));
    EXPECT_EQ(bag->_state, 1);
    EXPECT_EQ(bag->bag_list->selectedItem().native<VPetEgg>(), egg);
    auto last = PetsBag::pets.ref().back();
    PetOp::inst().petsbagUI(rt::Value(last));
    EXPECT_EQ(bag->_state, 0);
    EXPECT_EQ(bag->bag_list->selectedIndex(), 7);
    EXPECT_GT(bag->bag_list->startIndex(), 0) << "scrolled to it";
}

TEST_F(PetScreensTest, TheMenusPutAPetIntoThePartyAndRenameIt) {
    auto p = pet(3, 2);
    p->_loyal.v(1000);
    auto bag = openBag();
    // "出战" offers the places; place A puts the pet into the party.
    press(bag->btn_fight);
    game->frame();
    ASSERT_TRUE(pressMenu("出战A"));
    // Place A is stored as 1 in out, the same state that other cases set directly through
    // changePetState.
    EXPECT_EQ(static_cast<int32_t>(p->out), 1);
    EXPECT_EQ(Global::player->fighting_pet(), p.get());
    EXPECT_EQ(bag->btn_fight->label(), "休息");
    EXPECT_TRUE(bag->tip1->eqped->visible());
    EXPECT_EQ(bag->tip1->eqped->text(), "已出战");
    // Renaming through "更多" and the naming pop-up.
    press(bag->btn_ext);
    game->frame();
    ASSERT_TRUE(pressMenu("改名"));
    // The pop-up is cached under its key, so name stays usable after closing and serves the second
    // renaming too. Whether it is showing is told by stage(), not by the pointer.
    auto name = std::dynamic_pointer_cast<PetNameView>(PopViewControll::cached(PopViewControll::PET_NAME));
    ASSERT_TRUE(name);
    ASSERT_TRUE(name->stage());
    EXPECT_EQ(name->_nickname->text(), p->nickname);
    shot("PetNameView.png");
    // The name carries an unclosed bold tag on purpose. If the card or the row read names as
    // markup, the tag would vanish from the shown text and the checks below would fail.
    name->_nickname->setText("<b>小白");
    press(name->btn_sure);
    EXPECT_FALSE(name->stage());
    EXPECT_EQ(p->nickname, "<b>小白");
    game->frames(2);
    EXPECT_EQ(shown(bag->tip1->nickname), "<b>小白") << "the player's name is text in the card";
    auto eqp = std::dynamic_pointer_cast<Label>(bag->bag_list->getCell(0)->getChildByName("eqp"));
    EXPECT_NE(shown(eqp).find("<b>小白"), std::string::npos);
    // "还原" hands back null: the custom name goes.
    PetOp::inst().petname1(rt::Value(p));
    press(name->btn_clear);
    // nnickname holds the player's own name, while nickname, checked above, is the one displayed;
    // clearing empties the former.
    EXPECT_TRUE(p->nnickname.empty());
}

TEST_F(PetScreensTest, TheExtMenusListTheirEntries) {
    auto p = pet();
    auto bag = openBag();
    // Order counts as well as content, since the last step calls an entry by its position: counted
    // from 0, the rename is 0, storing 1, the loyalty pill 2 and the skills 3.
    EXPECT_EQ(labels(bag->_ext_config), (std::vector<std::string>{"改名", "寄存", "忠诚丹", "技能", "吞噬", "天赋"}));
    EXPECT_EQ(labels(bag->_ext_config_aft_egg),
              (std::vector<std::string>{"改名", "寄存", "忠诚丹", "技能", "吞噬", "天赋", "幻化石", "升级幻化石"}));
    EXPECT_EQ(labels(bag->_ext_config_egg_idl),
              (std::vector<std::string>{"改名", "升级幻化石", "升级幻化石X", "进阶", "寄存"}));
    EXPECT_EQ(labels(bag->_ext_config_egg),
              (std::vector<std::string>{"改名", "升级幻化石", "升级幻化石X", "看宠物", "进阶", "寄存"}));
    EXPECT_EQ(labels(bag->_ext_poi_stone), (std::vector<std::string>{"改名", "寄存", "忠诚丹", "技能", "融合"}));
    // "技能" opens the skill screen with the pet.
    bag->_ext_config[3]["cb"].call({rt::Value(p)});
    game->frame();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_PET_SKILL);
}

// ---- the pet card ---------------------------------------------------------------------------

TEST_F(PetScreensTest, TheCardsLevelLineRatesSkillsAndTalent) {
    auto card = Component::create<PetTipView>();
    auto young = pet(3, 2, 0, 7);
    card->flush(young);
    // A one-digit level has a space in front, a two-digit one has none, as in Lv.30 below. The
    // maximum is missing here and appears once ext_lvl has been raised.
    EXPECT_EQ(card->lvl->text(), " Lv.7");
    // No flush follows these two writes. The card must pick them up through the bindings that
    // flush made, so this also proves that the level line listens to both values.
    young->ext_lvl.v(2);
    young->lvl(8);
    EXPECT_EQ(card->lvl->text(), " Lv.8 / " + std::to_string(young->max_lvl()));
    auto twice = pet(3, 2, 2, 30);
    card->flush(twice);
    EXPECT_EQ(card->lvl->text(), "Lv.30 / " + std::to_string(twice->max_lvl()));
    EXPECT_EQ(card->lvl->color().toNumber(), 0x0081ff);
    // A rate of zero gives no text at all instead of +0%, so a skill without a bonus adds nothing
    // to its row.
    EXPECT_EQ(PetTipView::addRateHelp(0), "");
    EXPECT_EQ(PetTipView::addRateHelp(25), "+25%");
    // Skill rows: the group-1 skills only, free rows say so.
    EXPECT_EQ(card->eatt1->text(), "技能槽");
    EXPECT_EQ(card->eval2->text(), "");
    // The talent line: nothing for fewer than three entries, the effect's
    // name otherwise.
    PetTalentClt::_checkPetTalentInit(twice);
    twice->talent->lvl_attr = std::vector<int32_t>{9, 1};
    // Flushing the pet already on the card keeps its bindings, so null goes in first to make the
    // card build the talent line afresh from the new lvl_attr.
    card->flush(nullptr);
    card->flush(twice);
    EXPECT_EQ(card->talent->text(), "");
    twice->talent->lvl_attr = std::vector<int32_t>{3, 320, 5};
    card->flush(nullptr);
    card->flush(twice);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. The name after the prefix is not pinned.
    EXPECT_EQ(card->talent->text().rfind("ex. ", 0), 0u);
    // The same pet again keeps its bindings; null hides and drops them.
    const size_t bound = card->_w->size();
    card->flush(twice);
    // An equal count shows that a repeated flush does not bind a second time, which would make the
    // card react twice to one change.
    EXPECT_EQ(card->_w->size(), bound);
    card->flush(nullptr);
    EXPECT_FALSE(card->visible());
    EXPECT_FALSE(card->ready());
    EXPECT_EQ(card->_w->size(), 0u);
}

// ---- the picker and the naming pop-up -----------------------------------------------------------

TEST_F(PetScreensTest, ThePickerChoosesOneOrSeveralAndCallsBackOnce) {
    // Collects what the picker hands back, and its size counts the calls: 0 means the callback was
    // not run, 1 that it ran exactly once.
    std::vector<rt::Value> answers;
    const rt::Value cb = rt::Value(rt::Handler::fn([&answers](const rt::Value& v) { answers.push_back(v); }));
    // Nothing to offer: the caller's text or the default, no pop-up.
    PopViewControll::call(PopViewControll::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", rt::Value::array()}}));
    EXPECT_EQ(lastToast(), PetSelectView::TEXT_EMPTY);
    // The refused call still created and cached the picker; it is just not on the stage. The same
    // object serves the calls below.
    auto picker = std::dynamic_pointer_cast<PetSelectView>(PopViewControll::cached(PopViewControll::PET_SELECT));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->stage());
    PopViewControll::call(PopViewControll::PET_SELECT,
                          rt::Value::object({{"cb", cb}, {"arr", rt::Value::array()}, {"msg", "没有可用的宠物"}}));
    EXPECT_EQ(lastToast(), "没有可用的宠物");

    std::vector<std::shared_ptr<Pet>> pets;
    rt::Value arr = rt::Value::array();
    for (int i = 0; i < 4; ++i) {
        // The remainders vary the rows: the arguments come out as 3 and 2, 4 and 3, 3 and 4, then
        // 4 and 2.
        pets.push_back(pet(3 + i % 2, 2 + i % 3));
        arr.push(rt::Value(pets.back()));
    }
    // One pet: the plain title, the callback gets the pet.
    PopViewControll::call(PopViewControll::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
    ASSERT_TRUE(picker->stage());
    EXPECT_EQ(picker->title->text(), "选择宠物");
    game->frames(2);
    shot("PetSelectView.png");
    // 确定 without a choice closes without calling back.
    press(picker->btn_sure);
    EXPECT_FALSE(picker->stage());
    EXPECT_TRUE(answers.empty());
    PopViewControll::call(PopViewControll::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
    picker->bag_list->setSelectedIndex(1);
    ASSERT_TRUE(picker->petTip());
    // Selecting a row fills the picker's own card, so the player sees pets[1] before confirming.
    EXPECT_EQ(picker->petTip()->data(), pets[1].get());
    press(picker->btn_sure);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].native<Pet>(), pets[1]);

    // Three of four: the last three tapped count, the title shows them.
    answers.clear();
    // A cnt of 3 switches the picker to several choices: the title gains a counter, and the answer
    // becomes one array.
    PopViewControll::call(PopViewControll::PET_SELECT,
                          rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", 3}, {"title", "选材料"}}));
    EXPECT_EQ(picker->title->text(), "选材料( 0/3 )");
    picker->bag_list->setSelectedIndex(0);
    picker->bag_list->setSelectedIndex(1);
    // Two picks of three: confirming is refused with a toast and the picker stays open, keeping
    // both picks for the taps that follow.
    press(picker->btn_sure);
    EXPECT_EQ(lastToast(), "需要选择3只宠物");
    EXPECT_TRUE(picker->stage());
    picker->bag_list->setSelectedIndex(2);
    // The fourth tap pushes out the oldest pick. After rows 0, 1, 2 and 3 the picks are pets 1, 2
    // and 3 in the order tapped, and the counter stays at 3/3.
    picker->bag_list->setSelectedIndex(3);
    EXPECT_EQ(picker->title->text(), "选材料( 3/3 )");
    ASSERT_EQ(picker->picks().size(), 3u);
    EXPECT_EQ(picker->picks()[0], pets[1]);
    EXPECT_EQ(picker->picks()[2], pets[3]);
    press(picker->btn_sure);
    // One call carries the three pets together; the callback is not run once per pet.
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].isArray());
    EXPECT_EQ(answers[0].length(), 3u);
    EXPECT_FALSE(picker->stage());
}

TEST_F(PetScreensTest, TheNamingPopUpNeedsAThingAndACallback) {
    PopViewControll::call(PopViewControll::PET_NAME, rt::Value(1));
    auto name = std::dynamic_pointer_cast<PetNameView>(PopViewControll::cached(PopViewControll::PET_NAME));
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->stage()) << "not a two-element array: closed at once";
}

// ---- the talent screen -------------------------------------------------------------------------

TEST_F(PetScreensTest, TheTalentScreenNeedsAPetAndShowsItsTalent) {
    // Gives the refusals a known screen to fall back to, so that being sent back can be told from
    // having stayed somewhere else.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    ViewControl::switchView(ViewControl::VIEW_PET_TALENT, rt::Value(nullptr));
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC) << "no pet: straight back";
    // An array is an accepted form of argument, but its first element has to be a pet; here it is
    // a number, so the screen turns back as well.
    ViewControl::switchView(ViewControl::VIEW_PET_TALENT, rt::Value::array({1, 2}));
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);

    auto p = pet(3, 3, 2, 60);
    ViewControl::switchView(ViewControl::VIEW_PET_TALENT, rt::Value(p));
    auto v = std::dynamic_pointer_cast<PetTalentView>(ViewControl::current());
    ASSERT_TRUE(v);
    // A pet whose talent has not been set up is still shown: dashes in the four rows, and empty
    // texts for the level and the points.
    for (const auto& l : {v->l1, v->l2, v->l3, v->l4}) EXPECT_EQ(l->text(), "---");
    EXPECT_EQ(v->l0->text(), "");
    EXPECT_EQ(v->tpoint->text(), "");

    PetTalentClt::_checkPetTalentInit(p);
    VPetTalent& t = *p->talent;
    t.lvl(2);
    t._flushMax(2);
    // Shows the screen that is already current once more with new data. The false, true pair is
    // passed in each such repeat, and v goes on being read because the view object is the same.
    ViewControl::switchView(ViewControl::VIEW_PET_TALENT, rt::Value(p), false, true);
    EXPECT_TRUE(v->btnf1->disabled());
    EXPECT_TRUE(v->btnf2->disabled());
    EXPECT_EQ(v->tl1->color().toNumber(), PetTalentView::LOCKED_COLOR);
    EXPECT_EQ(v->tl2->color().toNumber(), PetTalentView::LOCKED_COLOR);
    // Level 2 left both buttons locked, level 12 opens the first and not the second. The case lies
    // on either side of the first threshold without fixing where it is.
    t.lvl(12);
    t.s1.v(20);
    // Both run after the direct writes, so that what they work out, such as the limits read
    // through mMax below, belongs to level 12 and not to the earlier 2.
    t._flushLvl();
    t._flushMax(2);
    t.lvl_attr = std::vector<int32_t>{9, 1, 20};
    // After the pet come pairs of row index and change, counted from 0: 1 and 5 put a green +5 on
    // l2, 2 and -3 a red -3 on l3. Row 0, shown in l1, has no pair and gets no suffix.
    ViewControl::switchView(ViewControl::VIEW_PET_TALENT, rt::Value::array({rt::Value(p), 1, 5, 2, -3}), false, true);
    EXPECT_FALSE(v->btnf1->disabled());
    EXPECT_TRUE(v->btnf2->disabled());
    EXPECT_EQ(v->tl1->color().toNumber(), 0);
    EXPECT_EQ(v->l0->text(), "天赋 Lv.12 ( 20 / 600 )");
    // The limit is read from the talent and formatted here, so the check pins the layout and the
    // coloured change, not the size of the limit.
    EXPECT_EQ(v->l2->text(), "20*10 / " + rt::numberToString((*t.mMax)[1]) + "<font color='#00dd00'> +5</font>");
    EXPECT_EQ(v->l3->text(), "0 / " + rt::numberToString((*t.mMax)[2]) + "<font color='#dd0000'> -3</font>");
    EXPECT_EQ(v->l1->text(), "0 / " + rt::numberToString((*t.mMax)[0]));
    EXPECT_EQ(v->tl1->text().rfind("▲", 0), 0u);
    EXPECT_EQ(v->tpoint->text(), "天赋技能点: 10 / 54");
    shot("PetTalentView.png");
    // The tabs show one page each.
    v->_tab->setSelectedIndex(1);
    EXPECT_TRUE(v->_tskill->visible());
    EXPECT_FALSE(v->_texp->visible());
    shot("PetTalentView-skill.png");
    v->_tab->setSelectedIndex(2);
    EXPECT_TRUE(v->_pool->visible());
    EXPECT_NE(v->_cdes->text().find("默认1"), std::string::npos);
    shot("PetTalentView-pool.png");
    // The pool menu: the successor, then the other groups' heads.
    press(v->btnpool);
    game->frame();
    auto menu = shell2::GameRun::findOnStage<PopBtnView>(game->stage);
    // Checks that the menu opens; its entries are not looked at.
    ASSERT_TRUE(menu);
}

TEST_F(PetScreensTest, ThePoolHelpAnswersItsTwelveFrames) {
    // The letters of a frame's name choose the hundred and its digit the place: s3 is 103, dex2 is
    // 202, def3 is 403. A name that is no frame, like box, gives 0.
    EXPECT_EQ(PetTalentPoolView::poolOfName("s3"), 103);
    EXPECT_EQ(PetTalentPoolView::poolOfName("dex2"), 202);
    EXPECT_EQ(PetTalentPoolView::poolOfName("def3"), 403);
    EXPECT_EQ(PetTalentPoolView::poolOfName("box"), 0);
    PopViewControll::call(PopViewControll::PET_TALENT_POOL, rt::Value(1));
    const auto* list = StageClickUtl::watchList();
    // The help is taken from the back of the watch list, where the pop-up called last is expected.
    // The list is tested for null and for being empty first, since back() on an empty one is
    // undefined.
    ASSERT_TRUE(list && !list->empty());
    auto help = std::dynamic_pointer_cast<PetTalentPoolView>(list->back());
    ASSERT_TRUE(help);
    shot("PetTalentPoolView.png");
    // A tap on the "默认3" frame shows pool 103.
    auto frame = help->box->getChildByName("s3");
    ASSERT_TRUE(frame);
    frame->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK));
    game->frame();
    // Either form of answer passes: the text of pool 103 found on the stage, or a big message view
    // opened for it.
    EXPECT_TRUE(shell2::GameRun::onStage(game->stage.get(), CPetTalent::flushEft(103)) ||
                shell2::GameRun::findOnStage<BigMsgView>(game->stage));
    press(help->btnClose);
    EXPECT_FALSE(help->stage());
}

// ---- the skill screen -------------------------------------------------------------------------

TEST_F(PetScreensTest, TheSkillScreenShowsArmedRowsAndSlots) {
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    ViewControl::switchView(ViewControl::VIEW_PET_SKILL, rt::Value(nullptr));
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC) << "no pet: straight back";

    auto p = pet(3, 4, 0, 20);
    // Pairs of skill id and level. The second level has bit 11 set, 0x800 or 2048, above the bits
    // that hold the level, so 2050 must still read as level 2.
    p->skills = {{21, 3}, {22, 2 | 0x800}, {23, 1}, {24, 4}};
    // An empty value stands for no armed list, which differs from a list with fewer than three
    // entries: here the rows fall back to the first learned skills.
    p->equiped_skills = rt::Value();
    ViewControl::switchView(ViewControl::VIEW_PET_SKILL, rt::Value(p));
    auto v = std::dynamic_pointer_cast<PetSkillView>(ViewControl::current());
    ASSERT_TRUE(v);
    // No armed list: the first three learned skills.
    EXPECT_EQ(v->eatt0->text(), CSkill::getLabel(21, 3));
    EXPECT_EQ(v->eatt1->text(), CSkill::getLabel(22, 2)) << "the level's low 11 bits";
    EXPECT_EQ(v->eatt2->text(), CSkill::getLabel(23, 1));
    // An armed position past the learned count is a free row.
    p->equiped_skills = rt::Value::array({3, 9});
    // Armed entries are positions in skills, counted from 0, not skill ids. Position 3 gives skill
    // 24 at level 4; position 9 lies past the four learned ones, so its row is free and its disarm
    // button hidden.
    v->flush(p);
    EXPECT_EQ(v->eatt0->text(), CSkill::getLabel(24, 4));
    EXPECT_EQ(v->eatt1->text(), "技能槽");
    EXPECT_FALSE(v->btn1->visible());
    EXPECT_EQ(v->eatt2->text(), "技能槽");
    // Slots: learned, free ("学习") and locked ("未解锁").
    const int m = PetsSkill::getPetSkillMaxCount(p.get());
    const std::shared_ptr<Button> slots[] = {v->s0, v->s1, v->s2, v->s3, v->s4, v->s5, v->s6, v->s7, v->s8};
    // The number of open slots is asked from PetsSkill instead of being written here. From m on a
    // slot is locked, from 4 up to m it is free to learn, and the learned ones below 4 are not
    // checked.
    for (int j = 0; j < 9; ++j) {
        if (j >= m) {
            EXPECT_EQ(slots[j]->label(), "未解锁") << j;
            EXPECT_TRUE(slots[j]->disabled());
        } else if (j >= 4) {
            EXPECT_EQ(slots[j]->label(), "学习") << j;
        }
    }
    // The box scrolls from 0 to 620 minus its height; a new show starts at 0.
    EXPECT_EQ(v->bar->max(), PetSkillView::SCROLL_HEIGHT - v->box->height());
    // Scrolled to the end first, because a bar still at 0 would pass the next check without any
    // reset having happened.
    v->bar->setValue(v->bar->max());
    ViewControl::switchView(ViewControl::VIEW_PET_SKILL, rt::Value(p), false, true);
    EXPECT_EQ(v->bar->value(), 0);
    // Bar and box are checked separately: resetting just the bar would leave the content scrolled
    // while the bar shows the top.
    EXPECT_EQ(v->box->scrollRect()->y, 0);
    // An armed skill's slot offers only raising and deleting.
    press(v->s3);
    game->frame();
    auto menu = shell2::GameRun::findOnStage<PopBtnView>(game->stage);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(shell2::GameRun::onStage(menu.get(), "升级"));
    EXPECT_FALSE(shell2::GameRun::onStage(menu.get(), "装配"));
    // Closes the menu before the next press; otherwise the search by type could find the old one.
    StageClickUtl::removeAll();
    // Position 1 is not in the armed list of 3 and 9, so this slot does offer arming, unlike s3.
    press(v->s1);
    game->frame();
    menu = shell2::GameRun::findOnStage<PopBtnView>(game->stage);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(shell2::GameRun::onStage(menu.get(), "装配"));
    StageClickUtl::removeAll();
    // With one skill armed: arming fills the free rows; a fourth is refused.
    p->equiped_skills = rt::Value::array({3});
    // Starts from one armed skill, position 3. Arming positions 1 and 2 fills the second and third
    // rows, and position 0 is then refused because three are armed.
    v->flush(p);
    press(v->s1);
    game->frame();
    ASSERT_TRUE(pressMenu("装配"));
    EXPECT_EQ(v->eatt1->text(), CSkill::getLabel(22, 2)) << "the book's change refreshes the screen";
    EXPECT_TRUE(v->btn1->visible());
    press(v->s2);
    game->frame();
    ASSERT_TRUE(pressMenu("装配"));
    EXPECT_EQ(v->eatt2->text(), CSkill::getLabel(23, 1));
    press(v->s0);
    game->frame();
    ASSERT_TRUE(pressMenu("装配"));
    EXPECT_EQ(lastToast(), "只能装3个技能");
    // A disarm button takes its row's skill off; the rows close up.
    press(v->btn0);
    // With skill 24 gone from the first row, 22 and 23 each move up one, and the freed third row
    // loses its disarm button.
    EXPECT_EQ(v->eatt0->text(), CSkill::getLabel(22, 2));
    EXPECT_EQ(v->eatt1->text(), CSkill::getLabel(23, 1));
    EXPECT_EQ(v->eatt2->text(), "技能槽");
    EXPECT_FALSE(v->btn2->visible());
    StageClickUtl::removeAll();
    shot("PetSkillView.png");
}

// ---- the pet storage ------------------------------------------------------------------------

TEST_F(PetScreensTest, TheStorageListsTakesOutAndSearchesByName) {
    Global::gold(1000000);
    auto named = pet(3, 4, 0, 12);
    named->nnickname = "<b>小黑</b>";
    // The custom name was written straight into the field, so the displayed name is worked out
    // again before the pet goes into storage.
    named->flushName();
    auto plain = pet(4, 2, 0, 7);
    auto egg = stone(CPetEgg::STATE_IDLE);
    StorePet& store = StorePet::Inst();
    store.push(named);
    store.push(plain);
    store.pushEgg(egg);
    // The store is a single shared instance, so a count of 3 also shows that nothing was in it
    // before the pushes.
    ASSERT_EQ(store.count(), 3);
    ViewControl::switchView(ViewControl::VIEW_STORE_PET, rt::Value(nullptr));
    game->frames(2);
    auto v = std::dynamic_pointer_cast<StorePetView>(ViewControl::current());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->bag_con->text(), "3/" + std::to_string(store.max_count())) << "no blanks";
    EXPECT_EQ(v->f1->text(), StorePetView::TEXT_PROMPT);
    ASSERT_EQ(v->bag_list->length(), 3);
    // Rows: a player's name as text, a species name, a blueprint kind's name; the saved level.
    std::vector<std::string> rows;
    for (int i = 0; i < 3; ++i) {
        auto cell = v->bag_list->getCell(i);
        ASSERT_TRUE(cell);
        rows.push_back(shown(std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))));
    }
    const std::string eggName = CPetEgg::getConfig(10001).n.value_or("");
    // The two pet rows may come in either order, so they are searched for; the stone's row is
    // expected last, at index 2.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "<b>小黑</b> Lv.12"), rows.end()) << rows[0];
    EXPECT_NE(std::find(rows.begin(), rows.end(), CMst::getName(4) + " Lv.7"), rows.end()) << rows[1];
    EXPECT_EQ(rows[2].rfind(eggName + " Lv.", 0), 0u) << rows[2];
    shot("StorePetView.png");

    // The prompt show put in is no search text.
    press(v->f2);
    EXPECT_EQ(lastToast(), StorePetView::TEXT_NO_INPUT);
    EXPECT_FALSE(v->filter());
    // No match: the typed text told as text, the input cleared, the full list.
    v->f1->setText("<i>");
    press(v->f2);
    EXPECT_EQ(lastToast(), "没有找到含有 &lt;i&gt; 的宠物");
    EXPECT_EQ(v->f1->text(), "");
    EXPECT_EQ(v->bag_list->length(), 3);
    // A part of a player's name finds that row only.
    v->f1->setText("小黑");
    press(v->f2);
    ASSERT_TRUE(v->filter());
    // The search matches inside the name: the typed part stands between the two tags of the stored
    // name, and just that row is left.
    EXPECT_EQ(v->bag_list->length(), 1);
    // The rows hold records with an id field, not pets, so the match is proved by comparing ids.
    EXPECT_EQ(v->bag_list->getItem(0)["id"].toInt32(), named->id());

    // Taking out with a full bag is refused and the row stays.
    std::vector<std::shared_ptr<Pet>> fillers;
    while (PetsBag::aval()) fillers.push_back(pet(5, 1));
    // The filter is still on, so row 0 is the named pet whatever its place in the unfiltered
    // store.
    press(std::dynamic_pointer_cast<Button>(v->bag_list->getCell(0)->getChildByName("btn")));
    EXPECT_EQ(lastToast(), StorePet::TEXT_BAG_FULL);
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(v->bag_list->length(), 1);
    // The fillers leave again to make room; with the bag still full, the second attempt would be
    // refused like the first.
    for (auto& f : fillers) PetsBag::removePet(f, false);
    // Taking the last match out drops the filter silently and clears the input.
    const size_t toastsBefore = shell2::GameRun::toasts().size();
    press(std::dynamic_pointer_cast<Button>(v->bag_list->getCell(0)->getChildByName("btn")));
    // The same name is expected bare in its row but with its tags escaped in the toast.
    EXPECT_EQ(lastToast(), std::string(StorePet::TEXT_TAKEN_OUT) + "&lt;b&gt;小黑&lt;/b&gt;");
    // One new toast at most, the one about taking out. A second would mean that the emptied search
    // had reported finding nothing.
    EXPECT_LE(shell2::GameRun::toasts().size(), toastsBefore + 1) << "no search toast";
    EXPECT_FALSE(v->filter());
    EXPECT_EQ(v->f1->text(), "");
    EXPECT_EQ(store.count(), 2);
    // Without the filter the list shows the two entries that remain, the plain pet and the stone.
    EXPECT_EQ(v->bag_list->length(), 2);
    EXPECT_EQ(v->bag_con->text(), "2/" + std::to_string(store.max_count()));
    // The pet is found under the id it had before being stored, so a trip through the storage
    // keeps its identity.
    EXPECT_TRUE(PetsBag::getPetById(named->id())) << "back in the bag";
}

}  // namespace
