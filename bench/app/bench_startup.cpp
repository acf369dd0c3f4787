// Start-up: the game run headless from launch to its first screen that
// takes input (two frames), in a fresh data folder, wall time. Goal: 150 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_StartToFirstScreen(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-start-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data());
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(TW_TARNWICK, TW_TARNWICK, "--headless", "--frames", "2", "--data-dir", dir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game did not start");
    }
    std::filesystem::remove_all(dir);
    state.counters["goal_ms"] = 150;
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

}  // namespace
