// A save slot with the item, species and blueprint tables built, the pet
// tables checked and a player: the pet bag, storage and stone tests add pets
// and blueprints, reopen the slot and read them back as a start of a save
// does (the bag's pets, then the stone controller's blueprints).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../items/ItemsFixture.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "db/XGameDbPetTotem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/GameUi.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/store/StorePet.h"
#include "rt/core/Random.h"

namespace pettest {

using namespace tw;

class PetsBagTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        itemstest::ItemsTest::SetUp();
        CPetEgg::classInit();
        db = openAndLoad();
        GameDb::petDb->checkTable();
        GameDb::petEgg->checkTable();
        makePlayer();
        PetsBag::init(rt::Value());
        rt::seedRandom(3);
        Global::start_time = 1.7e12;
        // The network verification before a training answers at once; the
        // stone screens' back step is only counted (no screens here).
        PetEggCtl::verifyOnline = [](std::function<void()> cb, const std::string&) { cb(); };
        PetEggCtl::viewPop = [this] { ++backSteps; };
        GameUi::alert = [](const std::string&, std::function<void()> ok) {
            if (ok) ok();
        };
        GameUi::alertYesNo = [this](const std::string&, std::function<void(bool)> cb) {
            bool yes = true;
            if (!answers.empty()) {
                yes = answers.front();
                answers.erase(answers.begin());
            }
            if (cb) cb(yes);
        };
    }
    // The answers the next yes/no dialogs get, in order; then yes.
    std::vector<bool> answers;
    int backSteps = 0;
    void TearDown() override {
        GameUi::alert = nullptr;
        GameUi::alertYesNo = nullptr;
        db.reset();
        itemstest::ItemsTest::TearDown();
    }
    // A new pet of species 3 put into the bag with its row.
    std::shared_ptr<Pet> newPet(int32_t color = 2) {
        auto pet = std::make_shared<Pet>(3, color);
        pet->init();
        pet->initGrowth();
        PetsBag::addPet(pet, true, true);
        return pet;
    }
    std::shared_ptr<VPetEgg> newEgg(int32_t eggid = 10001, int32_t color = 3) {
        auto egg = std::make_shared<VPetEgg>();
        egg->color = color;
        egg->ext_val = rt::Value::array({1, 2, 3});
        egg->initFromEggConfig(eggid);
        PetsBag::addEgg(egg, true, true);
        return egg;
    }
    // Closes and opens the slot, then loads the bag, the blueprints (and
    // the stones on their pets) and the storage from it.
    void reopenBag() {
        GameDb::flushUpdate();
        db.reset();
        GameDb::close();
        db = openAndLoad();
        GameDb::petDb->checkTable();
        GameDb::petEgg->checkTable();
        makePlayer();
        PetsBag::init(GameDb::petDb->selectPetsBag());
        PetEggCtl::getInst().init();
        StorePet::Inst().open();
    }
    std::unique_ptr<GameDb> db;
};


}  // namespace pettest
