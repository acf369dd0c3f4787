// The poison fighter's skills: the numbers of each skill by level, what is
// restored after a strike, dead fighters on either side, and the texts.
#include <algorithm>

#include "mod/log/Log.h"
#include "mod/skill/PPoiFighter.h"
#include "rt/core/Random.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Checks four skills of the fighter by their exact numbers at low levels and by their texts at
// level 13. Two of them change the sides through apply2, before a blow is struck; the other two
// strike through apply and raise the attacker's values for that blow. A recording enemy reads
// those values while the blow lands, and the test then compares them with what is left on the
// attacker. Random draws are scripted, so a hit or a miss is chosen and not left to chance.
class PoiFighterTest : public BattleTest {};

// Records the attacker's attack and base hit when the blow lands, and every
// hurt taken.
class ProbeRole : public BaseRole {
public:
    BaseRole* attacker = nullptr;
    std::vector<int32_t> atkSeen, hitSeen, hurts;
    // The attacker is read before the base call, at a moment when the strike's temporary raises
    // are still in place.
    void fHurtHp(int32_t damage) override {
        hurts.push_back(damage);
        if (attacker) {
            atkSeen.push_back(attacker->f_atk.v());
            hitSeen.push_back(attacker->f_base_hit.v());
        }
        BaseRole::fHurtHp(damage);
    }
};

std::shared_ptr<ProbeRole> probeRole(const std::string& name, int32_t def, int32_t dex) {
    auto r = std::make_shared<ProbeRole>();
    r->nickname = name;
    r->f_team_id(-1);
    r->f_hp_max.v(100000);
    r->f_hp(100000);
    r->f_def.v(def);
    r->f_dex.v(dex);
    r->f_crit_rate_def.v(1200);
    r->f_enmity_add.v(100);
    return r;
}

// True when one line of the log contains the text, markup or not.
bool poiLogHas(const std::string& text) {
    for (const auto& l : fightLines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(PoiFighterTest, SkillsCarryTheirTriggersCostsAndIds) {
    PPoiFighter::a a;
    PPoiFighter::b b;
    PPoiFighter::c c;
    PPoiFighter::d d;
    struct Row {
        VSkillData* s;
        const char* name;
        int32_t trigger, rate, cost, tarNum, type;
    };
    // A passive skill here has trigger 16, rate 100 and no cost; a strike has trigger 2, rate 40
    // and a cost in mana.
    for (const Row& r : {Row{&a, "大地恩赐", 16, 100, 0, 1, 0}, Row{&b, "地裂斩", 2, 40, 30, 3, 63},
                         Row{&c, "泰坦装甲", 16, 100, 0, 1, 0}, Row{&d, "聚力一击", 2, 40, 70, 1, 506}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.s->name(), r.name);
        EXPECT_EQ(r.s->triger_type, r.trigger);
        EXPECT_EQ(r.s->triger_rate, r.rate);
        EXPECT_EQ(r.s->cost(), r.cost);
        EXPECT_EQ(r.s->tar_num, r.tarNum);
        EXPECT_EQ(r.s->type, r.type);
        EXPECT_EQ(r.s->profession_type, 6);
        EXPECT_EQ(r.s->lvl_max, 13);
    }
    EXPECT_EQ(d.atk(), 3);
    EXPECT_EQ(a.atk(), 1);
}

TEST_F(PoiFighterTest, EarthGiftTakesAShareOfTheLivingPets) {
    auto owner = plain({.name = "主角", .atk = 1000, .def = 1000});
    Team own;
    own.add(owner);
    owner->rtype = 1;
    int32_t defs[] = {100, 300, 5000};
    std::vector<std::shared_ptr<BaseRole>> pets;
    for (int i = 0; i < 3; ++i) {
        // The third pet's 9000 attack and 5000 defence would be plain to see in the sums if the
        // dead were counted.
        auto p = plain({.name = "宠" + std::to_string(i), .atk = i < 2 ? 200 : 9000, .def = defs[i]});
        p->rtype = 2;
        p->f_base_hit.v(10);
        pets.push_back(p);
        own.add(p);
    }
    pets[2]->f_die = true;  // the dead add nothing and get nothing
    PPoiFighter::a s;
    s.lvl(1);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &own.list, nullptr, nullptr));
    // Level 1 gives 17 %: the living pets' defence 100 + 300 = 400 adds 68. Their attack 200 + 200
    // also makes 400, hence the same 1068 below.
    EXPECT_EQ(owner->f_def.v(), 1068);
    EXPECT_EQ(owner->f_atk.v(), 1068);
    EXPECT_EQ(pets[0]->f_base_hit.v(), 12);
    EXPECT_EQ(pets[1]->f_base_hit.v(), 12);
    EXPECT_EQ(pets[2]->f_base_hit.v(), 10);
    EXPECT_TRUE(poiLogHas("所有宠物命中提高了2"));

    // No living pet: nothing changes, the line is still written.
    Log::resetAll();
    Team alone;
    alone.add(owner);
    alone.add(pets[2]);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &alone.list, nullptr, nullptr));
    EXPECT_EQ(owner->f_def.v(), 1068);
    EXPECT_EQ(owner->f_atk.v(), 1068);
    EXPECT_TRUE(poiLogHas("所有宠物命中提高了2"));
}

TEST_F(PoiFighterTest, EarthSplitAddsDefenceToTheAttackDoubledAgainstWater) {
    auto user = plain({.name = "主角", .atk = 1000, .def = 500, .dex = 1000});
    PPoiFighter::b s;
    s.lvl(4);
    struct Row {
        bool water;
        int32_t added;
    };
    // Level 4 adds 20 % of the defence: 500 x 20 / 100 = 100, and 200 against water.
    for (const Row& r : {Row{false, 100}, Row{true, 200}}) {
        SCOPED_TRACE(r.water);
        auto t = probeRole("敌", 0, 0);
        // Packs five points into the soul value at bit 5, which makes the target a water one.
        if (r.water) t->soul0(5 << 5);
        t->attacker = user.get();
        rt::scriptRandom({0.0});  // a sure hit: the damage spread only
        EXPECT_TRUE(s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true));
        ASSERT_FALSE(t->atkSeen.empty());
        EXPECT_EQ(t->atkSeen[0], 1000 + r.added);
        // The 20 base hit also belongs to this blow alone; the attacker is back at 0 below.
        EXPECT_EQ(t->hitSeen[0], 20);
        EXPECT_EQ(user->f_atk.v(), 1000);
        EXPECT_EQ(user->f_base_hit.v(), 0);
    }
}

TEST_F(PoiFighterTest, TitanArmourWeakensEveryEnemyAndLuckRaisesHit) {
    auto owner = plain({.name = "主角", .def = 1000});
    Team enemies;
    for (bool dead : {false, true}) {
        auto e = plain({.name = "敌", .team = -1, .atk = 500});
        e->f_die = dead;
        enemies.add(e);
    }
    PPoiFighter::c s;
    s.lvl(3);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, nullptr, &enemies.list, nullptr));
    // 1000 defence is ten hundreds, each worth 2 x 3 = 6 at level 3: 500 - 60 = 440, on the dead
    // enemy too.
    for (auto& e : enemies.roles) EXPECT_EQ(e->f_atk.v(), 440);

    struct Row {
        int32_t luck, hit;
        bool logged;
    };
    // One base hit for each full 50 luck: 150 gives 3, while 40 gives 0 and writes no line.
    for (const Row& r : {Row{150, 3, true}, Row{40, 0, false}, Row{5000, 100, true}}) {
        SCOPED_TRACE(r.luck);
        Log::resetAll();
        auto o = plain({.name = "主角", .def = 0});
        o->lucky(r.luck);
        PPoiFighter::c t;
        t.lvl(2);
        // With no enemy list the weakening has nobody to reach, but the luck part still works and
        // the cast succeeds.
        EXPECT_TRUE(t.apply2(o.get(), nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(o->f_base_hit.v(), r.hit);
        EXPECT_EQ(poiLogHas("主角命中提高了"), r.logged);
    }
}

TEST_F(PoiFighterTest, GatheredStrikeCutsMaximumHitPointsHitOrMiss) {
    PPoiFighter::d s;
    s.lvl(1);
    struct Row {
        std::vector<double> draws;  // hit test (23% base hit), then the spread
        bool hit;
    };
    // The miss uses up one draw, since no damage spread is rolled after it.
    for (const Row& r : {Row{{0.0, 0.0}, true}, Row{{0.999}, false}}) {
        SCOPED_TRACE(r.hit);
        auto user = plain({.name = "主角", .atk = 1000, .dex = 0});
        auto t = probeRole("敌", 300, 100000);
        rt::scriptRandom(r.draws);
        EXPECT_TRUE(s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true));
        // 7 % of the target's 300 defence is 21. It comes off the maximum whether or not the blow
        // lands.
        EXPECT_EQ(t->f_hp_max.v(), 100000 - 21);
        EXPECT_EQ(user->f_base_hit.v(), 0);
        if (r.hit) {
            // After a hit the extra hurt of 1 must be absent; it belongs to the miss.
            EXPECT_TRUE(std::find(t->hurts.begin(), t->hurts.end(), 1) == t->hurts.end());
        } else {
            // The miss's own 1, then the skill's 1.
            EXPECT_EQ(t->hurts, (std::vector<int32_t>{1, 1}));
        }
        EXPECT_TRUE(poiLogHas("敌生命上限降低了21"));
    }
}

TEST_F(PoiFighterTest, DescriptionsByLevel) {
    PPoiFighter::a a;
    PPoiFighter::b b;
    PPoiFighter::c c;
    PPoiFighter::d d;
    // The casts give the list one element type; the four addresses have different classes, from
    // which the loop could not deduce it.
    for (VSkillData* s : {static_cast<VSkillData*>(&a), static_cast<VSkillData*>(&b), static_cast<VSkillData*>(&c),
                          static_cast<VSkillData*>(&d)})
        s->lvl(13);
    // 15 + 2 x 13 = 41 %, the same rule that gave 17 % at level 1.
    EXPECT_EQ(a.des(), "大地守护着你：\n1. 获得出战宠物 [41%] 的攻击防御加成。\n2. 所有出战宠物获得26%基础命中加成");
    EXPECT_EQ(b.des(), "攻击3个敌人, 附加(65%当前防御)攻击力\n克制：如果目标有[水属性]攻击附加效果加倍。\n大地之力附加20%基础命中。");
    EXPECT_EQ(c.des(), "每100点防御降低敌人 26 攻击力\n每50点幸运主角+1点基础命中(最高26点)");
    EXPECT_EQ(d.des(), "聚力一击，造成300%伤害, 附加59%基础命中\n根据当前防御力31%降低目标生命上限(该效果无视闪避)");
}

}  // namespace
}  // namespace tw::test
