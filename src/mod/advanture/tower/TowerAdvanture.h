// The dojo tower "百人道场": floor after floor of four generated monsters
// whose strength grows with the floor. A win moves one floor up and pays the
// floor's drop; the tenth failure since the last reset sends the party back
// to the map. The progress outlives the mode objects (the controller makes a
// new one at every switch), so it is static state of the open save.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mod/advanture/BaseAdvanture.h"
#include "mod/base/BaseMst.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class DgStaticSide;

class TowerMst : public BaseMst {
public:
    TowerMst();
    std::string className() const override { return "TowerMst"; }
    // The monster of a floor at an enemy position.
    static std::shared_ptr<TowerMst> getNewInst(int32_t lvl, int32_t pos);
    virtual void init(int32_t lvl, int32_t flags);
    // Values below 1 (large flat reductions) are stored as 1.
    void initAttr(const std::string& key, int32_t value) override;
    void readyFight() override;
};

class TowerAdvanture : public BaseAdvanture {
public:
    static constexpr const char* TEXT_TEN_FAILED = "道场失败10次自动停战\n少年休息一会再来吧";

    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    std::string map_name() const override;

    static int32_t failed() { return _failed.ref().v(); }
    static void failed(int32_t v) { _failed.ref().v(v); }
    // A lost floor counted in `failed`: the tenth in a row says `text`,
    // starts the count again and sends the party back to the map. The egg
    // tower counts its losses this way too.
    static void countLoss(ValueHelp& failed, const char* text);
    static int32_t cur_level() { return _cur_level.ref().v(); }
    static int32_t getMaxLevel() { return _max_level.ref().v(); }
    // Sets the highest floor without saving (the load step).
    static void setMaxLevel(int32_t lvl) { _max_level.ref().v(lvl); }
    static void set_cur_level(int32_t lvl, bool save);
    // The sweep to a target floor; gold is the price paid (only reported).
    static void saodang(int32_t target, int32_t gold);
    // The drop of the current floor.
    static void getDrop(bool high);
    // Restores the floors from the open save.
    static void load();

    // The source of "cur_level".
    static DgStaticSide& statics();

private:
    static inline rt::PerSave<ValueHelp> _cur_level{1};
    static inline rt::PerSave<ValueHelp> _max_level{1};
    static inline rt::PerSave<ValueHelp> _failed{0};
};

}  // namespace tw
