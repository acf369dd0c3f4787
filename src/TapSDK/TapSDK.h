// The native side of the age-verification extension ("com.xtap.Anti"): it
// registers the functions "tapInit" and "tapAuth", drives the platform's
// age-verification library and turns the library's result callback into the
// status event "onTapTapResultEvent" (level: the code in decimal). Its log
// lines go to the game side as "logmsg" and to the device log.
#pragma once

#include <cstdint>
#include <string>

#include "TapSDK/AntiAddiction.h"

namespace tw {

// The one delegate handed to the library (made by the first "tapInit").
class TapSDK : public AntiAddictionDelegate {
public:
    void antiAddictionCallbackWithCode(int64_t code, const std::string& extra) override;

    // Registers the extension in the runtime's bridge (the runtime loading
    // its native extensions at start-up).
    static void registerExtension();
    static void unregisterExtension();
};

}  // namespace tw
