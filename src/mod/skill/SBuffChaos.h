// Skill 2: attacks two targets and may confuse each of them.
#pragma once

#include "mod/skill/base/SBuff.h"

namespace tw {

class SBuffChaos : public SBuff {
public:
    SBuffChaos();
    std::string buffDes() const override;
    std::string className() const override { return "SBuffChaos"; }
};

}  // namespace tw
