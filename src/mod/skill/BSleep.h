// Buff kind 3, sleep: the owner cannot act, is always hit and silenced; being attacked wakes it at its next turn start.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BSleep : public VBuffData {
public:
    void add(BaseRole* role) override;
    void update(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string className() const override { return "BSleep"; }
};

}  // namespace tw
