// The egg tower's resets: one every 21600 s of game time, at most one
// stored, spent to go back to floor 1, on a sweep to 70 % of the floor for a
// fifth of the fee, or on a sweep to the floor below for the full fee; a
// diamond purchase ends the wait at once. The stamp is saved under
// CDbExt::ADV_EGG_TOWER_RESET. One per open save
// (Global::eggtower_reset_helper).
#pragma once

#include <cstdint>
#include <memory>

#include "iterface/ITowerHelp.h"
#include "utl/ValueHelp.h"

namespace tw {

class EggTowerHelper : public ITowerHelp, public std::enable_shared_from_this<EggTowerHelper> {
public:
    static constexpr const char* TEXT_SAO = "扫荡{0}层收费{1}G";
    static constexpr const char* TEXT_SAO_0 = "确认将米娜幻境层数重置为1";
    static constexpr const char* TEXT_RESET = "幻境进度重置,每6小时可以重置1次";
    static constexpr const char* TEXT_CD_DONE = "CD重置成功";
    static constexpr const char* TEXT_FEATURE = "该功能";

    // Reads the stamp (nothing saved: 0, a reset available at once).
    EggTowerHelper();

    bool coolDown(int32_t sec);
    // Opens the towers' dialog for the egg tower.
    void resetTower();

    void startAdv() override;
    void diamondReset() override;
    int32_t getLeftTimes() override;
    int32_t getMaxTimes() override { return 1; }
    void reset(int32_t dy) override;
    int32_t getLeftSec() override;

    void _rest();
    void _cb_sao_0();
    void _cb_sao_95();
    void _cb_cool_down();
    void _cb_sao_70();
    // The sweep to the floor below's fee.
    int32_t _saodang_price() const;

    int32_t last_sec() const { return _last_sec.v(); }

    ValueHelp _last_sec{0};

private:
    static double nowSec();
    static bool clockOk();
    void saveStamp(int32_t stamp);
    // A paid sweep: the clock first, then the coins, the sweep, the reset.
    void sweep(bool reduced);
};

}  // namespace tw
