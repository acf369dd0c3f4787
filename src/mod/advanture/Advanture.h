// STAND-IN for the adventure controller until the idle adventure lands: the
// calls the shell makes (login, pause, ending the running mode) keep the
// pause state and the running mode's type, and reach the service behind
// them when one is installed.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class Advanture {
public:
    Advanture() = delete;

    // What runs the adventure behind these calls: none until the idle
    // adventure is built (a test may install a recording one).
    class Service {
    public:
        virtual ~Service() = default;
        virtual void login() {}
        virtual void setPause(bool) {}
        virtual void switchAdvantureByType(int32_t, const rt::Value&) {}
    };
    static inline std::shared_ptr<Service> service;

    // Restores the saved adventure mode (when fighting is allowed).
    static void login() {
        if (service) service->login();
    }
    // true stops the adventure's frame tick; false restarts it.
    static void setPause(bool paused) {
        Advanture::paused = paused;
        if (service) service->setPause(paused);
    }
    // Type 0 with null ends the running mode.
    static void switchAdvantureByType(int32_t type, const rt::Value& param) {
        cur_type = type;
        if (service) service->switchAdvantureByType(type, param);
    }
    static inline bool paused = false;
    static inline int32_t cur_type = -1;
    static void resetAll() {
        paused = false;
        cur_type = -1;
        service.reset();
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
