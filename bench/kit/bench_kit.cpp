// Per-frame cost of the scheduler and the tween engine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kit/core/managers/TimerManager.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"

namespace {

struct Ticker {
    int n = 0;
    void tick() { ++n; }
    void tock(int a) { n += a; }
};

// 1,000 scheduled jobs, all due every frame: half frame loops, a quarter
// millisecond loops without catch-up, a quarter one-shots re-armed each frame.
void BM_Scheduler1000Jobs(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>(0);
    rt::setClock(clock);
    tw::TimerManager tm;
    std::vector<Ticker> t(1000);
    for (int i = 0; i < 500; ++i) tm.doFrameLoop(1, rt::Handler(&t[i], &Ticker::tick));
    for (int i = 500; i < 750; ++i) tm.doLoopOptimosed(1, rt::Handler(&t[i], &Ticker::tock), {1});
    for (auto _ : state) {
        for (int i = 750; i < 1000; ++i) tm.doFrameOnce(1, rt::Handler(&t[i], &Ticker::tick));
        clock->advance(33);
        tm.onEnterFrame(*std::make_shared<rt::Event>(rt::Event::ENTER_FRAME));
    }
    benchmark::DoNotOptimize(t[0].n);
    state.SetItemsProcessed(state.iterations() * 1000);
    rt::setClock(std::make_shared<rt::SystemClock>());
}
BENCHMARK(BM_Scheduler1000Jobs);

// 500 running tweens (two properties each, overwrite mode 2 as in the game).
void BM_Tween500Running(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>(0);
    rt::setClock(clock);
    tw::Tween::resetEngine();
    tw::TweenOverwrite::init(2);
    std::vector<rt::Value> targets;
    for (int i = 0; i < 500; ++i) {
        targets.push_back(rt::Value::object({{"x", 0}, {"alpha", 1}}));
        tw::Tween::to(targets.back(), 1e9, rt::Value::object({{"x", 100}, {"alpha", 0}, {"useFrames", i % 2 == 0}}));
    }
    for (auto _ : state) {
        clock->advance(33);
        tw::Tween::updateAll();
    }
    benchmark::DoNotOptimize(targets[0]["x"].toNumber());
    state.SetItemsProcessed(state.iterations() * 500);
    tw::Tween::resetEngine();
    rt::setClock(std::make_shared<rt::SystemClock>());
}
BENCHMARK(BM_Tween500Running);

}  // namespace
