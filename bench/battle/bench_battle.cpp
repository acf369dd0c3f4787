// One 4-against-4 fight with a fixed seed, simulated to its end: fights per
// second with the battle log on, and with the report switched off (as the
// offline fights run).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "dragon/core/DgObjectPool.h"
#include "fight_bench.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VSkillData.h"

namespace {

using namespace tw;

struct Side {
    std::vector<std::shared_ptr<BaseRole>> roles;
    RoleList list;
};

void prepare(BaseRole& r, int32_t team, int32_t i) {
    r.f_team_id(team);
    r.f_hp_max.v(6000 + 500 * i);
    r.f_hp(6000 + 500 * i);
    r.f_mp_max.v(200);
    r.f_mp(200);
    r.f_atk.v(900 + 60 * i);
    r.f_def.v(250 + 20 * i);
    r.f_dex.v(300 + 45 * i + (team == 1 ? 10 : 0));
    r.f_crit_rate.v(40 * i);
    r.f_crit_size.v(800);
    r.f_hpr.v(30);
    r.f_mpr.v(10);
    r.f_base_hit.v(20);
    r.f_enmity_add.v(100);
}

// Team A keeps its fighters and skills; team B is released at the end of
// every fight, so its skills are taken (from the pool) anew each time.
Side makeSide(int32_t team) {
    Side s;
    for (int32_t i = 0; i < 4; ++i) {
        auto r = std::make_shared<BaseRole>();
        r->nickname = (team == 1 ? "A" : "B") + std::to_string(i);
        if (team == 1) r->addSkill(VSkillData::getInst(i % 2 == 0 ? 2 : 5, 8 + i));
        s.roles.push_back(r);
        s.list.push_back(r.get());
    }
    return s;
}

int32_t runFight(Side& a, Side& b, uint64_t seed) {
    for (int32_t i = 0; i < 4; ++i) {
        prepare(*a.roles[i], 1, i);
        b.roles[i]->initRole();
        prepare(*b.roles[i], -1, i);
        b.roles[i]->addSkill(VSkillData::getInst(i % 2 == 0 ? 3 : 2, 6 + i));
    }
    return bench::fightToEnd(a.list, b.list, seed);
}

void fights(benchmark::State& state, bool hideLog) {
    bench::measureFights(state, hideLog, [] {
        return [a = makeSide(1), b = makeSide(-1)]() mutable { return runFight(a, b, 20240601); };
    });
    // The goals: 30 us a fight with the log, 10 us without.
    state.counters["goal_us"] = hideLog ? 10 : 30;
}

void BM_Fight4v4(benchmark::State& state) { fights(state, false); }
void BM_Fight4v4_NoLog(benchmark::State& state) { fights(state, true); }

BENCHMARK(BM_Fight4v4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fight4v4_NoLog)->Unit(benchmark::kMicrosecond);

}  // namespace
