// STAND-IN for the advertising driver until the advertising subsystem lands:
// the pause slot keeps the pause state; the banner request reaches the
// service behind it when one is installed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "rt/core/Reset.h"

namespace tw {

class BaseAds {
public:
    BaseAds() = delete;

    // What shows advertisements: none until the advertising subsystem is
    // built (a test may install a recording one).
    class Service {
    public:
        virtual ~Service() = default;
        virtual void auto_banner() {}
        virtual void auto_hide_banner() {}
    };
    static inline std::shared_ptr<Service> service;

    static inline bool paused = false;
    // Pauses or resumes advertisements and energy gain.
    static inline std::function<void(bool)> adfun_pause = [](bool p) { BaseAds::paused = p; };
    static void auto_banner() {
        if (service) service->auto_banner();
    }
    static void auto_hide_banner() {
        if (service) service->auto_hide_banner();
    }
    // The VIP bonus of the advertisement energy.
    static inline int32_t vip_energy_bonus = 0;
    static void resetAll() {
        paused = false;
        vip_energy_bonus = 0;
        service.reset();
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
