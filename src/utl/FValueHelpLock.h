// The holder of the attribute record's stats, read with getV.
#pragma once

#include <cstdint>

#include "utl/ValueHelpOps.h"

namespace tw {

class FValueHelpLock final {
public:
    constexpr explicit FValueHelpLock(int32_t val) : _v(val) {}
    int32_t getV() const { return _v; }
    void v(int32_t val) { _v = val; }
    void change(int32_t val, int32_t min = 0) {
        if (val == 0) return;
        v(valuehelp::addFloor(_v, val, min));
    }
    void change2(int32_t val, int32_t max) { v(valuehelp::addCeil(_v, val, max)); }

private:
    int32_t _v;
};

}  // namespace tw
