// STAND-IN for the experience-drop plug: without a drop list the whole
// experience passes through.
#pragma once

#include <cstdint>

namespace tw {

class PlayerExpDropItemsPlug {
public:
    virtual ~PlayerExpDropItemsPlug() = default;
    // The part of exp that remains after the plug took its share.
    virtual int32_t aquireExp(int32_t exp) { return exp; }
};

}  // namespace tw
