// The persistent character: own attributes from base, growth, the level bonus
// and rates; direct bonuses surviving level changes; environment sets;
// dynamic skills and extra skill levels; rebirth.
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "mod/base/BaseUserRole.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CPetTalent.h"
#include "mod/core/ExtGlobal.h"

using namespace tw;

namespace {

// A character with base hp 100 and growth hp 10 at a level.
std::shared_ptr<BaseUserRole> makeRole(int32_t lvl) {
    // The first level adds no growth, so hp is 100 + 10 x (level - 1): 100 at level 1, 140 at
    // level 5, 150 at level 6. The rebuild comes last because it works from the base, growth and
    // level set before it.
    auto r = std::make_shared<BaseUserRole>();
    r->base(rt::Value::object({{"hp", 100}}));
    r->growth(rt::Value::object({{"hp", 10}}));
    r->lvl(lvl);
    r->recalculateAll();
    return r;
}

struct RoleTest : chartest::CharTest {};

TEST_F(RoleTest, OwnAttributesFromBaseGrowthBonusAndRates) {
    EXPECT_EQ(makeRole(1)->hp(), 100);
    auto r = makeRole(5);
    EXPECT_EQ(r->hp(), 140);
    // A level bonus counts by (level - 1) / 10, which is 0.4 at level 5, so hp becomes 140 + 8.
    r->changeAttr_normal("hp", 20, false);
    r->recalculateAll();
    EXPECT_EQ(r->hp(), 148);  // int(20 x 0.4) = 8
    BaseAttr rates;
    // Rates are percentages applied after the level bonus: 10% of 148 is 14.8, and the fraction of
    // 162.8 is cut off.
    rates.hp(10);
    r->changeAttrRate(&rates);
    r->recalculateAll();
    EXPECT_EQ(r->hp(), 162);  // int(148 + 14.8)
    EXPECT_EQ(r->_attr_base_all->hp(), 162);
}

TEST_F(RoleTest, DirectBonusesSurviveLevelUpsButNotARebuild) {
    auto r = makeRole(5);
    BaseAttr bonus;
    bonus.hp(1000);
    bonus.atk(7);
    // add() changes the live stats and leaves the base alone. The level-up puts one growth step on
    // top, 140 + 1000 + 10 = 1150, while recalculateAll() starts again from base and growth and so
    // loses the bonus.
    r->add(&bonus, 1);
    r->levelUp();
    EXPECT_EQ(r->lvl(), 6);
    EXPECT_EQ(r->hp(), 1150);
    EXPECT_EQ(r->atk(), 7);
    EXPECT_FALSE(r->dirty());  // combat recomputed by the level-up
    r->recalculateAll();
    EXPECT_EQ(r->hp(), 150);
    EXPECT_EQ(r->atk(), 0);
}

TEST_F(RoleTest, LevelUpAtTheCapKeepsTheLevel) {
    // 140 is the highest level; a further level-up must not add another growth step either.
    auto r = makeRole(140);
    int32_t hp = r->hp();
    r->levelUp();
    EXPECT_EQ(r->lvl(), 140);
    EXPECT_EQ(r->hp(), hp);
}

TEST_F(RoleTest, EnvironmentSetsScaleWithTheLevel) {
    auto r = makeRole(1);
    // An environment set does not exist until its first change, so readers have to expect null.
    EXPECT_EQ(r->cal_attr_growth_boss(), nullptr);
    // At level 1 the factor is (1 - 1) / 10 = 0, so the set now exists but its attack is 0.
    r->changeAttr_boss("atk", 15, true);
    r->changeAttr_boss("lucky", 15, true);
    ASSERT_NE(r->cal_attr_growth_boss(), nullptr);
    EXPECT_EQ(r->cal_attr_growth_boss()->atk(), 0);
    // Level 21 gives the factor 2, so the attack bonus of 15 becomes 30.
    r->lvl(21);
    r->_flushBossTowerAttr();
    EXPECT_EQ(r->cal_attr_growth_boss()->atk(), 30);
    EXPECT_EQ(r->cal_attr_growth_boss()->lucky(), 0);  // luck is not carried over
    // The sets are independent: changing the boss set does not create the water set.
    EXPECT_EQ(r->cal_attr_growth_water(), nullptr);
    // Without the flag nothing is rescaled.
    r->changeAttr_water("def", 10, false);
    EXPECT_EQ(r->cal_attr_growth_water()->def(), 0);
    // The level-up to 22 rescales the water set by itself, with the factor 21 / 10.
    r->levelUp();
    EXPECT_EQ(r->cal_attr_growth_water()->def(), 21);  // int(2.1 x 10)
    // The environment sets never reach the live stats.
    EXPECT_EQ(r->atk(), 0);
}

TEST_F(RoleTest, RebirthGoesBackToLevelOneWithAFullRequirement) {
    auto r = makeRole(30);
    BaseAttr bonus;
    bonus.def(9);
    r->add(&bonus, 1);
    // Growth falls away, from 390 hp at level 30 to the base 100, but the directly added defence
    // stays, as it does on a level-up.
    r->rebirth();
    EXPECT_EQ(r->lvl(), 1);
    EXPECT_EQ(r->exp(), 40);
    EXPECT_EQ(r->hp(), 100);
    EXPECT_EQ(r->def(), 9);
}

TEST_F(RoleTest, GrowthFromASpeciesRowAndFightName) {
    auto r = std::make_shared<BaseUserRole>();
    r->growth(CMst::getPetCfg(22));
    EXPECT_EQ(r->growth()->def(), 26);
    EXPECT_EQ(r->growth()->hp(), 100);
    r->nickname = "";
    EXPECT_EQ(r->fight_name(), "");
    // The flag hides even an empty nickname. It is static and outlives this role, so it is put
    // back at the end.
    ExtGlobal::annoy_pvp = true;
    EXPECT_EQ(r->fight_name(), "匿名");
    ExtGlobal::annoy_pvp = false;
}

TEST_F(RoleTest, TalentCapByRebirthCount) {
    EXPECT_EQ(CPetTalent::getMaxTalentLvl(nullptr), 0);
    auto pet = std::make_shared<BaseUserRole>();
    // The cap is 20 per rebirth from 1 to 4. A count of 5 gives 0, not 100.
    for (auto [age, cap] : {std::pair{0, 0}, {1, 20}, {2, 40}, {3, 60}, {4, 80}, {5, 0}}) {
        pet->age(age);
        EXPECT_EQ(CPetTalent::getMaxTalentLvl(pet.get()), cap) << age;
    }
}

// A skill id whose class is built, for the dynamic-skill cases.
int32_t builtSkillId() {
    // The skill table must be initialised before class states are asked for. The first built
    // candidate wins, and 0 means none was found, which the caller has to check.
    VSkillData::init();
    for (int32_t id : {1, 2, 3, 5, 4, 21, 23, 24})
        if (VSkillData::classState(id, false) == VSkillData::ClassState::Built) return id;
    return 0;
}

TEST_F(RoleTest, DynamicSkillsAndExtraLevels) {
    int32_t id = builtSkillId();
    ASSERT_NE(id, 0) << "no built skill class among the candidates";
    auto r = makeRole(10);
    // Neither id 0 nor level 0 attaches anything; both return null.
    EXPECT_EQ(r->checkEquipSkillByID(0, 3, true, 3, 1), nullptr);
    EXPECT_EQ(r->checkEquipSkillByID(id, 0, true, 3, 1), nullptr);
    // The same skill may be attached several times and each call adds its own entry. The fourth
    // argument is the group that dynamic_skill_list_clear() selects by: 3, 3 and 8 here.
    auto a = r->checkEquipSkillByID(id, 3, true, 3, 1);
    auto b = r->checkEquipSkillByID(id, 4, true, 3, 1);
    auto c = r->checkEquipSkillByID(id, 5, true, 8, 1);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->group_type, 3);
    EXPECT_EQ(r->dynamic_skill_list().size(), 3u);
    r->dynamic_skill_list_clear(3);
    ASSERT_EQ(r->dynamic_skill_list().size(), 1u);
    EXPECT_EQ(r->dynamic_skill_list()[0], c);

    // Extra levels: raised in place, and detaching looks for the raised level.
    r->addSkillExtLvl(id, 2);
    EXPECT_EQ(c->lvl(), 7);
    EXPECT_EQ(r->_getExtskillLvl(id), 2);
    // The caller still passes the unraised level 5; with the 2 extra levels this finds the entry
    // at 7.
    r->checkEquipSkillByID(id, 5, false, 8, 1);
    EXPECT_TRUE(r->dynamic_skill_list().empty());
    // Extra levels also apply to skills attached later: 3 + 2 = 5, and back to 3 once they are
    // cleared.
    auto d = r->checkEquipSkillByID(id, 3, true, 0, 1);
    EXPECT_EQ(d->lvl(), 5);
    r->clearExtSkillLvl();
    EXPECT_EQ(d->lvl(), 3);
    EXPECT_EQ(r->_getExtskillLvl(id), 0);
    // -1 clears regardless of group, here an entry of group 0.
    r->dynamic_skill_list_clear(-1);
    EXPECT_TRUE(r->dynamic_skill_list().empty());
}

}  // namespace
