// STAND-IN for the rebirth gift table: no reward pack is defined yet.
#pragma once

#include <cstdint>

namespace tw {

class CRebirthGift {
public:
    CRebirthGift() = delete;
    // Hands out the reward pack of that rebirth count, if one is defined.
    static void getGift(int32_t age) { (void)age; }
};

}  // namespace tw
