// Attack result flags; FLAG_MISS is a marker, not a bit.
#pragma once

#include <cstdint>

namespace tw {

class CFight {
public:
    CFight() = delete;

    static constexpr int32_t FLAG_HIT = 1;
    static constexpr int32_t FLAG_MISS = -2;
    static constexpr int32_t FLAG_CRIT = 2;
    static constexpr int32_t FLAG_SOUL_ADD = 4;
    static constexpr int32_t FLAG_SOUL_MIN = 8;
    static constexpr int32_t FLAG_NO_NO = 16;
};

}  // namespace tw
