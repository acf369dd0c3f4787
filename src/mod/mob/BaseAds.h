// STAND-IN for the advertising driver until the advertising subsystem lands:
// the pause slot keeps the pause state; the banner request reaches the
// service behind it when one is installed.
#pragma once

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
        // A full-screen advertisement whose energy reward grows by `steps`.
        virtual void adfun_full_show(int) {}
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
    static void adfun_full_show(int steps) {
        if (service) service->adfun_full_show(steps);
    }
    static void resetAll() {
        paused = false;
        service.reset();
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
