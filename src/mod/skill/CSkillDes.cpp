/*
 * Builds description texts from one cached skill object per id, whose level is set anew on each
 * request just before its cost and text are read.
 */
#include "mod/skill/CSkillDes.h"

#include "mod/base/VSkillData.h"
#include "mod/conf/CSkill.h"

namespace tw {

std::map<int32_t, std::shared_ptr<VSkillData>>& CSkillDes::_skill_des() {
    static std::map<int32_t, std::shared_ptr<VSkillData>> m;
    return m;
}

std::shared_ptr<VSkillData> CSkillDes::getSkillInst(int32_t id, int32_t lvl) {
    auto& m = _skill_des();
    auto it = m.find(id);
    // A null result is stored too, so that id stays null until reset.
    if (it == m.end()) it = m.emplace(id, VSkillData::getMstSkill(id, lvl)).first;
    if (!it->second) return nullptr;
    // This changes the level for everyone holding the object.
    it->second->lvl(lvl);
    return it->second;
}

std::optional<std::string> CSkillDes::getSkillDes(int32_t id, int32_t lvl) {
    auto s = getSkillInst(id, lvl);
    if (!s) return std::nullopt;
    const char* prefix = s->triger_type == CSkill::TRIGER_TYPE_STEADY ? "(开局耗" : "(耗";
    return prefix + std::to_string(s->cost()) + "气) " + s->des();
}

}  // namespace tw
