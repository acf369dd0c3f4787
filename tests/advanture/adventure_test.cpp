// The idle adventure's behaviour with pinned random draws: statistics, map
// monsters, the sub-modes' enemies and rewards, drops, incidents, the heal
// and egg plugs, and the controller's switches, flights and fights.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/map/MapAdvSubModes.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/map/MapMst.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMstObj.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/role/Player.h"
#include "utl/ValueHelpConst.h"

using namespace tw;
using advtest::AdvTest;

namespace {

// ---- statistics ---------------------------------------------------------------

TEST_F(AdvTest, FightStatistics) {
    AdvCount c;
    EXPECT_EQ(c.win_rate(), 0);
    EXPECT_EQ(c.exp_speed(), 0);
    c.append(1, 10, 50);  // a win of 9 steps (the starting tick counts)
    EXPECT_EQ(c.round, 10);
    EXPECT_EQ(c.total_fight, 1);
    EXPECT_EQ(c.win_fight, 1);
    EXPECT_EQ(c.exp, 50);
    EXPECT_EQ(c.win_rate(), 100);
    EXPECT_EQ(c.exp_speed(), 30000);
    c.append(2, 2, 99);  // no enemies: steps only
    EXPECT_EQ(c.round, 12);
    EXPECT_EQ(c.total_fight, 1);
    EXPECT_EQ(c.exp, 50);
    EXPECT_EQ(c.exp_speed(), 24999);  // 24999.99..., truncated
    c.append(-1, 3, 7);  // a loss counts, with its experience
    EXPECT_EQ(c.total_fight, 2);
    EXPECT_EQ(c.win_rate(), 50);
    EXPECT_EQ(c.exp, 57);
    // A new current map restarts the statistics.
    DgBindingUtils::propertyChanged(&MapAdventure::statics(), "map_obj");
    EXPECT_EQ(c.round, 0);
    EXPECT_EQ(c.total_fight, 0);
    EXPECT_EQ(AdvCount::round_frame(), 18);
    EXPECT_EQ(AdvCount::round_delay(), 600);
}

// ---- map monsters --------------------------------------------------------------

TEST_F(AdvTest, MapMonsterBuild) {
    const CMstObj* cfg = CMst::getMstCfg(1);
    ASSERT_NE(cfg, nullptr);
    auto m = MapMst::getNewInst(50, 1, 0, 0.5, 10, false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lvl(), 60);
    EXPECT_EQ(m->mid(), 1);
    EXPECT_EQ(m->rtype, 4);
    EXPECT_EQ(m->hp(), static_cast<int32_t>(30.0 * cfg->hp()));
    EXPECT_EQ(m->crit_def(), 310);
    EXPECT_EQ(m->crit_size(), 230);
    EXPECT_EQ(m->crit_rate(), 90);
    EXPECT_EQ(m->win_exp, CExp::getMstExp(50));
    EXPECT_EQ(m->nickname, *cfg->nickname);
    EXPECT_EQ(MapMst::getNewInst(131, 1, 0, 1, 0, false)->win_exp, CExp::getMstExp_130X(131));
    EXPECT_EQ(MapMst::getNewInst(130, 1, 0, 1, 0, false)->win_exp, CExp::getMstExp(130));
    // Elite marks as name prefixes.
    struct Case {
        int32_t special;
        const char* prefix;
    };
    for (const Case& c : {Case{0, ""}, Case{7, "【精英】"}, Case{3, "【肉.猛】"}, Case{4, "【硬】"}})
        EXPECT_EQ(MapMst::getNewInst(10, 1, c.special, 1, 0, false)->nickname, c.prefix + *cfg->nickname);
    // A species without a row gives no monster.
    EXPECT_EQ(MapMst::getNewInst(10, 999999, 0, 1, 0, false), nullptr);
}

TEST_F(AdvTest, MapMonsterReturnsToThePoolClean) {
    auto m = MapMst::getNewInst(10, 1, 7, 1, 0, false);
    MapMst* raw = m.get();
    m->f_hp(3);
    m->shutDown();
    m.reset();
    EXPECT_EQ(DgObjectPool::idleCount<MapMst>(), 1u);
    auto again = MapMst::getNewInst(10, 1, 0, 1, 0, false);
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->special, 0);
    EXPECT_EQ(again->nickname, *CMst::getMstCfg(1)->nickname);
}

// ---- enemy draws --------------------------------------------------------------

struct DrawCase {
    int32_t map;
    int32_t playerLvl;
    std::vector<double> rolls;  // n, N, V
    std::optional<int32_t> species;
    int32_t lvl;
    int32_t special;
};

TEST_F(AdvTest, EnemyDrawsFromTheWeightedList) {
    const DrawCase cases[] = {
        {100, 10, {0.06, 0.0, 0.5}, 1, 4, 0},
        {100, 10, {0.07, 0.0, 0.5}, 2, 4, 0},
        {100, 10, {0.42, 0.0, 0.5}, 6, 4, 0},
        {100, 10, {0.43, 0.0}, std::nullopt, 0, 0},
        // V below T (30 on a level-0 map) and a pet species: a level-1 catch.
        {100, 10, {0.0, 0.0, 0.0295}, 1, 1, 0},
        {100, 10, {0.0, 0.0, 0.0305}, 1, 2, 0},
        // Level 60: T is 27; a player at the map's level never meets a
        // level-1 monster, one above it does.
        {106, 60, {0.0, 0.0, 0.0265}, 61, 64, 0},
        {106, 61, {0.0, 0.0, 0.0265}, 61, 1, 0},
        {106, 61, {0.0, 0.0, 0.0275}, 61, 65, 0},
        // Level 100 map: the elite draw runs over 200; 140 gives 140 mod 8 = 4.
        {110, 150, {0.0, 0.7, 0.5}, 101, 104, 4},
        {110, 150, {0.0, 0.65, 0.5}, 101, 104, 0},
        {110, 150, {0.0, 0.68, 0.5}, 101, 104, 0},  // 136: a multiple of 8
    };
    ExtGlobal::ex_mst_lvl_1(0);
    for (const DrawCase& c : cases) {
        makePlayer(shell2::playerRow(c.playerLvl));
        MapAdvSubNor sub;
        sub.startMap(CMap::getMapObj(c.map));
        rt::scriptRandom(c.rolls);
        auto m = sub._getEnemyUnit(0);
        EXPECT_EQ(rt::scriptedDrawsLeft(), 0u) << c.map << " " << c.rolls[0];
        if (!c.species) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr) << c.rolls[0];
        EXPECT_EQ(m->mid(), *c.species) << c.rolls[0];
        EXPECT_EQ(m->lvl(), c.lvl) << c.rolls[0] << " " << c.rolls[2];
        EXPECT_EQ(m->special, c.special) << c.rolls[1];
    }
}

TEST_F(AdvTest, EnemiesOfMapsAbovethePlayer) {
    // A player of level 40 on a level-55 map (map 105 is level 50: use the
    // rebirth-free case of a map far above): triple hp and the added levels.
    makePlayer(shell2::playerRow(30));
    MapAdvSubNor sub;
    sub.startMap(CMap::getMapObj(105));  // level 50 > 30 + 10
    rt::scriptRandom({0.0, 0.0, 0.5});
    auto hard = sub._getEnemyUnit(0);
    auto plain = MapMst::getNewInst(54, 51, 0, CMap::getMapObj(105)->strength_scale(), 0, false);
    EXPECT_EQ(hard->hp(), plain->hp() * 3);
    Global::player->lvl(45);
    rt::scriptRandom({0.0, 0.0, 0.5});
    auto normal = sub._getEnemyUnit(0);
    EXPECT_EQ(normal->hp(), plain->hp());
    // The second builder never triples and takes level-1 pets at any level.
    MapAdvSubLand05 land;
    land.startMap(CMap::getMapObj(105));
    EXPECT_EQ(land.add_lvl2(), 20);
    rt::scriptRandom({0.0, 0.0, 0.5});
    auto x = land._getEnemyUnitX(0);
    EXPECT_EQ(x->lvl(), 54 + land.add_lvl());
}

TEST_F(AdvTest, RebirthLevelsAndMidMaps) {
    makePlayer(shell2::playerRow(10, 25));
    MapAdvSubNor nor;
    nor.startMap(CMap::getMapObj(106));  // level 60: 5 per ten rebirths
    EXPECT_EQ(nor.add_lvl(), 10);
    makePlayer(shell2::playerRow(10, 40));
    MapAdvSubNor low;
    low.startMap(CMap::getMapObj(101));  // level 10: at most half of it
    EXPECT_EQ(low.add_lvl(), 5);
    makePlayer(shell2::playerRow(10, 0));
    // A mid sub-mode's first start computes before its 20 levels exist.
    MapAdvSubMid mid;
    mid.startMap(CMap::getMapObj(213));
    EXPECT_EQ(mid.add_lvl(), 0);
    EXPECT_EQ(mid.add_lvl2(), 20);
    mid.startMap(CMap::getMapObj(213));
    EXPECT_EQ(mid.add_lvl(), 20);
    // A land-05 sub-mode has them from the start.
    MapAdvSubLand05 land;
    land.startMap(CMap::getMapObj(429));
    EXPECT_EQ(land.add_lvl(), 20);
}

}  // namespace
