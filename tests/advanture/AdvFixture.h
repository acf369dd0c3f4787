// The character fixture with the adventure's statics and the world tables at
// their start: a player, the tables built, the adventure forgotten.
#pragma once

#include "CharShell.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/plug/HealRolePlug.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMapIncident.h"
#include "mod/conf/CMst.h"
#include "mod/items/Material.h"
#include "rt/core/Random.h"

namespace advtest {

class AdvTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        tw::CMst::classInit();
        tw::CBossSkill::classInit();
        tw::CMap::classInit();
        tw::CMapIncident::classInit();
        tw::CDrop::classInit();
        tw::Advanture::resetAll();
        tw::Material::init(rt::Value::array());
        tw::AutoEatEggPlug::getInst().reset();
        rt::seedRandom(7);
    }
    void TearDown() override {
        tw::Advanture::resetAll();
        rt::seedRandom(7);
        CharShellTest::TearDown();
    }
};

}  // namespace advtest
