// The idle adventure's behaviour with pinned random draws: statistics, map
// monsters, the sub-modes' enemies and rewards, drops, incidents, the heal
// and egg plugs, and the controller's switches, flights and fights.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/map/MapAdvSubModes.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/map/MapMst.h"
#include "mod/advanture/map/MapScreenModel.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMstObj.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Equip.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "utl/StringUtlMine.h"
#include "utl/ValueHelpConst.h"

using namespace tw;
using advtest::AdvRunTest;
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


// ---- rewards and drops -----------------------------------------------------------

TEST_F(AdvTest, StoneCoinsOfAWin) {
    makePlayer();
    struct Case {
        int32_t map;
        double roll;
        int32_t gold;
    };
    // Map 100 (level 0) pays 0 to 9, a level-100 map 200 to 209; the
    // material draw that follows finds nothing below its first threshold.
    for (const Case& c : {Case{100, 0.0, 0}, Case{100, 0.99, 9}, Case{110, 0.0, 200}, Case{110, 0.99, 209}}) {
        Global::_gold.v(0);
        MapAdvSubNor sub;
        sub.startMap(CMap::getMapObj(c.map));
        rt::scriptRandom({c.roll, 0.0});
        sub._dropNor();
        EXPECT_EQ(Global::gold(), c.gold) << c.map << " " << c.roll;
        EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    }
}

TEST_F(AdvTest, ACoinRewardPastTheMaximumFillsThePurse) {
    makePlayer();
    const int32_t max = static_cast<int32_t>(CCV::MAX_GOLD);
    Global::_gold.v(max - 3);
    MapAdvSubNor sub;
    sub.startMap(CMap::getMapObj(110));
    rt::scriptRandom({0.0, 0.0});
    sub._dropNor();  // 200 would pass the maximum
    EXPECT_EQ(Global::gold(), max);
}

TEST_F(AdvTest, MaterialDrawsAndZoneMultipliers) {
    auto* drop = DropItemsPlug::getInst();
    const CMap::MapObj* m100 = CMap::getMapObj(100);
    DropMapRef z0 = DropMapRef::of(*m100);
    struct Case {
        double roll;
        const ItemObject* item;
    };
    for (const Case& c : {Case{0.9316, nullptr}, Case{0.9317, nullptr}, Case{0.9917, CItem::ITEM_PET_LOYAL},
                          Case{0.9999, CItem::ITEM_PET_LOYAL}}) {
        Material::init(rt::Value::array());
        rt::seedRandom(7);
        rt::scriptRandom({c.roll, 0.9, 0.9});
        drop->_dropMaterial(&m100->materials, &z0, 1);
        if (c.item) {
            EXPECT_EQ(Material::getItemNum(c.item), 1) << c.roll;
        } else {
            EXPECT_TRUE(Material::getArray().empty()) << c.roll;  // nothing, or a piece of equipment
        }
    }
    // Zone 2 with no chances: two draws, exactly one. The material's toast
    // draws its place after the plug's draws.
    DropMapRef z2{2, 100};
    Material::init(rt::Value::array());
    rt::seedRandom(7);
    rt::scriptRandom({0.0, 0.0, 0.5});
    drop->_dropItems(CItem::ITEM_SOUL1, &z2, 1);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 1);
    // An event map (zone 100): no draw, no multiplier (only the toast's).
    DropMapRef ev{100, 110};
    rt::scriptRandom({0.5, 0.0});
    drop->_dropItems(CItem::ITEM_SOUL1, &ev, 2);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 1u);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 3);
    rt::seedRandom(7);
    // Triple chance 1000: always three times, the double never asked.
    drop->changeLandDrop(3, 1000, false);
    DropMapRef z3{3, 100};
    rt::scriptRandom({0.999, 0.5});
    drop->_dropItems(CItem::ITEM_SOUL2, &z3, 1);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL2), 3);
    drop->reset();
    drop->changeLandDrop(3, 100, false);
    EXPECT_EQ(drop->tripleRate(3), 100);
    EXPECT_EQ(drop->tripleRate(2), 0);
    drop->changeAllDrop(50, true);
    EXPECT_EQ(drop->doubleRate(6), 50);  // one holder more than there are zones
    drop->changeAllDrop(-50, true);
    for (int z = 0; z <= 6; ++z) EXPECT_EQ(drop->doubleRate(z), 0);
    drop->changeLandDrop(100, 5, true);  // no holder: nothing
    EXPECT_EQ(drop->doubleRate(100), 0);
    // A tag item makes no material (the count is not passed on).
    Material::init(rt::Value::array());
    drop->_dropItems(CItem::ITAG_EQUIP_TOT_4, &z3, 3);
    EXPECT_TRUE(Material::getArray().empty());
}

// ---- incidents -------------------------------------------------------------------

TEST_F(AdvTest, IncidentOffersAndDraws) {
    MapIncident inc;
    // Nothing unlocked: null without a draw.
    rt::scriptRandom({0.5});
    EXPECT_EQ(inc.getIncident(), nullptr);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 1u);
    rt::seedRandom(7);
    inc.changeMapCondition(CMap::getMapObj(108));
    inc.change(1001, rt::Value(1));
    EXPECT_EQ(inc.incident_rate(), 140);
    EXPECT_EQ(inc.offer(), (std::vector<std::pair<int32_t, int32_t>>{{100, 1001}}));
    struct Case {
        double roll;  // r = int(141 x roll)
        int32_t map;
    };
    for (const Case& c : {Case{100.5 / 141, 0}, Case{101.5 / 141, 10001}, Case{140.5 / 141, 10001}}) {
        rt::scriptRandom({c.roll});
        const CMap::MapObj* m = inc.getIncident();
        EXPECT_EQ(m ? m->index : 0, c.map) << c.roll;
    }
    inc.change(1001, rt::Value(-1));
    EXPECT_TRUE(inc.offer().empty());
    EXPECT_EQ(inc.state(1001), 0);
    // Unlocked on another map: kept, not offered, until its map is current.
    inc.changeMapCondition(CMap::getMapObj(109));
    inc.change(1001, rt::Value(1));
    EXPECT_TRUE(inc.offer().empty());
    EXPECT_EQ(inc.state(1001), 1);
    inc.changeMapCondition(CMap::getMapObj(108));
    EXPECT_EQ(inc.offer().size(), 1u);
    // The three nests of map 1108; the row of source -1 is never offered.
    inc.change(1101, rt::Value(1));
    inc.changeMapCondition(CMap::getMapObj(1108));
    for (int32_t id : {12101, 12102, 12103}) inc.change(id, rt::Value(1));
    EXPECT_EQ(inc.incident_rate(), 220);
    EXPECT_EQ(inc.offer().size(), 3u);
    // A value of 1 writes no "tmp"; a level holder does.
    inc.changeMapCondition(CMap::getMapObj(322));
    inc.change(1005, rt::Value(1));
    rt::scriptRandom({0.999});
    const CMap::MapObj* m = inc.getIncident();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->index, 10005);
}

// ---- sub-modes --------------------------------------------------------------------

TEST_F(AdvTest, MidMapsHealSlowlyAndOnceInFull) {
    auto p = makePlayer();
    ExtGlobal::map_mid_hp(10);
    ExtGlobal::map_mid_mp(5);
    MapAdvSubMid mid;
    mid.startMap(CMap::getMapObj(213));
    // A full heal is owed after the start: no waiting, and one auto cure.
    EXPECT_FALSE(mid.waiting());
    EXPECT_TRUE(mid.enable_auto_cure());
    EXPECT_FALSE(mid.enable_auto_cure());
    p->f_hp_max.v(100);
    p->f_mp_max.v(100);
    p->f_hp(0);
    p->f_mp(-3);
    // The fallen are healed too; the next fight waits while anybody gained.
    EXPECT_TRUE(mid.waiting());
    EXPECT_EQ(p->f_hp(), 10);
    EXPECT_EQ(p->f_mp(), 5);
    p->f_hp(100);
    EXPECT_FALSE(mid.waiting());
}

TEST_F(AdvTest, HealAndEggPlugs) {
    HealRolePlug h;
    auto a = std::make_shared<BaseRole>();
    a->f_hp_max.v(100);
    a->f_mp_max.v(100);
    RoleList team{a.get()};
    ExtGlobal::map_mid_hp(20);
    h.reset();
    EXPECT_EQ(h.checkHeal(&team, true), 0);
    h.force_heal(false);
    a->f_hp(0);
    EXPECT_EQ(h.checkHeal(&team, false), 0);
    EXPECT_EQ(a->f_hp(), 0);
    a->f_hp(-5);
    EXPECT_EQ(h.checkHeal(&team, true), 20);
    EXPECT_EQ(a->f_hp(), 20);
    // Eggs below the threshold pool their experience by kind.
    AutoEatEggPlug& egg = AutoEatEggPlug::getInst();
    ExtGlobal::auto_eat_low_egg.v(3);
    EXPECT_EQ(egg.getEggExp(7), 0);
    EXPECT_TRUE(egg.pushEgg(7, 2, 0));
    EXPECT_TRUE(egg.pushEgg(7, 1, 10));
    EXPECT_FALSE(egg.pushEgg(7, 3, 10));  // at the threshold: kept
    EXPECT_EQ(egg.getEggExp(7), 12);
    EXPECT_EQ(egg.getEggExp(7), 0);
}

TEST_F(AdvTest, WhiteTiger) {
    struct Case {
        int32_t age;
        int32_t lvl;
        int32_t winExp;
        int32_t mp;
    };
    for (const Case& c : {Case{0, 110, 6000, 0}, Case{150, 310, 26000, 1000}}) {
        makePlayer(shell2::playerRow(10, c.age));
        ExtGlobal::ex_white_rate(100);
        MapAdvSubTiger t;
        t.startMap(CMap::getMapObj(110));
        auto boss = t.checkBoss();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->lvl(), c.lvl);
        EXPECT_EQ(boss->win_exp, c.winExp);
        EXPECT_EQ(boss->mp(), c.mp);
        EXPECT_EQ(boss->mid(), 66);
        EXPECT_EQ(boss->nickname.rfind("【精英】", 0), 0u);
        // One boss per fight.
        EXPECT_EQ(t.checkBoss(), nullptr);
        EXPECT_EQ(t.boss(), 1);
        t.endFight(false, AdvFightInfo{});
        EXPECT_EQ(t.boss(), 0);
    }
    // With the rate at 100 the boss takes the first position of every fight.
    makePlayer();
    ExtGlobal::ex_white_rate(100);
    MapAdvSubTiger every;
    every.startMap(CMap::getMapObj(110));
    for (int fight = 0; fight < 3; ++fight) {
        EXPECT_EQ(every.getEnermy(0)->mid(), MapAdvSubTiger::BOSS_MID);
        auto second = every.getEnermy(1);
        if (second) {
            EXPECT_NE(second->mid(), MapAdvSubTiger::BOSS_MID);
        }
        every.endFight(false, AdvFightInfo{});
    }
    ExtGlobal::ex_white_rate(0);
    MapAdvSubTiger never;
    never.startMap(CMap::getMapObj(110));
    EXPECT_EQ(never.checkBoss(), nullptr);
}

TEST_F(AdvTest, TheTigersToastStopsAfterTwentyButItemsStillDrop) {
    makePlayer();
    ExtGlobal::ex_white_rate(100);
    MapAdvSubTiger t;
    t.startMap(CMap::getMapObj(110));
    for (int i = 0; i < 21; ++i) {
        t.checkBoss();
        rt::scriptRandom({0.0, 0.0});  // the reward roll, then n = 1
        t.endFight(true, AdvFightInfo{});
        rt::seedRandom(static_cast<uint64_t>(i));
    }
    EXPECT_EQ(t.pop_boss_times(), 20);
    EXPECT_GE(Material::getItemNum(CItem::ITEM_PROFESSION_UPGRADE), 21);
}

// ---- the controller and the map mode --------------------------------------------------


TEST_F(AdvRunTest, LoginRestoresOnlyModesThatCanResume) {
    struct Case {
        int32_t saved;
        int32_t started;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{4, 1}, Case{101, 1}, Case{77, 1}}) {
        Advanture::resetAll();
        saveAndReopen(CDbExt::ADV_TYPE, c.saved);
        Advanture::login();
        EXPECT_EQ(Advanture::cur_type(), c.started) << c.saved;
        EXPECT_EQ(MapAdventure::map_obj()->index, 100);
    }
    // Only known types are saved.
    Advanture::_switchAdvantureByType(77);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TYPE), 1);
    EXPECT_EQ(Advanture::map_name(), "");
    Advanture::_switchAdvantureByType(0);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TYPE), 0);
}

TEST_F(AdvRunTest, SwitchesWaitForATickWithoutAFight) {
    Advanture::login();
    ASSERT_EQ(Advanture::cur_type(), 1);
    EXPECT_EQ(Advanture::map_name(), "Lv.1 渔村口");
    Advanture::switchAdvantureByType(1, rt::Value(101));
    Advanture::switchAdvantureByType(1, rt::Value(102));  // the last request wins
    EXPECT_EQ(MapAdventure::map_obj()->index, 100);
    EXPECT_EQ(Advanture::delay_type(), 1);
    Advanture::fightLogic();
    EXPECT_EQ(Advanture::delay_type(), 0);
    EXPECT_EQ(MapAdventure::map_obj()->index, 102);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_MAP_LVL), 102);
    // The same type without a parameter is stored, then changes nothing.
    const BaseAdvanture* before = Advanture::selected().get();
    Advanture::switchAdvantureByType(1);
    EXPECT_EQ(Advanture::delay_type(), 1);
    Advanture::fightLogic();
    EXPECT_EQ(Advanture::selected().get(), before);
    // A switch to no mode is immediate.
    Advanture::switchAdvantureByType(0);
    EXPECT_EQ(Advanture::cur_type(), 0);
    EXPECT_EQ(Advanture::map_name(), "");
}

TEST_F(AdvRunTest, FleeingLowersTheLevelOneChanceEveryHundredAndFirstTime) {
    const int32_t today0 = DailyLogic::checkTodayTimes(CDbExt::ESCAPE_MST_TODAY);
    ExtGlobal::ex_mst_lvl_1(0);
    for (int i = 0; i < 100; ++i) Advanture::escape();
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1(), 0);
    Advanture::escape();
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1(), -1);
    EXPECT_EQ(Advanture::escape_cnt(), 0);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ESCAPE_MST_TODAY), today0 + 1);
    // Floored at -100, and no count then.
    ExtGlobal::ex_mst_lvl_1(-100);
    for (int i = 0; i < 101; ++i) Advanture::escape();
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1(), -100);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ESCAPE_MST_TODAY), today0 + 1);
}

TEST_F(AdvRunTest, AnIncidentVisitLastsOneFight) {
    saveAndReopen(CDbExt::ADV_MAP_LVL, 108);
    Advanture::login();
    ASSERT_EQ(MapAdventure::map_obj()->index, 108);
    MapIncident::inst()->change(1001, rt::Value(1));
    auto* map = dynamic_cast<MapAdventure*>(Advanture::selected().get());
    ASSERT_NE(map, nullptr);
    // A win, then the incident draw lands on the trainer's trial.
    rt::scriptRandom({0.0, 0.0, 0.999});  // coins, material, incident
    map->endFight(true, AdvFightInfo{});
    ASSERT_EQ(MapAdventure::map_obj()->index, 10001);
    EXPECT_EQ(MapAdventure::incident_cache()->index, 108);
    EXPECT_EQ(map->sub_type, "f6");
    // The one fight there, lost: back on the remembered map all the same.
    map->endFight(false, AdvFightInfo{});
    EXPECT_EQ(MapAdventure::map_obj()->index, 108);
    EXPECT_EQ(MapAdventure::incident_cache(), nullptr);
    // The event map was never saved.
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_MAP_LVL), 108);
}

TEST_F(AdvRunTest, TicksRunFightsToTheirEnd) {
    Advanture::login();
    const int32_t gold0 = Global::gold();
    int32_t fights = Global::fight_count;
    // Enough ticks for several fights on the first map.
    for (int i = 0; i < 2000 && Global::fight_count < fights + 3; ++i) {
        clock->advance(600);
        Advanture::fightLogic();
    }
    EXPECT_GE(Global::fight_count, fights + 3);
    EXPECT_GT(Global::gold(), gold0);
    EXPECT_GT(Advanture::count_plug()->total_fight, 0);
    // The enemies asked for never pass four, and are named by position.
    for (const BaseRole* e : Advanture::enemy_list()) EXPECT_LE(e->nickname.back(), '4');
}

// One count, of the running mode, zeroed at every switch: a dojo climb that
// ends in its ten lost fights leaves nothing in the figures the map shows
// afterwards, which hold the map's own fights only.
TEST_F(AdvRunTest, AfterADojoClimbTheMapsFiguresHoldTheMapsFightsOnly) {
    Advanture::login();
    const auto tick = [this] {
        clock->advance(600);
        Advanture::fightLogic();
    };
    const auto winOnTheMap = [&](int32_t wins) {
        const int32_t goal = Global::fight_count + wins;
        for (int i = 0; i < 5000 && Global::fight_count < goal; ++i) tick();
        ASSERT_EQ(Global::fight_count, goal);
    };
    winOnTheMap(3);
    ASSERT_EQ(Advanture::count_plug()->win_rate(), 100) << "a new party wins on its first map";

    // A floor far above the party: each fight is lost, the tenth sends it back.
    TowerAdvanture::set_cur_level(399, false);
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_TOWER);
    for (int i = 0; i < 200 && Advanture::cur_type() != Advanture::ADV_TYPE_TOWER; ++i) tick();
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_TOWER);
    // While it runs, the screens show the dojo's figures: ten losses, no
    // experience.
    int32_t dojoFights = 0;
    std::string dojoText;
    for (int i = 0; i < 20000 && Advanture::cur_type() == Advanture::ADV_TYPE_TOWER; ++i) {
        dojoFights = Advanture::count_plug()->total_fight;
        dojoText = MapScreenModel::fightSpeedText();
        tick();
    }
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
    EXPECT_EQ(dojoFights, 10);
    EXPECT_EQ(dojoText, "经验: 0 /小时\n胜率：0%");
    EXPECT_EQ(TowerAdvanture::cur_level(), 399) << "no floor was won";

    // Back on the map: nothing counted yet, then its wins alone.
    const AdvCount* count = Advanture::count_plug();
    EXPECT_EQ(count->round, 0);
    EXPECT_EQ(count->total_fight, 0);
    EXPECT_EQ(MapScreenModel::fightSpeedText(), "经验: 0 /小时\n胜率：0%");
    const int32_t wins0 = Global::fight_count;
    winOnTheMap(4);
    EXPECT_EQ(count->win_fight, Global::fight_count - wins0);
    EXPECT_EQ(count->total_fight, count->win_fight);
    EXPECT_EQ(count->win_rate(), 100);
    EXPECT_GT(count->exp_speed(), 0);
    EXPECT_EQ(MapScreenModel::fightSpeedText(),
              "经验: " + StringUtlMine::money(count->exp_speed()) + " /小时\n胜率：100%");
}

}  // namespace

// A tag item becomes a piece of equipment of the map's level in the bag: the
// colour is drawn from int((level + 650) x r), the piece's level is
// int(level / 40 + 1); a full bag loses the drop.
TEST_F(AdvRunTest, ATagItemDropsAPieceOfTheMapsLevelIntoTheBag) {
    CEquipForge::classInit();  // names of the pieces, built at start-up
    GameDb::eqpDb->checkTable();
    Bag::init(rt::Value::array());  // an empty bag of the player's capacity
    auto* drop = DropItemsPlug::getInst();
    struct Case {
        int32_t mapLvl;
        double colorRoll;
        int32_t glvl;
        int32_t color;
    };
    for (const Case& c : {Case{0, 0.999, 1, 1}, Case{0, 0.5, 1, 0}, Case{120, 0.999, 4, 2}}) {
        Bag::data.ref().clear();
        DropMapRef m{1, c.mapLvl};
        rt::seedRandom(7);
        rt::scriptRandom({c.colorRoll});
        drop->_dropItems(CItem::ITAG_EQUIP, &m, 1);
        ASSERT_EQ(Bag::data.ref().size(), 1u) << c.mapLvl;
        EXPECT_EQ(Bag::data.ref()[0]->glvl(), c.glvl) << c.mapLvl;
        EXPECT_EQ(Bag::data.ref()[0]->color(), c.color) << c.mapLvl << " " << c.colorRoll;
    }
    // A totem tag item gives a totem-ring piece; the count is not used.
    Bag::data.ref().clear();
    DropMapRef z{1, 10};
    drop->_dropItems(CItem::ITAG_EQUIP_TOT_2, &z, 5);
    EXPECT_EQ(Bag::data.ref().size(), 1u);
    // A full bag: nothing is made.
    while (Bag::avail()) {
        DropMapRef f{1, 0};
        drop->_dropItems(CItem::ITAG_EQUIP, &f, 1);
    }
    const size_t full = Bag::data.ref().size();
    rt::scriptRandom({0.5});
    DropMapRef f{1, 0};
    drop->_dropItems(CItem::ITAG_EQUIP, &f, 1);
    EXPECT_EQ(Bag::data.ref().size(), full);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 1u);  // no draw for a drop that is lost
}
