// A keyed holder read with getV. Unlike the others, change has no zero-delta
// short cut: change(0, min) raises a value below min to min.
#pragma once

#include <cstdint>

#include "utl/ValueHelpOps.h"

namespace tw {

class ValueHelpLock final : public valuehelp::Changeable<false> {
public:
    constexpr explicit ValueHelpLock(int32_t val) : Changeable(val) {}
    int32_t getV() const { return _v; }
};

}  // namespace tw
