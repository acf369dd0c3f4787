// What the profession skills share: the trigger set-up of their constructors
// and the talent values read from the fighter's common skill record.
#pragma once

#include <cstdint>

#include "mod/base/BaseRole.h"
#include "mod/base/VSkillData.h"
#include "mod/skill/CSkillCommon.h"

namespace tw {

inline void proSkillSetup(VSkillData& s, int32_t profession, int32_t trigger, int32_t rate, int32_t cost) {
    s.triger_type = trigger;
    s.triger_rate = rate;
    s.cost(cost);
    s.profession_type = profession;
}

// A value of the fighter's common skill record (0 for a fighter without one).
inline int32_t proSkillCommon(const BaseRole* r, FValueHelp CSkillCommon::*field) {
    return r && r->skill_common ? ((*r->skill_common).*field).v() : 0;
}

}  // namespace tw
