// Skill 5: attacks two targets and may turn each to stone.
#pragma once

#include "mod/skill/base/SBuff.h"

namespace tw {

class SBuffStone : public SBuff {
public:
    SBuffStone();
    int32_t round() const override;
    std::string buffDes() const override;
    std::string className() const override { return "SBuffStone"; }
};

}  // namespace tw
