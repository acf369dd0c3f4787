// STAND-IN for the advertising driver until the advertising subsystem lands:
// the pause slot and the banner request, recorded.
#pragma once

#include <functional>

namespace tw {

class BaseAds {
public:
    BaseAds() = delete;
    static inline bool paused = false;
    static inline int banners = 0;
    // Pauses or resumes advertisements and energy gain.
    static inline std::function<void(bool)> adfun_pause = [](bool p) { BaseAds::paused = p; };
    static void auto_banner() { ++banners; }
};

}  // namespace tw
