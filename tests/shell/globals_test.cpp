/*
 * Checks game-wide modifiers, values kept in the save and flags worked out from the player.
 * Accessors read when called without an argument and store when given one. The fixture gives each
 * of its tests a dropped save state, reset player settings and an empty ext_obj.
 */
#include <gtest/gtest.h>

#include "PlayerRow.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/role/Player.h"
#include "rt/core/SaveState.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {
struct GlobalsTest : ::testing::Test {
    void SetUp() override {
        rt::SaveState::drop();
        PlayerSet::resetAll();
        // Installed after the drop, as dropping the state means ext_obj has to be set again.
        GameDb::ext_obj = std::make_shared<GameDbSysObj>();
    }
};
}  // namespace

TEST_F(GlobalsTest, ModifiersStartFromTheirDefaults) {
    EXPECT_EQ(ExtGlobal::ex_white_rate(), 4);
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1(), 5);
    EXPECT_EQ(ExtGlobal::map_mid_hp(), 1000);
    EXPECT_EQ(ExtGlobal::map_mid_mp(), 200);
    EXPECT_EQ(ExtGlobal::ex_soul_scale(), 30);
    EXPECT_EQ(ExtGlobal::ex_mst_atk(), 0);
    EXPECT_EQ(ExtGlobal::tower_gold_reduce.v(), 0);
    EXPECT_FALSE(ExtGlobal::annoy_pvp);
}

// 500 is the highest value kept; anything tested above it is stored as 1, not cut back to 500.
TEST_F(GlobalsTest, MonsterExperienceAbove500StoresOne) {
    ExtGlobal::ex_mst_exp(500);
    EXPECT_EQ(ExtGlobal::ex_mst_exp(), 500);
    ExtGlobal::ex_mst_exp(501);
    EXPECT_EQ(ExtGlobal::ex_mst_exp(), 1);
}

TEST_F(GlobalsTest, LowData) {
    ExtGlobal::setLowData("poi268441606", 3);
    EXPECT_EQ(ExtGlobal::getLowData("poi268441606"), 3);
    // The second argument is the fallback for a key that was never set.
    EXPECT_EQ(ExtGlobal::getLowData("poi268441602", 7), 7);
    ExtGlobal::setLowData("poi268441606", 4);
    EXPECT_EQ(ExtGlobal::getLowData("poi268441606"), 4);
}

TEST_F(GlobalsTest, QuickFightCountSurvivesARestartThroughTheSave) {
    // Written before it was ever read: the holder is loaded first.
    ExtGlobal::ex_quick_fight(5);
    // The number is stored encoded, and decoding takes the same key it was saved under.
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::V_EX_QUICK), CDbExt::V_EX_QUICK), 5);
    // The next start: a new state for the same save.
    auto obj = GameDb::ext_obj.ref();
    // obj keeps the saved object alive through the drop.
    rt::SaveState::drop();
    GameDb::ext_obj = obj;
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), 5);
}

TEST_F(GlobalsTest, InitSetsAgeFlagsAndShopLevel) {
    Global::solid_global = std::make_shared<SolidGlobal>();
    GameDb::ext_obj->updateXInt(CDbExt::MAPNPC_GSHOP_X, 3, CDbExt::MAPNPC_GSHOP_X);
    Global::player = std::make_shared<Player>(test::playerRow(10, 50));
    ExtGlobal::init();
    // An age of exactly 50 still counts, so the limit is inclusive.
    EXPECT_TRUE(PlayerSet::under_50_age);
    EXPECT_TRUE(PlayerSet::under_200_age);
    EXPECT_EQ(Global::solid_global->gshop_u1.v(), 3);
    Global::player = std::make_shared<Player>(test::playerRow(10, 201));
    ExtGlobal::init();
    EXPECT_FALSE(PlayerSet::under_50_age);
    EXPECT_FALSE(PlayerSet::under_200_age);
}

TEST(SolidGlobal, StoresTheLastValue) {
    SolidGlobal g;
    EXPECT_EQ(g.tower_neck_lvl(), 0);
    EXPECT_EQ(g.eqp_skill_down(), 0);
    EXPECT_EQ(g.tower_saodanglvl_add(), 0);
    g.tower_neck_lvl(10);
    g.tower_neck_lvl(22);
    // The last value replaces the first: 22, not 32.
    EXPECT_EQ(g.tower_neck_lvl(), 22);
}
