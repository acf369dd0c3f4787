/*
 * Runs a Python server as a child process and learns its ports from the first line it prints;
 * further commands of the same script run to their end on the same data folder. Both ports stay 0
 * when a step of the start fails.
 */
#include "StandInServer.h"

#include <cstdio>

namespace tw::peers {

std::string StandInServer::script() { return TW_SOURCE_ROOT "/server/tarnwick_server.py"; }

// ownDir_ has to be declared before dataDir_, because its path is used to initialise dataDir_.
StandInServer::StandInServer(long long clock, const std::string& dataDir)
    : dataDir_(dataDir.empty() ? ownDir_.path() + "/server" : dataDir) {
    if (!haveProgram("python3")) return;
    std::vector<std::string> argv = {"python3",     script(),      "serve",          "--data-dir",
                                     dataDir_,      "--game-port", "0",              "--web-port",
                                     "0",           "--exit-with-parent"};
    if (clock > 0) argv.insert(argv.end(), {"--clock", std::to_string(clock)});
    if (!child_.start(argv)) return;
    // "tarnwick-server ready web=PORT game=PORT" once both listen.
    const std::string line = child_.readLine();
    int web = 0, game = 0;
    // Both numbers must be read before either port is stored.
    if (std::sscanf(line.c_str(), "tarnwick-server ready web=%d game=%d", &web, &game) == 2) {
        webPort_ = web;
        gamePort_ = game;
    }
}

ProcessResult StandInServer::command(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"python3", script()};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--data-dir", dataDir_});
    return runProcess(argv);
}

}  // namespace tw::peers
