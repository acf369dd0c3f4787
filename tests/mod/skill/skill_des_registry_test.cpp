// Skill description texts and the registry walk.
#include "SkillFixture.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillDes.h"

using namespace tw;

namespace {

using SkillDesTest = skilltest::SkillTest;

TEST_F(SkillDesTest, TextsWithTheirManaCost) {
    auto t = CSkillDes::getSkillDes(313, 10);
    ASSERT_TRUE(t);
    // The text must begin with the cost, hence the prefix test with rfind at position 0. 313 shows
    // a cost paid at the start of the fight, while skill 1 below shows the plain form.
    EXPECT_EQ(t->rfind("(开局耗20气) ", 0), 0u) << *t;
    EXPECT_NE(t->find("3000"), std::string::npos) << *t;
    EXPECT_NE(t->find("攻击"), std::string::npos) << *t;
    auto p = CSkillDes::getSkillDes(1, 3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rfind("(耗", 0), 0u) << *p;
    // The boss registry is searched too.
    EXPECT_TRUE(CSkillDes::getSkillDes(31001, 2));
    // Unknown ids stay null.
    EXPECT_FALSE(CSkillDes::getSkillDes(999999, 1));
    // Asked twice on purpose: the null answer is stored under the id as well, so the second
    // request meets an existing entry and there is still just one.
    EXPECT_FALSE(CSkillDes::getSkillDes(999999, 1));
    EXPECT_EQ(CSkillDes::_skill_des().count(999999), 1u);
}

TEST_F(SkillDesTest, OneSharedInstancePerIdAtTheLevelLastAskedFor) {
    auto inst = CSkillDes::getSkillInst(313, 10);
    ASSERT_TRUE(inst);
    // Both texts are copied out, because the next request moves the shared instance to another
    // level.
    const std::string ten = *CSkillDes::getSkillDes(313, 10);
    const std::string five = *CSkillDes::getSkillDes(313, 5);
    EXPECT_NE(ten, five);
    // inst was fetched at level 10. A mere text request for level 5 has changed it for everyone
    // who holds the pointer.
    EXPECT_EQ(inst->lvl(), 5);
    EXPECT_EQ(CSkillDes::getSkillInst(313, 5), inst);
    // The level is taken as given (the monster cap holds only at creation).
    EXPECT_EQ(CSkillDes::getSkillInst(313, 150)->lvl(), 150);
}

TEST_F(SkillDesTest, AFirstRequestBelowLevelOneStoresNull) {
    // Level 0 has to be the very first request for 313 here. It stores null for the id, and valid
    // levels asked for later get that null instead of a new instance.
    EXPECT_FALSE(CSkillDes::getSkillDes(313, 0));
    EXPECT_FALSE(CSkillDes::getSkillDes(313, 10));
    EXPECT_EQ(CSkillDes::getSkillInst(313, 3), nullptr);
}

TEST_F(SkillDesTest, EveryClassOfThisFamilyIsBuilt) {
    constexpr int32_t X = CSkill::XSKILL_TAG;
    // The ids of the out-of-fight families built here.
    const std::vector<int32_t> mine = {
        201, 202, 203, 204, 205, 206, 4001, 4011, 5001, 5006, 5002, 5003, 5004, 5005, 5007, 12101, 12102, 12103,
        320, 10506, 10507, 207, 209, 210, 10509, 10510, 12104, 12105, 12106, 12107, 12108, 12109, 12110, 12111,
        12112, 12113, 12114, X + 6131, X + 6132, X + 6133, X + 6134, X + 6140, X + 6141, X + 6145, X + 6149,
        X + 6146, X + 6135, X + 6150, X + 6151, X + 6157, X + 6156, X + 6158, X + 6159, X + 6137, X + 6138,
        X + 6139, X + 6142, X + 6143, X + 6144, X + 6147, X + 6148, X + 6136};
    // Collects the ids of both registries whose class is not built. Creating one of these must
    // throw SkillClassNotBuilt, so a gap cannot pass as a null skill.
    std::vector<int32_t> unbuilt;
    for (bool boss : {false, true})
        for (int32_t id : VSkillData::registeredIds(boss)) {
            if (VSkillData::classState(id, boss) != VSkillData::ClassState::NotBuilt) continue;
            unbuilt.push_back(id);
            EXPECT_THROW(boss ? VSkillData::getBossSkillInst(id, 1) : VSkillData::getInst(id, 1), SkillClassNotBuilt);
        }
    // The ids and class names are joined into one line, used for the printout and for the message
    // of the final check.
    std::string listed;
    for (int32_t id : unbuilt) listed += " " + std::to_string(id) + " " + VSkillData::registeredClassName(id);
    std::printf("skill ids without a built class:%s\n", unbuilt.empty() ? " none" : listed.c_str());
    for (int32_t id : mine) {
        EXPECT_EQ(VSkillData::classState(id), VSkillData::ClassState::Built) << id;
        auto s = VSkillData::getInst(id, 1);
        ASSERT_NE(s, nullptr) << id;
        // The instance must be of the class registered for its id, and must carry that id as its
        // type.
        EXPECT_EQ(s->className(), VSkillData::registeredClassName(id)) << id;
        EXPECT_EQ(s->type, id);
    }
    // Today every registered class is built.
    EXPECT_TRUE(unbuilt.empty()) << listed;
}

}  // namespace
