// Runs the network's polls until a condition holds, waiting on the live
// sockets and transfers between them instead of sleeping, and holds the
// runtime's clock still meanwhile: only a test steps the code's deadlines.
#pragma once

#include <functional>
#include <memory>

#include "PeerPump.h"
#include "rt/core/Clock.h"
#include "rt/net/Net.h"

namespace tw::test {

// Polls until done(), for as long as a peer on this machine could need
// (real time; a loaded machine may hold a peer back for seconds).
inline bool pumpUntil(const std::function<bool()>& done) {
    return peers::waitFor(done, [] {
        rt::net::waitForActivity(25);
        rt::net::pollAll();
    });
}

// A clock standing at 0 for the test's life, stepped by hand: a connection
// or transfer deadline ends only when the test moves it, never because the
// machine was slow.
class StandingClock {
public:
    StandingClock() { rt::setClock(clock); }
    ~StandingClock() { rt::setClock(std::make_shared<rt::SystemClock>()); }
    StandingClock(const StandingClock&) = delete;
    StandingClock& operator=(const StandingClock&) = delete;

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(0);
};

}  // namespace tw::test
