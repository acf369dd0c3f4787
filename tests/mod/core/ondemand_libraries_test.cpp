// The game with stand-ins of the libraries it opens when first needed
// (tests/peers/LibraryShim.cpp), found where the loader looks, first on
// the library path: a returning player's start in a process of its own,
// past its first requests to the fake game server. A libcurl without the
// newest function the game once looked up (curl_easy_nextheader, 7.83)
// serves every transfer; one that lacks a function the game needs fails
// each transfer with its error, and the game plays on (its requests reach
// the server by the built-in address); a SQLCipher that lacks one leaves
// the slot closed and untouched with the library named, never the error
// screen. The start runs in a child because the library path is read when
// a process starts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GamePeer.h"
#include "InGameTest.h"
#include "PeerPump.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "mod/core/GameNet.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "rt/io/Json.h"
#include "rt/net/NetEvents.h"
#include "rt/net/URLLoader.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/ViewControl.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

std::string odlText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t odlCount(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const char* odlEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The save file of slot 1 under the data folder.
fs::path odlSlot1File(const fs::path& data) {
    for (const auto& e : fs::recursive_directory_iterator(data))
        if (e.path().filename() == "os1.m") return e.path();
    return {};
}

// The child's part: the case (TW_SHIM_CASE) on the prepared data folder
// (TW_SHIM_DATA). It checks nothing when not started by the cases below.
TEST(OnDemandLibraryChild, DISABLED_AReturningPlayersStart) {
    const std::string kase = odlEnv("TW_SHIM_CASE");
    if (kase.empty()) GTEST_SKIP() << "started by OnDemandLibraries only";
    const fs::path data = odlEnv("TW_SHIM_DATA");
    shell2::GameRun game(data.string());
    auto peer = std::make_unique<peers::GamePeer>(test::gameServerKeys());
    ASSERT_TRUE(peer->up());
    ServerData::maker = nullptr;
    GameSettings::set("web_api_host", peer->webApiHost());
    // Where a failed address query leaves the request layer: the server too.
    GameSettings::set("game_server_host", "127.0.0.1");
    GameSettings::set("game_server_port", std::to_string(peer->gamePort()));
    // As the executable has it: an uncaught error ends in the error screen.
    rt::installCrashLog();
    const fs::path crashLog = rt::crashLogPath();
    const auto pump = [&game](const std::function<bool()>& done, int frames = 600) {
        return peers::pumpFrames(done, [&game] { game.frame(); }, frames);
    };
    const auto stillPlaying = [&] {
        EXPECT_EQ(odlCount(odlText(crashLog), " uncaught "), 0u) << odlText(crashLog);
        EXPECT_FALSE(shell2::GameRun::onStage(game.stage.get(), GameDb::TEXT_SAVING_STOPPED));
        // The stand-in was the library the game opened.
        EXPECT_NE(odlText("/proc/self/maps").find(std::string(TW_SHIMS_DIR) + "/" + kase + "/"), std::string::npos);
    };

    if (kase == "sqlcipher_lacking") {
        const fs::path save = odlSlot1File(data);
        ASSERT_FALSE(save.empty());
        const std::string before = odlText(save);
        game.boot();
        game.enterSlot(1);
        EXPECT_FALSE(Global::_inited);
        const std::string told = std::string(GameDb::TEXT_NO_LIBRARY) + "\ncannot load " + odlEnv("TW_SHIM_SONAME") +
                                 ": it has no function sqlite3_errstr";
        const auto toasts = shell2::GameRun::toasts();
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), told), toasts.end()) << ::testing::PrintToString(toasts);
        for (const auto& t : toasts) EXPECT_EQ(t.find(GameDb::TEXT_DAMAGED), std::string::npos) << t;
        game.frames(100);
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN) << "the slot screen stays";
        EXPECT_EQ(odlText(save), before) << "the save untouched";
        stillPlaying();
        rt::uninstallCrashLog();
        return;
    }

    // A returning player enters the slot and the server data is asked
    // for: the address query (over HTTP), the session and the request.
    game.boot();
    game.enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    game.frames(40);
    Global::server_data->check_inited();
    ASSERT_TRUE(pump([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
    std::vector<std::string> lines;
    while (peer->hasLine()) lines.push_back(peer->nextLine());
    size_t queries = 0, serverData = 0;
    for (const auto& l : lines) {
        rt::Value v = rt::json::parse(l);
        queries += v["http"].isString() ? 1 : 0;
        serverData += v["cmd"].isNumber() && v["cmd"].toNumber() == GameNet::CMD_SERVER_DATA ? 1 : 0;
    }
    EXPECT_EQ(serverData, 1u) << "the request reached the server";

    // A transfer of the game's own, to the web API.
    auto loader = rt::URLLoader::make();
    std::string failure;
    std::string contentType;
    bool done = false;
    loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler::fn([&](rt::Event& e) {
                                 if (auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e))
                                     contentType = s->header("content-type");
                             }));
    loader->addEventListener(rt::Event::COMPLETE, rt::Handler::fn([&] { done = true; }));
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler::fn([&](rt::Event& e) {
                                 if (auto* io = dynamic_cast<rt::IOErrorEvent*>(&e)) failure = io->text;
                                 done = true;
                             }));
    loader->load(rt::URLRequest(GameNet::addressQueryUrl()));
    ASSERT_TRUE(pump([&] { return done; }));
    game.frames(300);
    ASSERT_TRUE(Global::_inited);
    stillPlaying();
    const std::string noted = std::string("HTTP: cannot load ") + odlEnv("TW_SHIM_SONAME") +
                              ": it has no function curl_mime_type; every transfer fails";
    if (kase == "curl_lacking") {
        EXPECT_EQ(queries, 0u) << "no transfer went out";
        EXPECT_NE(failure.find(std::string("cannot load ") + odlEnv("TW_SHIM_SONAME") +
                               ": it has no function curl_mime_type"),
                  std::string::npos)
            << failure;
        EXPECT_EQ(odlCount(odlText(crashLog), noted), 1u) << odlText(crashLog);
    } else {
        EXPECT_EQ(queries, 1u) << "the game's address query went out";
        EXPECT_EQ(failure, "");
        EXPECT_EQ(contentType, "application/json") << "the answer's header fields are read";
        EXPECT_EQ(odlCount(odlText(crashLog), "HTTP: "), 0u) << odlText(crashLog);
    }
    rt::uninstallCrashLog();
}

class OnDemandLibraries : public ::testing::Test {
protected:
    // A returning player's save in a folder of its own, made with the real
    // libraries.
    void SetUp() override {
        data = fs::path(dir.path()) / "data";
        shell2::GameRun game(data.string());
        game.newGame();
        ASSERT_TRUE(Global::_inited);
        game.quit();
    }
    // The child's case, with the stand-in's folder first on the library
    // path; its output when it did not pass.
    ::testing::AssertionResult runChild(const std::string& kase, const std::string& soname) {
        const fs::path out = fs::path(dir.path()) / ("child-" + kase + ".log");
        pid_t pid = fork();
        if (pid < 0) return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
        if (pid == 0) {
            int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            setenv("LD_LIBRARY_PATH", (std::string(TW_SHIMS_DIR) + "/" + kase).c_str(), 1);
            setenv("TW_SHIM_CASE", kase.c_str(), 1);
            setenv("TW_SHIM_DATA", data.c_str(), 1);
            setenv("TW_SHIM_SONAME", soname.c_str(), 1);
            std::vector<std::string> args = {program_invocation_name, "--tw_test=test_ondemand_libraries",
                                             "--gtest_filter=OnDemandLibraryChild.DISABLED_AReturningPlayersStart",
                                             "--gtest_also_run_disabled_tests"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv("/proc/self/exe", argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string log = odlText(out);
        // A child whose case was skipped, or ran none, has checked nothing.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && log.find("[  PASSED  ] 1 test.") != std::string::npos &&
            log.find("SKIPPED") == std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the child (status " << status << "):\n" << log;
    }
    peers::TempDir dir;
    fs::path data;
};

TEST_F(OnDemandLibraries, ALibcurlWithoutTheNewestFunctionOnceLookedUpServesEveryTransfer) {
    EXPECT_TRUE(runChild("curl_older", TW_CURL_SONAME_OF_SHIMS));
}

TEST_F(OnDemandLibraries, ALibcurlLackingAFunctionFailsEachTransferWithItsErrorAndTheGamePlaysOn) {
    EXPECT_TRUE(runChild("curl_lacking", TW_CURL_SONAME_OF_SHIMS));
}

TEST_F(OnDemandLibraries, ASqlcipherLackingAFunctionLeavesTheSlotClosedAndNamesTheLibrary) {
    EXPECT_TRUE(runChild("sqlcipher_lacking", TW_SQLCIPHER_SONAME_OF_SHIMS));
}

}  // namespace
