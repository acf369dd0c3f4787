// A 4-against-4 fight with the skill families on both sides (auras, element
// raises, passive skill-buffs on hits and on attacks received, multi-hit,
// stuns, poison, cures and drains), seeded and simulated to its end: fights
// per second with the battle log on and off. A second set fights with team
// healing, the one-turn, round-limited and growing boosts, the poison-land
// auras and the fight-start skills, on a map that is sea, poison land and
// PvP at once. The fighters are built once;
// team A keeps its skills from fight to fight, as the player's side does,
// while team B's are released and taken from the pool again every time.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "fight_bench.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VSkillData.h"

namespace {

using namespace tw;

using Kit = std::vector<std::pair<int32_t, int32_t>>;  // (id, level); boss ids at negative levels

const std::vector<Kit>& kits2(int32_t team) {
    static const std::vector<Kit> a = {
        {{10508, 2}, {313, 3}, {314, 2}, {10504, 1}, {319, 12}, {40, 1}},
        {{103, 5}, {102, 2}, {510, 3}, {106, 5}, {10502, 1}},
        {{315, 4}, {105, 3}, {514, 2}, {10511, 1}, {711, 2}, {712, 1}},
        {{104, 10}, {1015, 1}, {10501, 2}, {512, 2}, {308, 3}, {318, 2}},
    };
    static const std::vector<Kit> b = {
        {{31001, -2}, {31002, -3}, {51, 2}, {52, 1}, {54, 1}},
        {{31003, 2}, {53, 1}, {10102, 2}, {10112, 1}, {401, 1}},
        {{402, 1}, {104, 5}, {105, 2}, {102, 1}},
        {{315, 2}, {1015, 1}, {106, 3}, {510, 1}},
    };
    return team == 1 ? a : b;
}

const std::vector<Kit>& kits(int32_t team, bool second) {
    if (second) return kits2(team);
    static const std::vector<Kit> a = {
        {{6, 4}, {1011, 2}, {4, 6}, {61, 5}, {10503, 3}},
        {{65, 3}, {101, 2}, {71, 4}, {1, 5}, {132, 2}, {81, 3}},
        {{34, 3}, {68, 5}, {66, 4}, {311, 2}, {511, 3}, {22, 3}},
        {{316, 2}, {92, 3}, {21, 3}, {23, 2}, {131, 2}, {509, 3}},
    };
    static const std::vector<Kit> b = {
        {{133, 2}, {67, -4}, {31006, -3}, {508, 2}, {1012, 1}},
        {{312, 2}, {93, 4}, {69, 3}, {41, 2}, {83, 4}},
        {{101, 1}, {24, 3}, {42, 2}, {25, 2}, {26, 1}, {1013, 1}},
        {{34, 2}, {27, 2}, {65, 2}, {61, 3}, {1014, 1}, {84, 2}},
    };
    return team == 1 ? a : b;
}

struct Squad {
    std::vector<std::shared_ptr<BaseRole>> roles;
    RoleList list;
};

Squad squad(int32_t team) {
    Squad s;
    for (int32_t i = 0; i < 4; ++i) {
        auto r = std::make_shared<BaseRole>();
        r->nickname = (team == 1 ? "A" : "B") + std::to_string(i);
        r->rtype = team == 1 ? (i == 0 ? 1 : 2) : 4;
        r->atk(1200 + 50 * i);
        r->def(250);
        r->dex(300);
        r->soul0((3 + i) << (5 * (i % 4)));
        s.roles.push_back(r);
        s.list.push_back(r.get());
    }
    return s;
}

// Fight copies afresh, as the fight preparation does; new skills on request.
void ready(Squad& s, int32_t team, bool newSkills, bool second) {
    for (int32_t i = 0; i < 4; ++i) {
        BaseRole& r = *s.roles[i];
        if (newSkills || r.skill_lazy.empty()) {
            r.shutDown();
            r.initRole();
            for (auto [id, lvl] : kits(team, second)[i])
                r.addSkill(lvl < 0 ? VSkillData::getBossSkillInst(id, -lvl) : VSkillData::getInst(id, lvl));
        }
        r.f_team_id(team);
        r.f_hp_max.v(20000 + 1500 * i);
        r.f_hp(20000 + 1500 * i);
        r.f_mp_max.v(3000);
        r.f_mp(3000);
        r.f_atk.v(1500 + 100 * i);
        r.f_def.v(300 + 40 * i);
        r.f_dex.v(400 + 60 * i + (team == 1 ? 5 : 0));
        r.f_crit_rate.v(30 * i);
        r.f_crit_size.v(900);
        r.f_base_hit.v(20);
        r.f_mpr.v(60);
        r.f_enmity_add.v(100);
        r.buff_state_count.clear();
        if (second) {
            for (int32_t tag : {3001, 3003, 3004}) r.buff_state_count[tag] = 1;
        }
    }
}

int32_t runFight(Squad& a, Squad& b, uint64_t seed, bool second) {
    ready(a, 1, false, second);
    ready(b, -1, true, second);
    return bench::fightToEnd(a.list, b.list, seed);
}

void skillFights(benchmark::State& state, bool hideLog, bool second) {
    bench::measureFights(state, hideLog, [second] {
        return [a = squad(1), b = squad(-1), second]() mutable { return runFight(a, b, 20240601, second); };
    });
}

void BM_SkillFight4v4(benchmark::State& state) { skillFights(state, false, false); }
void BM_SkillFight4v4_NoLog(benchmark::State& state) { skillFights(state, true, false); }
void BM_BoostAndStartSkillFight4v4(benchmark::State& state) { skillFights(state, false, true); }
void BM_BoostAndStartSkillFight4v4_NoLog(benchmark::State& state) { skillFights(state, true, true); }

BENCHMARK(BM_SkillFight4v4);
BENCHMARK(BM_SkillFight4v4_NoLog);
BENCHMARK(BM_BoostAndStartSkillFight4v4);
BENCHMARK(BM_BoostAndStartSkillFight4v4_NoLog);

}  // namespace
