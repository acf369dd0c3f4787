// STAND-IN for the quick-fight controller until the idle adventure lands:
// it keeps the pause state; the other calls of the shell do nothing yet.
#pragma once

#include <functional>
#include <memory>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"

namespace tw {

class AdvanturePlus {
public:
    // The open save's (made by the load sequence with make()).
    static inline rt::PerSave<std::shared_ptr<AdvanturePlus>> inst;
    // What the load sequence makes: this class unless a maker is installed
    // (the quick-fight subsystem's class, or a test's recording one).
    static inline std::function<std::shared_ptr<AdvanturePlus>()> maker;
    static std::shared_ptr<AdvanturePlus> make() { return maker ? maker() : std::make_shared<AdvanturePlus>(); }
    static void resetMaker() { maker = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetMaker};

    AdvanturePlus() = default;
    virtual ~AdvanturePlus() = default;

    virtual void setPause(bool p) { paused = p; }
    // Quick-fight ticks for the time away (capped by the stored budget).
    virtual void activeFromSleep(double) {}
    // The offline time that the offline fight pays out.
    virtual void login(double) {}

    bool paused = false;
};

}  // namespace tw
