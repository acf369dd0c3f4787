// Loading a played save from disk to a running game: the save-slot screen,
// the age gate (passed before), the home screen and the whole load sequence
// of the modules that exist (player, pets placed in their places, bonuses,
// clock, daily counters, resume rules), with 0, 60 or 200 pets in the bag.
#include <benchmark/benchmark.h>

#include "GameRun.h"
#include "db/CDbExt.h"
#include "db/XGameDbPet.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Random.h"

namespace {

// A save played for a while: pets caught, some placed, coins, counters and
// a fight stamp; then the game quits.
void playSave(shell2::GameRun& game, int pets) {
    game.newGame("阿宝");
    rt::seedRandom(11);
    auto& player = *tw::Global::player;
    tw::GameDb::petDb->checkTable();
    for (int i = 0; i < pets; ++i) {
        auto pet = std::make_shared<tw::Pet>(1 + i % 6, i % 5);
        pet->init();
        pet->initGrowth();
        pet->lvl(10 + i % 50);
        pet->skills = {{2, 1 + i % 9}};
        tw::GameDb::petDb->insertPet(rt::Value(std::static_pointer_cast<rt::NativeObject>(pet)));
        tw::PetsBag::pets.push_back(pet);
        if (i < 3) player.changePetState(pet, i == 0 ? 1 : (i == 1 ? 3 : 2));
        pet->save();
    }
    tw::Global::gold(123456);
    tw::DailyLogic::setTodayTimes(tw::CDbExt::ADS_TODAY, 3);
    game.frames(30);
    tw::TimeHelp::forceSaveStamp();
    game.quit();
}

void BM_LoadPlayedSave(benchmark::State& state) {
    tw::peers::TempDir dir;
    shell2::GameRun game(dir.path());
    playSave(game, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        game.relaunch(1000);
        state.ResumeTiming();
        game.enterSlot(1);
        if (!tw::Global::_inited) {
            // Nothing more of the state after this but leaving the loop.
            state.SkipWithError("the save did not load");
            break;
        }
        game.frame();
    }
    state.counters["pets"] = static_cast<double>(tw::PetsBag::pets.size());
}
BENCHMARK(BM_LoadPlayedSave)->Arg(0)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace


