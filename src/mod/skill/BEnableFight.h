// Buff kind 513: cancels one disabling effect for its duration. Not a
// per-turn buff: it is counted down but never updated.
#pragma once

#include "mod/base/VBuffDataBase.h"

namespace tw {

class BEnableFight : public VBuffDataBase {
public:
    BEnableFight() { btriger_type(0); }
    void add(BaseRole* role) override;
    void update(BaseRole*) override {}
    void remove(BaseRole* role) override;
    std::string className() const override { return "BEnableFight"; }
};

}  // namespace tw
