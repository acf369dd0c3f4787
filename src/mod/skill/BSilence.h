// Buff kind 40, silence: plain attack only, no triggered skills, no damage hooks.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BSilence : public VBuffData {
public:
    void add(BaseRole* role) override;
    void update(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string className() const override { return "BSilence"; }
};

}  // namespace tw
