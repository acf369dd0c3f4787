// The character fixture with the adventure's statics and the world tables at
// their start: a player, the tables built, the adventure forgotten.
#pragma once

#include <memory>

#include "CharShell.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/XGameDbMaterial.h"
#include "mod/advanture/map/MapIncident.h"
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

// A save open in slot 1, its stock loaded and a player made.
class AdvRunTest : public AdvTest {
protected:
    void SetUp() override {
        AdvTest::SetUp();
        db = openSlot();
        // The stock is loaded from the slot, as the load sequence does.
        tw::Material::init(tw::GameDb::mtrDb->selectItemsArr());
        makePlayer();
        tw::MapIncident::inst()->reset();
    }
    void TearDown() override {
        tw::Advanture::resetAll();
        db.reset();
        AdvTest::TearDown();
    }
    // The saved values are read as loaded: a value stored in this run is
    // seen after the slot is opened again.
    void saveAndReopen(int32_t id, int32_t value) {
        tw::GameDb::ext_int->updateObj(id, value);
        db.reset();
        tw::GameDb::close();
        db = openSlot();
        tw::Material::init(tw::GameDb::mtrDb->selectItemsArr());
    }
    std::unique_ptr<tw::GameDb> db;
};

}  // namespace advtest
