/*
 * Holds the behaviour shared by the task kinds: linking a task to its record, announcing
 * completion, clearing it, and reading its prize. The prize methods go through _task_config, so
 * they have nothing to give before init or after reset.
 */
#include "mod/task/VTask.h"

#include "db/CDbExt.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "rt/core/Number.h"

namespace tw {

void VTask::init(const TaskConf* conf) { _task_config = conf; }

void VTask::update(const rt::Value&) {}

void VTask::submitTask() {
    if (_task_config && _task_config->sp) DailyLogic::setTodayTimes(CDbExt::TASK_SPECIAL_TODAY, CCV::INT_1);
    // The task must already be owned by a shared_ptr, otherwise shared_from_this throws. The event
    // then shares ownership.
    auto self = shared_from_this();
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_TASK_SUC, rt::Value(self));
}

// Afterwards progress and demand are both zero, so checkDemand is true until a new demand is set.
void VTask::reset() {
    cdtime = std::numeric_limits<double>::quiet_NaN();
    cur_val.v(CCV::INT_0);
    demand_main.v(CCV::INT_0);
    prise_add.v(CCV::INT_0);
    need_save = false;
    _task_config = nullptr;
    arg1 = nullptr;
    config_type = 0;
    config_subtype = 0;
}

// Points into the record rather than at a copy.
const TaskPrise* VTask::prise_obj() const {
    if (!_task_config || !_task_config->tp) return nullptr;
    return &*_task_config->tp;
}

bool VTask::enabel_mul_prise() const {
    return _task_config && _task_config->type && *_task_config->type == CTask::TASK_DAILY;
}

std::optional<std::string> VTask::prise_str() const {
    if (!_task_config) return std::nullopt;
    const std::string tp2 = _task_config->tp2.value_or("");
    // With prise_add 2 the text shows the prize x3 and the gold x2.
    if (enabel_mul_prise() && prise_add.v() > 0) {
        return tp2 + " x" + rt::numberToString(static_cast<double>(prise_add.v()) + 1) + "; " +
               CItem::getName(CItem::LAND1_GOLD) + " x" + rt::numberToString(prise_add.v());
    }
    return tp2;
}

}  // namespace tw
