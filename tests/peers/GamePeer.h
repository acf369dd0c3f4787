// The fake game server (game_peer.py) for tests: started with the keys it
// shares with the client and the options of the case, on 127.0.0.1 only.
// Gives its two ports (the web API's address query and the game server)
// and the JSON lines it logs for every request it receives.
#pragma once

#include <string>
#include <vector>

#include "Process.h"

namespace tw::peers {

class GamePeer {
public:
    // The server's clock starts at the date the whole-game fixture's clock
    // starts at (2026-01-01, seconds) unless the options set a clock: the
    // game refuses a server clock far from its own.
    static constexpr long long kClockStart = 1767225600;
    // `keys`: request key, reply key 1, reply key 2, app key. `options`:
    // further arguments of game_peer.py (--script, --dbver, ...).
    GamePeer(const std::vector<std::string>& keys, const std::vector<std::string>& options = {});
    bool up() const { return gamePort_ > 0; }
    int httpPort() const { return httpPort_; }
    int gamePort() const { return gamePort_; }
    std::string webApiHost() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
    // The next logged request (blocks until the server writes it).
    std::string nextLine() { return child_.readLine(); }
    // True when nextLine() would not block.
    bool hasLine() { return child_.lineReady(); }
    void stop() { child_.stop(); }
    // Sets the server's clock (seconds since 1970) from now on; false when
    // the server did not take it.
    bool setClock(long long seconds);

private:
    Child child_;
    int httpPort_ = 0;
    int gamePort_ = 0;
};

}  // namespace tw::peers
