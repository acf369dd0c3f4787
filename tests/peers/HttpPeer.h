// The local HTTP server of tests/peers (http_peer.py), started once per test
// program on 127.0.0.1.
#pragma once

#include <string>

#include "Process.h"

namespace tw::peers {

class HttpPeer {
public:
    static HttpPeer& get() {
        static HttpPeer p;
        return p;
    }
    bool up() const { return port_ > 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    HttpPeer() {
        if (!haveProgram("python3")) return;
        if (!child_.start({"python3", TW_SOURCE_DIR "/tests/peers/http_peer.py"})) return;
        std::string line = child_.readLine();
        port_ = line.empty() ? 0 : std::stoi(line);
    }
    Child child_;
    int port_ = 0;
};

}  // namespace tw::peers
