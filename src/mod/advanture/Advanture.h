// STAND-IN for the adventure controller until the idle adventure lands: the
// calls the shell makes (login, pause, ending the running mode), recorded so
// the start-up and resume rules can be followed.
#pragma once

#include <cstdint>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class Advanture {
public:
    Advanture() = delete;
    // Restores the saved adventure mode (when fighting is allowed).
    static void login() { ++logins; }
    // true stops the adventure's frame tick; false restarts it.
    static void setPause(bool paused) { Advanture::paused = paused; }
    // Type 0 with null ends the running mode.
    static void switchAdvantureByType(int32_t type, const rt::Value&) { cur_type = type; }

    static inline bool paused = false;
    static inline int32_t cur_type = -1;
    static inline int32_t logins = 0;
    static void resetAll() {
        paused = false;
        cur_type = -1;
        logins = 0;
    }
    static inline rt::ResetHook reset_hook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
