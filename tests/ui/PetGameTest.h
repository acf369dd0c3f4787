// A new game in-process with the party at rest, for the tests of the pet
// bag's screens and the screens behind its buttons: pets and stone
// blueprints made for the bag, and the bag opened.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScreenTest.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/CPetEgg.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "ui/view/pets/PetsBagView.h"

namespace tw::test {

class PetGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        // The party keeps still: nothing is caught, sold or levelled meanwhile.
        Advanture::setPause(true);
    }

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
        e->color = 3;
        e->ext_val = rt::Value::array({1, 2, 3});
        e->initFromEggConfig(10001);
        PetsBag::addEgg(e, true, true);
        e->show_glvl = glvl;
        switch (state) {
            case CPetEgg::STATE_TRAIN_ING:
                e->ext_ids = rt::Value::array({990001});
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
        e->flushState();
        e->flushName();
        return e;
    }
    std::shared_ptr<PetsBagView> openBag(const rt::Value& param = rt::Value(nullptr)) {
        return open<PetsBagView>(ViewControl::VIEW_PETS, param, 2);
    }
};

}  // namespace tw::test
