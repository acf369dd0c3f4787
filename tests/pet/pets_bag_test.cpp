// The pet bag (capacity, adding, selling on arrival, removal, moves, loading
// with the kind of the row) and pet storage (places, refusals, deposits as
// one unit, taking out into a full bag), each read back from the save.
#include <gtest/gtest.h>

#include <algorithm>

#include "PetsFixture.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CMst.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/ExtGlobal.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/PetNpc.h"
#include "mod/store/StorePet.h"
#include "rt/core/Random.h"
#include "db/GameDbInternal.h"
#include "rt/sql/SQLConnection.h"

using namespace tw;
using pettest::PetsBagTest;

namespace {

TEST_F(PetsBagTest, CapacityCountsRebirthsUpgradesAndTheOfflineDouble) {
    PlayerSet::PET_BAG_LVL(2);
    PlayerSet::PET_BAG_ZLVL(1);
    ExtGlobal::ex_bag_pet(0);
    makePlayer(9);
    EXPECT_EQ(PetsBag::MAX_BAS_CAP(), 8);  // 5 + 2 + 1 + 0.9
    // Seven pets and one blueprint fill the eight places: both kinds draw on the same capacity.
    for (int i = 0; i < 7; ++i) newPet();
    newEgg();
    EXPECT_FALSE(PetsBag::aval());
    // The force flag only changes the answer of aval(), not the contents. It is put back to false
    // because the plain add further down has to be refused.
    ExtGlobal::force_new_pet = true;
    EXPECT_TRUE(PetsBag::aval());
    ExtGlobal::force_new_pet = false;
    // The extra cost counts as used places, so 7 pets + 1 blueprint + 3 = 11. The count may exceed
    // the capacity, and the text shows both numbers as they are.
    ExtGlobal::ex_pets_bag_cost.ref().v(3);
    EXPECT_EQ(PetsBag::count(), 11);
    EXPECT_EQ(PetsBag::count_string(), "11 / 8");
    // Full: a plain add does nothing.
    auto extra = std::make_shared<Pet>(3, 2);
    PetsBag::addPet(extra, true, false);
    EXPECT_EQ(PetsBag::pets.size(), 7u);
    // An id of 0 means the pet never got a row in the save.
    EXPECT_EQ(extra->id(), 0);
}

// A caught pet, a new pet or a new blueprint that finds the bag full is
// lost without a float announcing it; a toast and the message log say the
// bag is full, once until it has room again.
TEST_F(PetsBagTest, ANewPetLostToAFullBagIsToldOnceAndNeverFloats) {
    // With the sale quality at 0, no pet is sold on arrival, so a pet that doesn't arrive was lost
    // to the full bag alone.
    PlayerSet::AUTO_SELL_PET = 0;
    ExtGlobal::ex_bag_pet(0);
    for (int i = 0; i < PetsBag::MAX_BAS_CAP(); ++i) newPet();
    ASSERT_FALSE(PetsBag::aval());
    auto fullLines = [] { return std::count(Log::msg.begin(), Log::msg.end(), std::string("宠物背包已满")); };
    // Counts the floats on the stage that carry the gain word. Other pop-ups are skipped by the
    // cast, and the result is compared with an earlier count, so floats left by the set-up don't
    // matter.
    auto floats = [] {
        int n = 0;
        for (int i = 0; i < App::stage->numChildren(); ++i)
            if (auto* g = dynamic_cast<Pop2NoBack*>(App::stage->getChildAt(i).get()))
                n += g->text().find("获得") != std::string::npos ? 1 : 0;
        return n;
    };
    const int before = floats();
    auto caught = std::make_shared<Pet>(3, 2);
    // Three different ways in follow (a caught pet, a new pet, a blueprint). They share one
    // notice, so the log must hold one line after all three, not one per path.
    PetsBag::addCatchePet(caught, false, 100, 0);
    auto gift = std::make_shared<Pet>(3, 2);
    gift->init();
    PetsBag::addPet(gift, true, false);
    auto egg = std::make_shared<VPetEgg>();
    egg->color = 3;
    egg->ext_val = rt::Value::array({1, 2, 3});
    egg->initFromEggConfig(10001);
    PetsBag::addEgg(egg, true, false);
    EXPECT_EQ(PetsBag::pets.size(), static_cast<size_t>(PetsBag::MAX_BAS_CAP()));
    EXPECT_TRUE(PetsBag::show_egg_list.empty());
    EXPECT_EQ(floats(), before) << "no gain floats for a pet that did not come";
    EXPECT_EQ(fullLines(), 1) << "told once, not for every pet";
    // Room again, full again: told again.
    PetsBag::removePet(PetsBag::pets.ref().front(), true);
    // Refilling the single place freed by the removal makes the bag full for the second time.
    // Without the free place in between, the next catch would stay silent.
    newPet();
    PetsBag::addCatchePet(std::make_shared<Pet>(3, 2), false, 100, 0);
    EXPECT_EQ(fullLines(), 2);
    const auto t = toasts();
    EXPECT_EQ(std::count(t.begin(), t.end(), std::string("宠物背包已满")), 2) << "and a toast, each time";
}

// The pets here have quality 1 against a sale quality of 3. The first is turned into gold before
// it gets a row; the second has the same quality but is forced, so it stays.
TEST_F(PetsBagTest, NewPetsBelowTheSaleQualityAreSoldUnlessForced) {
    PlayerSet::AUTO_SELL_PET = 3;
    Global::gold(0);
    auto weak = std::make_shared<Pet>(3, 1);
    weak->init();
    PetsBag::addPet(weak, true, false);
    EXPECT_TRUE(PetsBag::pets.empty());
    EXPECT_EQ(weak->id(), 0);
    EXPECT_GT(Global::gold(), 0);
    auto kept = std::make_shared<Pet>(3, 1);
    kept->init();
    PetsBag::addPet(kept, true, true);
    EXPECT_EQ(PetsBag::pets.size(), 1u);
    EXPECT_GT(kept->id(), 0);
    // Neither new nor forced: no row, no toast.
    auto quiet = std::make_shared<Pet>(3, 4);
    // Quality 4 lies above the sale quality of 3, so the automatic sale can't explain the missing
    // row.
    PetsBag::addPet(quiet, false, false);
    EXPECT_EQ(PetsBag::pets.size(), 2u);
    EXPECT_EQ(quiet->id(), 0);
}

// removePetById works on pets in the bag. A moved pet is still in the table under the same id, so
// deleting by id alone would destroy a stored pet.
TEST_F(PetsBagTest, RemovingByIdKeepsTheRowsOfPetsOutsideTheBag) {
    auto a = newPet();
    auto b = newPet();
    PetsBag::changePetPos(b->id(), StorePet::POS_STORE);
    EXPECT_EQ(PetsBag::pets.size(), 1u);
    // Pet b is no longer in the bag list, so the call finds nothing to remove and must leave the
    // table alone.
    PetsBag::removePetById(b->id());
    ASSERT_EQ(GameDb::petDb->selectPetByID(b->id()).length(), 1u) << "a stored pet keeps its row";
    EXPECT_EQ(GameDb::petDb->selectPetByID(b->id())[0]["pos"].toInt32(), StorePet::POS_STORE);
    PetsBag::removePetById(a->id());
    EXPECT_TRUE(PetsBag::pets.empty());
    EXPECT_EQ(GameDb::petDb->selectPetByID(a->id()).length(), 0u);
    // Removing the same pet a second time reports false, as it has already left the list.
    EXPECT_FALSE(PetsBag::removePet(a, true));
}

// Positions 0 and 7 keep the pet in the bag and change only its out value. The storage position
// takes it off the list, so the way back has to go through the saved row.
TEST_F(PetsBagTest, MovingAPetOutOfTheLineUpAndBackFromItsRow) {
    auto pet = newPet();
    PetsBag::changePetPos(pet->id(), 7);
    EXPECT_EQ(static_cast<int32_t>(pet->out), 7);
    PetsBag::changePetPos(pet->id(), 0);
    EXPECT_EQ(static_cast<int32_t>(pet->out), 0);
    PetsBag::changePetPos(pet->id(), StorePet::POS_STORE);
    EXPECT_EQ(PetsBag::getPetById(pet->id()), nullptr);
    PetsBag::changePetPos(pet->id(), 0);
    ASSERT_NE(PetsBag::getPetById(pet->id()), nullptr);
    // Exactly one entry shows that the return neither lost the pet nor added it twice.
    EXPECT_EQ(PetsBag::pets.size(), 1u);
}

TEST_F(PetsBagTest, LoadingBuildsNpcPetsFromTheKindColumnAndSorts) {
    auto npc = std::make_shared<PetNpc>(3, 2);
    npc->init();
    npc->initGrowth();
    // The kind has to be set before addPet writes the row, because loading chooses the class from
    // that column.
    npc->type = 1;
    PetsBag::addPet(npc, true, true);
    newPet(5)->lvl(30);
    // The level was changed after newPet had added the pet, so it is saved explicitly for the
    // reload to find it.
    PetsBag::pets.ref().back()->save();
    newPet(2);
    reopenBag();
    ASSERT_EQ(PetsBag::pets.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<PetNpc>(PetsBag::getPetById(npc->id())), nullptr);
    // Sorting happens while the bag is loaded, so the switch must be on before init. The level 30
    // pet was added second of three and comes out first.
    PlayerSet::AUTO_SORT_PET = true;
    PetsBag::init(GameDb::petDb->selectPetsBag());
    EXPECT_EQ(PetsBag::pets[0]->lvl(), 30);
}

TEST_F(PetsBagTest, StoredPetsAreNamedWhenLoaded) {
    const int32_t plain = newPet(3)->id();
    auto named = newPet(4);
    // No save follows the renaming, so the name read back after reopening shows that
    // changeNickname stores it by itself.
    named->changeNickname(std::string("<i>阿花"));
    reopenBag();
    auto a = PetsBag::getPetById(plain);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nickname, CMst::getName(3));
    // A pet without a name of its own takes the species name, and the coloured form is built from
    // the same text and the pet's quality colour.
    EXPECT_EQ(a->nickname_html, CColor::getColorText(CMst::getName(3), a->color()));
    auto b = PetsBag::getPetById(named->id());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->nickname, "<i>阿花");
    EXPECT_NE(b->nickname_html.find("&lt;i&gt;阿花"), std::string::npos) << "escaped before it is coloured";
}

TEST_F(PetsBagTest, StoragePlacesAndRefusals) {
    makePlayer(9);
    // The storage size moves in steps: nine rebirths still give 5 places, the tenth brings 7.
    EXPECT_EQ(StorePet::Inst().max_count(), 5);
    makePlayer(10);
    EXPECT_EQ(StorePet::Inst().max_count(), 7);
    makePlayer(0);
    EXPECT_EQ(StorePet::Inst().priceEgg(), 12500);
    Global::gold(100000);
    auto fighting = newPet();
    // Any line-up position other than 0 makes a pet busy; 1 is enough for a refusal.
    fighting->out = 1;
    StorePet::Inst().push(fighting);
    EXPECT_EQ(toasts().back(), StorePet::TEXT_NOT_IDLE);
    auto carrying = newPet();
    carrying->type = 2;
    StorePet::Inst().push(carrying);
    EXPECT_EQ(toasts().back(), StorePet::TEXT_KIND_REFUSED);
    auto crystal = newPet();
    // Kind 11 is accepted where kind 2 was refused. It is the only deposit of the three that
    // succeeds, hence one stored entry and a single fee of 2,500.
    crystal->type = 11;
    StorePet::Inst().push(crystal);
    EXPECT_EQ(StorePet::Inst().count(), 1);
    EXPECT_EQ(Global::gold(), 100000 - 2500);
    // A blueprint in training is refused; one already stored is ignored.
    auto training = newEgg();
    training->ext_ids = rt::Value::array({1, 2, 3});
    training->ext_time = 5;
    // The state is refreshed after the ids and the time are set, so that pushEgg sees a blueprint
    // in training.
    training->flushState();
    StorePet::Inst().pushEgg(training);
    EXPECT_EQ(toasts().back(), StorePet::TEXT_EGG_NOT_IDLE);
    // No coins: nothing moves.
    Global::gold(10);
    auto poor = newPet();
    // Ten coins don't cover the fee. The refusal must come before the move, so the pet keeps
    // position 0 and its place in the bag.
    StorePet::Inst().push(poor);
    EXPECT_EQ(static_cast<int32_t>(poor->out), 0);
    EXPECT_NE(PetsBag::getPetById(poor->id()), nullptr);
}

TEST_F(PetsBagTest, DepositsAndTakingOutReadBackFromTheSave) {
    Global::gold(100000);
    auto pet = newPet();
    pet->changeNickname("阿福");
    auto egg = newEgg();
    StorePet::Inst().push(pet);
    StorePet::Inst().pushEgg(egg);
    EXPECT_TRUE(PetsBag::pets.empty());
    EXPECT_TRUE(PetsBag::show_egg_list.empty());
    // Reopening reads the rows again. Stored pets and blueprints must not come back into the bag
    // lists, yet both still count in storage.
    reopenBag();
    EXPECT_TRUE(PetsBag::pets.empty());
    EXPECT_TRUE(PetsBag::show_egg_list.empty());
    ASSERT_EQ(StorePet::Inst().count(), 2);
    // Taking out into a full bag: the toast, the row stays.
    for (int i = 0; i < PetsBag::MAX_BAS_CAP(); ++i) newPet();
    // The row is kept in a variable because the same one is used again after the refusal, which
    // must not have changed it.
    rt::Value row = StorePet::Inst().source()[0];
    StorePet::Inst().pop(row);
    EXPECT_EQ(toasts().back(), StorePet::TEXT_BAG_FULL);
    EXPECT_EQ(StorePet::Inst().count(), 2);
    EXPECT_EQ(GameDb::petDb->selectPetByID(row["id"].toInt32())[0]["pos"].toInt32(), StorePet::POS_STORE);
    // With room: back in the bag, announced by name.
    PetsBag::init(rt::Value());
    StorePet::Inst().pop(row);
    EXPECT_EQ(toasts().back(), "取出:  阿福");
    // The source is read again: with the pet gone, the blueprint is now the first entry. It has no
    // name of its own, so the toast uses the name from its configuration.
    StorePet::Inst().pop(StorePet::Inst().source()[0]);
    EXPECT_EQ(toasts().back(), std::string("取出:  ") + *CPetEgg::getConfig(10001).n);
    reopenBag();
    EXPECT_EQ(StorePet::Inst().count(), 0);
    // The pet is looked up by id, since the size of the list also depends on the filler pets made
    // above.
    ASSERT_EQ(PetsBag::getPetById(pet->id()) != nullptr, true);
    EXPECT_EQ(PetsBag::show_egg_list.size(), 1u);
    EXPECT_EQ(PetsBag::show_egg_list[0]->eggid(), 10001);
}

// The toast carries a given name exactly as typed, unescaped, unlike the coloured form of a name.
// A named blueprint is announced by that name and not by its kind.
TEST_F(PetsBagTest, TakingOutShowsAPlayersNameAsText) {
    Global::gold(100000);
    auto pet = newPet();
    pet->changeNickname("<b>阿福");
    auto egg = newEgg();
    egg->changeNickname("<i>石");
    StorePet::Inst().push(pet);
    StorePet::Inst().pushEgg(egg);
    StorePet::Inst().pop(StorePet::Inst().source()[0]);
    EXPECT_EQ(toasts().back(), "取出:  <b>阿福");
    StorePet::Inst().pop(StorePet::Inst().source()[0]);
    EXPECT_EQ(toasts().back(), "取出:  <i>石");
}

TEST_F(PetsBagTest, BlueprintNamesAreBoundedAndEscaped) {
    auto egg = newEgg();
    const std::string plain = *CPetEgg::getConfig(10001).n + "·图纸";
    EXPECT_EQ(egg->nickname, plain);
    // Sixteen characters are a name; seventeen clear the name the blueprint
    // had, without a word, as an empty name does.
    egg->changeNickname("一二三四五六七八九十一二三四五六");
    EXPECT_EQ(egg->nickname, "一二三四五六七八九十一二三四五六");
    // The number of toasts is noted first, so that the refusal of the long name can be shown to be
    // silent.
    const size_t toastsBefore = toasts().size();
    egg->changeNickname("一二三四五六七八九十一二三四五六七");
    // Two fields are involved: nnickname holds the given name and is now empty, while nickname
    // falls back to the default text for display.
    EXPECT_FALSE(egg->nnickname);
    EXPECT_EQ(egg->nickname, plain);
    EXPECT_EQ(toasts().size(), toastsBefore);
    reopenBag();
    ASSERT_EQ(PetsBag::show_egg_list.size(), 1u);
    EXPECT_EQ(PetsBag::show_egg_list[0]->nickname, plain) << "the cleared name is saved";
    // Reopening builds new objects, so the pointer has to be taken again before the next renaming,
    // or the change would go to an object the bag no longer holds.
    egg = PetsBag::show_egg_list[0];
    egg->changeNickname("<b>&");
    // Only the HTML form is escaped. The plain nickname keeps the typed characters, as the reload
    // below shows.
    EXPECT_EQ(egg->_name_html.find("<b>"), std::string::npos);
    reopenBag();
    ASSERT_EQ(PetsBag::show_egg_list.size(), 1u);
    EXPECT_EQ(PetsBag::show_egg_list[0]->nickname, "<b>&");
}

}  // namespace

namespace {

// A deposit whose row write fails leaves the pet in the bag with its row and
// gives the price back.
TEST_F(PetsBagTest, AFailedDepositChangesNothing) {
    Global::gold(100000);
    auto pet = newPet();
    // A temporary trigger belongs to one SQLite connection and is not written to the save file, so
    // it must be made on the connection the deposit uses. It fires only when a row is moved to
    // position 101, so the pet created before is unaffected.
    GameDb::_utl.ref()
        ->statement("CREATE TEMP TRIGGER refuse_store BEFORE UPDATE ON XGameDbPet WHEN NEW.pos = 101 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        ->execute();
    // The error has to reach the caller, but only after the price has been returned and the pet
    // left in place. ABORT undoes just the failed statement, so the gold and the objects in memory
    // need their own way back.
    EXPECT_THROW(StorePet::Inst().push(pet), rt::SQLError);
    EXPECT_EQ(Global::gold(), 100000);
    EXPECT_EQ(static_cast<int32_t>(pet->out), 0);
    // The same object must still be in the bag, not a copy loaded from the row.
    EXPECT_EQ(PetsBag::getPetById(pet->id()), pet);
    EXPECT_EQ(StorePet::Inst().count(), 0);
    EXPECT_EQ(GameDb::petDb->selectPetByID(pet->id())[0]["pos"].toInt32(), 0);
}

}  // namespace
