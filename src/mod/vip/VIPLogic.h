// STAND-IN for the VIP status until the progression subsystem lands: the
// permanent-VIP value (1 or more) that the online rule reads; nothing is
// loaded yet.
#pragma once

#include "rt/core/Reset.h"
#include "utl/ValueHelp.h"

namespace tw {

class VIPLogic {
public:
    VIPLogic() = delete;
    static inline ValueHelp SUPER_VIP{0};
    static void resetAll() { SUPER_VIP.v(0); }
    static inline rt::ResetHook reset_hook_{rt::ResetPhase::Game, &resetAll};
    // Loads the VIP time from the save.
    static void init() {}
};

}  // namespace tw
