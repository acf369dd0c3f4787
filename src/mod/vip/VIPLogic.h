// VIP status: a count of seconds granted from outside (the server's data,
// gift codes), saved in the slot as the absolute end on the game clock. While
// VIP, a fixed set of bonuses applies; more than 999 days make a super VIP.
// The time does not count down while the game runs.
#pragma once

#include <cstdint>

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class VIPLogic {
public:
    VIPLogic() = delete;

    // 1 when the last check found more than 999 days of VIP time.
    static inline rt::PerSave<ValueHelp> SUPER_VIP{0};

    // Restores the VIP time of the open save (the saved end minus now).
    static void init();
    static int32_t vip_time() { return _vip_time.ref().v(); }
    // Sets the remaining seconds and saves the end.
    static void vip_time(int32_t seconds);
    static bool is_vip() { return vip_time() > 0; }
    // Applies the VIP bonuses once per open save.
    static void getBonus();
    static void getSuperBonus();

    // Whether the bonuses were applied (tests and screens).
    static bool bonusApplied() { return _inited_vip_bonus.ref(); }

private:
    static inline rt::PerSave<ValueHelp> _vip_time{0};
    // Per save, as the bonuses it guards live in the save's extra values: a
    // second slot opened in the same run gets its own bonuses.
    static inline rt::PerSave<bool> _inited_vip_bonus{false};
};

}  // namespace tw
