// Five game-wide values that permanent unlocks set (stored, never added).
#pragma once

#include <cstdint>

#include "utl/ValueHelp.h"

namespace tw {

// Holds five integers that start at 0, each wrapped in a ValueHelp. Three sit behind virtual
// overload pairs, where a call with an argument overwrites and a call without one reads; the other
// two are public and are used through ValueHelp itself.
class SolidGlobal {
public:
    SolidGlobal() = default;
    virtual ~SolidGlobal() = default;

    virtual int32_t tower_neck_lvl() const { return _tower_neck_lvl.v(); }
    virtual void tower_neck_lvl(int32_t v) { _tower_neck_lvl.v(v); }
    virtual int32_t eqp_skill_down() const { return _eqp_skill_down.v(); }
    virtual void eqp_skill_down(int32_t v) { _eqp_skill_down.v(v); }
    virtual int32_t tower_saodanglvl_add() const { return _tower_saodanglvl_add.v(); }
    virtual void tower_saodanglvl_add(int32_t v) { _tower_saodanglvl_add.v(v); }

    ValueHelp tower_reset_time_plus{0};
    ValueHelp gshop_u1{0};

private:
    ValueHelp _tower_neck_lvl{0};
    ValueHelp _eqp_skill_down{0};
    ValueHelp _tower_saodanglvl_add{0};
};

}  // namespace tw
