// The executable ended by each fault signal from outside, as `kill -SEGV`
// does, while a returning player's slot screen is up: the crash log that
// the launcher's line names (<data folder>/crash.log) gains one entry with
// the signal, who sent it, how long the game ran and what it showed, and a
// backtrace; an entry already there stays; stderr says where it went; and
// the game's exit status is the signal's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "NoServer.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string crashLogText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The executable headless on `data` for frames without end, a screenshot
// every 30 frames; its stderr into `err`. No core file is written.
pid_t crashLogStartGame(const fs::path& data, const fs::path& shots, const fs::path& err) {
    const std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    std::vector<std::string> args = {exe, "--headless", "--frames", "1000000000", "--data-dir", data.string(),
                                     "--screenshot", (shots / "s.png").string(), "--screenshot-every", "30"};
    pid_t pid = fork();
    if (pid == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) dup2(fd, STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Until the file exists (the game drew that frame), at most a generous
// minute of real time.
bool crashLogWaitForFile(const fs::path& p, pid_t pid) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(p)) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) return false;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(CrashLog, AFaultSignalFromOutsideIsWrittenWithWhatTheGameShowed) {
    const std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    tw::peers::TempDir dir;
    const fs::path data = fs::path(dir.path()) / "data";
    {
        // A returning player: a save in slot 1, consent given.
        shell2::GameRun game(data.string());
        game.newGame();
        ASSERT_TRUE(tw::Global::_inited);
        game.quit();
    }
    // The game reaches no server on this machine.
    std::ofstream(data / "settings.conf", std::ios::app)
        << "web_api_host=" << tw::test::kNoServerWebApi << "\ngame_server_host=127.0.0.1\ngame_server_port="
        << tw::test::kNoServerPort << "\n";
    // An entry of an earlier run stays.
    std::ofstream(data / "crash.log", std::ios::app) << "=== earlier entry\n";
    struct Row {
        int sig;
        const char* name;
    };
    const Row rows[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"},
                        {SIGABRT, "SIGABRT"}};
    std::string before = crashLogText(data / "crash.log");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path shots = fs::path(dir.path()) / (std::string("shots-") + r.name);
        fs::create_directories(shots);
        const fs::path err = fs::path(dir.path()) / (std::string("err-") + r.name);
        pid_t pid = crashLogStartGame(data, shots, err);
        ASSERT_GT(pid, 0);
        // The slot screen is up by the 60th frame.
        if (!crashLogWaitForFile(shots / "s-000060.png", pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "the game did not run: " << crashLogText(err);
        }
        ASSERT_EQ(kill(pid, r.sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), r.sig);

        const std::string log = crashLogText(data / "crash.log");
        ASSERT_EQ(log.rfind(before, 0), 0u) << "appended to, never rewritten";
        const std::string entry = log.substr(before.size());
        const std::regex head("=== \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z signal " + std::string(r.name) +
                              " \\(" + std::to_string(r.sig) + ", sent by process " + std::to_string(getpid()) +
                              "\\) after \\d+\\.\\d{3} s of running; screen tw::LoginView \\(\\d+\\)\n");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(entry, m, head) && m.position(0) == 0) << entry;
        // A backtrace of the game's frames follows, then an empty line.
        EXPECT_NE(entry.find("tarnwick"), std::string::npos) << entry;
        EXPECT_GE(std::count(entry.begin(), entry.end(), '\n'), 4) << entry;
        EXPECT_EQ(entry.substr(entry.size() - 2), "\n\n") << entry;
        EXPECT_EQ(crashLogText(err), "ended by signal " + std::string(r.name) + " (written to " + (data / "crash.log").string() +
                                  ")\n");
        before = log;
    }
    EXPECT_EQ(before.rfind("=== earlier entry\n", 0), 0u);
}

}  // namespace
