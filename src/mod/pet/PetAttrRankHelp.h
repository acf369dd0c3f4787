// The grade letters ("D" up to "S++") shown for a pet's growth values.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class PetAttrRankHelp {
public:
    PetAttrRankHelp() = delete;
    static std::string getDexRank(int32_t v);
    static std::string getAtkRank(int32_t v);
    static std::string getDefRank(int32_t v);
    static std::string getHpRank(int32_t v);
    // By attribute name; "-" for a name without grades.
    static std::string getAttrRank(const std::string& name, int32_t v);
};

}  // namespace tw
