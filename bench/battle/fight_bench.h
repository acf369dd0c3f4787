// What the fight benchmarks share: one seeded fight run to its end, and the
// measuring loop with the battle log on or off (as the offline fights run).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "mod/base/VSkillData.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Fight.h"
#include "mod/log/Log.h"
#include "rt/core/Random.h"

namespace tw::bench {

// Starts a fight with the seed and steps it to its end; the end flag.
inline int32_t fightToEnd(const RoleList& a, const RoleList& b, uint64_t seed) {
    rt::seedRandom(seed);
    int32_t result = 0;
    Fight::start(a, b,
                 [&result](int32_t flag, const IValue&, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                     result = flag;
                 },
                 {}, 100);
    while (Fight::round_flag() == 1) Fight::update();
    return result;
}

// Calls fight() once per iteration and counts fights per second.
template <class F>
void measureFights(benchmark::State& state, bool hideLog, F fight) {
    VSkillData::init();
    PlayerSet::ENABLE_LOG_FIGHT = true;
    PlayerSet::HIDE_OFFLINE_LOG2 = hideLog;
    auto run = fight();
    for (auto _ : state) benchmark::DoNotOptimize(run());
    state.counters["fights/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    PlayerSet::HIDE_OFFLINE_LOG2 = false;
    Log::resetAll();
}

}  // namespace tw::bench
