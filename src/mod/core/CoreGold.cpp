/*
 * Answers how many quick fights are left, and grants and spends them. The total adds a stored
 * count from ExtGlobal to a daily count worked out from DailyLogic's counters. Spending raises the
 * daily counter while that pool is positive, then lowers the stored count.
 */
#include "mod/core/CoreGold.h"

#include "db/CDbExt.h"
#include "mod/conf/CCV.h"
#include "mod/core/ExtGlobal.h"
#include "mod/daily/DailyLogic.h"
#include "mod/log/Pop.h"
#include "rt/core/Int32.h"

namespace tw {

bool CoreGold::checkDoubleFightTimes() {
    if (doubleFightTimes() > 0) return true;
    Pop::pop(TEXT_NO_TIMES);
    return false;
}

// A negative daily pool reduces the total: 1 stored and -1 daily leave 0.
int32_t CoreGold::doubleFightTimes() { return rt::add32(doubleFightTimesExt(), doubleFightTimesLocal()); }

int32_t CoreGold::doubleFightTimesExt() { return ExtGlobal::ex_quick_fight(); }

int32_t CoreGold::doubleFightTimesLocal() {
    // Summed as double, so only the final conversion can wrap.
    double n = static_cast<double>(ExtGlobal::ex_quick_fight_daily()) + CCV::INT_4 +
               DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY) -
               DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT);
    return rt::toInt32(n);
}

bool CoreGold::addDoubleFightTimesByTask() {
    if (DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY) >= CCV::INT_4) return false;
    DailyLogic::setTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY, 1);
    return true;
}

void CoreGold::costDoubleFight() {
    if (doubleFightTimesLocal() > 0) {
        DailyLogic::setTodayTimes(CDbExt::TIME_QUICK_FIGHT, 1);
        return;
    }
    ExtGlobal::ex_quick_fight(rt::sub32(ExtGlobal::ex_quick_fight(), 1));
}

}  // namespace tw
