// STAND-IN for the boss-fight bonus: the shared attribute record (whole
// percent) that boss fights apply to the player's team. Replaced by the
// challenge modes' class.
#pragma once

#include <memory>

namespace tw {

class BaseAttr;

class BossAdditionAttr {
public:
    BossAdditionAttr() = delete;
    static const std::shared_ptr<BaseAttr>& getInst();
};

}  // namespace tw
