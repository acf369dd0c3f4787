// A boxed integer kept by its owner. It notifies nobody: owners that must
// announce a change do it themselves after writing.
#pragma once

#include <cstdint>

#include "iterface/IValue.h"
#include "utl/ValueHelpOps.h"

namespace tw {

class ValueHelp final : public IValue, public valuehelp::Changeable<true> {
public:
    constexpr explicit ValueHelp(int32_t a = 0) : Changeable(a) {}
    int32_t v() const override { return _v; }
    using Changeable::v;
};

}  // namespace tw
