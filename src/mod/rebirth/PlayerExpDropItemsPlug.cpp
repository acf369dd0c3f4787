/*
 * Cuts large experience awards to a percentage and counts them down towards an item drop. change()
 * must supply a table first; until then awards pass through whole.
 */
#include "mod/rebirth/PlayerExpDropItemsPlug.h"

#include <cmath>

#include "mod/base/ItemObject.h"
#include "mod/items/Material.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DropRand.h"

namespace tw {

void PlayerExpDropItemsPlug::change(const CDrop::ItemPairs* table, int32_t max, int32_t cut) {
    _drop_arr = table;
    if (!table) return;
    _exp_max.v(max);
    _exp_cut.v(cut);
    flushExp();
}

// A larger effect shortens the countdown: 5000 leaves 45000.
void PlayerExpDropItemsPlug::flushExp() { _exp.v(rt::sub32(10000 * 5, _exp_max.v())); }

int32_t PlayerExpDropItemsPlug::aquireExp(int32_t n) {
    if (!_drop_arr || n < 10000) return n;
    // The step runs from 1200 for an award of 10000 to 3000 from 100000 on, so a countdown of
    // 45000 pays out on the 15th award of the top size.
    const double step = (n > 100000 ? 2000 : n / 50.0) + 1000;
    const int32_t c = rt::toInt32(_exp.v() - step);
    if (c > 0) {
        _exp.v(c);
    } else {
        // The overshoot is dropped: the countdown starts whole again.
        flushExp();
        const double roll = std::trunc(rt::random() * 10000);
        const ItemObject* item =
            DropRand::getRand2Pairs<const ItemObject*>(roll, std::span<const std::pair<double, const ItemObject*>>(*_drop_arr), nullptr);
        if (item) Material::addMaterial(item, 4, true);
    }
    return rt::toInt32(std::trunc(n * static_cast<double>(_exp_cut.v()) / 100));
}

}  // namespace tw
