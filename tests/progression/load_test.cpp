// The load sequence makes the progression modules of a slot, and what they
// keep survives quitting and loading the slot again.
#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"
#include "TempDir.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/core/Global.h"
#include "mod/pplug/PlayerBaseAttrPlug.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Player.h"
#include "mod/vip/VIPLogic.h"

using namespace tw;

namespace {

// Plays one save slot through a whole life: new game, changed tower, pet tower and VIP state,
// saving frames, relaunch, slot 1 entered again. The values read after the relaunch must therefore
// come from the save. The ASSERT checks come first because the progression modules have to exist
// before their state can be read or set.
TEST(ProgressionLoad, ASlotRestoresTowerCaveAndVipTime) {
    peers::TempDir dir;
    auto game = std::make_unique<shell2::GameRun>(dir.path());
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    ASSERT_NE(RebirthPlug::inst.ref(), nullptr);
    ASSERT_NE(PetTowerHelp::inst.ref(), nullptr);
    ASSERT_NE(PlayerBaseAttrPlug::getInst(), nullptr);
    EXPECT_EQ(TowerAdvanture::cur_level(), 1);
    EXPECT_FALSE(VIPLogic::is_vip());
    TowerAdvanture::set_cur_level(12, true);
    PetTowerHelp::inst.ref()->set_cur_step(2, true);
    VIPLogic::vip_time(3600);
    game->frames(70);  // the save's commit loop

    game->relaunch(60000);
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(TowerAdvanture::cur_level(), 12);
    EXPECT_EQ(TowerAdvanture::getMaxLevel(), 12);
    EXPECT_EQ(PetTowerHelp::inst.ref()->cur_step(), 2);
    EXPECT_TRUE(VIPLogic::is_vip());
    // VIP time runs down meanwhile, so a range is checked: at most the 3600 that were set, at most
    // 200 fewer.
    EXPECT_GE(VIPLogic::vip_time(), 3400);
    EXPECT_LE(VIPLogic::vip_time(), 3600);
}

}  // namespace
