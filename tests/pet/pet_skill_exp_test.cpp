// A pet's skill experience: three skills at a time, the least experienced
// pushed out (the earliest of equals), entries at 0 counted but not saved,
// and the record through a save and a load of its pet.
#include <gtest/gtest.h>

#include <memory>

#include "PetsFixture.h"
#include "mod/pet/VPetSkillExp.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

// Drives VPetSkillExp first on its own, through tables of adds and hand-made saved values, then
// once inside a pet that is written and loaded again. A table row replays its steps in order on a
// fresh record and compares experience and count only at the end, so the order of the steps is
// part of the case. The last test needs the bag fixture, because there the record travels with its
// pet.
struct Step {
    int32_t skill;
    int32_t exp;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::pair<int32_t, int32_t>> expect;  // skill -> experience afterwards (0: gone or reset)
    // Separates what a 0 in expect leaves open: a skill pushed out is no longer counted, while a
    // reset one still is.
    int32_t count;
};

// In the fourth case skill 2 falls from 20 to 10 and ties with skill 1, which goes as the earlier.
// With all three at 100000 or more nobody is pushed out: four skills then answer with their
// experience, yet count() stays 3.
TEST(PetSkillExp, AddingCountsThreeSkillsAndPushesOutTheLeast) {
    const std::vector<Case> cases = {
        {"adds to its own entry", {{101, 5}, {101, 7}}, {{101, 12}}, 1},
        {"a fourth replaces the least", {{1, 50}, {2, 10}, {3, 30}, {4, 1}}, {{1, 50}, {2, 0}, {3, 30}, {4, 1}}, 3},
        {"among equals the earliest goes", {{1, 20}, {2, 20}, {3, 20}, {4, 5}}, {{1, 0}, {2, 20}, {3, 20}, {4, 5}}, 3},
        {"the earliest goes even after an add moves it", {{1, 10}, {2, 20}, {3, 20}, {2, -10}, {4, 1}},
         {{1, 0}, {2, 10}, {3, 20}, {4, 1}}, 3},
        {"100000 and more stays; all kept: the new one comes all the same",
         {{1, 100000}, {2, 200000}, {3, 100000}, {4, 7}},
         {{1, 100000}, {2, 200000}, {3, 100000}, {4, 7}}, 3},
        {"just below the keep line goes", {{1, 99999}, {2, 100000}, {3, 100001}, {4, 1}},
         {{1, 0}, {2, 100000}, {3, 100001}, {4, 1}}, 3},
    };
    for (const Case& c : cases) {
        VPetSkillExp r;
        for (const Step& s : c.steps) r.addExp(s.skill, s.exp);
        for (const auto& [skill, exp] : c.expect) EXPECT_EQ(r.getSkillExp(skill), exp) << c.name << " skill " << skill;
        EXPECT_EQ(r.count(), c.count) << c.name;
    }
}

TEST(PetSkillExp, AResetKeepsTheEntryCountedButUnsaved) {
    VPetSkillExp r;
    EXPECT_EQ(r.getSkillExp(9), 0);
    EXPECT_EQ(r.count(), 0) << "asking creates nothing";
    r.resetSkillExp(9);
    EXPECT_EQ(r.count(), 0);
    r.addExp(1, 40);
    r.addExp(2, 60);
    r.resetSkillExp(1);
    EXPECT_EQ(r.getSkillExp(1), 0);
    EXPECT_EQ(r.count(), 2);
    const rt::Value saved = r.cache_obj();
    // The saved array is flat, id then encoded experience, so two elements are one skill; skill 1,
    // reset to 0, is left out.
    ASSERT_EQ(saved.length(), 2u);
    EXPECT_EQ(saved[0].toInt32(), 2);
    EXPECT_EQ(DBValueHelp::decodeInt(saved[1], VPetSkillExp::CODEC_KEY), 60);
    VPetSkillExp back(saved);
    EXPECT_EQ(back.count(), 1) << "one skill less after the reload";
    EXPECT_EQ(back.getSkillExp(2), 60);
}

TEST(PetSkillExp, SavedFormsWithoutPairsLeaveTheRecordEmpty) {
    // The last form is an id with no experience after it; half a pair must not become an entry.
    for (const rt::Value& v : {rt::Value(), rt::Value(nullptr), rt::Value::array({}), rt::Value::array({5})}) {
        VPetSkillExp r(v);
        EXPECT_EQ(r.count(), 0);
        EXPECT_EQ(r.cache_obj().length(), 0u);
    }
    // An unreadable form goes back as it came until experience comes in.
    VPetSkillExp odd{rt::Value(42)};
    EXPECT_EQ(odd.cache_obj().toNumber(), 42);
    odd.addExp(3, 9);
    // Index 1 is the first pair's experience: the add has replaced the bare 42 with an array.
    EXPECT_EQ(DBValueHelp::decodeInt(odd.cache_obj()[1], VPetSkillExp::CODEC_KEY), 9);
}

}  // namespace

namespace pettest {

TEST_F(PetsBagTest, SkillExperienceSurvivesASaveAndALoadOfItsPet) {
    auto pet = newPet();
    pet->skill_exp = std::make_shared<VPetSkillExp>();
    pet->skill_exp->addExp(101, 500);
    pet->skill_exp->addExp(102, 20);
    GameDb::petDb->updatePetExt(rt::Value(pet));
    const int32_t id = pet->id();
    // Must follow the write, so that the lookup by id finds the pet as loaded from its row.
    reopenBag();
    auto back = PetsBag::getPetById(id);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->skill_exp);
    EXPECT_EQ(back->skill_exp->getSkillExp(101), 500);
    EXPECT_EQ(back->skill_exp->getSkillExp(102), 20);
    EXPECT_EQ(back->skill_exp->count(), 2);
}

}  // namespace pettest
