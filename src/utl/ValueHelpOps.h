// What the changeable value holders share: the stored integer, its setter
// and the bounded additions. The sum is taken exactly (as the script language's
// Number arithmetic) and only the stored result wraps to 32 bits.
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

// kZeroShortCut: change(0, min) leaves the value alone (every kind but
// ValueHelpLock, where it still raises a value below min to min).
template <bool kZeroShortCut>
class Changeable {
public:
    constexpr explicit Changeable(int32_t val) : _v(val) {}
    void v(int32_t val) { _v = val; }
    // Adds val, never going below min.
    void change(int32_t val, int32_t min = 0) {
        if (kZeroShortCut && val == 0) return;
        v(addFloor(_v, val, min));
    }
    // Adds val, never going above max.
    void change2(int32_t val, int32_t max) { v(addCeil(_v, val, max)); }

protected:
    int32_t _v;
};

}  // namespace tw::valuehelp
