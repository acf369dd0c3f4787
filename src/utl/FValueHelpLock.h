// The holder of the attribute record's stats, read with getV.
#pragma once

#include <cstdint>

#include "utl/ValueHelpOps.h"

namespace tw {

class FValueHelpLock final : public valuehelp::Changeable<true> {
public:
    constexpr explicit FValueHelpLock(int32_t val) : Changeable(val) {}
    int32_t getV() const { return _v; }
};

}  // namespace tw
