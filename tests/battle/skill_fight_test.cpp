// A seeded 4-against-4 fight with the skill families on both sides: it runs
// to its end without a class that is not built and replays identically.
#include "skill_families_support.h"

namespace tw::test {
namespace {

class SkillFightTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        VSkillData::init();
    }
};

struct Outcome {
    int32_t flag = 0;
    int32_t round = 0;
    int32_t steps = 0;
    std::string log;
    std::vector<int32_t> hp;
    bool operator==(const Outcome&) const = default;
};

// Skill ids with levels per fighter; boss ids marked by a negative level.
using Kit = std::vector<std::pair<int32_t, int32_t>>;

std::shared_ptr<BaseRole> member(const std::string& name, int32_t team, int32_t i, int32_t rtype, const Kit& kit) {
    auto r = fighter({.name = name, .team = team, .hp = 20000 + 1500 * i, .atk = 1500 + 100 * i, .def = 300 + 40 * i,
                      .dex = 400 + 60 * i + (team == 1 ? 5 : 0), .mp = 3000});
    r->rtype = rtype;
    r->atk(1200 + 50 * i);
    r->def(250);
    r->dex(300);
    r->soul0((3 + i) << (5 * (i % 4)));
    r->f_crit_rate.v(30 * i);
    r->f_crit_size.v(900);
    r->f_base_hit.v(20);
    r->f_mpr.v(60);
    for (auto [id, lvl] : kit)
        r->addSkill(lvl < 0 ? VSkillData::getBossSkillInst(id, -lvl) : VSkillData::getInst(id, lvl));
    return r;
}

Outcome fight(uint64_t seed) {
    const std::vector<Kit> kitsA = {
        {{6, 4}, {1011, 2}, {4, 6}, {61, 5}, {10503, 3}},
        {{65, 3}, {101, 2}, {71, 4}, {1, 5}, {132, 2}, {81, 3}},
        {{34, 3}, {68, 5}, {66, 4}, {311, 2}, {511, 3}, {22, 3}},
        {{316, 2}, {92, 3}, {21, 3}, {23, 2}, {131, 2}, {509, 3}},
    };
    const std::vector<Kit> kitsB = {
        {{133, 2}, {67, -4}, {31006, -3}, {508, 2}, {1012, 1}},
        {{312, 2}, {93, 4}, {69, 3}, {41, 2}, {83, 4}},
        {{101, 1}, {24, 3}, {42, 2}, {25, 2}, {26, 1}, {1013, 1}},
        {{34, 2}, {27, 2}, {65, 2}, {61, 3}, {1014, 1}, {84, 2}},
    };
    Team a, b;
    for (int32_t i = 0; i < 4; ++i) {
        a.add(member("A" + std::to_string(i), 1, i, i == 0 ? 1 : 2, kitsA[i]));
        b.add(member("B" + std::to_string(i), -1, i, 4, kitsB[i]));
    }
    Log::resetAll();
    rt::seedRandom(seed);
    Outcome out;
    Fight::start(a.list, b.list,
                 [&out](int32_t flag, const IValue& round, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                     out.flag = flag;
                     out.round = round.v();
                 },
                 {}, 100);
    while (Fight::round_flag() == 1 && out.steps < 100000) {
        Fight::update();
        ++out.steps;
    }
    out.log = Log::fight_msg_log();
    for (auto* r : a.list) out.hp.push_back(r->f_hp());
    for (auto* r : b.list) out.hp.push_back(r->f_hp());
    for (auto& r : a.roles) r->shutDown();
    for (auto& r : b.roles) r->shutDown();
    return out;
}

TEST_F(SkillFightTest, FourAgainstFourRunsToItsEndAndReplays) {
    for (uint64_t seed : {20240601u, 7u, 99u}) {
        Outcome first;
        ASSERT_NO_THROW(first = fight(seed));
        EXPECT_NE(first.flag, 0) << seed;
        EXPECT_EQ(Fight::round_flag(), 0);
        EXPECT_FALSE(first.log.empty());
        const Outcome again = fight(seed);
        EXPECT_TRUE(first == again) << seed;
    }
}

}  // namespace
}  // namespace tw::test
