// Buff kinds 10 and 507, attribute buff: adds a set of amounts to the owner's
// fight copies while attached and takes them away again at the removal.
// Attribute codes: 1 hp (with max hp), 2 mp (with max mp), 3 atk, 4 def,
// 5 dex, 7 crit size, 8 crit rate, 9 crit def, 10 hp regeneration, 11 mp
// regeneration; other codes (6 luck among them) are recorded and do nothing.
#pragma once

#include <map>

#include "mod/base/VBuffData.h"
#include "utl/ValueHelp.h"

namespace tw {

class BAttr : public VBuffData {
public:
    // The base init, then the recorded amounts are forgotten.
    void init(int32_t btype, int32_t lvl) override;
    // Records one attribute (0 drops it from the buff).
    void setAttrType(int32_t type, int32_t value);
    void add(BaseRole* role) override;
    void update(BaseRole*) override {}
    // Takes the amounts away. Hit points taken away may leave the owner at 0
    // or below: it is then dead.
    void remove(BaseRole* role) override;
    std::string className() const override { return "BAttr"; }

    std::map<int32_t, ValueHelp> _save_attrs;  // amount by attribute code
    ValueHelp _dirty_type{0};                  // bit t: code t is part of the buff

private:
    void apply(BaseRole* role, int32_t sign);
};

}  // namespace tw
