// Network codes.
#pragma once

#include <cstdint>

namespace tw {

class CNet {
public:
    CNet() = delete;

    // These are plain int32_t constants, so the compiler will not catch one code passed for
    // another.
    static constexpr int32_t LOGIN = 0;
    static constexpr int32_t TIME_REQUIR = 500;
    static constexpr int32_t TIME_UPDATE = 501;
    static constexpr int32_t TIME_TYPE_LOGIN = 101;
    static constexpr int32_t TIME_BAD_CHECK = 201;
};

}  // namespace tw
