// The egg tower "米娜幻境": floor after floor of four enemies whose strength
// grows with the floor. Every tenth floor won pays a "幻境暴龙" blueprint;
// sweeping floors also pays tower equipment; the tenth failure stops the
// climb. The floor outlives the mode objects (the controller makes a new
// one at every switch), so it is static state of the open save; it is saved
// under CDbExt::ADV_EGG_TOWER_LVL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dragon/core/IObjectPool.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/base/BaseMst.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class DgStaticSide;

// The floor enemy (one kind, 9001, for every floor); pooled.
class EggTourMst : public BaseMst, public IObjectPool {
public:
    static constexpr int32_t MID = 9001;
    struct Growth {
        double hp, atk, def, dex;
    };
    static constexpr Growth GROWTH{200.1, 18.7, 15.3, 20.1};

    EggTourMst();
    std::string className() const override { return "EggTourMst"; }
    // A ready enemy of level lvl (floor + 100) with the name pattern's
    // raises; i is not used.
    static std::shared_ptr<EggTourMst> getNewInst(int32_t lvl, int32_t pattern, int32_t i);
    virtual void init(int32_t lvl, const Growth& growth, int32_t pattern);
    void shutDown() override;
};

class EggTowerAdvanture : public BaseAdvanture {
public:
    static constexpr const char* TEXT_TEN_FAILED = "失败10次停止挑战\n休息一会再来吧";
    static constexpr int32_t EGG_KIND = 11001;

    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    std::string map_name() const override;

    static int32_t cur_level() { return _cur_level.ref().v(); }
    static int32_t failed() { return _failed.ref().v(); }
    static void failed(int32_t v) { _failed.ref().v(v); }
    static void set_cur_level(int32_t lvl, bool save);
    // The blueprint of the current floor (every tenth floor).
    static void getDrop();
    // One equipment roll of a swept floor; the third argument is not used.
    static void dropEqp(int32_t towerLevel, int32_t floor, int32_t target);
    // Sweeps from floor 1 to target, paying the drops of floors below it.
    static void saodang(int32_t target);
    // Restores the floor from the open save (0 or nothing saved: 1).
    static void load();

    // The source of "cur_level".
    static DgStaticSide& statics();

private:
    static inline rt::PerSave<ValueHelp> _cur_level{1};
    static inline rt::PerSave<ValueHelp> _failed{0};
};

}  // namespace tw
