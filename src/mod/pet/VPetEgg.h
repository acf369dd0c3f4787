// STAND-IN for a transformation stone as a pet carries it: its percent
// additions and the species it shows. Replaced by the stone record of the
// pet stones.
#pragma once

#include <cstdint>
#include <memory>

#include "mod/base/BaseAttr.h"

namespace tw {

class VPetEgg {
public:
    virtual ~VPetEgg() = default;
    std::shared_ptr<BaseAttr> attr_adds = std::make_shared<BaseAttr>();
    int32_t _egg_mid = 0;
    virtual int32_t egg_mid() const { return _egg_mid; }
};

}  // namespace tw
