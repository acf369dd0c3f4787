// The device log of the native extensions (the lines a native library writes
// for the platform's log) and the trace lines of their game-side wrappers.
// They are for developers: the shell points the sink at the game's log
// (debug level); without a sink they are dropped, so standard output and
// standard error carry only what a user asked for.
#pragma once

#include <functional>
#include <string>

namespace tw {

inline std::function<void(const std::string&)>& deviceLogSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

inline void nativeDeviceLog(const std::string& line) {
    if (auto& sink = deviceLogSink()) sink(line);
}

}  // namespace tw
