// Internal: the live sockets and transfers that pollAll() drives.
#pragma once

namespace rt {
class Socket;
namespace net::detail {

void registerSocket(Socket* s);
void unregisterSocket(Socket* s);

// Hooks of the HTTP engine and the local loads (Http.cpp).
void pollHttp();
int httpWaitFds(struct pollfd* fds, int max);
void httpWait(struct pollfd* extra, int n, int maxMs);
bool httpBusy();
void reapChildren();

}  // namespace net::detail
}  // namespace rt
