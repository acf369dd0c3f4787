// STAND-IN for the VIP status until the progression subsystem lands: the
// permanent-VIP value (1 or more) that the online rule reads; nothing is
// loaded yet.
#pragma once

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class VIPLogic {
public:
    VIPLogic() = delete;
    // The open save's.
    static inline rt::PerSave<ValueHelp> SUPER_VIP{0};
    // Loads the VIP time from the save.
    static void init() {}
};

}  // namespace tw
