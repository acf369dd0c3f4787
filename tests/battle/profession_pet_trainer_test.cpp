// The pet trainer's skills: buffs, shields and raises on the pets of the
// owner's side (dead pets included where the skills say so), the pets'
// experience bonus that replaces every other one, and the texts.
#include "mod/skill/BAttr.h"
#include "mod/skill/BHPShield.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/PPetTrainer.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Applies the trainer's four skills to one owner with two pets and checks the buffs, raised
// attributes, log lines and texts. The fixture rebuilds the side for each test, and a test marks
// pets as dead to see which skills still reach them. Talent values live in the owner's skill data
// and must be set before the cast that should use them. The experience skill works differently: it
// is attached to the owner and rewrites a shared bonus until it is shut down.
class PetTrainerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        owner = plain({.name = "主角"});
        owner->rtype = 1;
        owner->skill_common = std::make_shared<CSkillCommon>();
        side.add(owner);
        for (int i = 0; i < 2; ++i) {
            auto p = plain({.name = "宠" + std::to_string(i), .atk = 100});
            p->rtype = 2;
            // The panel attack differs from the fight attack of 100 on purpose: a buff worked out
            // from the wrong one would show 6 instead of 30.
            p->atk(500);
            pets.push_back(p);
            side.add(p);
        }
    }
    // Finds the text anywhere in a line, so markup around it does not matter.
    bool logHas(const std::string& text) {
        for (const auto& l : fightLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::shared_ptr<BaseRole> owner;
    std::vector<std::shared_ptr<BaseRole>> pets;
    Team side;
};

TEST_F(PetTrainerTest, SkillsCarryTheirTriggers) {
    PPetTrainer::a a;
    PPetTrainer::b b;
    PPetTrainer::c c;
    PPetTrainer::d d;
    struct Row {
        VSkillData* s;
        const char* name;
        int32_t trigger, rate;
    };
    for (const Row& r : {Row{&a, "宠物攻击加强", 16, 100}, Row{&b, "经验加成", 1, 0}, Row{&c, "宠物护盾", 8, 40},
                         Row{&d, "宠物祈福", 16, 100}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.s->name(), r.name);
        EXPECT_EQ(r.s->triger_type, r.trigger);
        EXPECT_EQ(r.s->triger_rate, r.rate);
        EXPECT_EQ(r.s->cost(), 0);
        EXPECT_EQ(r.s->profession_type, 1);
        EXPECT_EQ(r.s->tar_num, 1);
    }
}

TEST_F(PetTrainerTest, AttackBuffByTheAttackAttributeOnDeadPetsToo) {
    pets[1]->f_die = true;
    PPetTrainer::a s;
    s.lvl(2);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
    for (auto& p : pets) {
        ASSERT_EQ(p->buffs.size(), 1u);
        auto buff = std::dynamic_pointer_cast<BAttr>(p->buffs[0]);
        ASSERT_TRUE(buff);
        EXPECT_EQ(buff->_save_attrs[3].v(), 30);  // int(500 * 3 / 100 * 2)
        EXPECT_EQ(buff->left_round(), 100);
    }
    EXPECT_TRUE(owner->buffs.empty());
    // No talent values: no tail.
    EXPECT_TRUE(logHas("宠物攻击加强</font>:宠0攻击 +30"));
    // Has to come before the talents are set: the log is not cleared in this test, and the second
    // cast writes such a tail.
    EXPECT_FALSE(logHas("; 生命"));

    // With talents the buff carries hit points and defence, and a second one
    // is added beside the first.
    owner->skill_common->ppet_atk_ext1.v(7);
    owner->skill_common->ppet_atk_ext2.v(3);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
    // Attack buffs stack, unlike the shield, which replaces its predecessor.
    ASSERT_EQ(pets[0]->buffs.size(), 2u);
    auto second = std::dynamic_pointer_cast<BAttr>(pets[0]->buffs[1]);
    // Talent value times level: 7 x 2 = 14 hit points, and below 3 x 2 = 6 defence. The indexes 1,
    // 3 and 4 hold hit points, attack and defence.
    EXPECT_EQ(second->_save_attrs[1].v(), 14);
    EXPECT_EQ(second->_save_attrs[4].v(), 6);
    EXPECT_TRUE(logHas(":宠0攻击 +30; 生命 +14; 防御 +6"));
}

TEST_F(PetTrainerTest, ShieldsGoToLivingPetsAndAFreshOneReplacesTheOld) {
    owner->skill_common->ppet_shield_ext1.v(10);
    PPetTrainer::c s;
    s.lvl(2);
    pets[1]->f_die = true;
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
    ASSERT_EQ(pets[0]->buffs.size(), 1u);
    EXPECT_TRUE(pets[1]->buffs.empty());
    auto shield = std::dynamic_pointer_cast<BHPShield>(pets[0]->buffs[0]);
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->_hp.v(), 1200);
    EXPECT_EQ(shield->_end_hurt.v(), 120);  // int(10 * 1200 / 100)
    EXPECT_EQ(shield->left_round(), 3);
    // Wears the shield down to 5, so the second cast shows whether a full one takes its place.
    shield->_hp.v(5);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
    ASSERT_EQ(pets[0]->buffs.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<BHPShield>(pets[0]->buffs[0])->_hp.v(), 1200);
    EXPECT_TRUE(logHas(":宠0获得HP护甲1200"));

    // No living pet: false.
    pets[0]->f_die = true;
    // With both pets dead there is nobody to shield, and the cast reports false.
    EXPECT_FALSE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
}

TEST_F(PetTrainerTest, BlessingRaisesCriticalDefenceAndRegenerationOfEveryPet) {
    owner->skill_common->ppet_cure_ext1.v(10);
    pets[1]->f_die = true;
    PPetTrainer::d s;
    s.lvl(3);
    EXPECT_TRUE(s.apply2(owner.get(), nullptr, &side.list, nullptr, nullptr));
    for (auto& p : pets) {
        // 100 per level, so 300 at level 3, on the dead pet as well.
        EXPECT_EQ(p->f_crit_def.v(), 300);
        EXPECT_EQ(p->f_hpr.v(), 25);  // int(10 * 2.5)
        EXPECT_EQ(p->f_mpr.v(), 0);
    }
    EXPECT_EQ(owner->f_hpr.v(), 0);
    EXPECT_TRUE(logHas(":宠0暴击抵抗 +300; 生命 +25"));
}

TEST_F(PetTrainerTest, ExperienceBonusReplacesTheOthersUntilShutdown) {
    CSkillCommon& sc = *owner->skill_common;
    // 80 stands for the bonuses from other sources; the flush carries it into the effective value.
    sc.ex_pet_exp2.v(80);
    sc.flushPetExp();
    PPetTrainer::b s;
    s.lvl(5);  // no owner yet: nothing
    EXPECT_EQ(sc.ex_pet_exp.v(), 80);
    // The skill lives on the stack, so the shared pointer gets a deleter that does nothing.
    // Joining the owner applies 8 x 5 = 40, which replaces the 80 though it is lower.
    owner->addSkill(std::shared_ptr<VSkillData>(&s, [](VSkillData*) {}));
    EXPECT_EQ(sc.ex_pet_exp.v(), 40);
    s.lvl(6);  // a known owner gets the new level at once
    EXPECT_EQ(sc.ex_pet_exp.v(), 48);
    // An out-of-range level falls back to 1, and the bonus follows at once: 8 x 1 = 8.
    s.lvl(20);  // above 15: level 1
    EXPECT_EQ(s.lvl(), 1);
    EXPECT_EQ(sc.ex_pet_exp.v(), 8);
    s.shutdown(owner.get());
    EXPECT_EQ(sc.ex_pet_exp.v(), 80);
    EXPECT_EQ(s._role, nullptr);
    // The owner belongs to the fixture and outlives s, so its pointer to the local skill must go
    // before s does.
    owner->skills_nor.clear();
}

TEST_F(PetTrainerTest, Descriptions) {
    PPetTrainer::a a;
    PPetTrainer::b b;
    PPetTrainer::c c;
    PPetTrainer::d d;
    a.lvl(13);
    b.lvl(13);
    c.lvl(13);
    d.lvl(13);
    // At level 13: 3 x 13 = 39 % attack here, and 8 x 13 = 104 % experience in the next text.
    EXPECT_EQ(a.des(), "战斗中全体宠物攻击力提升39%");
    EXPECT_EQ(b.des(), "宠物额外获得104%经验值加成(该效果覆盖所有其他宠物经验加成特效)");
    EXPECT_EQ(c.des(), "每回合概率触发, 给每个宠物一个护盾效果, 持续3回合, 护盾最多可以抵挡6500伤害");
    EXPECT_EQ(d.des(), "全体宠物暴抗提升1300(持续15回合)");
}

}  // namespace
}  // namespace tw::test
