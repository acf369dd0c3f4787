// Skill 3: attacks three targets and may put each to sleep; the target's
// sleep resistance makes the landing harder.
#pragma once

#include "mod/skill/base/SBuff.h"

namespace tw {

class SBuffSleep : public SBuff {
public:
    SBuffSleep();
    // 0.3 + lvl / 100.
    double atk() const override;
    int32_t round() const override;
    bool check_skill_hit(BaseRole* attacker, BaseRole* target) override;
    std::string buffDes() const override;
    std::string className() const override { return "SBuffSleep"; }
};

}  // namespace tw
