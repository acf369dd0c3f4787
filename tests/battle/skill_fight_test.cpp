// Seeded 4-against-4 fights with the skill families on both sides: they run
// to their end without a class that is not built and replay identically.
#include <set>

#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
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

// What two runs with one seed must share. The defaulted comparison takes in every field, so one
// different hit point, log character or step makes a replay unequal. A flag of 0 is the value
// before the fight has reported anything; hp holds team A's fighters first, then team B's.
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

// Strength rises with i, and team 1 gets 5 more dexterity: fighter 2 has 525 there and 520 on the
// other side, so opposite numbers never tie in this value.
std::shared_ptr<BaseRole> member(const std::string& name, int32_t team, int32_t i, int32_t rtype, const Kit& kit) {
    auto r = fighter({.name = name, .team = team, .hp = 20000 + 1500 * i, .atk = 1500 + 100 * i, .def = 300 + 40 * i,
                      .dex = 400 + 60 * i + (team == 1 ? 5 : 0), .mp = 3000});
    r->rtype = rtype;
    r->atk(1200 + 50 * i);
    r->def(250);
    r->dex(300);
    // Each fighter fills a different five-bit field: 3 at bit 0, 4 at bit 5, 5 at bit 10 and 6 at
    // bit 15.
    r->soul0((3 + i) << (5 * (i % 4)));
    r->f_crit_rate.v(30 * i);
    r->f_crit_size.v(900);
    r->f_base_hit.v(20);
    r->f_mpr.v(60);
    // The sign of the level picks the map: {67, -4} asks the boss map for 67 at level 4, an id
    // that the main map does not hold.
    for (auto [id, lvl] : kit)
        r->addSkill(lvl < 0 ? VSkillData::getBossSkillInst(id, -lvl) : VSkillData::getInst(id, lvl));
    return r;
}

// Builds both teams anew and returns what can be compared. Skills released by an earlier call may
// come back from the pool here, so a value left over in one of them would show as a failed replay.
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
    // Seeded after the fighters are made and before the start, so that draws taken by the start
    // already belong to the replay.
    rt::seedRandom(seed);
    Outcome out;
    Fight::start(a.list, b.list,
                 [&out](int32_t flag, const IValue& round, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                     out.flag = flag;
                     out.round = round.v();
                 },
                 {}, 100);
    // The limit turns a fight without an end into a failed test instead of a hang: round_flag()
    // would still be 1 where the test wants 0.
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
        // An id whose class is not built makes getInst() throw while the teams are being made; the
        // assertion then ends the test before an untouched Outcome is judged.
        ASSERT_NO_THROW(first = fight(seed));
        EXPECT_NE(first.flag, 0) << seed;
        EXPECT_EQ(Fight::round_flag(), 0);
        EXPECT_FALSE(first.log.empty());
        const Outcome again = fight(seed);
        EXPECT_TRUE(first == again) << seed;
    }
}

// The second fight: team healing, the boosts, the poison-land auras and
// every fight-start skill, on a map that is sea, poison land and PvP at
// once, with the player and two pets on team A.
struct Outcome2 {
    Outcome outcome;
    // Skill ids that acted, by fighter: reports published, or (for the
    // skills that write none) the state they leave at the fight start.
    std::vector<std::set<int32_t>> fired;
    bool operator==(const Outcome2& o) const { return outcome == o.outcome && fired == o.fired; }
};

// Kit i goes to fighter i, and the test walks these same tables to ask whether each id acted. A
// new entry must therefore act under the one seed used, on the fighter it is given to.
const std::vector<Kit> kKitsA2 = {
    {{10521, 1}, {10522, 1}, {10508, 2}, {313, 3}, {314, 2}, {10504, 1}, {319, 12}, {40, 1}},
    {{103, 5}, {102, 2}, {510, 3}, {106, 5}, {10502, 1}},
    {{315, 4}, {105, 3}, {514, 2}, {10511, 1}, {711, 2}, {712, 1}},
    {{104, 10}, {1015, 1}, {10501, 2}, {512, 2}, {308, 3}, {318, 2}, {317, 1}},
};
const std::vector<Kit> kKitsB2 = {
    {{31001, -2}, {31002, -3}, {51, 2}, {52, 1}, {54, 1}},
    {{31003, 2}, {53, 1}, {10102, 2}, {10112, 1}, {401, 1}},
    {{402, 1}, {104, 5}, {105, 2}, {102, 1}},
    {{315, 2}, {1015, 1}, {106, 3}, {510, 1}},
};

void ready2(BaseRole& r, const std::string& name, int32_t team, int32_t i, const Kit& kit) {
    r.nickname = name;
    r.f_team_id(team);
    r.f_hp_max.v(60000 + 1500 * i);
    r.f_hp(60000 + 1500 * i);
    r.f_mp_max.v(3000);
    r.f_mp(3000);
    r.f_atk.v(1500 + 100 * i);
    r.f_def.v(300 + 40 * i);
    r.f_dex.v(400 + 60 * i + (team == 1 ? 5 : 0));
    r.f_crit_size.v(900);
    r.f_base_hit.v(20);
    r.f_mpr.v(60);
    r.f_hpr.v(100);
    r.f_enmity_add.v(100);
    r.atk(1200 + 50 * i);
    r.def(250);
    r.dex(300);
    r.crit_rate(30 * i);
    r.f_crit_rate.v(30 * i);
    // The tags are set on the fighters of both teams, so a skill finds them whether it looks at
    // its owner or at its target.
    for (int32_t tag : {CSkill::MAP_BTAG_LANG05, CSkill::MAP_BTAG_POISONLAND_1, CSkill::MAP_BTAG_PVP})
        r.buff_state_count[tag] = 1;
    for (auto [id, lvl] : kit)
        r.addSkill(lvl < 0 ? VSkillData::getBossSkillInst(id, -lvl) : VSkillData::getInst(id, lvl));
}

Outcome2 fight2(uint64_t seed) {
    auto player = std::make_shared<Player>(rt::Value::object({}));
    // Set before the pets are made and reset at the end, so that this player is not left behind
    // for another test.
    Global::player = player;
    std::vector<std::shared_ptr<BaseRole>> rolesA = {player, std::make_shared<Pet>(), std::make_shared<Pet>(),
                                                     std::make_shared<BaseRole>()};
    rolesA[3]->rtype = 2;
    Team a, b;
    for (int32_t i = 0; i < 4; ++i) {
        ready2(*rolesA[i], "A" + std::to_string(i), 1, i, kKitsA2[i]);
        a.add(rolesA[i]);
        auto m = std::make_shared<BaseRole>();
        m->rtype = 4;
        ready2(*m, "B" + std::to_string(i), -1, i, kKitsB2[i]);
        b.add(m);
    }
    // Attached before the start so that reports of fight-start skills are caught too. The order, A
    // then B, is that of sides below, so one running index serves taps, silent and names.
    std::vector<std::unique_ptr<ReportTap>> taps;
    for (auto* r : a.list) taps.push_back(std::make_unique<ReportTap>(r));
    for (auto* r : b.list) taps.push_back(std::make_unique<ReportTap>(r));
    Log::resetAll();
    rt::seedRandom(seed);
    Outcome2 out;
    Outcome& o = out.outcome;
    Fight::start(a.list, b.list,
                 [&o](int32_t flag, const IValue& round, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                     o.flag = flag;
                     o.round = round.v();
                 },
                 {}, 100);
    // The skills that write no report leave a mark or a buff of their id.
    std::vector<RoleList> sides = {a.list, b.list};
    // Names by fighter, kept: the fight releases team B's skills at its end.
    std::vector<std::vector<std::pair<int32_t, std::string>>> names;
    // Taken between the start and the first update, because a mark or buff that runs out later
    // would no longer prove that its skill acted.
    std::vector<std::set<int32_t>> silent;
    for (const RoleList& side : sides) {
        for (BaseRole* r : side) {
            std::set<int32_t> s;
            for (auto& k : r->skill_lazy)
                if (r->checkBuffType(k->type) >= 1) s.insert(k->type);
            silent.push_back(s);
            std::vector<std::pair<int32_t, std::string>> n;
            for (auto& k : r->skill_lazy) n.emplace_back(k->type, k->name());
            for (auto& k : r->skill_arr) n.emplace_back(k->type, k->name());
            names.push_back(n);
        }
    }
    while (Fight::round_flag() == 1 && o.steps < 100000) {
        Fight::update();
        ++o.steps;
    }
    o.log = Log::fight_msg_log();
    size_t i = 0;
    for (const RoleList& side : sides) {
        for (BaseRole* r : side) {
            o.hp.push_back(r->f_hp());
            std::set<int32_t> s = silent[i];
            // A report opens with the skill's name and a bar. Looking at position 0 only makes
            // this a test of the beginning, and the bar keeps a name from matching a longer one
            // that starts with it.
            for (const std::string& seen : taps[i]->seen)
                for (auto& [id, name] : names[i])
                    if (seen.rfind(name + "|", 0) == 0) s.insert(id);
            out.fired.push_back(s);
            ++i;
        }
    }
    taps.clear();
    for (auto& r : a.roles) r->shutDown();
    for (auto& r : b.roles) r->shutDown();
    Global::player.reset();
    return out;
}

TEST_F(SkillFightTest, EverySkillOfTheSecondFamiliesActsAndTheFightReplays) {
    const Outcome2 first = fight2(20240601);
    EXPECT_NE(first.outcome.flag, 0);
    EXPECT_EQ(Fight::round_flag(), 0);
    const std::vector<Kit>* kits[] = {&kKitsA2, &kKitsB2};
    for (size_t side = 0; side < 2; ++side) {
        for (size_t i = 0; i < 4; ++i) {
            // fired is one flat list, team A first: fighter 2 of side 1 is entry 6.
            for (auto [id, lvl] : (*kits[side])[i])
                EXPECT_EQ(first.fired[side * 4 + i].count(id), 1u) << "side " << side << " fighter " << i << " skill " << id;
        }
    }
    EXPECT_TRUE(first == fight2(20240601));
}

}  // namespace
}  // namespace tw::test
