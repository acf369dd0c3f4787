// Buffs: the factory, the state and value kinds, the skill-buff base and the
// buff-applying skills.
#include <optional>

#include "battle_support.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VSkillBuffData.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/BCureFromAttacked.h"
#include "mod/skill/BHPShield.h"
#include "mod/skill/BStone.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/SBuffChaos.h"
#include "mod/skill/SBuffSleep.h"
#include "mod/skill/SBuffState.h"
#include "mod/skill/SBuffStone.h"

namespace tw::test {
namespace {

// Runs the buffs through real plain attacks and turn starts. Both helpers script exactly the draws
// that one attack uses, and the attributes they set stay on the fighters after the call, so a
// later strike or miss has to set its own.
class BuffTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        VSkillData::init();
    }
    // One sure hit of exactly `damage` (atk = damage, def 0, no critical, no
    // random part): draws crit 0.9 and damage 0.
    void strike(BaseRole* a, BaseRole* t, int32_t damage) {
        a->f_atk.v(damage);
        // This is far above 1.3 times the dexterity of the targets here, so the hit test takes no
        // draw and the two scripted ones go to the critical and the damage roll.
        a->f_dex.v(100000);
        rt::scriptRandom({0.9, 0.0});
        VSkillData::def().apply(a, t, {a}, {t}, true);
    }
    // One attack that fails its hit roll: dexterity 0 leaves the base hit, which is 0, so a draw
    // of 0.5 misses. The attack still costs one point, which the target's buffs get to see.
    void miss(BaseRole* a, BaseRole* t) {
        t->f_dex.v(100);  // not hit without a roll
        a->f_dex.v(0);
        a->f_base_hit.v(0);
        rt::scriptRandom({0.5});
        VSkillData::def().apply(a, t, {a}, {t}, true);
    }
};

TEST_F(BuffTest, FactoryTable) {
    struct Row {
        int32_t kind;
        const char* cls;
        int32_t left;
        const char* name;
    };
    // The third column is the number of rounds at level 4. Kind 40 takes it from the level, hence
    // 4 here and 7 for level 7 below; a kind without a name of its own answers "undefined".
    const Row rows[] = {
        {1, "BPoison", 1, "中毒"},          {2, "BChaos", 1, "混乱"},         {3, "BSleep", 1, "睡觉"},
        {5, "BStone", 0, "石化"},           {10, "BAttr", 1, "属性增强"},     {36, "BStun", 0, "击晕"},
        {40, "BSilence", 4, "沉默"},        {93, "BPoison", 1, "undefined"},  {501, "BHPShield", 3, "HP护盾"},
        {507, "BAttr", 1, "undefined"},     {508, "BCureFromAttacked", 0, "光"},
        {513, "BEnableFight", 2, "undefined"}, {10503, "BuffState", 100, "undefined"},
        {10504, "BuffState", 8, "undefined"},  {31006, "BPoison", 1, "undefined"},
    };
    for (const Row& r : rows) {
        auto b = VBuffData::getInst(r.kind, 4);
        ASSERT_NE(b, nullptr) << r.kind;
        EXPECT_EQ(b->className(), r.cls) << r.kind;
        EXPECT_EQ(b->btype(), r.kind);
        EXPECT_EQ(b->lvl(), 4);
        EXPECT_EQ(b->left_round(), r.left) << r.kind;
        EXPECT_EQ(b->name(), r.name) << r.kind;
    }
    // Type 3 marks a buff that is run on the incoming side of an attack and may change the damage
    // its owner takes. The shield and the cure both depend on it.
    EXPECT_EQ(VBuffData::getInst(501, 1)->btriger_type(), 3);
    EXPECT_EQ(VBuffData::getInst(508, 1)->btriger_type(), 3);
    EXPECT_EQ(VBuffData::getInst(2, 1)->btriger_type(), 0);
    EXPECT_EQ(VBuffData::getInst(513, 1)->btriger_type(), 0);
    // The temporary buff is gone after the statement, so the cast pointer may be compared with
    // null but not kept.
    EXPECT_EQ(dynamic_cast<IBuffNor*>(VBuffData::getInst(513, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<IBuffNor*>(VBuffData::getInst(508, 1).get()), nullptr);

    // Levels below 1 are raised to 1. For the silence this happens before the rounds are taken
    // from the level, so -3 gives one round and not a negative count.
    auto s = VBuffData::getInst(3, 0);
    EXPECT_EQ(s->lvl(), 1);
    auto si = VBuffData::getInst(40, 7);
    EXPECT_EQ(si->left_round(), 7);
    auto neg = VBuffData::getInst(40, -3);
    EXPECT_EQ(neg->lvl(), 1);
    EXPECT_EQ(neg->left_round(), 1);
    // An unknown kind gives null and no substitute buff, so a caller has to check the result. A
    // buff skill with such an id makes its apply return false.
    for (int32_t k : {0, 4, 6, 9, 999}) EXPECT_EQ(VBuffData::getInst(k, 1), nullptr) << k;
}

TEST_F(BuffTest, PooledBuffsComeBackAsNewOnes) {
    auto r = fighter({.hp = 1000, .def = 100});
    auto stone = VBuffData::getInst(5, 1);
    stone->left_round(3);
    r->addBuff(stone);
    BStone* raw = static_cast<BStone*>(stone.get());
    // The change is stored with its sign turned: a defence of 100 rises by 33 and -33 is kept for
    // the removal.
    EXPECT_EQ(raw->_add_def, -33);
    // A turn start removes a buff whose count is already 0; otherwise it counts down. Setting 0
    // here makes the next preFight the removing one.
    stone->left_round(0);
    r->preFight();  // removed, back to the pool
    // The test's own pointer has to go as well before the object counts as idle. The raw pointer
    // is kept to show that the same object is handed out again.
    stone.reset();
    EXPECT_EQ(DgObjectPool::idleCount<BStone>(), 1u);
    auto again = VBuffData::getInst(5, 2);
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->left_round(), 0);  // not the 3 of its last use
    // An amount left over from the last owner would be wrong for the next one, so it must be
    // cleared along with the rounds.
    EXPECT_EQ(raw->_add_def, 0);

    auto shield = VBuffData::getInst(501, 1);
    auto* sh = static_cast<BHPShield*>(shield.get());
    // Ten points and a burst of 300 differ from the defaults of 500 each, so the checks below
    // would notice if either value survived the reuse.
    sh->setData(10, 300);
    r->addBuff(shield);
    auto a = fighter({.name = "A"});
    strike(a.get(), r.get(), 50);  // breaks it
    shield->left_round(0);
    r->preFight();
    shield.reset();
    auto fresh = VBuffData::getInst(501, 1);
    EXPECT_EQ(fresh.get(), sh);
    EXPECT_EQ(sh->_hp.v(), 500);
    EXPECT_EQ(sh->_end_hurt.v(), 500);
    EXPECT_FALSE(sh->_broken);
}

// A stun with two turns left costs its owner three turns.
TEST_F(BuffTest, StunWithTwoRoundsLeftTimeline) {
    auto a = fighter({.name = "A", .team = 1, .hp = 1000000, .dex = 1000});
    auto s = fighter({.name = "S", .team = -1, .hp = 1000000, .dex = 10});
    Fight::start({a.get()}, {s.get()}, nullptr, {}, 100);
    // Added after the start, because readying the fighters for a battle clears state such as the
    // confusion count.
    auto stun = VBuffData::getInst(36, 1);
    stun->left_round(2);
    s->addBuff(stun);
    EXPECT_EQ(s->f_disabled, 1);
    std::vector<std::string> sTurns;
    for (int turn = 1; turn <= 4; ++turn) {
        Log::resetAll();
        Fight::update();  // A
        // Clears what A's turn wrote, so that the last line read below belongs to S.
        Log::resetAll();
        Fight::update();  // S
        auto lines = fightLines();
        sTurns.push_back(lines.empty() ? "" : lines.back());
        if (turn <= 2) {
            EXPECT_EQ(s->f_round_disabled, turn);
        }
    }
    // Turns 1 and 2 run the count from 2 to 0 and raise f_round_disabled each time. Turn 3 removes
    // the stun, but the turns counted up still cost that one. In turn 4 S attacks; dexterity 10
    // against 1000 leaves a base hit of 0, so it misses whatever the unscripted draw is.
    EXPECT_EQ(sTurns, (std::vector<std::string>{"S【击晕】ing...", "S【击晕】ing...", "S处于 无法战斗 状态",
                                                dodgeLine("A", "S")}));
    EXPECT_EQ(s->f_round_disabled, 0);
    EXPECT_EQ(s->f_disabled, 0);
    EXPECT_EQ(s->checkBuffType(36), 0);
    // The battle was given raw pointers to a and s, so it is ended while both still exist.
    Fight::escape();
}

TEST_F(BuffTest, SleepCostsTwoTurnsUnlessAttacked) {
    auto r = fighter({.name = "R"});
    auto s = VBuffData::getInst(3, 1);
    s->left_round(2);
    r->addBuff(s);
    EXPECT_EQ(r->f_disabled, 1);
    EXPECT_EQ(r->f_sleep, 1);
    EXPECT_EQ(r->f_silence, 1);
    // The count goes 2, 1, 0 over the first two turn starts and the third removes the sleep.
    // Unlike the stun, it leaves no extra lost turn behind.
    r->preFight();
    EXPECT_EQ(r->f_disabled, 1);
    r->preFight();
    EXPECT_EQ(r->f_disabled, 1);
    r->preFight();  // third turn start: removed, it acts
    EXPECT_EQ(r->f_disabled, 0);
    EXPECT_EQ(r->f_sleep, 0);
    EXPECT_EQ(r->f_silence, 0);
}

TEST_F(BuffTest, StoneChangesAndRestoration) {
    auto r = fighter({.def = 100, .dex = 55});
    r->f_crit_def.v(12);
    auto st = VBuffData::getInst(5, 1);
    st->left_round(1);
    r->addBuff(st);
    // Defence gains 33, dexterity loses 5 and critical resistance loses 2. The same amounts come
    // back at the removal two turn starts later.
    EXPECT_EQ(r->f_def.v(), 133);
    EXPECT_EQ(r->f_dex.v(), 50);
    EXPECT_EQ(r->f_crit_def.v(), 10);
    EXPECT_EQ(r->f_disabled, 1);
    EXPECT_EQ(r->f_silence, 1);
    r->preFight();
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"F触发【石化】"}));
    r->preFight();
    EXPECT_EQ(r->f_def.v(), 100);
    EXPECT_EQ(r->f_dex.v(), 55);
    EXPECT_EQ(r->f_crit_def.v(), 12);
    EXPECT_EQ(r->f_disabled, 0);
    EXPECT_EQ(r->f_silence, 0);

    // A small critical resistance loses nothing; a defence cut below the
    // gain is floored at 0 by the restoration.
    r->f_crit_def.v(4);
    auto st2 = VBuffData::getInst(5, 1);
    r->addBuff(st2);
    EXPECT_EQ(r->f_crit_def.v(), 4);
    // The removal takes back the 33 gained when the stone landed on a defence of 100, not a share
    // of the present value: 20 - 33 = -13, which the floor turns into 0.
    r->f_def.v(20);
    st2->left_round(0);
    r->preFight();
    EXPECT_EQ(r->f_def.v(), 0);
    EXPECT_EQ(r->f_crit_def.v(), 4);
}

TEST_F(BuffTest, EnableFightCancelsOneDisablingEffect) {
    auto r = fighter({});
    auto stun = VBuffData::getInst(36, 1);
    stun->left_round(2);
    r->addBuff(stun);
    auto en = VBuffData::getInst(513, 1);
    r->addBuff(en);
    // f_disabled is a count: the stun adds 1 and this buff takes 1 away. The stun itself stays
    // attached and keeps working through f_round_disabled.
    EXPECT_EQ(r->f_disabled, 0);
    r->preFight();  // the stun still counts turns up
    EXPECT_EQ(r->f_round_disabled, 1);
    EXPECT_EQ(en->left_round(), 1);
    auto lone = VBuffData::getInst(513, 1);
    auto free = fighter({});
    free->addBuff(lone);
    // Nothing clamps the count, so without a disabling effect the fighter stands at -1 and not at
    // 0.
    EXPECT_EQ(free->f_disabled, -1);  // may go below 0
}

TEST_F(BuffTest, MarkerIsRemovedAtTheNinthTurnStart) {
    auto r = fighter({});
    auto m = VBuffData::getInst(10504, 3);
    r->addBuffSingle(m);
    // The marker starts with 8 rounds: eight turn starts bring it to 0 with the buff still
    // attached, and the ninth takes it away.
    for (int i = 0; i < 8; ++i) r->preFight();
    EXPECT_EQ(r->checkBuffType(10504), 1);
    EXPECT_EQ(r->buffs_dic.at(10504)->lvl(), 3);
    r->preFight();
    EXPECT_EQ(r->checkBuffType(10504), 0);
    EXPECT_TRUE(r->buffs.empty());
    EXPECT_EQ(r->f_disabled + r->f_silence + r->f_chaos, 0);
}

TEST_F(BuffTest, PoisonTicksAndOnlyKindOneHalvesHealing) {
    auto r = fighter({.name = "R", .hp = 500});
    // Poison costs 200 per level at a turn start, so level 3 takes 600 from 500 hp. The hit points
    // stop at 0, while the log shows the full 600.
    auto p = VBuffData::getInst(1, 3);
    r->addBuff(p);
    r->preFight();
    EXPECT_TRUE(r->f_die);
    EXPECT_EQ(r->f_hp(), 0);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"R受【中毒】<font color=\"#dd0000\">600</font>伤害"}));

    auto h = fighter({.hp = 100});
    // Half full, so that the maximum of 100 cannot cut the healing. Kind 93 is built from the same
    // class as kind 1 but leaves a cure of 10 whole; kind 1 makes it 5.
    h->f_hp(50);
    h->addBuff(VBuffData::getInst(93, 1));
    EXPECT_EQ(h->cure(10), 10);
    h->addBuff(VBuffData::getInst(1, 1));
    EXPECT_EQ(h->cure(10), 5);
}

TEST_F(BuffTest, AttributeBuffAddsAndTakesAwayItsAmounts) {
    auto r = fighter({.hp = 500, .def = 10});
    // The unchecked cast holds because the factory builds kind 10 as a BAttr.
    auto b = std::static_pointer_cast<BAttr>(VBuffData::getInst(10, 1));
    // The first argument selects the attribute: 1 is hit points, 4 defence and 10 regeneration.
    // Hit points raise the maximum and the current value together. An amount of 0 takes back an
    // entry set earlier.
    b->setAttrType(1, 1000);
    b->setAttrType(4, 50);
    b->setAttrType(3, 0);  // no attack amount: nothing
    b->setAttrType(6, 10);  // luck: recorded, no effect
    b->setAttrType(5, 40);
    b->setAttrType(5, 0);  // dropped again
    r->addBuff(b);
    EXPECT_EQ(r->f_hp(), 1500);
    EXPECT_EQ(r->f_hp_max.v(), 1500);
    EXPECT_EQ(r->f_def.v(), 60);
    EXPECT_EQ(r->f_dex.v(), 0);
    EXPECT_EQ(r->f_atk.v(), 0);
    r->fHurtHp(700);
    r->removeBuff(b.get());
    // A second removal must change nothing. Taking the amounts away twice would leave -1200 hp and
    // a maximum of -500.
    b->remove(r.get());
    // No floor and no death: 500 + 1000 - 700 - 1000.
    EXPECT_EQ(r->f_hp(), -200);
    EXPECT_EQ(r->f_hp_max.v(), 500);
    EXPECT_EQ(r->f_def.v(), 10);
    EXPECT_FALSE(r->f_die);

    auto ok = fighter({.hp = 500});
    auto c = std::static_pointer_cast<BAttr>(VBuffData::getInst(10, 1));
    c->setAttrType(1, 100);
    c->setAttrType(10, 5);
    ok->addBuff(c);
    EXPECT_EQ(ok->f_hpr.v(), 5);
    // Expiry at a turn start must undo the amounts just as a direct removal does: 600 back to 500.
    c->left_round(0);
    ok->preFight();
    EXPECT_EQ(ok->f_hp(), 500);
    EXPECT_EQ(ok->f_hpr.v(), 0);
    EXPECT_FALSE(ok->f_die);
}

TEST_F(BuffTest, ShieldAgainstSuccessiveHits) {
    auto a = fighter({.name = "A", .hp = 5000});
    auto t = fighter({.name = "T", .team = -1, .hp = 5000});
    auto shield = VBuffData::getInst(501, 1);
    auto* sh = static_cast<BHPShield*>(shield.get());
    // The first value is the damage the shield can absorb, the second the burst dealt to the
    // attacker when it breaks. Of the 50000 set here the attacker loses just 500, so the burst is
    // limited.
    sh->setData(800, 50000);
    t->addBuffSingle(shield);
    strike(a.get(), t.get(), 300);
    EXPECT_EQ(t->f_hp(), 5000);
    EXPECT_EQ(sh->_hp.v(), 500);
    strike(a.get(), t.get(), 500);  // breaks exactly: the burst hits the attacker
    EXPECT_EQ(t->f_hp(), 5000);
    EXPECT_EQ(sh->_hp.v(), 0);
    EXPECT_EQ(shield->left_round(), 0);
    EXPECT_EQ(a->f_hp(), 4500);
    strike(a.get(), t.get(), 700);  // a broken shield lets everything through, once burst is enough
    EXPECT_EQ(t->f_hp(), 4300);
    EXPECT_EQ(a->f_hp(), 4500);
    // The shield acts before the attack is reported, so its lines stand above the hit line, which
    // shows what got through: 0, 0 and 700.
    EXPECT_EQ(fightLines(), (std::vector<std::string>{
                                "T触发【HP护盾】 减免了 300 伤害",
                                hitLine("A", "T", 0),
                                "T触发【HP护盾】 减免了 500 伤害",
                                "T触发【护盾破裂】,令【A】受到500伤害",
                                hitLine("A", "T", 0),
                                hitLine("A", "T", 700),
                            }));
    t->preFight();  // removed at the owner's next turn start
    EXPECT_TRUE(t->buffs.empty());

    // A larger hit passes the rest; a miss costs the shield one point.
    auto t2 = fighter({.name = "U", .team = -1, .hp = 5000});
    auto s2 = VBuffData::getInst(501, 1);
    static_cast<BHPShield*>(s2.get())->setData(500, 0);
    t2->addBuffSingle(s2);
    miss(a.get(), t2.get());
    EXPECT_EQ(static_cast<BHPShield*>(s2.get())->_hp.v(), 499);
    EXPECT_EQ(t2->f_hp(), 5000);
    strike(a.get(), t2.get(), 700);
    // The miss left 499 points, so 700 - 499 = 201 reach the owner.
    EXPECT_EQ(t2->f_hp(), 5000 - 201);
    EXPECT_EQ(a->f_hp(), 4500);  // no burst damage set
    // A second shield replaces the first: its removal runs before the new one is added.
    auto s3 = VBuffData::getInst(501, 1);
    // addBuffSingle keeps one buff of a kind on its owner, whereas addBuff lets them pile up. The
    // broken shield was still attached until now.
    t2->addBuffSingle(s3);
    EXPECT_EQ(t2->buffs.size(), 1u);
    EXPECT_EQ(t2->checkBuffType(501), 1);
}

TEST_F(BuffTest, CureWhenAttackedTimeline) {
    auto a = fighter({.name = "A", .hp = 5000});
    auto t = fighter({.name = "T", .team = -1, .hp = 400});
    auto c = VBuffData::getInst(508, 4);
    t->addBuff(c);
    auto* cw = static_cast<BCureFromAttacked*>(c.get());
    miss(a.get(), t.get());  // a miss's one point is ignored
    EXPECT_FALSE(cw->_has_actived);
    EXPECT_EQ(t->f_hp(), 399);
    // Undoes the point lost to the miss, so that the amounts below start from 400.
    t->f_hp(400);
    strike(a.get(), t.get(), 900);  // lethal: cut so that 10 hp remain
    EXPECT_EQ(t->f_hp(), 10);
    EXPECT_FALSE(t->f_die);
    // The lethal 900 was cut to 390, and that reduced damage is what the later healing is reckoned
    // from: 10 + 78 = 88.
    EXPECT_EQ(cw->_cure.v(), 390);
    EXPECT_EQ(fightLines()[1], "T触发【光】 从濒死状态救醒了");
    t->preFight();  // removed at the owner's next turn start: heals int(390 x 20 / 100)
    EXPECT_EQ(t->f_hp(), 88);
    EXPECT_EQ(fightLines().back(), "T触发【光】给 T 恢复了<font color='#66FF66'>78</font>生命");

    // Only the first examined attack counts: a later lethal hit kills.
    auto u = fighter({.name = "U", .team = -1, .hp = 400});
    u->addBuff(VBuffData::getInst(508, 4));
    strike(a.get(), u.get(), 900);
    // No turn start lies between the two hits, so the buff is still attached, but its rescue is
    // used up.
    strike(a.get(), u.get(), 900);
    EXPECT_TRUE(u->f_die);

    // 6 hp: 50 becomes -4, which the resolution turns into 0; nothing to heal.
    auto w = fighter({.name = "W", .team = -1, .hp = 6});
    auto cw2 = VBuffData::getInst(508, 4);
    w->addBuff(cw2);
    strike(a.get(), w.get(), 50);
    EXPECT_EQ(w->f_hp(), 6);
    EXPECT_EQ(static_cast<BCureFromAttacked*>(cw2.get())->_cure.v(), 0);

    // Attaching heals (by up to 10000, under the healing rules).
    auto v = fighter({.hp = 20000});
    // One hit point of 20000 leaves room for the whole 10000, so the maximum does not hide the
    // size of the healing.
    v->f_hp(1);
    v->addBuff(VBuffData::getInst(508, 1));
    EXPECT_EQ(v->f_hp(), 10001);
}

// Overrides nothing, so the test sees the behaviour of the base class alone.
struct PlainSkillBuff : VSkillBuffData {};

TEST_F(BuffTest, SkillBuffBaseStaysForTheWholeFight) {
    auto r = fighter({});
    auto sb = std::make_shared<PlainSkillBuff>();
    sb->type = 777;
    sb->lvl(2);
    r->addBuff(sb->asBuff());
    EXPECT_EQ(r->checkBuffType(777), 1);
    for (int i = 0; i < 100; ++i) r->preFight();
    EXPECT_EQ(r->buffs.size(), 1u);
    // A hundred turn starts neither count the field down nor remove the buff; left_round() answers
    // 10 while the field holds 9.
    EXPECT_EQ(sb->_left_round, 9);
    EXPECT_EQ(sb->left_round(), 10);
    EXPECT_EQ(sb->btriger_type(), 1);
    EXPECT_EQ(sb->btype(), 777);
    // Neither the outgoing walk (2) nor the incoming one (3) changes the damage: 5 goes in and 5
    // comes out.
    EXPECT_EQ(r->walkBuffAft(2, r.get(), r.get(), {}, {}, 5, 1), 5);
    EXPECT_EQ(r->walkBuffAft(3, r.get(), r.get(), {}, {}, 5, 1), 5);
    // The level set on the skill object must also be seen through the buff interface.
    EXPECT_EQ(static_cast<IBuffData*>(sb.get())->lvl(), 2);
    EXPECT_EQ(sb->getLogModul("R", "X", 3), "R发动【" + sb->name() + "】");
}

TEST_F(BuffTest, BuffSkillTablesAndDescription) {
    auto chaos = VSkillData::getInst(2, 1);
    auto* c = static_cast<SBuffChaos*>(chaos.get());
    EXPECT_EQ(c->des(), "攻击2个目标, 分别造成61%伤害, \n敌方概率混乱1回合\n(目标几率攻击错误的目标)");
    EXPECT_EQ(c->tar_num, 2);
    EXPECT_EQ(c->triger_rate, 30);
    EXPECT_EQ(c->cost(), 20);
    EXPECT_EQ(c->triger_type, 2);
    struct R {
        int32_t lvl, chaos, sleep, stone;
    };
    auto sleep = VSkillData::getInst(3, 1);
    auto stone = VSkillData::getInst(5, 1);
    auto* sl = static_cast<SBuffSleep*>(sleep.get());
    auto* st = static_cast<SBuffStone*>(stone.get());
    // The levels stand on both sides of each step: 5 and 6, 10 and 11, 20 and 21, 25 and 26. From
    // 25 to 26 only the stone gains a round. Level 31 is past the table and falls back to 1 for
    // all three.
    for (R r : {R{1, 1, 2, 2}, R{5, 1, 2, 2}, R{6, 2, 3, 2}, R{10, 2, 3, 2}, R{11, 3, 4, 3}, R{20, 3, 4, 3},
                R{21, 4, 5, 4}, R{25, 4, 5, 4}, R{26, 4, 5, 5}, R{30, 4, 5, 5}, R{31, 1, 1, 1}}) {
        c->lvl(r.lvl);
        sl->lvl(r.lvl);
        st->lvl(r.lvl);
        EXPECT_EQ(c->round(), r.chaos) << r.lvl;
        EXPECT_EQ(sl->round(), r.sleep) << r.lvl;
        EXPECT_EQ(st->round(), r.stone) << r.lvl;
    }
    sl->lvl(1);
    EXPECT_DOUBLE_EQ(sl->atk(), 0.31);
    EXPECT_EQ(sl->tar_num, 3);
    EXPECT_EQ(st->tar_num, 2);
    st->lvl(1);
    EXPECT_DOUBLE_EQ(st->atk(), 0.61);

    // b_lvl() limits the level to 30. The global extra skill level lifts that limit far enough for
    // 35 to pass.
    c->lvl(35);
    EXPECT_EQ(c->b_lvl(), 30);
    ExtGlobal::skill_lvl(10);
    EXPECT_EQ(c->b_lvl(), 35);
    // The value is global and SetUp has no line for it, so it is put back by hand.
    ExtGlobal::skill_lvl(0);
}

TEST_F(BuffTest, LandingRolls) {
    auto a = fighter({.name = "A"});
    auto t = fighter({.name = "T", .team = -1});
    auto chaos = VSkillData::getInst(2, 1);
    auto sleep = VSkillData::getInst(3, 1);
    auto* c = static_cast<SBuffChaos*>(chaos.get());
    auto* s = static_cast<SBuffSleep*>(sleep.get());
    // Threshold 60: 40 %.
    rt::scriptRandom({0.5999, 0.60});
    EXPECT_FALSE(c->check_skill_hit(a.get(), t.get()));
    EXPECT_TRUE(c->check_skill_hit(a.get(), t.get()));
    // Miss 80, hit 0: threshold 100, never.
    t->f_eqp_skill_miss.v(80);
    rt::scriptRandom({0.99999999});
    EXPECT_FALSE(c->check_skill_hit(a.get(), t.get()));
    // Miss 0, hit 120: threshold 0, always.
    t->f_eqp_skill_miss.v(0);
    a->skill_common->ex_eqp_skill_hit(120);
    rt::scriptRandom({0.0});
    EXPECT_TRUE(c->check_skill_hit(a.get(), t.get()));
    // Cleared so that the sleep cases measure the resistance alone.
    a->skill_common->ex_eqp_skill_hit(0);
    // Sleep resistance 40: the sleep needs 80, chaos still 60.
    t->f_anti_sleep.v(40);
    // The draws are used in order: the sleep fails just below 0.80 and lands on it, then chaos
    // lands on 0.60, untouched by the sleep resistance.
    rt::scriptRandom({0.7999, 0.80, 0.60});
    EXPECT_FALSE(s->check_skill_hit(a.get(), t.get()));
    EXPECT_TRUE(s->check_skill_hit(a.get(), t.get()));
    EXPECT_TRUE(c->check_skill_hit(a.get(), t.get()));
}

TEST_F(BuffTest, BuffSkillAttacksThenRollsEvenOnAMiss) {
    auto a = fighter({.name = "A", .atk = 100, .dex = 0});
    auto t = fighter({.name = "T", .team = -1, .hp = 1000, .dex = 100});
    auto chaos = VSkillData::getInst(2, 1);
    // Miss (hit roll 0.5 against the base hit 0), then a landing roll of 0.9.
    rt::scriptRandom({0.5, 0.9});
    // The result tells that the buff landed, not that the blow hit. Although doApply is false, the
    // miss costs its point and the buff is attached, unlike the plain attack, which then changes
    // nothing.
    EXPECT_TRUE(chaos->apply(a.get(), t.get(), {a.get()}, {t.get()}, false));
    EXPECT_EQ(t->f_hp(), 999);
    EXPECT_EQ(t->checkBuffType(2), 1);
    EXPECT_EQ(t->f_chaos, 1);
    EXPECT_EQ(t->buffs.back()->left_round(), 1);
    rt::scriptRandom({0.5, 0.9});
    chaos->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
    // A second landing adds another buff next to the first and does not renew it.
    EXPECT_EQ(t->checkBuffType(2), 2);
    EXPECT_EQ(t->buffs.size(), 2u);
    // A failed roll leaves no buff.
    rt::scriptRandom({0.5, 0.1});
    chaos->apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
    EXPECT_EQ(t->buffs.size(), 2u);
    // An id that is not a buff kind: false.
    chaos->type = 4;
    rt::scriptRandom({0.5, 0.9});
    // Both draws are still used before the missing kind makes the result false; a draw left over
    // would fail the test in TearDown.
    EXPECT_FALSE(chaos->apply(a.get(), t.get(), {a.get()}, {t.get()}, true));
}

TEST_F(BuffTest, RingSkillMarksItsStateAtEveryFightStart) {
    auto ring = VSkillData::getInst(5011, 1);
    EXPECT_EQ(ring->des(), "战士反弹伤害 +100");
    EXPECT_EQ(ring->cost(), 0);
    EXPECT_EQ(ring->triger_type, 16);
    EXPECT_EQ(ring->triger_rate, 100);
    // An id the ring skill does not know is described as "?". The id is then restored, since the
    // state set at the fight start carries the same number, 5011.
    ring->type = 5012;
    EXPECT_EQ(ring->des(), "?");
    ring->type = 5011;

    auto p = fighter({.name = "P", .team = 1, .hp = 1000});
    auto m = fighter({.name = "M", .team = -1, .hp = 1000});
    p->addSkill(ring);
    // The start trigger takes a draw even at a rate of 100, and a draw as high as 0.999 still
    // fires it.
    rt::scriptRandom({0.999});
    Fight::start({p.get()}, {m.get()}, nullptr, {}, 100);
    EXPECT_EQ(p->checkBuffType(5011), 1);
    Fight::escape();
    rt::scriptRandom({0.5});
    // The same fighter enters a second battle and the ring fires again, so a state that piled up
    // would show a count of 2.
    Fight::start({p.get()}, {m.get()}, nullptr, {}, 100);
    EXPECT_EQ(p->checkBuffType(5011), 1);  // set once, not counted up
    Fight::escape();
}

}  // namespace
}  // namespace tw::test
