// STAND-IN for the advertising configuration until the advertising
// subsystem lands: the two start-up calls, recorded.
#pragma once

#include "rt/core/Reset.h"

namespace tw {

class AdConfig {
public:
    AdConfig() = delete;
    // The configuration from the cached keys; the fetch for the next start.
    static void init() { ++inits; }
    static void loadFromNet() { ++fetches; }

    static inline int inits = 0;
    static inline int fetches = 0;
    static void resetAll() { inits = fetches = 0; }
    static inline rt::ResetHook reset_hook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
