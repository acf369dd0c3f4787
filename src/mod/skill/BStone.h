// Buff kind 5, stone: the owner cannot act and is silenced; its defence rises
// by a third, its critical resistance falls by a fifth and its dex by a
// tenth, all restored at the removal.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BStone : public VBuffData {
public:
    void add(BaseRole* role) override;
    void update(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string className() const override { return "BStone"; }

    int32_t _add_def = 0;       // the defence gain, stored negated
    int32_t _min_dex = 0;       // the dex loss
    int32_t _min_crit_def = 0;  // the critical-resistance loss
};

}  // namespace tw
