// The attribute sets of the rune totem (勇者图腾): what it adds to the
// player's pets and takes from enemies, and the luck-based bonus to doubled
// materials it gives in map zones 3 and 4 once their flags are raised.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseAttr;

class ExtAttrs {
public:
    // The one instance, made by the load sequence.
    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<ExtAttrs>> inst;

    ExtAttrs();
    virtual ~ExtAttrs();

    std::shared_ptr<BaseAttr> equip_totem_pet_add;
    std::shared_ptr<BaseAttr> equip_totem_enemy_min;
    ValueHelp _eqp_tot_x3_luck_drop_flag{0};
    ValueHelp _eqp_tot_x4_luck_drop_flag{0};

    // Adds (1) or takes away (-1) the luck drop bonus of a zone: 0.1 % per 60
    // luck of the pet bonus, at most 1.5 %. Zones 3 and 4 need their flag.
    virtual void flushEqpTotLuckDrop(int32_t land, int32_t add);
};

}  // namespace tw
