// The whole game in-process, drawn every frame as the headless executable
// draws it: what a player feels of the frame loop. CPU time of the process
// (clock_gettime), so other programs on the machine do not count.
//   - The return after five hours away: a new save plays 300 frames, the
//     device sleeps five hours, then 1,200 frames (the offline replay and a
//     look at the home screen). Goals: 1.5 s of CPU in all, no replay frame
//     above 2 ms.
//   - The same return through the executable, as a player starts it (a
//     child process, CPU from wait4): a new save (the walk's character after
//     300 frames of play) opened from the slot screen five hours later
//     (--suspend 0:18000000), 1,200 frames. Goal: 1.0 s of CPU. The same run
//     a minute later (a replay of a few frames) is printed beside it.
//   - The home screen idle with the adventure running, 60 s of game time.
//     Goal: 0.15 ms a frame.
//   - The battle screen with the party fighting, 60 s of game time. Goal:
//     0.5 ms a frame.
// Each figure is the median of the iterations, printed beside its goal.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "GameRun.h"
#include "TempDir.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/core/Global.h"
#include "rt/backend/Backend.h"
#include "rt/core/Random.h"
#include "ui/view/frame/ViewControl.h"

namespace {

constexpr int64_t kGameFiveHours = 5LL * 3600 * 1000;

double gameCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double gameMedian(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A new save in slot 1 on the home screen, its opening dialogue read, the
// real offline replay in place of the shell tests' stand-in.
void gameNewSave(shell2::GameRun& game) {
    rt::seedRandom(3);
    game.newGame();
    tw::OffLineFight::service.reset();
    game.readDialogues();
}

void BM_ReturnAfterFiveHours(benchmark::State& state) {
    std::vector<double> total, worst, replayFrames, mean;
    for (auto _ : state) {
        state.PauseTiming();
        {
            tw::peers::TempDir dir;
            shell2::GameRun game(dir.path());
            gameNewSave(game);
            if (!tw::Global::_inited) {
                state.SkipWithError("the new save did not load");
                break;
            }
            rt::HeadlessBackend backend(*game.stage, game.clock);
            for (int i = 0; i < 300; ++i) backend.step();
            backend.suspend(kGameFiveHours);
            if (!tw::OffLineFight::running()) {
                state.SkipWithError("no replay after five hours");
                break;
            }
            state.ResumeTiming();
            double start = gameCpuMs(), maxReplay = 0;
            int replaying = 0;
            for (int i = 0; i < 1200; ++i) {
                const bool replay = tw::OffLineFight::running() != nullptr;
                double t0 = gameCpuMs();
                backend.step();
                double ms = gameCpuMs() - t0;
                if (replay) {
                    ++replaying;
                    maxReplay = std::max(maxReplay, ms);
                }
            }
            double all = gameCpuMs() - start;
            state.PauseTiming();
            total.push_back(all / 1e3);
            worst.push_back(maxReplay);
            replayFrames.push_back(replaying);
            mean.push_back(all / 1200);
        }
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = gameMedian(total);
    state.counters["goal_cpu_s"] = 1.5;
    state.counters["max_replay_frame_ms"] = gameMedian(worst);
    // The process's first replay draws glyphs and lays out lines no replay
    // has met yet, as a player's first return does.
    if (!worst.empty()) state.counters["first_replay_max_frame_ms"] = worst.front();
    state.counters["goal_max_frame_ms"] = 2;
    state.counters["frame_ms"] = gameMedian(mean);
    state.counters["replay_frames"] = gameMedian(replayFrames);
}
BENCHMARK(BM_ReturnAfterFiveHours)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReturnThroughTheExecutable(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = benchrun::tempDir("tarnwick-return");
    std::ofstream(dir / "new.txt") << benchrun::kNewSaveScript;
    // Slot 1 of the slot screen.
    std::ofstream(dir / "return.txt") << "60 tap 521 181\n";
    const benchrun::ChildRun made =
        benchrun::runChild(TW_TARNWICK, dir,
                           {"--headless", "--seed", "5", "--frames", std::to_string(benchrun::kNewSaveFrames),
                            "--data-dir", "prepared", "--input", "new.txt"});
    if (!made.ok) state.SkipWithError("the save could not be prepared");
    auto run = [&](const char* away) {
        fs::remove_all(dir / "data");
        fs::copy(dir / "prepared", dir / "data", fs::copy_options::recursive);
        return benchrun::runChild(TW_TARNWICK, dir,
                                  {"--headless", "--seed", "5", "--frames", "1200", "--data-dir", "data", "--suspend",
                                   away, "--input", "return.txt"});
    };
    std::vector<double> cpu, brief;
    for (auto _ : state) {
        if (!made.ok) break;
        const benchrun::ChildRun r = run("0:18000000");
        const benchrun::ChildRun b = run("0:60000");
        if (!r.ok || !b.ok) {
            state.SkipWithError("the run failed");
            break;
        }
        cpu.push_back(r.cpuMs / 1e3);
        brief.push_back(b.cpuMs / 1e3);
    }
    fs::remove_all(dir);
    state.counters["cpu_s"] = benchrun::median(cpu);
    state.counters["goal_cpu_s"] = 1.0;
    state.counters["minute_away_cpu_s"] = benchrun::median(brief);
}
BENCHMARK(BM_ReturnThroughTheExecutable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// CPU a frame over 1,800 frames (60 s of game time) of the screen `view`
// (0: the home screen) after a new save settled for 300 frames.
template <int View>
void BM_IdleFrame(benchmark::State& state, double goalMs) {
    std::vector<double> perFrame;
    for (auto _ : state) {
        state.PauseTiming();
        {
            tw::peers::TempDir dir;
            shell2::GameRun game(dir.path());
            gameNewSave(game);
            if (!tw::Global::_inited) {
                state.SkipWithError("the new save did not load");
                break;
            }
            rt::HeadlessBackend backend(*game.stage, game.clock);
            if (View) tw::ViewControl::switchView(View);
            for (int i = 0; i < 300; ++i) backend.step();
            if (tw::ViewControl::cur_view() != (View ? View : tw::ViewIds::VIEW_BASIC)) {
                state.SkipWithError("not on the screen");
                break;
            }
            state.ResumeTiming();
            double start = gameCpuMs();
            for (int i = 0; i < 1800; ++i) backend.step();
            perFrame.push_back((gameCpuMs() - start) / 1800);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_ms"] = gameMedian(perFrame);
    state.counters["goal_frame_ms"] = goalMs;
}
void BM_IdleHomeFrame(benchmark::State& state) { BM_IdleFrame<0>(state, 0.15); }
void BM_BattleScreenFrame(benchmark::State& state) { BM_IdleFrame<tw::ViewIds::VIEW_FIGHT>(state, 0.5); }
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BattleScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
