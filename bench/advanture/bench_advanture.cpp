// 1,000 adventure ticks on the first map, fights included (enemy draws, fight
// preparation, engine steps, rewards): ticks per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "App.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "rt/core/Reset.h"
#include "mod/role/Player.h"
#include "rt/core/Clock.h"
#include "rt/core/Random.h"
#include "rt/display/Stage.h"
#include "utl/DBValueHelp.h"
#include "db/CDbExt.h"

namespace {

using namespace tw;

rt::Value benchAdvPlayerRow() {
    auto c = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_PLY); };
    return rt::Value::object({{"id", 1},         {"nnickname", "阿宝"}, {"bhp", c(400)},  {"batk", c(200)},
                              {"bdef", c(180)},  {"bdex", c(90)},     {"ghp", c(20)},   {"gatk", c(3)},
                              {"gdef", c(2)},    {"gdex", c(1)},      {"age", c(0)},    {"lvl", c(10)},
                              {"exp", c(0)},     {"gold", c(0)},      {"fcount", 0},    {"soul", rt::Value()},
                              {"age_add", rt::Value()}});
}

// The UI services, the world tables and a player on the first map.
std::shared_ptr<rt::ManualClock> benchAdvSetUp() {
    auto clock = std::make_shared<rt::ManualClock>(0, 1767225600000.0);
    rt::setClock(clock);
    App::initServices();
    App::stage = std::make_shared<rt::Stage>(640, 960);
    CItem::classInit();
    CMst::classInit();
    CBossSkill::classInit();
    CMap::classInit();
    PlayerSet::POP_GOLD = false;
    Global::start_time = rt::dateNow() - static_cast<double>(rt::getTimer());
    Global::player = std::make_shared<Player>(benchAdvPlayerRow());
    rt::seedRandom(28);
    Advanture::login();
    return clock;
}

void benchAdvTearDown() {
    Advanture::resetAll();
    Global::player.reset();
    App::stage.reset();
    App::disposeServices();
}

void BM_AdventureTicks(benchmark::State& state) {
    auto clock = benchAdvSetUp();
    const int32_t wins0 = Global::fight_count;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            clock->advance(600);
            Advanture::fightLogic();
        }
        Log::resetAll();
    }
    state.counters["ticks/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    // Won fights per 1,000 ticks (0 would mean the loop measured idling).
    state.counters["wins"] =
        static_cast<double>(Global::fight_count - wins0) / static_cast<double>(state.iterations());
    benchAdvTearDown();
}
BENCHMARK(BM_AdventureTicks)->Unit(benchmark::kMillisecond);

// One frame of an offline replay at its fastest (240 ticks, OFF_SCALE 9)
// on a played game: 3,000 ticks of play first, then the replay's frame
// step, fights, rewards and the toast's text included. Goal: under 3 ms.
void BM_OfflineFrame(benchmark::State& state) {
    auto clock = benchAdvSetUp();
    PlayerSet::OFF_SCALE->v(9);
    for (int i = 0; i < 3000; ++i) {
        clock->advance(600);
        Advanture::fightLogic();
    }
    Log::resetAll();
    const int32_t wins0 = Global::fight_count;
    OffLineFight::addFromDoubleFight(1000000000);
    std::shared_ptr<OffLineFight> replay = OffLineFight::running();
    for (auto _ : state) {
        replay->update();
        state.PauseTiming();
        Log::resetAll();
        state.ResumeTiming();
    }
    state.counters["ticks/frame"] = replay->updateStep();
    state.counters["wins/frame"] =
        static_cast<double>(Global::fight_count - wins0) / static_cast<double>(state.iterations());
    OffLineFight::stop();
    benchAdvTearDown();
    rt::resetProgram();
}
BENCHMARK(BM_OfflineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

