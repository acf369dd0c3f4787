// The shell fixture with the game's character state reset: modifiers, the
// effect centre, pools, log, coins, the pet bag and a player built from a
// saved row.
#pragma once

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
#include "ui/view/AlertView.h"
#include "ui/view/AlertYesNoView.h"
#include "utl/DBValueHelp.h"

namespace shell2 {

// A saved player row: every number a code of the save-value codec.
inline rt::Value playerRow(int32_t lvl = 10, int32_t age = 0, const std::string& name = "阿宝") {
    auto c = [](int32_t v) { return tw::DBValueHelp::encodeInt(v, tw::CDbExt::DMASK_PLY); };
    return rt::Value::object({{"id", 1},
                              {"nnickname", name},
                              {"bhp", c(400)},
                              {"batk", c(200)},
                              {"bdef", c(180)},
                              {"bdex", c(90)},
                              {"ghp", c(20)},
                              {"gatk", c(3)},
                              {"gdef", c(2)},
                              {"gdex", c(1)},
                              {"age", c(age)},
                              {"lvl", c(lvl)},
                              {"exp", c(0)},
                              {"gold", c(0)},
                              {"fcount", 0},
                              {"soul", rt::Value()},
                              {"age_add", rt::Value()}});
}

class CharShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        tw::CItem::classInit();  // built at start-up, before any character exists
        resetGame();
    }
    void TearDown() override {
        resetGame();
        ShellTest::TearDown();
    }
    void resetGame() {
        tw::PetsBag::resetAll();
        tw::Global::player.reset();
        tw::Global::pet_pos_skill_eft = std::make_shared<tw::PetPosSkillEffect>();
        tw::Global::solid_global = std::make_shared<tw::SolidGlobal>();
        tw::Global::equip_totem.reset();
        tw::ExtAttrs::inst.reset();
        tw::ExtGlobal::resetAll();
        tw::AttrCenter::resetInst();
        tw::DgObjectPool::resetAll();
        tw::Log::resetAll();
        tw::DropItemsPlug::getInst()->reset();
        tw::MapIncident::inst()->reset();
        tw::BossAdditionAttr::getInst()->reset();
        tw::AlertView::queue.clear();
        tw::AlertYesNoView::queue.clear();
        tw::Global::_gold.v(0);
        tw::PlayerSet::SELL_PET_2 = false;
        tw::PlayerSet::AUTO_SELL_PET = 0;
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
