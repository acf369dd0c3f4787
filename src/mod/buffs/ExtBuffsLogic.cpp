/*
 * Keeps the list of running bonuses and weeds out ended ones from a scheduler callback that lives
 * as long as the object. Both creating methods end in addBuff, which appends the record and calls
 * notice(). Records leave through removeBuff, removeBuffByType or update, which deactivate them
 * before erasing them. A change to the list's size must be followed by notice(), or views bound to
 * "array" keep the old state.
 */
#include "mod/buffs/ExtBuffsLogic.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/core/DgObjectPool.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/attr/AttrCenter.h"
#include "mod/buffs/ExtBuffsData.h"
#include "rt/core/Check.h"
#include "utl/TimeHelp.h"

namespace tw {

ExtBuffsLogic::ExtBuffsLogic() : _factory(AttrCenter::getInst()) {
    // With no App::timer the object still works as a list, but update is not scheduled.
    if (RT_CHECK(App::timer, "the UI services are made")) App::timer->doFrameLoopOptimose(400, rt::Handler(this, &ExtBuffsLogic::update), {}, true, false);
}

ExtBuffsLogic::~ExtBuffsLogic() {
    // The handler is built from the same object and method as in the constructor, so the two
    // places must change together.
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &ExtBuffsLogic::update));
}

const DgProperty* ExtBuffsLogic::findProperty(std::string_view name) const {
    static const DgPropertyTable<ExtBuffsLogic> table = [] {
        DgPropertyTable<ExtBuffsLogic> t;
        // The bound value is the number of records, not the list itself; names the table lacks go
        // on to DgVo.
        t.add("array", [](const ExtBuffsLogic& l) { return rt::Value(static_cast<double>(l._list.size())); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgVo::findProperty(name);
}

void ExtBuffsLogic::sortList(
    const std::function<bool(const std::shared_ptr<ExtBuffsData>&, const std::shared_ptr<ExtBuffsData>&)>& less) {
    // No notice() here: the order changes, but the size that "array" reports does not.
    std::stable_sort(_list.begin(), _list.end(), less);
}

void ExtBuffsLogic::notice() { DgBindingUtils::propertyChanged(this, "array"); }

std::shared_ptr<ExtBuffsData> ExtBuffsLogic::addBuffBytype(int32_t type, int32_t type2, int32_t val, int32_t time) {
    auto d = DgObjectPool::getObject<ExtBuffsData>();
    if (type == 5 && type2 == 1001) d->is_bad = true;
    d->type(type);
    d->type2(type2);
    d->value(val);
    // Started before addBuff, so the record is complete by the time notice() runs.
    d->active(time);
    addBuff(d);
    return d;
}

void ExtBuffsLogic::flushType(const std::shared_ptr<ExtBuffsData>& ebuff, int32_t type, int32_t type2, int32_t val) {
    if (!ebuff) return;
    ebuff->type(type);
    ebuff->type2(type2);
    ebuff->value(val);
}

std::shared_ptr<ExtBuffsData> ExtBuffsLogic::addBuffByTypeOld(int32_t type, int32_t type2, int32_t val, int32_t time) {
    for (const auto& d : _list) {
        // All three numbers must match: the same type and type2 with values 10 and 20 run side by
        // side as two records.
        if (d->type() == type && d->type2() == type2 && d->value() == val) {
            d->active(time);
            return d;
        }
    }
    return addBuffBytype(type, type2, val, time);
}

void ExtBuffsLogic::addBuff(const std::shared_ptr<ExtBuffsData>& data) {
    _list.push_back(data);
    notice();
}

void ExtBuffsLogic::removeBuff(const std::shared_ptr<ExtBuffsData>& data) {
    auto it = std::find(_list.begin(), _list.end(), data);
    // Runs before the membership test, so a record that is not in the list is deactivated too.
    if (data) data->deactive();
    if (it == _list.end()) return;
    _list.erase(it);
    notice();
}

void ExtBuffsLogic::removeBuffByType(int32_t type, int32_t type2) {
    for (size_t i = 0; i < _list.size();) {
        auto d = _list[i];
        if (d->type() == type && d->type2() == type2) {
            d->deactive();
            // The index stays put after an erase because the next record slides into slot i;
            // advancing here would skip it.
            _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    notice();
}

void ExtBuffsLogic::update(double t) {
    if (std::isnan(t)) t = TimeHelp::schedulerMs();
    for (size_t i = 0; i < _list.size();) {
        // With t at 5000, a record ending at 5000 goes and one ending at 5001 stays.
        auto d = _list[i];
        // A record that is not running (NaN end) is not "later than t" either.
        if (d->suit_id != 0 || d->end_time > t) {
            ++i;
            continue;
        }
        d->deactive();
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    notice();
}

}  // namespace tw
