// Blueprints and stones through the save: create, train, devour, equip, take
// off and split, each step read back from the reopened slot; the creation
// draws, the devour gains and the stone totems' feeding and loading.
#include <gtest/gtest.h>

#include "PetsFixture.h"
#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "rt/core/Handler.h"
#include "mod/conf/CEggTotem.h"
#include "mod/items/Material.h"
#include "mod/pet/PetEggTotem.h"
#include "mod/shop/ShellBank.h"

using namespace tw;

namespace {

// Adds what the stone cases need to the pet bag fixture: the totem table, a started controller and
// two look-ups. The look-ups go by id because every reopening replaces the objects in memory.
class StonesTest : public pettest::PetsBagTest {
protected:
    void SetUp() override {
        PetsBagTest::SetUp();
        // The base set-up runs first, as this goes through GameDb. The table is checked before the
        // controller starts, and enough gold is given for the 3,000,000 that taking a stone off
        // costs.
        GameDb::petTotemDb->checkTable();
        PetEggCtl::getInst().init();
        Global::gold(9000000);
    }
    // Searches only the list of loose blueprints. A stone carried by a pet isn't found here, and
    // neither is one whose row was deleted.
    std::shared_ptr<VPetEgg> eggById(int32_t id) {
        for (const auto& e : PetsBag::show_egg_list.ref())
            if (e->id() == id) return e;
        return nullptr;
    }
    // Returns -1 when there is no row, which keeps a deleted pet apart from one in the bag at
    // position 0.
    static int32_t rowPos(int32_t petId) {
        rt::Value rows = GameDb::petDb->selectPetByID(petId);
        return rows.length() ? rows[0]["pos"].toInt32() : -1;
    }
};

// One blueprint goes through its whole life, and each step starts from what the previous one
// saved. After every reopenBag the pointer is fetched again by id, because the old object is no
// longer the one in the bag.
TEST_F(StonesTest, CreateTrainDevourEquipAndSplitReadBackFromTheSave) {
    PetEggCtl& ctl = PetEggCtl::getInst();
    // Create: a blueprint with given slot values.
    auto egg = ctl.createEggByNpc(10001, 3, 0, rt::Value::array({5, 6, 7}));
    ASSERT_GT(egg->id(), 0);
    const int32_t eggId = egg->id();
    reopenBag();
    egg = eggById(eggId);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_IDLE);
    EXPECT_EQ(egg->ext_val[2].toInt32(), 7);

    // Train with three full-loyalty pets of accepted species.
    std::vector<std::shared_ptr<Pet>> mats = {newPet(), newPet(), newPet()};
    // The ids are noted now because training takes the pets out of the bag, and later only their
    // rows can be asked.
    std::vector<int32_t> matIds;
    for (const auto& p : mats) matIds.push_back(p->id());
    ASSERT_TRUE(PetEggCtl::getInst().checkBeforeTrain(egg, mats));
    PetEggCtl::getInst().preStartTrain(egg, mats);  // the confirmation says yes
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_READY);
    EXPECT_EQ(backSteps, 1) << "the made stone goes back to the previous screen";
    // The perfection is drawn at random, so only its range of 50 to 69 can be checked.
    const int32_t perfection = egg->ext_add[0].toInt32();
    EXPECT_GE(perfection, 50);
    EXPECT_LE(perfection, 69);
    // The pets used up by training keep their rows at a position of their own. The split at the
    // end depends on this: it brings back these very pets.
    for (int32_t id : matIds) EXPECT_EQ(rowPos(id), PetEggCtl::POS_ABSORBED);
    reopenBag();
    egg = eggById(eggId);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_READY);
    // The default name now ends in the word for stone, where an untrained blueprint's ends in the
    // word for drawing.
    EXPECT_EQ(egg->nickname, *CPetEgg::getConfig(10001).n + "·石");
    for (int32_t id : matIds) EXPECT_EQ(PetsBag::getPetById(id), nullptr);

    // Devour a bare blueprint of the kind with 100 experience: level 0 eats at 9/10.
    auto food = PetEggCtl::getInst().createEggByNpc(10001, 2, 0, rt::Value::array({1, 1}));
    food->exp(100);
    food->save();
    // Nine tenths of 100 is 90, and the expected gain is one more than that.
    EXPECT_EQ(PetEggCtl::getInst().eatEgg(egg, food), 91);
    EXPECT_EQ(food->id(), 0);
    reopenBag();
    egg = eggById(eggId);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->exp(), 91);
    // The level follows from the total experience of 91 and is read back after reopening, so it
    // must survive the save too.
    EXPECT_EQ(egg->lvl(), 3);
    EXPECT_EQ(PetsBag::show_egg_list.size(), 1u);

    // Equip on an unnamed pet: it takes the kind's name and carries the stone.
    auto carrier = newPet();
    const int32_t carrierId = carrier->id();
    ASSERT_TRUE(PetEggCtl::getInst().equipEgg(egg, carrier));
    EXPECT_EQ(carrier->nnickname, *CPetEgg::getConfig(10001).n);
    reopenBag();
    carrier = PetsBag::getPetById(carrierId);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(carrier->equiped_egg, nullptr);
    // The link between pet and stone is rebuilt on loading: the pet holds the stone as an object,
    // and the stone is missing from the loose list.
    EXPECT_EQ(carrier->equiped_egg->id(), eggId);
    EXPECT_EQ(carrier->type, 2);
    EXPECT_EQ(carrier->equiped_egg->getState(), CPetEgg::STATE_PET);
    EXPECT_TRUE(PetsBag::show_egg_list.empty());

    // Split: a stone on a pet cannot be split; taken off (3,000,000 coins), then
    // the perfect split gives back the pets and a bare blueprint.
    egg = carrier->equiped_egg;
    // The stone is still on its pet, so the call must do nothing. The ids of the absorbed pets
    // stay in it, and without them they couldn't be given back.
    PetEggCtl::getInst()._unpackEgg(egg, 3);
    EXPECT_NE(egg->ext_ids.length(), 0u);
    Global::gold(9000000);
    int32_t gold = Global::gold();
    // Taking off goes through the pet, not the stone. The kind of the pet returns to 0, and the
    // same stone object can then be split.
    PetEggCtl::getInst().unpackAftPet(carrier);
    EXPECT_EQ(Global::gold(), gold - 3000000);
    EXPECT_EQ(carrier->type, 0);
    PetEggCtl::getInst()._unpackEgg(egg, 3);
    reopenBag();
    egg = eggById(eggId);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_IDLE);
    EXPECT_EQ(egg->exp(), 91) << "a split keeps the experience";
    // Each pet must be back under its old id and idle, which shows that its row was moved and not
    // written anew.
    for (int32_t id : matIds) {
        ASSERT_NE(PetsBag::getPetById(id), nullptr);
        EXPECT_EQ(static_cast<int32_t>(PetsBag::getPetById(id)->out), 0);
    }
    EXPECT_EQ(PetsBag::getPetById(carrierId)->equiped_egg, nullptr);
}

// The table gives the outcome of each mode: 1 returns the pets, 2 the blueprint, 3 both and 4
// neither. Whatever isn't returned must also disappear from the save.
TEST_F(StonesTest, SplitModesKeepOrDeleteTheirParts) {
    struct Case {
        int32_t mode;
        bool petsKept, eggKept;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{4, false, false}}) {
        // Both lists in memory are emptied for each case, because the previous one left the bag
        // full.
        PetsBag::init(rt::Value());
        PetsBag::show_egg_list.clear();
        auto egg = PetEggCtl::getInst().createEggByNpc(10001, 2, 0, rt::Value::array({3, 3}));
        // A blueprint with two slot values is trained with two pets; the ones with three values
        // elsewhere take three.
        std::vector<std::shared_ptr<Pet>> mats = {newPet(), newPet()};
        PetEggCtl::getInst().preStartTrain(egg, mats);
        ASSERT_EQ(egg->getState(), CPetEgg::STATE_READY);
        int32_t eggId = egg->id();
        while (PetsBag::aval()) newPet();  // a full bag loses nothing
        // The bag has no room at this point, so a kept pet can only return if the split ignores
        // the capacity.
        PetEggCtl::getInst()._unpackEgg(egg, c.mode);
        for (const auto& p : mats) {
            // A returned pet is checked twice, by its row at position 0 and by its entry in the
            // bag, since either could be right without the other.
            EXPECT_EQ(rowPos(p->id()) == 0, c.petsKept) << c.mode;
            EXPECT_EQ(PetsBag::getPetById(p->id()) != nullptr, c.petsKept) << c.mode;
            if (!c.petsKept) {
                EXPECT_EQ(rowPos(p->id()), -1) << "the row is deleted, mode " << c.mode;
            }
        }
        EXPECT_EQ(GameDb::petEgg->selectObjByID(eggId).length() == 1, c.eggKept) << c.mode;
    }
    // A named stone cannot be destroyed.
    auto named = PetEggCtl::getInst().createEggByNpc(10001, 2, 0, rt::Value::array({3, 3}));
    // The last mode left the bag full, so it is emptied before two more pets are made for
    // training.
    PetsBag::init(rt::Value());
    std::vector<std::shared_ptr<Pet>> mats = {newPet(), newPet()};
    PetEggCtl::getInst().preStartTrain(named, mats);
    named->changeNickname("宝石");
    // The named stone goes through the call that asks first, not through _unpackEgg as above. The
    // refusal must leave its row untouched.
    PetEggCtl::getInst().unpackEggAlert(named, 4);
    EXPECT_EQ(toasts().back(), PetEggCtl::TEXT_NAMED);
    EXPECT_EQ(GameDb::petEgg->selectObjByID(named->id()).length(), 1u);
}

// Each refusal is paired with its toast, so a check that fails for the wrong reason is noticed.
// The second half shows what a declined training leaves behind.
TEST_F(StonesTest, TrainingChecksAndTheCoolDown) {
    PetEggCtl& ctl = PetEggCtl::getInst();
    auto egg = ctl.createEggByNpc(10001, 3, 0, rt::Value::array({1, 2, 3}));
    auto tired = newPet();
    // 900 is just short of full loyalty, and one such pet among three is enough to refuse the
    // training.
    tired->loyal(900);
    EXPECT_FALSE(ctl.checkBeforeTrain(egg, {newPet(), tired, newPet()}));
    EXPECT_EQ(toasts().back(), PetEggCtl::TEXT_PET_STATE);
    // Two pets for a blueprint with three slots are refused with the same text as a pet of the
    // wrong species.
    EXPECT_FALSE(ctl.checkBeforeTrain(egg, {newPet(), newPet()}));
    EXPECT_EQ(toasts().back(), PetEggCtl::TEXT_PETS_UNFIT);
    auto other = std::make_shared<Pet>(1, 2);
    other->init();
    PetsBag::addPet(other, true, true);
    EXPECT_FALSE(ctl.checkBeforeTrain(egg, {newPet(), other, newPet()}));
    EXPECT_EQ(toasts().back(), PetEggCtl::TEXT_PETS_UNFIT);
    // A declined training gives the pets back and cools the blueprint down for 3 hours.
    std::vector<std::shared_ptr<Pet>> mats = {newPet(), newPet(), newPet()};
    // The answers are used in order: the first declines the training, the second accepts the
    // warning about what declining costs.
    answers = {false, true};  // no, then yes to the warning
    ctl.preStartTrain(egg, mats);
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_IDLE);
    for (const auto& p : mats) EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    // The pets started at 1,000. Declining returns them to the bag but not their loyalty.
    EXPECT_EQ(mats[0]->loyal(), 500) << "the halved loyalty stays halved";
    ctl.preStartTrain(egg, mats);
    // Only the start of the toast is compared, whatever text comes after it. The cool-down is
    // reported although the pets now also have too little loyalty.
    EXPECT_EQ(toasts().back().rfind(PetEggCtl::TEXT_COOLING, 0), 0u);
    EXPECT_EQ(egg->getState(), CPetEgg::STATE_IDLE);
    // Creation bounds.
    EXPECT_EQ(ctl.createEgg(10001, 1, 10, 0), nullptr);
    // An unknown kind gives no blueprint. A quality that is too low is refused as well, while one
    // that is too high is lowered to 5.
    EXPECT_EQ(ctl.createEgg(99999, 3, 10, 0), nullptr);
    EXPECT_EQ(ctl.createEgg(10001, 9, 10, 0)->color, 5);
}

TEST_F(StonesTest, DevourGainsAndLevels) {
    PetEggCtl& ctl = PetEggCtl::getInst();
    // The first level needs 5 experience, so 4 and 5 test both sides of that step; 150,000 reaches
    // level 10.
    EXPECT_EQ(PetEggCtl::_calEggLv(4), 0);
    EXPECT_EQ(PetEggCtl::_calEggLv(5), 1);
    EXPECT_EQ(PetEggCtl::_calEggLv(150000), 10);
    // Level and experience are set separately, so a case can combine them freely.
    auto make = [&](int32_t lvl, int32_t exp) {
        auto e = ctl.createEggByNpc(10001, 2, 0, rt::Value::array({1, 1}));
        e->lvl(lvl);
        e->exp(exp);
        return e;
    };
    // The share depends on the level of the eater. At level 5 it takes eight tenths, 80 + 1 = 81;
    // at level 4 still nine tenths, 90 + 1 = 91.
    EXPECT_EQ(ctl.eatEgg(make(5, 300), make(1, 100)), 81);
    EXPECT_EQ(ctl.eatEgg(make(4, 80), make(1, 100)), 91);
    EXPECT_EQ(ctl.eatEgg(make(8, 18000), make(8, 100)), 0);
    EXPECT_EQ(toasts().back(), PetEggCtl::TEXT_EAT_TOP);
    EXPECT_EQ(ctl.eatEgg(make(9, 50000), make(4, 100)), 0);
    EXPECT_EQ(toasts().back(), "只允许使用等级差不大于5级的幻化石");
    auto self = make(1, 10);
    // A stone given as its own food is refused with a text of its own, and the gain is 0.
    EXPECT_EQ(ctl.eatEgg(self, self), 0);
    EXPECT_EQ(toasts().back(), PetEggCtl::TEXT_EAT_SELF);
}

// Whoever is bound to the experience of the eater must hear about a devouring. The value sent is
// the new total, 300 + 81 = 381, and not the gain; it is sent once.
TEST_F(StonesTest, DevouringAnnouncesTheEatersExperience) {
    PetEggCtl& ctl = PetEggCtl::getInst();
    auto eater = ctl.createEggByNpc(10001, 2, 0, rt::Value::array({1, 1}));
    auto eaten = ctl.createEggByNpc(10001, 2, 0, rt::Value::array({1, 1}));
    eater->lvl(5);
    eater->exp(300);
    eaten->lvl(1);
    eaten->exp(100);
    std::vector<int32_t> heard;
    rt::Handler h = rt::Handler::fn([&heard](const rt::Value& v) { heard.push_back(v.toInt32()); });
    DgBindingUtils::bindSetter(h, eater.get(), "exp");
    heard.clear();  // the binding reads the value once when it is made
    EXPECT_EQ(ctl.eatEgg(eater, eaten), 81);
    EXPECT_EQ(heard, std::vector<int32_t>{381});
    // A refused devouring says nothing.
    EXPECT_EQ(ctl.eatEgg(eater, eater), 0);
    EXPECT_EQ(heard.size(), 1u);
    // The handler refers to the local list, so it has to be unbound before the test ends.
    DgBindingUtils::unbindSetter(h, eater.get(), "exp");
}

// Growth is shown in hundredths, so every value is multiplied by 100. Code 99 returns all of them
// as one object, other codes a single number, and a null pet gives 0.
TEST_F(StonesTest, APetsGrowthAsPreviewValues) {
    auto pet = newPet();
    const BaseAttr* g = pet->growth();
    ASSERT_NE(g, nullptr);
    rt::Value all = PetEggCtl::getPetAttrAdd(pet.get(), 99);
    EXPECT_EQ(all["atk"].toNumber(), g->atk() * 100.0);
    EXPECT_EQ(all["def"].toNumber(), g->def() * 100.0);
    EXPECT_EQ(all["dex"].toNumber(), g->dex() * 100.0);
    EXPECT_EQ(all["hp"].toNumber(), g->hp() * 100.0);
    EXPECT_EQ(PetEggCtl::getPetAttrAdd(pet.get(), 2).toNumber(), 100);
    EXPECT_EQ(PetEggCtl::getPetAttrAdd(pet.get(), 3).toNumber(), g->atk() * 100.0);
    EXPECT_EQ(PetEggCtl::getPetAttrAdd(nullptr, 3).toNumber(), 0);
}

TEST_F(StonesTest, TotemFeedingTakesOneExperiencePerHundred) {
    auto& bank = *ShellBank::getInst();
    bank._shell_gold = 10;
    PetEggTotem& totem = *PetEggCtl::getInst().egg_totem;
    const int32_t tid = totem._eggid_to_temid_dic.at(10001);
    struct Case {
        int32_t exp, gain, shells;
    };
    // The cases run on one totem and one purse. Below 100 experience nothing is taken; 100 gives 1
    // and 250 gives 2, the rest being dropped. Each successful feeding costs one shell coin
    // whatever it brings, so 10 becomes 9 and then 8.
    for (const Case& c : {Case{99, -1, 10}, Case{100, 1, 9}, Case{250, 2, 8}}) {
        auto egg = PetEggCtl::getInst().createEggByNpc(10001, 2, 0, rt::Value::array({1, 1}));
        egg->exp(c.exp);
        EXPECT_EQ(totem.addExp(egg), c.gain) << c.exp;
        EXPECT_EQ(bank._shell_gold, c.shells) << c.exp;
    }
    // The gains add up to 1 + 2 = 3 over the two accepted blueprints.
    EXPECT_EQ(totem.getTotemExp(tid), 3);
    EXPECT_EQ(totem.getTotemLvl(tid), 0) << "the level in force waits for the next opening";
    // A kind no totem takes is refused after the coin, which stays spent;
    // the blueprint stays in the bag and no totem gains.
    auto stray = PetEggCtl::getInst().createEggByNpc(10000, 2, 0, rt::Value::array({1, 1}));
    stray->exp(500);
    // Checks the assumption of this case: the kind really has no totem in the table.
    ASSERT_EQ(totem._eggid_to_temid_dic.count(10000), 0u);
    EXPECT_EQ(totem.addExp(stray), -1);
    EXPECT_EQ(bank._shell_gold, 7);
    EXPECT_EQ(eggById(stray->id()), stray);
    EXPECT_EQ(totem.getTotemExp(tid), 3);
    // Saved: 20 experience is level 1 after reopening; a row of an unknown id is ignored.
    GameDb::petTotemDb->updateEggObj(tid, 20);
    GameDb::petTotemDb->updateEggObj(777, 900);
    reopenBag();
    // Reopening starts the totems anew, so the reference is fetched again and the earlier one
    // isn't used any more.
    PetEggTotem& again = *PetEggCtl::getInst().egg_totem;
    EXPECT_EQ(again.getTotemLvl(tid), 1);
    EXPECT_EQ(again.getTotemExp(tid), 20);
    // The unknown row must not create an entry, and asking for the highest level of that id gives
    // 0.
    EXPECT_EQ(again._totem_lvls.count(777), 0u);
    EXPECT_EQ(again.getMaxTotemLv(777), 0);
}

}  // namespace
