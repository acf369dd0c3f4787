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

private:
    int listenFd_ = -1;
    int clientFd_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens, held for the object's life:
// connections to it are refused. The port stays bound (without listening),
// so no other program on the machine can take it meanwhile, and no client
// socket is given it as its own end (which would connect to itself).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace tw::peers
