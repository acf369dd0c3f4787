// The second changeable holder kind (time stamps, rates, fight values).
#pragma once

#include <cstdint>

#include "utl/ValueHelpOps.h"

namespace tw {

class FValueHelp final : public valuehelp::Changeable<true> {
public:
    constexpr explicit FValueHelp(int32_t val = 0) : Changeable(val) {}
    int32_t v() const { return _v; }
    using Changeable::v;
};

}  // namespace tw
