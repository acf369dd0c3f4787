// Error codes.
#pragma once

#include <cstdint>

namespace tw {

// Names four integer codes, consecutive from 5001 to 5004; the deleted constructor prevents
// instances.
class CErr {
public:
    CErr() = delete;

    static constexpr int32_t NED_OVERRIDE = 5001;
    static constexpr int32_t BAD_ARG = 5002;
    static constexpr int32_t BAD_EGG = 5003;
    static constexpr int32_t BAD_DECODE = 5004;
};

}  // namespace tw
