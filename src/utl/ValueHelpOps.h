// The bounded additions shared by the changeable value holders. The sum is
// taken exactly (as the original's Number arithmetic) and only the stored
// result wraps to 32 bits.
#pragma once

#include <cstdint>

#include "rt/core/Int32.h"

namespace tw::valuehelp {

inline int32_t store(int64_t sum) { return rt::toInt32(static_cast<double>(sum)); }

// value + val, never below min.
inline int32_t addFloor(int32_t value, int32_t val, int32_t min) {
    int64_t sum = static_cast<int64_t>(value) + val;
    return sum < min ? min : store(sum);
}

// value + val, never above max.
inline int32_t addCeil(int32_t value, int32_t val, int32_t max) {
    int64_t sum = static_cast<int64_t>(value) + val;
    return sum > max ? max : store(sum);
}

}  // namespace tw::valuehelp
