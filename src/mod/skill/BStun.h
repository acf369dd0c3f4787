// Buff kind 36, stun: the owner cannot act; every update adds a lost turn (f_round_disabled), so it costs one more turn when it is gone.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BStun : public VBuffData {
public:
    void add(BaseRole* role) override;
    void update(BaseRole* role) override;
    void remove(BaseRole* role) override;
    // "X【name】ing..."
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string className() const override { return "BStun"; }
};

}  // namespace tw
