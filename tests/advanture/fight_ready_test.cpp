// Fight preparation: the routine and environment mark chosen per mode and
// map, the fight copies of each routine, the ride pet, the clamps and the
// two cure rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdvFixture.h"
#include "mod/advanture/AdvFightReady.h"
#include "mod/advanture/boss/BossAdditionAttr.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/BaseRole.h"
#include "mod/pet/RiderEffect.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillCommon.h"

using namespace tw;
using advtest::AdvTest;

namespace {

// Sets the base values alone and leaves the f_ fight values for fightReady to derive. The hp and
// mp given here are the base of the fight maxima; defence and dexterity stay at 10 so they don't
// vary between cases.
std::shared_ptr<BaseRole> readyFighter(int32_t hp, int32_t mp, int32_t atk) {
    auto r = std::make_shared<BaseRole>();
    r->hp(hp);
    r->mp(mp);
    r->atk(atk);
    r->def(10);
    r->dex(10);
    return r;
}

using R = AdvFightReady::Routine;

// The sub type is matched as a whole string: "T03X" picks Land03TX while "T03X2" falls back to
// Normal. Type 101 picks the same routines as type 1 but sets no mark. Types 3 and 99 stay Normal
// whatever the sub type is, and type 4 is Boss even with an empty one.
TEST_F(AdvTest, RoutineAndMarkByModeAndMap) {
    struct Case {
        int32_t type;
        const char* sub;
        R routine;
        int32_t mark;
    };
    const Case cases[] = {
        {1, "f1", R::Normal, 0},        {1, "f6", R::Normal, 0},      {1, "T03X2", R::Normal, 0},
        {1, "", R::Normal, 0},          {1, "f4", R::Boss, 0},        {1, "f5", R::Boss, 0},
        {1, "N05", R::Land05, 3001},    {1, "CA05", R::Land05, 3001}, {1, "PX1E", R::PoiLandX1, 3003},
        {1, "PX1N", R::PoiLandX1, 3003}, {1, "T03X", R::Land03TX, 3002}, {101, "N05", R::Land05, 0},
        {101, "f4", R::Boss, 0},        {101, "f1", R::Normal, 0},    {3, "", R::Normal, 3004},
        {3, "N05", R::Normal, 3004},    {4, "", R::Boss, 0},          {99, "f4", R::Normal, 0},
    };
    // One instance runs through the whole table, so each setAdvType must replace both results of
    // the case before: "N05" under type 101 has to bring the 3002 left by "T03X" back to 0.
    AdvFightReady f;
    for (const Case& c : cases) {
        f.setAdvType(c.type, c.sub);
        EXPECT_EQ(f.routine(), c.routine) << c.type << " " << c.sub;
        EXPECT_EQ(f.mst_type_tag(), c.mark) << c.type << " " << c.sub;
    }
}

// Without setAdvType the call returns false and must not touch the fighter, so the fight maximum
// stays 0 although the base hp is 100.
TEST_F(AdvTest, NothingIsPreparedBeforeAModeIsSet) {
    AdvFightReady f;
    auto a = readyFighter(100, 10, 5);
    EXPECT_FALSE(f.fightReady(true, {a.get()}, {}));
    EXPECT_EQ(a->f_hp_max.v(), 0);
}

// Expected values by case: 10 - 50 = -40 attack for "f1"; the same -40 is raised to 0 for "PX1N",
// whose mana is 600 - 800 = -200; "N05" gives 600 - 1000 = -400 and 1500 - 1000 = 500.
TEST_F(AdvTest, FightCopiesAndClamps) {
    struct Case {
        const char* sub;
        int32_t mp, atk, reduceAtk;
        int32_t fMpMax, fAtk;
    };
    const Case cases[] = {
        {"f1", 600, 10, 50, 600, -40},  // the normal routine leaves a negative attack
        {"PX1N", 600, 10, 50, -200, 0},  // poison: attack raised to 0, 800 mana taken (-200 stays)
        {"N05", 600, 10, 0, -400, 10},   // land-05: 1000 mana taken (-400 stays)
        {"N05", 1500, 10, 0, 500, 10},  // (attack: plus the sea's flat bonus)
    };
    for (const Case& c : cases) {
        AdvFightReady f;
        f.setAdvType(1, c.sub);
        auto a = readyFighter(100, c.mp, c.atk);
        auto e = readyFighter(50, 0, 1);
        auto red = CSkillCommon::getInst();
        red->reduce_atk.v(c.reduceAtk);
        // The reduction hangs on the enemy's record but lowers the attack of the opposing side.
        e->skill_common = red;
        ASSERT_TRUE(f.fightReady(true, {a.get()}, {e.get()}));
        EXPECT_EQ(a->f_mp_max.v(), c.fMpMax) << c.sub;
        // Auto cure fills mana to the maximum even when that maximum is negative.
        EXPECT_EQ(a->f_mp(), a->f_mp_max.v()) << c.sub;
        const bool sea = std::string(c.sub) == "N05";
        EXPECT_EQ(a->f_atk.v(), c.fAtk + (sea ? AttrCenter::getInst()->land05_attr().atk() : 0)) << c.sub;
        EXPECT_EQ(a->f_team_id(), 1);
        EXPECT_EQ(e->f_team_id(), -1);
        EXPECT_EQ(e->f_hp(), 50);
        // The enemy is full at 50, so this is no filled share: it equals one percent of its hp, 50
        // / 100.
        EXPECT_EQ(e->f_hp_percent, 0.5);
        EXPECT_EQ(a->f_enmity_add.v(), 100);
        red->reduce_atk.v(0);
    }
    // Without auto cure the mana is lowered to the negative maximum as well.
    for (const char* sub : {"N05", "PX1N"}) {
        AdvFightReady f;
        f.setAdvType(1, sub);
        auto a = readyFighter(100, 600, 10);
        // The current 300 lies above both resulting maxima (-400 and -200), so the clamp has to
        // act, and it doesn't stop at 0.
        a->f_mp(300);
        auto e = readyFighter(50, 0, 1);
        ASSERT_TRUE(f.fightReady(false, {a.get()}, {e.get()}));
        EXPECT_EQ(a->f_mp(), a->f_mp_max.v()) << sub;
        EXPECT_LT(a->f_mp(), 0) << sub;
    }
}

TEST_F(AdvTest, BaseHitAndMarksOnBothSides) {
    struct Case {
        int32_t type;
        const char* sub;
        int32_t hit, mark;
    };
    for (const Case& c : {Case{1, "f1", 6, 0}, Case{1, "N05", 10, 3001}, Case{1, "PX1E", 38, 3003},
                          Case{1, "T03X", 38, 3002}, Case{3, "", 6, 3004}}) {
        AdvFightReady f;
        f.setAdvType(c.type, c.sub);
        // 2000 mana stays positive even after land-05 takes its 1000.
        auto a = readyFighter(100, 2000, 10);
        auto e = readyFighter(100, 0, 10);
        f.fightReady(true, {a.get()}, {e.get()});
        EXPECT_EQ(a->f_base_hit.v(), c.hit) << c.sub;
        // Enemies always take the normal routine.
        EXPECT_EQ(e->f_base_hit.v(), 6) << c.sub;
        // Mode 1 with "f1" has mark 0, and that too is counted under key 0, so the map holds one
        // entry in every case and at() finds it. The enemy gets the same mark although its routine
        // differs.
        EXPECT_EQ(a->buff_state_count.size(), 1u);
        EXPECT_EQ(a->buff_state_count.at(c.mark), 1);
        EXPECT_EQ(e->buff_state_count.at(c.mark), 1);
    }
}

TEST_F(AdvTest, CureRules) {
    AdvFightReady f;
    f.setAdvType(1, "f3");
    auto a = readyFighter(80, 0, 1);
    auto b = readyFighter(80, 0, 1);
    auto e = readyFighter(60, 0, 1);
    // Current hp is set before the call because the rules start from it: one fighter below its
    // maximum of 80, one above it, and an enemy nearly dead.
    a->f_hp(50);
    b->f_hp(100);
    e->f_hp(1);
    f.fightReady(false, {a.get(), b.get()}, {e.get()});
    EXPECT_EQ(a->f_hp(), 50);  // nothing healed
    EXPECT_EQ(b->f_hp(), 80);  // lowered to the new maximum
    EXPECT_EQ(e->f_hp(), 60);  // enemies start full
    // The mode set above still holds, so a second preparation needs no new setAdvType; auto cure
    // alone changes the outcome from 50 to 80.
    f.fightReady(true, {a.get()}, {e.get()});
    EXPECT_EQ(a->f_hp(), 80);
}

TEST_F(AdvTest, BossAndTotemRoutines) {
    // Boss: (own + growth) x (1 + bonus %), reductions after the percentage.
    BaseAttr& boss = *BossAdditionAttr::getInst();
    boss.atk(50);
    boss.hp(10);
    AdvFightReady f;
    f.setAdvType(4, "");
    auto a = readyFighter(1000, 0, 200);
    auto e = readyFighter(10, 0, 1);
    auto red = CSkillCommon::getInst();
    red->reduce_atk.v(30);
    e->skill_common = red;
    f.fightReady(true, {a.get()}, {e.get()});
    // 200 x 1.5 = 300, less 30 is 270. Taking the reduction first would give 170 x 1.5 = 255.
    EXPECT_EQ(a->f_atk.v(), 200 * 3 / 2 - 30);
    EXPECT_EQ(a->f_hp_max.v(), 1100);
    // Enemies take the normal routine: no boss bonus.
    EXPECT_EQ(e->f_hp_max.v(), 10);
    // The shared bonus would otherwise carry over into later fights.
    boss.reset();
    red->reduce_atk.v(0);
    // T03X: flat bonus on hp and attack, mana untouched.
    AdvFightReady t;
    t.setAdvType(1, "T03X");
    const BaseAttr& x = AttrCenter::getInst()->land03x_attr();
    auto b = readyFighter(1000, 70, 200);
    // An empty enemy side is accepted and the party is still prepared.
    t.fightReady(true, {b.get()}, {});
    EXPECT_EQ(b->f_hp_max.v(), 1000 + x.hp());
    EXPECT_EQ(b->f_atk.v(), 200 + x.atk());
    EXPECT_EQ(b->f_mp_max.v(), 70);
}

TEST_F(AdvTest, RidingPlayer) {
    auto p = makePlayer();
    auto pet = makePet();
    p->ride_pet = pet;
    p->rider_effect->reset();
    p->atk(1000);
    pet->atk(301);
    // The 850 expected below rests on this ratio, so the test stops here if the rider effect gives
    // another.
    ASSERT_DOUBLE_EQ(p->rider_effect->add_atk(), 0.7);
    AdvFightReady f;
    f.setAdvType(1, "f1");
    auto e = readyFighter(10, 0, 1);
    f.fightReady(true, {p.get()}, {e.get()});
    // The rider keeps 1000 x 0.7 = 700; the other 150 is half the pet's 301, cut down from 150.5.
    // The odd attack makes the truncation visible.
    EXPECT_EQ(p->f_atk.v(), 850);
    // The fight copy takes the pet's shown id, show_mid().
    EXPECT_EQ(p->f_ride_mid, pet->show_mid());
    // The pet's hp counts at 0.7, a larger share than its attack, and the sum is truncated once at
    // the end, not part by part.
    EXPECT_EQ(p->f_hp_max.v(),
              static_cast<int32_t>(p->hp() * p->rider_effect->add_hp() + pet->hp() * 0.7));
    p->ride_pet.reset();
}

}  // namespace
