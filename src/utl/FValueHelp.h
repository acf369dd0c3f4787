// The second changeable holder kind (time stamps, rates, fight values).
#pragma once

#include <cstdint>

#include "utl/ValueHelpOps.h"

namespace tw {

class FValueHelp final {
public:
    constexpr explicit FValueHelp(int32_t val = 0) : _v(val) {}
    int32_t v() const { return _v; }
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
