// The dojo tower's resets: one is earned every 7200 s of game time, up to a
// small cap, and spent to go back to floor 1 or on one of two paid sweeps
// that jump to a target floor paying the floor drops on the way. The only
// saved state is the reset stamp; what is available is always derived from
// the stamp and the clock, so it keeps growing while the game is closed.
// One per open save (Global::tower_reset_helper).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "iterface/ITowerHelp.h"
#include "rt/core/Reset.h"
#include "utl/ValueHelp.h"

namespace tw {

class TowerHelper : public ITowerHelp, public std::enable_shared_from_this<TowerHelper> {
public:
    static constexpr const char* TEXT_SAO_70 = "扫荡{0}层收费{1}G";
    static constexpr const char* TEXT_SAO_0 = "确认将百人层数重置为1";
    static constexpr const char* TEXT_SAO_95 =
        "扫荡{0}层收费{1}G\n\n<font size=\"20\">今天已扫荡{2}次,3次后扫荡不会降低层数</font>";
    static constexpr const char* TEXT_SAO_95_KEEP =
        "扫荡<font color=\"#00dd00\">{0}</font>层收费{1}G\n\n<font size=\"20\">已扫荡3次,扫荡不会降低层数</font>";
    static constexpr const char* TEXT_RESET = "百人道场进度重置,每2小时可以重置1次";
    static constexpr const char* TEXT_CD_DONE = "CD重置成功";
    static constexpr const char* TEXT_FEATURE = "该功能";
    static constexpr int32_t PERIOD_SEC = 7200;

    // The start and reset dialog of the towers: (kind "tower" or
    // "eggtower", the first sweep's floor, the second sweep's floor, the
    // current floor). Installed by the shell; nothing without it.
    static inline std::function<void(const std::string&, int32_t, int32_t, int32_t)> showTower;
    static void resetSeams() { showTower = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetSeams};

    // Reads the stamp and restores the weak-defence floor of the tower's
    // monsters from the open save.
    TowerHelper();

    // Moves the stamp `sec` seconds back; false (nothing changes) while a
    // reset is available.
    bool coolDown(int32_t sec);
    // Opens the dialog with the two sweeps' floors.
    void resetTower();

    void startAdv() override;
    void diamondReset() override;
    int32_t getLeftTimes() override;
    int32_t getMaxTimes() override;
    void reset(int32_t dy) override;
    int32_t getLeftSec() override;

    // Spends a reset.
    void _rest();
    // The confirmations: back to floor 1, the close sweep, the diamond
    // refresh's success, the 85 % sweep.
    void _cb_sao_0();
    void _cb_sao_95();
    void _cb_cool_down();
    void _cb_sao_70();
    // The seal tasks' bonus of a sweep from a high floor.
    void saodangOtherPrise(int32_t lvl);
    // The close sweep's price in stone coins.
    int32_t _saodang_price() const;

    int32_t last_sec() const { return _last_sec.v(); }

    ValueHelp _last_sec{0};

private:
    // Game time in seconds.
    static double nowSec();
    // The saved stamp lies in the future (the device clock went back).
    static bool stampInFuture();
    // Nothing is done while the clock went back: the fight stamp or the
    // saved reset stamp lies ahead of game time.
    static bool clockOk();
    void saveStamp(int32_t stamp);
    // One paid sweep: the clock first, then the coins, the sweep, the reset.
    void sweep(bool close);
};

}  // namespace tw
