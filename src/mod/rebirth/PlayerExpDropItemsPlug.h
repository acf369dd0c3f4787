// The trade of large battle experience awards for items while an
// experience-drop skill (5005, 5007) is active: each award of 10000 or more
// is cut to the skill's share and feeds a countdown; when it runs out the
// player gets 4 items drawn from the skill's table (soul pearls or a stone).
// Every player owns one (Player::exp_drop_item); nothing of it is saved, the
// skill sets it again when it activates.
#pragma once

#include <cstdint>

#include "mod/conf/CDrop.h"
#include "utl/ValueHelp.h"

namespace tw {

class PlayerExpDropItemsPlug {
public:
    virtual ~PlayerExpDropItemsPlug() = default;

    // The drop table in use: pairs (threshold of a roll 0..9999, item);
    // null while no such skill is active.
    const CDrop::ItemPairs* _drop_arr = nullptr;
    // The percentage of a large award the player keeps.
    ValueHelp _exp_cut{0};
    // The countdown.
    ValueHelp _exp{0};
    // The size of the effect (1000 x skill level).
    ValueHelp _exp_max{0};

    // One award: the experience the player gets of it.
    virtual int32_t aquireExp(int32_t exp);
    // Switches the effect on (a table) or off (null: the other fields stay).
    virtual void change(const CDrop::ItemPairs* table, int32_t max, int32_t cut);
    // Restarts the countdown.
    virtual void flushExp();
};

}  // namespace tw
