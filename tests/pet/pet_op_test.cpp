// The pet menus: fight places with their gates, resting, loyalty, renaming,
// the screens a pet opens, the level cap and the skill bag, the stone
// actions and the pick lists; each case from the rules' edges.
#include <gtest/gtest.h>

#include "PetOpFixture.h"
#include "mod/core/ViewIds.h"
#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CItem.h"
#include "GameHooks.h"
#include "mod/items/Material.h"
#include "mod/items/MaterialLogic.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/pet/VPetTalent.h"
#include "mod/pet/PetOp.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Handler.h"

using namespace tw;

namespace {

class PetOpMenuTest : public pettest::PetOpTest {
protected:
    PetOp& op = PetOp::inst();
    Player& player() { return *Global::player.ref(); }
    // Returns a callback that records what it is given and answers true. It keeps seen by pointer,
    // so the vector has to outlive it.
    static rt::Value noteFn(std::vector<rt::Value>* seen) {
        return rt::Value(rt::Handler::fn([seen](const rt::Value& v) {
            seen->push_back(v);
            return true;
        }));
    }
};

TEST_F(PetOpMenuTest, FightPlacesAskForLoyaltyRebirthsAndLevel) {
    struct Case {
        int32_t loyal, age, lvl, dy;
        int32_t place;      // the place after the choice (0: refused)
        const char* toast;  // the last toast, null for none
    };
    // The code dy chooses the place: 1 gives place 1, 11 gives 2, 2 gives 3, and 5 gives none.
    // Loyalty is tested first, at 100 stored, which the toast calls 10: 99 fails even after a
    // rebirth. Riding then needs a rebirth or level 25, and place 3 needs three rebirths, for
    // which level 90 with two is no substitute.
    const Case cases[] = {
        {99, 5, 60, 1, 0, ",忠诚低于10无法执行该操作"},
        {100, 0, 1, 1, 1, nullptr},
        {100, 0, 24, 11, 0, PetOp::TEXT_RIDE_GATE},
        {100, 0, 25, 11, 2, nullptr},
        {100, 1, 1, 11, 2, nullptr},
        {99, 1, 1, 11, 0, ",忠诚低于10无法执行该操作"},
        {100, 2, 90, 2, 0, PetOp::TEXT_B_GATE},
        {100, 3, 1, 2, 3, PetOp::TEXT_B_TIP},
        {100, 3, 1, 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Empties the toast list, so that a case cannot pass on the toast of the one before.
        Pop::_insts_list.clear();
        player().age(c.age);
        player().lvl(c.lvl);
        auto pet = loyalPet(c.loyal);
        int notices = 0;
        rt::Handler h = rt::Handler::fn([&notices](const rt::Value&) { ++notices; });
        DgBindingUtils::bindSetter(h, &PetsBag::statics(), "data");
        // Starts the count after binding, so that a call made by the binding itself is not taken
        // for a change.
        notices = 0;
        op.changeFight(v(pet), c.dy);
        EXPECT_EQ(static_cast<int32_t>(pet->out), c.place) << c.dy << " loyal " << c.loyal << " age " << c.age;
        EXPECT_EQ(notices, c.place ? 1 : 0);
        if (c.toast) {
            std::string t = lastToast();
            EXPECT_NE(t.find(c.toast), std::string::npos) << t;
        }
        // h refers to this round's notices, so it is unbound before that variable goes out of
        // scope.
        DgBindingUtils::unbindSetter(h, &PetsBag::statics(), "data");
        // Back to rest, so that the next case finds the places empty.
        player().changePetState(pet, 0);
    }
    // Place C: the loyalty gate and its warning.
    auto pet = loyalPet(100);
    op.petFightC(v(pet));
    EXPECT_EQ(static_cast<int32_t>(pet->out), 7);
    EXPECT_EQ(lastToast(), PetOp::TEXT_C_TIP);
}

TEST_F(PetOpMenuTest, ThePlaceMenuOffersThreePlacesAndPassesTheirCodes) {
    auto pet = loyalPet(1000);
    // Opening the menu moves no pet. A row carries its label, the dy code for changeFight and a
    // callback, which the test calls with the menu's data and that code, as passDy asks.
    op.petUIOp(v(pet), rt::Value(nullptr), "pet_fight");
    ASSERT_EQ(menus.size(), 1u);
    const rt::Value& rows = menus[0].rows;
    ASSERT_EQ(rows.length(), 3u);
    EXPECT_EQ(rows[0]["lb"].toString(), "出战A");
    EXPECT_EQ(rows[1]["lb"].toString(), "出战B");
    EXPECT_EQ(rows[2]["lb"].toString(), "骑乘");
    EXPECT_EQ(rows[2]["dy"].toInt32(), 11);
    EXPECT_TRUE(menus[0].passDy);
    rows[0]["cb"].call({menus[0].data, rows[0]["dy"]});
    EXPECT_EQ(static_cast<int32_t>(pet->out), 1);
    // Keys without an action and a missing key do nothing.
    for (const char* key : {"pet_ext", "pet_aft_ext", "egg_ext", "egg_next"}) op.petUIOp(v(pet), rt::Value(), key);
    op.petUIOp(v(pet), rt::Value(), rt::Value(nullptr));
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_TRUE(views.empty());
}

// Leaving fight place 1 happens at once. Place 7 and the material place ask first, each with its
// own text, and the pet stays where it is until the answer is yes.
TEST_F(PetOpMenuTest, RestingAsksOnlyForBusyPlaces) {
    player().age(5);
    auto fighting = loyalPet(1000);
    op.changeFight(v(fighting), 1);
    op.petUIOp(v(fighting), rt::Value(), "pet_rest");
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(static_cast<int32_t>(fighting->out), 0);

    auto c = loyalPet(1000);
    op.petFightC(v(c));
    op.petUIOp(v(c), rt::Value(), "pet_rest");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, PetOp::TEXT_REST_C);
    EXPECT_EQ(static_cast<int32_t>(c->out), 7) << "only on confirmation";
    answer();
    EXPECT_EQ(static_cast<int32_t>(c->out), 0);

    auto material = loyalPet(1000);
    material->out = PetOp::POS_MATERIAL;
    op.petUIOp(v(material), rt::Value(), "pet_rest");
    EXPECT_EQ(lastAlert(), PetOp::TEXT_REST_TASK);
    answer(false);
    EXPECT_EQ(static_cast<int32_t>(material->out), PetOp::POS_MATERIAL);
    op.petUIOp(v(material), rt::Value(), "pet_rest");
    answer();
    EXPECT_EQ(static_cast<int32_t>(material->out), 0);
}

// Stored loyalty is ten times the shown figure, so a pill worth 20 adds 200: 950 becomes 1150,
// past 1000 with no cut. The pill is spent on yes alone, so after the declined question there are
// still two.
TEST_F(PetOpMenuTest, ALoyaltyPillAddsTwentyShownWithoutACapAndOnlyOnYes) {
    auto pet = loyalPet(950);
    pet->changeNickname(std::string("<b>阿花"));
    Material::addMaterial(CItem::ITEM_PET_LOYAL, 2);
    op.addLoyal(v(pet));
    EXPECT_EQ(lastAlert(), PetOp::TEXT_LOYAL_ASK);
    answer(false);
    EXPECT_EQ(pet->loyal(), 950);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_LOYAL), 2);
    op.addLoyal(v(pet));
    answer();
    EXPECT_EQ(pet->loyal(), 1150);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_LOYAL), 1);
    // The player's name is text in the toast, never markup.
    EXPECT_EQ(lastToast(), "<b>阿花的忠诚度提高了");
    // Without a pill nothing changes.
    Material::removeMaterial(CItem::ITEM_PET_LOYAL, 1);
    op.addLoyal(v(pet));
    answer();
    EXPECT_EQ(pet->loyal(), 1150);
}

// petUpdateLvlMax tells whether it raised the cap: ten calls succeed, and the eleventh returns
// false and leaves ext_lvl at 10. A null pet also gives false, so a caller can rely on the result
// alone.
TEST_F(PetOpMenuTest, TheLevelCapRisesTenTimesAtMost) {
    auto pet = loyalPet(1000);
    for (int32_t i = 0; i < 10; ++i) EXPECT_TRUE(op.petUpdateLvlMax(pet)) << i;
    EXPECT_EQ(pet->ext_lvl.v(), 10);
    EXPECT_FALSE(op.petUpdateLvlMax(pet));
    EXPECT_EQ(pet->ext_lvl.v(), 10);
    EXPECT_FALSE(op.petUpdateLvlMax(nullptr));
}

TEST_F(PetOpMenuTest, TheItemMenusPetEntriesReachThePetOperations) {
    GameHooks::install();
    // Set after install(), so that the pop-ups end up in pops whatever install() has put in place.
    PetScreens::popCall = [this](int id, const rt::Value& p) { pops.push_back({id, p}); };
    auto pet = loyalPet(1000);
    ASSERT_TRUE(MaterialLogic::petUpdateLvlMax);
    EXPECT_TRUE(MaterialLogic::petUpdateLvlMax(*pet));
    EXPECT_EQ(pet->ext_lvl.v(), 1);
    // The skill-bag place: the idle pets' pick list, then the pet's place.
    Material::addMaterial(CItem::TOWN_F3, 3);
    MaterialLogic::petSkillBagPick();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_SELECT);
    // Plays the player's pick: the callback gets the pet and opens its first skill-bag place, for
    // which the three flowers were added. Despite its name, getPetSkillLock is true for a place
    // that is open.
    pops[0].param["cb"].call({v(pet)});
    EXPECT_TRUE(PetsSkill::inst().getPetSkillLock(pet.get(), 0));
    // The talent reset.
    pet->age(1);
    // Makes sure the pet has the talent that the next line writes to; the age is set first because
    // talents open with a rebirth.
    PetTalentClt::_checkPetTalentInit(pet);
    pet->talent->lvl(9);
    MaterialLogic::resetTalentLv(*pet);
    EXPECT_EQ(pet->talent->lvl(), 1);
}

// Two flowers are refused and not taken: 2 + 4 = 6, and 3 are left after the price of 3. The next
// call finds the place open and says so without spending.
TEST_F(PetOpMenuTest, TheFirstSkillBagPlaceCostsThreeManorFlowersOnce) {
    auto pet = loyalPet(1000);
    Material::addMaterial(CItem::TOWN_F3, 2);
    op.unlockPetSkillBagX1(pet);
    EXPECT_FALSE(PetsSkill::inst().getPetSkillLock(pet.get(), 0)) << "two are too few";
    Material::addMaterial(CItem::TOWN_F3, 4);
    op.unlockPetSkillBagX1(pet);
    EXPECT_TRUE(PetsSkill::inst().getPetSkillLock(pet.get(), 0));
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_F3), 3);
    EXPECT_EQ(lastToast(), PetOp::TEXT_BAG_PLUS);
    op.unlockPetSkillBagX1(pet);
    EXPECT_EQ(lastToast(), PetOp::TEXT_BAG_DONE);
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_F3), 3);
    // The place survives a new start of the save.
    int32_t id = pet->id();
    reopenBag();
    EXPECT_TRUE(PetsSkill::inst().getPetSkillLock(PetsBag::getPetById(id).get(), 0));
}

TEST_F(PetOpMenuTest, RenamingGoesThroughTheNamePopUpAndAnnouncesTheBag) {
    auto pet = loyalPet(1000);
    // The pop-up gets an array of the pet and a callback. The test plays the screen and calls it
    // with that pet and the new name, or with null to take the custom name away.
    op.petname1(v(pet));
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_NAME);
    const rt::Value& param = pops[0].param;
    ASSERT_EQ(param.length(), 2u);
    EXPECT_EQ(param[0].native<Pet>(), pet);
    int notices = 0;
    rt::Handler h = rt::Handler::fn([&notices](const rt::Value&) { ++notices; });
    DgBindingUtils::bindSetter(h, &PetsBag::statics(), "data");
    notices = 0;
    param[1].call({param[0], "小白"});
    EXPECT_EQ(pet->nnickname, "小白");
    EXPECT_EQ(notices, 1);
    param[1].call({param[0], rt::Value(nullptr)});
    EXPECT_TRUE(pet->nnickname.empty()) << "null removes the custom name";
    auto egg = newEgg();
    // petnameSure takes blueprints as well as pets. Null leaves a blueprint's optional name unset,
    // while a pet's name is checked for being empty.
    op.petnameSure(v(egg), "石头");
    EXPECT_EQ(egg->nnickname.value_or(""), "石头");
    op.petnameSure(v(egg), rt::Value(nullptr));
    EXPECT_FALSE(egg->nnickname.has_value());
    DgBindingUtils::unbindSetter(h, &PetsBag::statics(), "data");
}

TEST_F(PetOpMenuTest, ScreensOpenForThePetsThatMayUseThem) {
    auto pet = loyalPet(1000);
    op.petskill(v(pet));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].id, ViewIds::VIEW_PET_SKILL);
    EXPECT_TRUE(views[0].history);
    EXPECT_FALSE(views[0].force);
    views.clear();

    // Talent: a pet never reborn is told how the talent opens.
    op.petTalent(v(pet));
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(lastAlert(), PetOp::TEXT_TALENT_LOCKED);
    pet->age(1);
    op.petTalent(v(pet));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].id, ViewIds::VIEW_PET_TALENT);
    views.clear();

    // Devouring: the player needs a rebirth, the pet must be idle and
    // without a name of its own; a pet that is not is told why.
    op.petforge(v(pet));
    EXPECT_EQ(lastToast(), "该功能需要主角1转后开放");
    // Each refusal here has one cause: a player without a rebirth, then a pet with a name, then a
    // fighting pet. Each cause is removed before the next check, until the screen opens.
    player().age(1);
    pet->changeNickname(std::string("留着"));
    op.petforge(v(pet));
    EXPECT_EQ(lastToast(), "改名或者非空闲状态宠物不能吞噬\n被吞噬的宠物设置为休息, 改名-还原")
        << "a named pet is told why, not only that it cannot";
    EXPECT_TRUE(views.empty());
    pet->changeNickname(std::nullopt);
    op.changeFight(v(pet), 1);
    op.petforge(v(pet));
    EXPECT_TRUE(views.empty()) << "a fighting pet is not devoured into";
    EXPECT_EQ(lastToast(), "改名或者非空闲状态宠物不能吞噬\n被吞噬的宠物设置为休息, 改名-还原");
    player().changePetState(pet, 0);
    op.petforge(v(pet));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].id, ViewIds::VIEW_PETFORGE);
    op.petforge(rt::Value(nullptr));
    EXPECT_EQ(lastToast(), PetOp::TEXT_NOT_MET);

    op.petrebirth(v(pet));
    EXPECT_EQ(lastToast(), PetOp::TEXT_NOT_OPEN);
}

TEST_F(PetOpMenuTest, DepositsNameTheirPriceAndActOnlyOnYes) {
    Global::gold(100000);
    auto pet = loyalPet(1000);
    op.push2Store(v(pet));
    EXPECT_EQ(lastAlert(), "寄存价格 :  2500 G");
    answer(false);
    EXPECT_EQ(static_cast<int32_t>(pet->out), 0);
    // Declining left the pet resting, so the question comes afresh. The price is taken with the
    // yes, 100000 - 2500 = 97500, and the pet moves to place 101.
    op.push2Store(v(pet));
    answer();
    EXPECT_EQ(static_cast<int32_t>(pet->out), 101);
    EXPECT_EQ(Global::gold(), 97500);
    auto egg = newEgg();
    op.pushEgg2Store(v(egg));
    EXPECT_EQ(lastAlert(), "寄存价格 :  12500 G");
}

// ---- pick lists ------------------------------------------------------------------------------

TEST_F(PetOpMenuTest, PetChoosersFilterTheBagAndToastWhenEmpty) {
    // These choosers take a callback, the wanted species and a text for an empty list. With no
    // pets a toast replaces the pop-up, in the caller's words if there are any.
    std::vector<rt::Value> seen;
    rt::Value cb = noteFn(&seen);
    PetOp::getIdlePetList(cb, std::nullopt, std::nullopt);
    EXPECT_TRUE(pops.empty());
    EXPECT_EQ(lastToast(), PetOp::TEXT_EMPTY_LIST);
    PetOp::getIdleNormalPetList(cb, std::nullopt, std::string("没有宠物"));
    EXPECT_EQ(lastToast(), "没有宠物");
    // No callback: nothing at all.
    Pop::_insts_list.clear();
    PetOp::getIdlePetList(rt::Value(), std::nullopt, std::nullopt);
    EXPECT_TRUE(toasts().empty());

    auto idle = loyalPet(1000, 3);
    auto busy = loyalPet(1000, 3);
    auto other = loyalPet(1000, 4);
    auto stone = loyalPet(1000, 3);
    // Type 2 keeps this pet out of the normal lists, though it still counts as idle.
    stone->type = 2;
    player().changePetState(busy, 1);
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<std::shared_ptr<Pet>> want;
        int32_t cnt;  // -1: no "cnt" key
    };
    // busy fails the idle lists and appears in the one for any place. cnt is 1, or the 3 handed to
    // getIdlePetsListX; getIdleNormalPetList sends no such key, and the test demands its absence.
    const std::vector<Case> cases = {
        {"idle", [&] { PetOp::getIdlePetList(cb, std::nullopt, std::nullopt); }, {idle, other, stone}, 1},
        {"idle x3", [&] { PetOp::getIdlePetsListX(cb, std::nullopt, std::nullopt, 3); }, {idle, other, stone}, 3},
        {"idle species", [&] { PetOp::getIdlePetList(cb, std::vector<int32_t>{4}, std::nullopt); }, {other}, 1},
        {"idle normal", [&] { PetOp::getIdleNormalPetList(cb, std::nullopt, std::nullopt); }, {idle, other}, -1},
        {"normal any place", [&] { PetOp::getNormalPetList(cb, std::vector<int32_t>{3}, std::nullopt); }, {idle, busy}, 1},
    };
    for (const Case& c : cases) {
        pops.clear();
        c.open();
        ASSERT_EQ(pops.size(), 1u) << c.name;
        EXPECT_EQ(pops[0].id, PopIds::PET_SELECT);
        const rt::Value& arr = pops[0].param["arr"];
        ASSERT_EQ(arr.length(), c.want.size()) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(arr[i].native<Pet>(), c.want[i]) << c.name << i;
        if (c.cnt < 0)
            EXPECT_FALSE(pops[0].param.has("cnt")) << c.name;
        else
            EXPECT_EQ(pops[0].param["cnt"].toInt32(), c.cnt) << c.name;
        EXPECT_TRUE(pops[0].param["cb"].isFunction());
    }
    EXPECT_EQ(PetOp::getIdlePets().size(), 3u);
}

TEST_F(PetOpMenuTest, TheBlueprintChooserOpensEvenWhenNothingFits) {
    std::vector<rt::Value> seen;
    // Unlike the pet choosers above, this one opens its pop-up with an empty list too. The last
    // argument reaches the screen as kop.
    PetOp::getIdleNormalPetEggList(noteFn(&seen), std::nullopt, std::nullopt, 0, 1, true);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::EGG_SELECT);
    EXPECT_EQ(pops[0].param["arr"].length(), 0u);
    EXPECT_TRUE(pops[0].param["kop"].toBoolean());
    auto a = newEgg(10001);
    auto b = newEgg(10001);
    auto c = newEgg(10002);
    b->lvl(3);
    pops.clear();
    // Of three blueprints only b is left: a is in the list of ids to leave out, c is of another
    // kind, and b's level 3 meets the least level of 2.
    PetOp::getIdleNormalPetEggList(noteFn(&seen), std::vector<int32_t>{10001}, std::vector<int32_t>{a->id()}, 2, 2,
                                   false);
    const rt::Value& arr = pops[0].param["arr"];
    ASSERT_EQ(arr.length(), 1u);
    EXPECT_EQ(arr[0].native<VPetEgg>(), b);
    EXPECT_EQ(pops[0].param["cnt"].toInt32(), 2);
    (void)c;
}

// ---- stones ------------------------------------------------------------------------------------

TEST_F(PetOpMenuTest, DevouringOneBlueprintNamesTheRangeAndLocksTheEater) {
    PetEggCtl::getInst().init();
    // The eater's level sets the lowest food it can grow on: level 5 gets the short hint, level 7
    // is told that the food must be level 2 or more, and level 8 is the top, refused before a
    // chooser opens.
    auto eater = newEgg(10001);
    eater->lvl(5);
    eater->exp(400);
    op.eggEatLvl(v(eater));
    EXPECT_EQ(lastToast(), PetOp::TEXT_EAT_HINT) << "min 1: the short hint";
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].param["cnt"].toInt32(), 1);
    EXPECT_TRUE(pops[0].param["kop"].toBoolean());

    auto high = newEgg(10001);
    high->lvl(7);
    op.eggEatLvl(v(high));
    EXPECT_EQ(lastLongToast(), "7级幻化石只能吞噬2以上幻化石才能升级\n吞噬只能吸收被吞噬幻化石80%经验值");
    auto top = newEgg(10001);
    top->lvl(8);
    pops.clear();
    op.eggEatLvl(v(top));
    EXPECT_EQ(lastToast(), PetOp::TEXT_EGG_TOP);
    EXPECT_TRUE(pops.empty());

    // Picking a blueprint eats it and stars the eater's name.
    auto food = newEgg(10001);
    food->lvl(1);
    food->exp(100);
    pops.clear();
    op.eggEatLvl(v(eater));
    // A true answer means that the pick was taken. The eater goes from 400 to 481, and its new
    // name starts with a star; being a name of its own, it also keeps the blueprint out of
    // automatic devouring. An id below 1 marks the eaten one.
    rt::Value pick = pops[0].param["cb"].call({v(food)});
    EXPECT_TRUE(pick.toBoolean());
    EXPECT_EQ(eater->exp(), 400 + 81);
    EXPECT_EQ(eater->nnickname.value_or(""), "*" + std::string(CPetEgg::getConfig(10001).n.value_or("")) + "·图纸");
    EXPECT_LT(food->id(), 1);
}

TEST_F(PetOpMenuTest, EatingABlueprintInTrainingGivesItsPetsBack) {
    PetEggCtl& ctl = PetEggCtl::getInst();
    ctl.init();
    auto eater = newEgg(10001);
    auto food = newEgg(10001);
    auto p1 = loyalPet(1000);
    auto p2 = loyalPet(1000);
    // Puts food in training by hand: the pets it uses, an end one second ahead, the state worked
    // out by flushState, the pets' place and the training list. These have to agree, as the devour
    // has to undo them together.
    food->ext_ids = rt::Value::array({p1->id(), p2->id()});
    food->ext_time = PetEggCtl::nowMs() + 1000;
    food->flushState();
    p1->out = PetEggCtl::POS_MATERIAL;
    p2->out = PetEggCtl::POS_MATERIAL;
    ctl._training_list.push_back(food);
    op.eggEatLvl(v(eater));
    ASSERT_EQ(pops.size(), 1u);
    ASSERT_EQ(pops[0].param["arr"].length(), 1u) << "the chooser offers blueprints in training";
    EXPECT_TRUE(pops[0].param["cb"].call({v(food)}).toBoolean());
    // Left at the material place, the pets would have no blueprint any more that could give them
    // back.
    EXPECT_EQ(static_cast<int32_t>(p1->out), 0);
    EXPECT_EQ(static_cast<int32_t>(p2->out), 0);
    EXPECT_TRUE(ctl._training_list.empty());
}

TEST_F(PetOpMenuTest, AutomaticDevouringTakesOnlyIdleUnnamedBlueprintsInItsRange) {
    PetEggCtl::getInst().init();
    ShellBank::getInst()->addGold(5);
    auto eater = newEgg(10001);
    eater->lvl(3);
    // Its kind, level and missing name put this one inside the range 0 to 3. Each of the next
    // three misses on a single point: a name, training, or another kind.
    auto plain = newEgg(10001);
    plain->exp(100);
    auto named = newEgg(10001);
    named->changeNickname("留");
    auto training = newEgg(10001);
    training->ext_ids = rt::Value::array({999});
    training->flushState();
    auto otherKind = newEgg(10002);
    op.eggEatLvlX(v(eater));
    EXPECT_EQ(lastAlert(), "自动吞噬背包里0~3级未改名锁定的幻化石图纸\n( 每次消耗1个贝壳币 )");
    answer();
    EXPECT_LT(plain->id(), 1);
    EXPECT_GT(named->id(), 0);
    EXPECT_GT(training->id(), 0);
    EXPECT_GT(otherKind->id(), 0);
    // The coin pays for the run, not for what is eaten: 5 falls to 4 here, and to 3 in the run
    // below that finds nothing.
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 4);
    EXPECT_EQ(lastToast(), "*" + std::string(CPetEgg::getConfig(10001).n.value_or("")) + "·图纸 经验值 +" +
                               "91");
    // Nothing left that fits: the coin is spent and the player told.
    op.eggEatLvlX(v(eater));
    answer();
    EXPECT_EQ(lastToast(), PetOp::TEXT_EAT_NO_FIT);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 3);
}

TEST_F(PetOpMenuTest, AdvancingNeedsASplitOutBlueprintOfLevelSix) {
    auto egg = newEgg(10001);
    egg->lvl(5);
    op.upgradeEgg(v(egg));
    EXPECT_EQ(lastToast(), PetOp::TEXT_EGG_LVL6);
    egg->lvl(6);
    op.upgradeEgg(v(egg));
    EXPECT_EQ(lastAlert(), PetEggCtl::TEXT_UPGRADE);
    auto pet = loyalPet(1000);
    // The blueprint has the level now, but a pet that wears it is refused all the same: it has to
    // be split out first.
    pet->equiped_egg = egg;
    op.upgradeEgg(v(pet));
    EXPECT_EQ(lastToast(), PetOp::TEXT_EGG_SPLIT_FIRST);
}

TEST_F(PetOpMenuTest, FeedingTheStoneTotemRefusesNamedBlueprints) {
    PetEggCtl::getInst().init();
    auto egg = newEgg(10001);
    egg->changeNickname("留");
    op.eggTotemCost({10001});
    ASSERT_EQ(pops.size(), 1u);
    // False tells the chooser that the pick was refused; the blueprint keeps its id, so it was not
    // fed.
    EXPECT_FALSE(pops[0].param["cb"].call({v(egg)}).toBoolean());
    EXPECT_EQ(lastToast(), PetOp::TEXT_NAMED);
    EXPECT_GT(egg->id(), 0);
}

TEST_F(PetOpMenuTest, AStoneNamesThePetsInsideItWithABreakAfterTheSecond) {
    std::vector<int32_t> ids;
    // The third pet gets no name, so its species name must appear; the fourth has markup in its
    // name.
    for (const char* name : {"甲", "乙", "", "<i>丁"}) {
        auto p = loyalPet(1000, 3);
        if (*name) p->changeNickname(std::string(name));
        ids.push_back(p->id());
    }
    auto egg = newEgg();
    // 99999 belongs to no pet and is passed over without leaving a gap in the text.
    egg->ext_ids = rt::Value::array({ids[0], ids[1], ids[2], ids[3], 99999});
    // Writes the waiting changes, the new names among them, to the save before the names are
    // looked up.
    GameDb::flushUpdate();
    op.findPetsInEgg(v(egg));
    EXPECT_EQ(lastLongToast(), std::string(PetOp::TEXT_EGG_HOLDS) + "甲, 乙, \n" + CMst::getName(3) + ", <i>丁");
    egg->ext_ids = rt::Value::array({ids[0], ids[1], ids[2]});
    // Three pets stay on one line: the break comes only when a fourth follows.
    op.findPetsInEgg(v(egg));
    EXPECT_EQ(lastLongToast(), std::string(PetOp::TEXT_EGG_HOLDS) + "甲, 乙, " + CMst::getName(3));
}

TEST_F(PetOpMenuTest, EquippingAStonePicksAnOrdinaryPetAndJumpsToIt) {
    PetEggCtl::getInst().init();
    auto egg = newEgg(10001);
    egg->auto_ready_egg = true;
    egg->flushState();
    auto pet = loyalPet(1000);
    auto stone = loyalPet(1000);
    // Type 11 is not an ordinary pet, so the list has one entry although both pets rest.
    stone->type = 11;
    op.petUIOp(rt::Value(), v(egg), "egg_equip");
    ASSERT_EQ(pops.size(), 1u);
    const rt::Value& arr = pops[0].param["arr"];
    ASSERT_EQ(arr.length(), 1u);
    rt::Value jumped;
    // Nulls are passed over, so that jumped keeps the pet even if the handler is also called with
    // an empty petdata.
    rt::Handler h = rt::Handler::fn([&jumped](const rt::Value& a) {
        if (!a.isNull()) jumped = a;
    });
    DgBindingUtils::bindSetter(h, &PetOp::inst(), "petdata");
    // The pick puts the blueprint on the pet and hands that pet to petdata, which is how the
    // screen comes to show it.
    pops[0].param["cb"].call({arr[0]});
    EXPECT_EQ(pet->equiped_egg, egg);
    EXPECT_EQ(jumped.native<Pet>(), pet);
    DgBindingUtils::unbindSetter(h, &PetOp::inst(), "petdata");
}

}  // namespace
