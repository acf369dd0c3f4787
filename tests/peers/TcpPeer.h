// A TCP peer for socket tests: listens on 127.0.0.1 (a free port), accepts
// one client and sends or receives exactly what the test says, so chunks
// arrive fragmented or coalesced as the test arranges.
#pragma once

#include <string>

namespace tw::peers {

class TcpPeer {
public:
    TcpPeer();
    ~TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    int port() const { return port_; }
    // Waits (at most timeoutMs) for the client; false when none came.
    bool accept(int timeoutMs = 5000);
    // Sends the bytes as one write.
    void send(const std::string& bytes);
    // Receives exactly n bytes, or fewer when the client closed or
    // timeoutMs passed without data.
    std::string receive(size_t n, int timeoutMs = 5000);
    // Closes the client connection (the client sees the end of stream).
    void closeClient();
    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int unusedPort();

private:
    int listenFd_ = -1;
    int clientFd_ = -1;
    int port_ = 0;
};

}  // namespace tw::peers
