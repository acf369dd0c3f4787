// What the durable-write probe (durable_write_probe.cpp) writes, for the
// test that traces it to check.
#pragma once

#include <cstddef>
#include <string>

namespace tw::test {

inline constexpr size_t kProbeBytes = 200000;

inline std::string probeBytes() {
    std::string s(kProbeBytes, '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

}  // namespace tw::test
