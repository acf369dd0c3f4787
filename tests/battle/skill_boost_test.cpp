// Team healing before the owner strikes, the boosts that last until the
// owner's next turn start, the round-limited and growing boosts, and the
// poison-land auras.
#include "mod/base/VBuffData.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/SBoostSkills.h"
#include "mod/skill/SPoisonLandSkills.h"
#include "mod/skill/STeamHealSkills.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

using BoostSkillTest = SkillFamilyTest;

// ---- team healing ------------------------------------------------------------

TEST_F(BoostSkillTest, TeamHealAmountsByClassAndLevel) {
    // The heal table. healed is the gain for one member, not a total for the team, while cost is
    // the mana the owner pays once, however many members are healed.
    struct Row {
        int32_t id, lvl, atk;
        bool sea;
        int32_t healed;  // offered to every living member
        const char* whom;
        int32_t cost;
    };
    // 102 at level 2 gives 15% of the attack plus 1000, so 1000 attack heals 150 + 1000 = 1150. An
    // attack of -500 at level 1 still leaves a heal of 500. 1015 heals three times as much with
    // the sea tag, 3 x 2150 = 6450, at an unchanged cost. 10508 has no attack to draw on here, and
    // its level 7 gives the same 2500 as level 3.
    for (Row r : std::vector<Row>{{102, 2, 1000, false, 1150, "成员", 2},
                                  {102, 1, -500, false, 500, "成员", 2},
                                  {1015, 1, 1000, true, 6450, "成员", 20},
                                  {1015, 1, 1000, false, 2150, "成员", 20},
                                  {10508, 1, 0, false, 1000, "宠物", 1},
                                  {10508, 2, 0, false, 1500, "宠物", 1},
                                  {10508, 3, 0, false, 2500, "宠物", 1},
                                  {10508, 7, 0, false, 2500, "宠物", 1}}) {
        auto o = plain({.name = "O", .hp = 100000, .atk = r.atk, .mp = 100});
        auto m = plain({.name = "M", .hp = 100000});
        auto dead = plain({.name = "D", .hp = 100000});
        auto x = plain({.name = "X", .team = -1});
        // All three start at 10 of 100000 hit points, so even the largest heal, 6450, stays far
        // from the maximum and shows in full.
        for (auto* f : {o.get(), m.get(), dead.get()}) f->f_hp(10);
        dead->f_die = true;
        // Only the owner carries the sea tag, yet the teammate is expected to get the tripled heal
        // as well: the tag is counted for the one who heals, not for the one healed.
        if (r.sea) o->buff_state_count[CSkill::MAP_BTAG_LANG05] = 1;
        o->addSkill(VSkillData::getInst(r.id, r.lvl));
        // Cleared after the setup, so that fightLines() holds what this one firing wrote: a single
        // line for the whole team, not one for each member healed.
        Log::resetAll();
        fire(o.get(), {o.get(), m.get(), dead.get()}, {x.get()}, CSkill::TRIGER_TYPE_LAZY_FROM);
        EXPECT_EQ(o->f_hp(), 10 + r.healed) << r.id << "/" << r.lvl;
        EXPECT_EQ(m->f_hp(), 10 + r.healed) << r.id;
        EXPECT_EQ(dead->f_hp(), 10) << r.id;
        EXPECT_EQ(o->f_mp(), 100 - r.cost) << r.id;
        const std::string name = CSkill::getName(r.id);
        EXPECT_EQ(fightLines(), (std::vector<std::string>{"O触发【" + name + "】为己方全体" + r.whom + "分别恢复" +
                                                           std::to_string(r.healed) + "HP"}))
            << r.id;
        o->shutDown();
    }
}

TEST_F(BoostSkillTest, TeamHealIsHalvedForThePoisonedAndWaitsForMana) {
    // Mana 3 pays for one heal at a cost of 2 and leaves 1, which is too little for the second
    // firing further down.
    auto o = plain({.name = "O", .hp = 100000, .atk = 1000, .mp = 3});
    auto p = plain({.name = "P", .hp = 100000});
    o->f_hp(10);
    p->f_hp(10);
    p->buff_state_count[CSkill::TYPE_POISON] = 1;
    o->addSkill(VSkillData::getInst(102, 2));
    fire(o.get(), {o.get(), p.get()}, {}, CSkill::TRIGER_TYPE_LAZY_FROM);
    EXPECT_EQ(o->f_hp(), 1160);
    // Poison halves the heal of the poisoned member alone: 1150 / 2 = 575 for P, while the owner,
    // who is not poisoned, gets the full 1150.
    EXPECT_EQ(p->f_hp(), 10 + 575);
    EXPECT_EQ(o->f_mp(), 1);
    // Below the cost of 2: the skill waits.
    fire(o.get(), {o.get(), p.get()}, {}, CSkill::TRIGER_TYPE_LAZY_FROM);
    EXPECT_EQ(o->f_hp(), 1160);
}

// The heal of 1015 also lowers the crit rate of living enemies. The cut must land once for the
// side, however often the owner or a teammate with the same skill acts afterwards.
TEST_F(BoostSkillTest, SeaHealCutsTheEnemiesCritRateOncePerSide) {
    for (bool sea : {true, false}) {
        auto o = plain({.name = "O", .hp = 100000, .atk = 1000, .mp = 1000});
        auto o2 = plain({.name = "O2", .hp = 100000, .atk = 1000, .mp = 1000});
        auto x = plain({.name = "X", .team = -1});
        auto fallen = plain({.name = "Y", .team = -1});
        x->f_crit_rate.v(1000);
        fallen->f_crit_rate.v(1000);
        // A fallen enemy stays in the list handed to the skill but must keep its 1000.
        fallen->f_die = true;
        if (sea) o->buff_state_count[CSkill::MAP_BTAG_LANG05] = 1;
        o->addSkill(VSkillData::getInst(1015, 1));
        o2->addSkill(VSkillData::getInst(1015, 1));
        const RoleList own = {o.get(), o2.get()}, foes = {x.get(), fallen.get()};
        fire(o.get(), own, foes, CSkill::TRIGER_TYPE_LAZY_FROM);
        // The cut is 20% of 1000, and 40% with the sea tag on the owner. A second cut would show
        // at once: 800 would drop further instead of standing still.
        const int32_t once = sea ? 600 : 800;
        EXPECT_EQ(x->f_crit_rate.v(), once);
        EXPECT_EQ(fallen->f_crit_rate.v(), 1000);
        // The next action of the owner, and a teammate's heal that follows
        // the first: both are marked and cut nothing.
        fire(o.get(), own, foes, CSkill::TRIGER_TYPE_LAZY_FROM);
        fire(o2.get(), own, foes, CSkill::TRIGER_TYPE_LAZY_FROM);
        EXPECT_EQ(x->f_crit_rate.v(), once);
        // The owner fired twice and its teammate once, and the owner's count for 1015 reads 3. So
        // firings that cut nothing still leave their mark.
        EXPECT_EQ(o->checkBuffType(1015), 3);
        o->shutDown();
        o2->shutDown();
    }
}

// An attack this far below zero leaves no heal at all, unlike the -500 in the table above. With
// nothing healed the 20 mana are not taken, but the crit cut does not depend on the heal: 100
// loses 20% and becomes 80.
TEST_F(BoostSkillTest, NegativeAttackHealsNobodyAndCostsNothingButStillCuts) {
    auto o = plain({.name = "O", .hp = 100000, .atk = -20000, .mp = 100});
    auto x = plain({.name = "X", .team = -1});
    x->f_crit_rate.v(100);
    o->f_hp(10);
    o->addSkill(VSkillData::getInst(1015, 1));
    fire(o.get(), {o.get()}, {x.get()}, CSkill::TRIGER_TYPE_LAZY_FROM);
    EXPECT_EQ(o->f_hp(), 10);
    EXPECT_EQ(o->f_mp(), 100);
    EXPECT_EQ(x->f_crit_rate.v(), 80);
}

// ---- one-turn boosts -------------------------------------------------------------

TEST_F(BoostSkillTest, DogHealsGuardsThePlayerOnceAndUndoesAtItsTurnStart) {
    auto dog = plain({.name = "Dog", .hp = 100000, .dex = 5000, .mp = 100});
    auto player = plain({.name = "P", .hp = 100000});
    auto x = plain({.name = "X", .team = -1, .hp = 100000, .atk = 100});
    player->rtype = 1;
    dog->rtype = 2;
    // dex() and crit_def() set the base values, the f_ fields the values used in the fight. The
    // boost takes its percentages from the base and applies them to the fight value: 30% of 1000
    // turns 5000 into 4700, and 60% of 200 turns 50 into 170.
    dog->dex(1000);
    dog->crit_def(200);
    dog->f_crit_def.v(50);
    dog->f_hp(10);
    auto s = skill<SBD_Dog>(103, 4);
    EXPECT_EQ(s->triger_rate, 28);
    EXPECT_EQ(s->cost(), 25);
    dog->addSkill(s);
    const RoleList own = {dog.get(), player.get()};
    EXPECT_TRUE(s->apply(dog.get(), x.get(), own, {x.get()}, true));
    EXPECT_EQ(dog->f_hp(), 1010);
    EXPECT_EQ(dog->f_dex.v(), 4700);
    EXPECT_EQ(dog->f_crit_def.v(), 170);
    // The first blow aimed at the player takes the dog, the second the player.
    EXPECT_EQ(player->getRole(), dog.get());
    // Asking for the role spends the guard, so these two checks depend on their order, and one
    // more getRole() call before them would change both results.
    EXPECT_EQ(player->getRole(), player.get());
    dog->preFight();
    EXPECT_EQ(dog->f_dex.v(), 5000);
    EXPECT_EQ(dog->f_crit_def.v(), 50);
    EXPECT_TRUE(dog->buffs.empty());
    // An unused guard ends with the boost.
    s->apply(dog.get(), x.get(), own, {x.get()}, true);
    dog->preFight();
    EXPECT_EQ(player->getRole(), player.get());
    // With the player fallen: a plain attack, no heal and no guard.
    player->f_die = true;
    // Read again here because the earlier heals have already raised it. The check below needs the
    // value from just before this attack.
    const int32_t hp = dog->f_hp();
    // Fixes the random draw for the plain attack that replaces the boost.
    rt::scriptRandom({0.5});
    s->apply(dog.get(), x.get(), own, {x.get()}, true);
    EXPECT_EQ(dog->f_hp(), hp);
    EXPECT_TRUE(dog->buffs.empty());
    EXPECT_LT(x->f_hp(), 100000);
}

TEST_F(BoostSkillTest, OneTurnBoostAmounts) {
    // Base values differ from fight values here too, so each sum below shows that percentages are
    // taken from the base: attack 2000 against 5000, dexterity 400 against 5000, defence 1000
    // against 5000.
    auto o = plain({.name = "O", .hp = 1000, .atk = 5000, .def = 5000, .dex = 5000});
    o->atk(2000);
    o->crit_rate(100);
    o->dex(400);
    o->def(1000);
    o->f_base_hit.v(20);
    o->f_crit_rate.v(500);
    auto jump = skill<SBD_JumpFight>(315, 5);
    EXPECT_TRUE(jump->apply(o.get(), o.get(), {o.get()}, {}, true));
    EXPECT_EQ(o->f_base_hit.v(), 25);
    // The boosts in this test pile up on one fighter, so later sums start from here: 50% of the
    // base 400 then brings 5150 to 5350.
    EXPECT_EQ(o->f_dex.v(), 5150);
    auto atk3 = skill<SBD_Atk3>(105, 10);
    EXPECT_DOUBLE_EQ(atk3->eftRate(), 0.5);
    atk3->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
    // At a rate of 0.5 the attack gains half of the base 2000, and the crit rate half of the base
    // 100.
    EXPECT_EQ(o->f_atk.v(), 6000);
    EXPECT_EQ(o->f_crit_rate.v(), 550);
    EXPECT_EQ(o->f_dex.v(), 5350);
    // Attacked twice before its turn: two entries, twice the bonus.
    auto ground = skill<SBD_GROUND_DEF>(104, 1);
    ground->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
    ground->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
    // Each entry adds 45% of the base 1000, so two of them give 900. The second is not computed
    // from the already raised 5450.
    EXPECT_EQ(o->f_def.v(), 5900);
    EXPECT_EQ(o->buffs.size(), 4u);
    // One turn start must take back all four entries, each by exactly what it added, whatever
    // order they were put on in.
    o->preFight();
    EXPECT_TRUE(o->buffs.empty());
    EXPECT_EQ(o->f_base_hit.v(), 20);
    EXPECT_EQ(o->f_atk.v(), 5000);
    EXPECT_EQ(o->f_crit_rate.v(), 500);
    EXPECT_EQ(o->f_dex.v(), 5000);
    EXPECT_EQ(o->f_def.v(), 5000);
    // These skills were applied directly and never added to the fighter with addSkill, so the test
    // shuts each of them down itself.
    for (auto* s : std::vector<VSkillData*>{jump.get(), atk3.get(), ground.get()}) s->shutdown(o.get());
}

TEST_F(BoostSkillTest, OneTurnBoostTextsAndWeights) {
    struct Row {
        int32_t id, lvl;
        std::string des;
    };
    for (const Row& r : std::vector<Row>{
             {103, 4, "恢复1000生命本回合降低自身30%敏捷,提升60%暴抗,\n可以代替主人遭受攻击1次"},
             {315, 5, "跳过本回合攻击, 提高下回合基础命中率5, 暴击率150"},
             {105, 3, "攻击时,50%几率瞬间+50%攻击,+50%敏捷,+50%暴击率"},
             {104, 1, "被攻击时,15%几率触发大地庇护,+45%防御"},
             {102, 2, "每回合进攻时为己方全体成员恢复当前攻击力15%+1000的生命(如果中毒,恢复效果减半)"},
             {10508, 2, "玩家每回合进攻时为全体宠物 +1500的生命(如果中毒,恢复效果减半)"},
             {510, 15, "消耗200气, 战斗前3回合, 宠物解除禁止战斗状态1次\n命中+1(75几率额外+1)\n( 被晕眩, 石化状态, 昏睡状态, 出战C )"},
             {106, 10, "受伤后会激发体内好战天赋\n每降低5%HP提升10%攻击力,最多累加10次"},
             {10511, 3, "(限定在乌鲁鲁山谷中有效)降低敌人攻击, 每4回合恢复9%最大生命及少量气力"},
             {10502, 3, "(限定在乌鲁鲁山谷中有效)降低敌人攻击, 每8回合恢复13%最大生命及少量气力"},
         }) {
        // The numbers in a text depend on the level, so a change to a skill's formula has to be
        // followed here as well as in the amount tests.
        EXPECT_EQ(VSkillData::getInst(r.id, r.lvl)->des(), r.des) << r.id;
    }
    // The dog's weight is 30 until a level is set.
    EXPECT_EQ(SBD_Dog().triger_rate, 30);
    EXPECT_EQ(skill<SBD_Dog>(103, 10)->triger_rate, 40);
}

// ---- round-limited and growing boosts ------------------------------------------

TEST_F(BoostSkillTest, ForceFightLevelIsClampedAndItsHitBonusRolls) {
    auto s = skill<SBD_FFight_R3>(510, 20);
    EXPECT_EQ(s->lvl(), 15);
    EXPECT_EQ(s->getAddRoundRate(), 75);
    auto o = plain({.name = "O"});
    struct Row {
        double draw;
        int32_t add;
    };
    for (Row r : {Row{0.75, 1}, Row{0.7501, 2}, Row{0.1, 1}}) {
        // Each draw gets a fresh fight. This keeps f_disabled at -1 in every row instead of
        // letting the applications add up, and the hit value is set only after the reset.
        o->readyFight();
        o->f_base_hit.v(10);
        rt::scriptRandom({r.draw});
        s->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(s->_hit_add.v(), r.add) << r.draw;
        EXPECT_EQ(o->f_base_hit.v(), 10 + r.add);
        EXPECT_EQ(o->f_disabled, -1);
    }
    s->shutdown(o.get());
}

// The engine's rule holds: a stun's update costs the turn through
// f_round_disabled, whatever f_disabled says.
TEST_F(BoostSkillTest, StunnedForceFightOwnerStillLosesItsTurns) {
    auto o = plain({.name = "O", .hp = 100000, .atk = 100, .mp = 1000});
    auto x = plain({.name = "X", .team = -1, .hp = 100000000});
    o->addSkill(VSkillData::getInst(510, 1));
    rt::scriptRandom({0.99});
    Fight::start({o.get()}, {x.get()}, nullptr, {}, 100);
    // Starting the fight is what fires the skill, and it takes 200 of the 1000 mana.
    EXPECT_EQ(o->f_mp(), 800);
    EXPECT_EQ(o->f_disabled, -1);
    auto stun = VBuffData::getInst(CSkill::BTYPE_STUN, 1);
    // Five rounds let the stun outlast the skill, which leaves at the fourth turn start.
    stun->left_round(5);
    o->addBuff(stun);
    // f_disabled is a sum: the skill's -1 and the stun's +1 meet at 0. When the skill leaves
    // first, its -1 is given back and the stun's 1 remains.
    EXPECT_EQ(o->f_disabled, 0);
    o->preFight();  // 1st turn start: the stun's update costs the turn
    EXPECT_EQ(o->f_round_disabled, 1);
    o->preFight();
    o->preFight();
    EXPECT_EQ(o->f_disabled, 0);
    o->preFight();  // 4th turn start: the skill leaves, the stun stays
    EXPECT_EQ(o->f_disabled, 1);
    EXPECT_EQ(o->f_base_hit.v(), 0);
    o->shutDown();
}

TEST_F(BoostSkillTest, ForceFightSixHalvesTheAttackAndGivesBackOnlyThisFightsShare) {
    auto o = plain({.name = "O", .atk = 999});
    o->f_crit_def.v(100);
    auto s = skill<SBD_FFight_R6>(514, 3);
    s->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
    // Half of 999 in whole numbers is 499, which leaves 500. The skill has to remember the 499 it
    // took, since doubling 500 would give back 1000 instead of 999.
    EXPECT_EQ(o->f_atk.v(), 500);
    EXPECT_EQ(o->f_crit_def.v(), 500);
    for (int i = 0; i < 6; ++i) o->preFight();
    EXPECT_EQ(o->f_atk.v(), 500);
    o->preFight();  // 7th turn start
    EXPECT_EQ(o->f_atk.v(), 999);
    EXPECT_EQ(o->f_crit_def.v(), 100);
    EXPECT_EQ(o->f_disabled, 0);
    // Next fight with no attack to halve: nothing of the last fight comes back.
    o->readyFight();
    // With an attack of 0 the share taken is 0. A share of 499 kept from the previous fight would
    // come back at the seventh turn start and show up here.
    o->f_atk.v(0);
    s->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 7; ++i) o->preFight();
    EXPECT_EQ(o->f_atk.v(), 0);
    s->shutdown(o.get());
}

TEST_F(BoostSkillTest, BerserkerBloodFollowsTheLostHitPoints) {
    auto o = plain({.name = "O", .hp = 10000, .atk = 5000});
    o->atk(300);
    auto s = skill<SBD_HP2_ATK>(106, 10);
    s->apply2(o.get(), nullptr, nullptr, nullptr, nullptr);
    struct Row {
        int32_t hp, atk;
    };
    // Each full 5% of missing hit points is worth 3000 attack here. At 5400 of 10000, 46% is
    // missing, which makes 9 steps: 5000 + 27000 = 32000. The repeated 8000 shows that the bonus
    // is replaced each turn, not added again. Hit points above the maximum leave the last bonus
    // standing.
    for (Row r : {Row{10000, 5000}, Row{5400, 32000}, Row{8000, 17000}, Row{8000, 17000}, Row{0, 65000},
                  Row{12000, 65000}}) {
        o->f_hp(r.hp);
        o->preFight();
        EXPECT_EQ(o->f_atk.v(), r.atk) << r.hp;
    }
    // Healing back to full takes it all back, never below 0.
    o->f_hp(10000);
    // The bonus still held is 60000, far more than the 100 left, so taking it back has to stop at
    // 0.
    o->f_atk.v(100);
    o->preFight();
    EXPECT_EQ(o->f_atk.v(), 0);
    // One entry carries the bonus through all the turns, however often it is recomputed.
    EXPECT_EQ(o->buffs.size(), 1u);
    s->shutdown(o.get());
}

// ---- poison-land auras ---------------------------------------------------------------

TEST_F(BoostSkillTest, PoisonLandCureCutsAttackAndRestoresEveryFewTurns) {
    struct Row {
        int32_t id, lvl, cut, period;
    };
    for (Row r : {Row{10502, 1, 4000, 8}, Row{10511, 1, 8000, 4}}) {
        auto o = plain({.name = "O", .hp = 10000, .mp = 100});
        auto x = plain({.name = "X", .team = -1, .atk = 5000});
        // Room for the mana the aura restores, so that the gains of 50 are not cut off at the
        // maximum.
        o->f_mp_max.v(1000);
        o->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
        o->addSkill(VSkillData::getInst(r.id, r.lvl));
        fire(o.get(), {o.get()}, {x.get()}, CSkill::TRIGER_TYPE_STEADY);
        // A cut of 4000 leaves 1000 of 5000, while a cut of 8000 exceeds the attack and stops at
        // 0.
        EXPECT_EQ(x->f_atk.v(), r.cut == 4000 ? 1000 : 0) << r.id;
        EXPECT_EQ(o->f_mp(), 70);
        o->f_hp(1);
        // One turn start short of the period: nothing may be restored yet. The next preFight()
        // completes it.
        for (int t = 1; t < r.period; ++t) o->preFight();
        EXPECT_EQ(o->f_hp(), 1) << r.id;
        // Poisoned: cure halves, still more than the maximum.
        o->buff_state_count[CSkill::TYPE_POISON] = 1;
        o->preFight();
        EXPECT_EQ(o->f_hp(), 10000) << r.id;
        EXPECT_EQ(o->f_mp(), 120);
        // Under cure-ban: mana, no hit points, and the count starts over.
        o->f_hp(1);
        o->buff_state_count[CSkill::TYPE_BAN_CURE_HP] = 1;
        for (int t = 0; t < r.period; ++t) o->preFight();
        EXPECT_EQ(o->f_hp(), 1);
        // A second full period adds another 50 mana, 120 + 50, so the ban holds back the hit
        // points alone.
        EXPECT_EQ(o->f_mp(), 170);
        o->shutDown();
    }
}

TEST_F(BoostSkillTest, PoisonLandCureOffTheLandAndTwiceOnOneFighter) {
    auto o = plain({.name = "O", .mp = 100});
    auto x = plain({.name = "X", .team = -1, .atk = 5000});
    o->addSkill(VSkillData::getInst(10502, 1));
    o->addSkill(VSkillData::getInst(10502, 2));
    fire(o.get(), {o.get()}, {x.get()}, CSkill::TRIGER_TYPE_STEADY);
    // Without the land tag on the owner the aura does nothing and takes no mana.
    EXPECT_EQ(o->f_mp(), 100);
    EXPECT_EQ(x->f_atk.v(), 5000);
    o->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    // Drops whatever was logged before, so that the notice about equal auras is the only line
    // expected.
    Log::resetAll();
    fire(o.get(), {o.get()}, {x.get()}, CSkill::TRIGER_TYPE_STEADY);
    EXPECT_EQ(o->f_mp(), 40);  // the second pays too
    // Both skills pay 30 mana, but only one cut of 4000 lands. A second would have brought the
    // attack to 0.
    EXPECT_EQ(x->f_atk.v(), 1000);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"<font color=\"#dd0505\">=====同种光环特效不叠加=====</font>"}));
    o->shutDown();
}

// 11 x 300,000,000 does not fit 32 bits: the heal still fills the owner up
// instead of wrapping into a negative amount.
TEST_F(BoostSkillTest, PoisonLandCureOnAHugeMaximumStillRestoresFully) {
    auto o = plain({.name = "O", .hp = 300000000, .mp = 100});
    o->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    o->addSkill(VSkillData::getInst(10502, 1));
    fire(o.get(), {o.get()}, {}, CSkill::TRIGER_TYPE_STEADY);
    o->f_hp(1);
    // Eight turn starts are one full period of 10502, so the heal falls on the last of them.
    for (int t = 0; t < 8; ++t) o->preFight();
    EXPECT_EQ(o->f_hp(), 300000000);
    o->shutDown();
}

TEST_F(BoostSkillTest, PoisonLandCureGainsLevelsFromAgeEffects) {
    ExtGlobal::setLowData("poi268441613", 4);
    // The stored 4 is added to the usual 11 of level 1 and gives 15. The same entry also serves
    // 10511, which reaches 10 at level 1, above the 9 that its text shows for level 3.
    EXPECT_EQ(skill<SBDPoisonLand_PassiveCure>(10502, 1)->value(), 15);
    EXPECT_EQ(skill<SBDPoisonLand_PassiveCure>(10511, 1)->value(), 10);
}

}  // namespace
}  // namespace tw::test
