// STAND-IN for the pet-attribute ranking: the grade text of one growth value
// (the grades come with the pet screens; until then the number itself).
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Number.h"

namespace tw {

class PetAttrRankHelp {
public:
    PetAttrRankHelp() = delete;
    static std::string getGrade(const std::string& /*key*/, int32_t value) { return rt::numberToString(value); }
};

}  // namespace tw
