// STAND-IN for the experience-drop plug: the switch of the experience-drop
// skills is kept (table, size, cut and the countdown), but without the trade
// itself the whole experience passes through.
#pragma once

#include <cstdint>

#include "mod/conf/CDrop.h"
#include "utl/ValueHelp.h"

namespace tw {

class PlayerExpDropItemsPlug {
public:
    virtual ~PlayerExpDropItemsPlug() = default;

    // The drop table in use; null while no such skill is active.
    const CDrop::ItemPairs* _drop_arr = nullptr;
    ValueHelp _exp_cut{0};
    ValueHelp _exp{0};
    ValueHelp _exp_max{0};

    // The part of exp that remains after the plug took its share.
    virtual int32_t aquireExp(int32_t exp) { return exp; }
    // Switches the effect on (a table) or off (null: the other fields stay).
    virtual void change(const CDrop::ItemPairs* table, int32_t max, int32_t cut) {
        _drop_arr = table;
        if (!table) return;
        _exp_max.v(max);
        _exp_cut.v(cut);
        flushExp();
    }
    // Restarts the countdown.
    virtual void flushExp() { _exp.v(10000 * 5 - _exp_max.v()); }
};

}  // namespace tw
