// Waiting for a peer (another process on 127.0.0.1) the same way in every
// test, whatever the load of the machine: in real time, for as long as a
// peer that will answer could need, and never on the game's clock. A loaded
// machine can hold a peer back for seconds (a python3 process starting, a
// thread not scheduled); only a peer that will never answer fails the wait.
#pragma once

#include <chrono>
#include <functional>

#include "rt/net/Net.h"

namespace tw::peers {

// Real time given to a peer: far beyond any stall of a busy machine.
inline constexpr int kPatienceMs = 60000;

// Runs step() until done() holds, at most kPatienceMs of real time.
inline bool waitFor(const std::function<bool()>& done, const std::function<void()>& step) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        step();
    }
    return true;
}

// Frames of the game until done(), at most `frames` of them (each moves the
// game's clock by one frame). Before every frame, what the game awaits from
// a peer (a transfer, a connection, a reply owed) is waited for in real
// time with the network polled, so the peer's answers arrive between two
// frames however slowly it runs, and the game's own time-outs never run out
// meanwhile. A peer silent for kPatienceMs is left to those time-outs: the
// frames go on without waiting until nothing is owed any more.
inline bool pumpFrames(const std::function<bool()>& done, const std::function<void()>& frame, int frames) {
    bool silent = false;
    for (int i = 0;; ++i) {
        if (done()) return true;
        if (!rt::net::awaitingPeer()) {
            silent = false;
        } else if (!silent) {
            silent = !rt::net::awaitPeers(kPatienceMs, done);
            if (done()) return true;
        }
        if (i == frames) return false;
        frame();
    }
}

}  // namespace tw::peers
