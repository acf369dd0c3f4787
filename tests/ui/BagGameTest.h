// A new game in-process with an empty bag and the party at rest, for the
// tests of the bag's screens and the screens behind its buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScreenTest.h"
#include "mod/advanture/Advanture.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/player/Bag.h"

namespace tw::test {

class BagGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        // The party keeps still: nothing drops or levels meanwhile.
        Advanture::setPause(true);
        Global::gold(0);
        while (!Bag::data.ref().empty()) Bag::removeEquip(Bag::data.ref().front(), true, true);
        shotFrames = 120;
    }

    // A piece in the bag: part, grade, colour, skill and level, lock.
    static std::shared_ptr<Equip> piece(int32_t part, int32_t glvl, int32_t color = 2, int32_t skill = 0,
                                        int32_t skillLvl = 0, int32_t lock = 0) {
        auto e = std::make_shared<Equip>();
        e->part(part);
        e->glvl(glvl);
        e->color(color);
        e->skill(skill);
        e->skill_lvl(skillLvl);
        e->eqplock(lock);
        e->baseAttr = {{"hp", ValueHelp(30 * glvl)}, {"def", ValueHelp(5 * glvl)}};
        e->flushName();
        e->calculateAtt();
        Bag::aquireEquip(e, true, true);
        return e;
    }
};

}  // namespace tw::test
