// Base of the passive skills that sit in buff lists as skill-buffs. One
// skill object may sit in several fighters' lists at once (a skill that
// serves every pet of its side), so it remembers the fighters whose lists
// it joined. When the skill leaves its owner it takes itself out of every
// list that still holds it and only then goes back to the pool: the pool
// never hands out an object that a buff list still runs.
#pragma once

#include <memory>
#include <vector>

#include "mod/base/VSkillBuffData.h"

namespace tw {

class SSharedBuff : public VSkillBuffData {
public:
    // Puts this skill into role's buff list and remembers the holder.
    void attach(BaseRole* role);
    // Out of every list that still holds it, then back to the pool.
    void shutdown(BaseRole* role) override;
    // The fighters whose buff lists hold this skill now.
    size_t holderCount() const;

    std::string className() const override { return "SSharedBuff"; }

private:
    bool heldBy(const BaseRole* role) const;
    // Fighters are shared objects; a holder that is gone needs no detaching.
    std::vector<std::weak_ptr<rt::NativeObject>> _holders;
};

}  // namespace tw
