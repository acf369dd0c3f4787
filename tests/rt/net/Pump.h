// Runs frames of the network (polls) until a condition holds, waiting on the
// live sockets and transfers between them instead of sleeping.
#pragma once

#include <functional>

#include "rt/net/Net.h"

namespace tw::test {

inline bool pumpUntil(const std::function<bool()>& done, int maxRounds = 400) {
    for (int i = 0; i < maxRounds; ++i) {
        if (done()) return true;
        rt::net::waitForActivity(25);
        rt::net::pollAll();
    }
    return done();
}

}  // namespace tw::test
