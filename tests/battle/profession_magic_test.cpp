// The mage's fight skills: the jumping lightning, the static field and the
// thunder strike with its talents.
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/PMagic.h"
#include "rt/core/Random.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Casts three of the mage's fight skills at recording enemies and compares exact damage. Each test
// builds a mage that owns a skill data object, sets the skill's level and casts, with scripted
// random draws for the thunder strike. The enemies note each hurt as it arrives, so a value that
// exists during a strike can be told from the one left after it. The static field writes its
// strength into the mage's skill data, and a later strike reads it from there.
class MagicTest : public BattleTest {};

// The attacker is read inside the hurt call because a raise made for one strike is already undone
// when apply returns.
class MagicProbe : public BaseRole {
public:
    BaseRole* attacker = nullptr;
    std::vector<int32_t> hurts, atkSeen;
    void fHurtHp(int32_t damage) override {
        // Noted before the base call, so the list holds the damage as sent, before the base class
        // handles it.
        hurts.push_back(damage);
        if (attacker) atkSeen.push_back(attacker->f_atk.v());
        BaseRole::fHurtHp(damage);
    }
};

std::shared_ptr<MagicProbe> magicFoe(const std::string& name, bool dead = false) {
    auto r = std::make_shared<MagicProbe>();
    r->nickname = name;
    r->f_team_id(-1);
    r->f_hp_max.v(10000);
    r->f_hp(10000);
    r->f_crit_rate_def.v(1200);
    r->f_enmity_add.v(100);
    r->f_die = dead;
    return r;
}

std::shared_ptr<BaseRole> mage(int32_t mp = 0) {
    auto u = plain({.name = "法师", .atk = 100, .dex = 100000, .mp = mp});
    u->skill_common = std::make_shared<CSkillCommon>();
    return u;
}

TEST_F(MagicTest, LightningJumpsFromTheFirstEnemy) {
    struct Row {
        int32_t lvl;
        std::vector<bool> dead;
        std::vector<size_t> hits;
    };
    // Level 1 with a dead first enemy gives one hit to each of the two living ones. Level 3 on two
    // living enemies lands five hits, 3 and 2, so the lightning comes back to the first.
    for (const Row& r : {Row{1, {true, false, false}, {0, 1, 1}}, Row{3, {false, false}, {3, 2}},
                         Row{3, {true, true}, {0, 0}}}) {
        SCOPED_TRACE(r.lvl);
        auto user = mage();
        std::vector<std::shared_ptr<MagicProbe>> foes;
        RoleList enemies;
        for (bool d : r.dead) {
            foes.push_back(magicFoe("敌", d));
            enemies.push_back(foes.back().get());
        }
        PMagic::a s;
        s.lvl(r.lvl);
        // The last enemy is passed as the target, yet the first one takes the extra hit. The cast
        // reports true even when all are dead.
        EXPECT_TRUE(s.apply(user.get(), enemies.back(), {user.get()}, enemies, true));
        for (size_t i = 0; i < foes.size(); ++i) {
            EXPECT_EQ(foes[i]->hurts.size(), r.hits[i]) << i;
            for (int32_t h : foes[i]->hurts) EXPECT_EQ(h, 50 * r.lvl);
        }
    }
}

TEST_F(MagicTest, StaticFieldBurnsEveryLivingEnemyUntilShutdown) {
    auto user = mage();
    PMagic::b field;
    field.lvl(3);
    EXPECT_TRUE(field.apply2(user.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(user->skill_common->electric_space.v(), 2);
    auto a = magicFoe("甲"), b = magicFoe("乙", true);
    a->f_hp_max.v(12345);
    PMagic::b::electric(user.get(), {a.get(), b.get()});
    // int(12345 x 2 / 100) = 246: the stored strength 2 is a percentage of maximum hit points.
    EXPECT_EQ(a->hurts, std::vector<int32_t>{246});
    EXPECT_TRUE(b->hurts.empty());
    field.shutdown(user.get());
    PMagic::b::electric(user.get(), {a.get()});
    EXPECT_EQ(a->hurts.size(), 1u);
}

TEST_F(MagicTest, ThunderStrikeAddsManaToTheAttackForThisStrikeOnly) {
    auto user = mage(200);
    user->f_crit_rate.v(50);
    auto t = magicFoe("敌");
    t->f_def.v(1000);
    t->attacker = user.get();
    PMagic::c s;
    s.lvl(2);
    rt::scriptRandom({0.0});
    EXPECT_TRUE(s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true));
    ASSERT_FALSE(t->atkSeen.empty());
    // 100 of its own plus 200 mana x level 2 = 500, seen while the blow lands.
    EXPECT_EQ(t->atkSeen[0], 500);
    EXPECT_EQ(user->f_atk.v(), 100);
    EXPECT_EQ(user->f_crit_rate.v(), 50);
    EXPECT_EQ(t->f_def.v(), 1000);
}

TEST_F(MagicTest, ThunderTalentHurtsMonstersTenfoldAndAMissTriggersOnlyTheField) {
    struct Row {
        int32_t rtype, extra;
    };
    for (const Row& r : {Row{4, 200}, Row{2, 20}}) {
        auto user = mage(200);
        user->skill_common->magic_light_ext1.v(50);
        auto t = magicFoe("敌");
        t->rtype = r.rtype;
        PMagic::c s;
        s.lvl(2);  // S = 400
        rt::scriptRandom({0.0});
        s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true);
        ASSERT_EQ(t->hurts.size(), 2u);
        // The talent's 50 % of S = 400 gives 200 on rtype 4 and a tenth of that, 20, on rtype 2.
        EXPECT_EQ(t->hurts[1], r.extra);
    }
    // A miss: no talent, the field still strikes.
    auto user = mage(200);
    user->f_dex.v(0);
    user->skill_common->magic_light_ext1.v(50);
    user->skill_common->electric_space.v(1);
    auto t = magicFoe("敌");
    t->f_dex.v(100000);
    PMagic::c s;
    s.lvl(2);
    rt::scriptRandom({0.5});
    s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true);
    // The miss itself hurts for 1, then the field of strength 1 takes 1 % of 10000 = 100.
    EXPECT_EQ(t->hurts, (std::vector<int32_t>{1, 100}));
}

}  // namespace
}  // namespace tw::test
