// A display in front of a test's Xvfb that misbehaves on purpose, as busy
// or odd X servers do now and then: it can refuse the first connections
// (closed as soon as they are accepted), and it can make every shared-memory
// image request (MIT-SHM's ShmPutImage) fail by naming no drawable in it, so
// the server answers BadDrawable. Everything else is passed on unchanged.
//
// Clients reach it as DISPLAY=display(): it listens on the abstract socket
// Xlib tries first for that number, and holds the number's lock file the way
// X servers do, so no server started meanwhile takes the number.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testproc {

class XProxy {
public:
    struct Options {
        // Connections closed at once before the first one passed on.
        int refuseFirst = 0;
        // MIT-SHM's major opcode on the server; >= 0 makes its ShmPutImage
        // requests fail.
        int breakShmPutImage = -1;
    };

    XProxy(const std::string& serverSocket, Options options) : server_(serverSocket), options_(options) {
        for (int n = 200; n < 400 && listen_ < 0; ++n) tryNumber(n);
        if (listen_ < 0) return;
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~XProxy() {
        if (listen_ >= 0) {
            stopping_ = true;
            ::shutdown(listen_, SHUT_RDWR);
            acceptor_.join();
            ::close(listen_);
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& c : links_) {
                ::shutdown(c->client, SHUT_RDWR);
                ::shutdown(c->server, SHUT_RDWR);
            }
        }
        for (auto& c : links_) {
            if (c->up.joinable()) c->up.join();
            if (c->down.joinable()) c->down.join();
            ::close(c->client);
            ::close(c->server);
        }
        if (!lock_.empty()) ::unlink(lock_.c_str());
    }
    XProxy(const XProxy&) = delete;
    XProxy& operator=(const XProxy&) = delete;

    bool ok() const { return listen_ >= 0; }
    const std::string& display() const { return display_; }
    // Connections accepted so far, refused ones included.
    int connections() const { return accepted_; }
    // ShmPutImage requests made to fail so far.
    int brokenShmPuts() const { return broken_; }

private:
    struct Link {
        int client = -1;
        int server = -1;
        std::thread up;
        std::thread down;
    };

    void tryNumber(int n) {
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (::access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) return;
        int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd < 0) {
            // A lock left by a process that is gone is taken over, as X
            // servers do.
            if (errno != EEXIST || !staleLock(lock)) return;
            ::unlink(lock.c_str());
            fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0) return;
        }
        char pid[16];
        int len = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
        bool written = ::write(fd, pid, static_cast<size_t>(len)) == len;
        ::close(fd);
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        std::memcpy(a.sun_path + 1, name.data(), name.size());
        socklen_t alen = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (!written || s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), alen) != 0 || ::listen(s, 16) != 0) {
            if (s >= 0) ::close(s);
            ::unlink(lock.c_str());
            return;
        }
        listen_ = s;
        lock_ = lock;
        display_ = ":" + std::to_string(n);
    }

    static bool staleLock(const std::string& path) {
        char buf[32] = {};
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        ssize_t got = ::read(fd, buf, sizeof buf - 1);
        ::close(fd);
        if (got <= 0) return false;
        int pid = std::atoi(buf);
        return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
    }

    int connectServer() const {
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", server_.c_str());
        if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
        if (s >= 0) ::close(s);
        return -1;
    }

    void acceptLoop() {
        for (;;) {
            int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (stopping_) {
                ::close(c);
                return;
            }
            if (++accepted_ <= options_.refuseFirst) {
                ::close(c);
                continue;
            }
            int s = connectServer();
            if (s < 0) {
                ::close(c);
                continue;
            }
            auto link = std::make_unique<Link>();
            link->client = c;
            link->server = s;
            Link* l = link.get();
            std::lock_guard<std::mutex> lock(mutex_);
            l->up = std::thread([this, l] { clientToServer(l->client, l->server); });
            l->down = std::thread([l] { copy(l->server, l->client); });
            links_.push_back(std::move(link));
        }
    }

    static bool writeAll(int fd, const uint8_t* p, size_t n) {
        while (n > 0) {
            ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            p += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    }

    static void copy(int from, int to) {
        uint8_t buf[65536];
        for (;;) {
            ssize_t n = ::read(from, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || !writeAll(to, buf, static_cast<size_t>(n))) break;
        }
        ::shutdown(to, SHUT_WR);
    }

    // The client's byte stream, taken apart into the connection set-up and
    // whole requests (X11 protocol: a request's length is in its header, in
    // 4-byte units; 0 there means a 32-bit length follows, BIG-REQUESTS).
    void clientToServer(int from, int to) {
        std::vector<uint8_t> pending;
        bool setUp = false;
        bool little = true;
        uint8_t buf[65536];
        auto u16 = [&](size_t at) {
            return little ? static_cast<uint32_t>(pending[at] | pending[at + 1] << 8)
                          : static_cast<uint32_t>(pending[at] << 8 | pending[at + 1]);
        };
        auto u32 = [&](size_t at) {
            return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
        };
        for (;;) {
            ssize_t n = ::read(from, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.insert(pending.end(), buf, buf + n);
            size_t done = 0;
            for (;;) {
                size_t left = pending.size() - done;
                size_t whole = 0;
                if (!setUp) {
                    if (left < 12) break;
                    little = pending[done] == 'l';
                    auto pad = [](uint32_t v) { return (v + 3) & ~3u; };
                    whole = 12 + pad(u16(done + 6)) + pad(u16(done + 8));
                } else {
                    if (left < 4) break;
                    uint32_t units = u16(done + 2);
                    size_t drawableAt = 4;
                    if (units == 0) {
                        if (left < 8) break;
                        units = u32(done + 4);
                        drawableAt = 8;
                    }
                    whole = static_cast<size_t>(units) * 4;
                    if (whole < 4) return;  // not X11: give up on this link
                    if (left >= whole && options_.breakShmPutImage >= 0 &&
                        pending[done] == options_.breakShmPutImage && pending[done + 1] == 3) {
                        std::memset(&pending[done + drawableAt], 0, 4);
                        ++broken_;
                    }
                }
                if (left < whole) break;
                if (!writeAll(to, &pending[done], whole)) return;
                done += whole;
                setUp = true;
            }
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
        }
        ::shutdown(to, SHUT_WR);
    }

    std::string server_;
    Options options_;
    int listen_ = -1;
    std::string lock_;
    std::string display_;
    std::thread acceptor_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> broken_{0};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Link>> links_;
};

}  // namespace testproc
