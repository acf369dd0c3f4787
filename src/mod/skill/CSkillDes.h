// The description texts of any skill id and level for the screens: one skill
// object per id, made on first request and shared by every caller, and the
// text "(耗N气) " (or "(开局耗N气) " for start-of-fight skills) followed by
// the skill's own description.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

class VSkillData;

class CSkillDes {
public:
    CSkillDes() = delete;

    // id -> its text instance, or null for an id that no registry has (or
    // whose first request asked for a level below 1).
    static std::map<int32_t, std::shared_ptr<VSkillData>>& _skill_des();
    static void reset() { _skill_des().clear(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &reset};

    // Null for an id without an instance.
    static std::optional<std::string> getSkillDes(int32_t id, int32_t lvl);
    // The shared instance with its level set to lvl; null as above.
    static std::shared_ptr<VSkillData> getSkillInst(int32_t id, int32_t lvl);
};

}  // namespace tw
