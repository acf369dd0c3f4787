// Buff kind 501, hit-point shield: absorbs incoming damage until its points
// are used up; then it breaks, lets the rest through, bursts once on the
// attacker and leaves at the owner's next turn start.
#pragma once

#include "mod/base/VBuffData.h"
#include "utl/ValueHelp.h"

namespace tw {

class BHPShield : public VBuffData {
public:
    BHPShield() { btriger_type(3); }
    // Shield points, and the burst damage times 100.
    void setData(int32_t hp, int32_t burstTimes100);
    void add(BaseRole*) override {}
    void update(BaseRole*) override {}
    void remove(BaseRole* role) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                       const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string className() const override { return "BHPShield"; }

    ValueHelp _end_hurt{500};  // burst damage dealt to the attacker that breaks it
    ValueHelp _hp{500};        // shield points left
    bool _broken = false;      // already burst: later hits pass untouched
};

}  // namespace tw
