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
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StartupRun {
    bool ok = false;
    double cpuMs = 0;
    double peakMiB = 0;
};

// Runs the game headless with these arguments in `cwd`, output dropped.
// Started as a launcher starts a program (posix_spawn: no copy of this
// process's memory to tear down again at exec), so the child's CPU time is
// the game's own.
StartupRun startupRun(const fs::path& cwd, const std::vector<std::string>& args) {
    StartupRun r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TW_TARNWICK));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, TW_TARNWICK, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return r;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return r;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    r.peakMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;  // KiB on Linux
    return r;
}

double startupMedian(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

fs::path startupTempDir(const char* name) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(tmpl.data());
}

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
constexpr const char* kStartupNewSave =
    "60 tap-text 我已阅读并同意:\n"
    "60 tap-text 确定\n"
    "90 tap 240 455\n"
    "90 type 小明\n"
    "90 tap-text 确定\n";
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
