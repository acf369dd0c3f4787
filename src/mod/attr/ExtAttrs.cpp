/*
 * Turns the luck collected in the pet set into a signed drop bonus for one map zone.
 */
#include "mod/attr/ExtAttrs.h"

#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CCV.h"
#include "rt/core/Int32.h"

namespace tw {

ExtAttrs::ExtAttrs()
    : equip_totem_pet_add(std::make_shared<BaseAttr>()), equip_totem_enemy_min(std::make_shared<BaseAttr>()) {}

ExtAttrs::~ExtAttrs() = default;

// The bonus is worked out from the luck at the time of the call, so -1 undoes an earlier 1 only
// while the luck is the same.
void ExtAttrs::flushEqpTotLuckDrop(int32_t land, int32_t add) {
    if (land == 3 && _eqp_tot_x3_luck_drop_flag.v() < 1) return;
    if (land == 4 && _eqp_tot_x4_luck_drop_flag.v() < 1) return;
    int32_t count = equip_totem_pet_add->lucky() / CCV::INT_60;
    if (count > CCV::INT_15) count = CCV::INT_15;
    DropItemsPlug::getInst()->changeLandDrop(land, rt::mul32(add, count), true);
}

}  // namespace tw
