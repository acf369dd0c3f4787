// The game executable run as a launcher runs it, for the benchmarks that
// time the whole process: CPU time and peak memory of the child from wait4
// (other programs on the machine do not count).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace benchrun {

struct ChildRun {
    bool ok = false;
    double cpuMs = 0;
    double peakMiB = 0;
};

// Runs `exe` headless with these arguments in `cwd`, output dropped. Started
// with posix_spawn: no copy of this process's memory to tear down again at
// exec, so the child's CPU time is the game's own.
inline ChildRun runChild(const char* exe, const std::filesystem::path& cwd, const std::vector<std::string>& args) {
    ChildRun r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, exe, &actions, nullptr, argv.data(), environ);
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

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline std::filesystem::path tempDir(const char* name) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(tmpl.data());
}

// The new character of the walk: the agreement, the name, then the home
// screen (a run of 390 frames leaves 300 frames of play).
constexpr const char* kNewSaveScript =
    "60 tap-text 我已阅读并同意:\n"
    "60 tap-text 确定\n"
    "90 tap 240 455\n"
    "90 type 小明\n"
    "90 tap-text 确定\n";
constexpr int kNewSaveFrames = 390;

}  // namespace benchrun
