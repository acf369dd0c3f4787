// A boxed 32-bit integer that code can read without knowing which holder,
// item reference or table row stands behind it.
#pragma once

#include <cstdint>

namespace tw {

class IValue {
public:
    constexpr IValue() = default;
    constexpr virtual ~IValue() = default;
    virtual int32_t v() const = 0;
};

}  // namespace tw
