// STAND-IN for the advertising driver until the advertising subsystem lands:
// the pause slot and the banner request, recorded.
#pragma once

#include <functional>

#include "rt/core/Reset.h"

namespace tw {

class BaseAds {
public:
    BaseAds() = delete;
    static inline bool paused = false;
    static inline int banners = 0;
    // Pauses or resumes advertisements and energy gain.
    static inline std::function<void(bool)> adfun_pause = [](bool p) { BaseAds::paused = p; };
    static void auto_banner() { ++banners; }
    static void resetAll() {
        paused = false;
        banners = 0;
    }
    static inline rt::ResetHook reset_hook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
