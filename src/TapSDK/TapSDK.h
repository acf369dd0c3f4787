// STAND-IN for the native age-verification extension ("com.xtap.Anti"): the
// platform's age-verification library is not available here, so this
// native side answers every authorisation itself with a configurable result
// code (500, "may play", by default), one frame later, as the library's
// callback would. It registers the two functions "tapInit" and "tapAuth"
// and reports "onTapTapResultEvent" (level: the code in decimal) and log
// lines ("logmsg").
#pragma once

#include <cstdint>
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

    // The result the service gives (tests: a refusal, a negative code).
    static void setResultCode(int64_t code) { _result = code; }
    // The user ids of the authorisations asked for, in order.
    static const std::vector<std::string>& authorisedIds() { return _ids; }
    static int inits() { return _inits; }
    static void resetAll();
    static inline rt::ResetHook reset_hook_{rt::ResetPhase::Game, &resetAll};

private:
    static inline int64_t _result = 500;
    static inline std::vector<std::string> _ids;
    static inline int _inits = 0;
};

}  // namespace tw
