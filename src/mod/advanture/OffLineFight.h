// STAND-IN for the offline fight until the idle adventure lands: no replay
// yet; the calls reach the service behind them when one is installed.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/Reset.h"

namespace tw {

class OffLineFight {
public:
    OffLineFight() = delete;

    // What replays the offline time: none until the idle adventure is built
    // (a test may install a recording one).
    class Service {
    public:
        virtual ~Service() = default;
        virtual double login() { return 0; }
        virtual void addOffFightFromSleep(int32_t) {}
    };
    static inline std::shared_ptr<Service> service;

    // Starts the replay of the offline time; returns that time (none yet).
    static double login() { return service ? service->login() : 0; }
    // Replay ticks for the time away after a resume of more than 15 s.
    static void addOffFightFromSleep(int32_t ms) {
        if (service) service->addOffFightFromSleep(ms);
    }
    static void resetAll() { service.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
