// The dex fighter's skills: the double strike and its talent, the critical
// boost, the slowing trap with its poison punishment, and the extra blow on
// every hit.
#include "mod/base/VBuffData.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/PDexFighter.h"
#include "rt/core/Random.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

class DexFighterTest : public BattleTest {};

// Keeps the amount each fHurtHp call receives, in call order, before the base class handles it.
// Tests can then compare every blow separately, which a final hp total would not allow.
class DexHurtRec : public BaseRole {
public:
    std::vector<int32_t> hurts;
    void fHurtHp(int32_t damage) override {
        hurts.push_back(damage);
        BaseRole::fHurtHp(damage);
    }
};

// Builds a target on team -1 whose dexterity is the one varying input: the tests pass 100000 to
// make blows miss and 0 to leave nothing to cut. Its 100000 hp is far above any damage expected
// here. The caller must hold the returned pointer while skills use the raw one.
std::shared_ptr<DexHurtRec> dexTarget(int32_t dex) {
    auto r = std::make_shared<DexHurtRec>();
    r->nickname = "敌";
    r->f_team_id(-1);
    r->f_hp_max.v(100000);
    r->f_hp(100000);
    r->f_dex.v(dex);
    r->f_crit_rate_def.v(1200);
    r->f_enmity_add.v(100);
    return r;
}

// Finds the text anywhere inside a line, so earlier casts still in the log match too.
bool dexLogHas(const std::string& text) {
    for (const auto& l : fightLines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(DexFighterTest, SkillsCarryTheirTriggersAndIds) {
    PDexFighter::a a;
    PDexFighter::b b;
    PDexFighter::c c;
    PDexFighter::d d;
    struct Row {
        VSkillData* s;
        int32_t trigger, rate, cost, tarNum, type;
    };
    // Rows hold raw pointers to the four locals above, which outlive the loop. Trigger 16 is the
    // steady type.
    for (const Row& r : {Row{&a, 2, 25, 15, 1, 61}, Row{&b, 16, 100, 0, 1, 0}, Row{&c, 2, 30, 40, 3, 63},
                         Row{&d, 16, 100, 0, 1, 64}}) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(r.s->triger_type, r.trigger);
        EXPECT_EQ(r.s->triger_rate, r.rate);
        EXPECT_EQ(r.s->cost(), r.cost);
        EXPECT_EQ(r.s->tar_num, r.tarNum);
        EXPECT_EQ(r.s->type, r.type);
        EXPECT_EQ(r.s->profession_type, 4);
    }
    EXPECT_EQ(a.name(), "双重攻击");
    EXPECT_EQ(b.name(), "弱点洞察");
    EXPECT_EQ(d.btype(), 504);
    // The buff side has its own trigger type: 2 here, while the skill itself is registered with
    // 16.
    EXPECT_EQ(d.btriger_type(), 2);
    // The level has to be set first, because the rate and the text are worked out from it.
    a.lvl(1);
    EXPECT_NEAR(a.atk(), 0.84, 1e-12);
    EXPECT_EQ(a.des(), "攻击目标2次,每次造成84.0%的伤害");
    c.lvl(13);
    EXPECT_DOUBLE_EQ(c.atk(), 0.2);
    EXPECT_EQ(c.des(), "对3个目标造成35%伤害,降低敏捷27%\nBuff效果持续3回合（重复释放覆盖不叠加）");
    d.lvl(13);
    EXPECT_EQ(d.des(), "猎人以超高敏捷为傲\n猎人每次攻击都附加 50%自身敏捷的伤害");
}

TEST_F(DexFighterTest, DoubleStrikeTalentAddsFlatDamageEvenOnMisses) {
    for (int32_t talent : {0, 20}) {
        SCOPED_TRACE(talent);
        // Limits the log lookup below to lines written in this pass.
        Log::resetAll();
        auto user = plain({.name = "猎人", .atk = 100});
        user->skill_common = std::make_shared<CSkillCommon>();
        user->skill_common->pdex_2_atk.v(talent);
        auto t = dexTarget(100000);
        PDexFighter::a s;
        s.lvl(1);
        rt::scriptRandom({0.5, 0.5, 0.5, 0.5});  // base hit 0: four misses
        s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true);
        s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true);
        // The talent is added once per cast, not once per strike: two casts of two strikes with
        // talent 20 give 40, not 80.
        EXPECT_EQ(user->f_atk2.v(), 2 * talent);
        EXPECT_EQ(dexLogHas("最终伤害 +20"), talent > 0);
        // A missed strike still deals 1, and the flat bonus does not show up in it.
        EXPECT_EQ(t->hurts, (std::vector<int32_t>{1, 1, 1, 1}));
    }
}

TEST_F(DexFighterTest, WeakSpotRaisesCriticalRateAndOthersCriticalSize) {
    struct Row {
        int32_t talent, otherSize;
    };
    // With talent 50 the companion's critical size goes from 3 to 6; with 0 it stays at 3. The
    // owner is in the same list but keeps 3 in both cases.
    for (const Row& r : {Row{0, 3}, Row{50, 6}}) {
        auto owner = plain({.name = "猎人"});
        owner->skill_common = std::make_shared<CSkillCommon>();
        owner->skill_common->pdex_critsize.v(r.talent);
        auto other = plain({.name = "宠"});
        owner->f_crit_size.v(3);
        other->f_crit_size.v(3);
        Team side;
        side.add(owner);
        side.add(other);
        PDexFighter::b s;
        s.lvl(2);
        EXPECT_TRUE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
        EXPECT_EQ(owner->f_crit_size.v(), 3);
        EXPECT_EQ(other->f_crit_size.v(), r.otherSize);
        EXPECT_EQ(owner->f_crit_rate.v(), 180);
        EXPECT_TRUE(dexLogHas("提升暴击率180"));
    }
}

TEST_F(DexFighterTest, SlowingTrapCutsDexterityOnceAndPunishesPoison) {
    auto user = plain({.name = "猎人", .atk = 100, .dex = 100000});
    user->skill_common = std::make_shared<CSkillCommon>();
    PDexFighter::c s;
    s.lvl(5);
    auto t = dexTarget(200);
    rt::scriptRandom({0.0, 0.0});
    // Checks that exactly one 507 buff is present, so a repeated cast must replace it rather than
    // stack. Slot 5 of the saved attributes holds the signed dexterity change.
    auto traps = [&t](int32_t cut) {
        int n = 0;
        for (auto& b : t->buffs)
            if (b->btype() == 507) {
                ++n;
                auto attr = std::dynamic_pointer_cast<BAttr>(b);
                ASSERT_TRUE(attr);
                EXPECT_EQ(attr->_save_attrs[5].v(), cut);
                EXPECT_EQ(attr->left_round(), 2);
            }
        EXPECT_EQ(n, 1);
    };
    s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true);
    // At level 5 the cut is 11%: 200 * 0.11 = 22, leaving 178.
    traps(-22);
    EXPECT_EQ(t->f_dex.v(), 178);
    // The second cut is worked out on the dexterity of the moment and
    // replaces the first.
    s.apply(user.get(), t.get(), {user.get()}, {t.get()}, true);
    // 178 * 0.11 = 19.58, cut down to 19. The old 22 is given back before the new cut applies, so
    // the result is 200 - 19 = 181 and not 178 - 19 = 159.
    traps(-19);
    EXPECT_EQ(t->f_dex.v(), 181);

    // No dexterity: no buff, still attacked.
    auto slow = dexTarget(0);
    rt::scriptRandom({0.0});
    s.apply(user.get(), slow.get(), {user.get()}, {slow.get()}, true);
    EXPECT_TRUE(slow->buffs.empty());
    EXPECT_EQ(slow->hurts.size(), 1u);

    // Poison punished before the attack, even when it misses.
    user->skill_common->pdex_trap.v(3);
    // Zero dexterity against 100000 brings the base hit to 0, so the attack itself adds only the
    // final 1.
    user->f_dex.v(0);
    auto poisoned = dexTarget(100000);
    for (int32_t lvl : {2, 5}) poisoned->addBuff(VBuffData::getInst(1, lvl));
    PDexFighter::c s4;
    s4.lvl(4);
    rt::scriptRandom({0.5});  // base hit 0: a miss
    s4.apply(user.get(), poisoned.get(), {user.get()}, {poisoned.get()}, true);
    // Each poison buff is punished by its own blow, in the order added and in proportion to its
    // level: 2 * 12 = 24, then 5 * 12 = 60.
    EXPECT_EQ(poisoned->hurts, (std::vector<int32_t>{24, 60, 1}));
}

TEST_F(DexFighterTest, ExtraBlowByDexterity) {
    // At level 1 the blow is 14% of the owner's 1000 dexterity, 140; talent 10 raises that by a
    // tenth to 154.
    for (auto [talent, extra] : {std::pair{0, 140}, std::pair{10, 154}}) {
        auto owner = plain({.name = "猎人", .dex = 1000});
        owner->skill_common = std::make_shared<CSkillCommon>();
        owner->skill_common->pdex_dex_ext1.v(talent);
        auto s = std::make_shared<PDexFighter::d>();
        s->lvl(1);
        EXPECT_TRUE(s->apply2(owner.get(), nullptr, nullptr, nullptr, nullptr));
        ASSERT_EQ(owner->buffs.size(), 1u);
        auto t = dexTarget(0);
        // The incoming 77 is returned unchanged, because the extra damage goes straight to the
        // target as a separate blow.
        EXPECT_EQ(s->afterFight(owner.get(), t.get(), {}, {}, 77, 1), 77);
        EXPECT_EQ(t->hurts, std::vector<int32_t>{extra});
        owner->buffs.clear();
    }
}

}  // namespace
}  // namespace tw::test
