// Save storage costs: opening a slot (key derivation included), committing a
// frame's worth of row updates, and loading a save with 200 pets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPlayer.h"
#include "utl/DBValueHelp.h"

namespace {

using rt::Value;
using tw::GameDb;

// Serves the row a benchmark fills in as the player's save data. It derives from rt::NativeObject
// so that a shared pointer to it can be wrapped in a Value and passed to playerDb.
struct BenchPlayer : rt::NativeObject, tw::PlayerSaveSource {
    tw::PlayerSaveRow row;
    tw::PlayerSaveRow playerSaveRow() const override { return row; }
};

struct BenchPet : rt::NativeObject, tw::PetSaveSource {
    tw::PetSaveRow row;
    tw::PetSaveRow petSaveRow() const override { return row; }
    // Keeps the assigned id in the row, so later copies from petSaveRow() carry it.
    void setSavedId(int32_t id) override { row.id = id; }
};

// A storage folder of its own for one benchmark, removed afterwards.
struct Storage {
    std::string dir;
    // mkdtemp replaces the X's in place, so the template must be a writable string. The slot is
    // captured by value because the lambda outlives this constructor.
    explicit Storage(int slot) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        tw::SaveEnv::reset();
        tw::SaveEnv::dataDir = dir;
        tw::SaveEnv::usingIndex = [slot] { return slot; };
        tw::SaveEnv::notice = [](const std::string&) {};
    }
    // The database is closed before its folder goes. The error_code overload keeps a failed
    // removal from throwing out of the destructor. Declare a Storage before any GameDb in the same
    // scope, so that it is destroyed last.
    ~Storage() {
        GameDb::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        tw::SaveEnv::reset();
    }
};

// Builds a pet from its index alone, so each run stores the same data.
std::shared_ptr<BenchPet> makePet(int i) {
    auto p = std::make_shared<BenchPet>();
    p->row.mid = 20 + i % 40;
    p->row.color = i % 7;
    p->row.nnickname = "宠物" + std::to_string(i);
    p->row.lvl = 1 + i % 120;
    p->row.exp = i * 977;
    p->row.loyal = 100;
    // Pets 0, 1 and 2 get 1, 3 and 5; pets 3 to 149 get 0, and the rest 101. A 200-pet save
    // therefore has 147 at 0 and 50 at 101.
    p->row.out = i < 3 ? 1 + 2 * i : (i < 150 ? 0 : 101);
    p->row.base = {1200 + i, 80, 150, 140, 90, 10, 5, 5, 150, 20, 10};
    p->row.growth = {30, 2, 5, 4, 3, 1, 1, 1, 2, 1, 1};
    p->row.skills = {{101, 3}, {205, 5}, {319, 1}};
    p->row.eskill = Value::array({101, 205});
    p->row.skillBagLockTag = 3;
    return p;
}

void BM_OpenSlotWithKeyDerivation(benchmark::State& state) {
    Storage s(1);
    { GameDb db; GameDb::checkVerAccess(); GameDb::close(); }
    // The slot was opened once above, outside the timing, so the loop measures reopening it rather
    // than its first creation.
    for (auto _ : state) {
        GameDb db;
        benchmark::DoNotOptimize(GameDb::checkVerAccess());
        GameDb::close();
    }
}
BENCHMARK(BM_OpenSlotWithKeyDerivation)->Unit(benchmark::kMillisecond);

void BM_CommitAFramesRowUpdates(benchmark::State& state) {
    Storage s(1);
    GameDb db;
    GameDb::checkVerAccess();
    auto player = std::make_shared<BenchPlayer>();
    std::vector<std::shared_ptr<BenchPet>> pets;
    GameDb::petDb->selectPetsBag();
    for (int i = 0; i < 3; ++i) {
        pets.push_back(makePet(i));
        GameDb::petDb->insertPet(Value(pets.back()));
    }
    GameDb::mtrDb->selectItemsArr();
    // Derives the counts from the id, with no real inventory behind them: id 1000 gives 30 and 12.
    tw::XGameDbMaterial::inventory = [](int32_t id) { return tw::XGameDbMaterial::Counts{id % 97, id % 13}; };
    int n = 0;
    for (auto _ : state) {
        // One won fight: experience and coins, three pets, a few drops, two counters.
        ++n;
        // n grows each iteration, so the rows receive new values instead of repeats of the last
        // ones.
        player->row.exp = n;
        player->row.gold = n * 3;
        GameDb::playerDb->updatePlayerFrequence(Value(player));
        for (auto& p : pets) {
            p->row.exp = n;
            GameDb::petDb->updatePetFrq(Value(p));
        }
        // Five different ids from a window of 40 that wraps: n = 38 touches 1038, 1039, 1000, 1001
        // and 1002.
        for (int m = 0; m < 5; ++m) GameDb::mtrDb->updateObjDelay(1000 + (n + m) % 40);
        GameDb::ext_obj->updateXInt(tw::CDbExt::TOWN_EXP, n, tw::CDbExt::TOWN_EXP);
        GameDb::ext_obj->updateXInt(tw::CDbExt::SHELL_GOLD, n, tw::CDbExt::SHELL_GOLD);
        // Inside the loop on purpose, so the timing includes writing out the updates queued above.
        GameDb::flushUpdate();
    }
    // The hook is static and would otherwise stay set for later benchmarks.
    tw::XGameDbMaterial::inventory = nullptr;
    state.counters["goal_us"] = 300;
}
// Wall time: the commit's cost is mostly waiting for the disk.
BENCHMARK(BM_CommitAFramesRowUpdates)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadASaveWith200Pets(benchmark::State& state) {
    Storage s(1);
    {
        GameDb db;
        GameDb::checkVerAccess();
        GameDb::petDb->selectPetsBag();
        for (int i = 0; i < 200; ++i) {
            auto p = makePet(i);
            GameDb::petDb->insertPet(Value(p));
            GameDb::petDb->updatePet(Value(p));
            GameDb::petDb->updatePetExt(Value(p));
        }
        // Filling the save is untimed; closing here makes the loop start from a closed database.
        GameDb::close();
    }
    for (auto _ : state) {
        GameDb db;
        GameDb::checkVerAccess();
        Value player = GameDb::playerDb->selectData();
        // The running sum uses the decoded fields, so the compiler cannot drop the decoding. The
        // player's level is decoded with a mask, the pets' fields without one.
        int64_t sum = tw::DBValueHelp::decodeInt(player["lvl"], tw::CDbExt::DMASK_PLY);
        for (Value rows : {GameDb::petDb->selectPetsBag(), GameDb::petDb->selectPetsStore()}) {
            for (size_t i = 0; i < rows.length(); ++i) {
                const Value& r = rows[i];
                sum += tw::DBValueHelp::decodeInt(r["lvl"]) + tw::DBValueHelp::decodeInt(r["exp"]);
                sum += tw::DBValueHelp::decodeArray(r["base"]).length() + r["skills"].length();
            }
        }
        benchmark::DoNotOptimize(sum);
        GameDb::close();
    }
}
BENCHMARK(BM_LoadASaveWith200Pets)->Unit(benchmark::kMillisecond);

}  // namespace
