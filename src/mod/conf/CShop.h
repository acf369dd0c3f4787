// STAND-IN for the shop table: only the level reward the player pays out.
#pragma once

#include <cstdint>

namespace tw {

class CShop {
public:
    CShop() = delete;
    // Stone coins paid at every fifth player level.
    static constexpr int32_t LVLELUP_AWARD = 5000;
};

}  // namespace tw
