// Buff kinds 1, 93 and 31006, poison: one tick of lvl x 200 damage at each of
// the owner's turn starts (not an attack: no hooks, no shield). Only kind 1
// halves the owner's healing.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BPoison : public VBuffData {
public:
    // The damage of one tick.
    int32_t phurt() const;
    void add(BaseRole*) override {}
    void update(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string className() const override { return "BPoison"; }
};

}  // namespace tw
