/*
 * Starts a Python helper process for the tests and moves its clock over loopback HTTP. The
 * constructor passes keys and options on the command line and reads two ports from the child's
 * output; setClock needs the first of them.
 */
#include "GamePeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <sstream>

namespace tw::peers {

GamePeer::GamePeer(const std::vector<std::string>& keys, const std::vector<std::string>& options) {
    // No child is started and the ports stay untouched when keys or Python are lacking.
    if (keys.size() < 4 || !haveProgram("python3")) return;
    std::vector<std::string> argv = {"python3",      TW_PEERS_DIR "/game_peer.py",
                                     "--request-key", keys[0],
                                     "--reply-key1",  keys[1],
                                     "--reply-key2",  keys[2],
                                     "--app-key",     keys[3]};
    argv.insert(argv.end(), options.begin(), options.end());
    bool clockSet = false;
    // Matches whole arguments, so "--clock-start=5" would not count and the default would be added
    // too.
    for (const auto& o : options) clockSet = clockSet || o == "--timestamp" || o == "--clock-start";
    if (!clockSet) argv.insert(argv.end(), {"--clock-start", std::to_string(kClockStart)});
    if (!child_.start(argv)) return;
    std::istringstream in(child_.readLine());
    in >> httpPort_ >> gamePort_;
}

bool GamePeer::setClock(long long seconds) {
    // Without a port from the constructor there is nobody to ask.
    if (httpPort_ <= 0) return false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A generous bound: the peer answers at once.
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(httpPort_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string req = "GET /_clock?now=" + std::to_string(seconds) +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (::send(fd, req.data(), req.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(req.size())) {
            char buf[512];
            // Reads until the peer closes, as the request demands; a timeout or error also ends
            // the loop.
            for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // A failed connection or send leaves the answer empty and so gives false.
    return answer.rfind("HTTP/1.1 200", 0) == 0 || answer.rfind("HTTP/1.0 200", 0) == 0;
}

}  // namespace tw::peers
