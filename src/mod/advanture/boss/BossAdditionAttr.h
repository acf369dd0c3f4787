// The boss-fight bonus: one attribute record of whole per-cent bonuses that
// the player's side receives in boss fights. Attribute effects of kind 7 and
// the pet totems' boss effects add to it; the boss preparation of the
// adventure reads it.
#pragma once

#include <memory>

#include "rt/core/Value.h"

namespace tw {

class BaseAttr;

class BossAdditionAttr {
public:
    BossAdditionAttr() = delete;
    // The open save's record, made on first use.
    static const std::shared_ptr<BaseAttr>& getInst();
    // Kept for its callers; boss fights read nothing from outside.
    static void readBossFightAttr(const rt::Value&) {}
};

}  // namespace tw
