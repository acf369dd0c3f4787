// STAND-IN for the advertising configuration until the advertising
// subsystem lands: the two start-up calls reach the service behind them when
// one is installed.
#pragma once

#include <memory>

#include "rt/core/Reset.h"

namespace tw {

class AdConfig {
public:
    AdConfig() = delete;

    // What loads the configuration: none until the advertising subsystem is
    // built (a test may install a recording one).
    class Service {
    public:
        virtual ~Service() = default;
        virtual void init() {}
        virtual void loadFromNet() {}
    };
    static inline std::shared_ptr<Service> service;

    // The configuration from the cached keys; the fetch for the next start.
    static void init() {
        if (service) service->init();
    }
    static void loadFromNet() {
        if (service) service->loadFromNet();
    }
    static void resetAll() { service.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
