// The shell fixture with the game's character state reset: modifiers, the
// effect centre, pools, log, coins, the pet bag and a player built from a
// saved row.
#pragma once

#include "PlayerRow.h"
#include "Shell2Fixture.h"
#include "db/CDbExt.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/advanture/boss/BossAdditionAttr.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/attr/AttrCenter.h"
#include "mod/attr/ExtAttrs.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CItem.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/SolidGlobal.h"
#include "mod/log/Log.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/SaveState.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/AlertYesNoView.h"
#include "utl/DBValueHelp.h"

namespace shell2 {

using tw::test::playerRow;

class CharShellTest : public ShellTest {
protected:
    // The common fixture resets the program (the save's state with it).
    void SetUp() override {
        ShellTest::SetUp();
        tw::CItem::classInit();  // built at start-up, before any character exists
        tw::Global::pet_pos_skill_eft = std::make_shared<tw::PetPosSkillEffect>();
        tw::Global::solid_global = std::make_shared<tw::SolidGlobal>();
    }
    std::shared_ptr<tw::Player> makePlayer(const rt::Value& row = playerRow()) {
        auto p = std::make_shared<tw::Player>(row);
        tw::Global::player = p;
        return p;
    }
    // A new pet of species 1 (灰凯比) at a level.
    static std::shared_ptr<tw::Pet> makePet(int32_t lvl = 10, int32_t color = 0, int32_t mid = 1) {
        auto pet = std::make_shared<tw::Pet>(mid, color);
        pet->init();
        pet->initGrowth();
        pet->lvl(lvl);
        pet->recalculateAll();
        return pet;
    }
};

}  // namespace shell2
