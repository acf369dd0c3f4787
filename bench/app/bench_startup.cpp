// The executable as a player starts it, whole process (CPU time and peak
// memory of the child, from wait4; other programs on the machine do not
// count):
//   - Start to the first screen that takes input (two frames) in a fresh
//     data folder, and exit. Goals: 100 ms of CPU, 40 MiB at most.
//   - Playing: a prepared save (a new character that played 300 frames)
//     opened five hours later from the slot screen, the offline replay
//     fought out and the home screen looked at (1,200 frames), then the
//     battle screen for 300 frames. Goal: 60 MiB at most; its CPU is
//     printed beside the in-process return run's goal (bench_game).
// Each figure is the median of the runs, printed beside its goal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace fs = std::filesystem;

namespace {

using StartupRun = benchrun::ChildRun;

StartupRun startupRun(const fs::path& cwd, const std::vector<std::string>& args) {
    return benchrun::runChild(TW_TARNWICK, cwd, args);
}

double startupMedian(std::vector<double> v) { return benchrun::median(std::move(v)); }

fs::path startupTempDir(const char* name) { return benchrun::tempDir(name); }

void BM_StartToFirstScreen(benchmark::State& state) {
    const fs::path dir = startupTempDir("tarnwick-start");
    std::vector<double> cpu, peak;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        StartupRun r = startupRun(dir, {"--headless", "--frames", "2", "--data-dir", "data"});
        if (!r.ok) {
            state.SkipWithError("the game did not start");
            break;
        }
        cpu.push_back(r.cpuMs);
        peak.push_back(r.peakMiB);
    }
    fs::remove_all(dir);
    state.counters["cpu_ms"] = startupMedian(cpu);
    state.counters["goal_cpu_ms"] = 100;
    state.counters["peak_MiB"] = startupMedian(peak);
    state.counters["goal_peak_MiB"] = 40;
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The new character of the walk: the agreement, the name, 300 frames on the
// home screen.
constexpr const char* kStartupNewSave = benchrun::kNewSaveScript;
// Slot 1 of the slot screen; after the replay and a look at the home
// screen, the battle screen from the bottom strip.
constexpr const char* kStartupReturn =
    "60 tap 521 181\n"
    "1260 tap 66 800\n";

void BM_PlayingAfterFiveHours(benchmark::State& state) {
    const fs::path dir = startupTempDir("tarnwick-play");
    std::ofstream(dir / "new.txt") << kStartupNewSave;
    std::ofstream(dir / "return.txt") << kStartupReturn;
    StartupRun made = startupRun(dir, {"--headless", "--seed", "5", "--frames", "390", "--data-dir", "prepared",
                                       "--input", "new.txt"});
    std::vector<double> cpu, peak;
    if (!made.ok) state.SkipWithError("the save could not be prepared");
    for (auto _ : state) {
        if (!made.ok) break;
        fs::remove_all(dir / "data");
        fs::copy(dir / "prepared", dir / "data", fs::copy_options::recursive);
        StartupRun r = startupRun(dir, {"--headless", "--seed", "5", "--frames", "1560", "--data-dir", "data",
                                        "--suspend", "0:18000000", "--input", "return.txt"});
        if (!r.ok) {
            state.SkipWithError("the run failed");
            break;
        }
        cpu.push_back(r.cpuMs);
        peak.push_back(r.peakMiB);
    }
    fs::remove_all(dir);
    state.counters["cpu_ms"] = startupMedian(cpu);
    state.counters["peak_MiB"] = startupMedian(peak);
    state.counters["goal_peak_MiB"] = 60;
}
BENCHMARK(BM_PlayingAfterFiveHours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
