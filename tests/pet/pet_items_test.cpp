// Pet growth caps and grades, the top-grade naming and bag test, and skill
// generation and rebuilding, including saves whose skills have no class yet.
#include <gtest/gtest.h>

#include "../shell2/CharShell.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CBossSkill.h"
#include "mod/items/EquipCommon.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/base/VSkillData.h"
#include "mod/pet/PetAttrRankHelp.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/PetUtl.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

// Encodes a number under the pet mask, the form in which a pet row holds its age, level, loyalty
// and experience.
rt::Value petCode(int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_PET); }

// A saved pet row with the given learnt skills (id, level) and armed pairs.
rt::Value petRowWithSkills(int32_t id, const std::vector<std::pair<int32_t, int32_t>>& skills,
                           const rt::Value& armed) {
    // The stored list alternates id and level. The id is plain, but the level is encoded under the
    // pet mask plus that id, so a level can only be read together with the id in front of it.
    rt::ValueArray flat;
    for (const auto& [sid, lvl] : skills) {
        flat.emplace_back(sid);
        flat.push_back(DBValueHelp::encodeInt(lvl, CDbExt::DMASK_PET + sid));
    }
    rt::Value base = DBValueHelp::encodeArray(rt::Value::array({100, 0, 10, 5, 20, 8, 0, 0, 0, 0, 0}), CDbExt::DMASK_PET);
    rt::Value growth = DBValueHelp::encodeArray(rt::Value::array({10, 0, 1, 1, 2, 1, 0, 0, 0, 0, 0}), CDbExt::DMASK_PET);
    return rt::Value::object({{"id", id},          {"mid", 1},
                              {"color", 2},        {"type", 0},
                              {"age", petCode(0)}, {"extLvl", petCode(0)},
                              {"loyal", petCode(800)}, {"lvl", petCode(10)},
                              {"base", base},      {"growth", growth},
                              {"nnickname", ""},   {"exp", petCode(0)},
                              {"eskill", armed},   {"skills", rt::Value::array(std::move(flat))},
                              {"ext", rt::Value()}, {"pos", 0}});
}

class PetItemsTest : public shell2::CharShellTest {
protected:
    void TearDown() override {
        rt::seedRandom(1);
        shell2::CharShellTest::TearDown();
    }
    // Lists what the pet really runs, as skill number and trigger scale in order; a skill without
    // a class stands in pet.skills but not here.
    static std::vector<std::pair<int32_t, double>> live(Pet& pet) {
        std::vector<std::pair<int32_t, double>> out;
        for (const auto& s : pet.dynamic_skill_list()) out.emplace_back(s->type, s->triger_rate_scale);
        return out;
    }
    // A species of the pet table matching the test, without extra numbers.
    static const CMstObj* speciesWhere(const std::function<bool(const CMstObj&)>& pick) {
        // The first fitting row wins, so the species depends on the table's order, and null means
        // that none fits. Rows with ext are passed over because the expected caps are worked out
        // from the plain species values.
        for (const auto& [mid, row] : CMst::_pet_list())
            if (row && row->hasValues() && !row->ext && pick(*row)) return row;
        return nullptr;
    }
};

}  // namespace

TEST_F(PetItemsTest, GradesFollowTheThresholdTable) {
    struct Case {
        const char* name;
        int32_t v;
        const char* grade;
    };
    // The cases sit on both sides of a limit: dexterity 19 is A and 20 is A+, 34 is S+ and 35 is
    // S++. Limits belong to the attribute, as health 89 is still D, and a name without limits
    // gives "-".
    for (const Case& c : std::vector<Case>{{"dex", 9, "D"},   {"dex", 19, "A"},   {"dex", 20, "A+"}, {"dex", 35, "S++"},
                                           {"dex", 34, "S+"}, {"atk", 12, "D"},   {"atk", 13, "C"},  {"def", 26, "S"},
                                           {"def", 27, "S+"}, {"hp", 89, "D"},    {"hp", 90, "C"},   {"hp", 174, "S"},
                                           {"hp", 190, "S++"}, {"crit_def", 50, "-"}})
        EXPECT_EQ(PetAttrRankHelp::getAttrRank(c.name, c.v), c.grade) << c.name << " " << c.v;
}

// The cap is the species value plus 3 per colour for attack and 15 per colour for health: 4 x 3 =
// 12 and 5 x 15 = 75. The colour is the argument, not the pet's own, which stays 0 here. A null
// pet, an attribute without steps and an id without a species give 0.
TEST_F(PetItemsTest, CapsAreTheSpeciesValuePlusAStepPerColour) {
    makePlayer();
    const CMstObj* sp = speciesWhere([](const CMstObj& r) { return r.atk() > 0 && r.hp() > 0; });
    ASSERT_NE(sp, nullptr);
    Pet pet(sp->v(), 0);
    EXPECT_EQ(PetUtl::getAttrMax(&pet, "atk", 4), sp->atk() + 12);
    EXPECT_EQ(PetUtl::getAttrMax(&pet, "atk", 0), sp->atk());
    EXPECT_EQ(PetUtl::getAttrMax(&pet, "hp", 5), sp->hp() + 75);
    EXPECT_EQ(PetUtl::getAttrMax(nullptr, "atk", 4), 0);
    // Without "ext" only the colour steps count.
    EXPECT_EQ(PetUtl::getAttrMaxByMid(sp->v(), "atk", 4), 12);
    EXPECT_EQ(PetUtl::getAttrMaxByMid(sp->v(), "hp", 4), 60);
    EXPECT_EQ(PetUtl::getAttrMaxByMid(sp->v(), "lucky", 4), 0);
    EXPECT_EQ(PetUtl::getAttrMaxByMid(-5, "atk", 4), 0);
}

// Colour 3 puts the caps 9 above the species value for attack, defence and dexterity and 45 above
// it for health; one point less in dexterity is enough to lose full growth.
TEST_F(PetItemsTest, FullGrowthNeedsEveryValueAtItsCap) {
    makePlayer();
    const CMstObj* sp = speciesWhere([](const CMstObj& r) { return r.atk() > 0; });
    ASSERT_NE(sp, nullptr);
    Pet pet(sp->v(), 3);
    pet.color(3);
    auto g = std::make_shared<BaseAttr>();
    g->atk(sp->atk() + 9);
    g->def(sp->def() + 9);
    g->dex(sp->dex() + 9);
    g->hp(sp->hp() + 45);
    // The qualified name picks BaseUserRole's setter over anything Pet declares under that name.
    // After the change below the attributes are handed over again, so the result does not hang on
    // whether the pet keeps the pointer or a copy.
    pet.BaseUserRole::growth(g.get());
    EXPECT_TRUE(PetUtl::checkFullGrowth(&pet));
    g->dex(sp->dex() + 8);
    pet.BaseUserRole::growth(g.get());
    EXPECT_FALSE(PetUtl::checkFullGrowth(&pet));
}

TEST_F(PetItemsTest, TopGradeNamesAndTheBagTest) {
    makePlayer();
    struct Case {
        bool four, five;
        int32_t grade;
        std::string custom;
        const char* prefix;  // null: the name stays
    };
    // Grade 4 looks at the first flag and grade 5 at the second, so grade 5 stays unnamed when
    // only the first is on. A name given by the player wins over both flags.
    for (const Case& c : std::vector<Case>{{true, true, 4, "", "橙满-"},
                                           {true, false, 5, "", nullptr},
                                           {false, true, 5, "", "金满S-"},
                                           {true, true, 5, "小黑", nullptr},
                                           {false, false, 4, "", nullptr}}) {
        PlayerSet::AUTO_RENAME_PET4 = c.four;
        PlayerSet::AUTO_RENAME_PET5 = c.five;
        Pet pet(1, 4);
        pet.init();
        if (!c.custom.empty()) pet.changeNickname(c.custom);
        std::string before = pet.nickname;
        pet.max_growth = c.grade;
        PetOp::autoRenamePetByGrowth(&pet);
        EXPECT_EQ(pet.nickname, c.prefix ? std::string(c.prefix) + before : before) << c.grade;
    }
    // The flags are static and outlive the test; left on, they could rename pets in the tests that
    // follow.
    PlayerSet::AUTO_RENAME_PET4 = PlayerSet::AUTO_RENAME_PET5 = false;

    Pet pet(1, 0);
    EXPECT_FALSE(PetOp::checkInBag(nullptr));
    // Place 4 still counts as in the bag, so the rule is wider than "resting at 0"; a null pet is
    // not in it.
    for (auto [place, in] : std::vector<std::pair<int32_t, bool>>{{0, true}, {4, true}, {101, false}, {201, false}}) {
        pet._pos.v(place);
        EXPECT_EQ(PetOp::checkInBag(&pet), in) << place;
    }
}

TEST_F(PetItemsTest, TheBagScreenHearsTheRefreshAndTheDataIsDroppedAfter) {
    rt::Value seen;
    rt::Handler h = rt::Handler::fromArgs([&seen](const rt::Args& a) {
        seen = a.empty() ? rt::Value() : a[0];
        return rt::Value();
    });
    DgBindingUtils::bindSetter(h, &PetOp::inst(), "petdata");
    // petsbagUI sets petdata, which calls the bound handler with 7, and then clears it. seen still
    // holds 7 afterwards, so the clearing does not overwrite what the screen was given.
    PetOp::inst().petsbagUI(rt::Value(7));
    DgBindingUtils::unbindSetter(h, &PetOp::inst(), "petdata");
    EXPECT_EQ(seen.toInt32(), 7);
    EXPECT_TRUE(PetOp::inst().petdata.isNull());
}

TEST_F(PetItemsTest, RebuiltSkillsGetTheSlotScales) {
    makePlayer();
    // Skills 2, 3 and 5 have classes.
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> skills;
        rt::Value armed;
        std::vector<std::pair<int32_t, double>> live;
    };
    // Armed entries are positions in skills, and the slot gives the scale. With {3, 0} position 3
    // is skill 3 in slot 0 at 2.0, and position 0 is skill 2 in slot 1 at 1.5. With {7, 1}
    // position 7 does not exist, yet skill 3 keeps slot 1's 1.5 and does not move up. Without an
    // armed list the skills go in order, and a repeated id takes no second slot.
    std::vector<Case> cases{
        {{{2, 1}, {3, 1}, {5, 1}, {2, 2}, {3, 2}}, rt::Value(), {{2, 2.0}, {3, 1.5}, {5, 1.0}}},
        {{{2, 1}, {3, 1}}, rt::Value(), {{2, 2.0}, {3, 1.5}}},
        {{{2, 1}, {3, 1}, {5, 1}, {3, 4}}, rt::Value::array({3, 0}), {{3, 2.0}, {2, 1.5}}},
        // An armed number past the list is skipped.
        {{{2, 1}, {3, 1}}, rt::Value::array({7, 1}), {{3, 1.5}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Pet pet(1, 0);
        pet.skills = cases[i].skills;
        PetSkillCenter::createSkillByCache(&pet.skills, &pet, cases[i].armed);
        EXPECT_EQ(live(pet), cases[i].live) << "case " << i;
    }
    EXPECT_EQ(PetSkillCenter::_getTrigerScale(0), 2.0);
    EXPECT_EQ(PetSkillCenter::_getTrigerScale(1), 1.5);
    EXPECT_EQ(PetSkillCenter::_getTrigerScale(9), 1.0);
}

TEST_F(PetItemsTest, APetWhoseSkillHasNoClassStillLoadsAndKeepsIt) {
    makePlayer();
    Pet pet;
    // A skill whose class is not built; it is armed first.
    VSkillData::registerUnbuilt(99201, "SPlanted");
    ASSERT_NO_THROW(pet.sql_obj(petRowWithSkills(5, {{99201, 4}, {2, 3}}, rt::Value::array({0, 1}))));
    VSkillData::init();
    EXPECT_EQ(pet.skills, (std::vector<std::pair<int32_t, int32_t>>{{99201, 4}, {2, 3}}));
    // Position 0 belongs to the skill without a class, so skill 2 runs alone, still at slot 1's
    // 1.5.
    EXPECT_EQ(live(pet), (std::vector<std::pair<int32_t, double>>{{2, 1.5}}));
    // The stored form goes back unchanged.
    PetSaveRow row = pet.petSaveRow();
    EXPECT_EQ(row.skills, pet.skills);
    // Both armed positions are saved although one has no running skill; dropping it would lose the
    // player's choice at the next save.
    EXPECT_EQ(row.eskill.length(), 2u);
}

TEST_F(PetItemsTest, MaxLevelsAndIndexesOfASkill) {
    Pet pet(1, 0);
    // Skill 12 appears twice at level 3, and the first position is returned. A skill that is not
    // found gives level 0 but index -1, since 0 is a valid index.
    pet.skills = {{12, 3}, {7, 5}, {12, 3}, {9, 0}};
    EXPECT_EQ(PetSkillCenter::getMaxSkillIndex(&pet, 12), 0);
    EXPECT_EQ(PetSkillCenter::getMaxSkillIndex(&pet, 7), 2);
    EXPECT_EQ(PetSkillCenter::getMaxSkillIndex(&pet, 9), -1);  // level 0 never counts
    EXPECT_EQ(PetSkillCenter::getMaxSkillIndex(nullptr, 12), -1);
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(&pet, 7), 5);
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(&pet, 44), 0);
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(&pet, 0), 0);
}

TEST_F(PetItemsTest, MapSkillsDrawTheirNumberAndLevels) {
    makePlayer();
    int32_t key = -1;
    // Looks for a key whose list has two entries or more, because the cases below compare with
    // list[0] and list[1].
    for (int32_t k = 0; k < 200 && key < 0; ++k)
        if (const auto* l = CMstSkill::_PET_SKILL(k); l && l->size() >= 2) key = k;
    ASSERT_GE(key, 0);
    const auto& list = *CMstSkill::_PET_SKILL(key);
    {
        Pet pet(1, 0);
        // The first draw decides whether there is a skill: 0.24 gives none, while the 0.25 in the
        // next two cases gives one.
        rt::scriptRandom({0.24});
        PetSkillCenter::createMapSkill(&pet, key, 0);
        EXPECT_TRUE(pet.skills.empty());
    }
    {
        // One skill asked for; cap 7 (colour 0): a level draw below 1/7 skips
        // the first entry, the second gets level int(7 x 0.5) = 3.
        Pet pet(1, 0);
        rt::scriptRandom({0.25, 0.1, 0.5});
        PetSkillCenter::createMapSkill(&pet, key, 0);
        ASSERT_EQ(pet.skills.size(), 1u);
        EXPECT_EQ(pet.skills[0], std::make_pair(list[1], 3));
    }
    {
        // Colour 6 gives cap 10.
        Pet pet(1, 6);
        pet.color(6);
        // int(10 x 0.99) = 9; with the cap of 7 for colour 0 the same draw would give 6.
        rt::scriptRandom({0.25, 0.99});
        PetSkillCenter::createMapSkill(&pet, key, 0);
        ASSERT_EQ(pet.skills.size(), 1u);
        EXPECT_EQ(pet.skills[0], std::make_pair(list[0], 9));
    }
    {
        Pet pet(1, 0);
        rt::scriptRandom({0.5});
        PetSkillCenter::createOneSkill(&pet, 2);
        ASSERT_EQ(pet.skills.size(), 1u);
        EXPECT_EQ(pet.skills[0], std::make_pair(CMstSkill::_GOLD_PET[3], 7));
    }
}

TEST_F(PetItemsTest, StepEffectsApplyOnceAndComeOffLastFirst) {
    auto p = makePlayer();
    int32_t atk = p->atk();
    EquipCommon steps;
    // Two effects of kind 1 on attack (id 3): +5, then +7.
    steps.ext_attr = std::vector<int32_t>{1, 3, 5, 1, 3, 7};
    // The list is read in threes as kind, attribute and value. _actived_index counts the triples
    // already applied, so a later call carries on from there: n = 1 gives the +5, then n = 9 adds
    // only the +7.
    steps.activeAttr(p.get(), 1);
    EXPECT_EQ(steps._actived_index, 1);
    steps.activeAttr(p.get(), 9);
    EXPECT_EQ(steps._actived_index, 2) << "n above the number of triples applies each once";
    steps.activeAttr(p.get(), 9);
    EXPECT_EQ(steps._actived_index, 2) << "the same n again adds nothing";
    int32_t applied = p->atk();
    EXPECT_NE(applied, atk);
    // The same two effects through the effect centre on a fresh player.
    steps.clearAttr(p.get(), 9);
    EXPECT_EQ(p->atk(), atk);
    EXPECT_EQ(steps._actived_index, 0);
    AttrCenter::getInst()->addAttr(p.get(), 1, 3, 5, true);
    AttrCenter::getInst()->addAttr(p.get(), 1, 3, 7, true);
    EXPECT_EQ(p->atk(), applied);
    EquipCommon none;
    // Without triples there is nothing to hold n down or to apply, so the index simply becomes 4,
    // and a null player is accepted.
    none.activeAttr(nullptr, 4);
    EXPECT_EQ(none._actived_index, 4);
    none.clearAttr(nullptr, 4);
    EXPECT_EQ(none._actived_index, 0);
}
