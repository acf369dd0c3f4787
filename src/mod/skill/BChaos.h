// Buff kind 2, chaos: at each turn the owner may fight for the other side.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BChaos : public VBuffData {
public:
    void add(BaseRole* role) override;
    void update(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string className() const override { return "BChaos"; }
};

}  // namespace tw
