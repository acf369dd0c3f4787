// The active skill families: attribute skills, multi-hit, sweep, loyalty
// strike and stuns, poison skills and resistance, cure and drain, auras and
// element raises. Numbers come from the skills' own rules; chances are
// checked against their closed forms over 100,000 seeded draws.
#include <cmath>

#include "mod/base/VBuffData.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/SAttackSkills.h"
#include "mod/skill/SAttrSkills.h"
#include "mod/skill/SAuraSkills.h"
#include "mod/skill/SCureSkills.h"
#include "mod/skill/SPoisonSkills.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Builds active skills by id through the skill factories, casts them between small teams and
// checks damage, buffs, restored attributes, log lines and texts. Exact numbers come from scripted
// or seeded draws. Chances are measured by repeating a cast many times and comparing the share
// with the expected one, and such loops must undo each cast's effects before the next. Skills that
// work at the start of a fight are fired through the fighters' lazy skill lists or through apply2.
// The fixture initialises the skill data after the base set-up, before a factory is asked for a
// skill.
class ActiveSkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        VSkillData::init();
    }
    template <class T>
    std::shared_ptr<T> skill(int32_t id, int32_t lvl, bool boss = false) {
        // Boss skills come from a factory of their own, so the caller has to say which one the id
        // belongs to.
        auto s = boss ? VSkillData::getBossSkillInst(id, lvl) : VSkillData::getInst(id, lvl);
        auto t = std::dynamic_pointer_cast<T>(s);
        // Reports the id when the factory gave nothing or another class. The check does not stop
        // the test, and the null pointer is handed on.
        EXPECT_NE(t, nullptr) << id;
        return t;
    }
};


// ---- the rules' numbers ----------------------------------------------------

TEST_F(ActiveSkillTest, MultiHitMultipliersByLevel) {
    struct Row {
        int32_t lvl;
        double hits[3];
    };
    // The rows follow 0.5 + 0.03 x level x (k + 1). At level 10 that is 0.8, 1.1 and 1.4; at level
    // 5 it is 0.65, 0.8 and 0.95.
    for (Row r : {Row{1, {0.53, 0.56, 0.59}}, Row{10, {0.8, 1.1, 1.4}}, Row{5, {0.65, 0.8, 0.95}}}) {
        auto s = skill<SAttackMult>(61, r.lvl);
        for (int k = 0; k < 3; ++k) {
            // The multiplier depends on the current hit's number, which a cast advances itself;
            // here it is set by hand and put back to 0 afterwards.
            s->_atk_tick = k;
            EXPECT_NEAR(s->atk(), r.hits[k], 1e-12) << r.lvl << " hit " << k;
        }
        s->_atk_tick = 0;
    }
}

TEST_F(ActiveSkillTest, MultiHitStrikesThreeTimesEvenAFallenTargetAndNoneWithoutHits) {
    auto a = plain({.name = "A", .atk = 1000, .dex = 1000});
    auto t = plain({.name = "T", .team = -1, .hp = 100});
    auto s = skill<SAttackMult>(61, 10);
    // One draw per hit, each a damage spread of 0, so the damage is the attack of 1000 times the
    // multiplier.
    rt::scriptRandom({0.0, 0.0, 0.0});
    EXPECT_TRUE(s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    // 800, 1100 and 1400: the first hit fells the target, the others still land.
    auto line = [](int32_t d) {
        return "<font color=\"#33ccff\">A</font> 发动<font color=\"#dd22ff\">3段攻击</font>,对 <font "
               "color=\"#33ccff\">T</font> 造成伤害<font color=\"#ff0000\">" +
               std::to_string(d) + "</font>";
    };
    EXPECT_EQ(fightLines(), (std::vector<std::string>{line(800), line(1100), line(1400)}));
    // The counter has to be back at 0, or the next cast would start with a later hit's multiplier.
    EXPECT_EQ(s->_atk_tick, 0);
    // With no hits the loop has nothing to do: the cast still returns true and writes no line.
    s->_mult.v(0);
    Log::resetAll();
    EXPECT_TRUE(s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    EXPECT_TRUE(fightLines().empty());
}

TEST_F(ActiveSkillTest, SweepTakesFiveTargetsAtItsMultiplier) {
    auto s = VSkillData::getBossSkillInst(67, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tar_num, 5);
    EXPECT_DOUBLE_EQ(s->atk(), 0.9);
    EXPECT_EQ(s->des(), "90%攻击力攻击5目标");
}

TEST_F(ActiveSkillTest, LoyaltyStrikeTurnChanceMatchesItsClosedForm) {
    // The loops cast 100,000 times, and no line of theirs is checked.
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    struct Row {
        int32_t loyalty;  // -1: not a pet
        double chance;
    };
    // At level 3 the chance is 0.0038 per step: loyalty 500 is 50 steps, 0.19, and loyalty 0 is
    // 100 steps, 0.38. At 900 it is 0 already. A fighter that is not a pet counts as 90 steps,
    // 0.342.
    for (Row r : {Row{1000, 0.0}, Row{900, 0.0}, Row{500, 0.19}, Row{0, 0.38}, Row{-1, 0.342}}) {
        std::shared_ptr<BaseRole> a =
            r.loyalty < 0 ? std::make_shared<BaseRole>() : std::make_shared<LoyalRole>(r.loyalty);
        auto s = skill<SAtkJB>(71, 3);
        const RoleList own{a.get()};
        const double got = share(kDraws, [&] {
            // Aimed at itself the strike stops after the turn roll.
            EXPECT_FALSE(s->apply(a.get(), a.get(), own, {}, true));
            // tar_type tells whether the strike turned. The same skill object is used for all
            // draws, so it must be set anew by each cast, or the share would climb towards 1 after
            // the first turn.
            return s->tar_type == -1;
        });
        EXPECT_NEAR(got, r.chance, 0.01) << r.loyalty;
    }
}

TEST_F(ActiveSkillTest, LoyaltyStrikeOnItselfLogsNoNoAndRaisesNothing) {
    auto a = std::make_shared<LoyalRole>(500);
    a->nickname = "P";
    a->f_atk.v(1000);
    a->f_dex.v(400);
    auto s = skill<SAtkJB>(71, 3);
    rt::scriptRandom({0.1});  // 0.1 < 50 x 0.0038: turns on its own side
    EXPECT_FALSE(s->apply(a.get(), a.get(), {a.get()}, {}, true));
    EXPECT_EQ(s->tar_type, -1);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"P触发【NoNo】"}));
    // The strike stops before its raise, so attack and dex show no trace of it.
    EXPECT_EQ(a->f_atk.v(), 1000);
    EXPECT_EQ(a->f_dex.v(), 400);
}

TEST_F(ActiveSkillTest, LoyaltyStrikeRaisesAttackForTheStrikeOnly) {
    // Loyalty 500: v = 50, the attack rises by 3.5 times itself; dex falls by 7/40.
    auto a = std::make_shared<LoyalRole>(500);
    a->nickname = "P";
    a->f_atk.v(1000);
    // Large enough for the fall to be a whole number: 4000 x 7 / 40 = 700, given back after the
    // strike.
    a->f_dex.v(4000);
    auto t = plain({.name = "T", .team = -1, .hp = 100000});
    auto s = skill<SAtkJB>(71, 5);
    rt::scriptRandom({0.9, 0.0});  // no turn; damage spread 0
    EXPECT_TRUE(s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    // (1000 + 3500) x (150 + 50) / 100 = 9000.
    EXPECT_EQ(t->f_hp(), 100000 - 9000);
    EXPECT_EQ(a->f_atk.v(), 1000);
    EXPECT_EQ(a->f_dex.v(), 4000);
}

TEST_F(ActiveSkillTest, StunFailureShareAndRoundsMatchTheirClosedForms) {
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    auto a = plain({.name = "A", .atk = 100, .dex = 1000});
    // Hit points this high outlast all the draws, since they are not refilled between them.
    auto t = plain({.name = "T", .team = -1, .hp = 1 << 30});
    auto s = skill<SStun>(68, 5);
    int rounds[4] = {0, 0, 0, 0};
    const double fails = share(kDraws, [&] {
        const bool landed = s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
        if (landed) {
            // The rounds serve as index: slot 0 is there to show that no stun of zero rounds is
            // given.
            ++rounds[t->buffs.back()->left_round()];
            // A buff is kept both in the list and in the map by kind. Both are emptied, so the
            // next draw starts without a stun.
            t->buffs.clear();
            t->buffs_dic.clear();
        }
        EXPECT_TRUE(t->buffs.empty());
        return !landed;
    });
    EXPECT_NEAR(fails, 0.55, 0.01);
    EXPECT_EQ(rounds[0], 0);
    const double landed = kDraws * (1 - fails);
    // The share is taken of the landed stuns and not of all draws: about 45,000 landed, so about
    // 15,000 for each length.
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(rounds[r] / landed, 1.0 / 3, 0.01) << r;
}

TEST_F(ActiveSkillTest, ShieldStunLandsEvenOnAMiss) {
    auto a = plain({.name = "A", .atk = 100, .dex = 0});
    auto t = plain({.name = "T", .team = -1, .hp = 1000, .dex = 5000});
    auto s = skill<SFighterStun>(92, 2);
    // A single draw is enough: the stun after the missed blow does not depend on chance.
    rt::scriptRandom({0.99});  // the hit test: a miss
    EXPECT_TRUE(s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    ASSERT_EQ(t->buffs.size(), 1u);
    EXPECT_EQ(t->buffs[0]->btype(), CSkill::BTYPE_STUN);
    EXPECT_EQ(t->buffs[0]->left_round(), 2);
    EXPECT_EQ(t->buffs[0]->lvl(), 2);
    // The stun is active as soon as it is added, not from the next round on.
    EXPECT_EQ(t->f_disabled, 1);
}

// ---- attribute skills ------------------------------------------------------

TEST_F(ActiveSkillTest, AttackDexStrikeRestoresItsChangesAndSkipsNonPositiveOnes) {
    struct Row {
        int32_t atk, dex;
    };
    // At level 2 the dex falls by 18 %. For dex 4 that is 0.72, which comes to 0 as a whole
    // number, and attack 0 gives no raise. The changes are skipped there, and all rows end with
    // their starting values.
    for (Row r : {Row{1000, 500}, Row{0, 500}, Row{1000, 4}}) {
        auto a = plain({.name = "A", .atk = r.atk, .dex = r.dex});
        auto t = plain({.name = "T", .team = -1, .hp = 100000});
        auto s = skill<SAttrAtkDex>(21, 2);
        rt::seedRandom(7);
        s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
        EXPECT_EQ(a->f_atk.v(), r.atk);
        EXPECT_EQ(a->f_dex.v(), r.dex);
    }
    EXPECT_DOUBLE_EQ(skill<SAttrAtkDex>(21, 2)->atk(), 1.4);
}

TEST_F(ActiveSkillTest, AttrBuffUsesPanelDefenceWithoutFightDefenceAndNeverGoesBelowZero) {
    auto a = plain({.name = "A", .atk = 1000, .def = 0, .dex = 1000});
    // The fight defence is 0, so the cut is taken from the panel's 800: a quarter is 200.
    a->def(800);
    auto t = plain({.name = "T", .team = -1, .hp = 100000});
    auto s = skill<SAttr>(22, 3);
    rt::seedRandom(3);
    s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
    ASSERT_EQ(a->buffs.size(), 1u);
    auto* b = dynamic_cast<BAttr*>(a->buffs[0].get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->left_round(), 1);
    EXPECT_EQ(a->f_atk.v(), 1000 + 400);  // (5 x 3 + 25) % of 1000
    EXPECT_EQ(a->f_def.v(), 0);           // a quarter of 800 would go below 0

    auto c = plain({.name = "C", .atk = 1000, .def = 400, .dex = 1000});
    auto s2 = skill<SAttr>(22, 1);
    s2->apply(c.get(), t.get(), {c.get()}, {t.get()}, true);
    // Here there is fight defence to cut: 400 - 100 = 300. The attack gains 5 x 1 + 25 = 30 %.
    EXPECT_EQ(c->f_def.v(), 300);
    EXPECT_EQ(c->f_atk.v(), 1300);
}

TEST_F(ActiveSkillTest, SolidRaisesTheWholeSideFallenIncludedAndAddsAgain) {
    Team side;
    side.add(plain({.name = "A", .atk = 100, .dex = 1000}));
    side.add(plain({.name = "B", .atk = 7}));
    // A fallen member has to get the raise as well.
    side.roles[1]->f_die = true;
    // The raise comes from the caster's panel attack: 4 % of 1000 = 40. Taken from the fight
    // attack of 100 it would be 4.
    side.roles[0]->atk(1000);
    auto t = plain({.name = "T", .team = -1, .hp = 100000});
    auto s = skill<SAttrSolid>(23, 1);
    rt::seedRandom(5);
    s->apply(side.list[0], t.get(), side.list, {t.get()}, true);
    EXPECT_EQ(side.roles[0]->f_atk.v(), 140);
    EXPECT_EQ(side.roles[1]->f_atk.v(), 47);
    s->apply(side.list[0], t.get(), side.list, {t.get()}, true);
    // The second cast adds another 40, the same as before, although the caster's fight attack has
    // grown in between.
    EXPECT_EQ(side.roles[1]->f_atk.v(), 87);
}

TEST_F(ActiveSkillTest, WeakenCutsTheEnemySideDefenceNeverBelowZeroCritDefenceBelowZero) {
    auto a = plain({.name = "A", .atk = 100, .dex = 1000});
    Team foes;
    foes.add(plain({.name = "X", .team = -1, .hp = 100000, .def = 0}));
    foes.add(plain({.name = "Y", .team = -1, .hp = 100000, .def = 100}));
    foes.add(plain({.name = "Z", .team = -1, .hp = 100000, .def = 10000}));
    rt::seedRandom(9);
    // One enemy is the target of the blow, but the weakening reaches all three.
    skill<SAttr2>(41, 2)->apply(a.get(), foes.list[2], {a.get()}, foes.list, true);
    EXPECT_EQ(foes.roles[0]->f_def.v(), 0);     // 0 is left alone
    EXPECT_EQ(foes.roles[1]->f_def.v(), 0);     // int(100 - 142) floored at 0
    EXPECT_EQ(foes.roles[2]->f_def.v(), 9660);  // int(10000 - (200 + 140))
    foes.roles[0]->f_crit_def.v(0);
    foes.roles[1]->f_crit_def.v(1000);
    skill<SAttr2>(42, 3)->apply(a.get(), foes.list[2], {a.get()}, foes.list, true);
    // Level 3 takes 10 % of the current value plus 150: 0 becomes -150, and 1000 - 100 - 150 =
    // 750. Unlike defence, this value has no floor at 0.
    EXPECT_EQ(foes.roles[0]->f_crit_def.v(), -150);
    EXPECT_EQ(foes.roles[1]->f_crit_def.v(), 750);
}

// ---- poison ----------------------------------------------------------------

TEST_F(ActiveSkillTest, APoisonFailBuffOfLevel90AlwaysMakesThePoisonSkillsMiss) {
    // The two ids belong to different poison classes, and both have to respect the fail buff.
    for (int32_t id : {1, 93}) {
        auto a = plain({.name = "A", .atk = 1000, .dex = 1000});
        auto t = plain({.name = "T", .team = -1, .hp = 5000});
        t->addBuff(VBuffData::getInst(CSkill::BTYPE_POISON_FAIL, 90));
        auto s = VSkillData::getInst(id, 5);
        rt::seedRandom(11);
        for (int i = 0; i < 1000; ++i) ASSERT_FALSE(s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
        EXPECT_EQ(t->f_hp(), 5000);
        // The skill's base hit raise must be taken back on this early way out too, or it would
        // grow with each failed cast.
        EXPECT_EQ(a->f_base_hit.v(), 0);
        EXPECT_EQ(fightLines().back(), "A毒精灵落空了");
    }
}

TEST_F(ActiveSkillTest, PoisonFailAndResistanceSharesMatchTheirClosedForms) {
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    auto a = plain({.name = "A", .atk = 10, .dex = 1000});
    auto t = plain({.name = "T", .team = -1, .hp = 1 << 30});
    struct Row {
        int32_t id;
        bool boss;
        int32_t failLvl;  // -1: no fail buff
        double fail, resist;
    };
    // The same fail level of 20 stops the plain poison in 30 % of casts and the boss poison in 50
    // %. Rows without the buff must not fail at all.
    for (Row r : {Row{1, false, 20, 0.30, 0.40}, Row{1, false, -1, 0.0, 0.40}, Row{31006, true, 20, 0.50, 0.70},
                  Row{93, false, -1, 0.0, 0.40}}) {
        auto s = r.boss ? VSkillData::getBossSkillInst(r.id, 4) : VSkillData::getInst(r.id, 4);
        int fails = 0, poisoned = 0, struck = 0;
        for (int i = 0; i < kDraws; ++i) {
            // All three stores of buffs are emptied, so that poison from the last draw neither
            // blocks nor strengthens this one.
            t->buffs.clear();
            t->buffs_dic.clear();
            t->buff_state_count.clear();
            if (r.failLvl >= 0) t->addBuff(VBuffData::getInst(CSkill::BTYPE_POISON_FAIL, r.failLvl));
            // Taken after the fail buff was added, so that a larger count later means a new
            // poison.
            const size_t before = t->buffs.size();
            const int32_t hp = t->f_hp();
            s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
            // Unchanged hit points are the sign of a failed cast. The attacker needs some attack
            // for this, or a hit could look the same.
            if (t->f_hp() == hp) {
                ++fails;
                continue;
            }
            ++struck;
            if (t->buffs.size() > before) ++poisoned;
            // Refilled after each hit, because the blows, and the poison that ticks at once, would
            // add up.
            t->f_hp(1 << 30);
        }
        EXPECT_NEAR(static_cast<double>(fails) / kDraws, r.fail, 0.01) << r.id;
        // Resistance is measured among the casts that struck; counting the failed ones would mix
        // the two chances.
        EXPECT_NEAR(1 - static_cast<double>(poisoned) / struck, r.resist, 0.01) << r.id;
    }
}

TEST_F(ActiveSkillTest, PoisonLevelsRoundsAndResistance) {
    auto a = plain({.name = "A", .atk = 1000, .dex = 1000});
    auto t = plain({.name = "T", .team = -1, .hp = 100000, .def = 5000});
    // SPoisonN1 at level 14: poison level 72, 3 rounds; a hit cuts 1400 defence.
    auto n1 = skill<SPoisonN1>(93, 14);
    EXPECT_EQ(n1->b_lvl(), 72);
    // The poison level is not steady in the skill's level: 14 gives 72, while 15 gives 70.
    EXPECT_EQ(skill<SPoisonN1>(93, 15)->b_lvl(), 70);
    rt::scriptRandom({0.0, 0.99});  // damage spread; not resisted
    EXPECT_TRUE(n1->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    ASSERT_EQ(t->buffs.size(), 1u);
    EXPECT_EQ(t->buffs[0]->lvl(), 72);
    EXPECT_EQ(t->buffs[0]->left_round(), 3);
    // 5000 - 1400 = 3600.
    EXPECT_EQ(t->f_def.v(), 3600);
    EXPECT_EQ(a->f_base_hit.v(), 0);
    // Three more hits would take it below 0: it stops at 0.
    for (int i = 0; i < 3; ++i) {
        rt::scriptRandom({0.0, 0.0});  // damage spread; resisted
        EXPECT_TRUE(n1->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    }
    EXPECT_EQ(t->f_def.v(), 0);
    // A resistance as high as the poison level: damage, no poison.
    auto u = plain({.name = "U", .team = -1, .hp = 100000});
    // Equal levels are enough: resistance 5 cancels poison of level 5 although the draw of 0.99
    // lets it through.
    u->addBuff(VBuffData::getInst(CSkill::BTYPE_POISON_DEF, 5));
    rt::scriptRandom({0.0, 0.99});
    EXPECT_TRUE(skill<SPoison>(1, 5)->apply(a.get(), u.get(), {a.get()}, {u.get()}, true));
    EXPECT_LT(u->f_hp(), 100000);
    EXPECT_EQ(u->checkBuffType(CSkill::TYPE_POISON), 0);
    // Rounds by level.
    for (auto [lvl, rounds] : std::vector<std::pair<int, int>>{{5, 2}, {6, 3}, {10, 3}, {11, 4}, {20, 4}, {21, 5}})
        EXPECT_EQ(skill<SPoison>(1, lvl)->round(), rounds) << lvl;
    // The poison level stops at 30, here for a skill of level 40.
    EXPECT_EQ(skill<SPoison>(1, 40)->b_lvl(), 30);
}

TEST_F(ActiveSkillTest, BossPoisonTicksAtOnce) {
    // No attack, so the loss measured below comes from the poison alone.
    auto a = plain({.name = "A", .atk = 0, .dex = 1000});
    auto t = plain({.name = "T", .team = -1, .hp = 100000});
    auto s = skill<SPoisonMst1>(31006, 4, true);
    EXPECT_EQ(s->round(), 2);
    rt::scriptRandom({0.0, 0.99});
    s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
    ASSERT_EQ(t->buffs.size(), 1u);
    EXPECT_EQ(t->buffs[0]->lvl(), 20);
    // The strike did 0; one poison round of level 20 (20 x 200) at once.
    EXPECT_EQ(t->f_hp(), 100000 - 4000);
}

TEST_F(ActiveSkillTest, PoisonResistanceForTheSideDoubledOnThePoisonLandAndAdded) {
    Team side;
    side.add(plain({.name = "A", .mp = 100}));
    side.add(plain({.name = "B", .mp = 100}));
    side.roles[0]->addSkill(VSkillData::getInst(10503, 1));
    side.roles[1]->addSkill(VSkillData::getInst(10503, 3));
    // Puts only B on the poison land. The doubling goes by the one who casts: A's share stays 7 on
    // B too.
    side.roles[1]->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    // Fires the skills with trigger 16, one fighter after the other, so B's buff meets A's on each
    // member and the levels are added.
    for (auto& r : side.roles) r->trigerLazySkill(nullptr, r->skill_lazy, &side.list, nullptr, nullptr, 16);
    // 7 from A, then 2 x 11 = 22 from B on the poison land: 29 on each member.
    for (auto& r : side.roles) EXPECT_EQ(r->buffs_dic.at(CSkill::BTYPE_POISON_DEF)->lvl(), 29);
    EXPECT_EQ(side.roles[0]->f_base_hit.v(), 0);
    // The extra base hit goes to the caster and not to the side: level 3 gives 1, level 1 gives
    // none.
    EXPECT_EQ(side.roles[1]->f_base_hit.v(), 1);
    // 100 - 30: the caster pays the mana.
    EXPECT_EQ(side.roles[0]->f_mp(), 70);
}

TEST_F(ActiveSkillTest, ExpiredPoisonAndPoisonFailBuffsLeaveTheKindMap) {
    auto a = plain({.name = "A", .atk = 1000, .dex = 1000});
    auto t = plain({.name = "T", .team = -1, .hp = 100000});
    // Level 90 makes a poison skill fail without exception, so the strike at the end can succeed
    // only if this effect is really gone.
    auto fail = VBuffData::getInst(CSkill::BTYPE_POISON_FAIL, 90);
    auto poison = VBuffData::getInst(CSkill::TYPE_POISON, 3);
    t->addBuff(fail);
    t->addBuff(poison);
    // Sets the rounds to 0 by hand; preFight is the step that clears ended buffs away.
    fail->left_round(0);
    poison->left_round(0);
    t->preFight();
    EXPECT_EQ(t->buffs_dic.count(CSkill::BTYPE_POISON_FAIL), 0u);
    EXPECT_EQ(t->buffs_dic.count(CSkill::TYPE_POISON), 0u);
    // The fail buff's effect ended with it: the poison skill strikes again.
    rt::scriptRandom({0.0, 0.99});
    EXPECT_TRUE(skill<SPoison>(1, 3)->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
}

// ---- cure and drain --------------------------------------------------------

TEST_F(ActiveSkillTest, CureHealsEveryLivingMemberByLevel) {
    struct Row {
        int32_t lvl, heal;
    };
    // From level 1 to 10 each level adds 450: 950 + 9 x 450 = 5000. Level 11 adds 700, so the last
    // two rows show the change of step.
    for (Row r : {Row{1, 950}, Row{10, 5000}, Row{11, 5700}}) {
        Team side;
        side.add(plain({.name = "A", .hp = 100000}));
        side.add(plain({.name = "B", .hp = 100000}));
        side.add(plain({.name = "C", .hp = 100000}));
        side.roles[0]->f_hp(10);
        side.roles[1]->f_hp(10);
        // The fallen member stays at 10 and gets no line, so two lines are expected for three
        // members.
        side.roles[1]->f_die = true;
        Log::resetAll();
        EXPECT_TRUE(skill<SCure>(4, r.lvl)->apply(side.list[0], side.list[0], side.list, {}, true));
        EXPECT_EQ(side.roles[0]->f_hp(), 10 + r.heal) << r.lvl;
        EXPECT_EQ(side.roles[1]->f_hp(), 10);
        // The member at full hp still gets its line, with 0.
        EXPECT_EQ(fightLines(),
                  (std::vector<std::string>{
                      "A触发【滋润精灵】给 A 恢复了<font color='#66FF66'>" + std::to_string(r.heal) + "</font>生命",
                      "A触发【滋润精灵】给 C 恢复了<font color='#66FF66'>0</font>生命"}));
    }
}

TEST_F(ActiveSkillTest, CureByShareAndLightBuff) {
    Team side;
    side.add(plain({.name = "A", .hp = 10000}));
    side.roles[0]->f_hp(1);
    skill<SCure2>(509, 3)->apply(side.list[0], side.list[0], side.list, {}, true);
    // 6.5 % of the maximum 10000 is 650.
    EXPECT_EQ(side.roles[0]->f_hp(), 1 + 650);
    EXPECT_EQ(skill<SCure2>(509, 3)->des(), "己方全体成员恢复6.5% HP");
    skill<SCureFromAttacked>(508, 2)->apply(side.list[0], side.list[0], side.list, {}, true);
    // The light leaves a buff on the member; this check counts it and does not look at the
    // healing.
    EXPECT_EQ(side.roles[0]->checkBuffType(CSkill::BTYPE_CURE_FROM_ATTACKED), 1);
}

TEST_F(ActiveSkillTest, DrainHealsFromTheHpReallyLostAndReportsAMiss) {
    auto a = plain({.name = "A", .hp = 10000, .atk = 6000, .dex = 1000});
    a->f_hp(100);
    auto t = plain({.name = "T", .team = -1, .hp = 1000});
    auto s = skill<SAttackCure>(66, 5);  // heal rate 60 %
    rt::scriptRandom({0.0});              // 5100 damage, the target loses its 1000
    EXPECT_TRUE(s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
    // 60 % of the 1000 really lost is 600, so 100 becomes 700. Counting the full 5100 would have
    // given 3060.
    EXPECT_EQ(a->f_hp(), 700);
    auto slow = plain({.name = "S", .hp = 10000, .atk = 6000, .dex = 0});
    auto quick = plain({.name = "Q", .team = -1, .hp = 1000, .dex = 5000});
    slow->f_hp(100);
    rt::scriptRandom({0.99});
    Log::resetAll();
    // A miss still returns true and reports a cure of 0, so the line is written in both cases.
    EXPECT_TRUE(s->apply(slow.get(), quick.get(), {slow.get()}, {quick.get()}, true));
    EXPECT_EQ(fightLines().back(), "S触发【吸血攻击】给 S 恢复了<font color='#66FF66'>0</font>生命");
}

TEST_F(ActiveSkillTest, BloodRaidRaisesBelowSixtyPercentOnlyAndShowsItsName) {
    struct Row {
        int32_t hp;
        const char* name;
        int32_t damage;
    };
    // Panel atk 1000, level 5: +15 % = 150 for the strike; 0.85 x atk.
    for (Row r : {Row{600, "吸血攻击", 850}, Row{599, "浴血狂袭", 977}}) {
        auto a = plain({.name = "A", .hp = 1000, .atk = 1000, .dex = 1000});
        a->atk(1000);
        a->f_hp(r.hp);
        auto t = plain({.name = "T", .team = -1, .hp = 100000});
        auto s = skill<SAttackCure2>(69, 5);
        rt::scriptRandom({0.0});
        Log::resetAll();
        s->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
        EXPECT_EQ(t->f_hp(), 100000 - r.damage) << r.hp;
        EXPECT_NE(fightLines().back().find(r.name), std::string::npos) << fightLines().back();
        EXPECT_EQ(a->f_atk.v(), 1000);
        // The other name is for the report of that strike; afterwards the skill answers with its
        // own again.
        EXPECT_EQ(s->name(), "浴血狂袭");
    }
}

// ---- auras -----------------------------------------------------------------

TEST_F(ActiveSkillTest, ASecondAuraOnlyAlertsButStillPaysItsMana) {
    Team side;
    side.add(plain({.name = "A", .mp = 500}));
    side.add(plain({.name = "B", .mp = 500}));
    side.add(plain({.name = "C", .mp = 100}));
    side.roles[0]->addSkill(VSkillData::getInst(1011, 1));
    // The same aura as A's at a higher level. It comes second, so it neither adds to the first nor
    // replaces it.
    side.roles[1]->addSkill(VSkillData::getInst(1011, 2));
    side.roles[1]->addSkill(VSkillData::getInst(1014, 2));
    side.roles[2]->addSkill(VSkillData::getInst(1012, 1));  // too little mana
    // The order of the members decides which aura counts, since the first of a kind blocks the
    // later ones.
    for (auto& r : side.roles) r->trigerLazySkill(nullptr, r->skill_lazy, &side.list, nullptr, nullptr, 16);
    for (auto& r : side.roles) {
        EXPECT_EQ(r->f_atk.v(), 1500);
        // The aura of C had too little mana: no raise and no line.
        EXPECT_EQ(r->f_def.v(), 0);
        // The raise goes to the maximum and to the current hit points alike, so the members stay
        // at full.
        EXPECT_EQ(r->f_hp_max.v(), 1000 + 1600);
        EXPECT_EQ(r->f_hp(), 1000 + 1600);
    }
    EXPECT_EQ(side.roles[0]->f_mp(), 380);
    // B pays 120 twice, once for the aura that only alerted: 500 - 240 = 260.
    EXPECT_EQ(side.roles[1]->f_mp(), 260);
    EXPECT_EQ(side.roles[2]->f_mp(), 100);
    const auto lines = fightLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "A触发<font color=\"#dd22ff\">尼斯光环·攻</font>我方全体 +1500攻击");
    EXPECT_EQ(lines[1], "<font color=\"#dd0505\">=====同种光环特效不叠加=====</font>");
    EXPECT_EQ(lines[2], "B触发<font color=\"#dd22ff\">尼斯光环·血</font>我方全体 +1600生命");
}

TEST_F(ActiveSkillTest, ElementRaiseAndFireBlessing) {
    Team side;
    side.add(plain({.name = "A"}));
    // Markup in the name, to see it escaped in the aura's line.
    side.add(plain({.name = "B<i>"}));
    side.roles[1]->atk(2000);
    side.roles[1]->soul0(10 << 10);  // 10 fire points
    side.roles[0]->addSkill(VSkillData::getInst(83, 5));
    side.roles[0]->trigerLazySkill(nullptr, side.roles[0]->skill_lazy, &side.list, nullptr, nullptr, 16);
    // Level 5 gives 11 % per fire point: ten points make 110 % of the panel attack 2000, or 2200.
    // A has no points, so it is neither raised nor named in the line.
    EXPECT_EQ(side.roles[1]->f_atk.v(), 2200);
    EXPECT_EQ(side.roles[0]->f_atk.v(), 0);
    EXPECT_EQ(fightLines(),
              (std::vector<std::string>{"A触发<font color=\"#dd22ff\">火属性加强</font>:B&lt;i&gt;攻击+2200,防御+0"}));
    auto fire = skill<SBD_FIRE_ATK>(131, 1);
    // Called directly and not through the trigger, so the chance named in its text plays no part
    // here.
    fire->apply2(side.list[0], nullptr, &side.list, nullptr, nullptr);
    EXPECT_EQ(side.roles[0]->f_atk.v(), 0);
    // The blessing adds 1600 to the 2200 already there.
    EXPECT_EQ(side.roles[1]->f_atk.v(), 3800);
}

// ---- descriptions ----------------------------------------------------------

TEST_F(ActiveSkillTest, DescriptionsByteForByte) {
    struct Row {
        int32_t id, lvl;
        bool boss;
        const char* des;
    };
    // The boss flag picks the factory, as ids of boss skills are asked for elsewhere than the
    // plain ones.
    for (Row r : std::vector<Row>{
             {21, 2, false, "降低18%敏捷, 提升当前61%攻击, 造成140%伤害效果"},
             {22, 3, false, "降低25%防御, 提升当前40%攻击, 效果持续2回合"},
             {26, 2, false, "我方全体提高技能发动者14%的暴击伤害,持续到战斗结束"},
             {41, 2, false, "降低敌方全体160+当前2%防御持续到战斗结束"},
             {42, 2, false, "降低敌方全体10%当前暴击抵抗,100暴击抵抗,持续到战斗结束"},
             {61, 3, false, "攻击目标3次,第一次造成59%伤害,后续攻击每次提高7.5%伤害"},
             {68, 3, false, "攻击1个目标, 分别造成60%伤害, \n随机击晕1~3回合"},
             {92, 2, false, "对目标造成130%伤害, \n(目标晕2回合)"},
             {1, 3, false, "攻击3个目标, 分别造成60%伤害, \n概率中毒2回合,中毒角色补血效果减半,每回合伤害600"},
             {31006, 4, true, "攻击目标, 概率额外中毒2回合\n中毒角色补血效果减半,每回合伤害1600"},
             {10503, 4, false, "全体减免2600毒伤害( 在乌鲁鲁地图效果加倍), 发动者额外+1基础命中\n(可以每只宠物携带3条技能互相叠加)"},
             {4, 2, false, "己方全体成员恢复1400HP"},
             {66, 2, false, "攻击附带吸血42%,攻击伤害为85%"},
             {69, 2, false, "攻击附带吸血42%\n如果当前生命低于50%,攻击当回合附带6%攻击、6%敏捷提升效果"},
             {508, 2, false, "我方全体获得光的精灵, 恢复10000HP, 下次攻击之前防止被击杀1次, 或在下回合恢复本回合受到最大伤害的10%"},
             {1013, 2, false, "战斗中令我方全体提高1600敏捷\n开局消耗120气力"},
             {84, 2, false, "我方所有风属性单位提高(5%*风属性点数)攻击、防御(基于面板属性)"},
             {131, 2, false, "攻击时,20%几率触发火精灵祝福,全体宠物+2400攻击(持续到回合结束)"},
         }) {
        auto s = r.boss ? VSkillData::getBossSkillInst(r.id, r.lvl) : VSkillData::getInst(r.id, r.lvl);
        // Stops here on an unknown id, because the next line uses the pointer.
        ASSERT_NE(s, nullptr) << r.id;
        EXPECT_EQ(s->des(), r.des) << r.id;
    }
}

}  // namespace
}  // namespace tw::test
