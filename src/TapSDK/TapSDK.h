// STAND-IN for the native age-verification extension ("com.xtap.Anti"): the
// platform's age-verification library is not available here, so this
// native side answers every authorisation itself with its service's result
// code (500, "may play", without one), one frame later, as the library's
// callback would. It registers the two functions "tapInit" and "tapAuth"
// and reports "onTapTapResultEvent" (level: the code in decimal) and log
// lines ("logmsg").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class TapSDK {
public:
    TapSDK() = delete;

    // Registers the extension in the runtime's bridge (the runtime loading
    // its native extensions at start-up).
    static void registerExtension();
    static void unregisterExtension();

    // The age-verification service behind the two functions: without one,
    // every authorisation gets 500 ("may play"). The platform's library would
    // be one; a test installs a recording one with the code it needs.
    class Service {
    public:
        virtual ~Service() = default;
        virtual void init(const std::string& clientId) { (void)clientId; }
        virtual int64_t authorise(const std::string& userId) {
            (void)userId;
            return 500;
        }
    };
    static inline std::shared_ptr<Service> service;
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

};

}  // namespace tw
