// A keyed holder read with getV. Unlike the others, change has no zero-delta
// short cut: change(0, min) raises a value below min to min.
#pragma once

#include <cstdint>

#include "utl/ValueHelpOps.h"

namespace tw {

class ValueHelpLock final {
public:
    constexpr explicit ValueHelpLock(int32_t val) : _v(val) {}
    int32_t getV() const { return _v; }
    void v(int32_t val) { _v = val; }
    void change(int32_t val, int32_t min = 0) { v(valuehelp::addFloor(_v, val, min)); }
    void change2(int32_t val, int32_t max) { v(valuehelp::addCeil(_v, val, max)); }

private:
    int32_t _v;
};

}  // namespace tw
