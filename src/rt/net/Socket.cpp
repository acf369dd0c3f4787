/*
 * Runs a non-blocking TCP client socket as a state machine that moves from resolving to connecting
 * to connected to closed. connect() starts the work, and poll() then advances it on the caller's
 * thread and sends the events; only a host lookup runs on a helper thread, which shares nothing
 * with the socket but a Resolve object. Written data goes from out_ to pending_ at flush() and
 * from there to the kernel, while received data gathers in in_ until the owner reads it. Listeners
 * may close or reconnect the socket from inside an event, so state is settled before a dispatch
 * and checked again after one where work follows.
 */
#include "rt/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/net/Net.h"
#include "rt/net/NetEvents.h"
#include "NetRegistry.h"

namespace rt {

// Host lookup on a helper thread, so a slow name server never holds up a
// frame. The socket only looks at the result when it is done.
struct Socket::Resolve {
    // Guards the result while the helper may still write it. Once done has been seen true under
    // the lock, the helper writes no more and the socket reads the lists without locking.
    std::mutex m;
    bool done = false;
    int error = 0;
    std::vector<sockaddr_storage> addrs;
    std::vector<socklen_t> lens;
    // Index of the next address to try; touched only by the socket, never by the helper.
    size_t next = 0;
};

namespace {

void resolveInto(const std::shared_ptr<Socket::Resolve>& r, const std::string& host, int port);

}  // namespace

Socket::Socket() { net::detail::registerSocket(this); }

Socket::~Socket() {
    net::detail::unregisterSocket(this);
    closeFd();
}

void Socket::setEndian(std::string_view e) {
    in_.setEndian(e);
    out_.setEndian(e);
}

void Socket::connect(const std::string& host, int port) {
    if (host.empty()) throw ArgumentError("Error #2004: the host name is empty", 2004);
    if (port <= 0 || port > 65535) throw ArgumentError("Error #2004: the port is out of range", 2004);
    // The arguments are checked before this point, so a bad call leaves the present connection
    // untouched. An old connection is dropped here without a close event.
    closeFd();
    in_.clear();
    out_.clear();
    pending_.clear();
    peerClosed_ = false;
    host_ = host;
    port_ = port;
    // One deadline covers the lookup and the attempts on all addresses; it is not renewed per
    // address.
    deadline_ = getTimer() + timeout;
    state_ = State::Resolving;
    // A fresh object for each connect, so a lookup still running for an earlier host fills its own
    // object and cannot mix into this one.
    resolve_ = std::make_shared<Resolve>();

    // Numeric addresses need no lookup.
    sockaddr_storage ss{};
    socklen_t len = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&ss);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&ss);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        len = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        len = sizeof(sockaddr_in6);
    }
    if (len) {
        resolve_->addrs.push_back(ss);
        resolve_->lens.push_back(len);
        resolve_->done = true;
        startConnect();
        return;
    }
    // The thread holds its own reference and copies of host and port, so the socket may be closed
    // or destroyed while the lookup is still running.
    auto r = resolve_;
    std::thread([r, host, port] { resolveInto(r, host, port); }).detach();
}

namespace {

void resolveInto(const std::shared_ptr<Socket::Resolve>& r, const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res);
    // Locked only after the slow lookup has returned; otherwise poll() would wait here for the
    // name server.
    std::lock_guard<std::mutex> lock(r->m);
    r->error = rc;
    for (addrinfo* a = res; a; a = a->ai_next) {
        sockaddr_storage ss{};
        std::memcpy(&ss, a->ai_addr, a->ai_addrlen);
        r->addrs.push_back(ss);
        r->lens.push_back(a->ai_addrlen);
    }
    if (res) freeaddrinfo(res);
    r->done = true;
}

}  // namespace

void Socket::startConnect() {
    // Tries the next address of the lookup; fails when none is left.
    while (resolve_ && resolve_->next < resolve_->addrs.size()) {
        // Advanced before the attempt, so a later call from poll() goes on with the following
        // address. With two addresses, a refusal of the first leaves next at 1 and the second is
        // tried.
        size_t i = resolve_->next++;
        const auto* sa = reinterpret_cast<const sockaddr*>(&resolve_->addrs[i]);
        int fd = ::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int rc = ::connect(fd, sa, resolve_->lens[i]);
        // EINPROGRESS is the usual answer of a non-blocking connect; poll() learns the outcome
        // later.
        if (rc == 0 || errno == EINPROGRESS) {
            fd_ = fd;
            state_ = State::Connecting;
            return;
        }
        ::close(fd);
    }
    fail("Error #2031: Socket Error. URL: " + host_ + " (connection refused or unreachable)");
}

void Socket::closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Socket::close() {
    closeFd();
    state_ = State::Closed;
    resolve_.reset();
    out_.clear();
    pending_.clear();
}

// State is reset before the event goes out, so a listener can call connect() again from its
// handler without the new attempt being torn down.
void Socket::fail(const std::string& why) {
    closeFd();
    state_ = State::Closed;
    resolve_.reset();
    pending_.clear();
    dispatchEvent(std::make_shared<IOErrorEvent>(why, 2031));
}

void Socket::requireConnected() const {
    if (state_ != State::Connected)
        throw IOError("Error #2002: Operation attempted on invalid socket.", 2002);
}

void Socket::readBytes(ByteArray& dest, uint32_t offset, uint32_t length) {
    // A length of 0 means everything available. There is no connection check, so bytes that
    // arrived before a close can still be read.
    if (length == 0) length = in_.bytesAvailable();
    if (length == 0) return;
    in_.readBytes(dest, offset, length);
}

// The write methods only fill out_; nothing is sent before flush().
void Socket::writeBoolean(bool v) { requireConnected(); out_.writeBoolean(v); }
void Socket::writeByte(int32_t v) { requireConnected(); out_.writeByte(v); }
void Socket::writeShort(int32_t v) { requireConnected(); out_.writeShort(v); }
void Socket::writeInt(int32_t v) { requireConnected(); out_.writeInt(v); }
void Socket::writeUnsignedInt(uint32_t v) { requireConnected(); out_.writeUnsignedInt(v); }
void Socket::writeFloat(double v) { requireConnected(); out_.writeFloat(v); }
void Socket::writeDouble(double v) { requireConnected(); out_.writeDouble(v); }
void Socket::writeUTF(std::string_view s) { requireConnected(); out_.writeUTF(s); }
void Socket::writeUTFBytes(std::string_view s) { requireConnected(); out_.writeUTFBytes(s); }
void Socket::writeMultiByte(std::string_view s, std::string_view cs) { requireConnected(); out_.writeMultiByte(s, cs); }
void Socket::writeBytes(const ByteArray& src, uint32_t offset, uint32_t length) {
    requireConnected();
    out_.writeBytes(src, offset, length);
}

void Socket::flush() {
    requireConnected();
    pending_.append(reinterpret_cast<const char*>(out_.data()), out_.length());
    out_.clear();
    if (!sendPending()) {
        // Reported by the next poll, as every other failure.
        peerClosed_ = true;
    }
}

bool Socket::sendPending() {
    while (!pending_.empty() && fd_ >= 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the process.
        ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            // The kernel may take only part: of 1000 bytes with 600 accepted, 400 stay at the
            // front for the next round.
            pending_.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full kernel buffer is no failure; the rest waits for the next poll.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        return false;
    }
    return true;
}

// Drops bytes already read once they exceed 64 KiB and half the buffer, so the cost of moving the
// rest stays small. At position 70000 of 100000 the remaining 30000 move to the front; at 70000 of
// 200000 nothing happens.
void Socket::compactInput() {
    uint32_t pos = in_.position();
    if (pos > 65536 && pos > in_.length() / 2) {
        auto& b = in_.mutableBytes();
        b.erase(b.begin(), b.begin() + pos);
        in_.setPosition(0);
    }
}

bool Socket::awaitingPeer() const {
    if (state_ == State::Resolving || state_ == State::Connecting) return true;
    return state_ == State::Connected && answerOwed_ && answerOwed_();
}

int Socket::waitFd(bool& wantWrite) const {
    // Write readiness is asked for only when needed, since an idle connected socket is nearly
    // always writable and would end a wait at once.
    wantWrite = state_ == State::Connecting || (state_ == State::Connected && !pending_.empty());
    return state_ == State::Connecting || state_ == State::Connected ? fd_ : -1;
}

void Socket::poll() {
    if (state_ == State::Closed) return;
    if (state_ == State::Resolving) {
        bool done;
        int err;
        {
            std::lock_guard<std::mutex> lock(resolve_->m);
            done = resolve_->done;
            err = resolve_->error;
        }
        if (done) {
            if (err != 0 || resolve_->addrs.empty()) {
                fail("Error #2031: Socket Error. URL: " + host_ + " (" + gai_strerror(err) + ")");
                return;
            }
            startConnect();
            if (state_ != State::Connecting) return;
        }
    }
    if (state_ == State::Connecting) {
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 0) > 0) {
            // The descriptor becomes ready whether the connect succeeded or failed; SO_ERROR tells
            // which.
            int soErr = 0;
            socklen_t len = sizeof soErr;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soErr, &len);
            if (soErr == 0) {
                state_ = State::Connected;
                dispatchEvent(std::make_shared<Event>(Event::CONNECT));
                if (state_ != State::Connected) return;
            } else {
                closeFd();
                startConnect();  // next address, or the failure
                return;
            }
        }
    }
    if (state_ == State::Resolving || state_ == State::Connecting) {
        if (getTimer() >= deadline_) {
            fail("Error #2031: Socket Error. URL: " + host_ + " (no connection within " + std::to_string(timeout) +
                 " ms)");
        }
        return;
    }

    // Connected.
    bool broken = peerClosed_ || !sendPending();
    uint32_t before = in_.length();
    char buf[65536];
    // The limit is checked before each read, so the buffer can pass it by just under one 64 KiB
    // chunk. Unread data stays in the kernel, which in time slows the sender.
    while (!broken && in_.bytesAvailable() < kMaxBuffered) {
        ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            auto& b = in_.mutableBytes();
            b.insert(b.end(), buf, buf + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        broken = true;  // 0: the peer closed; < 0: reset or other failure
    }
    // Counts only the bytes of this poll, not all that are unread.
    uint32_t added = in_.length() - before;
    int fd = fd_;
    if (added > 0) {
        dispatchEvent(std::make_shared<ProgressEvent>(ProgressEvent::SOCKET_DATA, added, 0));
        // A listener may have closed or reconnected the socket.
        if (fd_ != fd || state_ != State::Connected) return;
    }
    compactInput();
    // Handled after the data event, so the peer's last bytes are announced before the close.
    if (broken) {
        closeFd();
        state_ = State::Closed;
        out_.clear();
        pending_.clear();
        dispatchEvent(std::make_shared<Event>(Event::CLOSE));
    }
}

}  // namespace rt
