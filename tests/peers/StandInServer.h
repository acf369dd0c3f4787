// The local stand-in of the game server and web API (server/, the program
// `make run` starts), for tests that play against the real thing: started on
// 127.0.0.1 with free ports, its own data folder and, where the test needs
// the game's date, its clock; stopped with this object (and with the test
// program, should that die first).
#pragma once

#include <string>
#include <vector>

#include "Process.h"
#include "TempDir.h"

namespace tw::peers {

class StandInServer {
public:
    // `clock`: the server's time at start, Unix seconds (0: the machine's).
    // `dataDir`: its state (empty: a folder of its own, removed with it).
    explicit StandInServer(long long clock = 0, const std::string& dataDir = "");
    bool up() const { return gamePort_ > 0 && webPort_ > 0; }
    int gamePort() const { return gamePort_; }
    int webPort() const { return webPort_; }
    std::string webApiHost() const { return "http://127.0.0.1:" + std::to_string(webPort_); }
    const std::string& dataDir() const { return dataDir_; }
    // One of the server's operator commands on the same data folder
    // ("grant", "accounts", ...); what it printed and its status.
    ProcessResult command(const std::vector<std::string>& args) const;
    void stop() { child_.stop(); }

    static std::string script();

private:
    TempDir ownDir_;
    std::string dataDir_;
    Child child_;
    int gamePort_ = 0;
    int webPort_ = 0;
};

}  // namespace tw::peers
