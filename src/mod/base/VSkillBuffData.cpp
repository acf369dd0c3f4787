/*
 * Hands out the skill as a buff pointer that shares its ownership and keeps it alive.
 */
#include "mod/base/VSkillBuffData.h"

#include "mod/conf/CSkill.h"

namespace tw {

int32_t VSkillBuffData::btriger_type() const { return CSkill::BUFF_TRIGER_NOR; }

std::shared_ptr<IBuffData> VSkillBuffData::asBuff() {
    return std::shared_ptr<IBuffData>(shared_from_this(), static_cast<IBuffData*>(this));
}

}  // namespace tw
