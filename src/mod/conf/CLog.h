// Channels of the message log.
#pragma once

#include <cstdint>

namespace tw {

// Groups the channel numbers of the message log as compile-time integers; the deleted constructor
// means no object can be made, so callers use the constants through the class name.
class CLog {
public:
    CLog() = delete;

    static constexpr int32_t LOG_EQP_ADD = 11;
    static constexpr int32_t LOG_EQP_STR = 12;
    static constexpr int32_t LOG_EQP_BAG_FULL = 13;
    static constexpr int32_t LOG_TOWER_WIN = 21;
    static constexpr int32_t LOG_PETTOWER_WIN = 22;
    static constexpr int32_t LOG_GOLD = 31;
    static constexpr int32_t LOG_HANDSOME = 32;
    static constexpr int32_t LOG_PET_CATCH = 41;
    static constexpr int32_t LOG_FIGHT = 51;
};

}  // namespace tw
