// A read-only boxed integer fixed at construction (constants of the
// content tables).
#pragma once

#include <cstdint>

#include "iterface/IValue.h"

namespace tw {

class ValueHelpConst final : public IValue {
public:
    constexpr explicit ValueHelpConst(int32_t px) : _v(px) {}
    constexpr ~ValueHelpConst() override {}
    int32_t v() const override { return _v; }

private:
    int32_t _v;
};

}  // namespace tw
