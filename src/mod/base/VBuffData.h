// The per-turn buff base (receives update at each of its owner's turn
// starts) and the buff factory.
#pragma once

#include <cstdint>
#include <memory>

#include "iterface/IBuffNor.h"
#include "mod/base/VBuffDataBase.h"
#include "rt/core/Value.h"

namespace tw {

class VBuffData : public VBuffDataBase, public IBuffNor {
public:
    VBuffData() = default;

    void update(BaseRole* role) override { VBuffDataBase::update(role); }

    // A ready buff of the kind at the level (levels below 1 count as 1), or
    // null when the code is not a buff kind. Taken from the pool and reset:
    // a reused buff starts as a new one would.
    static std::shared_ptr<VBuffDataBase> getInst(int32_t btype, int32_t lvl, const rt::Value& info = {});

    std::string className() const override { return "VBuffData"; }
};

}  // namespace tw
