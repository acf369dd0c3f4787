// STAND-IN for the attribute-point plug of the player: no points are spent
// yet, so it earns no extra level cap.
#pragma once

#include <cstdint>

namespace tw {

class BaseAttr;

class PlayerBaseAttrPlug {
public:
    explicit PlayerBaseAttrPlug(BaseAttr* base) : _base(base) {}
    virtual ~PlayerBaseAttrPlug() = default;
    // The extra level cap earned through attribute points.
    virtual int32_t getLvlMax() const { return 0; }

private:
    BaseAttr* _base;
};

}  // namespace tw
