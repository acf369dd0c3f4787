// The boss teams: every team's members, the five stats templates, and the
// fallback of an unknown id to the empty team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mod/conf/CBoss.h"
#include "rt/core/Error.h"
#include "rt/core/Reset.h"

using namespace tw;

namespace {

// Each test starts from a reset program with the team table freshly built, and the reset
// afterwards keeps that table from leaking into the next test.
class CBossTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::resetProgram();
        CBoss::classInit();
    }
    void TearDown() override { rt::resetProgram(); }
};

TEST_F(CBossTest, RefusedBeforeTheBuild) {
    // Undoes the build that SetUp has just made. Team 1 exists once built, so the exception can
    // come only from the unbuilt state, not from the id.
    rt::resetProgram();
    EXPECT_THROW(CBoss::getBoss(1), rt::IllegalOperationError);
}

TEST_F(CBossTest, EveryTeam) {
    struct Mem {
        int32_t mid, skill;
        const char* tpl;  // null: no template
    };
    struct Case {
        int32_t id;
        std::vector<Mem> members;
    };
    // Member order and repeats count: team 1 lists member 96 twice, around 132. Ids 0 and 101 are
    // real entries with no members.
    const Case cases[] = {
        {0, {}},
        {1, {{96, 501, nullptr}, {132, 500, nullptr}, {96, 501, nullptr}}},
        {2, {{96, 501, nullptr}, {132, 502, nullptr}, {96, 501, nullptr}, {93, 503, nullptr}}},
        {3, {{133, 501, nullptr}, {133, 0, nullptr}, {133, 501, nullptr}, {133, 0, nullptr}}},
        {4, {{134, 501, nullptr}, {134, 402, nullptr}, {96, 501, nullptr}, {5, 506, nullptr}}},
        {101, {}},
        {111, {{20121, 521, nullptr}, {20121, 521, nullptr}}},
        {401, {{96, 1, "运气型"}}},
        {402, {{96, 0, "攻击型"}}},
        {403, {{96, 0, "秒天秒地"}}},
        {404, {{96, 0, "敏捷型"}}},
        {405, {{96, 0, "防御型"}}},
        {501, {{20101, 507, nullptr}}},
        {502, {{9003, 0, nullptr}}},
        {521, {{20121, 602, nullptr}, {20121, 601, nullptr}, {20121, 402, nullptr}}},
        {611, {{20112, 602, nullptr}, {20112, 601, nullptr}}},
        {621, {{20114, 602, nullptr}, {20114, 603, nullptr}}},
        {631, {{20111, 604, nullptr}, {20111, 601, nullptr}}},
        {641, std::vector<Mem>(3, {10053, 1121, nullptr})},
        {642, std::vector<Mem>(4, {10053, 1122, nullptr})},
        {643, std::vector<Mem>(4, {10053, 1123, nullptr})},
        {651, std::vector<Mem>(2, {10054, 605, nullptr})},
    };
    for (const Case& c : cases) {
        // An empty result from getBoss() does not tell a known empty team, such as 101, from an
        // unknown id; hasTeam() does.
        EXPECT_TRUE(CBoss::hasTeam(c.id)) << c.id;
        CBoss::Team t = CBoss::getBoss(c.id);
        // Must stop the test on a mismatch, because the loop runs over t and uses the same index
        // in c.members.
        ASSERT_EQ(t.size(), c.members.size()) << c.id;
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].mid, c.members[i].mid) << c.id << "/" << i;
            EXPECT_EQ(t[i].skill, c.members[i].skill) << c.id << "/" << i;
            if (c.members[i].tpl) {
                // Stops before the nickname is read through a null pointer.
                ASSERT_NE(t[i].tpl, nullptr) << c.id;
                EXPECT_STREQ(t[i].tpl->nickname, c.members[i].tpl) << c.id;
            } else {
                EXPECT_EQ(t[i].tpl, nullptr) << c.id << "/" << i;
            }
        }
    }
    // Unknown ids fall back to the empty team of id 0.
    for (int32_t id : {7, -1, 100, 999}) {
        // 7 and 100 lie in gaps between known ids, -1 below the lowest and 999 above the highest,
        // 651.
        EXPECT_FALSE(CBoss::hasTeam(id)) << id;
        EXPECT_TRUE(CBoss::getBoss(id).empty()) << id;
    }
}

TEST_F(CBossTest, Templates) {
    struct Row {
        const CBoss::Template* t;
        const char* nick;
        int32_t atk, def, dex, hp, crit_rate, crit_size;
    };
    // The figures stand in the order atk, def, dex, hp, which the Row fields must match. The
    // nicknames are those expected of the single members of teams 401 to 405.
    const Row rows[] = {
        {&CBoss::LUCK, "运气型", 11000, 8000, 8500, 98000, 300, 300},
        {&CBoss::ATTACK, "攻击型", 10000, 8500, 10000, 88000, 300, 300},
        {&CBoss::ONE_HIT, "秒天秒地", 43000, 29000, 10000, 30000, 440, 350},
        {&CBoss::AGILE, "敏捷型", 10000, 2000, 15000, 28000, 300, 300},
        {&CBoss::GUARD, "防御型", 8000, 70000, 10000, 20000, 100, 300},
    };
    for (const Row& r : rows) {
        // Compares the text; a plain equality on these char pointers would compare addresses.
        EXPECT_STREQ(r.t->nickname, r.nick);
        EXPECT_EQ(r.t->atk, r.atk) << r.nick;
        EXPECT_EQ(r.t->def, r.def) << r.nick;
        EXPECT_EQ(r.t->dex, r.dex) << r.nick;
        EXPECT_EQ(r.t->hp, r.hp) << r.nick;
        EXPECT_EQ(r.t->crit_rate, r.crit_rate) << r.nick;
        EXPECT_EQ(r.t->crit_size, r.crit_size) << r.nick;
    }
}

}  // namespace
