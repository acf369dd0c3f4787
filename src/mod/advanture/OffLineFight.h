// STAND-IN for the offline fight until the idle adventure lands: no replay
// yet; the time credited after a resume is recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class OffLineFight {
public:
    OffLineFight() = delete;
    // Starts the replay of the offline time; returns that time (none yet).
    static double login() { return 0; }
    // Replay ticks for the time away after a resume of more than 15 s.
    static void addOffFightFromSleep(int32_t ms) { credited.push_back(ms); }

    static inline std::vector<int32_t> credited;
    static void resetAll() { credited.clear(); }
    static inline rt::ResetHook reset_hook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
