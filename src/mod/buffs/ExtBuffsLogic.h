// The running timed bonuses: energy-shop rewards, potions and equipment
// suits. The list is checked for expiry every 400 frames (and on resume);
// views bound to "array" refresh when it changes. Bonuses are not saved.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "dragon/binding/DgVo.h"
#include "rt/core/SaveState.h"

namespace tw {

class AttrCenter;
class ExtBuffsData;

class ExtBuffsLogic : public DgVo {
public:
    using List = std::vector<std::shared_ptr<ExtBuffsData>>;

    // The one instance, made by the load sequence.
    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<ExtBuffsLogic>> inst;

    // Registers the expiry check on the scheduler.
    ExtBuffsLogic();
    ~ExtBuffsLogic() override;
    std::string className() const override { return "ExtBuffsLogic"; }

    virtual const List& array() const { return _list; }
    // Puts the list itself in the order of `less` (stable): the bonus
    // panel shows it so, and the list keeps that order.
    virtual void sortList(const std::function<bool(const std::shared_ptr<ExtBuffsData>&,
                                                   const std::shared_ptr<ExtBuffsData>&)>& less);
    // A pooled record with the effect, started for `time` seconds and added.
    virtual std::shared_ptr<ExtBuffsData> addBuffBytype(int32_t type, int32_t type2, int32_t val, int32_t time);
    // Overwrites a record's effect (applies and removes nothing).
    virtual void flushType(const std::shared_ptr<ExtBuffsData>& ebuff, int32_t type, int32_t type2, int32_t val);
    // Extends the first running record with the same effect, else adds one.
    virtual std::shared_ptr<ExtBuffsData> addBuffByTypeOld(int32_t type, int32_t type2, int32_t val, int32_t time);
    virtual void addBuff(const std::shared_ptr<ExtBuffsData>& data);
    virtual void removeBuff(const std::shared_ptr<ExtBuffsData>& data);
    virtual void removeBuffByType(int32_t type, int32_t type2);
    // Ends every bonus whose end is at or before t (NaN: the scheduler's
    // time); suit bonuses stay.
    virtual void update(double t = std::numeric_limits<double>::quiet_NaN());

    const DgProperty* findProperty(std::string_view name) const override;

private:
    void notice();
    List _list;
    AttrCenter* _factory;
};

}  // namespace tw
