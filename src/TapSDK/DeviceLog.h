// The device log of the native extensions: the lines a native library writes
// for the platform's log, here on standard error.
#pragma once

#include <cstdio>
#include <string>

namespace tw {

inline void nativeDeviceLog(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace tw
