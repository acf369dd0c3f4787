// Equipment skill upgrading: the blessing raises a piece's skill level one
// step for stone coins with a chance falling with the level (two schemes); a
// failure destroys the piece unless a protection earned by an earlier
// destruction forgives it. The downgrade lowers the level for a shell coin.
// The protection belongs to the save and is kept in it.
#pragma once

#include <cstdint>
#include <memory>

#include "dragon/binding/DgStaticSide.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class Equip;

class SkillLogic : public DgStaticSide {
public:
    static SkillLogic& getInst();

    SkillLogic();
    ~SkillLogic() override = default;

    // The highest skill level at which the next failure is forgiven; 0 for
    // none. Screens bind to "prevent_boom".
    virtual int32_t prevent_boom() const;
    // 1 success, -1 the piece was destroyed, 0 otherwise (refused, unpaid,
    // or a failure forgiven). kind 1 is scheme 1, any other scheme 2.
    virtual int32_t upgrade(const std::shared_ptr<Equip>& equip, int32_t kind);
    // Lowers the level by -delta (delta 0 or negative), never below 1.
    virtual void downSkillLvl(const std::shared_ptr<Equip>& equip, int32_t delta);
    virtual int32_t getRate(int32_t lvl) const;
    virtual int32_t getPrice(int32_t lvl) const;
    virtual int32_t getRate2(int32_t lvl) const;
    virtual int32_t getPrice2(int32_t lvl) const;

private:
    // Loaded from the save on first use.
    static inline rt::PerSave<std::unique_ptr<ValueHelp>> _last_boom;
    static ValueHelp& lastBoom();
    static void setLastBoom(int32_t v);
    static int32_t luckBonus();
};

}  // namespace tw
