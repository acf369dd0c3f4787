// Constructor settings shared by the skills: rolled skills are picked by the
// weighted roll at the given weight; triggered skills fire at their trigger
// with the given percent chance. Both are paid with the given mana.
#pragma once

#include "mod/base/VSkillData.h"
#include "mod/conf/CSkill.h"

namespace tw {

inline void setRolled(VSkillData& s, int32_t rate, int32_t cost) {
    s.triger_type = CSkill::TRIGER_TYPE_MAIN;
    s.triger_rate = rate;
    s.cost(cost);
}

inline void setTriggered(VSkillData& s, int32_t trigger, int32_t rate, int32_t cost) {
    s.triger_type = trigger;
    s.triger_rate = rate;
    s.cost(cost);
}

// A fight-start skill: fires once when the fight starts, always.
inline void setSteady(VSkillData& s, int32_t cost) { setTriggered(s, CSkill::TRIGER_TYPE_STEADY, 100, cost); }

}  // namespace tw
