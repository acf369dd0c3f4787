/*
 * Gives tests the two kinds of loopback port they need, one that accepts a client and one that
 * refuses it, both bound by the same helper. The port is known once the constructor returns;
 * accept must succeed before send or receive is used.
 */
#include "TcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tw::peers {

namespace {

// A TCP socket bound to a free port of 127.0.0.1, listening or not.
int bindLoopback(int& port, bool listen) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || (listen && ::listen(fd, 4) != 0)) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("test peer: cannot bind a port on 127.0.0.1");
    }
    // Port 0 let the kernel choose, so the number it picked is read back here.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

TcpPeer::TcpPeer() { listenFd_ = bindLoopback(port_, true); }

TcpPeer::~TcpPeer() {
    closeClient();
    if (listenFd_ >= 0) ::close(listenFd_);
}

bool TcpPeer::accept(int timeoutMs) {
    pollfd p{listenFd_, POLLIN, 0};
    // The kernel completes connections on a listening socket by itself, so a client may connect
    // before this call.
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    clientFd_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (clientFd_ < 0) return false;
    // Without TCP_NODELAY small sends could be held back and merged.
    int one = 1;
    ::setsockopt(clientFd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

void TcpPeer::send(const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        // MSG_NOSIGNAL turns a connection closed by the client into an error, thrown below, rather
        // than a SIGPIPE.
        ssize_t n = ::send(clientFd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("test peer: send failed");
        off += static_cast<size_t>(n);
    }
}

std::string TcpPeer::receive(size_t n, int timeoutMs) {
    std::string out;
    while (out.size() < n) {
        pollfd p{clientFd_, POLLIN, 0};
        // The timeout applies to each wait, not to the whole call.
        if (::poll(&p, 1, timeoutMs) <= 0) break;
        char buf[4096];
        // Never takes more than is still wanted: with 8 bytes waiting, receive(5) leaves 3 for the
        // next call.
        ssize_t got = ::recv(clientFd_, buf, std::min(sizeof buf, n - out.size()), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        out.append(buf, static_cast<size_t>(got));
    }
    return out;
}

void TcpPeer::closeClient() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
}

RefusingPort::RefusingPort() { fd_ = bindLoopback(port_, false); }

RefusingPort::~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tw::peers
