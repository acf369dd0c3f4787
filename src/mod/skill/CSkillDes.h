// STAND-IN for the skill description texts: no texts yet (empty). Replaced
// by the description table when the skill classes land.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class CSkillDes {
public:
    CSkillDes() = delete;
    static std::string getSkillDes(int32_t, int32_t) { return std::string(); }
};

}  // namespace tw
