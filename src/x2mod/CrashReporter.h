// The crash-report client the document class starts at launch.
//
// STAND-IN for the closed crash-report library: it keeps the key and the
// stack trace of the last error handed to it; the runtime's crash log (crash.log in the data
// directory) is where the errors are actually recorded. The key is a setting
// ("crash_report_key") of the form the crash service expects, 32 hexadecimal digits.
#pragma once

#include <functional>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class Event;
}  // namespace rt

namespace tw {

class CrashReporter {
public:
    CrashReporter() = delete;

    static void start(const std::string& apiKey, const std::string& otherPlatformKey = "");
    // Receives an "uncaughtError" event.
    static void handleUncaughtError(rt::Event& e);
    // Gives the client a function that turns an error into its stack trace.
    static void setStackTraceFunction(std::function<rt::Value(const rt::Value&)> fn);

    static bool started() { return started_; }
    static const std::string& apiKey() { return key_; }
    static const std::string& lastTrace() { return lastTrace_; }
    static void reset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &reset};

private:
    static inline bool started_ = false;
    static inline std::string key_;
    static inline std::string lastTrace_;
    static inline std::function<rt::Value(const rt::Value&)> traceFn_;
};

}  // namespace tw
