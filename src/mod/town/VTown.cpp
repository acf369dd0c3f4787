/*
 * Runs a manor's shop numbering and the player's progress in it. initFromDb fills the record once,
 * and later changes go to memory and to the save together. Reputation is the shared currency:
 * tasks, items and the daily bonus add to it through addReput, while prices and levelupTown take
 * it away. The level and the packed automatic-task levels are stored in the manor's row, the other
 * progress values as single values of the save. The daily bonus depends on both levels, so it is
 * settled after loading and before an automatic level rises.
 */
#include "mod/town/VTown.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbTimeEvent.h"
#include "db/XGameDbTown.h"
#include "mod/conf/CTown.h"
#include "mod/daily/DailyLogic.h"
#include "mod/log/Pop.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {
// A daily reputation price rises by a quarter per purchase today.
constexpr int32_t kVTownPriceStepPct = 25;
}  // namespace

// Both limits are allowed. A refused id leaves the previous one in place.
bool VTownShopBase::id(int32_t v) {
    if (v < ID_MIN || v > ID_MAX) {
        Pop::pop(TEXT_BAD_ID);
        return false;
    }
    _id = ValueHelpConst(v);
    return true;
}

int32_t VTownShopBase::dayCount() const {
    if (_daily) return DailyLogic::checkTodayTimes(id());
    std::shared_ptr<XGameDbTimeEvent> t = GameDb::time;
    return t ? t->getDataX(id(), 0) : 0;
}

// Only a daily good priced in reputation (no item type) gets dearer: a base of 100 after two
// purchases today costs 100 * 150 / 100 = 150. The product is formed as a double, so a large base
// cannot overflow.
int32_t VTownShopBase::price(const ItemObject* type, int32_t base) const {
    if (!_daily || type) return base;
    return rt::toInt32(static_cast<double>(base) * (100 + static_cast<double>(kVTownPriceStepPct) * dayCount()) / 100);
}

namespace {
// The entry at position i (empty places count too) gets the id startId + i.
template <class T>
void vtownNumber(int32_t startId, const std::vector<std::shared_ptr<T>>& entries, std::vector<std::shared_ptr<T>>& out) {
    out.clear();
    // An empty place uses up its id, so the goods after it keep their counters: from 11050, the
    // list a, empty, c gives 11050 and 11052.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const int32_t id = rt::add32(startId, static_cast<int32_t>(i));
        if constexpr (std::is_same_v<T, VTownShopPet>) {
            entries[i]->id(id);
        } else if (!entries[i]->id(id)) {
            continue;  // refused (a message said so): no good without its counter key
        }
        out.push_back(entries[i]);
    }
}
}  // namespace

void VTown::initPetShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopPet>> entries) {
    // Numbering must come before the sort, because ids follow the order of the table and not the
    // order shown. The stable sort keeps table order within one level.
    vtownNumber(startId, entries, pet_shop);
    // Ordered as text, as the table's sort did (the levels are single digits).
    std::stable_sort(pet_shop.begin(), pet_shop.end(), [](const auto& a, const auto& b) {
        return rt::numberToString(a->reqLvl()) < rt::numberToString(b->reqLvl());
    });
}

void VTown::initItemShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopBase>> entries) {
    vtownNumber(startId, entries, item_shop);
    std::stable_sort(item_shop.begin(), item_shop.end(), [](const auto& a, const auto& b) {
        std::string la = rt::numberToString(a->reqLvl()), lb = rt::numberToString(b->reqLvl());
        if (la != lb) return la < lb;
        // Comparing ids as text agrees with their numeric order here, since each accepted id has
        // five digits.
        return rt::numberToString(a->id()) < rt::numberToString(b->id());
    });
}

// ---- progress ------------------------------------------------------------------

int32_t VTown::levelOf(const rt::Value& code) {
    // The top level is max_town_lvl + 1, because max_town_lvl is the last level that can still be
    // raised.
    const int32_t lvl = DBValueHelp::decodeInt(code, CDbExt::DMASK_TOWN);
    return lvl >= 1 && lvl <= CTown::max_town_lvl + 1 ? lvl : 1;
}

int32_t VTown::taskLevelsOf(const rt::Value& code) {
    const auto stored = static_cast<uint32_t>(DBValueHelp::decodeInt(code, CDbExt::DMASK_TOWN));
    uint32_t out = 0;
    // Each task has three bits, task 1 lowest: a stored 17 (binary 010 001) means task 1 at level
    // 1 and task 2 at level 2. A field above the top is dropped alone; its neighbours stay.
    for (size_t n = 0; n < std::size(CTown::_town_task); ++n) {
        const uint32_t lv = (stored >> (3 * n)) & 7u;
        if (lv <= static_cast<uint32_t>(CTown::getAutoTaskMaxLvl())) out |= lv << (3 * n);
    }
    return static_cast<int32_t>(out);
}

int32_t VTown::taskOf(int32_t id) { return id == 0 || CTown::getTaskName(id) ? id : 0; }

int32_t VTown::readExt(int32_t key) {
    auto ext = GameDb::ext_obj.ref();
    return ext ? ext->getXInt(key, key) : 0;
}

void VTown::saveExt(int32_t key, int32_t value) {
    auto ext = GameDb::ext_obj.ref();
    if (ext) ext->updateXInt(key, value, key);
}

// Minutes fit in 32 bits, while a present-day time in milliseconds would not.
int32_t VTown::todayMinutes() { return rt::toInt32(std::trunc(TimeHelp::getLocalTodayUTC() / 60000)); }

// The field _lvl_exp holds what is already paid, this method what is left: with 100 needed and 30
// paid it gives 70.
int32_t VTown::lvl_exp() const { return rt::sub32(CTown::getTownExpNeed(lvl()), _lvl_exp.v()); }

bool VTown::initFromDb() {
    if (tid.v() == 0) {
        Pop::pop(TEXT_NO_ID);
        return false;
    }
    if (_loaded) return true;
    _loaded = true;
    // A manor without a stored row keeps these starting values.
    _lvl.v(1);
    _task_lvl_tag.v(0);
    auto table = GameDb::town.ref();
    rt::Value rows = table ? table->selectItemsArr(tid.v()) : rt::Value();
    for (size_t i = 0; i < rows.length(); ++i) {
        _lvl.v(levelOf(rows[i]["lvl"]));
        _task_lvl_tag.v(taskLevelsOf(rows[i]["tlvl"]));
    }
    _lvl_exp.v(readExt(CDbExt::TOWN_LVL_EXP));
    _reput.v(readExt(CDbExt::TOWN_EXP));
    taskid.v(taskOf(readExt(CDbExt::TOWN_TASKID)));
    tasktime.v(readExt(CDbExt::TOWN_TASKTIME));
    training_id.v(readExt(CDbExt::TOWN_TRAIN_ID));
    training_pet_id.v(readExt(CDbExt::TOWN_TRAIN_PETID));
    training_pet_time_sec.v(readExt(CDbExt::TOWN_TRAIN_PETTIME));
    // Must come last: it needs the level and the task levels, and the reputation it credits would
    // be overwritten by a later read.
    checkBonusAutoExp();
    return true;
}

void VTown::saveRow() const {
    auto table = GameDb::town.ref();
    if (table) table->updateTown(tid.v(), lvl(), task_lvl());
}

void VTown::addReput(int32_t n, bool capped) {
    int32_t r = rt::add32(_reput.v(), n);
    // The cap applies to the total, not to the amount added. The uncapped daily bonus can lift the
    // balance above it.
    if (capped && r > CTown::getMaxExp()) r = CTown::getMaxExp();
    _reput.v(r);
    saveExt(CDbExt::TOWN_EXP, r);
}

void VTown::checkBonusAutoExp() {
    const int32_t c = readExt(CDbExt::TOWN_CHECK_TIME);
    if (c <= 0) {
        saveExt(CDbExt::TOWN_CHECK_TIME, todayMinutes());
        return;
    }
    // The stamp is in minutes and is turned back into milliseconds. Five days away at 40 a day
    // pays 3 * 40 = 120, and the new stamp drops the other two days. The same day, or a clock set
    // back, pays nothing.
    int32_t d = TimeHelp::getLocalDayDiff(static_cast<double>(c) * 60 * 1000);
    if (d <= 0) return;
    if (d > 3) d = 3;
    saveExt(CDbExt::TOWN_CHECK_TIME, todayMinutes());
    addReput(rt::mul32(getAutoTaskExp(), d), false);
}

int32_t VTown::getAutoTaskExp() const {
    int32_t sum = 0;
    // Adds up the tasks of each manor level reached, every one scaled by its own automatic level.
    for (int32_t i = lvl(); i >= 1; --i)
        sum = rt::add32(sum, CTown::getAutoTaskScale(CTown::getTaskExp(i), getAutoTaskLvl(i)));
    return sum;
}

int32_t VTown::getAutoTaskLvl(int32_t n) const {
    // Ten fields of three bits are the most that fit in the word, so the limit also keeps the
    // shift in range.
    if (n <= 0 || n > 10) return 0;
    return (static_cast<uint32_t>(task_lvl()) >> (3 * n - 3)) & 7;
}

void VTown::upgradeAutoLevel(int32_t n) {
    if (n <= 0 || n > 10) return;
    const int32_t cur = getAutoTaskLvl(n);
    if (cur >= CTown::getAutoTaskMaxLvl()) return;
    // Pays the days already passed at the old level; raising the level first would pay them at the
    // new rate.
    checkBonusAutoExp();
    const uint32_t shift = static_cast<uint32_t>(3 * n - 3);
    // Clears the task's field before writing it. For task 2 going from 1 to 2 the shift is 3 and
    // the field goes from 8 to 16.
    uint32_t tag = static_cast<uint32_t>(task_lvl()) & ~(7u << shift);
    tag |= static_cast<uint32_t>(cur + 1) << shift;
    _task_lvl_tag.v(static_cast<int32_t>(tag));
    saveRow();
    saveExt(CDbExt::TOWN_CHECK_TIME, todayMinutes());
}

int32_t VTown::getTaskPrise() const {
    const int32_t id = taskid.v();
    if (id == 0) return 0;
    if (!TimeHelp::compareTimeStampSec(tasktime.v(), CTown::getTaskMinTime(id))) return 0;
    const double secs = TimeHelp::now() / 1000 - tasktime.v();
    // Only full hours count: 10,740 seconds are 179 minutes, which gives 2.
    const int32_t h = rt::toInt32(std::trunc(std::trunc(secs / 60) / 60));
    return CTown::getTaskExpX(id, h);
}

void VTown::addExp() {
    if (taskid.v() > lvl()) return;
    const int32_t p = getTaskPrise();
    if (p <= 0) return;
    addReput(p, true);
    // Ending the task in memory and in the save keeps the same reward from being paid again.
    taskid.v(0);
    saveExt(CDbExt::TOWN_TASKID, 0);
    Pop::pop("声望: +" + std::to_string(p));
}

void VTown::addExpFromItem() {
    addReput(1, true);
    Pop::pop("声望: +1");
}

bool VTown::checkCostExp(int32_t cost, bool pay) {
    if (reput() < cost) {
        Pop::pop(TEXT_REPUT_SHORT);
        return false;
    }
    // Paid without the cap, so that a balance above it loses just the cost.
    if (pay) addReput(-cost, false);
    return true;
}

void VTown::levelupTown() {
    if (lvl() > CTown::max_town_lvl) {
        Pop::pop(TEXT_MAX_LVL);
        return;
    }
    const int32_t r = reput();
    const int32_t e = lvl_exp();
    // Too little reputation is still paid in as progress. With 70 missing and 50 held, the balance
    // drops to 0 and the message asks for 20 more.
    if (r < e) {
        if (r > 0) {
            _lvl_exp.v(rt::add32(_lvl_exp.v(), r));
            _reput.v(0);
            saveExt(CDbExt::TOWN_LVL_EXP, _lvl_exp.v());
            saveExt(CDbExt::TOWN_EXP, 0);
        }
        Pop::pop("还差" + std::to_string(lvl_exp()) + "声望才能升级庄园");
        return;
    }
    if (lvl_exp() < 0) _lvl_exp.v(0);
    // lvl_exp() depends on both the level and the paid part, so the price must be taken before
    // either changes.
    _reput.v(rt::sub32(_reput.v(), lvl_exp()));
    _lvl_exp.v(0);
    _lvl.v(rt::add32(lvl(), 1));
    saveRow();
    saveExt(CDbExt::TOWN_LVL_EXP, 0);
    saveExt(CDbExt::TOWN_EXP, reput());
    Pop::pop("庄园当前等级 : " + std::to_string(lvl()));
}

void VTown::setTask(int32_t id, int32_t time) {
    tasktime.v(time);
    taskid.v(id);
    saveExt(CDbExt::TOWN_TASKTIME, time);
    saveExt(CDbExt::TOWN_TASKID, id);
}

void VTown::setTraining(int32_t id, int32_t petId, int32_t timeSec) {
    training_id.v(id);
    training_pet_time_sec.v(timeSec);
    training_pet_id.v(petId);
    saveExt(CDbExt::TOWN_TRAIN_ID, id);
    saveExt(CDbExt::TOWN_TRAIN_PETTIME, timeSec);
    saveExt(CDbExt::TOWN_TRAIN_PETID, petId);
}

}  // namespace tw
