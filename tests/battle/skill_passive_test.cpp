// The passive skill-buffs: on-hit skills (outgoing hooks) and when-attacked
// skills (incoming hooks), the aura guard, pooled skills coming back reset,
// and the lifetime of one skill-buff held by several fighters' lists.
#include "dragon/core/DgObjectPool.h"
#include "mod/base/VBuffData.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/SAttackSkills.h"
#include "mod/skill/SPassiveSkills.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Except for the turned-loyalty strike, these tests do without Fight::start: they fire the start
// skills themselves and then call the hooks directly, through walkBuffAft() or through apply(), so
// that each draw and each hit point can be accounted for.
class PassiveSkillTest : public SkillFamilyTest {
protected:
    // Fires the fight-start skills of one fighter against a side.
    static void start(BaseRole* r, const RoleList& own, const RoleList& foes) { fire(r, own, foes); }
};


// ---- on-hit ----------------------------------------------------------------

TEST_F(PassiveSkillTest, ManaBurnAndSilence) {
    // The rows fit 15 points plus 18 % of the target's mana, cut to a whole number: 50 gives 24,
    // 20 gives 18 and 10 gives 16. The amount logged is the full burn even when the target has
    // less, while the mana stops at 0. A target left at 0 is silenced without a draw, hence the
    // empty script of the last row.
    struct Row {
        int32_t mp, burn, left;
        std::vector<double> draws;
        bool silenced;
    };
    for (Row r : std::vector<Row>{{50, 24, 26, {0.5}, false},
                                  {50, 24, 26, {0.3}, true},
                                  {20, 18, 2, {0.9}, false},
                                  {10, 16, 0, {}, true}}) {
        auto a = plain({.name = "A", .atk = 1000});
        auto t = plain({.name = "T", .team = -1, .mp = r.mp});
        a->addSkill(VSkillData::getInst(65, 1));
        start(a.get(), {a.get()}, {t.get()});
        EXPECT_EQ(a->f_atk.v(), 800);
        rt::scriptRandom(r.draws);
        Log::resetAll();
        // The burn is a side effect: the 500 damage handed in comes back unchanged.
        EXPECT_EQ(a->walkBuffAft(CSkill::BUFF_TRIGER_FROM, a.get(), t.get(), {a.get()}, {t.get()}, 500, 1), 500);
        EXPECT_EQ(t->f_mp(), r.left) << r.mp;
        EXPECT_EQ(t->checkBuffType(CSkill::BTYPE_SILENCE), r.silenced ? 1 : 0) << r.mp;
        EXPECT_EQ(fightLines(), (std::vector<std::string>{"A触发【气力燃烧】,令【T】气力燃烧" + std::to_string(r.burn)}));
    }
}

TEST_F(PassiveSkillTest, ManaBurnSilenceChanceMatchesItsClosedForm) {
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    auto a = plain({.name = "A"});
    auto t = plain({.name = "T", .team = -1});
    auto s = skill<SAttackMp>(65, 1);
    const double got = share(kDraws, [&] {
        // Mana and buffs are put back before each draw. Otherwise the burn would soon empty the
        // target, which silences it for certain, and a silence from an earlier call would be
        // counted again.
        t->f_mp(1000);
        t->buff_state_count.clear();
        t->buffs.clear();
        s->afterFight(a.get(), t.get(), {}, {}, 1, 1);
        return t->checkBuffType(CSkill::BTYPE_SILENCE) > 0;
    });
    // With 100000 draws the standard deviation of the share is about 0.0015, so a tolerance of
    // 0.01 leaves chance failures out of the question in practice.
    EXPECT_NEAR(got, 0.3001, 0.01);
}

TEST_F(PassiveSkillTest, FireDamageAndBloodCure) {
    auto a = plain({.name = "A"});
    auto t = plain({.name = "T", .team = -1});
    // The fire value is read from bit 10 up: 5 against 3 leaves a lead of 2.
    a->soul0(5 << 10);
    t->soul0(3 << 10);
    auto fire = skill<SBD_FIRE_DAMAGE>(132, 3);
    // At level 3 each point of lead is worth 900, so 500 + 2 x 900 = 2300. In the other direction
    // the lead is -2, which adds nothing and does not lower the damage either.
    EXPECT_EQ(fire->afterFight(a.get(), t.get(), {}, {}, 500, 1), 2300);
    EXPECT_EQ(fire->afterFight(t.get(), a.get(), {}, {}, 500, 1), 500);
    a->addSkill(fire);
    start(a.get(), {a.get()}, {t.get()});
    // This line comes from firing the skill at the start, with the owner as its own target and 0
    // damage; the two direct calls above wrote none.
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"A触发【火属性伤害】对A造成0伤害"}));

    // Owned by the player: only the pets of the side carry it.
    auto player = plain({.name = "P"});
    player->rtype = 1;
    auto pet = plain({.name = "Q", .hp = 10000});
    pet->rtype = 2;
    pet->f_hp(1000);
    auto cure = skill<SBD_Black_Cure>(6, 1);
    // 13 % plus 0.5 % for the one level. A hit of 1000 therefore heals the pet by 135, from 1000
    // to 1135.
    EXPECT_DOUBLE_EQ(cure->cure_rate(), 0.135);
    player->addSkill(cure);
    const RoleList side{player.get(), pet.get()};
    start(player.get(), side, {t.get()});
    EXPECT_TRUE(player->buffs.empty());
    ASSERT_EQ(pet->buffs.size(), 1u);
    pet->walkBuffAft(CSkill::BUFF_TRIGER_FROM, pet.get(), t.get(), side, {t.get()}, 1000, 1);
    EXPECT_EQ(pet->f_hp(), 1135);
}

TEST_F(PassiveSkillTest, PoisonCutsAndTheirAuraGuard) {
    // 120 mana pays for exactly three starts at 40 each. The refused second 311 costs as much as
    // the others, yet only two buffs are held afterwards.
    auto a = plain({.name = "A", .mp = 120});
    auto t = plain({.name = "T", .team = -1, .hp = 1000, .dex = 500});
    a->addSkill(VSkillData::getInst(311, 2));
    a->addSkill(VSkillData::getInst(311, 2));  // a second one: alert, still paid
    a->addSkill(VSkillData::getInst(312, 1));
    start(a.get(), {a.get()}, {t.get()});
    EXPECT_EQ(a->f_mp(), 0);
    EXPECT_EQ(a->buffs.size(), 2u);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"<font color=\"#dd0505\">=====同种光环特效不叠加=====</font>"}));
    t->addBuff(VBuffData::getInst(CSkill::TYPE_POISON, 1));
    a->walkBuffAft(CSkill::BUFF_TRIGER_FROM, a.get(), t.get(), {}, {}, 10, 1);
    // Poison adds 200 % to the effect, so 500 becomes 1500 here and the dexterity cut of 100
    // becomes 300, from 500 to 200. The current hit points are not pulled down to the lowered
    // maximum.
    EXPECT_EQ(t->f_hp_max.v(), 0);  // 1000 - 1500, never below 0
    EXPECT_EQ(t->f_hp(), 999);
    EXPECT_EQ(t->f_dex.v(), 200);
    // Not enough mana: the skill stays out of the fight.
    auto poor = plain({.name = "B", .mp = 39});
    poor->addSkill(VSkillData::getInst(312, 1));
    start(poor.get(), {poor.get()}, {t.get()});
    EXPECT_TRUE(poor->buffs.empty());
    EXPECT_EQ(poor->f_mp(), 39);
}

TEST_F(PassiveSkillTest, SleepWarmUpAndItsChanceAgainstTheClosedForm) {
    auto a = plain({.name = "A", .def = 100, .mp = 900});
    auto t = plain({.name = "T", .team = -1, .def = 100});
    auto s = skill<SBD_Passive_Sleep>(511, 1);
    a->addSkill(s);
    start(a.get(), {a.get()}, {t.get()});
    EXPECT_EQ(a->f_mp(), 0);
    // Four hits never draw; the fifth draws (and 0.0 lands).
    for (int i = 0; i < 4; ++i) a->walkBuffAft(CSkill::BUFF_TRIGER_FROM, a.get(), t.get(), {}, {}, 1, 1);
    EXPECT_EQ(t->checkBuffType(CSkill::TYPE_SLEEP), 0);
    // For this roll it is a high draw that lands: 0.99 puts the target to sleep although the
    // chance is only 0.24.
    rt::scriptRandom({0.99});
    a->walkBuffAft(CSkill::BUFF_TRIGER_FROM, a.get(), t.get(), {}, {}, 1, 1);
    EXPECT_EQ(t->checkBuffType(CSkill::TYPE_SLEEP), 1);
    // A silenced owner runs no hooks: the counter rests.
    a->f_silence = 1;
    a->walkBuffAft(CSkill::BUFF_TRIGER_FROM, a.get(), t.get(), {}, {}, 1, 1);
    EXPECT_EQ(s->_wait_round.v(), 5);
    a->f_silence = 0;

    struct Row {
        int32_t lvl, ownDef;
        double chance;
    };
    // The rows fit 20 % plus 4 % per level, with 10 % more when the owner's defence is above the
    // target's: 0.24 at level 1, 0.60 at level 10, and 0.34 at level 1 with 101 against 100.
    for (Row r : {Row{1, 100, 0.24}, Row{10, 100, 0.60}, Row{1, 101, 0.34}}) {
        auto x = skill<SBD_Passive_Sleep>(511, r.lvl);
        auto o = plain({.name = "O", .def = r.ownDef});
        // Far beyond the warm-up, so that each call really rolls and no quiet hits thin out the
        // share.
        x->_wait_round.v(100);
        const double got = share(kDraws, [&] {
            t->buff_state_count.clear();
            t->buffs.clear();
            x->afterFight(o.get(), t.get(), {}, {}, 1, 1);
            return t->checkBuffType(CSkill::TYPE_SLEEP) > 0;
        });
        EXPECT_NEAR(got, r.chance, 0.01) << r.lvl;
    }
}

// ---- when attacked ---------------------------------------------------------

TEST_F(PassiveSkillTest, ReflectHalvesRepeatedAttacksAndTurnsAMissIntoNothing) {
    auto o = plain({.name = "O", .hp = 1000, .atk = 1000, .def = 100});
    auto x = plain({.name = "X", .team = -1, .hp = 100000});
    o->addSkill(VSkillData::getInst(101, 1));
    start(o.get(), {o.get()}, {x.get()});
    EXPECT_EQ(o->f_atk.v(), 600);
    EXPECT_EQ(o->f_def.v(), 120);
    // The owner takes 80 % of 3000, which is 2400. The reflected part is counted from at most
    // twice the owner's current 1000 hit points, so it is 40 % of 2000, or 800, and not 40 % of
    // 3000.
    EXPECT_EQ(o->walkBuffAft(3, x.get(), o.get(), {x.get()}, {o.get()}, 3000, 1), 2400);
    EXPECT_EQ(x->f_hp(), 100000 - 800);
    o->f_hp(700);
    // 1500 counts; min(1500, 1400) x 0.4 = 560 reflected; the owner takes 1200.
    EXPECT_EQ(o->walkBuffAft(3, x.get(), o.get(), {x.get()}, {o.get()}, 3000, 1), 1200);
    EXPECT_EQ(x->f_hp(), 100000 - 800 - 560);
    o->preFight();  // a new turn of the owner: full count again
    Log::resetAll();
    // A miss arrives as damage 1 with a last argument of 0. Both the reflected part and the
    // owner's part are cut to 0, but the line is still written.
    EXPECT_EQ(o->walkBuffAft(3, x.get(), o.get(), {x.get()}, {o.get()}, 1, 0), 0);
    EXPECT_EQ(fightLines(),
              (std::vector<std::string>{"O触发【伤害反弹】 对X造成<font color=\"#dd0000\">0</font>伤害"}));
}

TEST_F(PassiveSkillTest, CounterAttackChanceAndItsDexterityBonus) {
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    auto o = plain({.name = "O", .atk = 1000, .dex = 100});
    auto x = plain({.name = "X", .team = -1, .hp = 1 << 30, .dex = 1000000});
    auto s = skill<SBD_FightBack>(34, 5);
    // 50 % plus 2 % per level: 0.6 at level 5, and 0.52 at level 1 in the test through the attack.
    EXPECT_DOUBLE_EQ(s->atk(), 0.6);
    o->addSkill(s);
    start(o.get(), {o.get()}, {x.get()});
    // The attacker is far too quick: every counter misses and the misses add up.
    const double got = share(kDraws, [&] {
        // Since no counter can hit here, a growing miss count is the sign that a counter was
        // tried, and the share of growing calls is the chance itself. The dexterity check in the
        // same loop shows that a raise made for the counter is always taken back.
        const int32_t missed = s->_untrigger.v();
        s->afterFight(x.get(), o.get(), {x.get()}, {o.get()}, 1, 0);
        EXPECT_EQ(x->f_dex.v(), 1000000);
        return s->_untrigger.v() > missed;
    });
    EXPECT_NEAR(got, 0.18, 0.01);
    // With two misses in a row the attacker's dexterity is raised by half for
    // the counter only: the hit test sees 1500 against 100.
    s->_untrigger.v(2);
    auto y = plain({.name = "Y", .team = -1, .hp = 100000, .dex = 1000});
    // 0.1 lies under the chance of 0.18, so the counter is tried; it misses, the count goes from 2
    // to 3, and the incoming 7 passes through unchanged.
    rt::scriptRandom({0.1, 0.0});
    EXPECT_EQ(s->afterFight(y.get(), o.get(), {y.get()}, {o.get()}, 7, 1), 7);
    EXPECT_EQ(y->f_dex.v(), 1000);
    EXPECT_EQ(s->_untrigger.v(), 3);
}

TEST_F(PassiveSkillTest, ToughnessAndFireSurround) {
    // 80 mana covers both copies at 40 each; paying twice still gives the 20 attack only once per
    // hit taken.
    auto o = plain({.name = "O", .mp = 80});
    auto x = plain({.name = "X", .team = -1, .hp = 100000, .def = 1000});
    o->addSkill(VSkillData::getInst(316, 2));
    o->addSkill(VSkillData::getInst(316, 2));
    start(o.get(), {o.get()}, {x.get()});
    EXPECT_EQ(o->f_mp(), 0);
    o->walkBuffAft(3, x.get(), o.get(), {x.get()}, {o.get()}, 1, 0);
    EXPECT_EQ(o->f_atk.v(), 20);  // once, though held twice

    auto fallen = plain({.name = "F"});
    fallen->f_die = true;
    auto p = plain({.name = "P"});
    auto fire = skill<SBD_FIRE_SRROUND>(133, 2);
    EXPECT_EQ(fire->btype(), 133);
    const RoleList side{p.get(), fallen.get()};
    // The attacker loses 2000 hit points and 6 % of its 1000 defence, while the damage of 300 is
    // left alone. The 500 attack goes to the whole side passed in, the fallen fighter included.
    EXPECT_EQ(fire->afterFight(x.get(), p.get(), {x.get()}, side, 300, 1), 300);
    EXPECT_EQ(x->f_hp(), 100000 - 2000);
    EXPECT_EQ(x->f_def.v(), 940);
    EXPECT_EQ(p->f_atk.v(), 500);
    EXPECT_EQ(fallen->f_atk.v(), 500);
}

TEST_F(PassiveSkillTest, ThroughTheAttackAMissOnAReflectorCostsNothingAndCanBeCountered) {
    auto x = plain({.name = "X", .team = -1, .hp = 100000, .atk = 500, .dex = 0});
    auto o = plain({.name = "O", .hp = 1000, .atk = 1000, .dex = 5000});
    o->addSkill(VSkillData::getInst(101, 1));
    o->addSkill(VSkillData::getInst(34, 1));
    start(o.get(), {o.get()}, {x.get()});
    // X misses (draw 0.99 against a chance of 0); the reflector logs 0 and
    // takes int(0.8) = 0; the counter roll 0.1 <= 0.18 strikes back: O's
    // dexterity is far above X's, a hit at (50 + 2) % of 600 with spread 0.
    rt::scriptRandom({0.99, 0.1, 0.0});
    VSkillData::def().apply(x.get(), o.get(), {x.get()}, {o.get()}, true);
    EXPECT_EQ(o->f_hp(), 1000);
    // 52 % of O's 600 attack is 312; the 600 is what the reflector's start left of 1000.
    EXPECT_EQ(x->f_hp(), 100000 - 312);
    const auto lines = fightLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "O触发【伤害反弹】 对X造成<font color=\"#dd0000\">0</font>伤害");
    EXPECT_NE(lines[1].find("防守反击"), std::string::npos) << lines[1];
    // The dodge line comes last, after the lines of both reactions to the missed attack.
    EXPECT_EQ(lines[2], dodgeLine("O", "X"));
}

TEST_F(PassiveSkillTest, ATurnedLoyaltyStrikeIsAimedAtTheOwnSide) {
    auto p = std::make_shared<LoyalRole>(0);  // v = 100: turns with 38 %
    p->nickname = "P";
    p->f_team_id(1);
    p->f_hp_max.v(1000);
    p->f_hp(1000);
    p->f_mp(1000);
    p->f_atk.v(100);
    p->f_dex.v(1000);
    p->f_crit_rate_def.v(1200);
    auto mate = plain({.name = "M", .hp = 100000});
    auto foe = plain({.name = "F", .team = -1, .hp = 100000});
    auto jb = skill<SAtkJB>(71, 1);
    jb->tar_type = -1;  // turned by its last use
    // A rate this high makes the skill roll pass, so the strike does not depend on the first draw.
    jb->triger_rate = 100000;
    p->addSkill(jb);
    // Started before the script is set, so that the start cannot use up draws meant for the
    // strike.
    Fight::start({p.get(), mate.get()}, {foe.get()}, nullptr, {}, 100);
    // Roll: skill (draw 1); targets: enmity of P and M (draws 2, 3); the turn roll (4).
    rt::scriptRandom({0.5, 0.1, 0.9, 0.9, 0.0});
    Fight::update();
    EXPECT_LT(mate->f_hp(), 100000);
    EXPECT_EQ(foe->f_hp(), 100000);
    // The direction is rolled again at each use and holds for the next one: this strike still went
    // to the own side, while the draw of 0.9 turns the skill back to the foes.
    EXPECT_EQ(jb->tar_type, 1);
    // The fight is broken off by hand, since its state is shared and would otherwise stay running
    // for the next test.
    Fight::round_flag(0);
}

TEST_F(PassiveSkillTest, DescriptionsByteForByte) {
    struct Row {
        int32_t id, lvl;
        const char* des;
    };
    // Level 2 rather than 1, so that amounts growing with the level show: 34 reads 54 %, which is
    // 50 + 2 x 2. Line breaks and trailing blanks count as well.
    for (Row r : std::vector<Row>{
             {65, 2, "攻击额外消耗敌方30点+18%气力(可以同3段攻击叠加),30%几率附加沉默效果(如果目标气力为0必定沉默)\n开局降低攻击力18%"},
             {132, 2, "攻击时,对目标造成额外:（角色火属性-敌方火属性）x600点伤害"},
             {6, 2, "全体宠物攻击附带(13%+技能等级*0.5%)吸血"},
             {311, 2, "被动效果,每次攻击降低目标500生命上限(如果目标当前处于中毒状态,效果提高200%)\n开局消耗40气力"},
             {312, 2, "攻击降低目标200敏捷(如果目标当前处于中毒状态,效果提高200%)\n开局消耗40气力"},
             {101, 2, "被攻击时,反弹50%(不超过自己当前生命200%)伤害给敌人, 自己受到伤害降低20%（反弹不降低）;\n回合内多次被攻击伤害降低50%\n开局降低40%攻击,提高20%防御"},
             {34, 2, "被攻击时有20%几率立刻反击( 少量提高保底命中, 造成54%伤害 )\n如果反击未命中,将累计提高下次反击时的命中(敏捷) "},
             {316, 2, "每次被攻击提高20攻击(唯一不可叠加)\n开局消耗40气力"},
             {133, 2, "被攻击时,火焰会对攻击者造成, 2000 伤害并-6%防御\n同时提高全体攻击500"},
         }) {
        EXPECT_EQ(VSkillData::getInst(r.id, r.lvl)->des(), r.des) << r.id;
    }
    EXPECT_EQ(VSkillData::getInst(65, 2)->eft(), ",30气力伤害");
}

// ---- lifetime and the pool -------------------------------------------------

TEST_F(PassiveSkillTest, ASkillBuffInSeveralListsGoesBackToThePoolOnlyWhenNoListHoldsIt) {
    auto player = plain({.name = "P"});
    player->rtype = 1;
    auto pet1 = plain({.name = "Q"});
    auto pet2 = plain({.name = "R"});
    pet1->rtype = pet2->rtype = 2;
    const RoleList side{player.get(), pet1.get(), pet2.get()};
    auto cure = skill<SBD_Black_Cure>(6, 4);
    player->addSkill(cure);
    start(player.get(), side, {});
    // One object sits in the lists of both pets, and the player, who owns the skill, is not among
    // the holders.
    EXPECT_EQ(cure->holderCount(), 2u);
    // A list emptied by the next fight's preparation lets go of it.
    // (The fight preparation renews the state counts with the lists.)
    pet2->readyFight();
    pet2->buff_state_count.clear();
    EXPECT_EQ(cure->holderCount(), 1u);
    pet1->readyFight();
    pet1->buff_state_count.clear();
    start(player.get(), side, {});
    EXPECT_EQ(cure->holderCount(), 2u);
    // Leaving the lists does not pool the skill while its owner keeps it.
    EXPECT_EQ(DgObjectPool::idleCount<SBD_Black_Cure>(), 0u);

    // Taken from its owner mid-fight: out of both pets' lists first, then pooled.
    player->removeSkill(cure);
    for (auto* pet : {pet1.get(), pet2.get()}) {
        EXPECT_TRUE(pet->buffs.empty());
        EXPECT_EQ(pet->buffs_dic.count(CSkill::TYPE_BLACK_CURE), 0u);
        EXPECT_EQ(pet->checkBuffType(CSkill::TYPE_BLACK_CURE), 0);
    }
    EXPECT_EQ(cure->holderCount(), 0u);
    EXPECT_EQ(DgObjectPool::idleCount<SBD_Black_Cure>(), 1u);
    // The next owner gets the same object, reset, and the old pets never see it.
    auto again = VSkillData::getInst(6, 9);
    EXPECT_EQ(again.get(), cure.get());
    EXPECT_EQ(again->lvl(), 9);
    EXPECT_EQ(cure->holderCount(), 0u);

    // A pet owner (itself a pet) that is released takes it out of the others' lists.
    auto owner = plain({.name = "O"});
    owner->rtype = 2;
    const RoleList pets{owner.get(), pet1.get()};
    // This owner is a pet itself and so carries the buff too, which makes two holders again: the
    // owner and pet1.
    owner->addSkill(again);
    start(owner.get(), pets, {});
    EXPECT_EQ(cure->holderCount(), 2u);
    owner->shutDown();
    EXPECT_TRUE(pet1->buffs.empty());
    EXPECT_EQ(DgObjectPool::idleCount<SBD_Black_Cure>(), 1u);
}

TEST_F(PassiveSkillTest, PooledSkillsComeBackReset) {
    // Each skill gets a value that a new one would not have, is shut down, and is then asked for
    // again. The first pointers stay alive meanwhile, so an equal address really means the same
    // object and not memory used anew.
    auto jb = skill<SAtkJB>(71, 3);
    jb->tar_type = -1;
    auto sleep = skill<SBD_Passive_Sleep>(511, 3);
    sleep->_wait_round.v(7);
    sleep->left_round(0);
    auto back = skill<SBD_FightBack>(34, 3);
    back->_untrigger.v(4);
    auto mult = skill<SAttackMult>(61, 3);
    mult->_mult.v(0);
    mult->_atk_tick = 2;
    auto hp = skill<SBD_HPBack>(101, 3);
    hp->_trigered_ = 1;
    // Shutdown is what hands a skill back to the pool of its class; dropping the pointer alone
    // would not test the reset.
    for (VSkillData* s : std::initializer_list<VSkillData*>{jb.get(), sleep.get(), back.get(), mult.get(), hp.get()})
        s->shutdown(nullptr);
    auto jb2 = skill<SAtkJB>(71, 1);
    auto sleep2 = skill<SBD_Passive_Sleep>(511, 1);
    auto back2 = skill<SBD_FightBack>(34, 1);
    auto mult2 = skill<SAttackMult>(61, 1);
    auto hp2 = skill<SBD_HPBack>(101, 1);
    EXPECT_EQ(jb2.get(), jb.get());
    EXPECT_EQ(jb2->tar_type, 1);
    EXPECT_EQ(sleep2.get(), sleep.get());
    EXPECT_EQ(sleep2->_wait_round.v(), 0);
    EXPECT_EQ(sleep2->_left_round, 0);
    EXPECT_EQ(back2.get(), back.get());
    EXPECT_EQ(back2->_untrigger.v(), 0);
    EXPECT_EQ(mult2.get(), mult.get());
    EXPECT_EQ(mult2->_mult.v(), 3);
    EXPECT_EQ(mult2->_atk_tick, 0);
    EXPECT_EQ(hp2->_trigered_, 0);
}

}  // namespace
}  // namespace tw::test
