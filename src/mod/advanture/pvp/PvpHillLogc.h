// STAND-IN for the networked hill until the challenge modes land: the one
// instance and its screen request (nothing to open yet).
#pragma once

#include <memory>

#include "rt/core/SaveState.h"

namespace tw {

class PvpHillLogc {
public:
    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<PvpHillLogc>> inst;
    virtual ~PvpHillLogc() = default;
    // Requests the hill list and opens the hill screen.
    virtual void openView() { ++opened; }
    int opened = 0;
};

}  // namespace tw
