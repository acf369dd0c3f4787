// The character fixture with the player and one pet, the position service
// and the effect centre fresh, for the out-of-fight skill families.
#pragma once

#include <gtest/gtest.h>

#include "../../shell2/CharShell.h"
#include "mod/base/VSkillData.h"
#include "rt/core/Random.h"

namespace skilltest {

class SkillTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        tw::VSkillData::init();
        tw::ExtAttrs::inst = std::make_shared<tw::ExtAttrs>();
        player = makePlayer();
        pet = makePet(10);
        rt::seedRandom(7);
    }
    void TearDown() override {
        rt::seedRandom(1);
        CharShellTest::TearDown();
    }
    template <class T>
    static std::shared_ptr<T> make(int32_t id, int32_t lvl) {
        auto s = std::dynamic_pointer_cast<T>(tw::VSkillData::getInst(id, lvl));
        EXPECT_TRUE(s) << id;
        return s;
    }
    std::shared_ptr<tw::Player> player;
    std::shared_ptr<tw::Pet> pet;
};

}  // namespace skilltest
