// Attack resolution: the hit test, damage, critical strike, hooks, report and
// knock-off, with the draws pinned.
#include <cmath>

#include "battle_support.h"
#include "mod/base/VSkillBuffData.h"

namespace tw::test {
namespace {

class AttackTest : public BattleTest {
protected:
    bool attack(BaseRole* a, BaseRole* t, bool doApply = true) {
        return VSkillData::def().apply(a, t, {a}, {t}, doApply);
    }
};

// A skill with a chosen damage multiplier.
struct AtkSkill : VSkillData {
    double factor = 1;
    double atk() const override { return factor; }
};

struct Hook : VSkillBuffData {
    int32_t hook;
    int32_t add;
    Hook(int32_t h, int32_t a) : hook(h), add(a) {}
    int32_t btriger_type() const override { return hook; }
    int32_t afterFight(BaseRole*, BaseRole*, const RoleList&, const RoleList&, int32_t hurt, int32_t) override {
        return hurt + add;
    }
};

TEST_F(AttackTest, HitTestTable) {
    struct Case {
        int32_t a, t, baseHit, sleep;
        double draw;  // -1: no draw expected
        bool hit;
    };
    const Case cases[] = {
        {0, 5000, 0, 1, -1, true},         // a sleeper is always hit
        {130, 100, 0, 0, -1, true},        // exactly 1.3 times: no roll
        {100, 100, 0, 0, 0.7499, true},    // D = 1: 75 %
        {100, 100, 0, 0, 0.75, false},
        {0, 100, 30, 0, 0.2999, true},     // dex 0: the base hit
        {0, 100, 30, 0, 0.30, false},
        {10, 1000, 12, 0, 0.1199, true},   // D < 0.375: negative curve, the base hit
        {10, 1000, 12, 0, 0.12, false},
    };
    for (const Case& c : cases) {
        auto a = fighter({.name = "A", .dex = c.a});
        auto t = fighter({.name = "T", .team = -1, .hp = 1000, .dex = c.t});
        a->f_base_hit.v(c.baseHit);
        t->f_sleep = c.sleep;
        uint64_t before = rt::randomDrawCount();
        if (c.draw >= 0) rt::scriptRandom({c.draw});
        EXPECT_EQ(attack(a.get(), t.get(), false), c.hit) << c.a << " vs " << c.t << " draw " << c.draw;
        EXPECT_EQ(rt::randomDrawCount() - before, c.draw >= 0 ? 1u : 0u);
        EXPECT_EQ(t->f_hp(), 1000);  // doApply false changes nothing
    }
    EXPECT_TRUE(fightLines().empty());
}

TEST_F(AttackTest, MissCostsOnePointAndShowsTheDodge) {
    auto a = fighter({.name = "A", .atk = 500, .dex = 100});
    auto t = fighter({.name = "T", .team = -1, .hp = 1000, .dex = 100});
    ReportTap onA(a.get());
    ReportTap onT(t.get());
    rt::scriptRandom({0.9});
    EXPECT_FALSE(attack(a.get(), t.get()));
    EXPECT_EQ(t->f_hp(), 999);
    EXPECT_EQ(onA.seen, (std::vector<std::string>{"普通攻击|1|1"}));
    EXPECT_EQ(onT.seen, (std::vector<std::string>{"Miss|0|1"}));
    EXPECT_EQ(fightLines(), (std::vector<std::string>{dodgeLine("T", "A")}));
}

TEST_F(AttackTest, DamageCriticalAndKnockOff) {
    // base = int(1 x 700 - 200) = 500; not critical; damage = int(500 + 0.456 x 100) = 545.
    auto a = fighter({.name = "A", .atk = 700, .dex = 1000});
    auto t = fighter({.name = "T", .team = -1, .hp = 2000, .def = 200, .dex = 1});
    rt::scriptRandom({0.5, 0.456});
    EXPECT_TRUE(attack(a.get(), t.get()));
    EXPECT_EQ(t->f_hp(), 2000 - 545);
    EXPECT_FALSE(t->f_die);

    // Critical with the target's critical defence at 0: g = 1 + S.
    // crit_size 30000: S = int((-3800 / 34200 + 1) x 16) = int(14.22) = 14; g = 15.
    // base = int(int(500 + 2 x 10) x 15) = 7800; damage 7800 + 0.
    // 7800 > 3 x 1455: knocked off.
    a->f_crit_size.v(30000);
    t->f_ground(true);
    t->f_die = false;
    rt::scriptRandom({0.02, 0.0});
    EXPECT_TRUE(attack(a.get(), t.get()));
    EXPECT_FALSE(t->f_ground());
    EXPECT_TRUE(t->f_die);
    EXPECT_EQ(t->f_hp(), 0);
    EXPECT_EQ(fightLines().back(), hitLine("A", "T", 7800, true));

    // A target standing at 0 hp is knocked off by any damage.
    auto z = fighter({.name = "Z", .team = -1, .hp = 100, .dex = 1});
    z->f_hp(0);
    rt::scriptRandom({0.9, 0.0});
    a->f_atk.v(1);
    attack(a.get(), z.get());
    EXPECT_FALSE(z->f_ground());
}

TEST_F(AttackTest, CriticalChanceAndNegativeCriticalDefence) {
    auto a = fighter({.name = "A", .atk = 1000, .dex = 1000});
    auto t = fighter({.name = "T", .team = -1, .hp = 100000, .dex = 1});
    // c = int(0 + 1200 - 0) = 1200: critical below 0.025.
    rt::scriptRandom({0.0249, 0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2040);  // S = 1, g = 2: int(1020 x 2)
    rt::scriptRandom({0.0251, 0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2040 - 1000);
    // c below 1: never critical, no draw.
    t->f_crit_rate_def.v(1200);
    rt::scriptRandom({0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2040 - 2000);
    // C < 0: g = S + 1 + 1.5 - 200 / (C x C + 150). crit_def -500: C = -5,
    // g = 1 + 1 + 1.5 - 200 / 175 = 2.357142...; int(1020 x g) = 2404.
    t->f_crit_rate_def.v(0);
    t->f_crit_def.v(-500);
    t->f_hp(100000);
    rt::scriptRandom({0.0, 0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2404);
}

TEST_F(AttackTest, SkillFactorHooksAndFlatExtra) {
    auto a = fighter({.name = "A", .atk = 1000, .dex = 1000});
    auto t = fighter({.name = "T", .team = -1, .hp = 100000, .dex = 1});
    AtkSkill zero;
    zero.factor = 0;
    rt::scriptRandom({0.9, 0.37});
    zero.apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
    EXPECT_EQ(t->f_hp(), 100000 - 37);  // only the random part

    // Outgoing hooks see the damage before f_atk2; incoming ones after it.
    auto out = std::make_shared<Hook>(2, 1000);
    auto in = std::make_shared<Hook>(3, -50000);
    a->addBuff(out->asBuff());
    a->f_atk2.v(7);
    t->f_hp(100000);
    rt::scriptRandom({0.9, 0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2007);
    t->addBuff(in->asBuff());
    rt::scriptRandom({0.9, 0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2007);  // negative damage becomes 0: not hurt
    EXPECT_EQ(fightLines().back(), hitLine("A", "T", 0));
    // A silenced attacker runs no outgoing hook; a silenced target no incoming.
    a->f_silence = 1;
    t->f_silence = 1;
    rt::scriptRandom({0.9, 0.0});
    attack(a.get(), t.get());
    EXPECT_EQ(t->f_hp(), 100000 - 2007 - 1007);
}

}  // namespace
}  // namespace tw::test
