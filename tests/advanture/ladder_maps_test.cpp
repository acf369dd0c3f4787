// The ladder maps with pinned random draws: the boss caves' team, floor
// strengths, floor drops, clearing text and title; the egg maps' blueprints
// and healing; the poison land's hit rules and clearing rewards; the totem-03
// map's shared enemy record and its twentieth-floor blueprint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/XGameDbMaterial.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/map/BossMapAdvanture.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/map/MapLadderPets.h"
#include "mod/advanture/map/MapMst.h"
#include "mod/advanture/map/MapTotem03Advanture.h"
#include "mod/advanture/map/PoisonLandAdvanture.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/log/Log.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillCommon.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

// What the ladder maps asked of the pets; blueprints are bare records (no
// draws of their own, nothing saved), so the maps' draws stay scripted.
struct RecordingPets : MapLadderPets::Service {
    struct Egg {
        int32_t id, colour, lvl, exp;
    };
    struct Stone {
        rt::Value records;
        bool flag;
        int32_t quality;
    };
    bool room = true;
    std::vector<Egg> eggs;
    std::vector<Stone> stones;
    std::vector<int32_t> saved;  // extra-skill levels of the saved blueprints

    bool petsBagAval() override { return room; }
    std::shared_ptr<VPetEgg> createEgg(int32_t id, int32_t colour, int32_t lvl, int32_t exp) override {
        eggs.push_back({id, colour, lvl, exp});
        if (colour < 2 || !CPetEgg::pet_egg().count(id)) return nullptr;
        auto egg = std::make_shared<VPetEgg>();
        egg->color = std::min(colour, 5);
        egg->lvl(lvl);
        egg->exp(exp);
        return egg;
    }
    void saveEgg(VPetEgg& egg) override { saved.push_back(egg.gIdx.v() >> 3); }
    void createStonePet(const rt::Value& records, bool flag, int32_t quality) override {
        stones.push_back({records, flag, quality});
    }
};

class LadderTest : public advtest::AdvTest {
protected:
    void SetUp() override {
        AdvTest::SetUp();
        CPetEgg::classInit();
        makePlayer();
        pets = std::make_shared<RecordingPets>();
        MapLadderPets::service = pets;
        Log::msg.clear();
    }
    // Wins until the floor is reached (the draws of those wins are the
    // seed's).
    static void climbTo(BossMapAdvanture& sub, int32_t floor) {
        for (int i = 0; i < 100 && sub.lvl() != floor; ++i) sub.endFight(true, AdvFightInfo{});
        ASSERT_EQ(sub.lvl(), floor);
    }
    // The ladder's own log lines (the coins' lines left out).
    static std::vector<std::string> ladderLog() {
        std::vector<std::string> out;
        for (const std::string& m : Log::msg)
            if (m.rfind("<font", 0) != 0) out.push_back(m);
        return out;
    }
    static std::string lastLog() {
        std::vector<std::string> l = ladderLog();
        return l.empty() ? std::string() : l.back();
    }
    static size_t skillCount(const BaseRole& r) {
        return r.skills_nor.size() + r.skill_arr.size() + r.skill_lazy.size();
    }
    std::shared_ptr<RecordingPets> pets;
};

// ---- boss caves -------------------------------------------------------------------

// Map 215 (level 10, elite mark 7, strength 14.2): the same four species on
// every floor; the strength grows by 1.3 every five floors and the floor
// adds to the level.
TEST_F(LadderTest, CaveTeamAndStrengthByFloor) {
    BossMapAdvanture cave;
    cave.startMap(CMap::getMapObj(215));
    EXPECT_EQ(cave.max_lvl(), 10);
    struct Case {
        int32_t floor;
        double factor;
    };
    const int32_t species[] = {44, 51, 22, 12};
    for (const Case& c : {Case{1, 1.0}, Case{4, 1.0}, Case{5, 1.3}, Case{9, 1.3}, Case{10, 1.3 * 1.3}}) {
        climbTo(cave, c.floor);
        ASSERT_EQ(cave.lvl(), c.floor);
        const int32_t step = c.floor / 5;
        for (int32_t i = 0; i < 4; ++i) {
            auto m = std::dynamic_pointer_cast<MapMst>(cave.getEnermy(i));
            ASSERT_NE(m, nullptr) << c.floor << "/" << i;
            auto plain = MapMst::getNewInst(10, species[i], 7, 14.2 * c.factor, c.floor, true);
            EXPECT_EQ(m->mid(), species[i]);
            EXPECT_EQ(m->lvl(), 10 + c.floor) << c.floor;
            EXPECT_EQ(m->hp(), plain->hp()) << c.floor << "/" << i;
            EXPECT_EQ(m->atk(), plain->atk()) << c.floor << "/" << i;
            EXPECT_EQ(m->mp(), 1000);
            if (i % 2 == 1) {
                EXPECT_EQ(skillCount(*m), 0u) << "skill set 0 gives no boss skills";
            } else {
                // Set 504: skill 34 at 13 and skill 3 at 5, each raised by the step.
                std::vector<int32_t> levels;
                for (auto* list : {&m->skills_nor, &m->skill_arr, &m->skill_lazy})
                    for (auto& s : *list) levels.push_back(s->lvl());
                std::vector<int32_t> want;
                for (auto [id, lvl] : {std::pair{34, 13}, std::pair{3, 5}})
                    if (VSkillData::classState(id) == VSkillData::ClassState::Built)
                        want.push_back(VSkillData::getMstSkill(id, lvl + step)->lvl());
                std::sort(levels.begin(), levels.end());
                std::sort(want.begin(), want.end());
                EXPECT_EQ(levels, want) << c.floor;
            }
            m->shutDown();
            plain->shutDown();
        }
        EXPECT_EQ(cave.getEnermy(4), nullptr);
    }
}

// Boss skill sets name skills that only the monster-skill registry holds
// (31001, 31002, 31006, 67) beside main-registry ones: every valid id
// reaches the monster, each level raised by the step and capped at 100.
TEST_F(LadderTest, BossSkillSetsKeepEveryValidSkill) {
    struct Case {
        std::vector<int32_t> list;
        int32_t step;
        std::vector<std::pair<int32_t, int32_t>> want;  // (id, level), sorted
    };
    const Case cases[] = {
        {*CBossSkill::common_skill(1101), 2, {{31006, 7}}},
        {*CBossSkill::common_skill(1123), 5, {{31006, 100}}},
        {*CBossSkill::common_skill(801), 0, {{31002, 1}}},
        {*CBossSkill::common_skill(521), 1, {{27, 16}, {102, 21}, {31001, 16}}},
        {{67, 3, 999999, 4}, 0, {{67, 3}}},  // an id no registry has adds nothing
    };
    for (const Case& c : cases) {
        auto m = MapMst::getNewInst(10, 44, 7, 1.0, 0, true);
        ASSERT_NE(m, nullptr);
        MapAdvBSubBase::_addSkillArr(m.get(), &c.list, c.step);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (auto* list : {&m->skills_nor, &m->skill_arr, &m->skill_lazy})
            for (auto& s : *list) got.emplace_back(s->type, s->lvl());
        if (m->_cure_skill) got.emplace_back(m->_cure_skill->type, m->_cure_skill->lvl());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.want) << c.list[0];
        m->shutDown();
    }
}

// Floor 5 drops pair 1 when 10000 x r passes its threshold 1, floor 10
// pair 2 past 1000; the top floor's win starts the ladder again.
TEST_F(LadderTest, CaveFloorDropsClearingTextAndTitle) {
    struct Case {
        int32_t floor;
        double roll;
        const ItemObject* item;
        int32_t got;
    };
    const Case cases[] = {
        {5, 0.0001, CItem::ITEM_MAT_SOUL_GROUND1, 0},   // r = 1: not above the threshold
        {5, 0.00011, CItem::ITEM_MAT_SOUL_GROUND1, 1},  // r = 1.1
        {10, 0.1, CItem::ITEM_MAT_SOUL_GROUND2, 0},
        {10, 0.10001, CItem::ITEM_MAT_SOUL_GROUND2, 1},
    };
    for (const Case& c : cases) {
        Material::init(rt::Value::array());
        BossMapAdvanture cave;
        cave.startMap(CMap::getMapObj(215));
        climbTo(cave, c.floor);
        Material::init(rt::Value::array());
        EXPECT_EQ(cave.map_name(), "[BOSS] 苍绿洞窟" + std::to_string(c.floor) + " / 10层");
        rt::scriptRandom({c.roll, 0.9, 0.9});
        const bool closed = cave.endFight(true, AdvFightInfo{});
        EXPECT_GE(Material::getItemNum(c.item), c.got) << c.floor << " " << c.roll;
        if (!c.got) {
            EXPECT_EQ(Material::getItemNum(c.item), 0) << c.floor << " " << c.roll;
        }
        if (c.floor == 10) {
            EXPECT_TRUE(closed);
            EXPECT_EQ(lastLog(), "通关,从1层开始");
            EXPECT_EQ(cave.lvl(), 1);
            EXPECT_EQ(cave.map_name(), "[BOSS] 苍绿洞窟1 / 10层");
        } else {
            EXPECT_FALSE(closed);
            EXPECT_EQ(lastLog(), "挑战成功,进入6层");
        }
    }
    // Floors that are no multiple of five draw nothing for materials: the
    // one draw of the win is the stone coins'.
    BossMapAdvanture cave;
    cave.startMap(CMap::getMapObj(215));
    Global::_gold.v(0);
    rt::scriptRandom({0.5});
    EXPECT_FALSE(cave.endFight(true, AdvFightInfo{}));
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    EXPECT_EQ(Global::gold(), 60);  // int(0.5 x 100 + 10)
    EXPECT_EQ(lastLog(), "挑战成功,进入2层");
}

// Every win of a cave, poison-land or egg-map floor tells bound screens to
// re-read the mode (its title changed); a loss does not.
TEST_F(LadderTest, WinsAnnounceTheModesNewTitle) {
    int notices = 0;
    rt::Handler h = rt::Handler::fn([&notices] { ++notices; });
    DgBindingUtils::bindSetter(h, &Advanture::statics(), "cur_type");
    BossMapAdvanture cave;
    cave.startMap(CMap::getMapObj(215));
    MapEggAdvanture egg;
    egg.startMap(CMap::getMapObj(217));
    PoisonLandAdvanture poi;
    poi.startMap(CMap::getMapObj(1101));
    for (BossMapAdvanture* sub : {&cave, static_cast<BossMapAdvanture*>(&egg), static_cast<BossMapAdvanture*>(&poi)}) {
        notices = 0;
        sub->endFight(true, AdvFightInfo{});
        EXPECT_EQ(notices, 1);
        sub->endFight(false, AdvFightInfo{});
        EXPECT_EQ(notices, 1);
    }
    DgBindingUtils::unbindSetter(h, &Advanture::statics(), "cur_type");
}

TEST_F(LadderTest, ALossSendsTheCaveBackToFloorOne) {
    BossMapAdvanture cave;
    cave.startMap(CMap::getMapObj(215));
    climbTo(cave, 9);
    Global::_gold.v(0);
    rt::scriptRandom({0.5});
    EXPECT_TRUE(cave.endFight(false, AdvFightInfo{}));
    EXPECT_EQ(rt::scriptedDrawsLeft(), 1u);  // no coins, no drop
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(lastLog(), "战斗挑战失败");
    EXPECT_EQ(cave.lvl(), 1);
    // Entering a map always starts at floor 1 as well.
    climbTo(cave, 4);
    cave.startMap(CMap::getMapObj(216));
    EXPECT_EQ(cave.lvl(), 1);
}

TEST_F(LadderTest, TitlesAndTopFloors) {
    struct Case {
        int32_t map;
        const char* title;
        int32_t top;
    };
    const Case cases[] = {
        {215, "[BOSS] 苍绿洞窟1 / 10层", 10},     {217, "[BOSS] 乌之森1 / 20层", 20},
        {434, "[深海] 漩涡深处1 / 30层", 30},      {428, "[深海] 废弃通道1 / 30层", 30},
        {1101, "Lv.121 初入山谷1 / 20层", 20},      {1102, "Lv.122 蜿蜒石路1 / 30层", 30},
    };
    for (const Case& c : cases) {
        const CMap::MapObj* m = CMap::getMapObj(c.map);
        ASSERT_NE(m, nullptr) << c.map;
        std::unique_ptr<BossMapAdvanture> sub;
        if (m->type == CMap::TYPE_POISON1_EGG)
            sub = std::make_unique<PoisonLandAdvanture>();
        else if (m->type == CMap::TYPE_MID_EGG || m->type == CMap::TYPE_EGG_05)
            sub = std::make_unique<MapEggAdvanture>();
        else
            sub = std::make_unique<BossMapAdvanture>();
        sub->startMap(m);
        EXPECT_EQ(sub->map_name(), c.title);
        EXPECT_EQ(sub->max_lvl(), c.top) << c.map;
    }
    PoisonLandAdvanture poi;
    poi.startMap(CMap::getMapObj(1101));
    climbTo(poi, 3);
    EXPECT_EQ(poi.map_name(), "Lv.121 初入山谷3 / 20层");
    MapTotem03Advanture tot;
    tot.startMap(CMap::getDynamicMapObj(12101));
    EXPECT_EQ(tot.map_name(), "格雷顿秘境1 / 30层");
}

// Caves heal on floors 1, 6, 11 by their floor rule; the full heal owed
// after entering is taken on the next other floor. Egg maps heal on floor
// 1 and take the owed heal there.
TEST_F(LadderTest, HealingBetweenFloors) {
    BossMapAdvanture cave;
    cave.startMap(CMap::getMapObj(215));
    EXPECT_TRUE(cave.heal_plug().force_heal());
    EXPECT_TRUE(cave.enable_auto_cure());
    EXPECT_TRUE(cave.heal_plug().force_heal());  // floor 1's rule leaves it
    climbTo(cave, 2);
    EXPECT_TRUE(cave.enable_auto_cure());  // the owed heal
    EXPECT_FALSE(cave.heal_plug().force_heal());
    climbTo(cave, 3);
    EXPECT_FALSE(cave.enable_auto_cure());
    for (int32_t floor : {6, 11}) {
        cave.startMap(CMap::getMapObj(434));  // 30 floors
        cave.heal_plug().force_heal(false);
        climbTo(cave, floor);
        EXPECT_TRUE(cave.enable_auto_cure()) << floor;
    }

    MapEggAdvanture egg;
    egg.startMap(CMap::getMapObj(217));
    EXPECT_TRUE(egg.enable_auto_cure());
    EXPECT_FALSE(egg.heal_plug().force_heal());  // consumed on floor 1
    EXPECT_TRUE(egg.enable_auto_cure());         // floor 1 heals anyway
    climbTo(egg, 2);
    EXPECT_FALSE(egg.enable_auto_cure());

    // Recovery between fights, none while a full heal is owed; the ladder
    // never waits.
    ExtGlobal::map_mid_hp(10);
    auto p = Global::player.ref();
    p->f_hp_max.v(100);
    p->f_hp(50);
    BossMapAdvanture fresh;
    fresh.startMap(CMap::getMapObj(215));
    EXPECT_FALSE(fresh.waiting());
    EXPECT_EQ(p->f_hp(), 50);
    fresh.heal_plug().force_heal(false);
    EXPECT_FALSE(fresh.waiting());
    EXPECT_EQ(p->f_hp(), 60);
}

// ---- egg maps -----------------------------------------------------------------

// Map 217's list (1700, 10003), (5500, 10001), (8500, 10002): colours by
// floor, the id by the roll. Colour draws: createEggColor(0, 4) reads 0.0
// as 4 and 0.9 as 1.
TEST_F(LadderTest, EggMapBlueprintsByFloorAndRoll) {
    struct Case {
        int32_t floor;
        std::vector<double> draws;  // colour, [extra], id
        int32_t id;
        int32_t colour;
        int32_t extra;
    };
    auto roll = [](int32_t r) { return (r + 0.5) / 10000; };
    const Case cases[] = {
        {10, {0.0, roll(1700)}, 0, 0, 0},
        {10, {0.0, roll(1701)}, 10003, 4, 0},
        {10, {0.0, roll(5500)}, 10003, 4, 0},
        {10, {0.0, roll(5501)}, 10001, 4, 0},
        {10, {0.0, roll(8500)}, 10001, 4, 0},
        {10, {0.0, roll(8501)}, 10002, 4, 0},
        {10, {0.9}, 0, 0, 0},                     // colour 1: nothing more is drawn
        {20, {0.9, roll(9000)}, 10002, 2, 0},     // 1 + 1
        {30, {0.0, roll(9000)}, 10002, 5, 0},     // 3 + 2
        {30, {0.9, roll(9000)}, 10002, 4, 0},     // 3 + 1
        {40, {0.0, 0.99, roll(9000)}, 10002, 5, 3},
        {40, {0.0, 0.0, roll(9000)}, 10002, 5, 0},
        {15, {}, 0, 0, 0},                        // no blueprint floor: no draw
    };
    MapEggAdvanture egg;
    egg.startMap(CMap::getMapObj(217));
    for (const Case& c : cases) {
        pets->eggs.clear();
        rt::scriptRandom(c.draws);
        auto e = egg.dropEgg(c.floor);
        EXPECT_EQ(rt::scriptedDrawsLeft(), 0u) << c.floor;
        if (!c.id) {
            EXPECT_EQ(e, nullptr) << c.floor;
            EXPECT_TRUE(pets->eggs.empty()) << c.floor;
            continue;
        }
        ASSERT_EQ(pets->eggs.size(), 1u) << c.floor;
        EXPECT_EQ(pets->eggs[0].id, c.id) << c.floor;
        EXPECT_EQ(pets->eggs[0].colour, c.colour) << c.floor;
        EXPECT_EQ(pets->eggs[0].lvl, 10);
        EXPECT_EQ(pets->eggs[0].exp, c.extra) << c.floor;
        EXPECT_NE(e, nullptr);
    }
}

TEST_F(LadderTest, EggMapBlueprintGates) {
    MapEggAdvanture egg;
    egg.startMap(CMap::getMapObj(217));
    // A full bag: nothing, and nothing drawn.
    pets->room = false;
    rt::scriptRandom({0.0, 0.5});
    EXPECT_EQ(egg.dropEgg(10), nullptr);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 2u);
    pets->room = true;
    rt::seedRandom(7);
    // Bad luck: one more draw, below 0.35 to pass.
    ExtGlobal::low_lucky = true;
    rt::scriptRandom({0.0, 0.5, 0.35});
    EXPECT_EQ(egg.dropEgg(10), nullptr);
    rt::scriptRandom({0.0, 0.5, 0.3499});
    EXPECT_NE(egg.dropEgg(10), nullptr);
    ExtGlobal::low_lucky = false;
    // Below the auto-eat quality the blueprint is absorbed; its experience
    // (plus one) goes to the next one of its kind that is kept.
    ExtGlobal::auto_eat_low_egg.v(6);
    pets->eggs.clear();
    rt::scriptRandom({0.0, 0.99, 0.5});  // floor 40: colour 5, extra 3, id 10003
    EXPECT_EQ(egg.dropEgg(40), nullptr);
    EXPECT_TRUE(pets->eggs.empty());
    ExtGlobal::auto_eat_low_egg.v(0);
    rt::scriptRandom({0.0, 0.5, 0.5});  // extra 2
    egg.dropEgg(40);
    ASSERT_EQ(pets->eggs.size(), 1u);
    EXPECT_EQ(pets->eggs[0].id, 10003);
    EXPECT_EQ(pets->eggs[0].exp, 2 + 3 + 1);
    // The event map 13001 has a list of its own; a record without one
    // gives none.
    MapEggAdvanture event;
    event.startMap(CMap::getDynamicMapObj(13001));
    rt::scriptRandom({0.0, 0.95});
    auto e = event.dropEgg(10);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(pets->eggs.back().id, 30012);
    MapEggAdvanture cave;
    cave.startMap(CMap::getMapObj(215));
    rt::scriptRandom({0.0, 0.95});
    EXPECT_EQ(cave.dropEgg(10), nullptr);
}

// ---- poison land and totem-03 map ---------------------------------------------------

TEST_F(LadderTest, ValleyHitRules) {
    MapTot03Effect::adv_hit.ref().v(7);
    auto a = std::make_shared<BaseRole>();
    auto b = std::make_shared<BaseRole>();
    auto e1 = std::make_shared<BaseRole>();
    auto e2 = std::make_shared<BaseRole>();
    PoisonLandAdvanture poi;
    poi.startMap(CMap::getMapObj(1101));
    MapTotem03Advanture tot;
    tot.startMap(CMap::getDynamicMapObj(12101));
    for (BossMapAdvanture* sub : {static_cast<BossMapAdvanture*>(&poi), static_cast<BossMapAdvanture*>(&tot)}) {
        a->f_base_hit.v(39);
        b->f_base_hit.v(0);
        e1->f_base_hit.v(0);
        e2->f_base_hit.v(80);
        sub->ready({a.get(), b.get()}, {e1.get(), e2.get()});
        EXPECT_EQ(a->f_base_hit.v(), 46);
        EXPECT_EQ(b->f_base_hit.v(), 7);
        EXPECT_EQ(e1->f_base_hit.v(), 35);
        EXPECT_EQ(e2->f_base_hit.v(), 35);
    }
    // Caves and egg maps leave the hit values alone.
    MapEggAdvanture egg;
    egg.startMap(CMap::getMapObj(217));
    e2->f_base_hit.v(80);
    egg.ready({a.get()}, {e2.get()});
    EXPECT_EQ(e2->f_base_hit.v(), 80);
}

// Stone coins for every win, a blueprint but no material on tenth floors,
// the clearing reward on the top floor.
TEST_F(LadderTest, PoisonLandLadder) {
    struct CountingPoison : PoisonLandAdvanture {
        std::vector<int32_t> eggFloors;
        int32_t clears = 0;
        std::shared_ptr<VPetEgg> dropEgg(int32_t floor) override {
            eggFloors.push_back(floor);
            return PoisonLandAdvanture::dropEgg(floor);
        }
        void winMaxLevel() override {
            ++clears;
            BossMapAdvanture::winMaxLevel();  // the reward is tested apart
        }
    };
    CountingPoison poi;
    poi.startMap(CMap::getMapObj(1101));
    Global::_gold.v(0);
    int32_t gold = 0;
    for (int32_t floor = 1; floor <= 20; ++floor) {
        const bool closed = poi.endFight(true, AdvFightInfo{});
        EXPECT_EQ(closed, floor == 20) << floor;
        EXPECT_GT(Global::gold(), gold) << floor;
        gold = Global::gold();
    }
    EXPECT_EQ(poi.eggFloors, (std::vector<int32_t>{10, 20}));
    EXPECT_TRUE(Material::getArray().empty());
    EXPECT_EQ(poi.clears, 1);
    EXPECT_EQ(poi.lvl(), 1);
    EXPECT_EQ(lastLog(), "通关,从1层开始");
    climbTo(poi, 7);
    EXPECT_TRUE(poi.endFight(false, AdvFightInfo{}));
    EXPECT_EQ(poi.lvl(), 1);
    EXPECT_EQ(lastLog(), "战斗挑战失败");
}

// The cleared ladder: six in ten a piece of the suit, else a crystal-stone
// pet, then a material draw of one (or five when the save's chance hits).
TEST_F(LadderTest, PoisonLandClearingRewards) {
    CEquipForge::classInit();  // names of the pieces, built at start-up
    constexpr int32_t X = 0x10000000;
    struct Case {
        int32_t map;
        std::vector<double> draws;  // branch, then the branch's draws
        int32_t pieces;             // equipment pieces made
        std::vector<std::pair<int32_t, double>> stones;
        int32_t quality;
    };
    const Case cases[] = {
        // Map 1106 (grade 7, suit 4, list "0", "pl" 3): a piece ...
        {1106, {0.5, 0.0, 0.99, 0.0, 0.99}, 1, {}, 0},
        // ... or a stone: 8000 draws 6151 (the pair 7500); level 6.994.
        {1106, {0.6, 0.8, 0.999, 0.5}, 0, {{X + 6151, 6.994}}, 3},
        // One in four a second stone: the same type keeps one stone.
        {1106, {0.6, 0.8, 0.0, 0.2, 0.8}, 0, {{X + 6151, 1.0}}, 3},
        {1106, {0.6, 0.8, 0.0, 0.2, 0.99, 0.5}, 0, {{X + 6151, 1.0}, {X + 6159, 3.0}}, 4},
        // A first roll below every threshold: no pet.
        {1106, {0.6, 0.7}, 0, {}, 0},
        // Map 1114 has only "po": the piece branch gives nothing.
        {1114, {0.5}, 0, {}, 0},
        {1114, {0.6, 0.99, 0.5, 0.5}, 0, {{X + 6144, 2.5}}, 3},  // 9900: the pair 9850
        // Map 1101 has no "po": the stone branch gives nothing.
        {1101, {0.6}, 0, {}, 0},
    };
    Bag::init(rt::Value::array());  // an empty bag of the player's capacity
    for (const Case& c : cases) {
        pets->stones.clear();
        Bag::data.ref().clear();
        PoisonLandAdvanture poi;
        poi.startMap(CMap::getMapObj(c.map));
        rt::scriptRandom(c.draws);
        poi.winMaxLevel();
        EXPECT_EQ(static_cast<int32_t>(Bag::data.ref().size()), c.pieces) << c.map << " " << c.draws[0];
        if (c.pieces) {
            EXPECT_EQ(Bag::data.ref()[0]->glvl(), 7);
        }
        if (c.stones.empty()) {
            EXPECT_TRUE(pets->stones.empty()) << c.map;
            continue;
        }
        ASSERT_EQ(pets->stones.size(), 1u) << c.map;
        const RecordingPets::Stone& st = pets->stones[0];
        EXPECT_FALSE(st.flag);
        EXPECT_EQ(st.quality, c.quality);
        ASSERT_EQ(st.records.length(), c.stones.size());
        for (size_t i = 0; i < c.stones.size(); ++i) {
            EXPECT_EQ(st.records[i]["stype"].toInt32(), c.stones[i].first) << c.map << "/" << i;
            EXPECT_DOUBLE_EQ(st.records[i]["lv"].toNumber(), c.stones[i].second) << c.map << "/" << i;
        }
    }
    // A full equipment bag gives nothing, silently.
    Bag::data.ref().clear();
    while (Bag::avail()) Bag::aquireEquip(EquipLogic::creatEqp(1, 3, 6, 0), false, false);
    const size_t full = Bag::data.ref().size();
    PoisonLandAdvanture poi;
    poi.startMap(CMap::getMapObj(1106));
    rt::scriptRandom({0.5, 0.0, 0.99, 0.0, 0.99});
    poi.winMaxLevel();
    EXPECT_EQ(Bag::data.ref().size(), full);
    rt::seedRandom(7);

    // The material draw: five-fold when 100 x r is below the save's chance.
    ExtGlobal::ex_drop_win_egg_map.ref().v(50);
    struct Count {
        double roll;
        int32_t got;
    };
    for (const Count& c : {Count{0.49, 5}, Count{0.5, 1}}) {
        Material::init(rt::Value::array());
        PoisonLandAdvanture poi;
        poi.startMap(CMap::getMapObj(1101));
        // No stone on 1101; the count roll; 9900 draws 城镇 item; no doubling.
        rt::scriptRandom({0.6, c.roll, 0.99, 0.9, 0.9});
        poi.winMaxLevel();
        EXPECT_EQ(Material::getItemNum(CItem::TOWN_C3), c.got) << c.roll;
    }
}

TEST_F(LadderTest, PoisonLandBlueprintSkillAndExperience) {
    // Map 1107 ("eslv" 15): the skill roll is halved up to floor 20.
    struct Skill {
        int32_t floor;
        int32_t level;
    };
    for (const Skill& c : {Skill{10, 7}, Skill{20, 7}, Skill{30, 14}}) {
        pets->saved.clear();
        PoisonLandAdvanture poi;
        poi.startMap(CMap::getMapObj(1107));
        rt::scriptRandom({0.0, 0.9, 0.999});  // colour, id 30112, skill
        auto e = poi.dropEgg(c.floor);
        ASSERT_NE(e, nullptr) << c.floor;
        EXPECT_EQ(pets->eggs.back().id, 30112);
        EXPECT_EQ(pets->saved, (std::vector<int32_t>{c.level})) << c.floor;
    }
    // The skill roll is made when no blueprint comes, too.
    PoisonLandAdvanture poi;
    poi.startMap(CMap::getMapObj(1107));
    rt::scriptRandom({0.0, 0.5, 0.3, 0.77});
    EXPECT_EQ(poi.dropEgg(10), nullptr);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 1u);
    rt::seedRandom(7);  // drops the scripted draw left
    // Map 1106 has no list: nothing is drawn at all.
    PoisonLandAdvanture none;
    none.startMap(CMap::getMapObj(1106));
    rt::scriptRandom({0.0, 0.9});
    EXPECT_EQ(none.dropEgg(10), nullptr);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 2u);
    rt::seedRandom(7);

    // The poison age effect's t: (t mod 4) > 4r adds t / 4 + 2, else t > 4
    // adds t / 4 + 1; both truncated.
    struct Exp {
        int32_t t;
        std::vector<double> draws;  // after colour, id and skill
        int32_t exp;
    };
    const Exp cases[] = {
        {6, {0.49}, 3}, {6, {0.5}, 2}, {5, {0.2}, 3}, {5, {0.3}, 2}, {4, {0.0}, 0}, {0, {}, 0},
    };
    pets->saved.clear();
    for (const Exp& c : cases) {
        ExtGlobal::setLowData("poi268441596", c.t);
        PoisonLandAdvanture p;
        p.startMap(CMap::getMapObj(1101));  // eslv 3: 0.0 rolls no skill
        std::vector<double> draws{0.0, 0.9, 0.0};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        draws.push_back(0.123);
        rt::scriptRandom(draws);
        auto e = p.dropEgg(10);
        ASSERT_NE(e, nullptr) << c.t;
        EXPECT_EQ(e->exp(), c.exp) << c.t << " " << (c.draws.empty() ? -1 : c.draws[0]);
        // Added experience is saved (no extra skill here: level 0).
        EXPECT_EQ(pets->saved, c.exp ? std::vector<int32_t>{0} : std::vector<int32_t>{}) << c.t;
        pets->saved.clear();
        EXPECT_EQ(rt::scriptedDrawsLeft(), 1u) << c.t;
        rt::seedRandom(7);
    }
}

TEST_F(LadderTest, TotemMapSharesOneEnemyRecord) {
    MapTotem03Advanture tot;
    const CMap::MapObj* m = CMap::getDynamicMapObj(12101);
    tot.startMap(m);
    EXPECT_EQ(tot.sub_type, "m3Xa1");
    EXPECT_EQ(tot.max_lvl(), 30);
    ASSERT_NE(tot.adv_common(), nullptr);
    EXPECT_EQ(tot.adv_common()->reduce_atk.v(), 4000);
    EXPECT_EQ(tot.adv_common()->reduce_crit.v(), 2000);
    // A second start (the map adventure starts a picked map twice) adds
    // nothing.
    tot.startMap(m);
    EXPECT_EQ(tot.adv_common()->reduce_atk.v(), 4000);
    EXPECT_EQ(tot.adv_common()->reduce_crit.v(), 2000);
    const int32_t species[] = {20131, 20131, 145, 20132};
    for (int32_t i = 0; i < 4; ++i) {
        auto e = tot.getEnermy(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->mid(), species[i]);
        EXPECT_EQ(e->skill_common.get(), tot.adv_common().get());
        std::static_pointer_cast<MapMst>(e)->shutDown();
    }
    // The record outlives the monsters that used it.
    EXPECT_EQ(tot.adv_common()->reduce_atk.v(), 4000);
    EXPECT_EQ(tot.getEnermy(4), nullptr);
}

// Map 12101's list (8000, 30011), (9000, 30012). Draws: roll, colour
// (createEggColor(2, 5): 0.0 is 5), extra (0.5 is 1).
TEST_F(LadderTest, TotemMapBlueprints) {
    struct Case {
        int32_t floor;
        int32_t roll;
        int32_t id;
        bool skill;
    };
    const Case cases[] = {
        {20, 7999, 30011, false}, {20, 8000, 0, false},   {20, 8999, 0, false},
        {40, 3999, 30011, true},  {40, 4000, 30012, false}, {40, 8999, 30012, false}, {40, 9000, 0, false},
        {80, 4499, 30012, true},  {80, 4500, 0, false},
    };
    MapTotem03Advanture tot;
    tot.startMap(CMap::getDynamicMapObj(12101));
    for (const Case& c : cases) {
        pets->eggs.clear();
        pets->saved.clear();
        rt::scriptRandom({(c.roll + 0.5) / 10000, 0.0, 0.5});
        auto e = tot.dropEgg(c.floor);
        EXPECT_EQ(rt::scriptedDrawsLeft(), 0u) << c.floor << " " << c.roll;
        if (!c.id) {
            EXPECT_EQ(e, nullptr);
            EXPECT_TRUE(pets->eggs.empty()) << c.floor << " " << c.roll;
            continue;
        }
        ASSERT_EQ(pets->eggs.size(), 1u) << c.floor << " " << c.roll;
        EXPECT_EQ(pets->eggs[0].id, c.id);
        EXPECT_EQ(pets->eggs[0].colour, 5);
        EXPECT_EQ(pets->eggs[0].lvl, 10);
        EXPECT_EQ(pets->eggs[0].exp, 1);
        EXPECT_EQ(pets->saved, c.skill ? std::vector<int32_t>{1} : std::vector<int32_t>{}) << c.floor;
    }
    // A full pet bag is not looked at here, unlike on the egg maps: the
    // draws are made, a low blueprint is absorbed as with room, and the next
    // one kept is handed to the bag with the pooled experience.
    pets->room = false;
    pets->eggs.clear();
    ExtGlobal::auto_eat_low_egg.v(6);
    rt::scriptRandom({0.0, 0.0, 0.5});
    EXPECT_EQ(tot.dropEgg(20), nullptr);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    EXPECT_TRUE(pets->eggs.empty());
    ExtGlobal::auto_eat_low_egg.v(0);
    rt::scriptRandom({0.0, 0.0, 0.5});
    tot.dropEgg(20);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    ASSERT_EQ(pets->eggs.size(), 1u);
    EXPECT_EQ(pets->eggs[0].id, 30011);
    EXPECT_EQ(pets->eggs[0].exp, 1 + 2) << "its own extra and the absorbed blueprint's pool";
}

// A climb of all 30 floors: the blueprint comes once, when the nineteenth
// win reaches floor 20; the top floor's win restarts at floor 1.
TEST_F(LadderTest, TotemMapClimb) {
    struct CountingTotem : MapTotem03Advanture {
        std::vector<int32_t> eggFloors;
        std::shared_ptr<VPetEgg> dropEgg(int32_t floor) override {
            eggFloors.push_back(floor);
            return MapTotem03Advanture::dropEgg(floor);
        }
    };
    CountingTotem tot;
    tot.startMap(CMap::getDynamicMapObj(12101));
    for (int32_t win = 1; win <= 30; ++win) {
        if (win == 19) rt::scriptRandom({0.5, 0.25, 0.0, 0.5});  // coins, then roll 2500, colour, extra
        EXPECT_EQ(tot.endFight(true, AdvFightInfo{}), win == 30) << win;
        if (win == 19) {
            EXPECT_EQ(tot.lvl(), 20);
            ASSERT_EQ(pets->eggs.size(), 1u);
            EXPECT_EQ(pets->eggs[0].id, 30011);
        }
    }
    EXPECT_EQ(tot.eggFloors, (std::vector<int32_t>{20}));
    EXPECT_EQ(tot.lvl(), 1);
    EXPECT_EQ(tot.map_name(), "格雷顿秘境1 / 30层");
}

// ---- the map adventure picks the ladder sub-modes --------------------------------------

TEST_F(LadderTest, TheMapAdventureRunsLadderMapsWithTheirSubModes) {
    MapAdventure adv(nullptr);
    struct Case {
        const CMap::MapObj* map;
        const char* kind;
    };
    const Case cases[] = {
        {CMap::getMapObj(215), "cave"},   {CMap::getMapObj(434), "cave"},   {CMap::getMapObj(217), "egg"},
        {CMap::getMapObj(428), "egg"},    {CMap::getMapObj(1101), "poison"}, {CMap::getDynamicMapObj(12101), "totem"},
    };
    for (const Case& c : cases) {
        adv.set_map_obj(c.map, false);
        MapAdvBSubBase* sub = adv.sub_mode();
        const std::string kind = dynamic_cast<PoisonLandAdvanture*>(sub)    ? "poison"
                                 : dynamic_cast<MapTotem03Advanture*>(sub) ? "totem"
                                 : dynamic_cast<MapEggAdvanture*>(sub)     ? "egg"
                                 : dynamic_cast<BossMapAdvanture*>(sub)    ? "cave"
                                                                          : "other";
        EXPECT_EQ(kind, c.kind) << c.map->index;
        EXPECT_FALSE(adv.enable_catch) << c.map->index;
        EXPECT_NE(adv.getEnermy(0), nullptr) << c.map->index;
        EXPECT_EQ(adv.map_name(), sub->map_name());
    }
}


// ---- a climb through the controller -------------------------------------------------

// A strong party climbs map 215 in real fights, ticked by the controller:
// the title follows the floor, the two floor drops come, the clearing line
// is logged and the next fight is on floor 1 again.
class LadderRunTest : public LadderTest {
protected:
    void SetUp() override {
        LadderTest::SetUp();
        db = openSlot();
        Material::init(GameDb::mtrDb->selectItemsArr());
        rt::Value row = shell2::playerRow(200);
        auto c = [](int32_t v) { return rt::Value(DBValueHelp::encodeInt(v, CDbExt::DMASK_PLY)); };
        row.set("bhp", c(400000));
        row.set("batk", c(60000));
        row.set("bdef", c(20000));
        row.set("bdex", c(5000));
        makePlayer(row);
        MapIncident::inst()->reset();
    }
    void TearDown() override {
        Advanture::resetAll();
        db.reset();
        LadderTest::TearDown();
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(LadderRunTest, ASeededClimbOfABossCave) {
    Advanture::login();
    // The player picks the cave; the switch runs on the next tick, which
    // starts the first fight.
    Advanture::switchAdvantureByType(1, rt::Value(215));
    std::vector<std::string> titles;
    std::vector<int32_t> enemies;
    std::vector<int32_t> levels;
    BossMapAdvanture* cave = nullptr;
    for (int i = 0; i < 20000; ++i) {
        const bool wasRunning = Fight::round_flag() > 0;
        clock->advance(600);
        Advanture::fightLogic();
        if (!cave) {
            auto* map = dynamic_cast<MapAdventure*>(Advanture::selected().get());
            ASSERT_NE(map, nullptr);
            ASSERT_EQ(MapAdventure::map_obj()->index, 215);
            cave = dynamic_cast<BossMapAdvanture*>(map->sub_mode());
            ASSERT_NE(cave, nullptr);
        }
        if (!wasRunning && Fight::round_flag() > 0) {
            titles.push_back(Advanture::map_name());
            enemies.push_back(static_cast<int32_t>(Advanture::enemy_list().size()));
            levels.push_back(Advanture::enemy_list()[0]->lvl());
        }
        const std::vector<std::string> log = ladderLog();
        if (!log.empty() && log.back() == "通关,从1层开始") break;
    }
    const int32_t fights = static_cast<int32_t>(titles.size());
    const std::vector<std::string> log = ladderLog();
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(log.back(), "通关,从1层开始") << "the party lost: " << log.back();
    // Ten fights, one per floor, none lost.
    ASSERT_EQ(fights, 10);
    for (int32_t f = 1; f <= 10; ++f) {
        EXPECT_EQ(titles[f - 1], "[BOSS] 苍绿洞窟" + std::to_string(f) + " / 10层");
        EXPECT_EQ(enemies[f - 1], 4);
        EXPECT_EQ(levels[f - 1], 10 + f);  // the floor adds to the map's level
    }
    for (int32_t f = 2; f <= 10; ++f)
        EXPECT_NE(std::find(log.begin(), log.end(), "挑战成功,进入" + std::to_string(f) + "层"), log.end()) << f;
    EXPECT_EQ(std::count(log.begin(), log.end(), "战斗挑战失败"), 0);
    EXPECT_EQ(cave->lvl(), 1);
    EXPECT_EQ(Advanture::map_name(), "[BOSS] 苍绿洞窟1 / 10层");
    // This seed's floor drops: floor 5's (r above 1) and floor 10's (r above 1000).
    EXPECT_GE(Material::getItemNum(CItem::ITEM_MAT_SOUL_GROUND1), 1);
    EXPECT_GE(Material::getItemNum(CItem::ITEM_MAT_SOUL_GROUND2), 1);
    // The clear let the map adventure run its incident step; no incident is
    // unlocked, so the party stays.
    EXPECT_EQ(MapAdventure::map_obj()->index, 215);
}


}  // namespace
