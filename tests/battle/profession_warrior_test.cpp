// The warrior's fight skills: the strike-back at the attacking team, the cut
// of incoming hits and the double-edged strike with its splash.
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/PFighter.h"
#include "rt/core/Random.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Covers the warrior's answer to a blow, the cut of incoming damage and the double-edged strike.
// The first two work through afterFight, which gets the incoming damage and returns what is left
// of it. The strike goes through apply and must pay hit points, hurt the target again and splash
// on its neighbours. Enemies record each hurt in order, so an ordinary hit can be separated from
// the additions behind it.
class WarriorTest : public BattleTest {};

class HurtLog : public BaseRole {
public:
    std::vector<int32_t> hurts;
    void fHurtHp(int32_t damage) override {
        // Recorded before the base call, so the list keeps the damage as sent, in the order of
        // arrival.
        hurts.push_back(damage);
        BaseRole::fHurtHp(damage);
    }
};

std::shared_ptr<HurtLog> hurtLog(const std::string& name, int32_t team, int32_t hp) {
    auto r = std::make_shared<HurtLog>();
    r->nickname = name;
    r->f_team_id(team);
    r->f_hp_max.v(hp);
    r->f_hp(hp);
    r->f_crit_rate_def.v(1200);
    r->f_enmity_add.v(100);
    return r;
}

// Counts lines and not occurrences: a line holding the text twice adds one.
int countLines(const std::string& text) {
    int n = 0;
    for (const auto& l : fightLines())
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

TEST_F(WarriorTest, StrikeBackOnlyWhenTheBlowDoesNotExceedTheHitPoints) {
    auto owner = plain({.name = "战士", .hp = 500});
    owner->skill_common = std::make_shared<CSkillCommon>();
    owner->skill_common->fighter_hurt_ext1.v(4);
    auto s = std::make_shared<PFighter::b>();
    s->lvl(1);
    EXPECT_TRUE(s->apply2(owner.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(owner->f_enmity_add.v(), 100 + 16);
    ASSERT_EQ(owner->buffs.size(), 1u);
    EXPECT_EQ(owner->buffs[0]->btype(), 502);
    EXPECT_EQ(owner->buffs[0]->btriger_type(), 3);

    auto a1 = hurtLog("甲", -1, 1000), a2 = hurtLog("乙", -1, 1000), a3 = hurtLog("丙", -1, 1000);
    a3->f_die = true;
    std::vector<BaseRole*> ateam{a1.get(), a2.get(), a3.get()};
    // 501 is one more than the owner's 500 hit points, so there is no answer. At exactly 500 the
    // answer comes. Both calls hand the damage back unchanged.
    EXPECT_EQ(s->afterFight(a1.get(), owner.get(), ateam, {owner.get()}, 501, 1), 501);
    EXPECT_TRUE(a1->hurts.empty());
    EXPECT_EQ(s->afterFight(a1.get(), owner.get(), ateam, {owner.get()}, 500, 1), 500);
    // Both living members of the attacking team take 90, not just the one who struck.
    EXPECT_EQ(a1->hurts, std::vector<int32_t>{90});
    EXPECT_EQ(a2->hurts, std::vector<int32_t>{90});
    EXPECT_TRUE(a3->hurts.empty());
    EXPECT_EQ(countLines("战士反伤(群)"), 2);
    EXPECT_EQ(a1->f_hp_max.v(), 1000);  // no talent: no maximum lost

    // Against an attacker in state 5011, 100L + 200; the talent takes
    // maximum hit points from the attacker too.
    a2->changeBuffState(5011, 1);
    // Set after the first answers, which had to show that without this talent no maximum is lost.
    owner->skill_common->fighter_hurt_ext2.v(7);
    s->afterFight(a2.get(), owner.get(), {a2.get()}, {owner.get()}, 10, 1);
    // 90 is from the earlier answer, 300 = 100 x 1 + 200 from the state, and 7 from the talent,
    // which also lowers the maximum to 1000 - 7 = 993.
    EXPECT_EQ(a2->hurts, (std::vector<int32_t>{90, 300, 7}));
    EXPECT_EQ(a2->f_hp_max.v(), 993);
    owner->buffs.clear();
}

TEST_F(WarriorTest, DamageCutByLevel) {
    struct Row {
        int32_t lvl, hurt, left;
    };
    // Level 13 cuts 3 x 13 = 39 %: 1000 becomes 610. Level 1 cuts 3 % of 2 = 0.06, which rounds
    // down to nothing, so 2 stays 2.
    for (const Row& r : {Row{13, 1000, 610}, Row{1, 2, 2}}) {
        auto owner = plain({.name = "战士"});
        auto s = std::make_shared<PFighter::c>();
        s->lvl(r.lvl);
        EXPECT_EQ(s->afterFight(owner.get(), owner.get(), {}, {}, r.hurt, 1), r.left);
    }
    PFighter::c s;
    s.lvl(13);
    EXPECT_EQ(s.des(), "降低39%伤害");
    EXPECT_EQ(s.getLogModul("甲", "乙", 390), "甲触发【伤害减免】 减免了 390 伤害");
}

TEST_F(WarriorTest, DoubleEdgedStrikeAtLevelFiveOnAHundredHitPoints) {
    struct Row {
        size_t target;
        std::vector<int32_t> splash;  // hurts of the three enemies beyond the ordinary hit
    };
    // The target takes 30 more and a direct neighbour half of it, 15. An enemy two places away
    // takes nothing, and at either end of the list there is one neighbour.
    for (const Row& r : {Row{1, {15, 30, 15}}, Row{0, {30, 15, 0}}, Row{2, {0, 15, 30}}}) {
        SCOPED_TRACE(r.target);
        auto user = plain({.name = "战士", .hp = 100, .atk = 500, .dex = 1000});
        std::vector<std::shared_ptr<HurtLog>> foes;
        RoleList enemies;
        for (int i = 0; i < 3; ++i) {
            foes.push_back(hurtLog("敌" + std::to_string(i), -1, 100000));
            enemies.push_back(foes.back().get());
        }
        PFighter::d s;
        s.lvl(5);
        rt::scriptRandom({0.0});  // a sure hit: the damage spread only
        BaseRole* t = foes[r.target].get();
        EXPECT_TRUE(s.apply(user.get(), t, {user.get()}, enemies, true));
        // The strike costs its user 20 of the 100 hit points.
        EXPECT_EQ(user->f_hp(), 80);
        EXPECT_EQ(user->f_base_hit.v(), 0);
        EXPECT_EQ(t->f_silence, 0);
        for (size_t i = 0; i < 3; ++i) {
            // Drops the target's first entry, the ordinary hit; the neighbours have no such entry.
            std::vector<int32_t> extra(foes[i]->hurts.begin() + (i == r.target ? 1 : 0), foes[i]->hurts.end());
            EXPECT_EQ(extra, r.splash[i] ? std::vector<int32_t>{r.splash[i]} : std::vector<int32_t>{}) << i;
        }
    }
}

TEST_F(WarriorTest, DoubleEdgedStrikeThatMissesCostsNothingAndDeadNeighboursAreSpared) {
    auto user = plain({.name = "战士", .hp = 100, .atk = 500, .dex = 0});
    auto t = hurtLog("敌", -1, 1000);
    t->f_dex.v(100000);
    PFighter::d s;
    s.lvl(5);
    rt::scriptRandom({0.999});  // base hit 15: a miss
    EXPECT_FALSE(s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true));
    // A miss returns false and the price is not paid: 100 hit points remain.
    EXPECT_EQ(user->f_hp(), 100);
    EXPECT_EQ(user->f_base_hit.v(), 0);
    EXPECT_EQ(t->f_silence, 0);

    auto u2 = plain({.name = "战士", .hp = 100, .atk = 500, .dex = 1000});
    auto left = hurtLog("左", -1, 1000), mid = hurtLog("中", -1, 1000);
    // The only neighbour is dead, so the strike lands on the middle enemy and the splash finds
    // nobody.
    left->f_die = true;
    rt::scriptRandom({0.0});
    EXPECT_TRUE(s.apply(u2.get(), mid.get(), {u2.get()}, {left.get(), mid.get()}, true));
    EXPECT_TRUE(left->hurts.empty());
}

}  // namespace
}  // namespace tw::test
