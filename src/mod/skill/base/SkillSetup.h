// Constructor settings shared by the rolled skills: picked by the weighted
// roll at the given weight, paid with the given mana.
#pragma once

#include "mod/base/VSkillData.h"
#include "mod/conf/CSkill.h"

namespace tw {

inline void setRolled(VSkillData& s, int32_t rate, int32_t cost) {
    s.triger_type = CSkill::TRIGER_TYPE_MAIN;
    s.triger_rate = rate;
    s.cost(cost);
}

}  // namespace tw
