// A boxed integer kept by its owner. It notifies nobody: owners that must
// announce a change do it themselves after writing.
#pragma once

#include <cstdint>

#include "iterface/IValue.h"
#include "utl/ValueHelpOps.h"

namespace tw {

class ValueHelp final : public IValue {
public:
    constexpr explicit ValueHelp(int32_t a = 0) : _v(a) {}
    int32_t v() const override { return _v; }
    void v(int32_t val) { _v = val; }
    // Adds val, never going below min; a zero val leaves the value alone.
    void change(int32_t val, int32_t min = 0) {
        if (val == 0) return;
        v(valuehelp::addFloor(_v, val, min));
    }
    // Adds val, never going above max.
    void change2(int32_t val, int32_t max) { v(valuehelp::addCeil(_v, val, max)); }

private:
    int32_t _v;
};

}  // namespace tw
