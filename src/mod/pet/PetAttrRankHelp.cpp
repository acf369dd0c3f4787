/*
 * Turns a growth value into a grade letter by comparing it with nine ascending upper bounds, with
 * one set of bounds per attribute and getAttrRank choosing the set by name.
 */
#include "mod/pet/PetAttrRankHelp.h"

#include <array>

namespace tw {

namespace {

constexpr std::array<const char*, 10> kPetRankNames = {"D", "C", "C+", "B", "B+", "A", "A+", "S", "S+", "S++"};

// The grade of v by the upper bounds of the first nine grades.
std::string petRankBy(const std::array<int32_t, 9>& bounds, int32_t v) {
    // Bounds are inclusive and must ascend, as the first match wins: for dex, 9 gives "D", 10
    // gives "C" and 35 passes all nine bounds to "S++".
    for (size_t i = 0; i < bounds.size(); ++i)
        if (v <= bounds[i]) return kPetRankNames[i];
    return kPetRankNames[9];
}

}  // namespace

std::string PetAttrRankHelp::getDexRank(int32_t v) { return petRankBy({9, 11, 13, 15, 17, 19, 21, 24, 34}, v); }
std::string PetAttrRankHelp::getAtkRank(int32_t v) { return petRankBy({12, 14, 16, 18, 20, 22, 24, 26, 34}, v); }
std::string PetAttrRankHelp::getDefRank(int32_t v) { return getAtkRank(v); }
std::string PetAttrRankHelp::getHpRank(int32_t v) { return petRankBy({89, 104, 119, 129, 139, 149, 159, 174, 189}, v); }

std::string PetAttrRankHelp::getAttrRank(const std::string& name, int32_t v) {
    if (name == "atk") return getAtkRank(v);
    if (name == "def") return getDefRank(v);
    if (name == "dex") return getDexRank(v);
    if (name == "hp") return getHpRank(v);
    return "-";
}

}  // namespace tw
