#include "GamePeer.h"

#include <sstream>

namespace tw::peers {

GamePeer::GamePeer(const std::vector<std::string>& keys, const std::vector<std::string>& options) {
    if (keys.size() < 4 || !haveProgram("python3")) return;
    std::vector<std::string> argv = {"python3",      TW_PEERS_DIR "/game_peer.py",
                                     "--request-key", keys[0],
                                     "--reply-key1",  keys[1],
                                     "--reply-key2",  keys[2],
                                     "--app-key",     keys[3]};
    argv.insert(argv.end(), options.begin(), options.end());
    bool clockSet = false;
    for (const auto& o : options) clockSet = clockSet || o == "--timestamp" || o == "--clock-start";
    if (!clockSet) argv.insert(argv.end(), {"--clock-start", std::to_string(kClockStart)});
    if (!child_.start(argv)) return;
    std::istringstream in(child_.readLine());
    in >> httpPort_ >> gamePort_;
}

}  // namespace tw::peers
