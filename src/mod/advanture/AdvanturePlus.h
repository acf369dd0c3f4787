// STAND-IN for the quick-fight controller until the idle adventure lands:
// the shell's calls, recorded.
#pragma once

#include <memory>

#include "rt/core/SaveState.h"

namespace tw {

class AdvanturePlus {
public:
    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<AdvanturePlus>> inst;
    AdvanturePlus() = default;
    virtual ~AdvanturePlus() = default;

    virtual void setPause(bool p) { paused = p; }
    // Quick-fight ticks for the time away (capped by the stored budget).
    virtual void activeFromSleep(double ms) { sleptMs += ms; }
    // The offline time that the offline fight pays out.
    virtual void login(double offline) { loginOffline = offline; }

    bool paused = false;
    double sleptMs = 0;
    double loginOffline = -1;
};

}  // namespace tw
