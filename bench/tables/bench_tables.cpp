// Building the character tables at start-up, in the start-up order, from
// nothing each iteration; and the hot lookups the game makes afterwards.
#include <benchmark/benchmark.h>

#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CHelp.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CPetTotem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSkill.h"
#include "rt/core/Reset.h"

using namespace tw;

namespace {

// The start-up order of these tables: items, species, maps, shop, the talent
// tables, faces, blueprints, suits, totems and the age skills last; the skill
// names and skill sets on first use.
void buildAll() {
    CItem::classInit();
    CMst::classInit();
    CMap::classInit();
    CShop::classInit();
    CProTalent::classInit();
    CPetTalent::classInit();
    CPlayerFace::classInit();
    CPetEgg::classInit();
    CEquipForge::classInit();
    CPetTotem::classInit();
    CAgeSkill::classInit();
    CSkill::classInit();
    CSkill::init();
    CBossSkill::classInit();
    CMstSkill::classInit();
    CHelp::classInit();
}

void BM_BuildAllTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        rt::resetProgram();  // every table back to unbuilt
        state.ResumeTiming();
        buildAll();
        benchmark::DoNotOptimize(CMst::_npc_mst_list().size());
    }
}
BENCHMARK(BM_BuildAllTables);

void BM_BuildSpeciesTable(benchmark::State& state) {
    CItem::classInit();
    for (auto _ : state) {
        state.PauseTiming();
        CMst::classReset();
        state.ResumeTiming();
        CMst::classInit();
        benchmark::DoNotOptimize(CMst::M1);
    }
}
BENCHMARK(BM_BuildSpeciesTable);

void BM_Lookups(benchmark::State& state) {
    buildAll();
    int32_t lvl = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CMst::getMstCfg(10053));
        benchmark::DoNotOptimize(CSkill::getName(23));
        benchmark::DoNotOptimize(CExp::getLevelExp(lvl));
        benchmark::DoNotOptimize(CAgeSkill::getReqVal(12104, lvl % 50));
        lvl = lvl % 140 + 1;
    }
}
BENCHMARK(BM_Lookups);

}  // namespace
